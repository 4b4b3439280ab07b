#pragma once

#include <cstdint>

namespace tesmoral {

// A 24-bit RGB colour, 0x00RRGGBB.
using Colour = uint32_t;

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

constexpr Colour MakeColour(uint8_t r, uint8_t g, uint8_t b) {
    return (Colour(r) << 16) | (Colour(g) << 8) | Colour(b);
}
constexpr uint8_t RedOf(Colour c) { return uint8_t(c >> 16); }
constexpr uint8_t GreenOf(Colour c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(Colour c) { return uint8_t(c); }

// A surface cell: the colour in the low 24 bits plus an "ink" flag in bit 24
// that records how the pixel got there. Wall faces (pixels that came from the
// texture) and the black squares of a shadow carry ink; white fills and the
// white squares of a shadow do not. A shadow's black squares also carry the
// shadow flag in bit 25, so that a black wall pixel and a shadow square stay
// apart. The flags never change a colour: the tile files and the preview show
// only the low 24 bits. They let an exporter tell wall from shadow from
// background exactly, without guessing from colours.
using Cell = uint32_t;

constexpr Cell kInk = 0x01000000;
constexpr Cell kShadowInk = 0x02000000;
constexpr Cell kColourMask = 0x00FFFFFF;

constexpr Colour ColourOf(Cell c) { return c & kColourMask; }
constexpr bool HasInk(Cell c) { return (c & kInk) != 0; }
constexpr bool IsShadowCell(Cell c) { return (c & kShadowInk) != 0; }
constexpr Cell InkCell(Colour c) { return (c & kColourMask) | kInk; }
constexpr Cell PlainCell(Colour c) { return c & kColourMask; }
// A black square of a shadow's dither.
constexpr Cell kShadowCell = InkCell(kBlack) | kShadowInk;

// A pixel of a floor piece carries the floor flag in bit 26 and no ink. Ink
// is what every reader of wall tiles takes for a wall or a shadow square
// (the room's wall and shadow layers, the tile sheets, IsWallCell), so a
// floor pixel with ink would be drawn as a wall. Without any flag it would
// be plain ground, which a room leaves transparent, and a white floor texel
// would look like the white around the diamond. The flag says "opaque
// ground": a room draws such pixels as its bottom layer, under the shadows
// and the walls, and nothing that looks for ink ever sees them.
constexpr Cell kFloorFlag = 0x04000000;
constexpr bool IsFloorCell(Cell c) { return (c & kFloorFlag) != 0; }
constexpr Cell FloorCell(Colour c) { return (c & kColourMask) | kFloorFlag; }
static_assert((kFloorFlag & (kInk | kShadowInk | kColourMask)) == 0);

}  // namespace tesmoral
