#pragma once

#include <cstdint>

#include "render/rect.h"

namespace tesmoral {

// How a floor texture lies on the ground: once per map cell, its top-left
// corner at the top corner of each cell's diamond, its rows running along
// the map's x axis (towards the diamond's right corner) and its columns
// along the map's y axis (towards the left corner). A map pixel shows the
// texel under its centre: with the pixel at (u, v) cells along the axes from
// the top corner of cell (0, 0), texel (floor(frac(u) * w), floor(frac(v) *
// h)) of a w x h texture.
//
// The texel is a function of the pixel's place on the map alone, so the
// floors of neighbouring cells continue each other. And since a cell is one
// whole repeat of the texture, moving by a cell (32, 16) or (-32, 16)
// pixels adds a whole number to u or v and shows the same texels: every
// cell's floor is the same picture, so one picture stamped on every cell is
// the floor of the whole map, without a seam. A texture of any size fits
// this way; it is shrunk or stretched to the 64 x 32 diamond.
//
// The texel of map pixel (px, py) (counted as in map_cell.h) for a texture
// of width x height texels, both at least 1.
Point FloorTexel(int32_t px, int32_t py, int32_t width, int32_t height);

}  // namespace tesmoral
