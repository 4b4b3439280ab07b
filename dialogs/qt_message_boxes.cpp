/*
 * Shows each message as a modal box that lives on the stack for one call: the method sets up the
 * buttons, exec() blocks until the box closes, and only then does Confirm turn the outcome into an
 * Answer.
 */
#include "dialogs/qt_message_boxes.h"

#include <QPushButton>

#include "dialogs/program_message_box.h"

namespace tesmoral {

namespace {

const QString kProgramTitle = QStringLiteral("Tesmoral");

}  // namespace

void QtMessageBoxes::Notice(const QString& text) {
    ProgramMessageBox box(parent_);
    box.setWindowTitle(kProgramTitle);
    box.setIcon(QMessageBox::NoIcon);
    box.setText(text);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

Answer QtMessageBoxes::Confirm(const QString& text, bool withCancel) {
    ProgramMessageBox box(parent_);
    box.setWindowTitle(QStringLiteral("Confirm"));
    box.setIcon(QMessageBox::Question);
    box.setText(text);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton* cancel = withCancel ? box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole) : nullptr;
    box.setDefaultButton(yes);
    // Escape counts as a click on this button, so it needs no case of its own below.
    box.setEscapeButton(cancel != nullptr ? cancel : no);
    box.exec();
    // The close box answers Cancel even when no Cancel button is shown.
    if (box.ClosedByCloseBox()) return Answer::Cancel;
    // The close box had to be tested first: QMessageBox reports the escape button as clicked for
    // it too, which without a Cancel button would read as No.
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Cancel;
}

void QtMessageBoxes::Error(const QString& message) {
    ProgramMessageBox box(parent_);
    box.setWindowTitle(kProgramTitle);
    box.setIcon(QMessageBox::Critical);
    // "Disk full" is shown as "Disk full.", while "Failed!" stays, since "!" sorts before ".".
    box.setText(ErrorBoxText(message));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace tesmoral
