// The Godot scene of a plan, read back with the strict reader: a Node2D with
// nearest filtering over a "Floor", a "Shadows" and a y-sorted "Walls"
// TileMapLayer, whose tile_map_data (decoded here from the bytes, as Godot
// 4.3's TileMapLayer reads them) holds exactly the map's floor and wall
// cells, each showing a tile the tile set declares.

#include "engine/godot_scene.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_atlas.h"
#include "engine/engine_export.h"
#include "engine/room_compositor.h"
#include "engine/tile_sheet.h"
#include "render/render_error.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/godot_resource_reader.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tesmoral::engine {
namespace {

using testkit::ReadText;

namespace fs = std::filesystem;
using testkit::GodotSection;
using testkit::GodotValue;
using Kind = GodotValue::Kind;

void Require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error(what);
}

const GodotValue& Typed(const GodotValue& value, Kind kind, const std::string& key) {
    Require(value.Type == kind, "wrong type for " + key);
    return value;
}

const std::string& Text(const GodotSection& section, const std::string& attribute) {
    const auto found = section.Attributes.find(attribute);
    Require(found != section.Attributes.end(), "no " + attribute + " at line " + std::to_string(section.Line));
    return Typed(found->second, Kind::String, attribute).Text;
}

// A TileMapLayer's tile_map_data as Godot reads it: nothing for an empty
// layer, else format 0 (a little-endian u16) and 12 bytes a cell.
std::vector<GodotCell> DecodeTileMapData(const std::vector<double>& bytes) {
    std::vector<GodotCell> cells;
    if (bytes.empty()) return cells;
    const auto u16 = [&bytes](size_t at) { return uint16_t(int(bytes[at]) | int(bytes[at + 1]) << 8); };
    Require(bytes.size() >= 2 && u16(0) == 0, "tile_map_data format other than 0");
    Require((bytes.size() - 2) % 12 == 0, "tile_map_data with a part of a cell");
    for (size_t at = 2; at < bytes.size(); at += 12) {
        cells.push_back(GodotCell{int16_t(u16(at)), int16_t(u16(at + 2)), u16(at + 4), u16(at + 6), u16(at + 8),
                                  u16(at + 10)});
    }
    return cells;
}

struct SceneLayer {
    bool YSorted = false;
    std::vector<GodotCell> Cells;
};

struct SceneFile {
    std::string TileSetPath;
    SceneLayer Floor;
    SceneLayer Shadows;
    SceneLayer Walls;
};

// A TileMapLayer node's properties, in the order Godot lists them (the
// CanvasItem's before the layer's own): y_sort_enabled, tile_map_data,
// tile_set, which must be the scene's tile set.
SceneLayer CheckLayer(const GodotSection& node, const std::string& tileSetId) {
    Require(Text(node, "type") == "TileMapLayer" && Text(node, "parent") == "." && node.Attributes.size() == 3,
            "layer node at line " + std::to_string(node.Line));
    SceneLayer layer;
    int rank = 0;
    bool tileSet = false;
    for (const auto& [key, value] : node.Properties) {
        const int keyRank = key == "y_sort_enabled" ? 1 : key == "tile_map_data" ? 2 : key == "tile_set" ? 3 : 0;
        Require(keyRank > rank, "unknown or out of order: " + key);
        rank = keyRank;
        if (key == "y_sort_enabled") {
            layer.YSorted = Typed(value, Kind::Bool, key).Numbers[0] != 0;
        } else if (key == "tile_map_data") {
            layer.Cells = DecodeTileMapData(Typed(value, Kind::PackedByteArray, key).Numbers);
        } else {
            Require(Typed(value, Kind::ExtResource, key).Text == tileSetId, "tile_set of another resource");
            tileSet = true;
        }
    }
    Require(tileSet, "a layer without its tile set");
    return layer;
}

