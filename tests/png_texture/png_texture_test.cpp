// The PNG texture reader: every kind of PNG decodes to the colours its
// samples stand for, laid over white where they are transparent; broken
// files give the BMP reader's messages.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include "render/render_error.h"
#include "png_texture/png_texture.h"
#include "tests/png_texture/png_writer.h"

namespace tesmoral {
namespace {

using testkit::PngSpec;

// Turns a read into text that tests can compare: the message of a RenderError, or "(no error)"
// when a picture came back. An exception of another type passes through, so it is not mistaken for
// a message.
std::string MessageOf(const std::vector<uint8_t>& bytes) {
    try {
        ReadPngTexture(bytes.data(), bytes.size());
    } catch (const RenderError& error) {
        return error.what();
    }
    return "(no error)";
}

// What pixel (x, y) of spec shows: its 8-bit red, green, blue and alpha laid
// over white, worked out from the samples without libpng.
Colour Expected(const PngSpec& spec, int x, int y) {
    const uint16_t* s = spec.At(x, y);
    // Widens a sample to 8 bits. Below 16 bits the largest sample (1, 3, 15 or 255) divides 255,
    // so the division is exact: 5 at depth 4 gives 5 * 255 / 15 = 85. At 16 bits half the divisor
    // is added to round to nearest: 200 gives 1, where cutting off would give 0.
    const auto to8 = [&spec](uint32_t v) {
        return spec.BitDepth == 16 ? (v * 255 + 32767) / 65535 : v * 255 / ((1u << spec.BitDepth) - 1);
    };
    const auto& t = spec.Transparent;
    uint32_t r = 0, g = 0, b = 0, a = 255;
    switch (spec.ColourType) {
        case PNG_COLOR_TYPE_GRAY:
            r = g = b = to8(s[0]);
            // Compares at the file's full depth, before to8. At 16 bits 65535 and 65534 both
            // become 255, yet only the one equal to the tRNS value is transparent.
            if (t && s[0] == (*t)[0]) a = 0;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            r = g = b = to8(s[0]);
            a = to8(s[1]);
            break;
        case PNG_COLOR_TYPE_RGB:
            r = to8(s[0]), g = to8(s[1]), b = to8(s[2]);
            if (t && s[0] == (*t)[0] && s[1] == (*t)[1] && s[2] == (*t)[2]) a = 0;
            break;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            r = to8(s[0]), g = to8(s[1]), b = to8(s[2]), a = to8(s[3]);
            break;
        case PNG_COLOR_TYPE_PALETTE:
            // Palette colours are already 8 bits deep, so the sample serves as an index and skips
            // to8. An index past the end of PaletteAlpha keeps the opaque 255 set above.
            r = spec.Palette[s[0]][0], g = spec.Palette[s[0]][1], b = spec.Palette[s[0]][2];
            if (s[0] < spec.PaletteAlpha.size()) a = spec.PaletteAlpha[s[0]];
            break;
    }
    // The 127 rounds to nearest. At alpha 128 a channel of 100 gives (12800 + 32385 + 127) / 255 =
    // 177; alpha 0 gives 255 whatever the channel holds, and alpha 255 gives the channel back.
    const auto over = [a](uint32_t c) { return uint8_t((c * a + 255 * (255 - a) + 127) / 255); };
    return MakeColour(over(r), over(g), over(b));
}

// Values wrap at 8 bits: entry 7 has red 7 * 37 + 11 = 270, stored as 14. As 37 is odd, up to 256
// entries all differ in red, so reading the wrong index shows as a wrong colour.
std::vector<std::array<uint8_t, 3>> Palette(int entries) {
    std::vector<std::array<uint8_t, 3>> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back({uint8_t(i * 37 + 11), uint8_t(255 - i * 13), uint8_t((i * i * 7) & 0xFF)});
    return palette;
}

// One row of the table of kinds. The defaults let a row stop after its last unusual value; the
// palette counts matter for palette pictures, transparentColour for grey and RGB ones.
struct Kind {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced = false;
    int paletteEntries = 0;
    int paletteAlphas = 0;  // tRNS entries of a palette picture
    bool transparentColour = false;
};

// The order of steps matters: SpreadSamples needs size, colour type, depth and palette to know how
// many samples to make and how large they may be, and At then reads those samples for the
// transparent colour.
PngSpec SpecOf(const Kind& kind, uint32_t seed) {
    PngSpec spec;
    spec.Width = 13;  // odd, so packed rows end inside a byte
    spec.Height = 7;
    spec.ColourType = kind.colourType;
    spec.BitDepth = kind.bitDepth;
    spec.Interlaced = kind.interlaced;
    spec.Palette = Palette(kind.paletteEntries);
    // Steps of 255 / 7: eight entries run 0, 36, 72, 109, 145, 182, 218, 255, and three stop at
    // 72. Palette entries beyond these have no tRNS value and count as opaque.
    for (int i = 0; i < kind.paletteAlphas; ++i) spec.PaletteAlpha.push_back(uint8_t(i * 255 / 7));
    spec.Samples = testkit::SpreadSamples(spec, seed);
    if (kind.transparentColour) {
        // The colour of pixel (1, 0), so that it and its twins turn white.
        const uint16_t* s = spec.At(1, 0);
        // A grey pixel has a single sample, so s[1] and s[2] would belong to its neighbours; the
        // places grey does not use are 0.
        spec.Transparent = kind.colourType == PNG_COLOR_TYPE_GRAY ? std::array<uint16_t, 3>{s[0], 0, 0}
                                                                   : std::array<uint16_t, 3>{s[0], s[1], s[2]};
    }
    return spec;
}

// Writes each kind with WritePng, reads it back and compares every pixel with Expected. The size
// is asserted first, because the loops address the picture by the spec's width and height.
TEST(PngTexture, EveryKindDecodesToItsColoursOverWhite) {
    const Kind kinds[] = {
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 2", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 4", PNG_COLOR_TYPE_GRAY, 4},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16},
        {"grey 4 tRNS", PNG_COLOR_TYPE_GRAY, 4, false, 0, 0, true},
        {"grey 16 tRNS", PNG_COLOR_TYPE_GRAY, 16, false, 0, 0, true},
        {"grey+alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey+alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, false, 2},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2, false, 4},
        {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, false, 11},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, 200},
        {"palette 8 tRNS", PNG_COLOR_TYPE_PALETTE, 8, false, 20, 8},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16},
        {"rgb 8 tRNS", PNG_COLOR_TYPE_RGB, 8, false, 0, 0, true},
        {"rgb 16 tRNS", PNG_COLOR_TYPE_RGB, 16, false, 0, 0, true},
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"palette 4 interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, 16, 3},
        {"grey 1 interlaced", PNG_COLOR_TYPE_GRAY, 1, true},
    };
    uint32_t seed = 1;
    for (const Kind& kind : kinds) {
        const PngSpec spec = SpecOf(kind, seed++);
        const std::vector<uint8_t> file = testkit::WritePng(spec);
        const Picture picture = ReadPngTexture(file.data(), file.size());
        ASSERT_EQ(picture.Width, spec.Width) << kind.name;
        ASSERT_EQ(picture.Height, spec.Height) << kind.name;
        // BitsPerPixel describes the file, not the decoded colours: 16-bit RGBA gives 64, a 4-bit
        // palette gives 4.
        EXPECT_EQ(picture.BitsPerPixel, spec.BitDepth * spec.Channels()) << kind.name;
        int mismatches = 0;
        for (int y = 0; y < spec.Height; ++y) {
            for (int x = 0; x < spec.Width; ++x) {
                if (picture.At(x, y) == Expected(spec, x, y)) continue;
                // Prints only the first three mismatches of a kind, so that a decoder that is
                // wrong everywhere does not report all 91 pixels.
                if (++mismatches <= 3) {
                    ADD_FAILURE() << kind.name << " (" << x << "," << y << "): " << std::hex << picture.At(x, y)
                                  << " instead of " << Expected(spec, x, y);
                }
            }
        }
        if (spec.Transparent) {
            EXPECT_EQ(picture.At(1, 0), kWhite) << kind.name;
        }
    }
}

