#pragma once

#include <cstdint>
#include <vector>

#include "render/rect.h"
#include "render/surface.h"

namespace tesmoral::engine {

// An 8-bit RGBA picture, top row first, 4 bytes a pixel: red, green, blue,
// alpha. The engine pictures use only alpha 0 (transparent black) and 255.
struct RgbaPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;

    RgbaPicture() = default;
    RgbaPicture(int32_t width, int32_t height)
        : Width(width), Height(height), Pixels(size_t(width) * size_t(height) * 4, 0) {}

    uint8_t* At(int32_t x, int32_t y) { return Pixels.data() + (size_t(y) * size_t(Width) + size_t(x)) * 4; }
    const uint8_t* At(int32_t x, int32_t y) const {
        return Pixels.data() + (size_t(y) * size_t(Width) + size_t(x)) * 4;
    }
    bool Opaque(int32_t x, int32_t y) const { return At(x, y)[3] != 0; }
};

// The cells of rect of a surface as RGBA: a cell that carries ink (a wall
// pixel or a black shadow square) is opaque with its exact colour; every
// other cell (white background, white shadow squares) is transparent black.
// The colour never decides: a white wall pixel stays opaque white.
RgbaPicture RgbaFromSurface(const Surface& surface, const Rect& rect);

// Copies the opaque pixels of source onto target with source's top-left
// corner at (x, y); parts outside target are left out. Only the pixels of
// source inside area are looked at (the whole picture when area is empty).
void DrawOver(RgbaPicture& target, const RgbaPicture& source, int32_t x, int32_t y, const Rect& area = {});

// The smallest rectangle that holds every opaque pixel (empty when none is).
Rect OpaqueBounds(const RgbaPicture& picture);

}  // namespace tesmoral::engine
