#pragma once

#include <string>
#include <vector>

namespace tesmoral::exporter {

// One tile layer of the example map: Width x Height cells, row by row, each
// holding a tile number 1..15 or 0 for none, drawn moved by the offset.
struct MapLayer {
    std::string Name;
    int OffsetX = 0;
    int OffsetY = 0;
    std::vector<int> Tiles;
};

// A small isometric map that shows how the tiles join: a closed room with a
// corner at each of its four ends, crossed through the middle by two walls
// that meet the sides in four tees and each other in an X junction, and a
// short wall that leaves one of the inner walls in a tee and ends in a half
// wall.
//
// Corner #3 is drawn moved left and Corner #4 moved up inside their tiles,
// by amounts that depend on the thickness, while a tileset has one offset
// for all its tiles. Those two corners therefore lie on layers of their own
// whose offsets move them back. The map editor draws layer after layer and,
// within a layer, cell after cell from the top of the screen down; the walls
// are split into as many layers as it takes to keep exactly that order.
struct ExampleMap {
    int Width = 0;   // cells
    int Height = 0;  // cells
    std::vector<MapLayer> Layers;

    // The tile number of a cell with all layers merged (0 for none).
    int TileAt(int x, int y) const;
};

// margin: free cells all round the room, so that the tiles, which reach
// above and beside their cells, fit inside the map's picture.
// corner3Shift: columns Corner #3 is moved left in its tile (16 - T);
// corner4Lift: rows Corner #4 is moved up in its tile (8 - T/2 rounded).
ExampleMap MakeExampleMap(int margin, int corner3Shift, int corner4Lift);

// The margin that keeps every tile of the given size whose junction point
// stands on its cell's top corner inside the map's picture: a map renderer
// draws only the map's own diamond area.
int ExampleMapMargin(int tileWidth, int tileHeight, int junctionX, int junctionY);

// The tile numbers the example map uses, ascending.
std::vector<int> ExampleMapTiles();

// The map file in the map editor's XML format. The map uses one tileset,
// the file at tilesetSource (relative to the map file), whose tile k has the
// id k - 1, so a cell holding tile k stores the global id k.
std::string ExampleMapXml(const ExampleMap& map, const std::string& tilesetSource, int cellWidth, int cellHeight);

}  // namespace tesmoral::exporter
