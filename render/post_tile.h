#pragma once

#include <array>
#include <cstdint>

#include "render/rect.h"
#include "render/surface.h"

namespace tesmoral {

class Renderer;

// The post is a piece of the right-facing wall: all T layers of T strips of
// its face, the strips around the junction. Drawn where the full wall draws
// them, from the same texture columns, it has the wall's top and its front
// face (facing down-right); where the strips stop at its near end, the first
// strip of each layer shows whole, as the end of a half wall does, and makes
// its face towards down-left. It needs no move on the shared canvas.
//
// The first of its strips: the T strips centred on the junction (strips 7
// and 8 meet there); an odd T leans half a strip up-right. Strips first ..
// first + T - 1 all lie within the wall's 16.
int32_t PostFirstStrip(int32_t thickness);

// The post's ground shadow outline: the right-facing wall's, with its far
// end (P0, P1, P2, P5) moved to the post's last strip and its near end (P3,
// P4) to its first. Like the wall's, it starts right of the post's front
// edge and far end, so it never covers the post. The post's far end is at
// the junction, not at a cell edge where a neighbour goes on, so Adjacent
// Walls keeps the band beyond it, as for a half wall drawn from texture
// column 0. Its rows reach from a row below the back of the post's ground to
// the front of it, as the wall's do: 2T - 2 rows, so a post one layer thick
// (standing on a single row) casts no shadow.
std::array<Point, 6> PostShadowOutline(int32_t height, int32_t thickness, int32_t shadowLength);

// The post of a renderer's last pass as a W x V tile picture, drawn with the
// pass's own steps on a surface of its own: strips copied from imgConverted
// as the face projection copies them (H and T from the bar positions, as
// there), then the shadow outline filled with the SHADOW checker anchored at
// the picture's origin (from the mirrors, as the shadow steps take them),
// unless the shadow type is No Shadows. The renderer is only read: its
// surfaces, registers and strip stay as the pass left them. An empty
// surface before the first pass.
Surface DrawPostTile(const Renderer& renderer);

}  // namespace tesmoral
