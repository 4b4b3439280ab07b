#include "room/room_floor.h"

#include <algorithm>
#include <cstdlib>

#include "engine/pixel_fill.h"
#include "engine/room_compositor.h"
#include "render/map_cell.h"

namespace tesmoral {

namespace {

// Division and remainder rounding towards minus infinity.
int32_t FloorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
int32_t Mod(int32_t a, int32_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace

std::optional<engine::PlanCell> FloorCellAt(int32_t px, int32_t py, int32_t width, int32_t height) {
    const engine::PlanCell cell = FloorCellOf(px, py);
    if (cell.X < 0 || cell.Y < 0 || cell.X >= width || cell.Y >= height) return std::nullopt;
    return cell;
}

// The cell whose diamond holds the pixel's centre, by the map's one rule
// (render/map_cell.h), which the floor pieces follow too.
engine::PlanCell FloorCellOf(int32_t px, int32_t py) {
    const MapCell cell = MapCellOf(px, py);
    return engine::PlanCell{cell.X, cell.Y};
}

namespace {

// The first and last pixel of row py of the grid's floor (first > last when
// the row misses it). Along a row the column grows by one every 64 pixels
// and the row shrinks by one every 64 pixels. With c = 4 py + 67 and d = 4 py
// + 65: column >= 0 from px = ceil(-c / 2), column < width up to
// floor((128 width - c - 1) / 2), row >= 0 up to floor(d / 2), row < height
// from floor((d - 128 height) / 2) + 1.
void RowSpan(int32_t py, int32_t width, int32_t height, int32_t& first, int32_t& last) {
    const int32_t c = 4 * py + 67;
    const int32_t d = 4 * py + 65;
    first = std::max(-FloorDiv(c, 2), FloorDiv(d - 128 * height, 2) + 1);
    last = std::min(FloorDiv(128 * width - c - 1, 2), FloorDiv(d, 2));
}

}  // namespace

void DrawCellOutline(const Rect& area, int32_t centreX, int32_t centreY, int32_t thickness, uint32_t colour,
                     uint32_t* pixels, ptrdiff_t stride) {
    // The cells tile the plane by whole steps of (32, 16) pixels, so cell
    // (0, 0) of a one-cell grid, moved to the centre, is the cell.
    thickness = std::max(thickness, 2);
    const int32_t top = std::max(area.top, centreY - engine::kCellHeight / 2 - 1);
    const int32_t bottom = std::min(area.bottom, centreY + engine::kCellHeight / 2 + 1);
    for (int32_t py = top; py < bottom; ++py) {
        int32_t first = 0, last = 0;
        RowSpan(py - centreY, 1, 1, first, last);
        if (first > last) continue;
        uint32_t* row = pixels + ptrdiff_t(py - area.top) * stride;
        const auto paint = [&](int32_t from, int32_t to) {  // [from, to) of the cell's row
            from = std::max(from + centreX, area.left);
            to = std::min(to + centreX, area.right);
            for (int32_t px = from; px < to; ++px) row[px - area.left] = colour;
        };
        if (last - first + 1 <= 2 * thickness) {
            paint(first, last + 1);
        } else {
            paint(first, first + thickness);
            paint(last + 1 - thickness, last + 1);
        }
    }
}

void DrawFloor(const Rect& area, int32_t width, int32_t height, const FloorColours& colours, uint32_t* pixels,
               ptrdiff_t stride) {
    for (int32_t py = area.top; py < area.bottom; ++py) {
        uint32_t* row = pixels + ptrdiff_t(py - area.top) * stride;  // row[px - area.left] is pixel px
        const int32_t c = 4 * py + 67;
        const int32_t d = 4 * py + 65;
        int32_t first = 0, last = 0;
        RowSpan(py, width, height, first, last);
        // Outside, floor, outside: each pixel written once.
        const int32_t left = std::clamp(first, area.left, area.right);
        const int32_t right = std::clamp(last + 1, left, area.right);
        engine::FillPixels(row, size_t(left - area.left), colours.Outside);
        engine::FillPixels(row + (left - area.left), size_t(right - left), colours.Floor);
        engine::FillPixels(row + (right - area.left), size_t(area.right - right), colours.Outside);
        if (first > last) continue;
        const auto line = [&](int32_t px) {
            if (px >= left && px < right) row[px - area.left] = colours.Line;
        };
        line(first);
        line(last);
        // The column changes between px - 1 and px where 2 px + c = 1 (mod
        // 128), the row where d - 2 px = 127 (mod 128): both pixels join the line.
        // Only the pairs that reach into the area are visited.
        const int32_t from = std::max(first + 1, left);
        const int32_t to = std::min(last, right);
        for (int32_t px = from + Mod((1 - c) / 2 - from, 64); px <= to; px += 64) {
            line(px - 1);
            line(px);
        }
        for (int32_t px = from + Mod((d - 127) / 2 - from, 64); px <= to; px += 64) {
            line(px - 1);
            line(px);
        }
    }
}

}  // namespace tesmoral
