#pragma once

#include <QMessageBox>

namespace tesmoral {

// A message box that is centred on the screen when shown and remembers
// whether it was closed through its close box (or the window manager) rather
// than by one of its buttons or Escape.
class ProgramMessageBox : public QMessageBox {
public:
    explicit ProgramMessageBox(QWidget* parent = nullptr);

    bool ClosedByCloseBox() const { return closedByCloseBox_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool closedByCloseBox_ = false;
};

}  // namespace tesmoral
