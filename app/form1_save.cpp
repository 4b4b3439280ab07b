#include <QDialog>
#include <QFileInfo>

#include "app/form1.h"
#include "app/modal_runner.h"
#include "app/taction.h"
#include "dialogs/message_boxes.h"
#include "dialogs/save_as_dialog.h"

// The save command: the "Save Selected Images" dialog, the overwrite
// question and one render pass that writes the ticked tiles.

namespace tesmoral {

void TForm1::SaveSelectionExecute() {
    if (saveAsDialog_ == nullptr) return;
    if (modal_->Run(*saveAsDialog_) == QDialog::Accepted) {
        if (!QFileInfo(SaveFolder).isDir()) {
            boxes_->Notice(QStringLiteral("Can not find Directory..! Files not saved..!"));
        } else if (boxes_->Confirm(
                       QStringLiteral("Tesmoral will overwrite any existing files of same name..! Continue..?"),
                       false) == Answer::Yes) {
            repaint();
            Modified = 0;
            CanProceed = 1;
            SavingSet = 1;
            try {
                CreateWallSet->Execute();
            } catch (...) {
                SavingSet = 0;
                throw;
            }
            SavingSet = 0;
        }
    }
    repaint();
}

}  // namespace tesmoral
