// The Tiled tileset and map as files, and as the real map editor reads them
// back (tiled --export-tileset json, --export-map json) when it is installed.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/floor_plan.h"
#include "engine/tile_sheet.h"
#include "engine/tiled_writer.h"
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

TEST(TiledFiles, TilesetHasTheWrittenTilesAndAnEdgeWangSet) {
    Exported e;
    const WallSettings settings = Walls(64, 3);
    ExportWithTileset(e, settings, Tiles({2, 5, 7, 15}), false);
    const std::string tsx = ReadText(e.Tileset);
    const TileCanvas canvas = CanvasFor(settings);

    EXPECT_EQ(Attribute(tsx, "tileset", "name"), "walls");
    EXPECT_EQ(Attribute(tsx, "tileset", "tilewidth"), std::to_string(canvas.Width));
    EXPECT_EQ(Attribute(tsx, "tileset", "tileheight"), std::to_string(canvas.Height));
    EXPECT_EQ(Attribute(tsx, "tileset", "tilecount"), "4");
    EXPECT_EQ(Attribute(tsx, "tileset", "columns"), "0");
    EXPECT_EQ(Attribute(tsx, "grid", "orientation"), "isometric");
    EXPECT_EQ(Attribute(tsx, "grid", "width"), "64");
    EXPECT_EQ(Attribute(tsx, "grid", "height"), "32");
    // The junction (18, 72) of an 88 x 90 canvas onto the centre of a 64 x 32
    // cell: the editor puts the picture's bottom-left corner on the cell
    // box's, then moves it by the offset.
    EXPECT_EQ(canvas.Width, 88);
    EXPECT_EQ(canvas.Height, 90);
    EXPECT_EQ(Attribute(tsx, "tileoffset", "x"), "14");
    EXPECT_EQ(Attribute(tsx, "tileoffset", "y"), "2");
    EXPECT_EQ(tsx.find("<transformations"), std::string::npos);

    const std::vector<std::string> ids = Tags(tsx, "tile");
    const std::vector<std::string> images = Tags(tsx, "image");
    ASSERT_EQ(ids.size(), 4u);
    ASSERT_EQ(images.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected = {{"1", "../tiles/junct02.png"},
                                                                      {"4", "../tiles/junct05.png"},
                                                                      {"6", "../tiles/junct07.png"},
                                                                      {"14", "../tiles/junct15.png"}};
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(Value(ids[i], "id"), expected[i].first);
        EXPECT_EQ(Value(images[i], "source"), expected[i].second);
        EXPECT_TRUE(fs::exists(fs::path(e.Tileset).parent_path() / Value(images[i], "source")));
    }

    // The wang set follows the tiles.
    EXPECT_LT(tsx.rfind("</tile>"), tsx.find("<wangsets>"));
    const std::vector<std::string> sets = Tags(tsx, "wangset");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(Value(sets[0], "name"), "Walls");
    EXPECT_EQ(Value(sets[0], "type"), "edge");
    EXPECT_EQ(Value(sets[0], "tile"), "6");
    const std::vector<std::string> colours = Tags(tsx, "wangcolor");
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(Value(colours[0], "name"), "Wall");
    const std::vector<std::string> wangTiles = Tags(tsx, "wangtile");
    const std::vector<std::pair<std::string, std::string>> wangIds = {
        {"1", "0,0,1,0,0,0,1,0"},   // Left Facing Wall: down-right and up-left
        {"4", "1,0,1,0,1,0,0,0"},   // Tee Junction #3: up-right, down-right, down-left
        {"6", "1,0,1,0,1,0,1,0"},   // X Junction
        {"14", "0,0,1,0,0,0,0,0"},  // Half Wall #4: down-right
    };
    ASSERT_EQ(wangTiles.size(), wangIds.size());
    for (size_t i = 0; i < wangTiles.size(); ++i) {
        EXPECT_EQ(Value(wangTiles[i], "tileid"), wangIds[i].first);
        EXPECT_EQ(Value(wangTiles[i], "wangid"), wangIds[i].second);
    }
}

