#pragma once

#include <string>
#include <vector>

namespace tesmoral::exporter {

// The isometric map the tiles are made for: 2:1 diamonds 64 x 32 pixels,
// whose edges (32 across, 16 up or down) are exactly as long as one wall
// face of a tile.
constexpr int kMapCellWidth = 64;
constexpr int kMapCellHeight = 32;

struct TileOffset {
    int X = 0;
    int Y = 0;
};

// Every tile is built around one junction point: the point where the two
// walls of the X junction cross, the middle of a straight wall, the inner
// point of a corner. It lies at column T + 15 (the split column) and on the
// ground line through the middle of the wall's thickness, row
// H + 7 + (T - 1) / 2. The map editor draws a tile with its bottom-left
// corner on the bottom-left corner of its cell's bounding box; this offset
// moves the junction point onto the cell's top corner, a grid vertex, so
// that every wall stands along cell edges and neighbouring tiles join.
TileOffset WallTileOffset(int thickness, int height);

// The junction point itself, in tile pixels.
TileOffset WallJunction(int thickness, int height);

struct TilesetTile {
    int Id = 0;         // tile k has the id k - 1
    std::string Image;  // file name relative to the tileset file
};

struct TilesetSpec {
    std::string Name;
    int TileWidth = 0;
    int TileHeight = 0;
    TileOffset Offset;
    std::vector<TilesetTile> Tiles;
};

// The tileset file (an image collection) in the map editor's XML format.
std::string TilesetXml(const TilesetSpec& spec);

}  // namespace tesmoral::exporter