// One row in which x is also the alpha, over a constant red 0, green 100 and blue 255.
TEST(PngTexture, AlphaBlendsEveryLevelOverWhite) {
    PngSpec spec;
    spec.Width = 256;
    spec.Height = 1;
    spec.ColourType = PNG_COLOR_TYPE_RGB_ALPHA;
    // The counter needs more than 8 bits: a uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (uint16_t a = 0; a < 256; ++a) spec.Samples.insert(spec.Samples.end(), {0, 100, 255, a});
    const std::vector<uint8_t> file = testkit::WritePng(spec);
    const Picture picture = ReadPngTexture(file.data(), file.size());
    EXPECT_EQ(picture.At(0, 0), kWhite);                        // fully transparent
    EXPECT_EQ(picture.At(255, 0), MakeColour(0, 100, 255));     // opaque
    EXPECT_EQ(picture.At(128, 0), MakeColour(127, 177, 255));   // half: half way to white
    // With a red sample of 0 the blend comes to 255 - alpha, so red must not rise as x grows.
    for (int x = 1; x < 256; ++x) EXPECT_LE(RedOf(picture.At(x, 0)), RedOf(picture.At(x - 1, 0))) << x;
}

// A valid 16 x 16 RGB file, and where its image data chunk starts.
std::vector<uint8_t> GoodFile() {
    PngSpec spec;
    spec.Width = 16;
    spec.Height = 16;
    spec.ColourType = PNG_COLOR_TYPE_RGB;
    spec.Samples = testkit::SpreadSamples(spec, 7);
    return testkit::WritePng(spec);
}

