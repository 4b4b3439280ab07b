#pragma once

#include <optional>

#include <QImage>
#include <QRect>
#include <QWidget>

#include "engine/floor_plan.h"
#include "engine/room_layout.h"
#include "render/tile_set.h"

class QPainter;
class QTransform;

namespace tesmoral {

// The room sandbox's picture: the floor grid of the plan, every wall cell's
// tile from the window's last pass where the engine's room layout puts it,
// and a marker on each lone wall (a wall with no wall beside it, which no
// tile draws). A click on a cell adds or removes a wall; a drag paints or
// erases a run of cells, as its first cell decides. Shown at 1x to 4x, each
// pixel a whole block of view pixels, never smoothed.
//
// Only what is exposed is drawn, when it is painted: new tiles ask for a
// repaint of where the room was and is, which a hidden view never gets.
class RoomView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 4;

    explicit RoomView(QWidget* parent = nullptr);

    const engine::FloorPlan& Grid() const { return grid_; }
    // Replaces the whole grid (the sandbox's plan and the room around it).
    void SetGrid(const engine::FloorPlan& grid);

    int Zoom() const { return zoom_; }
    // Clamps to 1..4 and resizes the view to the scene at that zoom.
    void SetZoom(int zoom);

    // The tiles to draw from the next paint on (an empty set draws no walls).
    void SetTiles(const RenderedTileSet& tiles);
    const RenderedTileSet& Tiles() const { return tiles_; }

    // The grid cell under a point of the view, if any.
    std::optional<engine::PlanCell> CellAt(const QPoint& point) const;
    // The view pixel that shows the centre of cell (x, y) (the middle of its block when zoomed).
    QPoint CellCentre(int x, int y) const;
    // The lone walls of the grid, row by row.
    const std::vector<engine::PlanCell>& LoneWalls();

    // The scene at 1x, drawn whole (for tests and screenshots).
    QImage SceneImage();

    // How often the view has been painted.
    int PaintCount() const { return paintCount_; }

signals:
    // The mouse changed the grid.
    void GridEdited();
    // Ctrl + wheel: whole steps (positive: zoom in) at a point of the view.
    void ZoomWheel(int steps, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UpdateScene();
    void EnsureLayout();
    // Where the room picture of the current layout lies in the view.
    QRect RoomRect() const;
    // Shows the view rectangle area, whose scene pixels image holds (the
    // scene rectangle band), on a screen scaled by toDevice.
    void ShowScaled(QPainter& painter, const QTransform& toDevice, const QRect& area, const QRect& band,
                    const QImage& image);
    // Draws the scene rectangle part (scene pixels, 1x) into image.
    void DrawScene(const QRect& part, QImage& image);
    // Sets the cells of a 4-connected run from one cell to another.
    bool SetRun(engine::PlanCell from, engine::PlanCell to, bool wall);
    void Edited();

    RenderedTileSet tiles_;
    engine::FloorPlan grid_;
    engine::RoomLayout layout_;
    bool layoutStale_ = true;
    engine::TileInk ink_;  // of tiles_, read as it is first drawn
    // The scene in floor coordinates (origin at the centre of cell (0, 0)):
    // the grid with room for the tallest, widest tiles on every cell.
    QRect scene_;
    int zoom_ = 1;
    bool dragging_ = false;
    bool painting_ = false;  // the drag adds walls; otherwise it removes them
    engine::PlanCell last_;
    int wheelRest_ = 0;      // wheel turn short of a whole step
    QImage buffer_;          // reused between paints
    int paintCount_ = 0;
};

}  // namespace tesmoral
