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
    std::string Image;      // the atlas (PutAtlasRow), relative to the tileset file
    int32_t Thickness = 0;  // of the walls, for their footprints
};

// A single-image tileset over the engine atlas (PutAtlasRow) for a 64 x 32
// isometric grid: the atlas's sixteen columns and eight rows, so that a kit
// tile's id is its AtlasIndexOf. Each piece of the kit carries the
// properties "name" (the catalogue's name, "Post" for the post, "Floor",
// "Low ..." for a low twin) and "arms" (its arms, such as
// "up-right,down-left"; empty for the post and the floor), a full piece
// also "low", the id of its low twin; in its object group one polygon per
// arm, the ground its solid wall stands on (PieceFootprint for collision) in
// the tile's pixels, or the post's square. Doorways and windows have
// probability 0. Two edge wang sets cover the pieces with arms: "Walls" of
// one colour "Wall" the fifteen walls, doorways and windows, and "Low walls"
// of one colour "Low wall" their low twins: each tile's arms are its edges,
// so the terrain brush connects walls as it paints, and keeps plain walls
// (probability 0 puts a doorway or window only where the user stamps one).
// The post is not in them: the editor drops a wang tile whose edges are all
// empty when it reads the set (an empty wang id means "not in the set"), so
// posts are placed with the stamp brush. No flip or rotation is offered: a
// mirrored wall would be wrongly shaded. The name and path must have passed
// UnwritableInMarkup.
std::string TiledTilesetXml(const TiledTilesetSpec& spec);

// The "arms" property of a tile: its arms by screen direction, comma-separated.
std::string ArmNames(Arms arms);

// A plan on a map with Margin empty cells all round it.
struct TiledMap {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Margin = 0;
    std::vector<int> Tiles;       // row by row, kit tile numbers 1..41, 0 for none
    std::vector<uint8_t> Floors;  // row by row, 1 where floor lies
    int TileAt(int32_t x, int32_t y) const { return Tiles[size_t(y * Width + x)]; }
    bool FloorAt(int32_t x, int32_t y) const {
        return !Floors.empty() && Floors[size_t(y * Width + x)] != 0;
    }
};

// The fewest empty cells (at least one) around the plan that keep every tile
// inside the map's picture: a map renderer draws only the map's own area,
// while the walls reach above and beside their cells.
int32_t MapMargin(const TileCanvas& canvas, const FloorPlan& plan);

// The plan's tiles by the neighbour rule (TileAt in the view asked for) and
// its floor, with the margin around them.
TiledMap MapFromPlan(const FloorPlan& plan, int32_t margin, WallView view = WallView::Full);

// The map in the editor's XML format: isometric, 64 x 32 cells, right-down
// order, one tileset at tilesetSource (relative to the map file, checked by
// UnwritableInMarkup) and three tile layers as CSV: "Floor" at the bottom,
// the floor tile on every cell with floor; "Shadows", a cell holding tile k
// storing its shadow's global id; and "Walls" on top, storing the wall's
// (global id 1 + AtlasIndexOf). Drawn layer after layer, every shadow lies
// under every wall and over the floor, as ComposeRoom draws the room.
std::string TiledMapXml(const TiledMap& map, const std::string& tilesetSource);

}  // namespace tesmoral::engine
