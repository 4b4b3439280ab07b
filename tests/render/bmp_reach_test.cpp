// How far a BMP file is read: BmpReach must lead to the same picture (or the
// same error) as the whole file, without reading past what the picture can
// reach, whatever follows it in the file.
#include "render/bmp_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "render/render_error.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral {
namespace {

using testkit::BmpSpec;
using testkit::WriteBmp;

constexpr size_t kTrailingZeros = 100000;

// The picture or the error the reader gives for the first size bytes.
std::string OutcomeOf(const std::vector<uint8_t>& file, size_t size) {
    try {
        const Picture p = ReadBmp(file.data(), size);
        std::string text = std::to_string(p.Width) + "x" + std::to_string(p.Height) + "@" +
                           std::to_string(p.BitsPerPixel) + ":";
        for (Colour c : p.Pixels) text += std::to_string(c) + ",";
        return text;
    } catch (const RenderError& e) {
        return e.what();
    }
}

// The loop the texture loader runs, over a file held in memory: returns the
// number of bytes it ends up handing to the reader.
size_t Gather(const std::vector<uint8_t>& file, size_t firstPiece) {
    size_t have = std::min(firstPiece, file.size());
    for (int steps = 0; steps < 100; ++steps) {
        const uint64_t want = BmpReach(file.data(), have, file.size());
        if (want <= have) return size_t(want);
        EXPECT_LE(want, file.size());
        have = size_t(std::min<uint64_t>(want, file.size()));
    }
    ADD_FAILURE() << "no end after 100 steps";
    return file.size();
}

BmpSpec Plain(uint16_t bpp) {
    BmpSpec s;
    s.Width = 5;
    s.Height = 3;
    s.BitsPerPixel = bpp;
    if (bpp <= 8) s.Palette = {0x101010, 0xFF0000, 0x00FF00, 0x0000FF};
    for (uint32_t i = 0; i < 15; ++i) s.Values.push_back(bpp <= 8 ? i % 4 : i * 0x010203u);
    return s;
}

BmpSpec Rle8(std::vector<uint8_t> data) {
    BmpSpec s = Plain(8);
    s.Compression = 1;
    s.EncodedPixels = std::move(data);
    return s;
}

struct ReachCase {
    const char* name;
    std::function<BmpSpec()> make;
    size_t extra = 0;  // bytes past the BMP that the reader may still use
};

const ReachCase kCases[] = {
    {"Plain24", [] { return Plain(24); }},
    {"Plain8WithTable", [] { return Plain(8); }},
    {"Plain1", [] { return Plain(1); }},
    {"TopDown4", [] { BmpSpec s = Plain(4); s.Height = -3; return s; }},
    // A core header's table always has 2^depth entries: the zeros that
    // follow make up the rest of it.
    {"Core8", [] { BmpSpec s = Plain(8); s.HeaderSize = 12; return s; }, 256 * 3 - 4 * 3},
    {"BitFields16", [] { BmpSpec s = Plain(16); s.Compression = 3; s.Masks = {0xF800, 0x07E0, 0x001F}; return s; }},
    {"V5BitFields32", [] {
         BmpSpec s = Plain(32);
         s.HeaderSize = 124;
         s.Compression = 3;
         s.Masks = {0xFF0000, 0xFF00, 0xFF};
         s.MasksInHeader = true;
         return s;
     }},
    {"GapBeforePixels", [] { BmpSpec s = Plain(24); s.Gap = 37; return s; }},
    {"OffsetPastTheEnd", [] { BmpSpec s = Plain(24); s.PixelOffset = 0xFFFFFFF0; return s; }},
    {"OffsetIntoWhatFollows", [] { BmpSpec s = Plain(24); s.PixelOffset = 54 + 48 + 500; return s; }, 500 + 48},
    {"PixelsCutShort", [] { BmpSpec s = Plain(24); s.TruncateTo = 54 + 20; return s; }, 48},
    {"NoPixels", [] { BmpSpec s = Plain(8); s.Width = 0; s.Values.clear(); return s; }},
    {"Rle8EndOfBitmap", [] { return Rle8({3, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 1}); }},
    {"Rle8WithoutAnEnd", [] { return Rle8({3, 1, 2, 2}); }, 2 * 3 + 2},
    {"Rle8CutInsideALiteralRun", [] { return Rle8({0, 5, 1, 2}); }, 16},
    {"Rle8DeltaOutOfThePicture", [] { return Rle8({0, 2, 0, 9, 7, 7}); }},
    {"Rle4", [] {
         BmpSpec s = Plain(4);
         s.Compression = 2;
         s.EncodedPixels = std::vector<uint8_t>{4, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1};
         return s;
     }},
    {"NotABitmap", [] { BmpSpec s = Plain(24); s.Signature[0] = 'X'; return s; }},
    {"HugeTableAt24Bits", [] { BmpSpec s = Plain(24); s.ColoursUsed = 0xFFFFFFFF; return s; }},
    // The zeros that follow complete the table and the pixel rows.
    {"TableCutShort", [] { BmpSpec s = Plain(8); s.TruncateTo = 54 + 10; return s; }, 16 + 24 - 10},
};

class BmpReachTest : public testing::TestWithParam<ReachCase> {};

TEST_P(BmpReachTest, SameOutcomeAsTheWholeFileWithoutReadingWhatFollows) {
    std::vector<uint8_t> file = WriteBmp(GetParam().make());
    const size_t bitmapSize = file.size();
    // What follows the picture: zeros, as in a file grown with a hole, which
    // RLE data reads as ends of lines.
    file.resize(file.size() + kTrailingZeros, 0);
    const std::string whole = OutcomeOf(file, file.size());
    for (size_t firstPiece : {size_t(1), size_t(14), size_t(54), size_t(64 * 1024)}) {
        SCOPED_TRACE(firstPiece);
        const size_t gathered = Gather(file, firstPiece);
        // A file refused on its first piece is not read further.
        EXPECT_LE(gathered, std::max(firstPiece, bitmapSize + GetParam().extra));
        EXPECT_EQ(OutcomeOf(file, gathered), whole);
    }
}

TEST_P(BmpReachTest, SameOutcomeForTheBitmapAlone) {
    const std::vector<uint8_t> file = WriteBmp(GetParam().make());
    for (size_t firstPiece : {size_t(1), size_t(18), size_t(64 * 1024)}) {
        SCOPED_TRACE(firstPiece);
        const size_t gathered = Gather(file, firstPiece);
        EXPECT_LE(gathered, file.size());
        EXPECT_EQ(OutcomeOf(file, gathered), OutcomeOf(file, file.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpReachTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tesmoral
