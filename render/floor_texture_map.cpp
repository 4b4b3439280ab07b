#include "render/floor_texture_map.h"

#include "render/map_cell.h"

namespace tesmoral {

namespace {

// Where in its cell a position in 128ths of a cell lies, 0..127.
int64_t WithinCell(int32_t at) { return int64_t(at & 127); }

}  // namespace

Point FloorTexel(int32_t px, int32_t py, int32_t width, int32_t height) {
    const MapPosition at = MapPositionOf(px, py);
    // floor(frac(u) * w) = floor((128 frac(u)) * w / 128), in 64 bits for
    // any texture width.
    return Point{int32_t(WithinCell(at.U) * width / 128), int32_t(WithinCell(at.V) * height / 128)};
}

}  // namespace tesmoral