// The whole scene: header, the tile set, the root and its three layers.
SceneFile CheckScene(const std::string& text) {
    const std::vector<GodotSection> sections = testkit::ReadGodotResource(text);
    Require(sections.size() == 6, "expected six sections");
    const GodotSection& header = sections[0];
    // Two load steps: the tile set and the scene. No uid: it is optional,
    // and one that no project knows would be worse than none.
    Require(header.Tag == "gd_scene" && header.Properties.empty() && header.Attributes.size() == 2 &&
                header.Attributes.at("format").Int() == 3 && header.Attributes.at("load_steps").Int() == 2,
            "header");
    const GodotSection& ext = sections[1];
    Require(ext.Tag == "ext_resource" && ext.Properties.empty() && ext.Attributes.size() == 3 &&
                Text(ext, "type") == "TileSet",
            "ext_resource");
    SceneFile scene;
    scene.TileSetPath = Text(ext, "path");
    const std::string tileSetId = Text(ext, "id");

    const GodotSection& root = sections[2];
    Require(root.Tag == "node" && Text(root, "name") == "Room" && Text(root, "type") == "Node2D" &&
                root.Attributes.size() == 2,
            "root node");
    // Nearest filtering (CanvasItem's TEXTURE_FILTER_NEAREST) for every
    // layer under it, and nothing else.
    Require(root.Properties.size() == 1 && root.Properties[0].first == "texture_filter" &&
                Typed(root.Properties[0].second, Kind::Int, "texture_filter").Int() == 1,
            "root properties");
    // The floor first, then the shadows: the earlier sibling is drawn under
    // the later.
    Require(sections[3].Tag == "node" && Text(sections[3], "name") == "Floor", "Floor node");
    Require(sections[4].Tag == "node" && Text(sections[4], "name") == "Shadows", "Shadows node");
    Require(sections[5].Tag == "node" && Text(sections[5], "name") == "Walls", "Walls node");
    scene.Floor = CheckLayer(sections[3], tileSetId);
    scene.Shadows = CheckLayer(sections[4], tileSetId);
    scene.Walls = CheckLayer(sections[5], tileSetId);
    return scene;
}

std::set<std::pair<int32_t, int32_t>> CellsOf(const std::vector<GodotCell>& cells) {
    std::set<std::pair<int32_t, int32_t>> at;
    for (const GodotCell& cell : cells) at.insert({cell.X, cell.Y});
    return at;
}

// Where TileSet::map_to_local (Godot at commit 95620247) puts a cell's
// centre on an isometric diamond-down layer of 64 x 32 cells.
Point GodotCellCentre(int32_t x, int32_t y) { return Point{(x - y) * 32 + 32, (x + y) * 16 + 16}; }

// A plan as the room sandbox may hold it (lone walls allowed).
FloorPlan PlanOf(const std::string& text) { return ParseFloorPlan(text, PlanRules::Sketch).Plan.value(); }

// The atlas cells the tile set declares: its atlas source's "col:row/0"
// keys.
std::set<std::pair<int, int>> DeclaredTiles(const std::string& tileSetText) {
    std::set<std::pair<int, int>> declared;
    for (const GodotSection& section : testkit::ReadGodotResource(tileSetText)) {
        if (section.Tag != "sub_resource" || Text(section, "type") != "TileSetAtlasSource") continue;
        for (const auto& [key, value] : section.Properties) {
            int column = 0;
            int row = 0;
            char end = 0;
            if (std::sscanf(key.c_str(), "%d:%d/0%c", &column, &row, &end) == 2) declared.insert({column, row});
        }
    }
    return declared;
}

