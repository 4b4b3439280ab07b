#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/tools/export_fixture.h"
#include "tools/example_map.h"
#include "tools/export_run.h"
#include "tools/tiled_tileset.h"
#include "tools/xml_text.h"

namespace tesmoral::exporter {
namespace {

namespace fs = std::filesystem;
using testkit::TempDir;

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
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

struct Exported {
    TempDir Dir;
    std::string Tileset;
    std::string Map;
};

// Tiles in <root>/tiles, the tileset and the map in <root>/maps.
void ExportWithTileset(Exported& e, int height, int thickness, const std::array<bool, kTileCount>& tiles, bool map) {
    const std::string texture = e.Dir.File("texture.bmp");
    testkit::WriteStripedTexture(texture);
    fs::create_directory(e.Dir.File("maps"));
    e.Tileset = e.Dir.File("maps/walls.tsx");
    e.Map = e.Dir.File("maps/room.tmx");
    ExportOptions options;
    options.Texture = texture;
    options.OutDir = e.Dir.File("tiles");
    options.Height = height;
    options.Thickness = thickness;
    options.Format = OutputFormat::Png;
    options.Tiles = tiles;
    options.TilesetFile = e.Tileset;
    if (map) options.MapFile = e.Map;
    RunExport(options);
}

TEST(TiledFiles, TilesetIsAnImageCollectionOfTheWrittenTiles) {
    Exported e;
    std::array<bool, kTileCount> tiles{};
    tiles[1] = tiles[4] = tiles[14] = true;  // tiles 2, 5 and 15
    ExportWithTileset(e, 64, 3, tiles, false);
    const std::string tsx = ReadText(e.Tileset);

    EXPECT_EQ(Attribute(tsx, "tileset", "name"), "walls");
    EXPECT_EQ(Attribute(tsx, "tileset", "tilewidth"), "73");
    EXPECT_EQ(Attribute(tsx, "tileset", "tileheight"), "82");
    EXPECT_EQ(Attribute(tsx, "tileset", "tilecount"), "3");
    EXPECT_EQ(Attribute(tsx, "tileset", "columns"), "0");
    EXPECT_EQ(Attribute(tsx, "grid", "orientation"), "isometric");
    EXPECT_EQ(Attribute(tsx, "grid", "width"), "64");
    EXPECT_EQ(Attribute(tsx, "grid", "height"), "32");
    // Junction point (18, 72) of a 73 x 82 tile onto the top corner of a 64 x 32 cell.
    EXPECT_EQ(Attribute(tsx, "tileoffset", "x"), "14");
    EXPECT_EQ(Attribute(tsx, "tileoffset", "y"), "-22");

    const std::vector<std::string> ids = Tags(tsx, "tile");
    const std::vector<std::string> images = Tags(tsx, "image");
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_EQ(images.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"1", "../tiles/junct02.png"}, {"4", "../tiles/junct05.png"}, {"14", "../tiles/junct15.png"}};
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(Value(ids[i], "id"), expected[i].first);
        EXPECT_EQ(Value(images[i], "width"), "73");
        EXPECT_EQ(Value(images[i], "height"), "82");
        EXPECT_EQ(Value(images[i], "source"), expected[i].second);
        EXPECT_TRUE(fs::exists(fs::path(e.Tileset).parent_path() / Value(images[i], "source")));
    }
    // Each image belongs to the tile entry before it.
    EXPECT_LT(tsx.find(ids[2]), tsx.find(images[2]));
    EXPECT_LT(tsx.find(images[1]), tsx.find(ids[2]));
}

