// The Tiled tileset and map as files, and as the real map editor reads them
// back (tiled --export-tileset json, --export-map json) when it is installed.

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/engine_atlas.h"
#include "engine/floor_plan.h"
#include "engine/tile_sheet.h"
#include "engine/tiled_writer.h"
#include "render/kit_catalogue.h"
#include "render/render_error.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/export_fixture.h"
#include "tests/tools/png_reader.h"
#include "tests/tools/process_runner.h"
#include "tools/export_run.h"

namespace tesmoral::exporter {
namespace {

namespace fs = std::filesystem;
using engine::FloorPlan;
using testkit::TempDir;

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The start tags <element ...> of xml, in order.
std::vector<std::string> Tags(const std::string& xml, const std::string& element) {
    std::vector<std::string> tags;
    size_t at = 0;
    while ((at = xml.find("<" + element, at)) != std::string::npos) {
        const size_t after = at + 1 + element.size();
        const size_t close = xml.find('>', at);
        if (close == std::string::npos) break;
        if (after < xml.size() && (xml[after] == ' ' || xml[after] == '>' || xml[after] == '/')) {
            tags.push_back(xml.substr(at, close - at + 1));
        }
        at = close;
    }
    return tags;
}

// The value of an attribute of a tag; "<none>" when it has none.
std::string Value(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return "<none>";
    const size_t from = at + key.size();
    return tag.substr(from, tag.find('"', from) - from);
}

std::string Attribute(const std::string& xml, const std::string& element, const std::string& name) {
    const std::vector<std::string> tags = Tags(xml, element);
    return tags.empty() ? "<no " + element + ">" : Value(tags.front(), name);
}

// The numbers of a CSV text.
std::vector<int> Numbers(const std::string& csv) {
    std::vector<int> numbers;
    std::string digits;
    for (char c : csv + ",") {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (!digits.empty()) {
            numbers.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    return numbers;
}

std::array<bool, kTileCount> Tiles(std::initializer_list<int> numbers) {
    std::array<bool, kTileCount> tiles{};
    for (int k : numbers) tiles[size_t(k - 1)] = true;
    return tiles;
}

// Tiles in <root>/tiles, the tileset and the map in <root>/maps.
struct Exported {
    TempDir Dir;
    std::string Tileset;
    std::string Map;
    ExportOptions Options;
};

void ExportWithTileset(Exported& e, const WallSettings& settings, const std::array<bool, kTileCount>& tiles,
                       bool map, const std::string& plan = {}) {
    const std::string texture = e.Dir.File("texture.bmp");
    testkit::WriteStripedTexture(texture);
    fs::create_directory(e.Dir.File("maps"));
    e.Tileset = e.Dir.File("maps/walls.tsx");
    e.Map = e.Dir.File("maps/room.tmx");
    ExportOptions& options = e.Options;
    options.Texture = texture;
    options.OutDir = e.Dir.File("tiles");
    options.Settings = settings;
    options.Format = OutputFormat::Png;
    options.Tiles = tiles;
    options.TilesetFile = e.Tileset;
    if (map) options.MapFile = e.Map;
    if (!plan.empty()) {
        options.PlanFile = e.Dir.File("plan.txt");
        std::ofstream(options.PlanFile, std::ios::binary) << plan;
    }
    RunExport(options);
}

WallSettings Walls(int32_t height, int32_t thickness, ShadowType shadows = ShadowType::StandAlone) {
    WallSettings settings;
    settings.Height = height;
    settings.Thickness = thickness;
    settings.Shadows = shadows;
    return settings;
}

TileCanvas CanvasFor(const WallSettings& s) {
    const int32_t shadow = s.Shadows == ShadowType::NoShadows ? 0 : s.ShadowLength;
    return MakeTileCanvas(2 * s.Thickness + shadow + 35, s.Height + s.Thickness + 15, s.Height, s.Thickness);
}

TEST(TiledFiles, TilesetIsTheAtlasWithAnEdgeWangSetOnTheWallRow) {
    Exported e;
    const WallSettings settings = Walls(64, 3);
    // The loose tiles ticked do not change the tileset: it holds the atlas.
    ExportWithTileset(e, settings, Tiles({2, 5, 7, 15}), false);
    const std::string tsx = ReadText(e.Tileset);
    const TileCanvas canvas = CanvasFor(settings);

    EXPECT_EQ(Attribute(tsx, "tileset", "name"), "walls");
    EXPECT_EQ(Attribute(tsx, "tileset", "tilewidth"), std::to_string(canvas.Width));
    EXPECT_EQ(Attribute(tsx, "tileset", "tileheight"), std::to_string(canvas.Height));
    EXPECT_EQ(Attribute(tsx, "tileset", "tilecount"), "128");
    EXPECT_EQ(Attribute(tsx, "tileset", "columns"), "16");
    EXPECT_EQ(Attribute(tsx, "grid", "orientation"), "isometric");
    EXPECT_EQ(Attribute(tsx, "grid", "width"), "64");
    EXPECT_EQ(Attribute(tsx, "grid", "height"), "32");
    // The junction (32, 72) of a 102 x 90 canvas onto the centre of a 64 x 32
    // cell: the editor puts the picture's bottom-left corner on the cell
    // box's, then moves it by the offset. The junction lies 32 columns in,
    // where the floor's diamond starts.
    EXPECT_EQ(canvas.Width, 102);
    EXPECT_EQ(canvas.Height, 90);
    EXPECT_EQ(Attribute(tsx, "tileoffset", "x"), "0");
    EXPECT_EQ(Attribute(tsx, "tileoffset", "y"), "2");
    EXPECT_EQ(tsx.find("<transformations"), std::string::npos);

    // One image: the atlas beside the tileset, sixteen columns (the fifteen
    // and the post), eight rows (walls, doorways, windows and floor, low
    // twins, each with its shadows).
    const std::vector<std::string> images = Tags(tsx, "image");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(Value(images[0], "source"), "walls.png");
    EXPECT_EQ(Value(images[0], "width"), std::to_string(16 * canvas.Width));
    EXPECT_EQ(Value(images[0], "height"), std::to_string(8 * canvas.Height));
    const testkit::RgbaImage atlas = testkit::ReadPng((fs::path(e.Tileset).parent_path() / "walls.png").string());
    EXPECT_EQ(int(atlas.Width), 16 * canvas.Width);
    EXPECT_EQ(int(atlas.Height), 8 * canvas.Height);

    // Each wall tile: its name and arms, and one ground polygon per arm; the
    // post its name, no arms and its square.
    // Every piece of the kit; a full piece names its low twin (three
    // properties), a low twin and the floor do not (two).
    const std::vector<std::string> tiles = Tags(tsx, "tile");
    ASSERT_EQ(tiles.size(), size_t(kKitTileCount));
    const std::vector<std::string> properties = Tags(tsx, "property");
    ASSERT_EQ(properties.size(), size_t(2 * kKitTileCount + kFullPieceCount));
    EXPECT_EQ(Value(tiles[15], "id"), "15");
    EXPECT_EQ(Value(properties[45], "value"), "Post");
    EXPECT_EQ(Value(properties[46], "name"), "arms");
    EXPECT_EQ(Value(properties[46], "value"), "");
    EXPECT_EQ(Value(properties[47], "name"), "low");
    EXPECT_EQ(Value(properties[47], "value"), "79");  // the low post: row 4, column 15
    EXPECT_EQ(Value(properties[18], "name"), "name");
    EXPECT_EQ(Value(properties[18], "value"), CatalogueTile(7).DisplayName);
    EXPECT_EQ(Value(properties[19], "name"), "arms");
    EXPECT_EQ(Value(properties[19], "value"), "up-right,down-right,down-left,up-left");
    EXPECT_EQ(Value(properties[1], "value"), "up-right,down-left");  // the right-facing wall
    // The doorways and windows in row 2, stamped only: probability 0.
    EXPECT_EQ(Value(tiles[16], "id"), "32");
    EXPECT_EQ(Value(tiles[16], "probability"), "0");
    EXPECT_EQ(Value(tiles[20], "id"), "36");  // the floor
    EXPECT_EQ(Value(tiles[20], "probability"), "<none>");
    // Four arms of the X junction plus the arms of all others: 32 polygons,
    // and the post's square, T = 3 layers each way: a diamond 4T wide; two
    // for each doorway and window, and all of them again for the low twins.
    const std::vector<std::string> polygons = Tags(tsx, "polygon");
    EXPECT_EQ(polygons.size(), 2u * (33u + 8u));
    // A doorway's solid ground: the outer half of each arm.
    EXPECT_EQ(Value(polygons[33], "points"), "8,-7 16,-11 16,-5 8,-1");
    EXPECT_EQ(Value(polygons[32], "points"), "0,-3 6,0 0,3 -6,0");
    // The right-facing wall's up-right arm, 2T = 6 rows high, from the junction.
    EXPECT_EQ(Value(Tags(tsx, "object")[0], "x"), "32");
    EXPECT_EQ(Value(Tags(tsx, "object")[0], "y"), "72");
    EXPECT_EQ(Value(polygons[0], "points"), "0,-3 16,-11 16,-5 0,3");

    // The wang set follows the tiles and covers the wall row.
    EXPECT_LT(tsx.rfind("</tile>"), tsx.find("<wangsets>"));
    const std::vector<std::string> sets = Tags(tsx, "wangset");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(Value(sets[1], "name"), "Low walls");
    EXPECT_EQ(Value(sets[0], "name"), "Walls");
    EXPECT_EQ(Value(sets[0], "type"), "edge");
    EXPECT_EQ(Value(sets[0], "tile"), "6");
    EXPECT_EQ(Value(sets[1], "tile"), "70");  // the low X junction
    const std::vector<std::string> colours = Tags(tsx, "wangcolor");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(Value(colours[0], "name"), "Wall");
    EXPECT_EQ(Value(colours[1], "name"), "Low wall");
    // The post is not in them: an all-empty wang id is no wang tile. Each
    // holds the fifteen and the four openings through the straight walls.
    const std::vector<std::string> wangTiles = Tags(tsx, "wangtile");
    ASSERT_EQ(wangTiles.size(), size_t(2 * (kTileCount + 4)));
    EXPECT_EQ(Value(wangTiles[15], "tileid"), "32");  // the doorway through the right-facing wall
    EXPECT_EQ(Value(wangTiles[15], "wangid"), "1,0,0,0,1,0,0,0");
    EXPECT_EQ(Value(wangTiles[19], "tileid"), "64");  // the low right-facing wall
    EXPECT_EQ(Value(wangTiles[19], "wangid"), "1,0,0,0,1,0,0,0");
    const std::vector<std::pair<size_t, std::string>> wangIds = {
        {1, "0,0,1,0,0,0,1,0"},   // Left Facing Wall: down-right and up-left
        {4, "1,0,1,0,1,0,0,0"},   // Tee Junction #3: up-right, down-right, down-left
        {6, "1,0,1,0,1,0,1,0"},   // X Junction
        {14, "0,0,1,0,0,0,0,0"},  // Half Wall #4: down-right
    };
    for (const auto& [id, wangId] : wangIds) {
        EXPECT_EQ(Value(wangTiles[id], "tileid"), std::to_string(id));
        EXPECT_EQ(Value(wangTiles[id], "wangid"), wangId);
    }
}

TEST(TiledFiles, MapIsAShadowAndAWallLayerChosenByTheNeighbourRule) {
    const std::string plan = "..###.#\r\n..#.#..\r\n###.#.#\r\n#...#..\r\n#####";  // two posts
    for (const bool builtIn : {true, false}) {
        Exported e;
        ExportWithTileset(e, Walls(40, 5), ExportOptions::AllTiles(), true, builtIn ? "" : plan);
        const FloorPlan room = builtIn ? engine::BuiltInRoom() : *engine::ParseFloorPlan(plan).Plan;
        const std::string tmx = ReadText(e.Map);
        EXPECT_EQ(Attribute(tmx, "map", "orientation"), "isometric");
        EXPECT_EQ(Attribute(tmx, "map", "renderorder"), "right-down");
        EXPECT_EQ(Attribute(tmx, "map", "tilewidth"), "64");
        EXPECT_EQ(Attribute(tmx, "map", "tileheight"), "32");
        EXPECT_EQ(Attribute(tmx, "tileset", "firstgid"), "1");
        EXPECT_EQ(Attribute(tmx, "tileset", "source"), "walls.tsx");
        const int width = std::stoi(Attribute(tmx, "map", "width"));
        const int height = std::stoi(Attribute(tmx, "map", "height"));
        const int margin = (width - room.Width) / 2;
        EXPECT_GE(margin, 1);
        EXPECT_EQ(width, room.Width + 2 * margin);
        EXPECT_EQ(height, room.Height + 2 * margin);

        // The shadows below the walls: a cell of tile k holds shadow 16 + k
        // on the first layer and wall k on the second; a post is tile 16.
        const std::vector<std::string> layers = Tags(tmx, "layer");
        ASSERT_EQ(layers.size(), 3u);
        EXPECT_EQ(Value(layers[0], "name"), "Floor");
        EXPECT_EQ(Value(layers[1], "name"), "Shadows");
        EXPECT_EQ(Value(layers[2], "name"), "Walls");
        const std::string open = "<data encoding=\"csv\">";
        size_t begin = 0;
        // The floor: the floor tile (row 2, column 4: id 36) wherever the plan has floor.
        {
            begin = tmx.find(open, begin);
            const size_t end = tmx.find("</data>", begin);
            ASSERT_NE(end, std::string::npos);
            const std::vector<int> cells = Numbers(tmx.substr(begin + open.size(), end - begin - open.size()));
            ASSERT_EQ(cells.size(), size_t(width * height));
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    EXPECT_EQ(cells[size_t(y * width + x)], room.HasFloor(x - margin, y - margin) ? 37 : 0)
                        << x << "," << y;
                }
            }
            begin = end;
        }
        if (!builtIn) {
            EXPECT_EQ(engine::TileAt(room, 6, 0), kPostTile);
        }
        for (const int first : {17, 1}) {
            begin = tmx.find(open, begin);
            const size_t end = tmx.find("</data>", begin);
            ASSERT_NE(end, std::string::npos);
            EXPECT_EQ(Value(layers[first == 1 ? 2 : 1], "offsetx"), "<none>");
            const std::vector<int> cells = Numbers(tmx.substr(begin + open.size(), end - begin - open.size()));
            ASSERT_EQ(cells.size(), size_t(width * height));
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int tile = engine::TileAt(room, x - margin, y - margin);
                    EXPECT_EQ(cells[size_t(y * width + x)], tile == 0 ? 0 : first + tile - 1) << x << "," << y;
                }
            }
            // One line of the CSV per map row.
            EXPECT_EQ(std::count(tmx.begin() + long(begin), tmx.begin() + long(end), '\n'), height + 1);
            begin = end;
        }
    }
}