// Walks the chunks from byte 8, just after the signature. The result is the offset of the chunk's
// length field, four bytes before its type, or file.size() when no chunk has that type.
size_t ChunkStart(const std::vector<uint8_t>& file, const char* type) {
    for (size_t at = 8; at + 8 <= file.size();) {
        const uint32_t length = (uint32_t(file[at]) << 24) | (uint32_t(file[at + 1]) << 16) |
                                (uint32_t(file[at + 2]) << 8) | file[at + 3];
        if (std::memcmp(file.data() + at + 4, type, 4) == 0) return at;
        // The length field counts the data only; length, type and CRC add 12 bytes. IHDR at 8 with
        // 13 bytes of data puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + length;
    }
    return file.size();
}

// Works on its own copy, so the caller's file stays whole for the next case.
std::vector<uint8_t> Cut(std::vector<uint8_t> file, size_t size) {
    file.resize(size);
    return file;
}

// file with the bytes from..to replaced by insert.
std::vector<uint8_t> Splice(const std::vector<uint8_t>& file, size_t from, size_t to,
                            const std::vector<uint8_t>& insert) {
    // When from equals to, nothing is removed; the tests insert chunks ahead of the image data
    // this way.
    std::vector<uint8_t> out(file.begin(), file.begin() + std::ptrdiff_t(from));
    out.insert(out.end(), insert.begin(), insert.end());
    out.insert(out.end(), file.begin() + std::ptrdiff_t(to), file.end());
    return out;
}

