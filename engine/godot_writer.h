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
// EngineAtlas makes for thickness T (wall tile k at k - 1:0, the post at
// 15:0, its ground shadow at k - 1:1, a tile without terrain for a shadow
// layer under the walls), stored at atlasPath (relative to the resource file,
// checked by UnwritableInMarkup): isometric cells 64 x 32 in the diamond-down
// layout, one terrain set in Match Sides mode with one terrain "Wall", and
// per tile the terrain and a peering bit for each of its arms (up-right is
// top_right_side, down-right bottom_right_side, down-left bottom_left_side,
// up-left top_left_side); the post has the terrain and no peering bit.
// texture_origin puts the junction on the cell's centre and y_sort_origin
// lies on the wall's foot. A physics layer and an occlusion layer hold each
// wall tile's footprint (WallFootprint, one collision polygon and one
// OccluderPolygon2D per arm, the post's square for the post), and a custom
// data layer "name" its catalogue name (godot_tile_layers.h); the shadow row
// has none of them. Values that are Godot's defaults are left out, as Godot
// itself writes the format.
std::string GodotTileSetText(const TileCanvas& canvas, int32_t thickness, const std::string& atlasPath);

}  // namespace tesmoral::engine
