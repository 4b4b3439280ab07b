#pragma once

class QDialog;

namespace tesmoral {

// Shows one of the program's own dialogs modally and returns its modal result
// (QDialog::Accepted for OK). Behind an interface so that tests can play the
// user's part in the dialog without a nested event loop.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual int Run(QDialog& dialog) = 0;
};

}  // namespace tesmoral
