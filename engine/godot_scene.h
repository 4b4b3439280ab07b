#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_atlas.h"
#include "engine/tiled_writer.h"

namespace tesmoral::engine {

// One cell of a Godot TileMapLayer: its map coordinates and the tile it
// shows (source, atlas coordinates, alternative).
struct GodotCell {
    int32_t X = 0;
    int32_t Y = 0;
    uint16_t Source = 0;
    uint16_t AtlasX = 0;
    uint16_t AtlasY = 0;
    uint16_t Alternative = 0;
    friend bool operator==(const GodotCell&, const GodotCell&) = default;
};

// A TileMapLayer's tile_map_data (Godot 4.3 and later): the format version 0
// as a little-endian u16, then 12 bytes a cell, each field little-endian:
// i16 x, i16 y, u16 source, u16 atlas x, u16 atlas y, u16 alternative.
// Nothing at all for no cells, as Godot stores an empty layer.
std::vector<uint8_t> GodotTileMapData(const std::vector<GodotCell>& cells);

// The map's cells that hold a wall piece, row by row, showing the piece
// (AtlasLayer::Wall) or its shadow (AtlasLayer::Shadow) at its AtlasCellOf
// cell. The coordinates are the map's own: the tile set's isometric
// diamond-down layout puts cell (x, y) at ((x - y) * 32, (x + y) * 16) from
// cell (0, 0), as the map editor does, so every wall lands in the cell it
// has on the map.
std::vector<GodotCell> GodotCellsOf(const TiledMap& map, AtlasLayer layer);

// The map's cells with floor, row by row, showing the floor tile.
std::vector<GodotCell> GodotFloorCellsOf(const TiledMap& map);

// A Godot 4 scene (text format 3) of the map: a Node2D "Room" with nearest
// texture filtering holding three TileMapLayers over the tile set at
// tileSetPath (relative to the scene file, checked by UnwritableInMarkup),
// each drawn over the one before: "Floor", the floor tile on every cell
// with floor; "Shadows", the walls' shadow tiles; and "Walls", y-sorted,
// the wall pieces, in the same cells as their shadows.
std::string GodotSceneText(const TiledMap& map, const std::string& tileSetPath);

}  // namespace tesmoral::engine
