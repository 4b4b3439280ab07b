/*
 * Turns a surface into PNG bytes held in memory: the cells are first unpacked into an RGBA buffer,
 * then libpng runs twice over that buffer, once to measure and once to write.
 */
#include "tools/png_file.h"

#include <png.h>

#include "render/render_error.h"

namespace tesmoral::exporter {

std::vector<uint8_t> EncodePngRgba(const Surface& picture) {
    const int32_t width = picture.Width();
    const int32_t height = picture.Height();
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    size_t at = 0;
    for (int32_t y = 0; y < height; ++y) {
        const Cell* row = picture.Row(y);
        for (int32_t x = 0; x < width; ++x, at += 4) {
            // The step of at sits in the loop header, so a skipped cell still moves on four bytes
            // and later pixels keep their place.
            if (!HasInk(row[x])) continue;  // stays transparent black
            const Colour c = ColourOf(row[x]);
            rgba[at] = RedOf(c);
            rgba[at + 1] = GreenOf(c);
            rgba[at + 2] = BlueOf(c);
            rgba[at + 3] = 0xFF;
        }
    }

    // libpng's simplified interface: 8-bit sRGB samples are written as they
    // are, alpha not premultiplied. The first call asks for the size.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The row stride of 0 tells libpng that rows are packed without padding, width * 4 bytes each,
    // as rgba is laid out.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) || size == 0) {
        png_image_free(&image);
        throw RenderError("Cannot encode PNG image");
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        throw RenderError("Cannot encode PNG image");
    }
    // The second call sets size to the bytes it wrote, so the vector ends where the PNG does.
    bytes.resize(size);
    return bytes;
}

}  // namespace tesmoral::exporter
