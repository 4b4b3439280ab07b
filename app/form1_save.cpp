#include "app/form1.h"

// The save command: the "Save Selected Images" dialog, the overwrite
// question and one render pass that writes the ticked tiles, as the
// workflow decides them.

namespace tesmoral {

void TForm1::SaveSelectionExecute() {
    if (saveAsDialog_ == nullptr) return;
    Workflow.SaveSelection();
}

}  // namespace tesmoral
