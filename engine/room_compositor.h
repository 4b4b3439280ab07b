#pragma once

#include <cstdint>
#include <vector>

#include "engine/floor_plan.h"
#include "engine/rgba_picture.h"
#include "engine/tile_sheet.h"
#include "render/tile_set.h"

namespace tesmoral::engine {

// An isometric map cell, as drawn: 64 x 32 pixels, a 2:1 diamond whose edges
// are as long as one wall face of a tile.
constexpr int32_t kCellWidth = 64;
constexpr int32_t kCellHeight = 32;

// A floor plan drawn from the current tiles.
struct RoomPicture {
    RgbaPicture Picture;
    // Where the centre of plan cell (x, y) lies in the picture:
    // (Origin.x + (x - y) * 32, Origin.y + (x + y) * 16). Cell centres are
    // where the tiles' junctions go.
    Point Origin;

    Point CellCentre(int32_t x, int32_t y) const {
        return Point{Origin.x + (x - y) * kCellWidth / 2, Origin.y + (x + y) * kCellHeight / 2};
    }
};

// Draws every wall cell's tile (a wall with no wall beside it gets the post)
// with its junction on the cell's centre in two
// layers, as a map with a shadow layer under a wall layer draws: first the
// ground shadow of every cell (moved onto the canvas's one checkerboard,
// TileSheet::Shadows), then every wall, each layer cell after cell in the
// order of the map editor's right-down rendering of an isometric map (screen
// rows top to bottom, i.e. by x + y, and within a row by x), so later cells
// cover earlier ones as they do there. The picture
// spans the canvases of the drawn cells (one cell's diamond for a plan with
// nothing to draw).
// Under everything, the floor tile on every cell with floor (where the sheet
// holds a kit); in a cut-away view the near walls are their low twins.
RoomPicture ComposeRoom(const TileSheet& sheet, const FloorPlan& plan, WallView view = WallView::Full);

// The same from a tile set.
RoomPicture ComposeRoom(const RenderedTileSet& tiles, const FloorPlan& plan, WallView view = WallView::Full);

}  // namespace tesmoral::engine
