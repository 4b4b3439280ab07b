#include "room/room_view.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <QWheelEvent>

#include "qt_shared/device_pixels.h"
#include "room/room_floor.h"
#include "room/sandbox_plan.h"
#include "render/tile_canvas.h"
#include "render/wall_settings.h"

namespace tesmoral {

namespace {

constexpr int kScenePadding = 8;
constexpr int kBandRows = 64;  // a multiple of every shrink

struct ZoomScale {
    int Zoom = 1;    // view pixels per scene pixel
    int Shrink = 1;  // scene pixels per view pixel
};
constexpr std::array<ZoomScale, RoomView::kZoomSteps> kZoomScales{{{1, 4}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}};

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

const CanvasReach& Reach() {
    static const CanvasReach reach = LargestReach();
    return reach;
}

// The part of the floor plane that the grid's diamonds and a tile canvas on
// every one of its cells cover.
QRect CoveredBy(const engine::FloorPlan& grid) {
    const CanvasReach& reach = Reach();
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

engine::PlanCell operator+(engine::PlanCell a, engine::PlanCell b) { return {a.X + b.X, a.Y + b.Y}; }

}  // namespace

RoomView::RoomView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RoomView"));
    setAttribute(Qt::WA_OpaquePaintEvent);  // every exposed pixel is painted
    setMouseTracking(true);                 // for the aim
    UpdateScene();
}

int RoomView::Zoom() const { return kZoomScales[size_t(zoomStep_)].Zoom; }
int RoomView::Shrink() const { return kZoomScales[size_t(zoomStep_)].Shrink; }

void RoomView::SetGrid(const engine::FloorPlan& grid) {
    dragging_ = false;
    const bool sameSize = grid.Width == grid_.Width && grid.Height == grid_.Height;
    if (sameSize) {
        // Only the cells that differ are repainted.
        int32_t left = grid.Width, top = grid.Height, right = -1, bottom = -1;
        for (int32_t y = 0; y < grid.Height; ++y) {
            for (int32_t x = 0; x < grid.Width; ++x) {
                if (grid.KindAt(x, y) == grid_.KindAt(x, y)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return;
        grid_ = grid;
        layoutStale_ = true;
        update(CellsRect({left, top}, {right, bottom}));
        if (aim_) SetAim(aim_);  // a click there may do the other thing now
        return;
    }
    grid_ = grid;
    aim_.reset();
    layoutStale_ = true;
    UpdateScene();
    update();
}

void RoomView::SetTool(RoomTool tool) {
    tool_ = tool;
    if (aim_) SetAim(aim_);  // a click there may do another thing now
}

void RoomView::SetWallView(engine::WallView view) {
    if (view == wallView_) return;
    wallView_ = view;
    layoutStale_ = true;
    update();
}

void RoomView::SetZoomStep(int step) {
    zoomStep_ = std::clamp(step, 0, kZoomSteps - 1);
    resize(ToView(QRect(QPoint(0, 0), scene_.size())).size());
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

QRect RoomView::ToView(const QRect& area) const {
    const int zoom = Zoom();
    const int shrink = Shrink();
    return QRect(QPoint(FloorDiv(area.left() * zoom, shrink), FloorDiv(area.top() * zoom, shrink)),
                 QPoint(FloorDiv(area.right() * zoom + zoom - 1, shrink),
                        FloorDiv(area.bottom() * zoom + zoom - 1, shrink)));
}

QRect RoomView::RoomRect() const {
    const QPoint topLeft(-layout_.Origin.x - scene_.left(), -layout_.Origin.y - scene_.top());
    return ToView(QRect(topLeft, QSize(layout_.Width, layout_.Height)));
}

QRect RoomView::CellsRect(engine::PlanCell a, engine::PlanCell b) const {
    // The neighbours' tiles change with a cell's, so they are repainted too.
    const int32_t x0 = std::min(a.X, b.X) - 1, x1 = std::max(a.X, b.X) + 1;
    const int32_t y0 = std::min(a.Y, b.Y) - 1, y1 = std::max(a.Y, b.Y) + 1;
    const CanvasReach& reach = Reach();
    const int32_t halfCell = engine::kCellWidth / 2;
    const int32_t halfRow = engine::kCellHeight / 2;
    const QPoint topLeft((x0 - y1) * halfCell - std::max(reach.Left, halfCell + 1),
                         (x0 + y0) * halfRow - std::max(reach.Up, halfRow + 1));
    const QPoint bottomRight((x1 - y0) * halfCell + std::max(reach.Right, halfCell + 1),
                             (x1 + y1) * halfRow + std::max(reach.Down, halfRow + 1));
    return ToView(QRect(topLeft - scene_.topLeft(), bottomRight - scene_.topLeft())) & rect();
}

QRect RoomView::DiamondRect(engine::PlanCell cell) const {
    const QPoint centre((cell.X - cell.Y) * engine::kCellWidth / 2, (cell.X + cell.Y) * engine::kCellHeight / 2);
    const QPoint half(engine::kCellWidth / 2 + 1, engine::kCellHeight / 2 + 1);
    return ToView(QRect(centre - half - scene_.topLeft(), centre + half - scene_.topLeft()));
}

void RoomView::UpdateScene() {
    const QRect scene = CoveredBy(grid_).adjusted(-kScenePadding, -kScenePadding, kScenePadding, kScenePadding);
    if (scene == scene_) return;
    scene_ = scene;
    resize(ToView(QRect(QPoint(0, 0), scene_.size())).size());
}

void RoomView::EnsureLayout() {
    if (!layoutStale_) return;
    layout_ = engine::LayOutRoom(tiles_, grid_, wallView_);
    layoutStale_ = false;
}

engine::PlanCell RoomView::CellNear(const QPoint& point) const {
    const int32_t px = FloorDiv(point.x() * Shrink(), Zoom()) + scene_.left();
    const int32_t py = FloorDiv(point.y() * Shrink(), Zoom()) + scene_.top();
    return FloorCellOf(px, py);
}

std::optional<engine::PlanCell> RoomView::CellAt(const QPoint& point) const {
    const engine::PlanCell cell = CellNear(point);
    if (!InGrid(cell)) return std::nullopt;
    return cell;
}

bool RoomView::InGrid(engine::PlanCell cell) const {
    return cell.X >= 0 && cell.Y >= 0 && cell.X < grid_.Width && cell.Y < grid_.Height;
}

QPoint RoomView::CellCentre(int x, int y) const {
    const QPoint floor((x - y) * engine::kCellWidth / 2, (x + y) * engine::kCellHeight / 2);
    const QPoint scene = floor - scene_.topLeft();
    const int zoom = Zoom();
    const int shrink = Shrink();
    return QPoint(FloorDiv(scene.x() * zoom, shrink), FloorDiv(scene.y() * zoom, shrink)) + QPoint(zoom / 2, zoom / 2);
}

void RoomView::DrawScene(const QRect& part, QImage& image, bool withAim) {
    EnsureLayout();
    auto* pixels = reinterpret_cast<uint32_t*>(image.bits());
    const ptrdiff_t stride = image.bytesPerLine() / 4;
    // The part in floor coordinates, and in the room picture's.
    const Rect floor{part.left() + scene_.left(), part.top() + scene_.top(), part.right() + 1 + scene_.left(),
                     part.bottom() + 1 + scene_.top()};
    const FloorColours colours;
    DrawFloor(floor, grid_.Width, grid_.Height, colours, pixels, stride);
    const Point origin = layout_.Origin;
    const Rect room{floor.left + origin.x, floor.top + origin.y, floor.right + origin.x, floor.bottom + origin.y};
    engine::DrawRoomFloor(tiles_, layout_, room, pixels, stride);
    engine::DrawRoomPart(tiles_, layout_, ink_, room, pixels, stride);
    if (withAim && aim_) {
        // Over the walls, so that a wall's own cell shows it too; as wide as
        // the shrink, so that every sampled row keeps a pixel of each side.
        DrawCellOutline(floor, (aim_->X - aim_->Y) * engine::kCellWidth / 2,
                        (aim_->X + aim_->Y) * engine::kCellHeight / 2, Shrink(),
                        aimAdds_ ? colours.AimAdd : colours.AimRemove, pixels, stride);
    }
}

QImage RoomView::SceneImage() {
    QImage image(scene_.size(), QImage::Format_RGB32);
    DrawScene(QRect(QPoint(0, 0), scene_.size()), image, false);
    return image;
}

namespace {

// Where the painter draws into a raster image of 32-bit opaque pixels (the
// window's backing store, or a grab), the rows of that image that device
// rectangle covers, seen as an image of its own, so that a band can be drawn
// there in place instead of into a buffer and copied over; nullopt where it
// cannot (another kind of device, another format, a shared image, or part of
// the rectangle outside what the painter may paint).
std::optional<QImage> DeviceRows(QPainter& painter, const QRect& device) {
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping()) return std::nullopt;
    QPaintDevice* target = engine->paintDevice();
    if (target == nullptr || target->devType() != QInternal::Image) return std::nullopt;
    auto* image = static_cast<QImage*>(target);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) {
        return std::nullopt;
    }
    if (!image->isDetached() || !image->rect().contains(device)) return std::nullopt;
    const QRegion allowed = engine->systemClip();
    if (!allowed.isEmpty() && !(QRegion(device) - allowed).isEmpty()) return std::nullopt;
    uchar* first = image->bits() + qsizetype(device.top()) * image->bytesPerLine() + qsizetype(device.left()) * 4;
    return QImage(first, device.width(), device.height(), image->bytesPerLine(), QImage::Format_RGB32);
}

}  // namespace

void RoomView::paintEvent(QPaintEvent* event) {
    ++paintCount_;
    const QRect exposed = event->rect() & rect();
    if (exposed.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int zoom = Zoom();
    const int shrink = Shrink();
    // The scene pixels that the exposed view pixels show (below 1x, the
    // blocks of scene pixels whose first pixel they show).
    const QRect part(QPoint(exposed.left() * shrink / zoom, exposed.top() * shrink / zoom),
                     QPoint(exposed.right() * shrink / zoom + shrink - 1, exposed.bottom() * shrink / zoom + shrink - 1));
    const QTransform toDevice = painter.deviceTransform();
    const bool scaled = toDevice.type() > QTransform::TxTranslate;
    // Drawn and shown a band of rows at a time, so that the buffer stays
    // small however large the window is.
    for (int top = part.top(); top <= part.bottom(); top += kBandRows) {
        const QRect band(part.left(), top, part.width(), std::min(kBandRows, part.bottom() + 1 - top));
        if (!scaled && zoom == 1 && shrink == 1) {
            // At 1:1 the band's pixels are the device's: drawn in place,
            // they need no copy (8 MB a repaint of a full-HD view).
            const QPoint offset(int(toDevice.dx()), int(toDevice.dy()));
            if (std::optional<QImage> rows = DeviceRows(painter, band.translated(offset))) {
                DrawScene(band, *rows, true);
                continue;
            }
        }
        // The band is drawn into the buffer's own memory, seen as an image
        // of its size; the buffer is made only for a band not drawn in place.
        if (buffer_.width() < part.width()) buffer_ = QImage(part.width(), kBandRows, QImage::Format_RGB32);
        QImage image(buffer_.bits(), band.width(), band.height(), buffer_.bytesPerLine(), QImage::Format_RGB32);
        DrawScene(band, image, true);
        if (scaled) {
            ShowScaled(painter, toDevice, ToView(band) & exposed, band, image);
        } else if (shrink > 1) {
            // Every shrink-th pixel of every shrink-th row, gathered in place
            // at the start of the buffer (a pixel only ever moves left or up).
            const int columns = (band.width() + shrink - 1) / shrink;
            const int rows = (band.height() + shrink - 1) / shrink;
            for (int y = 0; y < rows; ++y) {
                const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y * shrink));
                auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < columns; ++x) target[x] = source[x * shrink];
            }
            painter.drawImage(QPoint(band.left() / shrink, band.top() / shrink),
                              QImage(buffer_.bits(), columns, rows, buffer_.bytesPerLine(), QImage::Format_RGB32));
        } else if (zoom == 1) {
            painter.drawImage(band.topLeft(), image);
        } else {
            painter.drawImage(QRect(band.topLeft() * zoom, band.size() * zoom), image);
        }
    }
}

void RoomView::ShowScaled(QPainter& painter, const QTransform& toDevice, const QRect& area, const QRect& band,
                          const QImage& image) {
    // On a screen with a device pixel ratio other than 1 each view pixel is
    // a block of whole device pixels (device_pixels.h); view pixel (x, y)
    // shows scene pixel (x * shrink / zoom, y * shrink / zoom) of the band.
    const std::optional<DevicePixels> device = DevicePixelsOf(area, toDevice);
    if (!device) return;
    const int zoom = Zoom();
    const int shrink = Shrink();
    QImage shown(device->Width, device->Height, QImage::Format_RGB32);
    std::vector<int> columns(device->Columns.size());
    for (size_t x = 0; x < columns.size(); ++x) columns[x] = device->Columns[x] * shrink / zoom - band.left();
    for (int y = 0; y < device->Height; ++y) {
        const int row = device->Rows[size_t(y)] * shrink / zoom - band.top();
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(row));
        auto* target = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (size_t x = 0; x < columns.size(); ++x) target[x] = source[columns[x]];
    }
    shown.setDevicePixelRatio(toDevice.m11());
    painter.drawImage(device->At, shown);
}