TEST(TiledFiles, MapIsOneCsvLayerChosenByTheNeighbourRule) {
    const std::string plan = "..###\r\n..#.#\r\n###.#\r\n#...#\r\n#####";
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

        const std::vector<std::string> layers = Tags(tmx, "layer");
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(Value(layers[0], "offsetx"), "<none>");
        EXPECT_EQ(Value(layers[0], "offsety"), "<none>");
        const std::string open = "<data encoding=\"csv\">";
        const size_t begin = tmx.find(open);
        const size_t end = tmx.find("</data>", begin);
        ASSERT_NE(end, std::string::npos);
        const std::vector<int> cells = Numbers(tmx.substr(begin + open.size(), end - begin - open.size()));
        ASSERT_EQ(cells.size(), size_t(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(cells[size_t(y * width + x)], engine::TileAt(room, x - margin, y - margin)) << x << "," << y;
            }
        }
        // One line of the CSV per map row.
        EXPECT_EQ(std::count(tmx.begin() + long(begin), tmx.begin() + long(end), '\n'), height + 1);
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
        ASSERT_EQ(tileset["tilewidth"], canvas.Width);
        ASSERT_EQ(tileset["tileheight"], canvas.Height);
        ASSERT_EQ(tileset["grid"]["orientation"], "isometric");
        ASSERT_EQ(tileset["wangsets"].size(), 1u);
        const nlohmann::json& set = tileset["wangsets"][0];
        EXPECT_EQ(set["name"], "Walls");
        EXPECT_EQ(set["type"], "edge");
        ASSERT_EQ(set["colors"].size(), 1u);
        EXPECT_EQ(set["colors"][0]["name"], "Wall");
        ASSERT_EQ(set["wangtiles"].size(), size_t(kTileCount));
        EXPECT_FALSE(tileset.contains("transformations"));

        // The editor puts an image's bottom-left corner on the cell box's and
        // moves it by the offset: the cell centre falls on this pixel.
        const int jx = 32 - tileset["tileoffset"]["x"].get<int>();
        const int jy = canvas.Height - 16 - tileset["tileoffset"]["y"].get<int>();
        for (const nlohmann::json& wangTile : set["wangtiles"]) {
            const int id = wangTile["tileid"];
            const std::vector<int> wangId = wangTile["wangid"];
            const Arms arms = CatalogueTile(id + 1).TileArms;
            ASSERT_EQ(wangId, (std::vector<int>{(arms & kArmUpRight) ? 1 : 0, 0, (arms & kArmDownRight) ? 1 : 0, 0,
                                                 (arms & kArmDownLeft) ? 1 : 0, 0, (arms & kArmUpLeft) ? 1 : 0, 0}))
                << "tile " << id;
            std::string image;
            for (const nlohmann::json& tile : tileset["tiles"]) {
                if (tile["id"] == id) image = tile["image"];
            }
            const testkit::RgbaImage picture =
                testkit::ReadPng((fs::path(e.Tileset).parent_path() / image).string());
            // Wall pixels where each edge of the wang id is a wall; up to T = 8
            // none where it is not (a back edge behind a front wall is hidden).
            const struct {
                int Index, Dx, Dy;
            } edges[] = {{0, 15, -8}, {2, 15, 7}, {4, -16, 7}, {6, -16, -8}};
            for (const auto& edge : edges) {
                const bool opaque = picture.Alpha(jx + edge.Dx, jy + edge.Dy) == 255;
                const bool hidden = (edge.Index == 0 && wangId[2] == 1) || (edge.Index == 6 && wangId[4] == 1);
                if (wangId[size_t(edge.Index)] == 1) {
                    EXPECT_TRUE(opaque) << "tile " << id << " edge " << edge.Index;
                } else if (t <= 8 && !hidden) {
                    EXPECT_FALSE(opaque) << "tile " << id << " edge " << edge.Index;
                }
            }
        }

        const nlohmann::json map = ExportJson("map", e.Map);
        ASSERT_EQ(map["layers"].size(), 1u);
        const std::vector<int> data = map["layers"][0]["data"];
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

// A folder whose name holds characters an XML attribute has to escape:
// written as character references, read back by the editor as they are.
TEST_F(TiledReadsBack, FolderNamesWithLineBreaksAndTabs) {
    Exported e;
    const std::string texture = e.Dir.File("texture.bmp");
    testkit::WriteStripedTexture(texture);
    ExportOptions options;
    options.Texture = texture;
    options.OutDir = e.Dir.File("new\nline\ttab & <more>");
    options.Format = OutputFormat::Png;
    options.Tiles = Tiles({1, 2});
    options.TilesetFile = e.Dir.File("walls.tsx");
    RunExport(options);
    const nlohmann::json tileset = ExportJson("tileset", options.TilesetFile);
    ASSERT_EQ(tileset["tiles"].size(), 2u);
    EXPECT_EQ(tileset["tiles"][0]["image"], "new\nline\ttab & <more>/junct01.png");
    EXPECT_TRUE(fs::exists(e.Dir.Path() / tileset["tiles"][1]["image"].get<std::string>()));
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
        options.TilesetFile = dir.File("walls.tsx");
        options.MapFile = dir.File("room.tmx");
        try {
            RunExport(options);
            ADD_FAILURE() << "no error";
        } catch (const RenderError& error) {
            const std::string why = folder.find('\x01') != std::string::npos ? "control character 0x01"
                                                                              : "byte 0xFF, which is not UTF-8";
            EXPECT_EQ(std::string(error.what()), "Cannot write " + options.TilesetFile + ": the path " + folder +
                                                     "/junct01.png holds " + why +
                                                     ", which the file cannot hold (rename it)");
        }
        EXPECT_FALSE(fs::exists(options.TilesetFile));
        EXPECT_FALSE(fs::exists(options.MapFile));
        EXPECT_TRUE(fs::is_empty(options.OutDir));
    }
    // Beside the tiles, the tileset names no folder at all.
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
    EXPECT_EQ(Value(Tags(ReadText(options.TilesetFile), "image")[0], "source"), "junct01.png");
    EXPECT_EQ(Attribute(ReadText(options.MapFile), "tileset", "source"), "walls.tsx");
}

}  // namespace
}  // namespace tesmoral::exporter
