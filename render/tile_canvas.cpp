#include "render/tile_canvas.h"

#include <algorithm>

#include "render/map_cell.h"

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
    // The floor piece is a whole map cell's diamond around the junction,
    // which reaches further left than a thin wall's tile and, for thin walls
    // without shadow, further right and down: every placement moves right by
    // what the diamond needs on the left, rounded up to even so that the
    // pictures keep their parity on the canvas (and with it the checkerboard
    // their shadow squares lie on), and the canvas grows to hold it.
    const int32_t margin = (std::max(0, kMapCellWidth / 2 - canvas.Junction.x) + 1) / 2 * 2;
    canvas.Junction.x += margin;
    for (Point& at : canvas.Placement) at.x += margin;
    const int32_t wide = std::max(tileWidth + left + margin, canvas.Junction.x + kMapCellWidth / 2);
    const int32_t tall = std::max(tileHeight + up, canvas.Junction.y + kMapCellHeight / 2);
    canvas.Width = (wide + 1) / 2 * 2;
    canvas.Height = (tall + 1) / 2 * 2;
    return canvas;
}

}  // namespace tesmoral
