// RLE8 and RLE4 pixel data: runs, literal runs, escapes, and data that
// tries to leave the row, the picture or the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/bmp_reader.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral {
namespace {

using testkit::BmpSpec;
using testkit::WriteBmp;

constexpr Colour c0 = 0x101010;  // colour 0: what pixels without data take
constexpr Colour c1 = 0xFF0000;
constexpr Colour c2 = 0x00FF00;
constexpr Colour c3 = 0x0000FF;

Picture DecodeRle(int bpp, int32_t width, int32_t height, std::vector<uint8_t> data, size_t gap = 0) {
    BmpSpec spec;
    spec.Width = width;
    spec.Height = height;
    spec.BitsPerPixel = uint16_t(bpp);
    spec.Compression = bpp == 8 ? 1 : 2;
    spec.Palette = {c0, c1, c2, c3};
    spec.EncodedPixels = std::move(data);
    spec.Gap = gap;
    const std::vector<uint8_t> bytes = WriteBmp(spec);
    return ReadBmp(bytes.data(), bytes.size());
}

TEST(BmpRle, Rle8RunsLiteralsAndEscapes) {
    const std::vector<uint8_t> data = {
        0x03, 0x01,                    // bottom row: three of 1
        0x00, 0x00,                    // end of line
        0x00, 0x03, 2, 3, 1, 0x00,     // literal run of 3, padded to an even count
        0x00, 0x00,                    // end of line
        0x00, 0x02, 0x01, 0x00,        // delta: one to the right
        0x01, 0x02,                    // one of 2
        0x00, 0x01,                    // end of bitmap
    };
    const std::vector<Colour> expected = {c0, c2, c0, c0,  // top row
                                          c2, c3, c1, c0,  //
                                          c1, c1, c1, c0};
    const Picture picture = DecodeRle(8, 4, 3, data);
    EXPECT_EQ(picture.BitsPerPixel, 8);
    EXPECT_EQ(picture.Pixels, expected);
    EXPECT_EQ(DecodeRle(8, 4, 3, data, 10).Pixels, expected) << "pixels read from the offset past a gap";
}

TEST(BmpRle, Rle4AlternatesNibblesAndPadsLiteralsToWords) {
    const std::vector<uint8_t> data = {
        0x06, 0x12,                          // bottom row: 1 2 1 2 1 2
        0x00, 0x00,                          //
        0x00, 0x05, 0x12, 0x30, 0x10, 0x00,  // literal run of 5: 3 bytes, padded to 4
        0x01, 0x20,                          // one of 2: must land at x = 5
        0x00, 0x01,
    };
    EXPECT_EQ(DecodeRle(4, 6, 2, data).Pixels,
              (std::vector<Colour>{c1, c2, c3, c0, c1, c2,  //
                                   c1, c2, c1, c2, c1, c2}));
    // A literal run of odd length: 3 pixels in 2 bytes, no padding, next run at x = 3.
    EXPECT_EQ(DecodeRle(4, 4, 1, {0x00, 0x03, 0x31, 0x20, 0x01, 0x30, 0x00, 0x01}).Pixels,
              (std::vector<Colour>{c3, c1, c2, c3}));
}

struct RleCase {
    const char* name;
    int bpp;
    std::vector<uint8_t> data;
    std::vector<Colour> expected;  // 4 x 2, top row first
};

class BmpRleEdges : public testing::TestWithParam<RleCase> {};

TEST_P(BmpRleEdges, StayInsideThePicture) {
    EXPECT_EQ(DecodeRle(GetParam().bpp, 4, 2, GetParam().data).Pixels, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BmpRleEdges,
    testing::Values(
        RleCase{"RunPastTheRowIsDroppedNotWrapped", 8, {0xC8, 1, 0, 0, 2, 2, 0, 1}, {c2, c2, c0, c0, c1, c1, c1, c1}},
        RleCase{"DeltaPastTheRightEdgeDropsTheRestOfTheRow", 8, {0, 2, 0xFF, 0, 2, 3, 0, 0, 1, 1, 0, 1},
                {c1, c0, c0, c0, c0, c0, c0, c0}},
        RleCase{"DeltaPastTheTopEndsTheData", 8, {1, 1, 0, 2, 0, 0xFF, 2, 2}, {c0, c0, c0, c0, c1, c0, c0, c0}},
        RleCase{"DeltaMovesRightAndUp", 8, {0, 2, 2, 1, 1, 3, 0, 1}, {c0, c0, c3, c0, c0, c0, c0, c0}},
        RleCase{"LiteralCutByTheEndOfTheData", 8, {0, 5, 1, 2}, {c0, c0, c0, c0, c1, c2, c0, c0}},
        RleCase{"LiteralPastTheRowIsDropped", 8, {0, 6, 1, 2, 3, 1, 2, 3, 1, 2, 0, 1},
                {c0, c0, c0, c0, c1, c2, c3, c1}},
        RleCase{"IndicesPastTheTableAreBlack", 8, {2, 0xC8, 0, 3, 3, 0xFF, 4, 0}, {c0, c0, c0, c0, kBlack, kBlack, c3, kBlack}},
        RleCase{"NoEndOfBitmap", 8, {4, 1}, {c0, c0, c0, c0, c1, c1, c1, c1}},
        RleCase{"LoneTrailingByte", 8, {4, 1, 0}, {c0, c0, c0, c0, c1, c1, c1, c1}},
        RleCase{"DeltaCutShort", 8, {1, 1, 0, 2, 1}, {c0, c0, c0, c0, c1, c0, c0, c0}},
        RleCase{"EndsOfLinePastTheTop", 8, {0, 0, 0, 0, 0, 0, 4, 1}, {c0, c0, c0, c0, c0, c0, c0, c0}},
        RleCase{"Rle4RunPastTheRow", 4, {0xFF, 0x12, 0, 0, 2, 0x33}, {c3, c3, c0, c0, c1, c2, c1, c2}},
        RleCase{"Rle4IndicesPastTheTableAreBlack", 4, {4, 0xF3, 0, 0, 0, 3, 0x45, 0x10}, {kBlack, kBlack, c1, c0, kBlack, c3, kBlack, c3}},
        RleCase{"Rle4LiteralCutByTheEndOfTheData", 4, {0, 4, 0x12}, {c0, c0, c0, c0, c1, c2, c0, c0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tesmoral
