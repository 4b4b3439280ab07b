#pragma once

#include <cstdint>
#include <optional>

#include "render/colour.h"
#include "render/picture.h"
#include "render/renderer.h"

namespace tesmoral::testkit {

// Texel (x, y) of the test texture: a colour of its own for each of the
// 32 x 170 texels, never white, so every surface pixel tells where it came from.
constexpr Colour TexelColour(int32_t x, int32_t y) { return MakeColour(uint8_t(0x40 + x), uint8_t(y), 0x11); }

// A 32-column texture of the given height with the texel colours above.
inline Picture DistinctTexture(int32_t height) {
    Picture picture;
    picture.Width = 32;
    picture.Height = height;
    picture.Pixels.resize(size_t(32) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < 32; ++x) picture.Pixels[size_t(y) * 32 + size_t(x)] = TexelColour(x, y);
    return picture;
}

struct Settings {
    int32_t h;
    int32_t t;
    int32_t s;
    ShadowType shadows;
};

// Puts a renderer into the state an open leaves: the settings applied with
// the bars at the mirrors' values, and the distinct texture scaled to 32 x H,
// one texel per pixel.
inline void Configure(Renderer& r, const Settings& settings) {
    r.imgImported = DistinctTexture(settings.h);
    ApplySettings(r, WallSettings{settings.h, settings.t, settings.s, settings.shadows});
}

// What a face leaves at surface pixel (x, y), worked out pixel by pixel: the
// texel of the last layer whose strip covers the pixel, or nothing (white).
// sx is the first texture column, n the strips per layer, f the top row of
// strip 0 of layer 0.
inline std::optional<Colour> FaceTexel(bool rightFacing, int32_t t, int32_t h, int32_t n, int32_t f, int32_t sx,
                                       int32_t x, int32_t y) {
    for (int32_t i = t - 1; i >= 0; --i) {
        const int32_t left = rightFacing ? 2 * i : 2 * t - 2 - 2 * i;
        const int32_t xi = x - left;
        if (xi < 0 || xi >= 2 * n) continue;
        const int32_t j = xi / 2;
        const int32_t top = rightFacing ? f + i - j : f + i + j;
        const int32_t row = y - top;
        if (row < 0 || row >= h) continue;
        return TexelColour(sx + xi, row);
    }
    return std::nullopt;
}

// The same as a surface cell: wall pixels carry ink, untouched ones are plain white.
inline Cell FaceCell(bool rightFacing, int32_t t, int32_t h, int32_t n, int32_t f, int32_t sx, int32_t x, int32_t y) {
    const auto texel = FaceTexel(rightFacing, t, h, n, f, sx, x, y);
    return texel ? InkCell(*texel) : PlainCell(kWhite);
}

}  // namespace tesmoral::testkit
