#pragma once

#include "render/surface.h"

namespace tesmoral {

// The SHADOW brush pattern: an 8 x 8 checker whose pixel (x, y) is black when
// x + y is even and white when it is odd. Anchored at a surface's origin it
// turns every second pixel of a filled shadow black. The black squares are
// ink (they must stay opaque when a tile is exported), the white squares
// plain ground. The table is built into the program, so it is always there.
const Pattern8x8& ShadowPattern();

}  // namespace tesmoral
