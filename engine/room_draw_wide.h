#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/room_layout.h"
#include "render/rect.h"

namespace tesmoral::engine {

// Whether this processor runs DrawRoomPartWide (x86-64 with AVX-512 F and
// BW, and an operating system that keeps their registers).
bool WideRoomDrawAvailable();

// DrawRoomPart with 512-bit vectors, the same pixels, from the tiles that
// meet area front to back (TilesInArea), walls then shadows: each tile row
// is read only where the pixels drawn before leave pixels open, and its
// cells are tested for the layer and copied sixteen at a time under a mask,
// so that nothing is read twice and nothing is kept between calls. Call it
// only where WideRoomDrawAvailable(); elsewhere it draws nothing.
void DrawRoomPartWide(const std::vector<TileInArea>& walls, const std::vector<TileInArea>& shadows,
                      const Rect& area, uint32_t* pixels, ptrdiff_t stride);

}  // namespace tesmoral::engine
