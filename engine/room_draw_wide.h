#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/room_layout.h"
#include "render/rect.h"
#include "render/renderer.h"

namespace tesmoral::engine {

// Whether this processor runs DrawRoomPartWide (x86-64 with AVX-512 F and
// BW, and an operating system that keeps their registers).
bool WideRoomDrawAvailable();

// DrawRoomPart with 512-bit vectors, the same pixels: front to back, each
// tile row is read only where the tiles in front leave pixels open, and its
// ink is tested and its cells copied sixteen at a time under a mask, so that
// nothing is read twice and no ink is kept between calls. Call it only where
// WideRoomDrawAvailable(); elsewhere it draws nothing.
void DrawRoomPartWide(const Renderer& renderer, const RoomLayout& layout, const Rect& area, uint32_t* pixels,
                      ptrdiff_t stride);

}  // namespace tesmoral::engine
