/*
 * Serialises a surface into one in-memory BMP: header fields at fixed offsets, then the pixel
 * rows.
 */
#include "render/bmp_writer.h"

#include "render/little_endian.h"

namespace tesmoral {

namespace {

constexpr uint32_t kHeaderSize = 54;

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Surface& picture) {
    const uint32_t width = uint32_t(picture.Width());
    const uint32_t height = uint32_t(picture.Height());
    // Rounds 3 bytes per pixel up to a multiple of 4: width 5 gives 15, stored as 16.
    const uint32_t rowSize = (3 * width + 3) & ~3u;
    const uint32_t imageSize = rowSize * height;

    std::vector<uint8_t> out(size_t(kHeaderSize) + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLe32(out, 2, kHeaderSize + imageSize);
    PutLe32(out, 10, kHeaderSize);
    PutLe32(out, 14, 40);
    PutLe32(out, 18, width);
    PutLe32(out, 22, height);
    PutLe16(out, 26, 1);
    PutLe16(out, 28, 24);
    PutLe32(out, 34, imageSize);
    // Compression, resolutions and colour counts stay 0.

    size_t at = kHeaderSize;
    // Signed, so that the loop can end at -1 once surface row 0 is written, last in the file.
    for (int32_t y = int32_t(height) - 1; y >= 0; --y) {
        const Cell* row = picture.Row(y);
        for (uint32_t x = 0; x < width; ++x) {
            const Colour c = ColourOf(row[x]);
            out[at + 3 * x] = BlueOf(c);
            out[at + 3 * x + 1] = GreenOf(c);
            out[at + 3 * x + 2] = RedOf(c);
        }
        // Steps over the padding too, still 0 from the vector's fill.
        at += rowSize;
    }
    return out;
}

}  // namespace tesmoral
