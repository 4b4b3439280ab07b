// The engine export as a whole: outputs that are an input or each other by
// another name are refused before anything is written, and the files land
// together or not at all.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_atlas.h"
#include "engine/engine_export.h"
#include "engine/room_compositor.h"
#include "engine/tile_sheet.h"
#include "render/kit_catalogue.h"
#include "render/render_error.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/png_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tesmoral::engine {
namespace {

using testkit::FilesIn;
using testkit::ReadText;

namespace fs = std::filesystem;

// A folder out/ with the fifteen tiles and a tileset from an earlier export
// (as text), a texture and a plan beside it.
struct EarlierExport {
    testkit::TempDir dir;
    fs::path out = dir.Path() / "out";
    std::string texture = dir.File("t.bmp");
    std::string plan = dir.File("room.txt");
    std::set<std::string> names;

    EarlierExport() {
        fs::create_directory(out);
        for (int k = 1; k <= kTileCount; ++k) names.insert(EngineTileFileName(k));
        names.insert("walls.tsx");
        for (const std::string& name : names) std::ofstream(out / name) << "old " << name;
        std::ofstream(texture) << "the texture";
        std::ofstream(plan) << "##\n";
    }

    EngineOutputs AllTiles() const {
        EngineOutputs outputs;
        outputs.Tiles.fill(true);
        outputs.TilesetFile = (out / "walls.tsx").string();
        return outputs;
    }

    std::string Export(const EngineOutputs& outputs) const {
        try {
            EngineExport(testkit::TilesAt(testkit::Walls(40, 3)), BuiltInRoom(), outputs, out.string(),
                         {texture, plan});
        } catch (const RenderError& e) {
            return e.what();
        }
        return "";
    }

