// The Godot 4 tile set, read back with a strict reader of the text resource
// format: every section and key known, every value of its type, every kit
// piece and shadow declared at its atlas cell, the peering bits the
// catalogue's arms, collision and occluders leaving the openings free as
// they should, and the texture origin putting each tile's junction (found in
// the atlas's own pixels) on the cell's centre.

#include "engine/godot_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_atlas.h"
#include "engine/engine_export.h"
#include "render/kit_catalogue.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/godot_resource_reader.h"
#include "tests/engine/png_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tesmoral::engine {
namespace {

using testkit::ReadText;

using testkit::GodotSection;
using testkit::ReadPngFile;
using testkit::GodotValue;
using Kind = GodotValue::Kind;

const GodotValue& Typed(const GodotValue& value, Kind kind, const std::string& key) {
    if (value.Type != kind) throw std::runtime_error("wrong type for " + key);
    return value;
}

struct TileEntry {
    bool Created = false;
    long TerrainSet = -1;
    long Terrain = -1;
    double Probability = 1.0;  // Godot's default, not stored
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    long YSort = 0;
    Arms Peering = 0;
    std::vector<std::vector<double>> Collision;  // physics_layer_0/polygon_M/points, by M
    std::vector<std::vector<double>> Occluders;  // the OccluderPolygon2D of occlusion_layer_0/polygon_M, by M
    std::optional<std::string> Name;            // custom_data_0
    std::optional<std::vector<double>> Low;     // custom_data_1, atlas coordinates
    int Rank = 0;                               // of the last property, in Godot's order
};

// The layers a tile set declares in [resource]: a tile's layer data for a
// layer it lacks is dropped when the source joins the tile set.
struct GodotTerrainSet {
    long Mode = 0;  // Match Corners and Sides, Godot's default
    std::vector<std::string> Terrains;
    friend bool operator==(const GodotTerrainSet&, const GodotTerrainSet&) = default;
};
struct TileSetLayers {
    int Occlusion = 0;
    int Physics = 0;
    std::vector<GodotTerrainSet> TerrainSets;
    std::vector<long> CustomDataTypes;  // Godot's Variant type of each custom data layer
};

// The tile set in a resource, checked key by key; throws on anything unknown.
struct TileSetFile {
    std::string AtlasPath;
    int32_t RegionWidth = 0;
    int32_t RegionHeight = 0;
    std::map<std::pair<int, int>, TileEntry> Tiles;  // by atlas column and row
    TileSetLayers Layers;
    const TileEntry& At(AtlasCell cell) const { return Tiles.at({cell.Column, cell.Row}); }
};

// A tile key "column:row/0" with an optional "/property" after it.
struct TileKey {
    int Column = 0;
    int Row = 0;
    std::string Property;
};

std::optional<TileKey> ReadTileKey(const std::string& key) {
    const auto number = [&key](size_t& at) -> std::optional<int> {
        const size_t from = at;
        while (at < key.size() && key[at] >= '0' && key[at] <= '9') ++at;
        if (at == from || at - from > 4) return std::nullopt;
        return std::stoi(key.substr(from, at - from));
    };
    size_t at = 0;
    TileKey tile;
    const std::optional<int> column = number(at);
    if (!column || at >= key.size() || key[at++] != ':') return std::nullopt;
    const std::optional<int> row = number(at);
    if (!row || key.compare(at, 2, "/0") != 0) return std::nullopt;
    at += 2;
    if (at < key.size()) {
        if (key[at] != '/' || at + 1 == key.size()) return std::nullopt;
        tile.Property = key.substr(at + 1);
    }
    tile.Column = *column;
    tile.Row = *row;
    return tile;
}

// "prefix<N>rest" with N a whole number: N, or nothing.
std::optional<int> IndexAfter(const std::string& text, const std::string& prefix, const std::string& rest) {
    if (text.rfind(prefix, 0) != 0 || text.size() <= prefix.size() + rest.size()) return std::nullopt;
    if (text.compare(text.size() - rest.size(), rest.size(), rest) != 0) return std::nullopt;
    const std::string digits = text.substr(prefix.size(), text.size() - prefix.size() - rest.size());
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

// The [resource] section: the shape and layout, the layers and the terrain
// set (properties of the tile set itself) before the source, in the order
// Godot lists them.
TileSetLayers CheckResourceSection(const GodotSection& resource, const std::string& sourceId) {
    if (resource.Tag != "resource" || !resource.Attributes.empty()) throw std::runtime_error("resource");
    TileSetLayers layers;
    std::set<std::string> seen;
    int lastRank = 0;
    const auto inOrder = [&lastRank](int rank, const std::string& key) {
        if (rank < lastRank) throw std::runtime_error("out of Godot's order: " + key);
        lastRank = rank;
    };
    for (const auto& [key, value] : resource.Properties) {
        seen.insert(key);
        if (key == "tile_shape") {
            inOrder(0, key);
            if (Typed(value, Kind::Int, key).Int() != 1) throw std::runtime_error(key);
        } else if (key == "tile_layout") {
            inOrder(0, key);
            if (Typed(value, Kind::Int, key).Int() != 5) throw std::runtime_error(key);
        } else if (key == "tile_size") {
            inOrder(0, key);
            if (Typed(value, Kind::Vector2i, key).Numbers != std::vector<double>{64, 32}) throw std::runtime_error(key);
        } else if (std::optional<int> n = IndexAfter(key, "occlusion_layer_", "/light_mask")) {
            inOrder(1, key);
            if (*n != layers.Occlusion) throw std::runtime_error("occlusion layers out of turn: " + key);
            Typed(value, Kind::Int, key);
            ++layers.Occlusion;
        } else if (std::optional<int> n = IndexAfter(key, "physics_layer_", "/collision_layer")) {
            inOrder(2, key);
            if (*n != layers.Physics) throw std::runtime_error("physics layers out of turn: " + key);
            Typed(value, Kind::Int, key);
            ++layers.Physics;
        } else if (std::optional<int> n = IndexAfter(key, "terrain_set_", "/mode")) {
            // Writing a set's mode or a terrain's name creates the sets up to
            // it; here each set comes in turn.
            inOrder(3, key);
            if (*n != int(layers.TerrainSets.size())) throw std::runtime_error("terrain sets out of turn: " + key);
            layers.TerrainSets.push_back(GodotTerrainSet{Typed(value, Kind::Int, key).Int(), {}});
            if (layers.TerrainSets.back().Mode < 0 || layers.TerrainSets.back().Mode > 2) throw std::runtime_error(key);
        } else if (key.rfind("terrain_set_", 0) == 0) {
            inOrder(3, key);
            const size_t slash = key.find('/');
            const std::optional<int> set = IndexAfter(key.substr(0, slash), "terrain_set_", "");
            if (!set || *set + 1 != int(layers.TerrainSets.size())) throw std::runtime_error("terrain of no set: " + key);
            std::vector<std::string>& terrains = layers.TerrainSets.back().Terrains;
            const std::string rest = key.substr(slash + 1);
            if (std::optional<int> t = IndexAfter(rest, "terrain_", "/name")) {
                if (*t != int(terrains.size())) throw std::runtime_error("terrains out of turn: " + key);
                terrains.push_back(Typed(value, Kind::String, key).Text);
            } else if (std::optional<int> t = IndexAfter(rest, "terrain_", "/color")) {
                if (*t + 1 != int(terrains.size())) throw std::runtime_error("colour without name: " + key);
                Typed(value, Kind::Color, key);
            } else {
                throw std::runtime_error("unknown terrain key " + key);
            }
        } else if (std::optional<int> n = IndexAfter(key, "custom_data_layer_", "/name")) {
            inOrder(4, key);
            if (*n != int(layers.CustomDataTypes.size())) throw std::runtime_error("custom data out of turn: " + key);
            Typed(value, Kind::String, key);
            layers.CustomDataTypes.push_back(-1);
        } else if (std::optional<int> n = IndexAfter(key, "custom_data_layer_", "/type")) {
            inOrder(4, key);
            if (*n + 1 != int(layers.CustomDataTypes.size())) throw std::runtime_error("type without name: " + key);
            layers.CustomDataTypes.back() = Typed(value, Kind::Int, key).Int();
        } else if (key == "sources/0") {
            inOrder(5, key);
            if (Typed(value, Kind::SubResource, key).Text != sourceId) throw std::runtime_error(key);
        } else {
            throw std::runtime_error("unknown resource key " + key);
        }
    }
    for (const char* needed : {"tile_shape", "tile_layout", "tile_size", "sources/0"}) {
        if (!seen.count(needed)) throw std::runtime_error(std::string("resource key missing: ") + needed);
    }
    return layers;
}

// Godot's Variant type of a value (core/variant/variant.h): String 4,
// Vector2i 6.
long VariantType(const GodotValue& value) {
    switch (value.Type) {
        case Kind::Bool: return 1;
        case Kind::Int: return 2;
        case Kind::Float: return 3;
        case Kind::String: return 4;
        case Kind::Vector2i: return 6;
        default: return -1;
    }
}

// One tile property, in Godot's order for a tile: its bound properties
// (texture_origin, y_sort_origin, terrain_set, terrain, probability), then
// occluders, collision polygons, peering bits and custom data.
void ReadTileProperty(TileEntry& tile, const std::string& key, const std::string& property, const GodotValue& value,
                      const TileSetLayers& layers, const std::map<std::string, std::vector<double>>& occluders) {
    static const std::set<std::string> sides = {"top_right_side", "bottom_right_side", "bottom_left_side",
                                                "top_left_side"};
    const auto inOrder = [&tile, &key](int rank) {
        if (rank < tile.Rank) throw std::runtime_error("out of Godot's order: " + key);
        tile.Rank = rank;
    };
    if (property == "texture_origin") {
        inOrder(1);
        tile.OriginX = int32_t(Typed(value, Kind::Vector2i, key).Numbers[0]);
        tile.OriginY = int32_t(value.Numbers[1]);
    } else if (property == "y_sort_origin") {
        inOrder(2);
        tile.YSort = Typed(value, Kind::Int, key).Int();
    } else if (property == "terrain_set") {
        inOrder(3);
        tile.TerrainSet = Typed(value, Kind::Int, key).Int();
        if (tile.TerrainSet < 0 || tile.TerrainSet >= long(layers.TerrainSets.size())) {
            throw std::runtime_error("no such terrain set: " + key);
        }
    } else if (property == "terrain") {
        inOrder(4);
        if (tile.TerrainSet < 0) throw std::runtime_error("terrain before terrain_set: " + key);
        tile.Terrain = Typed(value, Kind::Int, key).Int();
        if (tile.Terrain < 0 || tile.Terrain >= long(layers.TerrainSets[size_t(tile.TerrainSet)].Terrains.size())) {
            throw std::runtime_error("no such terrain in the set: " + key);
        }
    } else if (property == "probability") {
        // A float; Godot stores it only away from its default 1.0.
        inOrder(5);
        tile.Probability = Typed(value, Kind::Float, key).Numbers[0];
        if (tile.Probability == 1.0 || tile.Probability < 0) throw std::runtime_error("probability: " + key);
    } else if (std::optional<int> layer = IndexAfter(property.substr(0, property.find('/')), "occlusion_layer_", "")) {
        inOrder(6);
        const std::string rest = property.substr(property.find('/') + 1);
        const std::optional<int> polygon = IndexAfter(rest, "polygon_", "/polygon");
        if (*layer >= layers.Occlusion) throw std::runtime_error("no such occlusion layer: " + key);
        if (!polygon || *polygon != int(tile.Occluders.size())) throw std::runtime_error("occluder key: " + key);
        const auto found = occluders.find(Typed(value, Kind::SubResource, key).Text);
        if (found == occluders.end()) throw std::runtime_error("no such OccluderPolygon2D: " + key);
        tile.Occluders.push_back(found->second);
    } else if (std::optional<int> layer = IndexAfter(property.substr(0, property.find('/')), "physics_layer_", "")) {
        inOrder(7);
        const std::string rest = property.substr(property.find('/') + 1);
        const std::optional<int> polygon = IndexAfter(rest, "polygon_", "/points");
        if (*layer >= layers.Physics) throw std::runtime_error("no such physics layer: " + key);
        if (!polygon || *polygon != int(tile.Collision.size())) throw std::runtime_error("collision key: " + key);
        if (Typed(value, Kind::PackedVector2Array, key).Numbers.size() < 6) throw std::runtime_error("not a polygon: " + key);
        tile.Collision.push_back(value.Numbers);
    } else if (property.rfind("terrains_peering_bit/", 0) == 0) {
        inOrder(8);
        const std::string side = property.substr(21);
        if (tile.TerrainSet < 0) throw std::runtime_error("peering bit before terrain_set: " + key);
        if (layers.TerrainSets[size_t(tile.TerrainSet)].Mode != 2) throw std::runtime_error("sides of another mode");
        if (!sides.count(side)) throw std::runtime_error("not a side of Match Sides: " + key);
        const long terrain = Typed(value, Kind::Int, key).Int();
        if (terrain < 0 || terrain >= long(layers.TerrainSets[size_t(tile.TerrainSet)].Terrains.size())) {
            throw std::runtime_error("unknown terrain: " + key);
        }
        tile.Peering |= side == "top_right_side"      ? kArmUpRight
                        : side == "bottom_right_side" ? kArmDownRight
                        : side == "bottom_left_side"  ? kArmDownLeft
                                                      : kArmUpLeft;
    } else if (std::optional<int> layer = IndexAfter(property, "custom_data_", "")) {
        inOrder(9 + *layer);
        if (*layer >= int(layers.CustomDataTypes.size())) throw std::runtime_error("no such custom data layer: " + key);
        if (VariantType(value) != layers.CustomDataTypes[size_t(*layer)]) {
            throw std::runtime_error("not of its layer's type: " + key);
        }
        // This tile set's layers: 0 the name, 1 the low twin's coordinates.
        if (*layer == 0) tile.Name = value.Text;
        if (*layer == 1) tile.Low = value.Numbers;
    } else {
        throw std::runtime_error("unknown tile property " + key);
    }
}

// The whole resource: the header, the texture, the occluders, the atlas
// source and [resource].
TileSetFile CheckWhole(const std::string& text) {
    const std::vector<GodotSection> sections = testkit::ReadGodotResource(text);
    if (sections.size() < 4) throw std::runtime_error("too few sections");
    const GodotSection& header = sections[0];
    if (header.Tag != "gd_resource" || !header.Properties.empty()) throw std::runtime_error("header");
    // One load step for each resource: all but the header.
    if (header.Attributes.size() != 3 || Typed(header.Attributes.at("type"), Kind::String, "type").Text != "TileSet" ||
        header.Attributes.at("format").Int() != 3 || header.Attributes.at("load_steps").Int() != long(sections.size() - 1)) {
        throw std::runtime_error("header");
    }

    TileSetFile file;
    const GodotSection& ext = sections[1];
    if (ext.Tag != "ext_resource" || !ext.Properties.empty() || ext.Attributes.size() != 3 ||
        Typed(ext.Attributes.at("type"), Kind::String, "type").Text != "Texture2D") {
        throw std::runtime_error("ext_resource");
    }
    file.AtlasPath = Typed(ext.Attributes.at("path"), Kind::String, "path").Text;
    const std::string textureId = Typed(ext.Attributes.at("id"), Kind::String, "id").Text;

    // The occluders, each a polygon and nothing else.
    std::map<std::string, std::vector<double>> occluders;
    for (size_t i = 2; i + 2 < sections.size(); ++i) {
        const GodotSection& occluder = sections[i];
        if (occluder.Tag != "sub_resource" || occluder.Attributes.size() != 2 ||
            Typed(occluder.Attributes.at("type"), Kind::String, "type").Text != "OccluderPolygon2D" ||
            occluder.Properties.size() != 1 || occluder.Properties[0].first != "polygon" ||
            Typed(occluder.Properties[0].second, Kind::PackedVector2Array, "polygon").Numbers.size() < 6) {
            throw std::runtime_error("occluder at line " + std::to_string(occluder.Line));
        }
        const std::string id = Typed(occluder.Attributes.at("id"), Kind::String, "id").Text;
        if (!occluders.emplace(id, occluder.Properties[0].second.Numbers).second) throw std::runtime_error("id twice");
    }

    const GodotSection& atlas = sections[sections.size() - 2];
    if (atlas.Tag != "sub_resource" || atlas.Attributes.size() != 2 ||
        Typed(atlas.Attributes.at("type"), Kind::String, "type").Text != "TileSetAtlasSource") {
        throw std::runtime_error("sub_resource");
    }
    const std::string sourceId = Typed(atlas.Attributes.at("id"), Kind::String, "id").Text;
    file.Layers = CheckResourceSection(sections.back(), sourceId);

    bool texture = false;
    for (const auto& [key, value] : atlas.Properties) {
        if (key == "texture") {
            if (Typed(value, Kind::ExtResource, key).Text != textureId) throw std::runtime_error("texture id");
            texture = true;
        } else if (key == "texture_region_size") {
            file.RegionWidth = int32_t(Typed(value, Kind::Vector2i, key).Numbers[0]);
            file.RegionHeight = int32_t(value.Numbers[1]);
        } else if (key == "margins" || key == "separation") {
            Typed(value, Kind::Vector2i, key);
        } else if (std::optional<TileKey> tileKey = ReadTileKey(key)) {
            // The atlas's grid: Godot keeps a tile outside its texture only
            // to warn about it.
            if (tileKey->Column >= kAtlasColumns || tileKey->Row >= kAtlasRows) {
                throw std::runtime_error("tile off the atlas: " + key);
            }
            TileEntry& tile = file.Tiles[{tileKey->Column, tileKey->Row}];
            if (tileKey->Property.empty()) {
                if (tile.Created || Typed(value, Kind::Int, key).Int() != 0) throw std::runtime_error(key);
                tile.Created = true;
                continue;
            }
            if (!tile.Created) throw std::runtime_error("property before the tile: " + key);
            ReadTileProperty(tile, key, tileKey->Property, value, file.Layers, occluders);
        } else {
            throw std::runtime_error("unknown atlas key " + key);
        }
    }
    if (!texture || file.RegionWidth <= 0) throw std::runtime_error("atlas without texture or region size");
    return file;
}

// The polygon's points as the file holds them: x and y of each.
std::vector<double> Flat(const std::array<GroundPoint, 4>& quad) {
    std::vector<double> flat;
    for (const GroundPoint& p : quad) {
        flat.push_back(p.X);
        flat.push_back(p.Y);
    }
    return flat;
}

// Every tile the tile set should declare: each kit piece, and the shadow of
// each but the floor.
std::set<std::pair<int, int>> KitCells() {
    std::set<std::pair<int, int>> cells;
    for (int k = 1; k <= kKitTileCount; ++k) {
        const AtlasCell wall = AtlasCellOf(k, AtlasLayer::Wall);
        cells.insert({wall.Column, wall.Row});
        if (k == kFloorTile) continue;
        const AtlasCell shadow = AtlasCellOf(k, AtlasLayer::Shadow);
        cells.insert({shadow.Column, shadow.Row});
    }
    return cells;
}

std::vector<std::vector<double>> FlatAll(const std::vector<std::array<GroundPoint, 4>>& quads) {
    std::vector<std::vector<double>> flat;
    for (const auto& quad : quads) flat.push_back(Flat(quad));
    return flat;
}

TEST(GodotWriter, TileSetReadsBackStrictly) {
    testkit::TempDir dir;
    for (const int32_t t : {1, 3, 8, 16}) {
        const WallSettings settings = testkit::Walls(50, t, ShadowType::StandAlone);
        const auto renderer = testkit::RenderedAt(settings);
        EngineOutputs outputs;
        outputs.GodotFile = dir.File("walls " + std::to_string(t) + ".tres");
        const std::vector<std::string> written = EngineExport(CaptureTileSet(*renderer), BuiltInRoom(), outputs, dir.File(""));
        const std::string atlasFile = dir.File("walls " + std::to_string(t) + ".png");
        ASSERT_EQ(written, (std::vector<std::string>{atlasFile, outputs.GodotFile}));
        SCOPED_TRACE("T " + std::to_string(t));

        const TileSetFile file = CheckWhole(ReadText(outputs.GodotFile));
        EXPECT_EQ(file.AtlasPath, "walls " + std::to_string(t) + ".png");  // beside the resource
        EXPECT_EQ(file.Layers.Occlusion, 1);
        EXPECT_EQ(file.Layers.Physics, 1);
        // Match Sides (2), one terrain each.
        EXPECT_EQ(file.Layers.TerrainSets,
                  (std::vector<GodotTerrainSet>{GodotTerrainSet{2, {"Wall"}}, GodotTerrainSet{2, {"Low wall"}}}));
        EXPECT_EQ(file.Layers.CustomDataTypes, (std::vector<long>{4, 6}));  // a String, a Vector2i

        const RgbaPicture atlas = ReadPngFile(atlasFile);
        const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
        const TileCanvas canvas = sheet.Canvas;
        EXPECT_EQ(file.RegionWidth, canvas.Width);
        EXPECT_EQ(file.RegionHeight, canvas.Height);
        EXPECT_EQ(file.RegionWidth % 2, 0);
        EXPECT_EQ(file.RegionHeight % 2, 0);
        EXPECT_EQ(atlas.Width, kAtlasColumns * file.RegionWidth);
        EXPECT_EQ(atlas.Height, kAtlasRows * file.RegionHeight);

        std::set<std::pair<int, int>> declared;
        for (const auto& [cell, tile] : file.Tiles) declared.insert(cell);
        ASSERT_EQ(declared, KitCells());

        // The connecting terrain painter scores each tile's pattern (its
        // terrain and its side bits) against what a cell's neighbours ask and
        // takes the best, among equals by probability; a tile with a terrain
        // and no side bits is one of the patterns. In each set, the sixteen
        // wall tiles with the post are the sixteen patterns of its terrain,
        // one each: every cell, a lone one included (all sides empty), finds
        // its pattern exactly, and a doorway or window (its straight wall's
        // pattern at probability 0) is never the painter's choice.
        std::map<long, std::multiset<Arms>> patterns;  // by terrain set, of the tiles the painter picks
        for (int k = 1; k <= kKitTileCount; ++k) {
            SCOPED_TRACE("tile " + std::to_string(k));
            const AtlasCell cell = AtlasCellOf(k, AtlasLayer::Wall);
            const TileEntry& tile = file.At(cell);
            const TileInfo& info = KitTileInfo(k);
            EXPECT_EQ(tile.Name, std::optional<std::string>(info.DisplayName));
            if (k != kFloorTile) {
                // Placed as its piece is, without terrain or shapes.
                const TileEntry& shadow = file.At(AtlasCellOf(k, AtlasLayer::Shadow));
                EXPECT_EQ(shadow.TerrainSet, -1);
                EXPECT_TRUE(shadow.Collision.empty());  // a shadow blocks nothing
                EXPECT_TRUE(shadow.Occluders.empty());
                EXPECT_FALSE(shadow.Name);
                EXPECT_EQ(shadow.OriginX, tile.OriginX);
                EXPECT_EQ(shadow.OriginY, tile.OriginY);
            }
            if (LowTwinOf(k) != k) {
                const AtlasCell low = AtlasCellOf(LowTwinOf(k), AtlasLayer::Wall);
                EXPECT_EQ(tile.Low, (std::vector<double>{double(low.Column), double(low.Row)}));
            } else {
                EXPECT_FALSE(tile.Low);
            }
            // Godot draws the region at cell centre - size / 2 - origin, so
            // the cell centre is at size / 2 + origin in the region.
            const int32_t left = cell.Column * file.RegionWidth;
            const int32_t top = cell.Row * file.RegionHeight;
            const int32_t cx = left + file.RegionWidth / 2 + tile.OriginX;
            const int32_t cy = top + file.RegionHeight / 2 + tile.OriginY;
            EXPECT_EQ(cx - left, canvas.Junction.x);
            EXPECT_EQ(cy - top, canvas.Junction.y);
            if (k == kFloorTile) {
                // Ground under everything: no terrain, no shape, no sort origin.
                EXPECT_EQ(tile.TerrainSet, -1);
                EXPECT_TRUE(tile.Collision.empty());
                EXPECT_TRUE(tile.Occluders.empty());
                EXPECT_EQ(tile.YSort, 0);
                EXPECT_TRUE(atlas.Opaque(cx, cy)) << "the floor's diamond on the cell's centre";
                continue;
            }
            const bool opening = OpeningPieceOf(k).has_value();
            EXPECT_EQ(tile.TerrainSet, IsLowTile(k) ? 1 : 0);
            EXPECT_EQ(tile.Terrain, 0);
            EXPECT_EQ(tile.Peering, info.TileArms);
            EXPECT_EQ(tile.Probability, opening ? 0.0 : 1.0);
            if (!opening) patterns[tile.TerrainSet].insert(tile.Peering);
            EXPECT_EQ(tile.YSort, WallFootBelowJunction(t));
            if (info.TileArms == 0) {
                EXPECT_TRUE(atlas.Opaque(cx, cy - 1)) << "the post stands on its junction";
            }
            // Each arm stands where it crosses the cell's edge.
            const struct {
                Arm TileArm;
                int32_t Dx, Dy;
            } edges[] = {{kArmUpRight, 15, -8}, {kArmDownRight, 15, 7}, {kArmDownLeft, -16, 7}, {kArmUpLeft, -16, -8}};
            for (const auto& edge : edges) {
                if ((info.TileArms & edge.TileArm) != 0) {
                    EXPECT_TRUE(atlas.Opaque(cx + edge.Dx, cy + edge.Dy)) << "arm " << int(edge.TileArm);
                }
            }
            // Bodies and light are stopped by the ground the piece's solid
            // parts stand on, in tile-local coordinates, which put the
            // junction (the cell's centre) at 0, 0. Each collision polygon
            // reaches the middle of its arm's cell edge over a wall pixel.
            EXPECT_EQ(tile.Collision, FlatAll(PieceFootprint(k, t, FootprintUse::Collision)));
            EXPECT_EQ(tile.Occluders, FlatAll(PieceFootprint(k, t, FootprintUse::Occlusion)));
            for (size_t i = 0; i < tile.Collision.size(); ++i) {
                const double ex = (tile.Collision[i][2] + tile.Collision[i][4]) / 2;
                const double ey = (tile.Collision[i][3] + tile.Collision[i][5]) / 2;
                EXPECT_TRUE(atlas.Opaque(cx + int32_t(ex) - (ex > 0 ? 1 : 0), cy + int32_t(ey) - (ey > 0 ? 1 : 0)))
                    << "polygon " << i;
            }
        }
        for (const long set : {0L, 1L}) {
            EXPECT_EQ(patterns[set].size(), size_t(kSetTileCount)) << "set " << set;
            EXPECT_EQ(std::set<Arms>(patterns[set].begin(), patterns[set].end()).size(), size_t(kSetTileCount));
        }
        // The atlas holds each piece's wall over its shadow.
        for (int k = 1; k <= kKitTileCount; ++k) {
            const AtlasCell wall = AtlasCellOf(k, AtlasLayer::Wall);
            const AtlasCell shadow = AtlasCellOf(k, AtlasLayer::Shadow);
            for (int32_t y = 0; y < canvas.Height; ++y) {
                ASSERT_EQ(0, std::memcmp(atlas.At(wall.Column * canvas.Width, wall.Row * canvas.Height + y),
                                         sheet.Wall(k).At(0, y), size_t(canvas.Width) * 4))
                    << k << " row " << y;
                if (k == kFloorTile) continue;
                ASSERT_EQ(0, std::memcmp(atlas.At(shadow.Column * canvas.Width, shadow.Row * canvas.Height + y),
                                         sheet.Shadow(k).At(0, y), size_t(canvas.Width) * 4))
                    << k << " shadow row " << y;
            }
        }
    }
}

// Whether a polygon (x and y of each point) holds the point strictly inside.
bool Inside(const std::vector<double>& polygon, GroundPoint p) {
    bool inside = false;
    const size_t n = polygon.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = polygon[2 * i], yi = polygon[2 * i + 1];
        const double xj = polygon[2 * j], yj = polygon[2 * j + 1];
        if ((yi > p.Y) != (yj > p.Y) && p.X < (xj - xi) * (p.Y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

bool AnyHolds(const std::vector<std::vector<double>>& polygons, GroundPoint p) {
    return std::any_of(polygons.begin(), polygons.end(), [p](const auto& polygon) { return Inside(polygon, p); });
}

TEST(GodotWriter, OpeningsLetBodiesAndLightThroughAsTheyShould) {
    // A doorway lets a body and light through its opening, a window only
    // light; the wall on either side of the opening stops both. The opening
    // takes the half of each arm next to the junction: a point a quarter of
    // the way from the junction to the cell edge is in it, one at three
    // quarters is in the wall beside it.
    const int32_t t = 6;
    const TileSetFile file = CheckWhole(GodotTileSetText(MakeTileCanvas(73, 82, 64, t), t, "walls.png"));
    const struct {
        int Piece;
        bool BlocksBodies, BlocksLight;  // in the opening
    } cases[] = {
        {1, true, true},
        {2, true, true},
        {kDoorwayRightTile, false, false},
        {kDoorwayLeftTile, false, false},
        {kWindowRightTile, true, false},
        {kWindowLeftTile, true, false},
        {LowTwinOf(kDoorwayLeftTile), false, false},
        {LowTwinOf(kWindowRightTile), true, false},
    };
    const struct {
        Arm TileArm;
        double X, Y;  // where the arm meets the cell edge
    } ends[] = {{kArmUpRight, 16, -8}, {kArmDownRight, 16, 8}, {kArmDownLeft, -16, 8}, {kArmUpLeft, -16, -8}};
    for (const auto& c : cases) {
        SCOPED_TRACE("tile " + std::to_string(c.Piece));
        const TileEntry& tile = file.At(AtlasCellOf(c.Piece, AtlasLayer::Wall));
        int arms = 0;
        for (const auto& end : ends) {
            if ((KitTileInfo(c.Piece).TileArms & end.TileArm) == 0) continue;
            ++arms;
            const GroundPoint opening{end.X / 4, end.Y / 4};
            const GroundPoint beside{end.X * 3 / 4, end.Y * 3 / 4};
            EXPECT_EQ(AnyHolds(tile.Collision, opening), c.BlocksBodies) << "arm " << int(end.TileArm);
            EXPECT_EQ(AnyHolds(tile.Occluders, opening), c.BlocksLight) << "arm " << int(end.TileArm);
            EXPECT_TRUE(AnyHolds(tile.Collision, beside));
            EXPECT_TRUE(AnyHolds(tile.Occluders, beside));
        }
        EXPECT_EQ(arms, 2);  // a straight wall's
    }
}

TEST(GodotWriter, ReaderRefusesWhatGodotWouldNot) {
    const std::string good = GodotTileSetText(MakeTileCanvas(73, 82, 64, 3), 3, "walls.png");
    EXPECT_NO_THROW(CheckWhole(good));
    const std::vector<std::pair<std::string, std::string>> damage = {
        {"0:0/0/terrain_set = 0\n0:0/0/terrain = 0\n", "0:0/0/terrain = 0\n0:0/0/terrain_set = 0\n"},
        {"terrains_peering_bit/top_right_side", "terrains_peering_bit/top_side"},
        {"texture_region_size = Vector2i(", "texture_region_size = Vector2(0."},
        {"0:0/0 = 0\n", "0:0/0 = 0\n0:0/0/flip = 1\n"},
        {"[gd_resource type=\"TileSet\" load_steps=", "[gd_resource type=\"TileSet\" load_steps=1"},
        {"tile_layout = 5", "tile_layout = 5\ntile_offset_axis = 0"},
        {"sources/0 = SubResource(\"", "sources/0 = SubResource(\"x"},
        // The layers: data for a layer the tile set lacks is dropped, a
        // layer declared after the source leaves its tiles without it, an
        // occluder must be a sub-resource defined before the source.
        {"0:0/0/physics_layer_0/polygon_0", "0:0/0/physics_layer_1/polygon_0"},
        {"0:0/0/occlusion_layer_0/polygon_1", "0:0/0/occlusion_layer_0/polygon_2"},
        {"physics_layer_0/collision_layer = 1\n", ""},
        {"custom_data_layer_0/type = 4", "custom_data_layer_0/type = 2"},
        {"0:0/0/custom_data_0", "0:0/0/custom_data_2"},
        {"0:0/0/custom_data_1 = Vector2i(0, 4)", "0:0/0/custom_data_1 = \"0, 4\""},
        {"custom_data_layer_1/type = 6", "custom_data_layer_1/type = 5"},  // Vector2, not Vector2i
        // Terrain sets: a tile's set and its peering bits' terrain must exist,
        // and a terrain belongs to the set declared before it.
        {"0:4/0/terrain_set = 1", "0:4/0/terrain_set = 2"},
        {"terrain_set_1/mode = 2\n", ""},
        {"0:0/0/terrains_peering_bit/bottom_left_side = 0", "0:0/0/terrains_peering_bit/bottom_left_side = 1"},
        // Probability: a float after the terrain, stored only away from 1.
        {"0:2/0/probability = 0.0", "0:2/0/probability = 0"},
        {"0:2/0/probability = 0.0", "0:2/0/probability = 1.0"},
        {"0:2/0/terrain = 0\n0:2/0/probability = 0.0\n", "0:2/0/probability = 0.0\n0:2/0/terrain = 0\n"},
        {"0:0/0 = 0\n", "16:0/0 = 0\n0:0/0 = 0\n"},  // off the atlas's sixteen columns
        {"occlusion_layer_0/polygon_0/polygon = SubResource(\"OccluderPolygon2D_0_0", "occlusion_layer_0/polygon_0/polygon = SubResource(\"OccluderPolygon2D_x"},
        {"[sub_resource type=\"OccluderPolygon2D\"", "[sub_resource type=\"ConvexPolygonShape2D\""},
        {"polygon = PackedVector2Array(0, ", "polygon = PackedVector2Array("},
        {"sources/0 = SubResource(\"TileSetAtlasSource_walls\")\n", "sources/0 = SubResource(\"TileSetAtlasSource_walls\")\nocclusion_layer_1/light_mask = 1\n"},
    };
    for (const auto& [from, to] : damage) {
        std::string bad = good;
        const size_t at = bad.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bad.replace(at, from.size(), to);
        EXPECT_ANY_THROW(CheckWhole(bad)) << to;
    }
    EXPECT_ANY_THROW(testkit::ReadGodotResource(good.substr(0, good.size() - 1)));  // no final line end
    EXPECT_ANY_THROW(testkit::ReadGodotResource("[gd_resource type=\"TileSet\"]\nkey = \"a\\qb\"\n"));
}

TEST(GodotWriter, PathsAreGodotStrings) {
    const std::string text = GodotTileSetText(MakeTileCanvas(73, 82, 64, 3), 3, "we\"ird\\name.png");
    const auto sections = testkit::ReadGodotResource(text);
    EXPECT_EQ(sections[1].Attributes.at("path").Text, "we\"ird\\name.png");
}

}  // namespace
}  // namespace tesmoral::engine