// What the real editor reads: the wang set intact, every tile's edges where
// its pixels are, the map's cells.
class TiledReadsBack : public testing::Test {
protected:
    void SetUp() override {
        tiled_ = testkit::FindOnPath("tiled");
        if (tiled_.empty()) GTEST_SKIP() << "tiled is not installed (scripts/install-deps installs it)";
    }

    nlohmann::json ExportJson(const std::string& what, const std::string& file) {
        const std::string json = file + ".json";
        const testkit::ProcessResult result =
            testkit::RunProcess(tiled_, {"--export-" + what, "json", file, json}, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        return nlohmann::json::parse(ReadText(json));
    }

    std::string tiled_;
};

TEST_F(TiledReadsBack, WangSetAndMap) {
    for (const int32_t t : {1, 3, 8, 16}) {
        SCOPED_TRACE("T " + std::to_string(t));
        Exported e;
        const WallSettings settings = Walls(48, t, ShadowType::NoShadows);
        ExportWithTileset(e, settings, ExportOptions::AllTiles(), true);
        const nlohmann::json tileset = ExportJson("tileset", e.Tileset);
        const TileCanvas canvas = CanvasFor(settings);
        ASSERT_EQ(tileset["image"], "walls.png");
        ASSERT_EQ(tileset["tilecount"], 128);
        ASSERT_EQ(tileset["columns"], kSetTileCount);
        const testkit::RgbaImage picture =
            testkit::ReadPng((fs::path(e.Tileset).parent_path() / "walls.png").string());
        // Every wall tile read back with its properties and its ground polygons.
        ASSERT_EQ(tileset["tiles"].size(), size_t(kKitTileCount));
        for (const nlohmann::json& tile : tileset["tiles"]) {
            const int k = tile["id"].get<int>() + 1;
            if (k > kSetTileCount) continue;  // the kit's other pieces: KitPiecesAsTheEditorReadsThem
            const Arms arms = SetTileInfo(k).TileArms;
            ASSERT_EQ(tile["properties"].size(), 3u);
            EXPECT_EQ(tile["properties"][0]["name"], "arms");  // the editor sorts them by name
            EXPECT_EQ(tile["properties"][0]["value"], engine::ArmNames(arms));
            EXPECT_EQ(tile["properties"][1]["name"], "low");
            EXPECT_EQ(tile["properties"][1]["value"], 64 + k - 1);
            EXPECT_EQ(tile["properties"][2]["value"], SetTileInfo(k).DisplayName);
            // One polygon per arm; the post's square is one.
            EXPECT_EQ(tile["objectgroup"]["objects"].size(), arms == 0 ? 1u : size_t(std::popcount(unsigned(arms))));
        }
        EXPECT_EQ(tileset["tiles"][kPostTile - 1]["properties"][2]["value"], "Post");
        // The post's polygon as read: four points, 2T across and T down from the junction.
        const nlohmann::json& square = tileset["tiles"][kPostTile - 1]["objectgroup"]["objects"][0]["polygon"];
        ASSERT_EQ(square.size(), 4u);
        EXPECT_EQ(square[1]["x"].get<double>(), 2.0 * t);
        EXPECT_EQ(square[2]["y"].get<double>(), double(t));
        ASSERT_EQ(tileset["tilewidth"], canvas.Width);
        ASSERT_EQ(tileset["tileheight"], canvas.Height);
        ASSERT_EQ(tileset["grid"]["orientation"], "isometric");
        ASSERT_EQ(tileset["wangsets"].size(), 2u);
        const nlohmann::json& set = tileset["wangsets"][0];
        EXPECT_EQ(set["name"], "Walls");
        EXPECT_EQ(set["type"], "edge");
        ASSERT_EQ(set["colors"].size(), 1u);
        EXPECT_EQ(set["colors"][0]["name"], "Wall");
        ASSERT_EQ(set["wangtiles"].size(), size_t(kTileCount + 4));
        EXPECT_FALSE(tileset.contains("transformations"));

        // The editor puts an image's bottom-left corner on the cell box's and
        // moves it by the offset: the cell centre falls on this pixel.
        const int jx = 32 - tileset["tileoffset"]["x"].get<int>();
        const int jy = canvas.Height - 16 - tileset["tileoffset"]["y"].get<int>();
        for (const nlohmann::json& wangTile : set["wangtiles"]) {
            const int id = wangTile["tileid"];
            if (id >= kTileCount) continue;  // the doorways and windows: the kit test
            const std::vector<int> wangId = wangTile["wangid"];
            const Arms arms = CatalogueTile(id + 1).TileArms;
            ASSERT_EQ(wangId, (std::vector<int>{(arms & kArmUpRight) ? 1 : 0, 0, (arms & kArmDownRight) ? 1 : 0, 0,
                                                 (arms & kArmDownLeft) ? 1 : 0, 0, (arms & kArmUpLeft) ? 1 : 0, 0}))
                << "tile " << id;
            // Tile id sits in column id % 16, row id / 16 of the one atlas.
            ASSERT_LT(id, kTileCount);
            const int left = (id % kSetTileCount) * canvas.Width;
            // Wall pixels where each edge of the wang id is a wall; up to T = 8
            // none where it is not (a back edge behind a front wall is hidden).
            const struct {
                int Index, Dx, Dy;
            } edges[] = {{0, 15, -8}, {2, 15, 7}, {4, -16, 7}, {6, -16, -8}};
            for (const auto& edge : edges) {
                const bool opaque = picture.Alpha(left + jx + edge.Dx, jy + edge.Dy) == 255;
                const bool hidden = (edge.Index == 0 && wangId[2] == 1) || (edge.Index == 6 && wangId[4] == 1);
                if (wangId[size_t(edge.Index)] == 1) {
                    EXPECT_TRUE(opaque) << "tile " << id << " edge " << edge.Index;
                } else if (t <= 8 && !hidden) {
                    EXPECT_FALSE(opaque) << "tile " << id << " edge " << edge.Index;
                }
            }
        }

        const nlohmann::json map = ExportJson("map", e.Map);
        ASSERT_EQ(map["layers"].size(), 3u);
        EXPECT_EQ(map["layers"][0]["name"], "Floor");
        EXPECT_EQ(map["layers"][1]["name"], "Shadows");
        const std::vector<int> data = map["layers"][2]["data"];
        const FloorPlan room = engine::BuiltInRoom();
        const int width = map["width"];
        const int margin = (width - room.Width) / 2;
        ASSERT_EQ(data.size(), size_t(width * width));
        for (int y = 0; y < width; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(data[size_t(y * width + x)], engine::TileAt(room, x - margin, y - margin));
            }
        }
    }
}

