#pragma once

#include <optional>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "engine/floor_plan.h"
#include "engine/room_layout.h"
#include "render/tile_set.h"
#include "room/room_tool.h"

class QPainter;
class QTransform;

namespace tesmoral {

// The room sandbox's picture: the floor grid of the plan, the floor tile on
// every cell with floor, every wall cell's tile from the window's last pass
// where the engine's room layout puts it (a wall with no wall beside it is a
// post; a doorway or window its piece), all of it at full height or cut
// away. The cell under the pointer is outlined in the colour of what a click
// would do there. What a click and a drag do is the tool's (room_tool.h):
// with the wall tool a click on a cell adds or removes a wall; a drag
// paints or erases a run of cells, as its first cell decides; Shift + drag
// lays the four walls of a rectangle (the floor tool and the eraser fill or
// clear it). Adding walls at or past the edge grows
// the grid so that they keep the sandbox's margin around them, up to the
// largest plan. A stroke (press to release) is reported as one edit.
//
// Shown at 1/4x and 1/2x (every 4th or 2nd scene pixel) and at 1x to 4x
// (each pixel a whole block of view pixels), never smoothed. Only what is
// exposed is drawn, when it is painted: an edit asks for a repaint of the
// cells it changed, new tiles of where the room was and is.
class RoomView : public QWidget {
    Q_OBJECT

public:
    // The zoom steps, from 1/4x to 4x; the scale of a step is Zoom() / Shrink().
    static constexpr int kZoomSteps = 6;
    static constexpr int kActualSizeStep = 2;

    explicit RoomView(QWidget* parent = nullptr);

    const engine::FloorPlan& Grid() const { return grid_; }
    // Replaces the whole grid (the sandbox's plan and the room around it).
    // Ends a stroke in progress without reporting it.
    void SetGrid(const engine::FloorPlan& grid);

    int ZoomStep() const { return zoomStep_; }
    // Clamps to 0..kZoomSteps - 1 and resizes the view to the scene at that zoom.
    void SetZoomStep(int step);
    // View pixels per scene pixel (1..4), and scene pixels per view pixel (1, 2 or 4).
    int Zoom() const;
    int Shrink() const;

    // The tiles to draw from the next paint on (an empty set draws no walls).
    void SetTiles(const RenderedTileSet& tiles);
    const RenderedTileSet& Tiles() const { return tiles_; }

    // What the next stroke lays.
    void SetTool(RoomTool tool);
    RoomTool Tool() const { return tool_; }
    // How the walls are drawn: WallView::CutAway draws the near walls low.
    void SetWallView(engine::WallView view);
    engine::WallView WallsShown() const { return wallView_; }

    // The grid cell under a point of the view, if any.
    std::optional<engine::PlanCell> CellAt(const QPoint& point) const;
    // The view pixel that shows the centre of cell (x, y) (the middle of its block when zoomed);
    // cells outside the grid have one too.
    QPoint CellCentre(int x, int y) const;

    // The cell the pointer aims at, and whether a click there adds a wall.
    std::optional<engine::PlanCell> Aim() const { return aim_; }
    bool AimAdds() const { return aimAdds_; }

    // Reports a stroke in progress now, as its release would.
    void FinishStroke();

    // The scene at 1x, drawn whole, without the aim (for tests and screenshots).
    QImage SceneImage();

    // How often the view has been painted.
    int PaintCount() const { return paintCount_; }

signals:
    // The mouse changed the grid (while a stroke goes on, too).
    void GridEdited();
    // A stroke changed the grid from before to the current grid; the cell
    // (0, 0) of before is cell shift now (the grid grew by shift above and
    // to the left). rectangle: it was Shift + drag.
    void StrokeFinished(const engine::FloorPlan& before, engine::PlanCell shift, bool rectangle);
    // The grid grew under a stroke: what was at view point p is now at p + moved.
    void Grew(QPoint moved);
    // Ctrl + wheel: whole steps (positive: zoom in) at a point of the view.
    void ZoomWheel(int steps, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UpdateScene();
    void EnsureLayout();
    // The view pixels that show scene pixels area (scene coordinates, origin
    // at the scene's top left), rounded outwards.
    QRect ToView(const QRect& area) const;
    // Where the room picture of the current layout lies in the view.
    QRect RoomRect() const;
    // The view pixels that the cells from a to b (a rectangle of cells) and
    // their neighbours draw on, tiles included.
    QRect CellsRect(engine::PlanCell a, engine::PlanCell b) const;
    // The view pixels of cell's diamond.
    QRect DiamondRect(engine::PlanCell cell) const;
    // The cell whose diamond holds a view point, inside the grid or not.
    engine::PlanCell CellNear(const QPoint& point) const;
    // Shows the view rectangle area, whose scene pixels image holds (the
    // scene rectangle band), on a screen scaled by toDevice.
    void ShowScaled(QPainter& painter, const QTransform& toDevice, const QRect& area, const QRect& band,
                    const QImage& image);
    // Draws the scene rectangle part (scene pixels, 1x) into image.
    void DrawScene(const QRect& part, QImage& image, bool withAim);
    // Grows the grid so that the cells from a to b have the margin around
    // them; moves the stroke's cells along.
    void GrowFor(engine::PlanCell a, engine::PlanCell b);
    // Makes of a cell what the stroke makes of it; whether it changed.
    bool PaintCell(engine::PlanCell cell);
    // Paints the cells of a 4-connected run from one cell to another.
    bool SetRun(engine::PlanCell from, engine::PlanCell to);
    // The stroke reaches cell: paints or erases up to it, or lays the rectangle to it.
    void StrokeTo(engine::PlanCell cell);
    // Points the aim at cell (or at nothing), repainting the old and new outline.
    void SetAim(std::optional<engine::PlanCell> cell);
    bool InGrid(engine::PlanCell cell) const;
    void Edited(const QRect& area);

    RenderedTileSet tiles_;
    engine::FloorPlan grid_;
    engine::RoomLayout layout_;
    bool layoutStale_ = true;
    engine::TileInk ink_;  // of tiles_, read as it is first drawn
    // The scene in floor coordinates (origin at the centre of cell (0, 0)):
    // the grid with room for the tallest, widest tiles on every cell.
    QRect scene_;
    int zoomStep_ = kActualSizeStep;
    // The stroke: from press to release.
    bool dragging_ = false;
    RoomTool tool_ = RoomTool::Wall;
    engine::WallView wallView_ = engine::WallView::Full;
    bool painting_ = false;   // the drag adds what the tool lays; otherwise it takes it away
    bool rectangle_ = false;  // Shift + drag
    engine::PlanCell start_;  // where it started, in the current grid
    engine::PlanCell last_;
    engine::FloorPlan before_;       // the grid when it started
    engine::FloorPlan rectBase_;     // ... grown as the grid grows, for the rectangle
    engine::PlanCell strokeShift_;   // how far it moved before_'s cells
    std::optional<engine::PlanCell> aim_;
    bool aimAdds_ = true;
    int wheelRest_ = 0;      // wheel turn short of a whole step
    QImage buffer_;          // for bands not drawn in place; reused between paints
    int paintCount_ = 0;
};

}  // namespace tesmoral
