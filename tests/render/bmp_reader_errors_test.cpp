// Malformed and cut-short BMP files: the message each one gives, the pixels
// a cut-short one leaves, and that no input makes the reader misbehave.
#include "render/bmp_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "render/little_endian.h"
#include "render/render_error.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral {
namespace {

using testkit::BmpSpec;
using testkit::WriteBmp;

// Builds small valid BMP files in memory, damages them and checks that the reader either throws
// one of two messages or returns a sensible picture. A table of error cases starts from one of two
// valid specs, changes it and compares the caught text. Further tests cut files inside the pixel
// data, and a last one applies repeatable random edits to six seed files. A header, mask block or
// colour table that runs past the end of the file gives the first message, and a refused field
// value gives the second. Missing pixel data gives neither.
constexpr const char* kStreamReadError = "Stream read error";
constexpr const char* kNotValid = "Bitmap image is not valid";

// A valid 8-bit 4 x 2 file with a 4-entry table: 14 + 40 + 16 bytes of
// headers and table, then 2 rows of 4 bytes.
BmpSpec Valid8Bit() {
    BmpSpec spec;
    spec.Width = 4;
    spec.Height = 2;
    spec.BitsPerPixel = 8;
    spec.Palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Values run from the top row down, while a positive height stores the bottom row first, so
    // the file holds 3 2 1 0 before 0 1 2 3.
    spec.Values = {0, 1, 2, 3, 3, 2, 1, 0};
    return spec;
}

// A 16-bit 2 x 1 bit-field file with a 40-byte header: masks at 54..65.
BmpSpec Valid16BitFields() {
    BmpSpec spec;
    spec.Width = 2;
    spec.Height = 1;
    spec.BitsPerPixel = 16;
    spec.Compression = 3;
    spec.Masks = {0xF800, 0x07E0, 0x001F};
    spec.Values = {0xFFFF, 0};
    return spec;
}

// Turns the outcome of a read into text, so that one comparison covers both failure and success.
// "(loaded)" differs from both messages, so a file that loads by mistake fails its case. An
// exception of another type is not caught here and fails the test.
std::string MessageOf(const std::vector<uint8_t>& bytes) {
    try {
        ReadBmp(bytes.data(), bytes.size());
    } catch (const RenderError& e) {
        return e.what();
    }
    return "(loaded)";
}

struct ErrorCase {
    const char* name;
    // A function rather than a finished spec, so each spec is built when its own test runs.
    std::function<BmpSpec()> make;
    const char* message;
};

// Takes the spec by value and changes that copy, which lets a table row derive its variant in a
// single expression.
BmpSpec With(BmpSpec spec, const std::function<void(BmpSpec&)>& change) {
    change(spec);
    return spec;
}

class BmpReaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(BmpReaderErrors, GiveTheirMessage) {
    EXPECT_EQ(MessageOf(WriteBmp(GetParam().make())), GetParam().message);
}

const ErrorCase kErrorCases[] = {
    {"OneByte", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.TruncateTo = 1; }); }, kStreamReadError},
    {"ThirteenBytes", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.TruncateTo = 13; }); }, kStreamReadError},
    {"ThirteenBytesWithoutSignature",
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Signature[0] = 'X', s.TruncateTo = 13; }); }, kStreamReadError},
    {"EndsBeforeHeaderSize", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.TruncateTo = 16; }); }, kStreamReadError},
    {"EndsInsideInfoHeader", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.TruncateTo = 40; }); }, kStreamReadError},
    {"EndsInsideCoreHeader",
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.HeaderSize = 12, s.TruncateTo = 25; }); }, kStreamReadError},
    {"EndsInsideColourMasks",
     [] { return With(Valid16BitFields(), [](BmpSpec& s) { s.TruncateTo = 60; }); }, kStreamReadError},
    {"EndsInsideColourTable", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.TruncateTo = 60; }); }, kStreamReadError},
    {"EndsInsideCoreColourTable",
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.HeaderSize = 12, s.TruncateTo = 30; }); }, kStreamReadError},
    {"HugeTableAbove8Bits",
     [] {
         // Above 8 bits the depth sets no limit on the table, so the count itself is accepted and
         // the failure is that the table runs past the file. At 4 bytes an entry it needs
         // 17,179,869,180 bytes, which does not fit 32 bits. The same count at 8 bits is not valid
         // instead.
         return With(Valid16BitFields(), [](BmpSpec& s) { s.Compression = 0, s.Masks.clear(), s.ColoursUsed = 0xFFFFFFFF; });
     },
     kStreamReadError},

    {"WrongSignature", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Signature[1] = 'A'; }); }, kNotValid},
    {"PlanesZero", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Planes = 0; }); }, kNotValid},
    {"PlanesTwo", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Planes = 2; }); }, kNotValid},
    {"CorePlanesTwo", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.HeaderSize = 12, s.Planes = 2; }); }, kNotValid},
    {"HeaderSize16", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.HeaderSize = 16; }); }, kNotValid},
    {"HeaderSize39", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.HeaderSize = 39; }); }, kNotValid},
    {"HeaderSize0", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.HeaderSize = 0; }); }, kNotValid},
    {"Depth2", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.BitsPerPixel = 2, s.Values.assign(8, 0); }); }, kNotValid},
    {"Depth0", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.BitsPerPixel = 0, s.EncodedPixels.emplace(); }); }, kNotValid},
    {"Depth64", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.BitsPerPixel = 64, s.EncodedPixels.emplace(); }); }, kNotValid},
    {"Jpeg", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Compression = 4; }); }, kNotValid},
    {"Png", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Compression = 5; }); }, kNotValid},
    {"AlphaBitFields",
     [] { return With(Valid16BitFields(), [](BmpSpec& s) { s.Compression = 6, s.Masks.push_back(0); }); }, kNotValid},
    {"CompressionHuge", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Compression = 0x80000000; }); }, kNotValid},
    {"Rle8At4Bits", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.BitsPerPixel = 4, s.Compression = 1; }); }, kNotValid},
    {"Rle4At8Bits", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Compression = 2; }); }, kNotValid},
    {"BitFieldsAt8Bits", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Compression = 3; }); }, kNotValid},
    {"BitFieldsAt24Bits",
     [] { return With(Valid16BitFields(), [](BmpSpec& s) { s.BitsPerPixel = 24, s.Values = {0, 0}; }); }, kNotValid},
    {"TopDownRle",
     [] {
         // The data is just an end-of-bitmap escape, so nothing but the negative height combined
         // with RLE can cause the refusal.
         return With(Valid8Bit(), [](BmpSpec& s) { s.Height = -2, s.Compression = 1, s.EncodedPixels = std::vector<uint8_t>{0, 1}; });
     },
     kNotValid},
    {"NegativeWidth",
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Width = -4, s.EncodedPixels = std::vector<uint8_t>(8); }); },
     kNotValid},
    {"WidthPastLimit",
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Width = 32769, s.Height = 1, s.EncodedPixels.emplace(); }); },
     kNotValid},
    {"HeightPastLimit",
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Width = 1, s.Height = 32769, s.EncodedPixels.emplace(); }); },
     kNotValid},
    {"TopDownHeightPastLimit",
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Width = 1, s.Height = -32769, s.EncodedPixels.emplace(); }); },
     kNotValid},
    {"HeightInt32Min",
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Width = 1, s.Height = INT32_MIN, s.EncodedPixels.emplace(); }); },
     kNotValid},
    {"WidthInt32Max",
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Width = INT32_MAX, s.Height = 1, s.EncodedPixels.emplace(); }); },
     kNotValid},
    {"TooManyPixels",  // 32768 x 2731 = 89,489,408 > 89,478,485
     [] { return With(Valid8Bit(), [](BmpSpec& s) { s.Width = 32768, s.Height = 2731, s.EncodedPixels.emplace(); }); },
     kNotValid},
    {"Table257At8Bits", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.ColoursUsed = 257; }); }, kNotValid},
    {"HugeTableAt8Bits", [] { return With(Valid8Bit(), [](BmpSpec& s) { s.ColoursUsed = 0xFFFFFFFF; }); }, kNotValid},
};

