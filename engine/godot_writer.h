#pragma once

#include <string>

#include "engine/rgba_picture.h"
#include "engine/tile_sheet.h"

namespace tesmoral::engine {

// Rows from a tile's junction down to the foot of the wall's front face (the
// ground line below its lowest pixel): the thickness layers step down from
// behind the junction to T rows in front of it.
int32_t WallFootBelowJunction(int32_t thickness);

// A Godot 4 TileSet resource in the text format (format 3) for the atlas
// PutAtlasRow makes for thickness T, stored at atlasPath (relative to the
// resource file, checked by UnwritableInMarkup): isometric cells 64 x 32 in
// the diamond-down layout and one atlas source declaring every piece of the
// room kit at its AtlasCellOf cell and, for every piece but the floor, its
// shadow at its shadow cell (a tile with nothing but its placement, for a
// shadow layer under the walls). texture_origin puts the junction on the
// cell's centre; the walls' y_sort_origin lies on the wall's foot.
//
// Two terrain sets in Match Sides mode: set 0 with the terrain "Wall" holds
// the fifteen walls, the post, the doorways and the windows, set 1 with
// "Low wall" their low twins. Each tile has the terrain and a peering bit
// for each of its arms (up-right is top_right_side, down-right
// bottom_right_side, down-left bottom_left_side, up-left top_left_side; a
// doorway or window has its straight wall's), the post none; doorways and
// windows have probability 0, so the terrain painter lays plain walls and
// the user stamps the openings. A physics layer holds each piece's ground
// that stops a body (PieceFootprint for collision: a doorway's opening is
// left free, a window's is not) and an occlusion layer, as OccluderPolygon2D
// sub-resources, the ground that stops light (both openings left free).
// Custom data layer "name" gives every piece its catalogue name, "low" each
// full piece the atlas coordinates of its low twin (godot_tile_layers.h).
// The floor has no terrain, shape or sort origin. Values that are Godot's
// defaults are left out, as Godot itself writes the format.
std::string GodotTileSetText(const TileCanvas& canvas, int32_t thickness, const std::string& atlasPath);

}  // namespace tesmoral::engine
