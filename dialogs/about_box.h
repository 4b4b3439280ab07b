#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tesmoral {

// The about box: program name, version, a notice and a web address (plain
// text). Closes with OK (click or Enter) or the close box; Escape does not
// close it.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramName = nullptr;
    QLabel* ProgramVersion = nullptr;
    QLabel* ProgramLink = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tesmoral
