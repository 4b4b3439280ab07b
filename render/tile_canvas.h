#pragma once

#include <array>
#include <cstdint>

#include "render/rect.h"
#include "render/tile_catalogue.h"

namespace tesmoral {

// The shared canvas of the tiles as engines use them. In a tile picture the
// junction (where the centre lines of the tile's arms meet on the ground)
// sits at one pixel for every tile but five, which the recipes draw moved
// left or up. On the canvas every tile is moved back, so the junction of all
// fifteen lies on one pixel. The canvas also holds the whole floor diamond
// (kMapCellWidth x kMapCellHeight) centred on the junction, so every piece of
// a room kit fits on it. Width and height are even, so that a centred
// placement needs no half pixels.
struct TileCanvas {
    int32_t Width = 0;
    int32_t Height = 0;
    Point Junction;  // the same pixel for every tile

    // Where tile k's picture (its W x V tile rectangle) goes on the canvas;
    // the post (k = 16), drawn unmoved, goes where the unmoved walls go.
    std::array<Point, kSetTileCount> Placement{};

    friend bool operator==(const TileCanvas&, const TileCanvas&) = default;
};

// The junction of the unmoved tiles in a W x V tile picture at height H and
// thickness T: column T + 15 (the split column of the tees, the X junction
// and the corners) on the ground line through the middle of the thickness,
// row H + 7 + (T - 1) / 2.
Point TileJunction(int32_t height, int32_t thickness);

// The canvas for tiles of W x V pixels at height H and thickness T: the
// moved tiles moved back, and everything moved right by what the floor
// diamond needs left of the junction (32 - (T + 15) columns, rounded up to
// even).
TileCanvas MakeTileCanvas(int32_t tileWidth, int32_t tileHeight, int32_t height, int32_t thickness);

}  // namespace tesmoral
