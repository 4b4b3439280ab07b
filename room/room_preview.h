#pragma once

#include <functional>

#include <QMainWindow>
#include <QPoint>
#include <QString>

#include "engine/floor_plan.h"
#include "render/tile_set.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QUndoStack;

namespace tesmoral {

class MessageBoxes;
class PlanFileChooser;
class RoomView;

// The "Room Preview" window: the room sandbox. It shows the room built from
// the window's current fifteen tiles, redrawn after every pass, lets the user
// add and remove walls with the mouse, reads and writes the exporter's
// floor-plan text, and zooms from 1/4x to 4x (Ctrl + wheel, Ctrl++ and
// Ctrl+-). Every change of the room is a step of its undo stack, and the room
// is kept in the data folder as it changes: a new window starts with the
// kept room, or with the built-in room when none can be read. A room opened
// from a file or saved to one is that file's: the title names it, with a
// '*' while the room differs from what was last read or written.
class TRoomPreview : public QMainWindow {
    Q_OBJECT

public:
    // Where the window's current tiles come from (asked only while the
    // window is shown, after every pass); lowTiles gives the same tiles at a
    // low wall height (kLowWallHeight), asked instead only while View > Low
    // Walls While Editing is ticked. Either is asked for the pieces of the
    // kit the room shows (kit): the low twins only while the cut-away view
    // needs them, the doorways and windows only while the room has one.
    // boxes and planDialog talk to the user.
    using TileSource = std::function<RenderedTileSet(const KitOptions& kit)>;
    TRoomPreview(TileSource tiles, TileSource lowTiles, MessageBoxes& boxes, PlanFileChooser& planDialog,
                 QWidget* parent);

    // The wall height of the low walls: the lowest the bars allow, so that a
    // wall hides no cell behind it.
    static constexpr int kLowWallHeight = 16;
    ~TRoomPreview() override;

    // The plan as it is saved and exported: the walls (posts included),
    // doorways, windows and floors, cut to the smallest rectangle that holds
    // them (0 x 0 when there is none).
    engine::FloorPlan Plan() const;
    // How the room's walls are shown, and exported: cut away while View >
    // Cut Away Near Walls is ticked.
    engine::WallView WallsShown() const;
    // The plan file the room belongs to (empty: none).
    const QString& PlanFile() const { return planFile_; }

    // Shows the window (the first time centred on its plan) and brings it to the front.
    void ShowRoom();

    // Zooms to step (RoomView's zoom steps), keeping the scene point under
    // anchor (a point of the scroll box's viewport) where it is.
    void SetZoomStep(int step, const QPoint& anchor);

    // ---- Controls ----
    QScrollArea* RoomScrollBox = nullptr;
    RoomView* View = nullptr;
    QLabel* StatusText = nullptr;
    QUndoStack* UndoStack = nullptr;
    QMenu* mmPlan = nullptr;
    QAction* mmOpenPlan = nullptr;
    QAction* mmSavePlan = nullptr;
    QAction* mmSavePlanAs = nullptr;
    QAction* mmBuiltInRoom = nullptr;
    QAction* mmClearPlan = nullptr;
    QMenu* mmEdit = nullptr;
    QAction* mmUndo = nullptr;
    QAction* mmRedo = nullptr;
    QMenu* mmTools = nullptr;  // one of its items is checked: the tool of the mouse
    QAction* mmToolWall = nullptr;
    QAction* mmToolDoorway = nullptr;
    QAction* mmToolWindow = nullptr;
    QAction* mmToolFloor = nullptr;
    QAction* mmToolErase = nullptr;
    QMenu* mmView = nullptr;
    QAction* mmLowWalls = nullptr;  // checkable
    QAction* mmCutAway = nullptr;   // checkable
    QMenu* mmZoom = nullptr;
    QAction* mmZoomIn = nullptr;
    QAction* mmZoomOut = nullptr;
    QAction* mmActualSize = nullptr;

    // ---- Handlers ----
    void OpenPlanClick();
    void SavePlanClick();
    void SavePlanAsClick();
    void BuiltInRoomClick();
    void ClearPlanClick();
    void UndoClick();
    void RedoClick();

public slots:
    // The window's render step ran: redraw from the new tiles.
    void TilesRendered();

private:
    friend class RoomChange;

    void BuildMenu();
    // Makes grid the room as one undo step named text, centred in the window.
    void ChangeRoom(const QString& text, const engine::FloorPlan& grid);
    // Shows grid; centred, or with what was at cell (0, 0) now at cell shift
    // kept where it was in the window.
    void ShowGrid(const engine::FloorPlan& grid, bool centre, engine::PlanCell shift);
    // A stroke of the view ended: one undo step.
    void StrokeFinished(const engine::FloorPlan& before, engine::PlanCell shift, bool rectangle);
    // Writes the plan to path; the room is now that file's.
    void SavePlanTo(const QString& path);
    void KeepTheRoom();
    void CentreOnPlan();
    // The tiles to show: the window's, or their low twins while the option
    // is on, with the kit's pieces the room shows.
    RenderedTileSet TilesToShow() const;
    // The grid changed: takes the tiles again if it now shows a doorway or
    // window the tiles were taken without.
    void CatchUpWithTheGrid();
    void ShowStatus();
    void ShowTitle();
    void ZoomBy(int steps);
    // Runs a handler; an error it does not catch goes to the error box.
    void Guard(const std::function<void()>& handler);

    TileSource tiles_;
    TileSource lowTiles_;
    MessageBoxes& boxes_;
    PlanFileChooser& planDialog_;
    QString planFile_;
    bool keepFailed_ = false;  // the last write of the kept room failed (and said so)
    bool shownBefore_ = false;
};

}  // namespace tesmoral
