#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_atlas.h"
#include "render/rect.h"
#include "render/tile_catalogue.h"

namespace tesmoral::engine {

// The physics, occlusion and custom data layers of the Godot tile set: every
// piece of the kit but the floor blocks bodies and light with the ground its
// solid parts stand on, every piece carries its catalogue name, and each
// full-height piece the atlas coordinates of its low twin; the shadow tiles
// have none of them.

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

// Ground quadrilaterals relative to the junction (PieceFootprint's), in
// tile-local coordinates, one polygon each.
std::vector<TilePolygon> GodotTilePolygons(const TilePlacement& placement,
                                           const std::vector<std::array<GroundPoint, 4>>& quads);

// "PackedVector2Array(x0, y0, x1, y1, ...)" in the text resource format.
std::string GodotPackedVector2Array(const TilePolygon& polygon);

// The [resource] lines that make the layers, in the order Godot lists a
// tile set's properties: the occlusion and physics layers come before the
// terrain sets, the custom data layers "name" (a String) and "low" (a
// Vector2i) after them, and all of them before the sources, whose tiles
// would otherwise lose their layer data as the layers are added.
std::string GodotRenderingAndPhysicsLayerLines();
std::string GodotCustomDataLayerLines();

// The id of the OccluderPolygon2D sub-resource of one occluder polygon of
// the tile at atlas column and row: unique in the tile set.
std::string GodotOccluderId(AtlasCell cell, size_t polygon);

// The sub-resource holding one occluder polygon.
std::string GodotOccluderSection(const std::string& id, const TilePolygon& polygon);

// The tile's layer lines for tile key "col:row/0", in Godot's order: an
// occluder for each occluder polygon (the sub-resources GodotOccluderId
// names), then a collision polygon for each collision polygon.
std::string GodotTileShapeLines(const std::string& key, AtlasCell cell, size_t occluderCount,
                                const std::vector<TilePolygon>& collision);

// The tile's custom data lines: its name on the "name" layer and, for a
// piece with a low twin, the twin's atlas coordinates on the "low" layer.
std::string GodotTileNameLine(const std::string& key, const std::string& name);
std::string GodotTileLowLine(const std::string& key, AtlasCell lowTwin);

}  // namespace tesmoral::engine
