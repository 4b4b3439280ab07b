/*
 * Runs exports into temporary folders and checks what lands on disk. The expected pictures come
 * from RenderLikeTheWindow, so the export is held to the window renderer's output for the same
 * settings. BMP files are compared with the window's own; the PNG tile test then takes its colours
 * from the BMP tiles and its alpha from the window's ink. The last tests provoke failures and
 * check both the RenderError text and what is left on disk.
 */
#include "tools/export_run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/picture_file.h"
#include "render/render_error.h"
#include "render/tile_canvas.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/export_fixture.h"
#include "tests/tools/png_reader.h"

namespace tesmoral::exporter {
namespace {

namespace fs = std::filesystem;
using testkit::RenderLikeTheWindow;
using testkit::TempDir;
using testkit::WindowSettings;

// A file that cannot be opened gives an empty vector, not an error, so two missing files would
// compare equal. Tests have to settle names, size or content as well.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::set<std::string> FileNames(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Tile numbers count from 1, the array from 0: Tiles({1, 15}) sets elements 0 and 14. A number
// outside 1 to kTileCount would index outside the array.
std::array<bool, kTileCount> Tiles(std::initializer_list<int> numbers) {
    std::array<bool, kTileCount> tiles{};
    for (int k : numbers) tiles[size_t(k - 1)] = true;
    return tiles;
}

// Format, Tiles and StripFile keep their defaults here, and some tests lean on that, such as the
// one expecting junct07.bmp with no Format set.
ExportOptions Options(const std::string& texture, const std::string& out, const WindowSettings& s) {
    ExportOptions o;
    o.Texture = texture;
    o.OutDir = out;
    o.Settings.Height = s.Height;
    o.Settings.Thickness = s.Thickness;
    o.Settings.ShadowLength = s.ShadowLength;
    o.Settings.Shadows = s.Shadows;
    return o;
}

struct BmpCase {
    WindowSettings Settings;
    std::array<bool, kTileCount> Tiles;
};

TEST(ExportRun, BmpFilesAreTheBytesTheWindowSaves) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    testkit::WriteWhiteSpeckledTexture(texture);
    // Empty braces leave the settings at their defaults, and the file size check at the end needs
    // that case to be first: 73 * 3 = 219 bytes a row, padded to 220, times 82 rows, plus 54
    // header bytes, is 18094.
    const std::vector<BmpCase> cases = {
        {{}, ExportOptions::AllTiles()},
        {{16, 1, 32, ShadowType::NoShadows}, Tiles({1, 15})},
        {{132, 16, 132, ShadowType::AdjacentWalls}, Tiles({8, 9, 10, 11})},
        {{100, 7, 50, ShadowType::StandAlone}, Tiles({10})},
    };
    int run = 0;
    for (const BmpCase& c : cases) {
        const std::string ours = dir.File("ours" + std::to_string(run));
        const std::string window = dir.File("window" + std::to_string(run));
        // Counted up before the comparisons, so a failure message that prints 1 is about the
        // folders ours0 and window0.
        ++run;
        fs::create_directory(window);
        ExportOptions options = Options(texture, ours, c.Settings);
        options.Tiles = c.Tiles;
        RunExport(options);
        RenderLikeTheWindow(texture, c.Settings, window, c.Tiles);

        std::set<std::string> expected;
        for (int k = 1; k <= kTileCount; ++k) {
            if (c.Tiles[size_t(k - 1)]) expected.insert(TileFileName(k));
        }
        // Has to pass before the bytes are compared: it proves that both files exist, and that no
        // unticked tile was written.
        ASSERT_EQ(FileNames(ours), expected);
        ASSERT_EQ(FileNames(window), expected);
        for (const std::string& name : expected) {
            EXPECT_EQ(ReadBytes(ours + "/" + name), ReadBytes(window + "/" + name)) << run << " " << name;
        }
    }
    // At the defaults a tile file is 73 x 82 pixels, 18094 bytes.
    EXPECT_EQ(fs::file_size(dir.File("ours0/junct01.bmp")), 18094u);
}

TEST(ExportRun, CreatesTheFolderWithItsParents) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    testkit::WriteStripedTexture(texture);
    ExportOptions options = Options(texture, dir.File("a/b/c"), {});
    options.Tiles = Tiles({7});
    RunExport(options);
    EXPECT_EQ(FileNames(dir.File("a/b/c")), std::set<std::string>{"junct07.bmp"});
}

