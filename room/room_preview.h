#pragma once

#include <functional>

#include <QMainWindow>
#include <QPoint>

#include "engine/floor_plan.h"
#include "render/tile_set.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QShortcut;

namespace tesmoral {

class MessageBoxes;
class PlanFileChooser;
class RoomView;

// The "Room Preview" window: the room sandbox. It shows the room built from
// the window's current fifteen tiles, redrawn after every pass, lets the user
// add and remove walls with the mouse, reads and writes the exporter's
// floor-plan text, and zooms by whole pixels from 1x to 4x (Ctrl + wheel,
// Ctrl++ and Ctrl+-). It starts with the built-in room and keeps its plan
// for the whole run.
class TRoomPreview : public QMainWindow {
    Q_OBJECT

public:
    // Where the window's current tiles come from (asked only while the
    // window is shown, after every pass); boxes and planDialog talk to the user.
    using TileSource = std::function<RenderedTileSet()>;
    TRoomPreview(TileSource tiles, MessageBoxes& boxes, PlanFileChooser& planDialog, QWidget* parent);

    // The plan as it is saved and exported: the walls that have a tile, cut
    // to the smallest rectangle that holds them (0 x 0 when there is none).
    engine::FloorPlan Plan() const;
    // Wall cells with no wall beside them, which the plan leaves out.
    int LoneWallCount();

    // Shows the window (the first time centred on its plan) and brings it to the front.
    void ShowRoom();

    // Zooms to zoom (1..4), keeping the scene point under anchor (a point of
    // the scroll box's viewport) where it is.
    void SetZoom(int zoom, const QPoint& anchor);

    // ---- Controls ----
    QScrollArea* RoomScrollBox = nullptr;
    RoomView* View = nullptr;
    QLabel* StatusText = nullptr;
    QMenu* mmPlan = nullptr;
    QAction* mmOpenPlan = nullptr;
    QAction* mmSavePlan = nullptr;
    QAction* mmBuiltInRoom = nullptr;
    QAction* mmClearPlan = nullptr;
    QMenu* mmZoom = nullptr;
    QAction* mmZoomIn = nullptr;
    QAction* mmZoomOut = nullptr;
    QAction* mmActualSize = nullptr;

    // ---- Handlers ----
    void OpenPlanClick();
    void SavePlanClick();
    void BuiltInRoomClick();
    void ClearPlanClick();

public slots:
    // The window's render step ran: redraw from the new tiles.
    void TilesRendered();

private:
    void BuildMenu();
    void SetGrid(const engine::FloorPlan& grid);
    void CentreOnPlan();
    void ShowStatus();
    void ZoomBy(int steps);
    // Runs a handler; an error it does not catch goes to the error box.
    void Guard(const std::function<void()>& handler);

    TileSource tiles_;
    MessageBoxes& boxes_;
    PlanFileChooser& planDialog_;
    bool shownBefore_ = false;
};

}  // namespace tesmoral