// The room kit as the real editor reads it: every piece under its name,
// each full piece's "low" naming its low twin's tile, the doorways and
// windows at probability 0 in both wang sets with their straight wall's
// edges, a doorway's collision leaving its opening free; the map's floor
// layer under the other two, with the floor tile wherever the plan has floor.
TEST_F(TiledReadsBack, KitPiecesAsTheEditorReadsThem) {
    const std::string plan = "#####\n#...#\n#...D\n#...#\n##W##\n";
    Exported e;
    ExportWithTileset(e, Walls(64, 3), ExportOptions::AllTiles(), true, plan);
    const nlohmann::json tileset = ExportJson("tileset", e.Tileset);
    ASSERT_EQ(tileset["tiles"].size(), size_t(kKitTileCount));
    for (const nlohmann::json& tile : tileset["tiles"]) {
        const int id = tile["id"].get<int>();
        int k = 0;
        for (int piece = 1; piece <= kKitTileCount; ++piece) {
            if (engine::AtlasIndexOf(piece, engine::AtlasLayer::Wall) == id) k = piece;
        }
        ASSERT_NE(k, 0) << "tile " << id << " is no piece's";
        SCOPED_TRACE(KitTileInfo(k).DisplayName);
        // Sorted by name: arms, low (a full piece's), name.
        const nlohmann::json& properties = tile["properties"];
        const bool full = LowTwinOf(k) != k;
        ASSERT_EQ(properties.size(), full ? 3u : 2u);
        EXPECT_EQ(properties[0]["value"], engine::ArmNames(KitTileInfo(k).TileArms));
        if (full) {
            EXPECT_EQ(properties[1]["name"], "low");
            EXPECT_EQ(properties[1]["value"], engine::AtlasIndexOf(LowTwinOf(k), engine::AtlasLayer::Wall));
        }
        EXPECT_EQ(properties[full ? 2 : 1]["value"], KitTileInfo(k).DisplayName);
        const bool opening = OpeningPieceOf(k).has_value();
        EXPECT_EQ(tile.value("probability", 1.0), opening ? 0.0 : 1.0);
        if (FullPieceOf(k) == kFloorTile) {
            EXPECT_FALSE(tile.contains("objectgroup"));
        } else if (opening && OpeningPieceOf(k)->Kind == OpeningKind::Doorway) {
            // Each arm's polygon starts halfway out, not at the junction.
            for (const nlohmann::json& object : tile["objectgroup"]["objects"]) {
                EXPECT_NE(std::abs(object["polygon"][0]["x"].get<double>()), 0.0);
            }
        }
    }
    ASSERT_EQ(tileset["wangsets"].size(), 2u);
    for (size_t set = 0; set < 2; ++set) {
        const nlohmann::json& wang = tileset["wangsets"][set];
        EXPECT_EQ(wang["name"], set == 0 ? "Walls" : "Low walls");
        ASSERT_EQ(wang["wangtiles"].size(), size_t(kTileCount + 4));
        for (const nlohmann::json& wangTile : wang["wangtiles"]) {
            const int id = wangTile["tileid"];
            const bool low = id >= 64;
            EXPECT_EQ(low, set == 1) << id;
        }
    }

    const nlohmann::json map = ExportJson("map", e.Map);
    ASSERT_EQ(map["layers"].size(), 3u);
    EXPECT_EQ(map["layers"][0]["name"], "Floor");
    const std::vector<int> floor = map["layers"][0]["data"];
    const std::vector<int> walls = map["layers"][2]["data"];
    const FloorPlan room = *engine::ParseFloorPlan(plan).Plan;
    const int width = map["width"];
    const int margin = (width - room.Width) / 2;
    for (int y = 0; y < int(map["height"]); ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y * width + x);
            EXPECT_EQ(floor[at], room.HasFloor(x - margin, y - margin) ? 37 : 0) << x << "," << y;
            const int tile = engine::TileAt(room, x - margin, y - margin);
            EXPECT_EQ(walls[at], tile == 0 ? 0 : 1 + engine::AtlasIndexOf(tile, engine::AtlasLayer::Wall));
        }
    }
    EXPECT_EQ(walls[size_t((2 + margin) * width + 4 + margin)], 1 + 32);  // the doorway
    EXPECT_EQ(walls[size_t((4 + margin) * width + 2 + margin)], 1 + 35);  // the window through the left-facing wall
}