TEST(ExportRun, BmpStripIsTheUsedPartOfThePreviewStrip) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    testkit::WriteStripedTexture(texture);
    const WindowSettings settings{40, 5, 60, ShadowType::AdjacentWalls};
    ExportOptions options = Options(texture, dir.File("out"), settings);
    // The ticks choose the tile files only; the strip is still expected at its full fifteen tiles.
    options.Tiles = Tiles({3});
    options.StripFile = dir.File("strip.bmp");
    RunExport(options);

    const auto window = RenderLikeTheWindow(texture, settings);
    // Tile width is 2 * thickness + shadow length + 35 = 105 and tile height is wall height +
    // thickness + 15 = 60, so the strip must be 15 * 105 + 150 = 1725 by 61 pixels.
    const int w = 2 * 5 + 60 + 35;
    const int v = 40 + 5 + 15;
    const std::vector<uint8_t> bytes = ReadBytes(options.StripFile);
    // The two BMP headers take 14 + 40 = 54 bytes, so this also keeps the read of byte 28, the low
    // byte of the bit count, in range.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    const Picture strip = LoadPictureFile(options.StripFile);
    ASSERT_EQ(strip.Width, 15 * w + 150);
    ASSERT_EQ(strip.Height, v + 1);
    for (int y = 0; y < strip.Height; ++y) {
        for (int x = 0; x < strip.Width; ++x) {
            ASSERT_EQ(strip.At(x, y), window->imgJunctionSet.Pixel(x, y)) << x << "," << y;
        }
    }
}

struct PngCase {
    WindowSettings Settings;
    bool WhiteTexture;
};

// Every pixel of every PNG tile: the tile lies on the shared canvas at the
// catalogue's shift; opaque exactly where the window's tile has ink, with the
// colour of the BMP tile; fully transparent black elsewhere.
TEST(ExportRun, PngAlphaIsTheInkAndRgbIsTheBmpColour) {
    TempDir dir;
    // A white texture puts white among the inked pixels and shadows put black there, so alpha
    // worked out from colour alone would fail. The second case has neither.
    const std::vector<PngCase> cases = {
        {{}, true},
        {{16, 1, 32, ShadowType::NoShadows}, false},
        {{132, 16, 132, ShadowType::AdjacentWalls}, true},
    };
    int run = 0;
    for (const PngCase& c : cases) {
        const std::string texture = dir.File("texture" + std::to_string(run) + ".bmp");
        if (c.WhiteTexture) {
            testkit::WriteWhiteSpeckledTexture(texture);
        } else {
            testkit::WriteStripedTexture(texture);
        }
        const std::string pngDir = dir.File("png" + std::to_string(run));
        const std::string bmpDir = dir.File("bmp" + std::to_string(run));
        ++run;
        ExportOptions options = Options(texture, pngDir, c.Settings);
        options.Format = OutputFormat::Png;
        RunExport(options);
        // The same options run again into a second folder, so the two sets differ in format alone.
        // Tiles keeps its default, and the loop below needs all kTileCount files from it.
        options.Format = OutputFormat::Bmp;
        options.OutDir = bmpDir;
        RunExport(options);
        const auto window = RenderLikeTheWindow(texture, c.Settings);

        int opaqueWhite = 0, opaqueBlack = 0, transparent = 0;
        for (int k = 1; k <= kTileCount; ++k) {
            std::string name = TileFileName(k);
            const std::string png = pngDir + "/" + name.replace(name.size() - 3, 3, "png");
            const testkit::PngHeader header = testkit::ReadPngHeader(png);
            EXPECT_EQ(header.BitDepth, 8);
            EXPECT_EQ(header.ColourType, 6);
            const testkit::RgbaImage image = testkit::ReadPng(png);
            const Picture bmp = LoadPictureFile(bmpDir + "/" + TileFileName(k));
            const int w = window->TileWidth();
            const int v = window->TileHeight();
            const TileCanvas canvas = MakeTileCanvas(w, v, c.Settings.Height, c.Settings.Thickness);
            // Places the tile's top-left corner on the shared canvas. With a shift of (10, 4),
            // canvas pixel (12, 9) would be tile pixel (2, 5), which is where the BMP tile and the
            // window's slot are read.
            const Point shift = canvas.Placement[size_t(k - 1)];
            ASSERT_EQ(image.Width, canvas.Width);
            ASSERT_EQ(image.Height, canvas.Height);
            const int left = window->SlotRect(k).left;
            for (int cy = 0; cy < image.Height; ++cy) {
                for (int cx = 0; cx < image.Width; ++cx) {
                    const uint8_t* p = image.At(cx, cy);
                    const int x = cx - shift.x;
                    const int y = cy - shift.y;
                    // The bounds test has to come before HasInk: at x = w the lookup would already
                    // leave this tile's slot in the strip and read a cell that is not its own.
                    const bool inTile = x >= 0 && y >= 0 && x < w && y < v;
                    const bool ink = inTile && HasInk(window->imgJunctionSet.CellAt(left + x, y));
                    if (ink) {
                        const Colour colour = bmp.At(x, y);
                        ASSERT_EQ(p[3], 255) << "tile " << k << " " << x << "," << y;
                        ASSERT_EQ(MakeColour(p[0], p[1], p[2]), colour) << "tile " << k << " " << x << "," << y;
                        opaqueWhite += colour == kWhite;
                        opaqueBlack += colour == kBlack;
                    } else {
                        ASSERT_EQ(p[3], 0) << "tile " << k << " " << x << "," << y;
                        ASSERT_EQ(MakeColour(p[0], p[1], p[2]), kBlack);
                        ++transparent;
                    }
                }
            }
        }
        // Without these counts the loops would also pass if one kind of pixel never came up. In
        // the striped case without shadows, neither opaque white nor opaque black may occur.
        EXPECT_GT(transparent, 0);
        EXPECT_EQ(opaqueWhite > 0, c.WhiteTexture);
        EXPECT_EQ(opaqueBlack > 0, c.Settings.Shadows != ShadowType::NoShadows);
    }
}