TEST(GodotScene, HoldsThePlansFloorWallsAndShadowsInTheMapsCells) {
    testkit::TempDir dir;
    fs::create_directories(dir.Path() / "tiles");
    fs::create_directories(dir.Path() / "scenes");
    // Every junction (the built-in room), walls one cell apart, and a room
    // with floor, a doorway and a window.
    const std::vector<FloorPlan> plans = {BuiltInRoom(), PlanOf("#.#.###\n#.#.#.#\n###.###\n"),
                                          PlanOf("#####\n#...#\n#...D\n#...#\n##W##\n")};
    for (const int32_t t : {4, 8, 16}) {
        const RenderedTileSet tiles = testkit::TilesAt(testkit::Walls(40, t, ShadowType::StandAlone));
        const TileSheet sheet = MakeTileSheet(tiles);
        for (const FloorPlan& plan : plans) {
            for (const WallView view : {WallView::Full, WallView::CutAway}) {
                SCOPED_TRACE("T " + std::to_string(t) + ", plan " + std::to_string(plan.Width) + " wide" +
                             (view == WallView::CutAway ? ", cut away" : ""));
                EngineOutputs outputs;
                outputs.GodotFile = dir.File("tiles/walls.tres");
                outputs.GodotSceneFile = dir.File("scenes/room.tscn");
                outputs.View = view;
                EngineExport(tiles, plan, outputs, dir.File(""));
                const SceneFile scene = CheckScene(ReadText(outputs.GodotSceneFile));
                EXPECT_EQ(scene.TileSetPath, "../tiles/walls.tres");  // relative to the scene
                EXPECT_TRUE(scene.Walls.YSorted);
                EXPECT_FALSE(scene.Shadows.YSorted);
                EXPECT_FALSE(scene.Floor.YSorted);

                const int32_t margin = MapMargin(sheet.Canvas, plan);
                const RoomPicture room = ComposeRoom(sheet, plan, view);
                std::vector<GodotCell> walls;
                std::vector<GodotCell> shadows;
                std::vector<GodotCell> floor;
                const AtlasCell floorTile = AtlasCellOf(kFloorTile, AtlasLayer::Wall);
                for (int32_t y = 0; y < plan.Height; ++y) {
                    for (int32_t x = 0; x < plan.Width; ++x) {
                        if (plan.HasFloor(x, y)) {
                            floor.push_back(GodotCell{x + margin, y + margin, 0, uint16_t(floorTile.Column),
                                                      uint16_t(floorTile.Row), 0});
                        }
                        const int k = TileAt(plan, x, y, view);
                        if (k == 0) continue;
                        const AtlasCell wall = AtlasCellOf(k, AtlasLayer::Wall);
                        const AtlasCell shadow = AtlasCellOf(k, AtlasLayer::Shadow);
                        walls.push_back(
                            GodotCell{x + margin, y + margin, 0, uint16_t(wall.Column), uint16_t(wall.Row), 0});
                        shadows.push_back(
                            GodotCell{x + margin, y + margin, 0, uint16_t(shadow.Column), uint16_t(shadow.Row), 0});
                        // Cells stand apart in Godot as they do in the room
                        // picture (and the map): the layouts agree.
                        const Point godot = GodotCellCentre(x + margin, y + margin);
                        const Point origin = GodotCellCentre(margin, margin);
                        EXPECT_EQ(godot.x - origin.x, room.CellCentre(x, y).x - room.CellCentre(0, 0).x);
                        EXPECT_EQ(godot.y - origin.y, room.CellCentre(x, y).y - room.CellCentre(0, 0).y);
                    }
                }
                EXPECT_EQ(scene.Walls.Cells, walls);
                EXPECT_EQ(scene.Shadows.Cells, shadows);
                EXPECT_EQ(scene.Floor.Cells, floor);
                EXPECT_EQ(CellsOf(scene.Walls.Cells).size(), walls.size());  // no cell twice

                // Whatever the plan and view, the scene shows only tiles the
                // tile set declares: Godot draws nothing for an undeclared one.
                const std::set<std::pair<int, int>> declared = DeclaredTiles(ReadText(outputs.GodotFile));
                for (const SceneLayer* layer : {&scene.Floor, &scene.Shadows, &scene.Walls}) {
                    for (const GodotCell& cell : layer->Cells) {
                        EXPECT_EQ(cell.Source, 0);
                        EXPECT_TRUE(declared.count({cell.AtlasX, cell.AtlasY}))
                            << "undeclared " << cell.AtlasX << ":" << cell.AtlasY;
                    }
                }
            }
        }
    }
}

TEST(GodotScene, DoorwaysWindowsAndLowTwinsTakeTheirAtlasRows) {
    // Doorway through a right-facing wall at (4, 2), window through a
    // left-facing one at (2, 4), and floor inside; on a map with a margin of
    // one. In the full view they are on the atlas's rows 2 and 3, cut away
    // (near walls low) on rows 6 and 7.
    const FloorPlan plan = PlanOf("#####\n#...#\n#...D\n#...#\n##W##\n");
    const struct {
        WallView View;
        GodotCell Doorway, DoorwayShadow, Window;
    } cases[] = {
        {WallView::Full, {5, 3, 0, 0, 2, 0}, {5, 3, 0, 0, 3, 0}, {3, 5, 0, 3, 2, 0}},
        {WallView::CutAway, {5, 3, 0, 0, 6, 0}, {5, 3, 0, 0, 7, 0}, {3, 5, 0, 3, 6, 0}},
    };
    for (const auto& c : cases) {
        const TiledMap map = MapFromPlan(plan, 1, c.View);
        const SceneFile scene = CheckScene(GodotSceneText(map, "walls.tres"));
        const auto has = [](const std::vector<GodotCell>& cells, const GodotCell& cell) {
            return std::find(cells.begin(), cells.end(), cell) != cells.end();
        };
        EXPECT_TRUE(has(scene.Walls.Cells, c.Doorway));
        EXPECT_TRUE(has(scene.Shadows.Cells, c.DoorwayShadow));
        EXPECT_TRUE(has(scene.Walls.Cells, c.Window));
        // The floor tile, at 4:2, on the room's nine inside cells, under
        // the doorway and the window, and under every wall around them
        // (the corners too): all 25 cells of the room, none of the margin.
        ASSERT_EQ(scene.Floor.Cells.size(), 25u);
        EXPECT_EQ(scene.Floor.Cells.front(), (GodotCell{1, 1, 0, 4, 2, 0}));
        EXPECT_TRUE(has(scene.Floor.Cells, GodotCell{5, 3, 0, 4, 2, 0}));
        EXPECT_TRUE(has(scene.Floor.Cells, GodotCell{3, 5, 0, 4, 2, 0}));
        EXPECT_EQ(scene.Floor.Cells.back(), (GodotCell{5, 5, 0, 4, 2, 0}));
    }
}