INSTANTIATE_TEST_SUITE_P(Bmp, BmpReaderErrors, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Overwrites the header-size field at offset 14 of a finished file. The file has 78 bytes, so even
// a header of 78 starting at 14 would end at 92. Sizes from 40 up are accepted as such, which is
// why the message differs from that of sizes 16 and 39.
TEST(BmpReaderErrorsPatched, HeaderSizeReachingPastTheFileIsAStreamReadError) {
    std::vector<uint8_t> bytes = WriteBmp(Valid8Bit());
    for (uint32_t size : {0xFFFFFFF0u, 0x80000000u, uint32_t(bytes.size())}) {
        PutLe32(bytes, 14, size);
        EXPECT_EQ(MessageOf(bytes), kStreamReadError) << size;
    }
}

TEST(BmpReaderLimits, LargestTableAt8BitsAndTheLastByteOfTheTableLoad) {
    BmpSpec spec = Valid8Bit();
    // 256 entries is the most that 8 bits can index; one more is refused in the table of error
    // cases above.
    spec.Palette.resize(256, 0x123456);
    EXPECT_EQ(MessageOf(WriteBmp(spec)), "(loaded)");
    spec = Valid8Bit();
    spec.TruncateTo = 14 + 40 + 16;  // ends right after the table: no pixels, no error
    const std::vector<uint8_t> bytes = WriteBmp(spec);
    const Picture picture = ReadBmp(bytes.data(), bytes.size());
    EXPECT_EQ(picture.Pixels, std::vector<Colour>(8, 0xFF0000));
}

TEST(BmpReaderTruncated, MissingTopRowsOfA24BitFileAreBlack) {
    // 2 x 3, rows of 8 bytes (6 + 2 padding), stored bottom row first.
    BmpSpec spec;
    spec.Width = 2;
    spec.Height = 3;
    spec.Values = {0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666};
    // The bottom row, then the middle row's first pixel and the blue byte of its second.
    spec.TruncateTo = 54 + 8 + 4;
    const std::vector<uint8_t> bytes = WriteBmp(spec);
    const Picture picture = ReadBmp(bytes.data(), bytes.size());
    // Bytes past the cut count as zero. The middle row keeps 0x333333 whole, and of 0x444444 only
    // the blue byte, which is stored first, so that pixel becomes 0x000044 rather than black.
    EXPECT_EQ(picture.Pixels, (std::vector<Colour>{kBlack, kBlack, 0x333333, 0x000044, 0x555555, 0x666666}));
}

TEST(BmpReaderTruncated, TopDownFileLosesItsBottomRows) {
    BmpSpec spec;
    spec.Width = 2;
    spec.Height = -3;
    spec.Values = {0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666};
    // Exactly one 8-byte row survives, and with a negative height the first stored row is the top
    // one.
    spec.TruncateTo = 54 + 8;
    const std::vector<uint8_t> bytes = WriteBmp(spec);
    const Picture picture = ReadBmp(bytes.data(), bytes.size());
    EXPECT_EQ(picture.Pixels, (std::vector<Colour>{0x111111, 0x222222, kBlack, kBlack, kBlack, kBlack}));
}

TEST(BmpReaderTruncated, MissingPixelsOfAPalettedFileTakeColourZero) {
    BmpSpec spec = Valid8Bit();  // colour 0 is red
    spec.TruncateTo = 14 + 40 + 16 + 6;  // the bottom row and half of the top row
    const std::vector<uint8_t> bytes = WriteBmp(spec);
    const Picture picture = ReadBmp(bytes.data(), bytes.size());
    // The bottom row 3 2 1 0 is complete: white, blue, green, red. The top row keeps indices 0 and
    // 1, red and green, and its other two pixels take index 0. They come out red and not black
    // because the fill goes through the table.
    EXPECT_EQ(picture.Pixels,
              (std::vector<Colour>{0xFF0000, 0x00FF00, 0xFF0000, 0xFF0000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000}));
}

// Cut, flip and scramble bytes of valid files of every kind; whatever the
// reader makes of them must be an error with one of its messages or a
// picture whose pixels match its size. Run under the sanitizers this also
// checks that nothing is read or written outside a buffer.
TEST(BmpReaderRobustness, MutatedFilesGiveAMessageOrAConsistentPicture) {
    std::vector<std::vector<uint8_t>> seeds;
    seeds.push_back(WriteBmp(Valid8Bit()));
    seeds.push_back(WriteBmp(Valid16BitFields()));
    seeds.push_back(WriteBmp(With(Valid8Bit(), [](BmpSpec& s) { s.HeaderSize = 12, s.Palette.resize(256); })));
    // This RLE8 seed holds a run, a padded literal run, a delta and the end-of-bitmap escape, and
    // its literal run already reaches past the 4-pixel row: 2 + 3 = 5.
    seeds.push_back(WriteBmp(With(Valid8Bit(), [](BmpSpec& s) {
        s.Compression = 1, s.EncodedPixels = std::vector<uint8_t>{2, 1, 0, 3, 1, 2, 3, 0, 0, 2, 1, 1, 3, 3, 0, 1};
    })));
    seeds.push_back(WriteBmp(With(Valid8Bit(), [](BmpSpec& s) {
        s.BitsPerPixel = 4, s.Compression = 2, s.EncodedPixels = std::vector<uint8_t>{5, 0x12, 0, 3, 0x31, 0x20, 0, 0, 0, 2, 1, 0, 9, 3, 0, 1};
    })));
    seeds.push_back(WriteBmp(With(Valid16BitFields(), [](BmpSpec& s) { s.HeaderSize = 124, s.MasksInHeader = true; })));

    // The fixed seed gives the same files on every run, so a failure can be repeated. The standard
    // fixes the output of mt19937 but not that of the distributions, hence the plain remainders.
    std::mt19937 random(20240601);
    // Kept as std::string so that the comparison with what() below compares text; two const char*
    // would compare addresses.
    const std::string messages[] = {kStreamReadError, kNotValid};
    for (const auto& seed : seeds) {
        for (int round = 0; round < 400; ++round) {
            std::vector<uint8_t> bytes = seed;
            const int edits = 1 + int(random() % 4);
            for (int e = 0; e < edits; ++e) {
                // The remainder needs a file that is not empty, so the cut comes after the edits.
                const size_t at = random() % bytes.size();
                switch (random() % 3) {
                    case 0: bytes[at] = uint8_t(random()); break;
                    case 1: bytes[at] ^= uint8_t(1u << (random() % 8)); break;
                    // Extreme bytes reach sign bits and huge sizes or counts more often than
                    // evenly spread values would.
                    default: bytes[at] = (random() % 2) ? 0xFF : 0x00; break;
                }
            }
            // The new length runs from 0 to the full size, both included. Length 0 must give an
            // empty picture, not an error.
            if (random() % 4 == 0) bytes.resize(random() % (bytes.size() + 1));
            try {
                const Picture picture = ReadBmp(bytes.data(), bytes.size());
                ASSERT_EQ(picture.Pixels.size(), picture.Empty() ? 0u : size_t(picture.Width) * size_t(picture.Height));
                // The product is taken in 64 bits, so that a size beyond the limit is compared
                // rather than overflowing.
                ASSERT_LE(int64_t(picture.Width) * picture.Height, kMaxBmpPixels);
            } catch (const RenderError& e) {
                ASSERT_TRUE(e.what() == messages[0] || e.what() == messages[1]) << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace tesmoral
