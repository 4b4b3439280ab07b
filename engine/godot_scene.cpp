/*
 * Turns a map into the text of a Godot scene. GodotSceneText writes the header, the tile set
 * reference and the root node, then appends one layer node at a time through LayerNode. The cells
 * come from two row-by-row scans of the map, and GodotTileMapData packs them into bytes that are
 * printed as decimal numbers. Nothing is kept between calls, so the output depends only on the map
 * and the path.
 */
#include "engine/godot_scene.h"

#include "engine/engine_atlas.h"
#include "engine/markup_text.h"
#include "render/kit_catalogue.h"

namespace tesmoral::engine {

namespace {

// The ext_resource line declares this id and each layer's tile_set line refers to it, so both must
// use the same constant.
constexpr const char* kTileSetId = "1_tileset";
// The TileMapLayer data format Godot 4.3 introduced, the only one it reads.
constexpr uint16_t kTileMapDataFormat = 0;
// CanvasItem's TEXTURE_FILTER_NEAREST.
constexpr int kTextureFilterNearest = 1;

// Low byte first, whatever the byte order of the machine: 0x0102 is appended as 2, 1.
void PutU16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(uint8_t(value & 0xFF));
    bytes.push_back(uint8_t(value >> 8));
}

// A PackedByteArray as text format 3 writes it: the bytes as numbers.
std::string PackedByteArray(const std::vector<uint8_t>& bytes) {
    std::string text = "PackedByteArray(";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(bytes[i]);
    }
    return text + ")";
}

// The parent "." makes the layer a direct child of the scene's root. With no cells the
// tile_map_data line is left out, but the node and its tile set remain.
std::string LayerNode(const char* name, bool ySorted, const std::vector<GodotCell>& cells) {
    std::string text = "\n[node name=\"" + std::string(name) + "\" type=\"TileMapLayer\" parent=\".\"]\n";
    if (ySorted) text += "y_sort_enabled = true\n";
    if (!cells.empty()) text += "tile_map_data = " + PackedByteArray(GodotTileMapData(cells)) + "\n";
    text += "tile_set = ExtResource(\"" + std::string(kTileSetId) + "\")\n";
    return text;
}

}  // namespace

std::vector<uint8_t> GodotTileMapData(const std::vector<GodotCell>& cells) {
    std::vector<uint8_t> bytes;
    if (cells.empty()) return bytes;
    // The two format bytes plus six 16-bit fields a cell: three cells take 2 + 12 * 3 = 38 bytes.
    bytes.reserve(2 + 12 * cells.size());
    PutU16(bytes, kTileMapDataFormat);
    for (const GodotCell& cell : cells) {
        // Going through int16_t keeps the two's complement bits of a negative coordinate: -1 is
        // written as 255, 255.
        PutU16(bytes, uint16_t(int16_t(cell.X)));
        PutU16(bytes, uint16_t(int16_t(cell.Y)));
        PutU16(bytes, cell.Source);
        PutU16(bytes, cell.AtlasX);
        PutU16(bytes, cell.AtlasY);
        PutU16(bytes, cell.Alternative);
    }
    return bytes;
}

std::vector<GodotCell> GodotCellsOf(const TiledMap& map, AtlasLayer layer) {
    std::vector<GodotCell> cells;
    for (int32_t y = 0; y < map.Height; ++y) {
        for (int32_t x = 0; x < map.Width; ++x) {
            const int tile = map.TileAt(x, y);
            // Tile 0 marks a cell without a piece, so it yields no entry.
            if (tile == 0) continue;
            const AtlasCell cell = AtlasCellOf(tile, layer);
            cells.push_back(GodotCell{x, y, 0, uint16_t(cell.Column), uint16_t(cell.Row), 0});
        }
    }
    return cells;
}

std::vector<GodotCell> GodotFloorCellsOf(const TiledMap& map) {
    const AtlasCell floor = AtlasCellOf(kFloorTile, AtlasLayer::Wall);
    std::vector<GodotCell> cells;
    for (int32_t y = 0; y < map.Height; ++y) {
        for (int32_t x = 0; x < map.Width; ++x) {
            if (map.FloorAt(x, y)) cells.push_back(GodotCell{x, y, 0, uint16_t(floor.Column), uint16_t(floor.Row), 0});
        }
    }
    return cells;
}

std::string GodotSceneText(const TiledMap& map, const std::string& tileSetPath) {
    // Two load steps: the tile set and the scene.
    std::string text = "[gd_scene load_steps=2 format=3]\n\n";
    text += "[ext_resource type=\"TileSet\" path=\"" + GodotString(tileSetPath) + "\" id=\"" + kTileSetId + "\"]\n\n";
    text += "[node name=\"Room\" type=\"Node2D\"]\n";
    text += "texture_filter = " + std::to_string(kTextureFilterNearest) + "\n";
    // An earlier sibling is drawn under a later one: the floor under the
    // shadows under the walls.
    text += LayerNode("Floor", false, GodotFloorCellsOf(map));
    text += LayerNode("Shadows", false, GodotCellsOf(map, AtlasLayer::Shadow));
    text += LayerNode("Walls", true, GodotCellsOf(map, AtlasLayer::Wall));
    return text;
}

}  // namespace tesmoral::engine
