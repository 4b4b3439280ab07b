#include "render/map_cell.h"

namespace tesmoral {

namespace {

// Division rounding towards minus infinity, for a positive divisor.
int32_t FloorDiv(int32_t a, int32_t b) { return a / b - (a % b < 0 ? 1 : 0); }

}  // namespace

MapPosition MapPositionOf(int32_t px, int32_t py) {
    // Cell (0, 0)'s centre is the top-left corner of pixel (0, 0), and along
    // the axes u = X / 64 + Y / 32 and v = Y / 32 - X / 64 cells from it. At
    // a pixel's centre (px + 1/2, py + 1/2), 128 u = 2 px + 4 py + 3 and
    // 128 v = 4 py - 2 px + 1; from the diamond's top corner, half a cell
    // back on both axes, that is 64 more on each.
    return MapPosition{2 * px + 4 * py + 67, 4 * py - 2 * px + 65};
}

MapCell MapCellOf(int32_t px, int32_t py) {
    const MapPosition at = MapPositionOf(px, py);
    return MapCell{FloorDiv(at.U, 128), FloorDiv(at.V, 128)};
}

}  // namespace tesmoral
