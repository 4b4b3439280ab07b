// Reads every file of the public BMP suite in place and checks the outcome
// our reading rules give it: the exact pixels, or the message.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "render/bmp_reader.h"
#include "render/render_error.h"

namespace tesmoral {
namespace {

namespace fs = std::filesystem;

// Runs the reader over the files of a BMP suite on disk and checks each against a table row that
// names the expected outcome. A row asks for an exact match with a reference PPM, a match that
// allows one fill colour, a plain load at the right size, or the not-valid message. The suite
// folder is looked up first, and without it the tests are skipped rather than failed. A last test
// compares the folders with the table, so that a file without a row is noticed.
enum class Expect {
    Pixels,        // loads and equals the reference picture exactly
    PixelsOrFill,  // loads; every pixel equals the reference or the fill colour, and some are fill
    Loads,         // loads at 127 x 64 (the reference does not apply, see the note)
    NotValid,      // fails with "Bitmap image is not valid"
};

struct SuiteCase {
    const char* file;       // under the suite folder
    Expect expect;
    // Null for NotValid and Loads rows, whose checks return before the reference is opened.
    const char* reference;  // expected/NAME.ppm for Pixels and PixelsOrFill
    Colour fill;            // for PixelsOrFill
    const char* note;
};

constexpr Colour kRleBackground = 0x8000FF;  // colour 0 of the table of the RLE files

// Several rows share one reference, since files that differ only in how they store a picture must
// decode alike; many of the bad files are compared with g-pal1. Each row becomes its own test, and
// its file name must stay unique once CaseName has replaced the punctuation.
const SuiteCase kCases[] = {
    // Good files: every one gives its reference picture.
    {"g/pal1.bmp", Expect::Pixels, "g-pal1", 0, ""},
    {"g/pal1bg.bmp", Expect::Pixels, "g-pal1bg", 0, ""},
    {"g/pal1wb.bmp", Expect::Pixels, "g-pal1wb", 0, ""},
    {"g/pal4.bmp", Expect::Pixels, "g-pal4", 0, ""},
    {"g/pal4rle.bmp", Expect::Pixels, "g-pal4", 0,
     "same picture as pal4.bmp. expected/g-pal4rle.ppm was made by a decoder that drops the last pixel of "
     "odd-length RLE4 literal runs (its rows are 1..2 pixels short and shifted); with the format's rule every row "
     "of the file adds up to exactly 127 pixels and the result equals pal4"},
    {"g/pal8-0.bmp", Expect::Pixels, "g-pal8-0", 0, ""},
    {"g/pal8.bmp", Expect::Pixels, "g-pal8", 0, ""},
    {"g/pal8nonsquare.bmp", Expect::Pixels, "g-pal8nonsquare", 0, ""},
    {"g/pal8os2.bmp", Expect::Pixels, "g-pal8os2", 0, ""},
    {"g/pal8rle.bmp", Expect::Pixels, "g-pal8rle", 0, ""},
    {"g/pal8topdown.bmp", Expect::Pixels, "g-pal8topdown", 0, ""},
    {"g/pal8v4.bmp", Expect::Pixels, "g-pal8v4", 0, ""},
    {"g/pal8v5.bmp", Expect::Pixels, "g-pal8v5", 0, ""},
    {"g/pal8w124.bmp", Expect::Pixels, "g-pal8w124", 0, ""},
    {"g/pal8w125.bmp", Expect::Pixels, "g-pal8w125", 0, ""},
    {"g/pal8w126.bmp", Expect::Pixels, "g-pal8w126", 0, ""},
    {"g/rgb16-565.bmp", Expect::Pixels, "g-rgb16-565", 0, ""},
    {"g/rgb16-565pal.bmp", Expect::Pixels, "g-rgb16-565pal", 0, ""},
    {"g/rgb16.bmp", Expect::Pixels, "g-rgb16", 0, ""},
    {"g/rgb24.bmp", Expect::Pixels, "g-rgb24", 0, ""},
    {"g/rgb24pal.bmp", Expect::Pixels, "g-rgb24pal", 0, ""},
    {"g/rgb32.bmp", Expect::Pixels, "g-rgb32", 0, ""},
    {"g/rgb32bf.bmp", Expect::Pixels, "g-rgb32bf", 0, ""},

    // Questionable files.
    {"q/pal1p1.bmp", Expect::Pixels, "q-pal1p1", 0, "one-entry table: index 1 is past it and gives black"},
    {"q/pal2.bmp", Expect::NotValid, nullptr, 0, "2 bits per pixel is not among the depths read"},
    {"q/pal4rletrns.bmp", Expect::PixelsOrFill, "g-pal4", kRleBackground,
     "pixels skipped by deltas and early ends of line keep colour 0 of the table; the rest is pal4. "
     "expected/q-pal4rletrns.ppm comes from a decoder that misplaces everything after a delta"},
    {"q/pal8offs.bmp", Expect::Pixels, "q-pal8offs", 0, "pixel offset past the table: the gap is skipped"},
    {"q/pal8os2sp.bmp", Expect::Loads, nullptr, 0,
     "core header: its table always has 256 entries (768 bytes), but the file stores 252 and its pixel offset "
     "points inside the table, which is ignored; so the pixels come 12 bytes late and differ from the reference"},
    {"q/pal8os2v2-16.bmp", Expect::NotValid, nullptr, 0, "16-byte header: shorter than 40 and not 12"},
    {"q/pal8os2v2.bmp", Expect::Pixels, "q-pal8os2v2", 0, "64-byte header read as an info header"},
    {"q/pal8oversizepal.bmp", Expect::NotValid, nullptr, 0, "300-entry table at 8 bits per pixel"},
    {"q/pal8rletrns.bmp", Expect::PixelsOrFill, "g-pal8", kRleBackground,
     "as pal4rletrns: skipped pixels keep colour 0; expected/q-pal8rletrns.ppm misplaces pixels after deltas"},
    {"q/rgb16-231.bmp", Expect::Pixels, "q-rgb16-231", 0, "2-, 3- and 1-bit channels widened with rounding"},
    {"q/rgb24jpeg.bmp", Expect::NotValid, nullptr, 0, "JPEG compression is not read"},
    {"q/rgb24largepal.bmp", Expect::Pixels, "q-rgb24largepal", 0, "300-entry table at 24 bits is skipped"},
    {"q/rgb24lprof.bmp", Expect::Pixels, "q-rgb24lprof", 0, "linked colour profile ignored"},
    {"q/rgb24png.bmp", Expect::NotValid, nullptr, 0, "PNG compression is not read"},
    {"q/rgb24prof.bmp", Expect::Pixels, "q-rgb24prof", 0, "embedded colour profile ignored"},
    {"q/rgb32-111110.bmp", Expect::Pixels, "q-rgb32-111110", 0, "11- and 10-bit channels narrowed with rounding"},
    {"q/rgb32bf-xbgr.bmp", Expect::Pixels, "q-rgb32bf-xbgr", 0, "masks inside the 124-byte header"},
    {"q/rgb32fakealpha.bmp", Expect::Pixels, "q-rgb32fakealpha", 0, "the fourth byte is ignored"},
    {"q/rgb32h52.bmp", Expect::Pixels, "q-rgb32h52", 0, "masks inside the 52-byte header"},
    {"q/rgba16-4444.bmp", Expect::Pixels, "q-rgba16-4444", 0, "alpha ignored; 4-bit channels widened"},
    {"q/rgba32.bmp", Expect::Pixels, "q-rgba32", 0, "alpha ignored"},
    {"q/rgba32abf.bmp", Expect::NotValid, nullptr, 0, "compression 6 (alpha bit fields) is not read"},
    {"q/rgba32h56.bmp", Expect::Pixels, "q-rgba32h56", 0, "masks inside the 56-byte header, alpha ignored"},

    // Bad files.
    {"b/badbitcount.bmp", Expect::NotValid, nullptr, 0, "30000 bits per pixel"},
    {"b/badbitssize.bmp", Expect::Pixels, "g-pal1", 0, "the image-size field is not used"},
    {"b/baddens1.bmp", Expect::Pixels, "g-pal1", 0, "the density fields are not used"},
    {"b/baddens2.bmp", Expect::Pixels, "g-pal1", 0, "the density fields are not used"},
    {"b/badfilesize.bmp", Expect::Pixels, "g-pal1", 0, "the file-size field is not used"},
    {"b/badheadersize.bmp", Expect::Pixels, "g-pal1", 0, "66-byte header read as an info header"},
    {"b/badpalettesize.bmp", Expect::NotValid, nullptr, 0, "colour table of 305 million entries at 8 bits"},
    {"b/badplanes.bmp", Expect::NotValid, nullptr, 0, "planes other than 1"},
    {"b/badrle.bmp", Expect::Loads, nullptr, 0,
     "runs and literal runs reach past the end of their rows; they are clipped at the right edge (not wrapped), "
     "which leaves a picture that matches no reference"},
    {"b/badwidth.bmp", Expect::NotValid, nullptr, 0, "negative width"},
    {"b/pal8badindex.bmp", Expect::PixelsOrFill, "g-pal8", kBlack, "indices past the 101-entry table give black"},
    {"b/reallybig.bmp", Expect::NotValid, nullptr, 0, "3000000 x 2000000 is beyond the size limit"},
    {"b/rletopdown.bmp", Expect::NotValid, nullptr, 0, "RLE data cannot be stored top-down"},
    {"b/shortfile.bmp", Expect::PixelsOrFill, "g-pal1", kBlack,
     "pixel data cut short: the rows without data are colour 0 of the table, black"},
};

std::optional<fs::path> SuiteDir() {
    const fs::path dir = TESMORAL_BMPSUITE_DIR;
    std::error_code ec;
    // The overload with an error code returns false instead of throwing, so a missing or
    // unreadable folder leads to a skip. Only "g" is looked for; if another folder is missing, its
    // tests fail.
    if (!fs::is_directory(dir / "g", ec)) return std::nullopt;
    return dir;
}

// Throws when the file cannot be opened, so a table row whose file is absent from an existing
// suite fails with its path in the message.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    // The streambuf iterators copy each byte as it is. An istream_iterator would skip bytes that
    // look like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a binary PPM (P6, maxval 255) into a picture.
Picture ReadPpm(const fs::path& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    size_t pos = 2;
    // Moves `pos` past white space and then past the digits, so the calls below must stay in the
    // order of the PPM header: width, height, maximum. Where no digit follows it returns 0, which
    // the check of the maximum then rejects.
    auto number = [&] {
        while (pos < bytes.size() && std::isspace(bytes[pos])) ++pos;
        int value = 0;
        while (pos < bytes.size() && std::isdigit(bytes[pos])) value = value * 10 + (bytes[pos++] - '0');
        return value;
    };
    // The length is tested first, so that both signature bytes exist when they are read.
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') throw std::runtime_error("not a P6 file");
    Picture picture;
    picture.Width = number();
    picture.Height = number();
    if (number() != 255) throw std::runtime_error("maxval is not 255");
    // Just one byte is skipped here, as a first sample of 0x20 or 0x0A would pass for white space
    // too.
    ++pos;  // the single white-space character before the samples
    const size_t count = size_t(picture.Width) * size_t(picture.Height);
    // Checking the whole length once lets the loop below index without further tests. A 127 x 64
    // picture needs 3 * 8128 = 24,384 bytes of samples.
    if (bytes.size() < pos + 3 * count) throw std::runtime_error("PPM too short");
    // PPM stores red first, unlike the blue-first order of BMP pixels. The depth of this picture
    // is left unset, as the comparison does not use it.
    for (size_t i = 0; i < count; ++i, pos += 3) picture.Pixels.push_back(MakeColour(bytes[pos], bytes[pos + 1], bytes[pos + 2]));
    return picture;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SuiteCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SuiteCase& c, std::ostream* os) { *os << c.file; }

class BmpSuite : public testing::TestWithParam<SuiteCase> {};

TEST_P(BmpSuite, GivesTheOutcomeOfTheReadingRules) {
    const SuiteCase& c = GetParam();
    const auto dir = SuiteDir();
    if (!dir) GTEST_SKIP() << "BMP suite not found at " << TESMORAL_BMPSUITE_DIR;
    // Adds the file and its note to each failure reported further down, which explains why the row
    // expects what it does.
    SCOPED_TRACE(std::string(c.file) + ": " + c.note);
    const std::vector<uint8_t> bytes = ReadBytes(*dir / c.file);

    if (c.expect == Expect::NotValid) {
        try {
            ReadBmp(bytes.data(), bytes.size());
            // Reached only when ReadBmp returns normally. The failure is recorded without an
            // exception, so the handler below does not run for it.
            ADD_FAILURE() << "loaded, expected an error";
        } catch (const RenderError& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
        }
        return;
    }

    // No handler from here on: an exception means that a file which should load did not, and it
    // fails the test.
    const Picture picture = ReadBmp(bytes.data(), bytes.size());
    if (c.expect == Expect::Loads) {
        EXPECT_EQ(picture.Width, 127);
        EXPECT_EQ(picture.Height, 64);
        // For these rows only the size is checked, 8128 pixels, because no reference fits the
        // pixels themselves.
        EXPECT_EQ(picture.Pixels.size(), 127u * 64u);
        return;
    }
    const Picture reference = ReadPpm(*dir / "expected" / (std::string(c.reference) + ".ppm"));
    ASSERT_EQ(picture.Width, reference.Width);
    ASSERT_EQ(picture.Height, reference.Height);
    // The sizes have to match before the loop, which indexes both pictures by the reference's
    // count; ASSERT stops the test where EXPECT would go on.
    ASSERT_EQ(picture.Pixels.size(), reference.Pixels.size());
    size_t wrong = 0, filled = 0;
    for (size_t i = 0; i < reference.Pixels.size(); ++i) {
        const Colour got = picture.Pixels[i];
        // Equality is tested before the fill, so a pixel whose proper colour happens to be the
        // fill colour counts as correct and not as filled.
        if (got == reference.Pixels[i]) continue;
        if (c.expect == Expect::PixelsOrFill && got == c.fill) {
            ++filled;
            continue;
        }
        // Only the first wrong pixel is printed, so that a badly decoded file does not produce
        // thousands of messages; the total follows after the loop. At width 127, index 300 is
        // reported as (46, 2).
        if (wrong++ == 0)
            ADD_FAILURE() << "first wrong pixel (" << i % size_t(reference.Width) << ", " << i / size_t(reference.Width)
                          << "): got " << std::hex << got << ", expected " << reference.Pixels[i];
    }
    EXPECT_EQ(wrong, 0u);
    if (c.expect == Expect::PixelsOrFill) {
        // Without a single filled pixel the file matches its reference exactly, and the row should
        // be Pixels instead.
        EXPECT_GT(filled, 0u);
    }
}

std::string CaseName(const testing::TestParamInfo<SuiteCase>& info) {
    std::string name = info.param.file;
    // GoogleTest allows only letters, digits and underscores in these names. "g/pal8-0.bmp"
    // becomes "g_pal8_0_bmp", and the last four characters are then cut off, which leaves
    // "g_pal8_0". The cast is needed because isalnum is undefined for negative char values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name.substr(0, name.size() - 4);
}

INSTANTIATE_TEST_SUITE_P(Bmp, BmpSuite, testing::ValuesIn(kCases), CaseName);

TEST(BmpSuiteTable, ListsEveryFileOfTheSuite) {
    const auto dir = SuiteDir();
    if (!dir) GTEST_SKIP() << "BMP suite not found at " << TESMORAL_BMPSUITE_DIR;
    std::set<std::string> listed;
    for (const SuiteCase& c : kCases) listed.insert(c.file);
    // Checks one direction only, from disk to table; a row without a file already fails in its own
    // test. The name is joined with a plain "/" to match the table on platforms whose paths use
    // another separator.
    for (const char* folder : {"g", "q", "b"})
        for (const auto& entry : fs::directory_iterator(*dir / folder))
            EXPECT_TRUE(listed.count(std::string(folder) + "/" + entry.path().filename().string()))
                << entry.path() << " has no row in the table";
}

}  // namespace
}  // namespace tesmoral
