#include "dialogs/program_message_box.h"

#include <QCloseEvent>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_fonts.h"

namespace tesmoral {

ProgramMessageBox::ProgramMessageBox(QWidget* parent) : QMessageBox(parent) {
    setWindowModality(Qt::ApplicationModal);
    setFont(WindowFont());
    // Messages carry file and folder names: show them as they are, never as markup.
    setTextFormat(Qt::PlainText);
}

void ProgramMessageBox::showEvent(QShowEvent* event) {
    // The box settles its size while being shown; centre it afterwards.
    QMessageBox::showEvent(event);
    CentreOnScreen(this);
}

void ProgramMessageBox::closeEvent(QCloseEvent* event) {
    // Buttons and Escape close the box without a close event reaching here
    // (the dialog hides itself), so this is the close box or the window
    // manager asking.
    closedByCloseBox_ = true;
    QMessageBox::closeEvent(event);
}

}  // namespace tesmoral
