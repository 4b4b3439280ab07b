#pragma once

#include "render/colour.h"
#include "render/map_cell.h"
#include "render/picture.h"
#include "render/rect.h"
#include "render/surface.h"
#include "render/tile_canvas.h"

namespace tesmoral {

// The shade of a floor without a texture: a mid grey, plainly neither the
// white ground around the tiles nor the black of a shadow square.
constexpr Colour kPlainFloorColour = MakeColour(0x80, 0x80, 0x80);

// The floor of one map cell as a picture: its cell's diamond (map_cell.h)
// in a 64 x 32 picture whose pixel kFloorTileJunction is the cell's centre.
// The diamond's pixels are FloorCell cells (colour.h): opaque ground, never
// ink, so never taken for a wall or a shadow; the pixels around it are plain
// white ground, as in the wall tiles.
constexpr Point kFloorTileJunction{kMapCellWidth / 2, kMapCellHeight / 2};

struct FloorTile {
    Surface Picture;  // kMapCellWidth x kMapCellHeight
    // The picture's top-left corner on the shared canvas, which puts its
    // junction on the canvas's junction, the pixel every wall tile's lies on.
    // It may lie left of or above the canvas: the diamond reaches 32 columns
    // left of the junction, further than a thin wall's canvas does.
    Point At;
};

// The floor piece for tiles on canvas. With a texture (not empty), each
// diamond pixel shows the texel FloorTexel (floor_texture_map.h) gives for
// it, which makes the one picture the seamless floor of every cell; without
// one (nullptr or an empty picture), every diamond pixel is
// kPlainFloorColour.
FloorTile DrawFloorTile(const Picture* texture, const TileCanvas& canvas);

}  // namespace tesmoral
