#include "render/tile_canvas.h"

#include <algorithm>

namespace tesmoral {

Point TileJunction(int32_t height, int32_t thickness) { return Point{thickness + 15, height + 7 + (thickness - 1) / 2}; }

TileCanvas MakeTileCanvas(int32_t tileWidth, int32_t tileHeight, int32_t height, int32_t thickness) {
    TileCanvas canvas;
    canvas.Junction = TileJunction(height, thickness);
    // A tile drawn Left columns left and Up rows up goes Left right and Up
    // down on the canvas; the unmoved tiles stay at the top-left corner.
    int32_t left = 0;
    int32_t up = 0;
    for (const TileInfo& tile : TileCatalogue()) {
        const TileShift shift = ShiftOf(tile, thickness);
        canvas.Placement[size_t(tile.Number - 1)] = Point{shift.Left, shift.Up};
        left = std::max(left, shift.Left);
        up = std::max(up, shift.Up);
    }
    canvas.Width = (tileWidth + left + 1) / 2 * 2;
    canvas.Height = (tileHeight + up + 1) / 2 * 2;
    return canvas;
}

}  // namespace tesmoral
