/*
 * Encodes a generated picture with the default and four explicit encodings, decodes each result
 * with libpng and expects the same size and pixels back, so neither filter nor compression level
 * may change the image.
 */
#include "engine/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

namespace tesmoral::engine {
namespace {

RgbaPicture Decode(const std::vector<uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << image.message;
    // Set after the header is read, because that call fills in the file's own format; the
    // finishing call then converts to RGBA.
    image.format = PNG_FORMAT_RGBA;
    RgbaPicture out(int32_t(image.width), int32_t(image.height));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr)) << image.message;
    return out;
}

TEST(PngEncoder, EveryEncodingKeepsEveryPixel) {
    RgbaPicture picture(37, 21);  // odd sizes: rows are not padded
    for (int32_t y = 0; y < picture.Height; ++y) {
        for (int32_t x = 0; x < picture.Width; ++x) {
            if ((x * 7 + y * 3) % 5 == 0) continue;  // transparent black
            uint8_t* p = picture.At(x, y);
            // Red peaks at 36 * 7 = 252 and green at 20 * 11 = 220, so neither wraps.
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 11);
            p[2] = uint8_t(x ^ y);
            p[3] = 0xFF;
        }
    }
    for (const PngEncoding encoding :
         {PngEncoding{}, PngEncoding{1, PngFilter::Sub}, PngEncoding{6, PngFilter::Adaptive},
          PngEncoding{9, PngFilter::Adaptive}, PngEncoding{0, PngFilter::None}}) {
        const std::vector<uint8_t> bytes = EncodePng(picture, encoding);
        // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes; stopping here on a
        // shorter result keeps the two reads below in bounds.
        ASSERT_GT(bytes.size(), 33u);
        EXPECT_EQ(bytes[24], 8);  // bit depth
        EXPECT_EQ(bytes[25], 6);  // colour type RGBA
        const RgbaPicture back = Decode(bytes);
        EXPECT_EQ(back.Width, picture.Width);
        EXPECT_EQ(back.Height, picture.Height);
        EXPECT_EQ(back.Pixels, picture.Pixels) << encoding.ZlibLevel << " " << int(encoding.Filter);
    }
}

TEST(PngEncoder, EmptyPictureIsRefused) { EXPECT_ANY_THROW(EncodePng(RgbaPicture(0, 5))); }

}  // namespace
}  // namespace tesmoral::engine