bool RoomView::PaintCell(engine::PlanCell cell) {
    if (!InGrid(cell)) return false;
    const engine::PlanCellKind was = grid_.KindAt(cell.X, cell.Y);
    const engine::PlanCellKind now = StrokeKind(tool_, painting_, was);
    if (now == was) return false;
    grid_.SetKind(cell.X, cell.Y, now);
    return true;
}

bool RoomView::SetRun(engine::PlanCell from, engine::PlanCell to) {
    // Steps of one cell along x or y, whichever lags behind the straight line,
    // so that the cells of the run join into one wall. Cells outside the
    // grid (past the largest plan) are left out.
    const int32_t ax = std::abs(to.X - from.X);
    const int32_t ay = std::abs(to.Y - from.Y);
    const int32_t sx = to.X > from.X ? 1 : -1;
    const int32_t sy = to.Y > from.Y ? 1 : -1;
    int32_t x = from.X, y = from.Y, doneX = 0, doneY = 0;
    bool changed = false;
    while (true) {
        changed = PaintCell({x, y}) || changed;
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

void RoomView::GrowFor(engine::PlanCell a, engine::PlanCell b) {
    const Growth growth = GrowthFor(grid_, a, b);
    if (growth.Width == grid_.Width && growth.Height == grid_.Height) return;
    const QPoint before = CellCentre(0, 0);
    grid_ = Grown(grid_, growth);
    rectBase_ = Grown(rectBase_, growth);
    start_ = start_ + growth.Shift;
    last_ = last_ + growth.Shift;
    strokeShift_ = strokeShift_ + growth.Shift;
    if (aim_) aim_ = *aim_ + growth.Shift;
    layoutStale_ = true;
    UpdateScene();
    update();
    emit Grew(CellCentre(growth.Shift.X, growth.Shift.Y) - before);
}

void RoomView::StrokeTo(engine::PlanCell cell) {
    if (painting_) {
        const engine::PlanCell from = rectangle_ ? start_ : last_;
        const engine::PlanCell shiftBefore = strokeShift_;
        GrowFor(from, cell);
        cell = cell + engine::PlanCell{strokeShift_.X - shiftBefore.X, strokeShift_.Y - shiftBefore.Y};
    }
    if (rectangle_) {
        // The grid as the stroke found it, with the rectangle's four sides.
        const QRect was = CellsRect(start_, last_);
        grid_ = rectBase_;
        if (RectangleOf(tool_) == RectangleStroke::Area) {
            for (int32_t y = std::min(start_.Y, cell.Y); y <= std::max(start_.Y, cell.Y); ++y) {
                for (int32_t x = std::min(start_.X, cell.X); x <= std::max(start_.X, cell.X); ++x) PaintCell({x, y});
            }
        } else {
            SetRun(start_, {cell.X, start_.Y});
            SetRun({cell.X, start_.Y}, cell);
            SetRun(cell, {start_.X, cell.Y});
            SetRun({start_.X, cell.Y}, start_);
        }
        last_ = cell;
        Edited(was | CellsRect(start_, cell));
        return;
    }
    const bool changed = SetRun(last_, cell);
    const QRect area = CellsRect(last_, cell);
    last_ = cell;
    if (changed) Edited(area);
}

void RoomView::FinishStroke() {
    if (!dragging_) return;
    dragging_ = false;
    if (grid_ != before_) emit StrokeFinished(before_, strokeShift_, rectangle_);
}

void RoomView::SetAim(std::optional<engine::PlanCell> cell) {
    const bool adds = cell && (dragging_ ? painting_ : StrokeAdds(tool_, grid_.KindAt(cell->X, cell->Y)));
    if (cell == aim_ && adds == aimAdds_) return;
    if (aim_) update(DiamondRect(*aim_));
    aim_ = cell;
    aimAdds_ = adds;
    if (aim_) update(DiamondRect(*aim_));
}

void RoomView::Edited(const QRect& area) {
    layoutStale_ = true;
    update(area);
    emit GridEdited();
}

namespace {

// A cell outside the grid that a click may still add a wall on: at most the
// margin away, so that the grid grows to take it (within the largest plan).
bool Reachable(const engine::FloorPlan& grid, engine::PlanCell cell) {
    if (cell.X < -kSandboxMargin || cell.Y < -kSandboxMargin || cell.X >= grid.Width + kSandboxMargin ||
        cell.Y >= grid.Height + kSandboxMargin) {
        return false;
    }
    const Growth growth = GrowthFor(grid, cell, cell);
    const engine::PlanCell grown = cell + growth.Shift;
    return grown.X >= 0 && grown.Y >= 0 && grown.X < growth.Width && grown.Y < growth.Height;
}

}  // namespace

void RoomView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const engine::PlanCell cell = CellNear(event->position().toPoint());
    if (!InGrid(cell) && !Reachable(grid_, cell)) return;
    // The first cell decides whether the stroke adds or takes away; a
    // rectangle of walls or floor always adds, the eraser's always clears.
    dragging_ = true;
    rectangle_ = (event->modifiers() & Qt::ShiftModifier) != 0 && RectangleOf(tool_) != RectangleStroke::None;
    painting_ = rectangle_ ? tool_ != RoomTool::Erase : StrokeAdds(tool_, grid_.KindAt(cell.X, cell.Y));
    before_ = grid_;
    rectBase_ = grid_;
    strokeShift_ = {};
    start_ = last_ = cell;
    StrokeTo(cell);
    SetAim(InGrid(last_) ? std::optional(last_) : std::nullopt);
}

void RoomView::mouseMoveEvent(QMouseEvent* event) {
    engine::PlanCell cell = CellNear(event->position().toPoint());
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        SetAim(InGrid(cell) || Reachable(grid_, cell) ? std::optional(cell) : std::nullopt);
        return;
    }
    // A stroke reaches no further than a click past the edge would.
    cell.X = std::clamp(cell.X, -kSandboxMargin, grid_.Width - 1 + kSandboxMargin);
    cell.Y = std::clamp(cell.Y, -kSandboxMargin, grid_.Height - 1 + kSandboxMargin);
    if (cell != last_) StrokeTo(cell);
    SetAim(InGrid(last_) ? std::optional(last_) : std::nullopt);
}

void RoomView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    FinishStroke();
    if (aim_) SetAim(aim_);  // the next click there may undo this one
}

void RoomView::leaveEvent(QEvent* event) {
    SetAim(std::nullopt);
    QWidget::leaveEvent(event);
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