// Files that are right as far as they go but end too soon give the stream message; files with
// wrong content give the bitmap message.
TEST(PngTexture, BrokenFilesGiveTheBitmapMessages) {
    const std::string kStream = "Stream read error";
    const std::string kInvalid = "Bitmap image is not valid";
    const std::vector<uint8_t> good = GoodFile();
    const size_t idat = ChunkStart(good, "IDAT");
    // The low two bytes of the length are enough here: 16 rows of one filter byte and 48 colour
    // bytes are 784 bytes before compression.
    const size_t idatLength = good[idat + 3] | size_t(good[idat + 2]) << 8;
    ASSERT_LT(idat, good.size());
    const std::vector<uint8_t> idatHeader = {0, 0, 0, 8, 'I', 'D', 'A', 'T'};

    std::vector<uint8_t> badSignature = good;
    badSignature[1] = 'Q';
    std::vector<uint8_t> headerCrc = good;
    // 8 bytes of signature, 8 of length and type and 13 of data lead to the first CRC byte, so the
    // header fields stay right and only the checksum is off.
    headerCrc[8 + 8 + 13] ^= 0x40;
    std::vector<uint8_t> dataCrc = good;
    dataCrc[idat + 8 + idatLength] ^= 0x01;
    const std::vector<uint8_t> depthThreeHeader = {0, 0, 0, 16, 0, 0, 0, 16, 3, PNG_COLOR_TYPE_RGB, 0, 0, 0};
    // Bytes 8 to 33 are the whole IHDR chunk. Chunk computes a matching CRC, so the file is
    // refused for its depth and not for a checksum.
    const std::vector<uint8_t> depthThree = Splice(good, 8, 33, testkit::Chunk("IHDR", depthThreeHeader));
    // The CRC is right but the content is no zlib stream: the low four bits of its first byte
    // would have to be 8, for deflate, and 0xA5 has 5.
    const std::vector<uint8_t> garbledData = Splice(good, idat, idat + 12 + idatLength,
                                                    testkit::Chunk("IDAT", std::vector<uint8_t>(40, 0xA5)));
    // An upper-case first letter marks a chunk as critical, so a reader that does not know it may
    // not skip it. The abCd chunk of the next test is ancillary.
    const std::vector<uint8_t> unknownCritical = Splice(good, idat, idat, testkit::Chunk("ABCD", {1, 2, 3}));
    const std::vector<uint8_t> paletteHeader = {0, 0, 0, 16, 0, 0, 0, 16, 8, PNG_COLOR_TYPE_PALETTE, 0, 0, 0};
    const std::vector<uint8_t> paletteWithoutColours = Splice(good, 8, 33, testkit::Chunk("IHDR", paletteHeader));

    // Adds the start of an IDAT chunk that announces 8 bytes and brings none. A header within the
    // limits gets as far as the missing data and the stream message; a refused size gives the
    // bitmap message before that.
    auto withData = [&](std::vector<uint8_t> header) {
        header.insert(header.end(), idatHeader.begin(), idatHeader.end());
        return header;
    };
    // The sizes test the limits from both sides: 32768 x 2730 is 89,456,640 pixels, just within
    // 89,478,485, while 20000 x 20000 has allowed sides and fails on the pixel count alone.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"empty", {}, kStream},
        {"half a signature", Cut(good, 4), kStream},
        {"seven bytes", Cut(good, 7), kStream},
        {"signature only", Cut(good, 8), kStream},
        {"cut in the header", Cut(good, 20), kStream},
        {"header only", Cut(good, 33), kStream},
        {"cut in the image data", Cut(good, idat + 8 + idatLength / 2), kStream},
        {"no image data", testkit::PngHeaderOnly(16, 16), kStream},
        {"a picture of 89 million pixels in a few bytes", withData(testkit::PngHeaderOnly(32768, 2730)), kStream},
        {"no signature", badSignature, kInvalid},
        {"BMP bytes", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kInvalid},
        {"header CRC wrong", headerCrc, kInvalid},
        {"image data CRC wrong", dataCrc, kInvalid},
        {"bit depth 3", depthThree, kInvalid},
        {"garbled image data", garbledData, kInvalid},
        {"unknown critical chunk", unknownCritical, kInvalid},
        {"palette without colours", paletteWithoutColours, kInvalid},
        {"wider than 32768", withData(testkit::PngHeaderOnly(32769, 1)), kInvalid},
        {"taller than 32768", withData(testkit::PngHeaderOnly(1, 40000)), kInvalid},
        {"more than 89,478,485 pixels", withData(testkit::PngHeaderOnly(20000, 20000)), kInvalid},
        {"width 0", withData(testkit::PngHeaderOnly(0, 5)), kInvalid},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageOf(c.bytes), c.message) << c.name;
}

// Only the header and the image data count: whatever else a file carries, or
// lacks after its image data, changes nothing.
TEST(PngTexture, DecodesTheImageWhateverTheOtherChunks) {
    const std::vector<uint8_t> good = GoodFile();
    const Picture whole = ReadPngTexture(good.data(), good.size());
    const size_t idat = ChunkStart(good, "IDAT");
    // All 'k', with no zero byte to end the keyword, so this chunk is malformed as well as large.
    const std::vector<uint8_t> hugeText = testkit::Chunk("tEXt", std::vector<uint8_t>(9 << 20, 'k'));
    std::vector<uint8_t> manyTexts;
    for (int i = 0; i < 1100; ++i) {
        const std::vector<uint8_t> text = testkit::Chunk("tEXt", {'k', 0, 'v'});
        manyTexts.insert(manyTexts.end(), text.begin(), text.end());
    }
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"no end chunk", Cut(good, ChunkStart(good, "IEND"))},
        {"a text chunk of 9 MiB", Splice(good, idat, idat, hugeText)},
        {"1100 text chunks", Splice(good, idat, idat, manyTexts)},
        {"an unknown ancillary chunk", Splice(good, idat, idat, testkit::Chunk("abCd", {1, 2, 3}))},
    };
    for (const auto& c : cases) {
        const Picture picture = ReadPngTexture(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(picture.Pixels, whole.Pixels) << c.name;
    }
}

// What reading bytes gives, and how far the reading raised the peak memory
// of the process (in KiB), measured in a child process so that the peak of
// other tests does not count.
struct ReadCost {
    std::string Message;
    // Stays -1 when no measurement was made. That would pass an upper limit, so callers must check
    // Message too.
    long PeakGrowthKiB = -1;
};

