#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_atlas.h"
#include "render/rect.h"
#include "render/tile_catalogue.h"

namespace tesmoral::engine {

// The physics, occlusion and custom data layers of the Godot tile set: every
// wall tile blocks bodies and light with the ground its wall stands on, and
// carries its catalogue name; the shadow row has none of them.

// A polygon in Godot's tile-local coordinates: pixels from the centre of the
// tile's cell.
using TilePolygon = std::vector<GroundPoint>;

// Where a tile's region sits on its cell: Godot draws the region at
// cell centre - region size / 2 - texture_origin.
struct TilePlacement {
    int32_t RegionWidth = 0;
    int32_t RegionHeight = 0;
    Point Junction;       // in the region
    Point TextureOrigin;  // as the tile set writes it
};

// A point relative to the tile's junction, in tile-local coordinates: the
// junction lies at region size / 2 + texture_origin from the cell's centre
// (nothing, with the origin the writer chooses).
GroundPoint TileLocalPoint(const TilePlacement& placement, GroundPoint fromJunction);

// The footprint of a wall tile with these arms at thickness T (WallFootprint,
// one quadrilateral per arm), in tile-local coordinates. Empty for a tile
// without a footprint.
std::vector<TilePolygon> GodotTilePolygons(const TilePlacement& placement, Arms arms, int32_t thickness);

// "PackedVector2Array(x0, y0, x1, y1, ...)" in the text resource format.
std::string GodotPackedVector2Array(const TilePolygon& polygon);

// The [resource] lines that make the layers, in the order Godot lists a
// tile set's properties: the occlusion and physics layers come before the
// terrain sets, the custom data layer "name" (a String) after them, and all
// of them before the sources, whose tiles would otherwise lose their layer
// data as the layers are added.
std::string GodotRenderingAndPhysicsLayerLines();
std::string GodotCustomDataLayerLines();

// The id of the OccluderPolygon2D sub-resource of a wall tile's polygon.
std::string GodotOccluderId(int atlasColumn, size_t polygon);

// The sub-resource holding one occluder polygon.
std::string GodotOccluderSection(const std::string& id, const TilePolygon& polygon);

// The tile's layer lines for tile key "col:row/0": an occluder and a
// collision polygon for each of its polygons (in Godot's order: occlusion,
// then physics).
std::string GodotTileShapeLines(const std::string& key, int atlasColumn, const std::vector<TilePolygon>& polygons);

// The tile's custom data line: its name on the "name" layer.
std::string GodotTileNameLine(const std::string& key, const std::string& name);

}  // namespace tesmoral::engine
