/*
 * Runs whole passes of Renderer and checks what they leave behind: canvas sizes, the geometry of
 * the fifteen slots, the drawing registers and the tile files on disk. The pass tests share one
 * path: Configure applies a Settings value, CreateWallSet composes the tiles into imgJunctionSet,
 * and the assertions read the surfaces and rectangles back. The saving tests call SetSavePass
 * before the pass, so that it has its folder and ticks, and list a temporary folder afterwards.
 * Renderers are local to a test, so no state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "render/renderer.h"
#include "tests/render/textured_renderer.h"
#include "tests/support/temp_dir.h"

namespace tesmoral {
namespace {

using testkit::Configure;
using testkit::Settings;
using testkit::TempDir;

// Wall height 64, thickness 3 and shadow length 32, in that order. They give a tile 2 * 3 + 32 +
// 35 = 73 wide and 64 + 3 + 15 = 82 high, which the size and file tests below rely on.
constexpr Settings kDefaults{64, 3, 32, ShadowType::StandAlone};

// Treats r as half-open, so its right column and bottom row are not read and an empty rectangle
// passes. Whole cells are compared with a plain white one, not just their colours.
bool AllPlainWhite(const Surface& s, const Rect& r) {
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            if (s.CellAt(x, y) != PlainCell(kWhite)) return false;
    return true;
}

// The size check has to come first: the loops take their bounds from a alone and read b at the
// same coordinates.
bool SameCells(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (a.CellAt(x, y) != b.CellAt(x, y)) return false;
    return true;
}

// Returns bare file names in a set, because a directory is walked in no specified order and the
// comparisons must not depend on it.
std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(DriverSurfaces, StartWhiteAtTheirFixedSizes) {
    Renderer r;
    const struct {
        const Surface* surface;
        int32_t w, h;
    } cases[] = {{&r.imgConverted, 32, 170}, {&r.imgRFWall, 200, 170},  {&r.imgLFWall, 200, 170},
                 {&r.WorkImage, 200, 170},   {&r.FinalImage, 200, 170}, {&r.imgJunctionSet, 3200, 170}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.surface->Width(), c.w);
        EXPECT_EQ(c.surface->Height(), c.h);
        EXPECT_TRUE(AllPlainWhite(*c.surface, c.surface->ClientRect()));
    }
    EXPECT_TRUE(r.imgImported.Empty());
    EXPECT_EQ(r.ScrollRange(), 0);
}

TEST(DriverNames, TileFileNames) {
    const struct {
        int k;
        // Numbers below ten are padded to two digits; 9 and 10 sit on either side of that change.
        const char* name;
    } cases[] = {{1, "junct01.bmp"}, {9, "junct09.bmp"}, {10, "junct10.bmp"}, {15, "junct15.bmp"}};
    for (const auto& c : cases) EXPECT_EQ(TileFileName(c.k), c.name);
}

TEST(DriverHalfThickness, RoundsHalvesToEven) {
    // An odd T halves to a value ending in .5, which goes to the even neighbour: 3 / 2 = 1.5 gives
    // 2, 5 / 2 = 2.5 also gives 2, and 7 / 2 = 3.5 gives 4.
    const int32_t want[] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 8, 8};  // T = 0..16
    for (int32_t t = 0; t <= 16; ++t) EXPECT_EQ(Renderer::HalfThickness(t), want[t]) << "T=" << t;
}

TEST(DriverClear, ClearAllCanvasWhitensThePassSurfacesAndResetsTheirBrushes) {
    Renderer r;
    Configure(r, kDefaults);
    // A copy, compared at the end to show that clearing leaves the scaled texture alone.
    const Surface converted = r.imgConverted;
    Pattern8x8 black{};
    for (Surface* s : {&r.imgRFWall, &r.imgLFWall, &r.WorkImage, &r.FinalImage, &r.imgJunctionSet}) {
        s->SetBrushColor(MakeColour(9, 9, 9));
        // Filled while the brush is still a plain colour; the pattern is attached afterwards, so
        // both the pixels and the brush state have something to reset.
        s->FillRect(s->ClientRect());
        s->SetBrushPattern(&black);
    }
    r.ClearAllCanvas();
    for (const Surface* s : {&r.imgRFWall, &r.imgLFWall, &r.WorkImage, &r.FinalImage, &r.imgJunctionSet}) {
        EXPECT_TRUE(AllPlainWhite(*s, s->ClientRect()));
        EXPECT_FALSE(s->HasBrushPattern());
        EXPECT_EQ(s->BrushColor(), kWhite);
    }
    EXPECT_TRUE(SameCells(r.imgConverted, converted));
}

TEST(DriverTileSize, SizesScrollRangeAndSlots) {
    const struct {
        Settings settings;
        // w is 2 * T + S + 35, v is H + T + 15 and the scroll range is 15 * (w + 10). The second
        // case gives 2 + 0 + 35 = 37, 16 + 1 + 15 = 32 and 15 * 47 = 705.
        int32_t w, v, scrollRange;
    } cases[] = {
        {kDefaults, 73, 82, 1245},
        {{16, 1, 0, ShadowType::NoShadows}, 37, 32, 705},
        {{132, 16, 132, ShadowType::AdjacentWalls}, 199, 163, 3135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        Renderer r;
        Configure(r, c.settings);
        r.CreateWallSet();
        EXPECT_EQ(r.TileWidth(), c.w);
        EXPECT_EQ(r.TileHeight(), c.v);
        EXPECT_EQ(r.ScrollRange(), c.scrollRange);
        const int32_t w = c.w, v = c.v;
        EXPECT_EQ(r.TileRect(), (Rect{0, 0, w, v + 1}));
        // Slot k ends at k * (w + 10) and starts w columns before that. With w = 73, slot 2 covers
        // columns 93 to 165.
        EXPECT_EQ(r.SlotRect(1), (Rect{10, 0, w + 10, v + 1}));
        EXPECT_EQ(r.SlotRect(2), (Rect{w + 20, 0, 2 * w + 20, v + 1}));
        EXPECT_EQ(r.SlotRect(15), (Rect{14 * w + 150, 0, 15 * w + 150, v + 1}));
        EXPECT_EQ(r.SlotRect(15).right, c.scrollRange);
        // The widest case ends at column 3135 of 3200, so the strip still holds all fifteen slots.
        EXPECT_LE(r.SlotRect(15).right, r.imgJunctionSet.Width());
        // Ten white columns before slot 1 and between slots; white after the
        // last slot and below the slots.
        EXPECT_TRUE(AllPlainWhite(r.imgJunctionSet, Rect{0, 0, 10, 170}));
        for (int k = 1; k < 15; ++k)
            EXPECT_TRUE(AllPlainWhite(r.imgJunctionSet, Rect{r.SlotRect(k).right, 0, r.SlotRect(k + 1).left, 170}));
        EXPECT_TRUE(AllPlainWhite(r.imgJunctionSet, Rect{r.SlotRect(15).right, 0, 3200, 170}));
        EXPECT_TRUE(AllPlainWhite(r.imgJunctionSet, Rect{0, v + 1, 3200, 170}));
    }
}

// The selector registers take their named values only: a plain number does
// not compile.
static_assert(std::is_same_v<decltype(Renderer::FaceMode), FaceModeValue>);
static_assert(std::is_same_v<decltype(Renderer::ShadowShape), ShadowShapeValue>);
static_assert(!std::is_assignable_v<FaceModeValue&, int32_t>);
static_assert(!std::is_assignable_v<ShadowShapeValue&, int32_t>);
// The two checks above would also hold for a register that accepted nothing at all, so this one
// shows that a named value is accepted.
static_assert(std::is_assignable_v<ShadowShapeValue&, decltype(kShadowJunction)>);

TEST(DriverPass, LeavesTheRegistersOfTheLastHalfWall) {
    Renderer r;
    Configure(r, kDefaults);
    r.CreateWallSet();
    // Tile 15 ends on a left-facing half face: nine strips, read from texture column 14 onwards,
    // with strip 0 starting at row 0.
    EXPECT_EQ(r.FaceMode, kFaceModeHalfFromColumn14);
    EXPECT_EQ(r.StripCount, 9);
    EXPECT_EQ(r.FaceTop, 0);
    EXPECT_EQ(r.ShadowShape, kShadowLeftFacingHalfWall);
    EXPECT_EQ(r.SrcRect, r.TileRect());
    EXPECT_EQ(r.DstRect, r.SlotRect(15));
    // FinalImage holds tile 15, the same as slot 15 of the strip.
    for (int32_t y = 0; y <= r.TileHeight(); ++y)
        for (int32_t x = 0; x < r.TileWidth(); ++x)
            ASSERT_EQ(r.FinalImage.CellAt(x, y), r.imgJunctionSet.CellAt(r.SlotRect(15).left + x, y));
}

TEST(DriverPass, KeepsNothingFromTheLastPass) {
    Renderer fresh;
    Configure(fresh, kDefaults);
    fresh.CreateWallSet();

    Renderer reused;
    // The first pass uses larger tiles, 199 by 163 against 73 by 82, so whatever was not cleared
    // would show outside the smaller ones.
    Configure(reused, {132, 16, 132, ShadowType::AdjacentWalls});
    reused.CreateWallSet();
    Configure(reused, kDefaults);
    reused.CreateWallSet();
    EXPECT_TRUE(SameCells(reused.imgJunctionSet, fresh.imgJunctionSet));
    // A repeat with unchanged settings must not build on the previous result either.
    reused.CreateWallSet();
    EXPECT_TRUE(SameCells(reused.imgJunctionSet, fresh.imgJunctionSet));
}

TEST(DriverPass, TransientRendersOfAFirstOpenComplete) {
    // The renders an open runs while the bars move to their defaults: the
    // mirrors of T and S may still be 0 while the thickness bar stands at 1.
    const struct {
        int32_t t, s, thicknessBar;
        ShadowType shadows;
    } cases[] = {
        {0, 0, 1, ShadowType::StandAlone},
        {0, 0, 1, ShadowType::AdjacentWalls},
        {3, 0, 3, ShadowType::StandAlone},
        {0, 32, 1, ShadowType::StandAlone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        Renderer r;
        Configure(r, {64, c.t, c.s, c.shadows});
        ControlInputs controls = r.Controls();
        // Replaces only the bar position and leaves the mirror of T at c.t, so in the first case
        // the bar reads 1 while T is 0.
        controls.WallThicknessPosition = c.thicknessBar;
        r.SetControls(controls);
        EXPECT_NO_THROW(r.CreateWallSet());
        // The tile size follows the mirrors, not the bar: T = 0 and S = 0 give 35 columns although
        // the bar stands at 1.
        EXPECT_EQ(r.TileWidth(), 2 * c.t + c.s + 35);
        EXPECT_EQ(r.TileHeight(), 64 + c.t + 15);
        EXPECT_EQ(r.DstRect, r.SlotRect(15));
    }
}

TEST(DriverSave, NothingIsWrittenUnlessSavingSetIsOne) {
    // Every tile is ticked below, so only the saving value can hold the files back; 2 shows that a
    // nonzero value is not enough.
    for (int32_t saving : {0, 2}) {
        TempDir dir;
        Renderer r;
        Configure(r, kDefaults);
        SaveInputs save{saving, dir.Path().string(), {}};
        save.TileTicked.fill(true);
        r.SetSavePass(save);
        r.CreateWallSet();
        EXPECT_TRUE(FilesIn(dir.Path()).empty());
        EXPECT_EQ(r.CurrentFileName(), "");
    }
}

TEST(DriverSave, WritesExactlyTheTickedTiles) {
    const struct {
        std::vector<int> items;  // check list items, tile k is item k - 1
        std::set<std::string> files;
        // Name of the highest ticked tile, since CurrentFileName keeps the path of the last file
        // written.
        const char* last;
    } cases[] = {
        {{9}, {"junct10.bmp"}, "junct10.bmp"},
        {{2, 14}, {"junct03.bmp", "junct15.bmp"}, "junct15.bmp"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {"junct01.bmp", "junct02.bmp", "junct03.bmp", "junct04.bmp", "junct05.bmp", "junct06.bmp", "junct07.bmp",
          "junct08.bmp", "junct09.bmp", "junct10.bmp", "junct11.bmp", "junct12.bmp", "junct13.bmp", "junct14.bmp",
          "junct15.bmp"},
         "junct15.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        TempDir dir;
        Renderer r;
        Configure(r, kDefaults);
        SaveInputs save{1, dir.Path().string(), {}};
        for (int item : c.items) save.TileTicked[size_t(item)] = true;
        r.SetSavePass(save);
        r.CreateWallSet();
        EXPECT_EQ(FilesIn(dir.Path()), c.files);
        EXPECT_EQ(r.CurrentFileName(), dir.Path().string() + "/" + c.last);
        // A row of 73 pixels at 3 bytes is 219 bytes, padded to 220; 82 rows make 18040, and 54
        // header bytes bring it to 18094. The file therefore has TileHeight() rows, one fewer than
        // TileRect().
        for (const std::string& name : c.files) EXPECT_EQ(std::filesystem::file_size(dir.Path() / name), 18094u);
        // All fifteen tiles are composed whatever is ticked.
        for (int k = 1; k <= 15; ++k) EXPECT_FALSE(AllPlainWhite(r.imgJunctionSet, r.SlotRect(k))) << k;
    }
}

TEST(DriverSave, FolderEndingInASeparatorIsJoinedPlainly) {
    TempDir dir;
    Renderer r;
    Configure(r, kDefaults);
    SaveInputs save{1, dir.Path().string() + "/", {}};
    save.TileTicked[0] = true;
    r.SetSavePass(save);
    r.CreateWallSet();
    // The slash is added whatever the folder ends in, so the path holds two. The file still lands
    // in the folder, because repeated separators count as one.
    EXPECT_EQ(r.CurrentFileName(), dir.Path().string() + "//junct01.bmp");
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"junct01.bmp"}));
}

}  // namespace
}  // namespace tesmoral