// A folder whose name holds characters an XML attribute has to escape, the
// map's path to its tileset:
// written as character references, read back by the editor as they are.
TEST_F(TiledReadsBack, FolderNamesWithLineBreaksAndTabs) {
    Exported e;
    const std::string texture = e.Dir.File("texture.bmp");
    testkit::WriteStripedTexture(texture);
    const std::string folder = e.Dir.File("new\nline\ttab & <more>");
    fs::create_directory(folder);
    ExportOptions options;
    options.Texture = texture;
    options.OutDir = e.Dir.File("tiles");
    options.Format = OutputFormat::Png;
    options.TilesetFile = folder + "/walls.tsx";
    options.MapFile = e.Dir.File("room.tmx");
    RunExport(options);
    const nlohmann::json map = ExportJson("map", options.MapFile);
    ASSERT_EQ(map["tilesets"].size(), 1u);
    EXPECT_EQ(map["tilesets"][0]["source"], "new\nline\ttab & <more>/walls.tsx");
    const nlohmann::json tileset = ExportJson("tileset", options.TilesetFile);
    EXPECT_EQ(tileset["image"], "walls.png");
}

// What XML cannot hold at all (control characters, bytes that are not
// UTF-8) is refused with a message; no tile, tileset or map is written.
TEST(TiledFiles, PathsXmlCannotHoldAreRefused) {
    for (const std::string& folder : {std::string("bad\x01name"), std::string("bad\xFFname")}) {
        TempDir dir;
        const std::string texture = dir.File("texture.bmp");
        testkit::WriteStripedTexture(texture);
        ExportOptions options;
        options.Texture = texture;
        options.OutDir = dir.File(folder);
        options.Format = OutputFormat::Png;
        options.TilesetFile = options.OutDir + "/walls.tsx";
        options.MapFile = dir.File("room.tmx");
        try {
            RunExport(options);
            ADD_FAILURE() << "no error";
        } catch (const RenderError& error) {
            const std::string why = folder.find('\x01') != std::string::npos ? "control character 0x01"
                                                                              : "byte 0xFF, which is not UTF-8";
            EXPECT_EQ(std::string(error.what()), "Cannot write " + options.MapFile + ": the path " + folder +
                                                     "/walls.tsx holds " + why +
                                                     ", which the file cannot hold (rename it)");
        }
        EXPECT_FALSE(fs::exists(options.TilesetFile));
        EXPECT_FALSE(fs::exists(options.MapFile));
        EXPECT_FALSE(fs::exists(options.OutDir));  // refused before the out folder is made
    }
    // Beside the map, the tileset names no folder at all, nor does it name
    // its atlas beside it.
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    testkit::WriteStripedTexture(texture);
    ExportOptions options;
    options.Texture = texture;
    options.OutDir = dir.File("bad\x01name");
    options.Format = OutputFormat::Png;
    options.TilesetFile = options.OutDir + "/walls.tsx";
    options.MapFile = options.OutDir + "/room.tmx";
    RunExport(options);
    EXPECT_EQ(Value(Tags(ReadText(options.TilesetFile), "image")[0], "source"), "walls.png");
    EXPECT_EQ(Attribute(ReadText(options.MapFile), "tileset", "source"), "walls.tsx");
}

}  // namespace
}  // namespace tesmoral::exporter
