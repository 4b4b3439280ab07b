#include <string>
#include <vector>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolButton>

#include "app/engine_files.h"
#include "app/export_report.h"
#include "app/recent_folders.h"
#include "app/form1.h"
#include "app/modal_runner.h"
#include "room/room_preview.h"
#include "app/taction.h"
#include "app/toolbar_icon.h"
#include "render/tile_set.h"
#include "render/tile_set_render.h"
#include "dialogs/export_dialog.h"
#include "resources/resources.h"

// The window's additions for map makers: the room sandbox ("&View" >
// "&Room Preview" and its speed button) and the engine export ("&File" >
// "&Export...", whose rules the workflow holds). Both are usable exactly
// while "&Save..." is.

namespace tesmoral {

void TForm1::BuildRoomAndExport() {
    mmExport = new QAction(QStringLiteral("&Export..."), mmFile);
    mmExport->setObjectName(QStringLiteral("mmExport"));
    mmFile->insertAction(N1, mmExport);  // right after "&Save..."

    mmView = new QMenu(QStringLiteral("&View"), MainMenu1);
    mmView->setObjectName(QStringLiteral("mmView"));
    mmView->menuAction()->setObjectName(QStringLiteral("mmView"));
    MainMenu1->insertMenu(mmHelp->menuAction(), mmView);  // between Options and Help
    mmRoomPreview = mmView->addAction(QStringLiteral("&Room Preview"));
    mmRoomPreview->setObjectName(QStringLiteral("mmRoomPreview"));

    // After the bevel, as far from it as the open button is from the panel's edge.
    sbRoomPreview = new QToolButton(SpeedButtonPanel);
    sbRoomPreview->setObjectName(QStringLiteral("sbRoomPreview"));
    sbRoomPreview->setAutoRaise(true);
    sbRoomPreview->setIcon(ToolbarIcon(QString::fromLatin1(kRoomPicturePath)));
    sbRoomPreview->setIconSize(QSize(16, 16));
    sbRoomPreview->setFocusPolicy(Qt::NoFocus);
    sbRoomPreview->setGeometry(58, 2, 23, 22);
    const QString hint = QStringLiteral("Show the room built from the tiles");
    sbRoomPreview->setToolTip(hint);
    sbRoomPreview->setStatusTip(hint);

    // The low walls of the room's editing view: the same texture and
    // settings at the low height, rendered as the export renders, on a
    // renderer of their own (the strip and the exports stay as they are).
    const auto lowTiles = [this](const KitOptions& kit) {
        WallSettings low = CurrentSettings();
        low.Height = TRoomPreview::kLowWallHeight;
        return RenderTileSet(renderer.imgImported, low, kit);
    };
    const auto tiles = [this](const KitOptions& kit) { return CaptureTileSet(renderer, kit); };
    RoomPreview = new TRoomPreview(tiles, lowTiles, *boxes_, *planDialog_, this);
    connect(this, &TForm1::TilesRendered, RoomPreview, &TRoomPreview::TilesRendered);
    ownExportDialog_ = std::make_unique<TExportDialog>();
    ExportDialog = ownExportDialog_.get();

    const auto follow = [this](bool enabled) {
        mmExport->setEnabled(enabled);
        mmRoomPreview->setEnabled(enabled);
        sbRoomPreview->setEnabled(enabled);
        // With nothing open there are no tiles to show.
        if (!enabled) RoomPreview->hide();
    };
    follow(SaveSelection->isEnabled());
    connect(SaveSelection, &QAction::enabledChanged, this, follow);
    connect(mmRoomPreview, &QAction::triggered, this, [this] { Guard([this] { mmRoomPreviewClick(); }); });
    connect(sbRoomPreview, &QToolButton::clicked, this, [this] { Guard([this] { mmRoomPreviewClick(); }); });
    connect(mmExport, &QAction::triggered, this, [this] { Guard([this] { mmExportClick(); }); });
}

WallSettings TForm1::CurrentSettings() const {
    WallSettings settings;
    settings.Height = WallHeight->value();
    settings.Thickness = WallThickness->value();
    settings.ShadowLength = WallShadow->value();
    settings.Shadows = mmNoShadows->isChecked()       ? ShadowType::NoShadows
                       : mmAdjacentWalls->isChecked() ? ShadowType::AdjacentWalls
                                                      : ShadowType::StandAlone;
    return settings;
}

void TForm1::mmRoomPreviewClick() {
    if (!mmRoomPreview->isEnabled()) return;
    RoomPreview->ShowRoom();
}

void TForm1::mmExportClick() {
    if (!mmExport->isEnabled()) return;
    Workflow.Export();
}

std::optional<QString> TForm1::RunExportDialog(const QString& folder) {
    // The dialog keeps its folder between showings, and starts in the one
    // the last run exported into while it is still there.
    if (ExportDialog->Folder().isEmpty()) {
        const QString kept = RecentFolders().ExportFolder();
        ExportDialog->SetFolder(kept.isEmpty() ? folder : kept);
    }
    if (modal_->Run(*ExportDialog) != QDialog::Accepted) return std::nullopt;
    return ExportDialog->Choice().Folder;
}

void TForm1::ExecuteExport() {
    const ExportChoice choice = ExportDialog->Choice();
    const std::vector<std::string> written =
        ExportForEngines(renderer.imgImported, CurrentSettings(), RoomPreview->Plan(), choice,
                         QFile::encodeName(texturePath_).toStdString(), RoomPreview->WallsShown());
    RecentFolders().RememberExportFolder(QFileInfo(choice.Folder).absoluteFilePath());
    // Said once the files are in place.
    boxes_->Notice(ExportReport(written, choice.Folder));
}

}  // namespace tesmoral
