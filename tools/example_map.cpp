#include "tools/example_map.h"

#include <algorithm>

#include "tools/xml_text.h"

namespace tesmoral::exporter {

namespace {

// Tile numbers.
constexpr int kRightFacing = 1;  // rises to the right: along a map column
constexpr int kLeftFacing = 2;   // falls to the right: along a map row
constexpr int kTee1 = 3;         // right-facing wall, arm up-left behind it
constexpr int kTee2 = 4;         // left-facing wall, arm up-right behind it
constexpr int kTee3 = 5;         // right-facing wall, arm down-right in front
constexpr int kTee4 = 6;         // left-facing wall, arm down-left in front
constexpr int kCross = 7;
constexpr int kCorner1 = 8;      // arms up-left and down-left: the room's right end
constexpr int kCorner2 = 9;      // arms up-left and up-right: the bottom end
constexpr int kCorner3 = 10;     // arms up-right and down-right: the left end
constexpr int kCorner4 = 11;     // arms down-left and down-right: the top end
constexpr int kHalfWall2 = 13;   // a left-facing wall that ends here, arm up-left

// The room on the grid vertices (a, b), 0..kRoom each. A tile stands on the top
// corner of its cell, so vertex (a, b) is the cell (a + margin, b + margin).
// Increasing a runs down-right on the screen (left-facing walls), increasing
// b down-left (right-facing walls).
constexpr int kRoom = 6;

// The room as one grid of tile numbers, Width x Height.
std::vector<int> RoomCells(int width, int margin) {
    std::vector<int> cells(size_t(width * width), 0);
    const auto put = [&cells, width, margin](int a, int b, int tile) {
        cells[size_t((b + margin) * width + a + margin)] = tile;
    };
    // The two walls through the middle and the four sides.
    for (int i = 1; i < kRoom; ++i) {
        put(i, 0, kLeftFacing);
        put(i, kRoom / 2, kLeftFacing);
        put(i, kRoom, kLeftFacing);
        put(0, i, kRightFacing);
        put(kRoom / 2, i, kRightFacing);
        put(kRoom, i, kRightFacing);
    }
    put(0, 0, kCorner4);
    put(kRoom, 0, kCorner1);
    put(0, kRoom, kCorner3);
    put(kRoom, kRoom, kCorner2);
    put(kRoom / 2, 0, kTee4);
    put(kRoom, kRoom / 2, kTee1);
    put(kRoom / 2, kRoom, kTee2);
    put(0, kRoom / 2, kTee3);
    put(kRoom / 2, kRoom / 2, kCross);
    // A short wall from the middle wall into the lower room, ending half-way
    // along the next cell edge.
    put(kRoom / 2, kRoom / 2 + 1, kTee3);
    put(kRoom / 2 + 1, kRoom / 2 + 1, kHalfWall2);
    return cells;
}

std::string WallsLayerName(int index) {
    if (index == 0) return "Walls";
    if (index == 1) return "Walls in front";
    return "Walls in front " + std::to_string(index);
}

}  // namespace

int ExampleMap::TileAt(int x, int y) const {
    for (const MapLayer& layer : Layers) {
        const int tile = layer.Tiles[size_t(y * Width + x)];
        if (tile != 0) return tile;
    }
    return 0;
}

ExampleMap MakeExampleMap(int margin, int corner3Shift, int corner4Lift) {
    ExampleMap map;
    map.Width = kRoom + 1 + 2 * margin;
    map.Height = map.Width;
    const std::vector<int> cells = RoomCells(map.Width, margin);

    // Walk the cells in the editor's drawing order (by x + y, then by x) and
    // open a new layer whenever a tile needs another offset than the layer
    // at hand, so that merging the layers draws everything as one layer would.
    int wallsLayers = 0;
    for (int row = 0; row <= 2 * (map.Width - 1); ++row) {
        for (int x = std::max(0, row - (map.Height - 1)); x <= std::min(row, map.Width - 1); ++x) {
            const int y = row - x;
            const int tile = cells[size_t(y * map.Width + x)];
            if (tile == 0) continue;
            MapLayer wanted;
            if (tile == kCorner3) {
                wanted.Name = "Corner #3";
                wanted.OffsetX = corner3Shift;
            } else if (tile == kCorner4) {
                wanted.Name = "Corner #4";
                wanted.OffsetY = corner4Lift;
            }
            const bool plain = wanted.Name.empty();
            MapLayer* current = map.Layers.empty() ? nullptr : &map.Layers.back();
            const bool fits = current != nullptr && (plain ? current->Name.rfind("Walls", 0) == 0
                                                           : current->Name == wanted.Name);
            if (!fits) {
                if (plain) wanted.Name = WallsLayerName(wallsLayers++);
                wanted.Tiles.assign(cells.size(), 0);
                map.Layers.push_back(wanted);
                current = &map.Layers.back();
            }
            current->Tiles[size_t(y * map.Width + x)] = tile;
        }
    }
    return map;
}

int ExampleMapMargin(int tileWidth, int tileHeight, int junctionX, int junctionY) {
    // Each free cell all round adds 32 pixels above the room's top corner
    // and below its bottom corner, and 64 beside its left and right corners,
    // which already have 32 to the edge of the picture.
    const int above = junctionY;
    const int below = tileHeight - junctionY;
    const int beside = std::max(junctionX, tileWidth - junctionX) - 32;
    return std::max({(above + 31) / 32, (below + 31) / 32, (beside + 63) / 64, 1});
}

std::vector<int> ExampleMapTiles() {
    std::vector<int> tiles;
    for (int tile : RoomCells(kRoom + 1, 0)) {
        if (tile != 0 && std::find(tiles.begin(), tiles.end(), tile) == tiles.end()) tiles.push_back(tile);
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

std::string ExampleMapXml(const ExampleMap& map, const std::string& tilesetSource, int cellWidth, int cellHeight) {
    const std::string w = std::to_string(map.Width);
    const std::string h = std::to_string(map.Height);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<!-- A room built from the wall tiles. Corner #3 and Corner #4 lie on layers of their own,\n"
           "     whose offsets move them back onto the grid; the walls are split around them so\n"
           "     that the layers draw the tiles in the same order as a single layer would. -->\n";
    xml += "<map version=\"1.8\" orientation=\"isometric\" renderorder=\"right-down\" width=\"" + w +
           "\" height=\"" + h + "\" tilewidth=\"" + std::to_string(cellWidth) + "\" tileheight=\"" +
           std::to_string(cellHeight) + "\" infinite=\"0\" nextlayerid=\"" + std::to_string(map.Layers.size() + 1) +
           "\" nextobjectid=\"1\">\n";
    xml += " <tileset firstgid=\"1\" source=\"" + XmlEscaped(tilesetSource) + "\"/>\n";
    int id = 1;
    for (const MapLayer& layer : map.Layers) {
        xml += " <layer id=\"" + std::to_string(id++) + "\" name=\"" + XmlEscaped(layer.Name) + "\" width=\"" + w +
               "\" height=\"" + h + "\"";
        if (layer.OffsetX != 0) xml += " offsetx=\"" + std::to_string(layer.OffsetX) + "\"";
        if (layer.OffsetY != 0) xml += " offsety=\"" + std::to_string(layer.OffsetY) + "\"";
        xml += ">\n  <data encoding=\"csv\">\n";
        for (int y = 0; y < map.Height; ++y) {
            for (int x = 0; x < map.Width; ++x) {
                xml += std::to_string(layer.Tiles[size_t(y * map.Width + x)]);
                if (x + 1 < map.Width || y + 1 < map.Height) xml += ",";
            }
            xml += "\n";
        }
        xml += "</data>\n </layer>\n";
    }
    xml += "</map>\n";
    return xml;
}

}  // namespace tesmoral::exporter