ReadCost CostOfReading(const std::vector<uint8_t>& bytes) {
    int fds[2];
    if (::pipe(fds) != 0) return {"(no pipe)"};
    const pid_t pid = ::fork();
    if (pid < 0) return {"(no fork)"};
    if (pid == 0) {
        ::close(fds[0]);
        // ru_maxrss is a peak and never falls, so the difference shows growth beyond the highest
        // use before the read.
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        const std::string message = MessageOf(bytes);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        // The number goes first because the message may hold spaces; the parent splits at the
        // first one.
        const std::string report = std::to_string(after.ru_maxrss - before.ru_maxrss) + " " + message;
        // The child leaves through _exit, which skips exit handlers and does not flush output
        // buffers inherited from the parent, so no test output appears twice.
        const ssize_t written = ::write(fds[1], report.data(), report.size());
        ::_exit(written == ssize_t(report.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent has closed its write end, without which read would never see the end of the data.
    // Draining the pipe before waitpid keeps the child from blocking on a full pipe.
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const size_t space = report.find(' ');
    if (space == std::string::npos) return {"(child failed) " + report};
    return {report.substr(space + 1), std::stol(report.substr(0, space))};
}

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& text) {
    // compressBound allows for the worst case; compress2 then sets size to the real length. An
    // empty result means failure.
    uLongf size = compressBound(uLong(text.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, text.data(), uLong(text.size()), 9) != Z_OK) return {};
    out.resize(size);
    return out;
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// One inflated text of 7 MiB would stay under this limit, but sixteen held at once come to 112
// MiB.
constexpr long kLittleGrowthKiB = 32 * 1024;

// Compressed text chunks are never inflated: sixteen of each kind, 7 MiB of
// text in 7 KiB each, cost no memory and leave the picture as it is.
TEST(PngTexture, CompressedTextIsNeverInflated) {
    const std::vector<uint8_t> good = GoodFile();
    const Picture whole = ReadPngTexture(good.data(), good.size());
    const std::vector<uint8_t> text = Deflated(std::vector<uint8_t>(7 << 20, 'a'));
    ASSERT_FALSE(text.empty());
    // After the keyword and its zero, zTXt has a method byte. The iTXt below has a flag of 1 for
    // compressed, the method, then an empty language tag and an empty translated keyword, each
    // ended by a zero.
    const std::vector<uint8_t> zText = testkit::Chunk("zTXt", Joined({{'k', 0, 0}, text}));
    const std::vector<uint8_t> iText = testkit::Chunk("iTXt", Joined({{'k', 0, 1, 0, 0, 0}, text}));
    for (const auto& chunk : {zText, iText}) {
        std::vector<uint8_t> bombs;
        for (int i = 0; i < 16; ++i) bombs.insert(bombs.end(), chunk.begin(), chunk.end());
        const size_t idat = ChunkStart(good, "IDAT");
        const std::vector<uint8_t> file = Splice(good, idat, idat, bombs);
        const ReadCost cost = CostOfReading(file);
        EXPECT_EQ(cost.Message, "(no error)");
        EXPECT_LT(cost.PeakGrowthKiB, kLittleGrowthKiB);
        EXPECT_EQ(ReadPngTexture(file.data(), file.size()).Pixels, whole.Pixels);
    }
}

// A chunk that declares 2^31 - 1 bytes in a file of a few hundred: the file
// ends early, and nothing of that size is allocated on the way.
TEST(PngTexture, ChunkLongerThanTheFileAllocatesNothingForIt) {
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "iCCP", "abCd"}) {
        std::vector<uint8_t> file = testkit::PngHeaderOnly(16, 16);
        file.insert(file.end(), {0x7F, 0xFF, 0xFF, 0xFF});
        file.insert(file.end(), type, type + 4);
        file.insert(file.end(), {'k', 0, 0, 1, 0, 0, 0});
        // The file has 33 + 4 + 4 + 7 = 48 bytes so far; the padding gives the chunk some data,
        // far short of what it declares.
        file.resize(141, 'x');
        const ReadCost cost = CostOfReading(file);
        EXPECT_EQ(cost.Message, "Stream read error") << type;
        EXPECT_LT(cost.PeakGrowthKiB, kLittleGrowthKiB) << type;
    }
}

}  // namespace
}  // namespace tesmoral
