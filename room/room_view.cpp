#include "room/room_view.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>
#include <QWheelEvent>

#include "qt_shared/device_pixels.h"
#include "room/room_floor.h"
#include "render/tile_canvas.h"
#include "render/wall_settings.h"

namespace tesmoral {

namespace {

constexpr int kScenePadding = 8;
constexpr int kBandRows = 64;

// How far a tile canvas reaches from the cell centre its junction sits on,
// for tiles of any settings the bars allow: the scene has room for them all,
// so that it keeps its size while the bars move.
struct CanvasReach {
    int32_t Left = 0, Up = 0, Right = 0, Down = 0;
};

CanvasReach LargestReach() {
    using S = WallSettings;
    CanvasReach reach;
    for (int32_t t = S::kMinThickness; t <= S::kMaxThickness; ++t) {
        for (int32_t h = S::kMinHeight; h <= S::kMaxHeight; ++h) {
            // Tiles of W = 2T + S + 35 by V = H + T + 15 pixels, the longest shadows.
            const TileCanvas canvas =
                MakeTileCanvas(2 * t + S::kMaxShadowLength + 35, h + t + 15, h, t);
            reach.Left = std::max(reach.Left, canvas.Junction.x);
            reach.Up = std::max(reach.Up, canvas.Junction.y);
            reach.Right = std::max(reach.Right, canvas.Width - canvas.Junction.x);
            reach.Down = std::max(reach.Down, canvas.Height - canvas.Junction.y);
        }
    }
    return reach;
}

// The part of the floor plane that the grid's diamonds and a tile canvas on
// every one of its cells cover.
QRect CoveredBy(const engine::FloorPlan& grid) {
    static const CanvasReach reach = LargestReach();
    const int32_t w = std::max(grid.Width, 1);
    const int32_t h = std::max(grid.Height, 1);
    const int32_t halfCell = engine::kCellWidth / 2;
    const int32_t halfRow = engine::kCellHeight / 2;
    const int32_t left = -(h - 1) * halfCell - std::max(halfCell, reach.Left);
    const int32_t right = (w - 1) * halfCell + std::max(halfCell + 1, reach.Right);
    const int32_t top = -std::max(halfRow, reach.Up);
    const int32_t bottom = (w + h - 2) * halfRow + std::max(halfRow + 1, reach.Down);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int32_t FloorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

RoomView::RoomView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RoomView"));
    setAttribute(Qt::WA_OpaquePaintEvent);  // every exposed pixel is painted
    UpdateScene();
}

void RoomView::SetGrid(const engine::FloorPlan& grid) {
    grid_ = grid;
    layoutStale_ = true;
    UpdateScene();
    update();
}

void RoomView::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    resize(scene_.size() * zoom_);
    update();
}

void RoomView::SetTiles(const RenderedTileSet& tiles) {
    // Only the room's picture changes, where it was and where it is now.
    const QRect before = layoutStale_ ? rect() : RoomRect();
    tiles_ = tiles;
    layoutStale_ = true;
    EnsureLayout();
    update(before | RoomRect());
}

QRect RoomView::RoomRect() const {
    const QPoint topLeft(-layout_.Origin.x - scene_.left(), -layout_.Origin.y - scene_.top());
    return QRect(topLeft * zoom_, QSize(layout_.Width, layout_.Height) * zoom_);
}

void RoomView::UpdateScene() {
    const QRect scene = CoveredBy(grid_).adjusted(-kScenePadding, -kScenePadding, kScenePadding, kScenePadding);
    if (scene == scene_) return;
    scene_ = scene;
    resize(scene_.size() * zoom_);
}

void RoomView::EnsureLayout() {
    if (!layoutStale_) return;
    layout_ = engine::LayOutRoom(tiles_, grid_);
    layoutStale_ = false;
}

const std::vector<engine::PlanCell>& RoomView::LoneWalls() {
    EnsureLayout();
    return layout_.LoneWalls;
}

std::optional<engine::PlanCell> RoomView::CellAt(const QPoint& point) const {
    const int32_t px = FloorDiv(point.x(), zoom_) + scene_.left();
    const int32_t py = FloorDiv(point.y(), zoom_) + scene_.top();
    return FloorCellAt(px, py, grid_.Width, grid_.Height);
}

QPoint RoomView::CellCentre(int x, int y) const {
    const QPoint floor((x - y) * engine::kCellWidth / 2, (x + y) * engine::kCellHeight / 2);
    return (floor - scene_.topLeft()) * zoom_ + QPoint(zoom_ / 2, zoom_ / 2);
}

void RoomView::DrawScene(const QRect& part, QImage& image) {
    EnsureLayout();
    auto* pixels = reinterpret_cast<uint32_t*>(image.bits());
    const ptrdiff_t stride = image.bytesPerLine() / 4;
    // The part in floor coordinates, and in the room picture's.
    const Rect floor{part.left() + scene_.left(), part.top() + scene_.top(), part.right() + 1 + scene_.left(),
                     part.bottom() + 1 + scene_.top()};
    DrawFloor(floor, grid_.Width, grid_.Height, FloorColours{}, pixels, stride);
    const Point origin = layout_.Origin;
    engine::DrawRoomPart(tiles_, layout_, ink_,
                         Rect{floor.left + origin.x, floor.top + origin.y, floor.right + origin.x, floor.bottom + origin.y},
                         pixels, stride);
    for (const engine::PlanCell& lone : layout_.LoneWalls) {
        DrawLoneWallMarker(floor, (lone.X - lone.Y) * engine::kCellWidth / 2, (lone.X + lone.Y) * engine::kCellHeight / 2,
                           pixels, stride);
    }
}

QImage RoomView::SceneImage() {
    QImage image(scene_.size(), QImage::Format_RGB32);
    DrawScene(QRect(QPoint(0, 0), scene_.size()), image);
    return image;
}

void RoomView::paintEvent(QPaintEvent* event) {
    ++paintCount_;
    const QRect exposed = event->rect() & rect();
    if (exposed.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The scene pixels that the exposed view pixels show.
    const QRect part(QPoint(exposed.left() / zoom_, exposed.top() / zoom_),
                     QPoint(exposed.right() / zoom_, exposed.bottom() / zoom_));
    const QTransform toDevice = painter.deviceTransform();
    const bool scaled = toDevice.type() > QTransform::TxTranslate;
    // Drawn and shown a band of rows at a time, so that the buffer stays
    // small however large the window is.
    if (buffer_.width() < part.width()) buffer_ = QImage(part.width(), kBandRows, QImage::Format_RGB32);
    for (int top = part.top(); top <= part.bottom(); top += kBandRows) {
        const QRect band(part.left(), top, part.width(), std::min(kBandRows, part.bottom() + 1 - top));
        // The band is drawn into the buffer's own memory, seen as an image of its size.
        QImage image(buffer_.bits(), band.width(), band.height(), buffer_.bytesPerLine(), QImage::Format_RGB32);
        DrawScene(band, image);
        if (scaled) {
            ShowScaled(painter, toDevice, QRect(band.topLeft() * zoom_, band.size() * zoom_) & exposed, band, image);
        } else if (zoom_ == 1) {
            painter.drawImage(band.topLeft(), image);
        } else {
            painter.drawImage(QRect(band.topLeft() * zoom_, band.size() * zoom_), image);
        }
    }
}

void RoomView::ShowScaled(QPainter& painter, const QTransform& toDevice, const QRect& area, const QRect& band,
                          const QImage& image) {
    // On a screen with a device pixel ratio other than 1 each view pixel is
    // a block of whole device pixels (device_pixels.h); view pixel (x, y)
    // shows scene pixel (x / zoom, y / zoom) of the band.
    const std::optional<DevicePixels> device = DevicePixelsOf(area, toDevice);
    if (!device) return;
    QImage shown(device->Width, device->Height, QImage::Format_RGB32);
    std::vector<int> columns(device->Columns.size());
    for (size_t x = 0; x < columns.size(); ++x) columns[x] = device->Columns[x] / zoom_ - band.left();
    for (int y = 0; y < device->Height; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(device->Rows[size_t(y)] / zoom_ - band.top()));
        auto* target = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (size_t x = 0; x < columns.size(); ++x) target[x] = source[columns[x]];
    }
    shown.setDevicePixelRatio(toDevice.m11());
    painter.drawImage(device->At, shown);
}

bool RoomView::SetRun(engine::PlanCell from, engine::PlanCell to, bool wall) {
    // Steps of one cell along x or y, whichever lags behind the straight line,
    // so that the cells of the run join into one wall.
    const int32_t ax = std::abs(to.X - from.X);
    const int32_t ay = std::abs(to.Y - from.Y);
    const int32_t sx = to.X > from.X ? 1 : -1;
    const int32_t sy = to.Y > from.Y ? 1 : -1;
    int32_t x = from.X, y = from.Y, doneX = 0, doneY = 0;
    bool changed = false;
    while (true) {
        if (grid_.IsWall(x, y) != wall) {
            grid_.SetWall(x, y, wall);
            changed = true;
        }
        if (doneX == ax && doneY == ay) break;
        if (doneY == ay || (doneX < ax && (2 * doneX + 1) * ay < (2 * doneY + 1) * ax)) {
            x += sx;
            ++doneX;
        } else {
            y += sy;
            ++doneY;
        }
    }
    return changed;
}

void RoomView::Edited() {
    layoutStale_ = true;
    update();
    emit GridEdited();
}

void RoomView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const std::optional<engine::PlanCell> cell = CellAt(event->position().toPoint());
    if (!cell) return;
    // The first cell decides: an empty one starts painting, a wall erasing.
    dragging_ = true;
    painting_ = !grid_.IsWall(cell->X, cell->Y);
    last_ = *cell;
    if (SetRun(*cell, *cell, painting_)) Edited();
}

void RoomView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    const std::optional<engine::PlanCell> cell = CellAt(event->position().toPoint());
    if (!cell || *cell == last_) return;
    const bool changed = SetRun(last_, *cell, painting_);
    last_ = *cell;
    if (changed) Edited();
}

void RoomView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void RoomView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();  // the scroll area scrolls
        return;
    }
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0) emit ZoomWheel(steps, event->position().toPoint());
    event->accept();
}

}  // namespace tesmoral
