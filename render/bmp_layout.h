#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "render/colour.h"

namespace tesmoral {

// What the headers of a BMP file say about its pixel data, checked and
// ready for the pixel decoders.
struct BmpLayout {
    int32_t Width = 0;
    int32_t Height = 0;     // number of rows, always positive
    bool TopDown = false;   // first stored row is the top row
    int32_t BitsPerPixel = 0;
    uint32_t Compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
    // The colour table for 8 bits per pixel or fewer, black past its end, so
    // that any index of up to 8 bits can be looked up without a check.
    std::array<Colour, 256> Palette{};
    // Red, green and blue masks of 16-bit pixels and of 32-bit bit fields.
    std::array<uint32_t, 3> Masks{};
    size_t PixelStart = 0;  // offset of the pixel data in the file (may be past its end)

    // Bytes per stored row: rows are padded to a multiple of 4 bytes.
    size_t Stride() const { return (size_t(Width) * size_t(BitsPerPixel) + 31) / 32 * 4; }
};

}  // namespace tesmoral
