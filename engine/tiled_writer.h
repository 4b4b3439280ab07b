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

struct TiledTilesetSpec {
    std::string Name;
    TileCanvas Canvas;
    std::string Image;      // the atlas (EngineAtlas), relative to the tileset file
    int32_t Thickness = 0;  // of the walls, for their footprints
};

// A single-image tileset over the engine atlas for a 64 x 32 isometric grid:
// tile k - 1 the wall tile k (the post, tile 16, is tile 15), tile 16 + k - 1
// its ground shadow. Each wall tile carries the properties "name" (the
// catalogue's name, "Post" for the post) and "arms" (its arms, such as
// "up-right,down-left"; empty for the post), and in its object group one
// polygon per arm, the ground its wall stands on (WallFootprint) in the
// tile's pixels, or the post's square. An edge wang set "Walls" of one colour
// "Wall" covers the fifteen tiles with arms: each tile's arms are its edges,
// so the terrain brush connects walls as it paints. The post is not in it:
// the editor drops a wang tile whose edges are all empty when it reads the
// set (an empty wang id means "not in the set"), so posts are placed with
// the stamp brush. No flip or rotation is offered: a mirrored wall would be wrongly
// shaded. The name and path must have passed UnwritableInMarkup.
std::string TiledTilesetXml(const TiledTilesetSpec& spec);

// The "arms" property of a tile: its arms by screen direction, comma-separated.
std::string ArmNames(Arms arms);

// A plan on a map with Margin empty cells all round it.
struct TiledMap {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Margin = 0;
    std::vector<int> Tiles;  // row by row, tile numbers 1..16, 0 for none
    int TileAt(int32_t x, int32_t y) const { return Tiles[size_t(y * Width + x)]; }
};

// The fewest empty cells (at least one) around the plan that keep every tile
// inside the map's picture: a map renderer draws only the map's own area,
// while the walls reach above and beside their cells.
int32_t MapMargin(const TileCanvas& canvas, const FloorPlan& plan);

// The plan's tiles by the neighbour rule, with the margin around them.
TiledMap MapFromPlan(const FloorPlan& plan, int32_t margin);

// The map in the editor's XML format: isometric, 64 x 32 cells, right-down
// order, one tileset at tilesetSource (relative to the map file, checked by
// UnwritableInMarkup) and two tile layers as CSV: "Shadows" below, a cell
// holding tile k storing its shadow's global id 16 + k, and "Walls" above,
// storing the wall's global id k. Drawn layer after layer, every shadow lies
// under every wall, as ComposeRoom draws the room.
std::string TiledMapXml(const TiledMap& map, const std::string& tilesetSource);

}  // namespace tesmoral::engine
