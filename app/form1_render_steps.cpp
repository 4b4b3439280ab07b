#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QAction>

#include "app/form1.h"
#include "app/preview_strip.h"
#include "dialogs/save_as_dialog.h"

// The window's side of a render pass: what the renderer reads from the
// window's controls and workflow state before a pass, and what the window
// takes back afterwards.

namespace tesmoral {

void TForm1::CopyRenderInputs() {
    renderer.WallHeightPosition = WallHeight->value();
    renderer.WallThicknessPosition = WallThickness->value();
    // The check marks are the stored shadow type.
    if (mmNoShadows->isChecked()) {
        renderer.Shadows = ShadowType::NoShadows;
    } else if (mmAdjacentWalls->isChecked()) {
        renderer.Shadows = ShadowType::AdjacentWalls;
    } else {
        renderer.Shadows = ShadowType::StandAlone;
    }
    renderer.SavingSet = SavingSet;
    renderer.SaveFolder = QFile::encodeName(SaveFolder).toStdString();
    renderer.TileTicked = saveAsDialog_ != nullptr ? saveAsDialog_->Ticks() : std::array<bool, kTileCount>{};
    renderer.CurrentFileName = QFile::encodeName(CurrentFileName).toStdString();
}

void TForm1::TakeRenderOutputs() {
    // A save pass leaves the path of the last tile written.
    CurrentFileName = QFile::decodeName(QByteArray::fromStdString(renderer.CurrentFileName));
    // From the first pass on, the scroll range is the right edge of slot 15.
    if (renderer.ScrollRange > 0) stripContent_->resize(renderer.ScrollRange, stripContent_->height());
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
