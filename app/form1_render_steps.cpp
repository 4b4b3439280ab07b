#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QAction>

#include <utility>

#include "app/form1.h"
#include "app/preview_strip.h"
#include "dialogs/save_as_dialog.h"

// The window's side of a render pass: what the renderer reads from the
// window's controls and workflow state before a pass, and what the window
// takes back afterwards.

namespace tesmoral {

void TForm1::CopyRenderInputs() {
    // The check marks are the stored shadow type.
    ShadowType shadows = ShadowType::StandAlone;
    if (mmNoShadows->isChecked()) {
        shadows = ShadowType::NoShadows;
    } else if (mmAdjacentWalls->isChecked()) {
        shadows = ShadowType::AdjacentWalls;
    }
    renderer.SetControls(ControlInputs{WallHeight->value(), WallThickness->value(), shadows});
    SaveInputs save;
    save.SavingSet = Workflow.SavingSet();
    save.SaveFolder = QFile::encodeName(Workflow.SaveFolder()).toStdString();
    if (saveAsDialog_ != nullptr) save.TileTicked = saveAsDialog_->Ticks();
    renderer.SetSavePass(std::move(save));
    renderer.SetCurrentFileName(QFile::encodeName(Workflow.CurrentFileName()).toStdString());
}

void TForm1::TakeRenderOutputs() {
    // A save pass leaves the path of the last tile written.
    Workflow.SetCurrentFileName(QFile::decodeName(QByteArray::fromStdString(renderer.CurrentFileName())));
    // From the first pass on, the scroll range is the right edge of slot 15.
    if (renderer.ScrollRange() > 0) stripContent_->resize(renderer.ScrollRange(), stripContent_->height());
    imgJunctionSet->update();
    emit TilesRendered();
}

void TForm1::CreateWallSetExecute() {
    Note("CreateWallSet");
    CopyRenderInputs();
    try {
        renderer.CreateWallSet();
    } catch (...) {
        // A pass that stops on a tile file still set the range and drew the
        // tiles before it.
        TakeRenderOutputs();
        throw;
    }
    TakeRenderOutputs();
}

}  // namespace tesmoral