TEST(ExportRun, PngStripCarriesTheInkOfTheWholeStrip) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    testkit::WriteWhiteSpeckledTexture(texture);
    ExportOptions options = Options(texture, dir.File("out"), {});
    options.Format = OutputFormat::Png;
    options.Tiles = Tiles({1});
    options.StripFile = dir.File("strip.png");
    RunExport(options);

    const auto window = RenderLikeTheWindow(texture, {});
    const testkit::RgbaImage strip = testkit::ReadPng(options.StripFile);
    // One ticked tile does not shorten the strip: default tiles of 73 x 82 give 15 * 73 + 150 =
    // 1245 columns and 82 + 1 rows.
    ASSERT_EQ(strip.Width, 15 * 73 + 150);
    ASSERT_EQ(strip.Height, 83);
    for (int y = 0; y < strip.Height; ++y) {
        for (int x = 0; x < strip.Width; ++x) {
            const Cell cell = window->imgJunctionSet.CellAt(x, y);
            const uint8_t* p = strip.At(x, y);
            ASSERT_EQ(p[3], HasInk(cell) ? 255 : 0) << x << "," << y;
            if (HasInk(cell)) {
                ASSERT_EQ(MakeColour(p[0], p[1], p[2]), ColourOf(cell)) << x << "," << y;
            }
        }
    }
}

TEST(ExportRun, FolderThatCannotBeMadeIsReported) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    testkit::WriteStripedTexture(texture);
    const std::string file = dir.File("a-file");
    // The temporary stream closes at the end of the statement, so a regular file stands at this
    // path before the export starts. It blocks the folder itself and, in the second round, a
    // folder beneath it.
    std::ofstream(file) << "x";
    for (const std::string& out : {file, file + "/sub"}) {
        try {
            RunExport(Options(texture, out, {}));
            ADD_FAILURE() << "no error for " << out;
        } catch (const RenderError& error) {
            // Searching back from position 0 can match only at the start, so this is a prefix
            // test; the reason after the last colon is left open.
            EXPECT_EQ(std::string(error.what()).rfind("Cannot create folder " + out + ": ", 0), 0u) << error.what();
        }
    }
}

TEST(ExportRun, ReadOnlyTileFileFailsTheWholeExport) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    testkit::WriteStripedTexture(texture);
    const std::string out = dir.File("out");
    fs::create_directory(out);
    // The blocked file is the second tile, so junct01 and junct03 show that neither a tile before
    // it nor one after it was left behind.
    const std::string locked = out + "/junct02.png";
    std::ofstream(locked) << "old";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ExportOptions options = Options(texture, out, {});
    options.Format = OutputFormat::Png;
    try {
        RunExport(options);
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + locked);
    }
    // The export lands whole or not at all: no tile is written.
    EXPECT_EQ(ReadBytes(locked), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(fs::exists(out + "/junct01.png"));
    EXPECT_FALSE(fs::exists(out + "/junct03.png"));
}

TEST(ExportRun, UnreadableTextureGivesTheReadersMessageAndWritesNothing) {
    TempDir dir;
    const std::string missing = dir.File("missing.bmp");
    try {
        RunExport(Options(missing, dir.File("out"), {}));
        ADD_FAILURE() << "no error";
    } catch (const RenderError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
    }
    // Holds only while the texture is read before the output folder is made.
    EXPECT_FALSE(fs::exists(dir.File("out")));
}

}  // namespace
}  // namespace tesmoral::exporter