    void ExpectUntouched() const {
        EXPECT_EQ(FilesIn(out), names);
        for (const std::string& name : names) EXPECT_EQ(ReadText(out / name), "old " + name) << name;
        EXPECT_EQ(ReadText(texture), "the texture");
        EXPECT_EQ(ReadText(plan), "##\n");
    }
};

TEST(EngineExport, OutputThatIsAnInputOrAnotherOutputByAnotherNameIsRefused) {
    EarlierExport earlier;
    fs::create_symlink(earlier.texture, earlier.dir.Path() / "l.png");
    fs::create_symlink(earlier.dir.Path(), earlier.dir.Path() / "via");
    fs::create_symlink(earlier.plan, earlier.dir.Path() / "p.png");
    fs::create_symlink("out/walls.tsx", earlier.dir.Path() / "tsx.png");
    const std::string via = (earlier.dir.Path() / "via").string();
    const struct {
        std::string preview;
        std::string message;
    } cases[] = {
        {earlier.dir.File("l.png"), "Cannot write " + earlier.dir.File("l.png") + ": it is " + earlier.texture +
                                        ", which the export reads"},
        {via + "/t.bmp", "Cannot write " + via + "/t.bmp: it is " + earlier.texture + ", which the export reads"},
        {earlier.dir.File("p.png"), "Cannot write " + earlier.dir.File("p.png") + ": it is " + earlier.plan +
                                        ", which the export reads"},
        {earlier.dir.File("tsx.png"), "Cannot write " + earlier.dir.File("tsx.png") + ": " +
                                          (earlier.out / "walls.tsx").string() + " is the same file"},
        {via + "/out/junct04.png", "Cannot write " + via + "/out/junct04.png: " +
                                       (earlier.out / "junct04.png").string() + " is the same file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preview);
        EngineOutputs outputs = earlier.AllTiles();
        outputs.PreviewFile = c.preview;
        EXPECT_EQ(earlier.Export(outputs), c.message);
        earlier.ExpectUntouched();
    }
}

TEST(EngineExport, AFileThatCannotBeWrittenLeavesEveryOldFile) {
    EarlierExport earlier;
    const struct {
        const char* name;
        std::string mapFile;
        std::string message;
    } cases[] = {
        {"map into a missing folder", earlier.dir.File("missing/room.tmx"),
         "Cannot create file " + earlier.dir.File("missing/room.tmx")},
        {"map in the way", (earlier.out / "junct03.png").string() + "/room.tmx",
         "Cannot create file " + (earlier.out / "junct03.png").string() + "/room.tmx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineOutputs outputs = earlier.AllTiles();
        outputs.MapFile = c.mapFile;
        EXPECT_EQ(earlier.Export(outputs), c.message);
        earlier.ExpectUntouched();
    }
    // A folder in a tile's place.
    fs::remove(earlier.out / "junct03.png");
    fs::create_directory(earlier.out / "junct03.png");
    EXPECT_EQ(earlier.Export(earlier.AllTiles()), "Cannot create file " + (earlier.out / "junct03.png").string());
    for (const std::string& name : earlier.names) {
        if (name != "junct03.png") {
            EXPECT_EQ(ReadText(earlier.out / name), "old " + name) << name;
        }
    }
    EXPECT_EQ(FilesIn(earlier.out), earlier.names);
}

TEST(EngineExport, AllFilesLandTogether) {
    EarlierExport earlier;
    EngineOutputs outputs = earlier.AllTiles();
    outputs.PreviewFile = earlier.dir.File("room.png");
    const std::vector<std::string> written =
        EngineExport(testkit::TilesAt(testkit::Walls(40, 3)), BuiltInRoom(), outputs, earlier.out.string(),
                     {earlier.texture, earlier.plan});
    // The tiles, the tileset and its atlas beside it, the room picture.
    EXPECT_EQ(written.size(), size_t(kTileCount + 3));
    auto names = earlier.names;
    names.insert("walls.png");
    EXPECT_EQ(FilesIn(earlier.out), names);
    for (const std::string& name : earlier.names) EXPECT_NE(ReadText(earlier.out / name), "old " + name) << name;
    EXPECT_EQ(ReadText(earlier.dir.Path() / "room.png").substr(1, 3), "PNG");
}

// A picture that cannot be encoded (here, a compression level zlib refuses)
// fails the export before any file lands, whichever thread encoded it: the
// atlas is encoded beside the loose tiles, or alone, or the tiles alone.
TEST(EngineExport, APictureThatCannotBeEncodedLandsNothing) {
    EarlierExport earlier;
    const struct {
        const char* name;
        bool tiles;
        bool tileset;
    } cases[] = {{"tiles and atlas", true, true}, {"atlas alone", false, true}, {"tiles alone", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineOutputs outputs = earlier.AllTiles();
        outputs.Tiles.fill(c.tiles);
        if (!c.tileset) outputs.TilesetFile.clear();
        outputs.PreviewFile = earlier.dir.File("room.png");
        outputs.Encoding.ZlibLevel = 42;
        EXPECT_EQ(earlier.Export(outputs), "Cannot encode PNG image");
        earlier.ExpectUntouched();
        EXPECT_FALSE(fs::exists(earlier.dir.Path() / "room.png"));
    }
}

std::vector<uint8_t> BytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A batch's files are staged in its order with their bytes, whoever made
// them: texts, pictures small and large (the largest made beside the
// others), and a copy of an earlier picture.
TEST(StageEngineFiles, EveryFileLandsWithItsBytesInTheBatchsOrder) {
    testkit::TempDir dir;
    EngineFileBatch batch;
    batch.Add({dir.File("a.png"), {}}, [] { return BytesOf("small picture"); }, 10);
    batch.Add({dir.File("b.tsx"), BytesOf("text")});
    batch.Add({dir.File("c.png"), {}}, [] { return BytesOf("large picture"); }, 1000);
    batch.AddCopy({dir.File("d.png"), {}}, 2);
    batch.Add({dir.File("e.png"), {}}, [] { return BytesOf("middle picture"); }, 100);
    StagedWrites staged;
    const std::vector<std::string> written = StageEngineFiles(staged, std::move(batch));
    staged.Commit();
    EXPECT_EQ(written, (std::vector<std::string>{dir.File("a.png"), dir.File("b.tsx"), dir.File("c.png"),
                                                 dir.File("d.png"), dir.File("e.png")}));
    EXPECT_EQ(ReadText(dir.File("a.png")), "small picture");
    EXPECT_EQ(ReadText(dir.File("b.tsx")), "text");
    EXPECT_EQ(ReadText(dir.File("c.png")), "large picture");
    EXPECT_EQ(ReadText(dir.File("d.png")), "large picture");
    EXPECT_EQ(ReadText(dir.File("e.png")), "middle picture");
}

// The largest picture is taken by the helper thread while this one makes the
// first (which waits until the helper has begun, so the helper has surely
// claimed it): the helper's failure fails the staging, with its message.
TEST(StageEngineFiles, AFailureOnTheHelperThreadReachesTheCaller) {
    testkit::TempDir dir;
    std::atomic<bool> largeBegun{false};
    EngineFileBatch batch;
    batch.Add(
        {dir.File("small.png"), {}},
        [&] {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!largeBegun.load() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
            return BytesOf("small");
        },
        1);
    batch.Add(
        {dir.File("large.png"), {}},
        [&]() -> std::vector<uint8_t> {
            largeBegun.store(true);
            throw RenderError("Cannot encode PNG image");
        },
        1000);
    StagedWrites staged;
    try {
        StageEngineFiles(staged, std::move(batch));
        ADD_FAILURE() << "staged a picture that was never made";
    } catch (const RenderError& e) {
        EXPECT_STREQ(e.what(), "Cannot encode PNG image");
    }
    EXPECT_TRUE(largeBegun.load());
}

// Every picture is encoded row by row straight from the tiles; each must be
// the tile sheet's: the loose tiles whole, the atlas's cells each tile's wall
// and moved shadow layer, the room the one composed from the whole sheet.
// Odd thicknesses move some shadows onto the canvas's checkerboard.
TEST(EngineExport, EveryPictureIsTheTileSheets) {
    struct Case {
        int32_t h, t;
        WallView view;
    };
    for (const Case c : {Case{40, 3, WallView::Full}, Case{64, 8, WallView::CutAway}, Case{132, 16, WallView::Full}}) {
        SCOPED_TRACE("H " + std::to_string(c.h) + ", T " + std::to_string(c.t));
        const RenderedTileSet tiles = testkit::TilesAt(testkit::Walls(c.h, c.t, ShadowType::StandAlone));
        const TileSheet sheet = MakeTileSheet(tiles);
        const FloorPlan plan = *ParseFloorPlan("#####W####\n#........#\nD........#\n#........W\n####D#####\n").Plan;
        testkit::TempDir dir;
        EngineOutputs outputs;
        outputs.Tiles.fill(true);
        outputs.TilesetFile = dir.File("walls.tsx");
        outputs.PreviewFile = dir.File("room.png");
        outputs.View = c.view;
        EngineExport(tiles, plan, outputs, dir.File(""));

        for (int k = 1; k <= kTileCount; ++k) {
            EXPECT_EQ(testkit::ReadPngFile(dir.File(EngineTileFileName(k))).Pixels, sheet.Tile(k).Pixels) << k;
        }
        const RgbaPicture atlas = testkit::ReadPngFile(dir.File("walls.png"));
        const int32_t w = sheet.Canvas.Width;
        const int32_t h = sheet.Canvas.Height;
        ASSERT_EQ(atlas.Width, kAtlasColumns * w);
        ASSERT_EQ(atlas.Height, kAtlasRows * h);
        std::vector<bool> covered(size_t(kAtlasColumns * kAtlasRows), false);
        for (int k = 1; k <= kKitTileCount; ++k) {
            for (const AtlasLayer layer : {AtlasLayer::Wall, AtlasLayer::Shadow}) {
                const RgbaPicture& piece = layer == AtlasLayer::Wall ? sheet.Wall(k) : sheet.Shadow(k);
                const AtlasCell cell = AtlasCellOf(k, layer);
                covered[size_t(AtlasIndexOf(k, layer))] = true;
                for (int32_t y = 0; y < h; ++y) {
                    ASSERT_EQ(std::memcmp(atlas.At(cell.Column * w, cell.Row * h + y), piece.At(0, y), size_t(w) * 4),
                              0)
                        << "tile " << k << " layer " << int(layer) << " row " << y;
                }
            }
        }
        // The cells no piece has are empty.
        for (int i = 0; i < kAtlasColumns * kAtlasRows; ++i) {
            if (covered[size_t(i)]) continue;
            for (int32_t y = 0; y < h; ++y) {
                const uint8_t* row = atlas.At((i % kAtlasColumns) * w, (i / kAtlasColumns) * h + y);
                ASSERT_TRUE(std::all_of(row, row + size_t(w) * 4, [](uint8_t b) { return b == 0; })) << i;
            }
        }
        EXPECT_EQ(testkit::ReadPngFile(dir.File("room.png")).Pixels, ComposeRoom(sheet, plan, c.view).Picture.Pixels);
    }
}

}  // namespace
}  // namespace tesmoral::engine
