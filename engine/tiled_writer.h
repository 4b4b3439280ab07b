#pragma once

#include <string>
#include <vector>

#include "engine/floor_plan.h"
#include "engine/tile_sheet.h"

namespace tesmoral::engine {

// The tileset's one offset that puts every tile's junction on the centre of
// its cell. The map editor draws a tile with its bottom-left corner on the
// bottom-left corner of the cell's bounding box (64 x 32), then moves it by
// this offset.
Point TiledTileOffset(const TileCanvas& canvas);

// Tiled's wang id of a set of arms for an edge set with one colour: top,
// top-right, right, bottom-right, bottom, bottom-left, left, top-left, where
// an arm up-right on the screen is the top edge, down-right the right edge,
// down-left the bottom edge and up-left the left edge. "1,0,0,0,1,0,0,0" for
// the right-facing wall.
std::string TiledWangId(Arms arms);

struct TiledTile {
    int Number = 0;     // 1..15; its id is Number - 1
    std::string Image;  // path relative to the tileset file
};

struct TiledTilesetSpec {
    std::string Name;
    TileCanvas Canvas;
    std::vector<TiledTile> Tiles;
};

// An image collection tileset for a 64 x 32 isometric grid with an edge wang
// set "Walls" of one colour "Wall": each tile's arms are its edges, so the
// terrain brush connects walls as it paints. No flip or rotation is offered:
// a mirrored wall would be wrongly shaded. The names and paths must have
// passed UnwritableInMarkup.
std::string TiledTilesetXml(const TiledTilesetSpec& spec);

// A plan on a map with Margin empty cells all round it.
struct TiledMap {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Margin = 0;
    std::vector<int> Tiles;  // row by row, tile numbers 1..15, 0 for none
    int TileAt(int32_t x, int32_t y) const { return Tiles[size_t(y * Width + x)]; }
};

// The fewest empty cells (at least one) around the plan that keep every tile
// inside the map's picture: a map renderer draws only the map's own area,
// while the walls reach above and beside their cells.
int32_t MapMargin(const TileCanvas& canvas, const FloorPlan& plan);

// The plan's tiles by the neighbour rule, with the margin around them.
TiledMap MapFromPlan(const FloorPlan& plan, int32_t margin);

// The map in the editor's XML format: isometric, 64 x 32 cells, right-down
// order, one tile layer "Walls" as CSV, one tileset at tilesetSource
// (relative to the map file, checked by UnwritableInMarkup) whose tile k has
// the id k - 1, so a cell holding tile k stores the global id k.
std::string TiledMapXml(const TiledMap& map, const std::string& tilesetSource);

}  // namespace tesmoral::engine