TEST(TiledFiles, OffsetPutsTheJunctionPointOnTheCellsTopCorner) {
    // The editor draws a tile with its bottom-left corner on the bottom-left
    // corner of the cell's 64 x 32 box, moved by the offset.
    for (int t = 1; t <= 16; ++t) {
        for (int h : {16, 65, 132}) {
            const TileOffset offset = WallTileOffset(t, h);
            const TileOffset junction = WallJunction(t, h);
            const int tileHeight = h + t + 15;
            EXPECT_EQ(offset.X + junction.X, 32);
            EXPECT_EQ(32 - tileHeight + offset.Y + junction.Y, 0);
            EXPECT_EQ(junction.X, t + 15);  // the split column of the tees, X junction and corners
        }
    }
}

TEST(TiledFiles, ExampleMapUsesTheTilesetOnAnIsometricGrid) {
    Exported e;
    ExportWithTileset(e, 40, 5, ExportOptions::AllTiles(), true);
    const std::string tmx = ReadText(e.Map);

    EXPECT_EQ(Attribute(tmx, "map", "orientation"), "isometric");
    EXPECT_EQ(Attribute(tmx, "map", "tilewidth"), "64");
    EXPECT_EQ(Attribute(tmx, "map", "tileheight"), "32");
    EXPECT_EQ(Attribute(tmx, "tileset", "firstgid"), "1");
    EXPECT_EQ(Attribute(tmx, "tileset", "source"), "walls.tsx");
    const int width = std::stoi(Attribute(tmx, "map", "width"));
    const int height = std::stoi(Attribute(tmx, "map", "height"));

    const std::vector<std::string> layers = Tags(tmx, "layer");
    std::vector<std::string> names;
    std::set<int> used;
    std::vector<int> merged(size_t(width * height), 0);
    size_t dataFrom = 0;
    for (const std::string& layer : layers) {
        const std::string name = Value(layer, "name");
        names.push_back(name);
        EXPECT_EQ(Value(layer, "width"), std::to_string(width));
        EXPECT_EQ(Value(layer, "height"), std::to_string(height));
        // T = 5: Corner #3 is drawn 11 columns left in its tile, Corner #4 6 rows up.
        EXPECT_EQ(Value(layer, "offsetx"), name == "Corner #3" ? "11" : "<none>") << name;
        EXPECT_EQ(Value(layer, "offsety"), name == "Corner #4" ? "6" : "<none>") << name;
        const int onlyTile = name == "Corner #3" ? 10 : name == "Corner #4" ? 11 : 0;

        const std::string open = "<data encoding=\"csv\">";
        const size_t begin = tmx.find(open, tmx.find(layer, dataFrom));
        const size_t end = tmx.find("</data>", begin);
        ASSERT_NE(end, std::string::npos) << name;
        dataFrom = end;
        const std::vector<int> cells = Numbers(tmx.substr(begin + open.size(), end - begin - open.size()));
        ASSERT_EQ(cells.size(), size_t(width * height)) << name;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] == 0) continue;
            EXPECT_EQ(merged[i], 0) << "two layers fill cell " << i;
            merged[i] = cells[i];
            used.insert(cells[i]);
            if (onlyTile != 0) {
                EXPECT_EQ(cells[i], onlyTile) << name;
            } else {
                EXPECT_NE(cells[i], 10);
                EXPECT_NE(cells[i], 11);
            }
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Corner #4", "Walls", "Corner #3", "Walls in front"}));
    EXPECT_EQ(used, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}));
    const std::vector<int> tiles = ExampleMapTiles();
    EXPECT_EQ(std::set<int>(tiles.begin(), tiles.end()), used);
}

TEST(TiledFiles, NamesAndPathsAreEscaped) {
    EXPECT_EQ(XmlEscaped("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&apos;");
    TilesetSpec spec;
    spec.Name = "R&D";
    spec.Tiles.push_back(TilesetTile{0, "tiles & more/junct01.png"});
    const std::string xml = TilesetXml(spec);
    EXPECT_NE(xml.find("name=\"R&amp;D\""), std::string::npos);
    EXPECT_NE(xml.find("source=\"tiles &amp; more/junct01.png\""), std::string::npos);
}

}  // namespace
}  // namespace tesmoral::exporter