TEST(GodotScene, TileMapDataIsLittleEndianWithSignedCoordinates) {
    const struct {
        std::vector<GodotCell> Cells;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {{}, {}},  // an empty layer stores nothing
        {{GodotCell{-1, -3, 0, 1, 0, 0}}, {0, 0, 255, 255, 253, 255, 0, 0, 1, 0, 0, 0, 0, 0}},
        {{GodotCell{2, 300, 0, 15, 1, 0}, GodotCell{32767, -32768, 2, 0, 0, 7}},
         {0, 0, 2, 0, 44, 1, 0, 0, 15, 0, 1, 0, 0, 0, 255, 127, 0, 128, 2, 0, 0, 0, 0, 0, 7, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GodotTileMapData(c.Cells), c.Bytes);
        EXPECT_EQ(DecodeTileMapData(std::vector<double>(c.Bytes.begin(), c.Bytes.end())), c.Cells);
    }
}

TEST(GodotScene, ReaderRefusesWhatGodotWouldNot) {
    TiledMap map = MapFromPlan(PlanOf("##\n"), 1);
    const std::string good = GodotSceneText(map, "walls.tres");
    EXPECT_NO_THROW(CheckScene(good));
    const std::vector<std::pair<std::string, std::string>> damage = {
        {"tile_map_data = PackedByteArray(0, 0,", "tile_map_data = PackedByteArray(1, 0,"},  // format 1
        {"tile_map_data = PackedByteArray(0, 0, 1,", "tile_map_data = PackedByteArray(0, 0, 256,"},
        {"tile_map_data = PackedByteArray(0, 0, 1, 0,", "tile_map_data = PackedByteArray(0, 0, 1,"},  // part of a cell
        {"texture_filter = 1", "texture_filter = 2"},                                              // linear
        {"[node name=\"Walls\" type=\"TileMapLayer\" parent=\".\"]", "[node name=\"Walls\" type=\"TileMapLayer\"]"},
        {"type=\"TileMapLayer\"", "type=\"TileMap\""},
        {"y_sort_enabled = true\ntile_map_data", "tile_map_data"},  // walls not y-sorted, checked below
        {"tile_set = ExtResource(\"1_tileset\")", "tile_set = ExtResource(\"2_tileset\")"},
        {"[gd_scene load_steps=2 format=3]", "[gd_resource type=\"PackedScene\" load_steps=2 format=3]"},
        {"texture_filter = 1\n", "texture_filter = 1\n\n[ext_resource type=\"Texture2D\" path=\"a.png\" id=\"2\"]\n"},
    };
    for (const auto& [from, to] : damage) {
        std::string bad = good;
        const size_t at = bad.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bad.replace(at, from.size(), to);
        EXPECT_TRUE([&] {
            try {
                return !CheckScene(bad).Walls.YSorted;
            } catch (const std::runtime_error&) {
                return true;
            }
        }()) << to;
    }
}

TEST(GodotScene, NeedsTheTileSetAndAPlanWithWalls) {
    testkit::TempDir dir;
    const RenderedTileSet tiles = testkit::TilesAt(testkit::Walls(40, 4));
    EngineOutputs outputs;
    outputs.GodotSceneFile = dir.File("room.tscn");
    EXPECT_THROW(EngineExport(tiles, BuiltInRoom(), outputs, dir.File("")), RenderError);
    outputs.GodotFile = dir.File("walls.tres");
    EXPECT_THROW(EngineExport(tiles, FloorPlan(3, 3), outputs, dir.File("")), RenderError);
    EXPECT_FALSE(fs::exists(dir.File("room.tscn")));
    EXPECT_FALSE(fs::exists(dir.File("walls.tres")));
}

}  // namespace
}  // namespace tesmoral::engine
