/*
 * Builds a modal box of fixed size and lets it be closed by OK or the close box, but not by
 * Escape. The constructor lays out all controls at fixed pixel positions, with the labels and icon
 * inside one framed panel. Most labels go through MakeLabel, which sizes them by their inherited
 * font, so the window font has to be set first.
 */
#include "dialogs/about_box.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_fonts.h"
#include "resources/resources.h"

namespace tesmoral {

namespace {

// Plain text format keeps Qt from guessing that a text is rich text. No layout manages these
// labels, so each must be given its size here.
QLabel* MakeLabel(const QString& text, QWidget* parent, const QPoint& at) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    label->move(at);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    InitResources();
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(296, 174);
    setFont(WindowFont());
    setModal(true);
    CentreOnScreenWhenShown(this);

    // An etched frame: lowered outside, raised inside.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 281, 113);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(80, 16, 32, 32);
    icon->setPixmap(QPixmap(QString::fromLatin1(kProgramIconPath)));
    icon->setScaledContents(true);

    ProgramName = MakeLabel(QStringLiteral("Tesmoral"), panel, QPoint(112, 8));
    ProgramName->setFont(ProgramNameFont());
    // MakeLabel measured the text in the small window font; without measuring again the 32 pixel
    // name would be cut off.
    ProgramName->adjustSize();

    ProgramVersion = MakeLabel(QStringLiteral("ver 2.0"), panel, QPoint(124, 48));

    auto* notice = MakeLabel(QStringLiteral("(c) 2026 The Tesmoral developers"), panel, QPoint(26, 72));
    QFont bold = notice->font();
    bold.setBold(true);
    notice->setFont(bold);
    // Notice and link share a centre: 26 + 230 / 2 and 45 + 192 / 2 both give 141, the middle of
    // the 281 pixel panel.
    notice->setGeometry(26, 72, 230, 13);
    notice->setAlignment(Qt::AlignCenter);

    // Plain blue text: not a link, clicking it does nothing.
    ProgramLink = MakeLabel(QStringLiteral("https://tesmoral.example.org"), panel, QPoint(45, 88));
    ProgramLink->setGeometry(45, 88, 192, 13);
    ProgramLink->setAlignment(Qt::AlignCenter);
    ProgramLink->setTextInteractionFlags(Qt::NoTextInteraction);
    ProgramLink->setStyleSheet(QStringLiteral("color: #0000ff;"));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(111, 136, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button: Escape leaves it open.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // Enter is handled here: QDialog clicks the default button, OK.
    QDialog::keyPressEvent(event);
}

}  // namespace tesmoral
