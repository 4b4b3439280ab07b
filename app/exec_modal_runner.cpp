/*
 * Runs a dialog application-modal and returns its exec() result.
 */
#include "app/exec_modal_runner.h"

#include <QDialog>

namespace tesmoral {

int ExecModalRunner::Run(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    return dialog.exec();
}

}  // namespace tesmoral
