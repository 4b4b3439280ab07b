// Decoding of every BMP variant the reader accepts: headers, depths, bit
// fields, row order and where the pixels are found.
#include "render/bmp_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/bit_field_channel.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral {
namespace {

using testkit::BmpSpec;
using testkit::WriteBmp;

// Encodes a described picture to BMP bytes in memory, reads it back and compares the pixels, for
// each header size, depth and mask layout that should load. Expected pixels are listed top row
// first whatever the row order in the file, so bottom-up and top-down files share one expectation.
// Paletted cases build indices and a table and look the colours up independently of the reader.
// Further tests check channel scaling on its own, then move the pixel offset around, and the last
// ones cover empty pictures and the largest width.
Picture Decode(const BmpSpec& spec) {
    const std::vector<uint8_t> bytes = WriteBmp(spec);
    return ReadBmp(bytes.data(), bytes.size());
}

// 5 x 3: an odd width, so that rows of every depth need padding.
constexpr int32_t kW = 5;
constexpr int32_t kH = 3;

// The sixteen colours all differ, so a wrong index shows up as a wrong pixel.
const std::vector<Colour> kPalette16 = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::vector<Colour> Palette(size_t entries) {
    std::vector<Colour> palette;
    // From entry 16 on colours are computed; entry 16 is 0x103070 + 0x123456 = 0x2264C6. The mask
    // applies to the computed branch alone and is needed from entry 236, where the sum outgrows 24
    // bits.
    for (size_t i = 0; i < entries; ++i) palette.push_back(i < 16 ? kPalette16[i] : Colour(i * 0x010307 + 0x123456) & 0xFFFFFF);
    return palette;
}

// Indices of a kW x kH picture below `colours`, every entry different from its neighbours.
std::vector<uint32_t> Indices(uint32_t colours) {
    std::vector<uint32_t> v;
    // With 16 colours this starts 3, 10, 1, 8, 15. The remainder keeps each index inside the
    // table, as Lookup needs, and requires `colours` to be above zero. The largest value before
    // the remainder is 14 * 7 + 3 = 101.
    for (uint32_t i = 0; i < uint32_t(kW * kH); ++i) v.push_back((i * 7 + 3) % colours);
    return v;
}

// Does not check the indices, so each must be below the size of the palette. Tests of indices past
// the table write out their expected colours instead.
std::vector<Colour> Lookup(const std::vector<uint32_t>& indices, const std::vector<Colour>& palette) {
    std::vector<Colour> colours;
    for (uint32_t i : indices) colours.push_back(palette[i]);
    return colours;
}

struct PalettedCase {
    const char* name;
    uint32_t headerSize;
    uint16_t bpp;
    size_t entries;  // written into the table (colours-used = entries, 0 for a full table)
    bool topDown;
};

class BmpReaderPaletted : public testing::TestWithParam<PalettedCase> {};

TEST_P(BmpReaderPaletted, LooksUpEveryIndexInTheTable) {
    const PalettedCase& c = GetParam();
    BmpSpec spec;
    spec.HeaderSize = c.headerSize;
    spec.Width = kW;
    // The sign changes only the order of rows in the file. The picture must report the positive
    // height either way.
    spec.Height = c.topDown ? -kH : kH;
    spec.BitsPerPixel = c.bpp;
    spec.Palette = Palette(c.entries);
    // Short tables keep their own count, for example 5 entries at 8 bits. The cases with a 12-byte
    // header all use full tables: 2, 16 and 256 entries for 1, 4 and 8 bits.
    if (c.entries == (size_t(1) << c.bpp)) spec.ColoursUsed = 0;  // 0 means the full table
    spec.Values = Indices(uint32_t(c.entries));

    const Picture picture = Decode(spec);
    EXPECT_EQ(picture.Width, kW);
    EXPECT_EQ(picture.Height, kH);
    EXPECT_EQ(picture.BitsPerPixel, c.bpp);
    EXPECT_EQ(picture.Pixels, Lookup(spec.Values, spec.Palette));
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpReaderPaletted,
                         testing::Values(PalettedCase{"Core1", 12, 1, 2, false},
                                           PalettedCase{"Core4", 12, 4, 16, false},
                                           PalettedCase{"Core8", 12, 8, 256, false},
                                           PalettedCase{"Info1", 40, 1, 2, false},
                                           PalettedCase{"Info4", 40, 4, 16, false},
                                           PalettedCase{"Info8", 40, 8, 256, false},
                                           PalettedCase{"Info8TopDown", 40, 8, 256, true},
                                           PalettedCase{"Info4TopDown", 40, 4, 16, true},
                                           PalettedCase{"Info8ShortTable", 40, 8, 5, false},
                                           PalettedCase{"Info4ShortTable", 40, 4, 3, false},
                                           PalettedCase{"V4Header8", 108, 8, 20, false},
                                           PalettedCase{"V5Header1", 124, 1, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpReader, Decodes24BitRowsBottomUpAndTopDownAlike) {
    BmpSpec spec;
    spec.Width = kW;
    spec.Height = kH;
    // The largest value, 14 * 0x0F1E2D + 0x010203, still fits 24 bits, so no mask is needed. The
    // first pixel, 0x010203, has three different channels, which would expose swapped bytes.
    for (int i = 0; i < kW * kH; ++i) spec.Values.push_back(uint32_t(i) * 0x0F1E2D + 0x010203);
    const std::vector<Colour> expected(spec.Values.begin(), spec.Values.end());

    EXPECT_EQ(Decode(spec).Pixels, expected);
    spec.Height = -kH;
    EXPECT_EQ(Decode(spec).Pixels, expected);
    // The height is made positive again before the switch, so the 12-byte header is tested with
    // bottom-up rows.
    spec.Height = kH;
    spec.HeaderSize = 12;
    EXPECT_EQ(Decode(spec).Pixels, expected);
}

TEST(BmpReader, Make24BitBmpRoundTrips) {
    Picture picture;
    picture.Width = 3;
    picture.Height = 2;
    picture.Pixels = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000001};
    const std::vector<uint8_t> bytes = testkit::Make24BitBmp(picture);
    // Each row has 3 * 3 = 9 bytes, padded to 12, after 54 bytes of headers.
    EXPECT_EQ(bytes.size(), 54u + 2 * 12);
    const Picture back = ReadBmp(bytes.data(), bytes.size());
    EXPECT_EQ(back.Width, 3);
    EXPECT_EQ(back.Height, 2);
    EXPECT_EQ(back.BitsPerPixel, 24);
    EXPECT_EQ(back.Pixels, picture.Pixels);
}

TEST(BmpReader, Plain32BitIgnoresTheFourthByte) {
    BmpSpec spec;
    spec.Width = 2;
    spec.Height = 1;
    spec.BitsPerPixel = 32;
    // The top bytes 0xFF and 0x80 must not reach the colours, whether taken as alpha or as part of
    // red.
    spec.Values = {0xFF123456, 0x80ABCDEF};
    EXPECT_EQ(Decode(spec).Pixels, (std::vector<Colour>{0x123456, 0xABCDEF}));
}

TEST(BmpReader, Plain16BitIsFiveFiveFive) {
    BmpSpec spec;
    spec.Width = 4;
    spec.Height = 1;
    spec.BitsPerPixel = 16;
    // white, blue 1, all three channels 16, and the unused top bit alone
    spec.Values = {0x7FFF, 0x0001, 0x4210, 0x8000};
    // 0x4210 has 16 in each 5-bit channel: 16 * 255 / 31 = 131.6, which rounds to 132, or 0x84.
    // Blue 1 gives 8.2 and so 8.
    EXPECT_EQ(Decode(spec).Pixels, (std::vector<Colour>{0xFFFFFF, 0x000008, 0x848484, 0x000000}));
}

struct BitFieldCase {
    const char* name;
    uint32_t headerSize;
    bool masksInHeader;
    uint16_t bpp;
    // Red, green and blue in that order. A fourth mask, as in the 56-byte header case, is for
    // alpha and does not affect the colour.
    std::vector<uint32_t> masks;
    std::vector<uint32_t> values;
    std::vector<Colour> expected;
};

class BmpReaderBitFields : public testing::TestWithParam<BitFieldCase> {};

TEST_P(BmpReaderBitFields, WidensEveryChannelWithRounding) {
    const BitFieldCase& c = GetParam();
    BmpSpec spec;
    spec.HeaderSize = c.headerSize;
    // The values form a single row, so bottom-up and top-down order cannot matter here.
    spec.Width = int32_t(c.values.size());
    spec.Height = 1;
    spec.BitsPerPixel = c.bpp;
    spec.Compression = 3;
    spec.Masks = c.masks;
    spec.MasksInHeader = c.masksInHeader;
    spec.Values = c.values;
    EXPECT_EQ(Decode(spec).Pixels, c.expected);
}

// In the last case the masks pick 0x11 as red, 0x22 as green and 0x33 as blue out of 0x33221100,
// giving 0x112233. In the zero-mask case 0x00FF8001 has 0xFF where blue might be expected, yet
// blue stays 0.
INSTANTIATE_TEST_SUITE_P(
    Variants, BmpReaderBitFields,
    testing::Values(
        // 5-6-5: green 63 -> 255, 1 -> 4, 32 -> 130; red 1 -> 8
        BitFieldCase{"Rgb565", 40, false, 16, {0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x0020, 0x0400, 0x0800},
                     {0xFFFFFF, 0x000400, 0x008200, 0x080000}},
        // 2-3-1 bits: red 1 -> 85, green 3 -> 109, blue 1 -> 255
        BitFieldCase{"Rgb231", 40, false, 16, {0x30, 0x0E, 0x01}, {0x10, 0x06, 0x01, 0x3F},
                     {0x550000, 0x006D00, 0x0000FF, 0xFFFFFF}},
        // channels in unusual order, and an all-zero blue mask
        BitFieldCase{"Xbgr32WithZeroMask", 40, false, 32, {0x000000FF, 0x0000FF00, 0}, {0x00FF8001, 0xFFFFFFFF},
                     {0x018000, 0xFFFF00}},
        // 10-bit channels narrow: 512 -> 128, 1023 -> 255
        BitFieldCase{"Rgb101010", 40, false, 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, {0x20000000 | 0x3FF, 0x00000000},
                     {0x8000FF, 0x000000}},
        BitFieldCase{"V2HeaderHoldsMasks", 52, true, 32, {0xFF000000, 0x0000FF00, 0x000000FF}, {0x12003456},
                     {0x123456}},
        BitFieldCase{"V3HeaderHoldsMasks", 56, true, 16, {0x0F00, 0x00F0, 0x000F, 0xF000}, {0xF1F8},
                     {0x11FF88}},
        BitFieldCase{"V4HeaderHoldsMasks", 108, true, 32, {0x00FF0000, 0x0000FF00, 0x000000FF}, {0x00ABCDEF},
                     {0xABCDEF}},
        BitFieldCase{"V5HeaderHoldsMasks", 124, true, 16, {0x7C00, 0x03E0, 0x001F}, {0x7C00}, {0xFF0000}},
        // a 64-byte header does not hold masks: they follow it
        BitFieldCase{"MasksAfter64ByteHeader", 64, false, 32, {0x0000FF00, 0x00FF0000, 0xFF000000}, {0x33221100},
                     {0x112233}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpBitFields, ScaleRoundsToNearest) {
    EXPECT_EQ(BitFieldChannel::Scale(0, 31), 0);
    EXPECT_EQ(BitFieldChannel::Scale(1, 31), 8);     // 8.23
    EXPECT_EQ(BitFieldChannel::Scale(16, 31), 132);  // 131.6
    EXPECT_EQ(BitFieldChannel::Scale(31, 31), 255);
    EXPECT_EQ(BitFieldChannel::Scale(1, 2), 128);    // 127.5 rounds up
    // 0xFFFFFFFF * 255 does not fit 32 bits, so the scaling has to use a wider product.
    EXPECT_EQ(BitFieldChannel::Scale(0xFFFFFFFF, 0xFFFFFFFF), 255);
    // The exact result is a hair above 127.5, so it rounds up.
    EXPECT_EQ(BitFieldChannel::Scale(0x80000000, 0xFFFFFFFF), 128);
    // A maximum of 0 belongs to an empty mask and must give 0 without a division.
    EXPECT_EQ(BitFieldChannel::Scale(5, 0), 0);
}

TEST(BmpBitFields, ChannelTakesTheBitsUnderItsMask) {
    EXPECT_EQ(BitFieldChannel(0xFF000000)(0xAB000000), 0xAB);
    EXPECT_EQ(BitFieldChannel(0xFFFFFFFF)(0xFFFFFFFF), 0xFF);  // 32-bit channel, computed without a table
    EXPECT_EQ(BitFieldChannel(0)(0xFFFFFFFF), 0);
    // Four set bits under the mask are the channel's maximum, 15, and widen to 255; the set bits
    // below the mask are ignored.
    EXPECT_EQ(BitFieldChannel(0x0000F000)(0x0000FFFF), 0xFF);
}

// Where the pixel data is found.
BmpSpec Small8Bit() {
    BmpSpec spec;
    spec.Width = kW;
    spec.Height = kH;
    spec.BitsPerPixel = 8;
    // Sixteen entries take 64 bytes, so the table ends at 54 + 64 = 118. Three rows of 8 bytes
    // follow, which makes a file of 142 bytes.
    spec.Palette = Palette(16);
    spec.Values = Indices(16);
    return spec;
}

TEST(BmpReader, PixelOffsetPastTheTableSkipsTheGap) {
    BmpSpec spec = Small8Bit();
    // 37 is not a multiple of 4, so this also fails if the offset is rounded to an aligned
    // position.
    spec.Gap = 37;
    EXPECT_EQ(Decode(spec).Pixels, Lookup(spec.Values, spec.Palette));
}

TEST(BmpReader, PixelOffsetInsideTheHeaderOrTableOrZeroIsIgnored) {
    BmpSpec spec = Small8Bit();
    // 20 lies in the info header, 54 is the first byte of the table and 114 its last entry.
    // Following any of them would read header or table bytes as indices.
    for (uint32_t offset : {0u, 20u, 54u, 54u + 60u}) {
        spec.PixelOffset = offset;
        EXPECT_EQ(Decode(spec).Pixels, Lookup(spec.Values, spec.Palette)) << offset;
    }
}

TEST(BmpReader, PixelOffsetAtOrPastTheEndOfTheFileIsIgnored) {
    // The pixels are all there right after the table: an offset that points
    // nowhere in the file must not turn them black.
    BmpSpec spec = Small8Bit();
    const uint32_t fileSize = uint32_t(WriteBmp(spec).size());
    // The file size itself is the first position outside the file. The last value would wrap in 32
    // bits once a few rows are added to it.
    for (uint32_t offset : {fileSize, fileSize + 1, 0xFFFFFFF0u}) {
        spec.PixelOffset = offset;
        EXPECT_EQ(Decode(spec).Pixels, Lookup(spec.Values, spec.Palette)) << offset;
    }
}

TEST(BmpReader, PixelOffsetAtTheLastByteIsInsideTheFile) {
    // Honoured: the one byte there is padding of the bottom row, every other
    // pixel has no data.
    BmpSpec spec = Small8Bit();
    spec.PixelOffset = uint32_t(WriteBmp(spec).size()) - 1;
    // A uniform picture proves that the offset was followed: ignoring it would give the normal
    // pixels. The padding byte itself reads as index 0, the same colour that pixels without data
    // take.
    EXPECT_EQ(Decode(spec).Pixels, std::vector<Colour>(size_t(kW * kH), spec.Palette[0]));
}

TEST(BmpReader, V4BitFieldsWithPixelsRightAfterTheHeaderUseTheHeaderMasks) {
    // The pixel offset points right behind the header: masks read after the
    // header would be taken from the pixel data.
    BmpSpec spec;
    spec.HeaderSize = 108;
    spec.Width = 3;
    spec.Height = 1;
    spec.BitsPerPixel = 32;
    spec.Compression = 3;
    spec.Masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    spec.MasksInHeader = true;
    // Three 32-bit pixels take 12 bytes, just the room of three masks, so a reader looking behind
    // the header would take 0x00102030 for its red mask.
    spec.Values = {0x00102030, 0x00405060, 0x00708090};
    EXPECT_EQ(Decode(spec).Pixels, (std::vector<Colour>{0x102030, 0x405060, 0x708090}));
}

TEST(BmpReader, WideTableAbove8BitsIsSkipped) {
    BmpSpec spec;
    spec.Width = 2;
    spec.Height = 1;
    // 300 entries would be refused at 8 bits. The depth here is the 24 bits that BmpSpec starts
    // with, where the table is only bytes to step over.
    spec.Palette = Palette(300);
    spec.Values = {0x010203, 0x040506};
    EXPECT_EQ(Decode(spec).Pixels, (std::vector<Colour>{0x010203, 0x040506}));
}

TEST(BmpReader, IndicesPastTheTableAreBlack) {
    BmpSpec spec;
    spec.Width = 4;
    spec.Height = 1;
    spec.BitsPerPixel = 8;
    spec.Palette = {0x111111, 0x222222};
    spec.Values = {0, 1, 2, 255};
    // Index 2 is the first past the two entries and 255 the largest possible. Both give black and
    // not colour 0, unlike pixels missing from the file.
    EXPECT_EQ(Decode(spec).Pixels, (std::vector<Colour>{0x111111, 0x222222, kBlack, kBlack}));

    spec.BitsPerPixel = 1;  // a one-entry table at 1 bit
    spec.Palette = {0xFFFFFF};
    spec.Values = {0, 1, 1, 0};
    EXPECT_EQ(Decode(spec).Pixels, (std::vector<Colour>{0xFFFFFF, kBlack, kBlack, 0xFFFFFF}));
}

TEST(BmpReader, ZeroByteFileIsAnEmptyPicture) {
    // No bytes at all is a special case: a file of one byte already gives a stream read error. The
    // null pointer must not be read.
    const Picture picture = ReadBmp(nullptr, 0);
    EXPECT_TRUE(picture.Empty());
    EXPECT_TRUE(picture.Pixels.empty());
}

TEST(BmpReader, WidthOrHeightZeroIsAnEmptyPicture) {
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        BmpSpec spec;
        spec.Width = w;
        spec.Height = h;
        spec.BitsPerPixel = 1;
        spec.Palette = {kBlack, kWhite};
        // The product is 0 for each of the three pairs, so the files have headers and a table but
        // no pixels.
        spec.Values.assign(size_t(w * h), 0);
        const Picture picture = Decode(spec);
        EXPECT_TRUE(picture.Empty()) << w << " x " << h;
        EXPECT_TRUE(picture.Pixels.empty());
        // The header is still read, so the depth is known even though there are no pixels.
        EXPECT_EQ(picture.BitsPerPixel, 1);
    }
}

TEST(BmpReader, LargestSideLoads) {
    BmpSpec spec;
    spec.Width = int32_t(kMaxBmpSide);
    spec.Height = 1;
    spec.BitsPerPixel = 1;
    spec.Palette = {kBlack, kWhite};
    // Index 1 is white while missing data would give colour 0, black, so a row that is read only
    // in part cannot pass.
    spec.Values.assign(size_t(kMaxBmpSide), 1);
    const Picture picture = Decode(spec);
    EXPECT_EQ(picture.Width, kMaxBmpSide);
    EXPECT_EQ(picture.Pixels, std::vector<Colour>(size_t(kMaxBmpSide), kWhite));
}

}  // namespace
}  // namespace tesmoral
