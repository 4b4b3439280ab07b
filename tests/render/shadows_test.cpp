#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "render/colour.h"
#include "render/renderer.h"
#include "render/shadow_pattern.h"
#include "tests/render/painted_cells.h"

namespace tesmoral {
namespace {

using testkit::BackdropSurface;
using testkit::CheckerCell;
using testkit::CheckerPolygonOnBackdrop;
using testkit::DifferingCells;
using testkit::FindRow;
using testkit::kBackdrop;
using testkit::PaintedCellsFollowChecker;
using testkit::PaintedCount;
using testkit::PaintedRows;
using testkit::PrepareShadowStep;
using Setting = testkit::ShadowSetting;

constexpr ShadowType kStandAlone = ShadowType::StandAlone;
constexpr ShadowType kAdjacent = ShadowType::AdjacentWalls;

Surface ShadowOf(Renderer& r, const Setting& set) {
    PrepareShadowStep(r, set);
    r.AddShadows();
    return r.FinalImage;
}

Surface ShadowOf(const Setting& set) {
    Renderer r;
    return ShadowOf(r, set);
}

TEST(ShadowPattern, IsTheCheckerWithInkOnTheBlackSquares) {
    const Pattern8x8& p = ShadowPattern();
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(p.At(x, y), CheckerCell(x, y)) << x << "," << y;
}

// The eight points of the outline and the number of pixels it covers.
struct OutlineCase {
    Setting set;
    std::array<Point, 8> points;
    int32_t pixels;
};

class ShadowOutline : public testing::TestWithParam<OutlineCase> {};

TEST_P(ShadowOutline, FillsTheOutlineWithTheChecker) {
    const OutlineCase& c = GetParam();
    const Surface got = ShadowOf(c.set);
    const Surface want = CheckerPolygonOnBackdrop(c.points.data(), c.points.size());
    EXPECT_EQ(DifferingCells(got, want), 0);
    EXPECT_EQ(PaintedCount(got), c.pixels);
    EXPECT_TRUE(PaintedCellsFollowChecker(got));
}

// clang-format off
const OutlineCase kOutlineCases[] = {
    // T = 3, H = 64, S = 32
    {{1, 3, 64, 32}, {{{36, 64}, {62, 64}, {68, 66}, {38, 81}, {4, 81}, {36, 65}, {36, 65}, {36, 65}}}, 565},
    {{1, 3, 64, 32, kAdjacent}, {{{36, 66}, {62, 66}, {68, 66}, {38, 81}, {4, 81}, {36, 65}, {36, 65}, {36, 65}}}, 510},
    {{7, 3, 64, 32, kStandAlone, 2}, {{{22, 64}, {48, 64}, {54, 66}, {37, 74}, {5, 74}, {22, 65}, {22, 65}, {22, 65}}}, 327},
    {{7, 3, 64, 32, kAdjacent, 2}, {{{22, 64}, {48, 64}, {54, 66}, {37, 74}, {5, 74}, {22, 65}, {22, 65}, {22, 65}}}, 327},
    {{7, 3, 64, 32, kAdjacent, 1}, {{{22, 66}, {48, 66}, {54, 66}, {37, 74}, {5, 74}, {22, 65}, {22, 65}, {22, 65}}}, 272},
    {{4, 5, 64, 32}, {{{29, 64}, {42, 64}, {61, 73}, {42, 83}, {8, 83}, {29, 73}, {29, 73}, {29, 73}}}, 535},
    // T = 5 (A = 1), H = 40, S = 50: every shape
    {{1, 5, 40, 50}, {{{40, 40}, {80, 40}, {90, 44}, {60, 59}, {8, 59}, {40, 43}, {40, 43}, {40, 43}}}, 956},
    {{2, 5, 40, 50}, {{{40, 40}, {60, 40}, {90, 54}, {80, 59}, {30, 59}, {40, 54}, {40, 54}, {40, 54}}}, 731},
    {{3, 5, 40, 50}, {{{40, 40}, {80, 40}, {90, 44}, {78, 48}, {90, 54}, {80, 59}, {30, 59}, {40, 54}}}, 866},
    {{4, 5, 40, 50}, {{{29, 40}, {60, 40}, {79, 49}, {60, 59}, {8, 59}, {29, 49}, {29, 49}, {29, 49}}}, 877},
    {{5, 5, 40, 50}, {{{40, 40}, {80, 40}, {90, 44}, {69, 53}, {20, 53}, {40, 43}, {40, 43}, {40, 43}}}, 635},
    {{6, 5, 40, 50}, {{{40, 40}, {71, 40}, {90, 48}, {80, 53}, {30, 53}, {40, 48}, {40, 48}, {40, 48}}}, 568},
    {{7, 5, 40, 50}, {{{26, 40}, {66, 40}, {76, 44}, {59, 52}, {9, 52}, {26, 43}, {26, 43}, {26, 43}}}, 592},
    {{8, 5, 40, 50}, {{{26, 40}, {60, 40}, {76, 47}, {66, 52}, {16, 52}, {26, 47}, {26, 47}, {26, 47}}}, 539},
    {{9, 5, 40, 50}, {{{29, 40}, {69, 40}, {79, 44}, {68, 48}, {79, 54}, {69, 59}, {19, 59}, {29, 54}}}, 875},
    // T = 7 (B = 1), H = 41, S = 33: every shape; shape 4 adds its touch-up pixel
    {{1, 7, 41, 33}, {{{44, 41}, {63, 41}, {77, 47}, {47, 62}, {12, 62}, {44, 46}, {44, 46}, {44, 46}}}, 676},
    {{2, 7, 41, 33}, {{{44, 41}, {47, 41}, {77, 55}, {63, 62}, {30, 62}, {44, 55}, {44, 55}, {44, 55}}}, 474},
    {{3, 7, 41, 33}, {{{44, 41}, {63, 41}, {77, 47}, {67, 51}, {77, 55}, {63, 62}, {30, 62}, {44, 55}}}, 608},
    {{5, 7, 41, 33}, {{{44, 41}, {63, 41}, {77, 47}, {54, 57}, {22, 57}, {44, 46}, {44, 46}, {44, 46}}}, 492},
    {{6, 7, 41, 33}, {{{44, 41}, {56, 41}, {77, 51}, {63, 58}, {30, 58}, {44, 51}, {44, 51}, {44, 51}}}, 450},
    {{7, 7, 41, 33}, {{{30, 41}, {49, 41}, {63, 47}, {46, 55}, {13, 55}, {30, 46}, {30, 46}, {30, 46}}}, 431},
    {{8, 7, 41, 33}, {{{30, 41}, {47, 41}, {63, 48}, {49, 55}, {16, 55}, {30, 48}, {30, 48}, {30, 48}}}, 401},
    {{9, 7, 41, 33}, {{{35, 41}, {54, 41}, {68, 47}, {59, 51}, {68, 55}, {54, 62}, {21, 62}, {35, 55}}}, 613},
    // Adjacent Walls moves the top edge of shapes 1 and 5 only
    {{5, 7, 41, 33, kAdjacent}, {{{44, 47}, {63, 47}, {77, 47}, {54, 57}, {22, 57}, {44, 46}, {44, 46}, {44, 46}}}, 341},
    {{3, 7, 41, 33, kAdjacent}, {{{44, 41}, {63, 41}, {77, 47}, {67, 51}, {77, 55}, {63, 62}, {30, 62}, {44, 55}}}, 608},
    // T = 16, H = 132, S = 132: the largest tile; shapes 3 and 9 touch themselves near the far tip
    {{1, 16, 132, 132}, {{{62, 132}, {162, 132}, {194, 147}, {164, 162}, {30, 162}, {62, 146}, {62, 146}, {62, 146}}}, 3741},
    {{3, 16, 132, 132}, {{{62, 132}, {162, 132}, {194, 147}, {193, 146}, {194, 146}, {162, 162}, {30, 162}, {62, 146}}}, 3712},
    {{4, 16, 132, 132}, {{{62, 132}, {164, 132}, {194, 147}, {164, 162}, {30, 162}, {62, 146}, {62, 146}, {62, 146}}}, 3750},
    {{8, 16, 132, 132}, {{{48, 132}, {164, 132}, {180, 139}, {148, 155}, {16, 155}, {48, 139}, {48, 139}, {48, 139}}}, 2975},
    {{9, 16, 132, 132}, {{{62, 132}, {162, 132}, {194, 147}, {194, 146}, {194, 146}, {162, 162}, {30, 162}, {62, 146}}}, 3711},
    // T = 1 (R = 0): shape 4's P5 is (17, H + 7), shape 5's P3 and P4 lie on row H + 7
    {{4, 1, 64, 32}, {{{17, 64}, {34, 64}, {49, 71}, {34, 79}, {0, 79}, {17, 71}, {17, 71}, {17, 71}}}, 437},
    {{5, 1, 64, 32}, {{{32, 64}, {62, 64}, {64, 64}, {47, 71}, {16, 71}, {32, 63}, {32, 63}, {32, 63}}}, 232},
    // Transient renders of a first open (T or S still 0): the formulas as they stand
    {{1, 0, 64, 32}, {{{30, 64}, {62, 64}, {62, 63}, {32, 78}, {-2, 78}, {30, 62}, {30, 62}, {30, 62}}}, 478},
    {{1, 3, 64, 0}, {{{36, 64}, {30, 64}, {36, 66}, {6, 81}, {4, 81}, {36, 65}, {36, 65}, {36, 65}}}, 39},
    {{3, 0, 64, 0}, {{{30, 64}, {30, 64}, {30, 63}, {13, 70}, {30, 78}, {30, 78}, {30, 78}, {30, 78}}}, 134},
    {{9, 0, 64, 32}, {{{14, 64}, {46, 64}, {46, 63}, {30, 70}, {46, 78}, {46, 78}, {14, 78}, {14, 78}}}, 331},
};
// clang-format on

std::string OutlineCaseName(const testing::TestParamInfo<OutlineCase>& info) {
    const Setting& s = info.param.set;
    const char* type = s.type == kAdjacent ? "AdjacentWalls" : "StandAlone";
    return "Shape" + std::to_string(s.shape) + "_T" + std::to_string(s.t) + "_H" + std::to_string(s.h) + "_S" +
           std::to_string(s.s) + "_" + type + "_FaceMode" + std::to_string(s.faceMode);
}

INSTANTIATE_TEST_SUITE_P(Shadow, ShadowOutline, testing::ValuesIn(kOutlineCases), OutlineCaseName);

// Rows of the worked examples: first and last painted column, or none.
struct RowCase {
    Setting set;
    int32_t y;
    int32_t first;  // -1: the row stays unpainted
    int32_t last;
};

TEST(ShadowRows, MatchTheWorkedExamples) {
    Renderer r;
    const RowCase cases[] = {
        {{1, 3, 64, 32}, 63, -1, -1},
        {{1, 3, 64, 32}, 64, 36, 61},
        {{1, 3, 64, 32}, 65, 36, 64},
        {{1, 3, 64, 32}, 66, 34, 67},
        {{1, 3, 64, 32}, 80, 6, 39},
        {{1, 3, 64, 32}, 81, -1, -1},
        {{1, 3, 64, 32, kAdjacent}, 64, -1, -1},
        {{1, 3, 64, 32, kAdjacent}, 65, -1, -1},
        {{1, 3, 64, 32, kAdjacent}, 66, 34, 67},
        {{1, 3, 64, 32, kAdjacent}, 80, 6, 39},
        {{7, 3, 64, 32, kStandAlone, 2}, 66, 20, 53},  // crossings 181/9 and 54
        {{7, 3, 64, 32, kStandAlone, 2}, 67, 18, 51},  // crossings 164/9 and 415/8
        {{4, 5, 64, 32}, 74, 26, 59},                  // crossings 26.9 and 59.1
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.set.shape << " T " << c.set.t << " row " << c.y);
        const auto rows = PaintedRows(ShadowOf(r, c.set));
        const testkit::PaintedRow* row = FindRow(rows, c.y);
        if (c.first < 0) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->first, c.first);
        EXPECT_EQ(row->last, c.last);
        EXPECT_EQ(row->count, c.last - c.first + 1);
    }
}

TEST(ShadowRows, CheckerIsAnchoredAtTheSurfaceOrigin) {
    const Surface s = ShadowOf({1, 3, 64, 32});
    EXPECT_EQ(s.CellAt(36, 64), kShadowCell);
    EXPECT_EQ(s.CellAt(37, 64), PlainCell(kWhite));
}

// Shape 4 completes the checker left of P5 with one black pixel when the
// half thickness rounds up (T = 3, 7, 11, 15), after the fill.
TEST(ShadowTouchUp, FirstCornerAddsOneBlackPixelWhenTheHalfRoundsUp) {
    struct Case {
        int32_t t, h;
        Point pixel;
        bool onWhiteSquare;
    };
    const Case cases[] = {
        {3, 64, {22, 72}, false},
        {3, 63, {22, 71}, true},  // odd H: an extra black dot on a white square
        {7, 41, {34, 51}, true},
        {11, 100, {46, 112}, false},
        {15, 132, {58, 146}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.t << " H " << c.h);
        const Surface s = ShadowOf({4, c.t, c.h, 32});
        EXPECT_EQ(s.CellAt(c.pixel.x, c.pixel.y), kShadowCell);
        EXPECT_EQ((c.pixel.x + c.pixel.y) % 2 != 0, c.onWhiteSquare);
        EXPECT_TRUE(PaintedCellsFollowChecker(s, {c.pixel}));
    }
}

TEST(ShadowTouchUp, IsWrittenWhereTheFillDoesNotReach) {
    const Point outline[] = {{23, 64}, {38, 64}, {55, 73}, {38, 81}, {4, 81}, {23, 72}, {23, 72}, {23, 72}};
    Surface want = CheckerPolygonOnBackdrop(outline, 8);
    EXPECT_EQ(want.CellAt(22, 72), kBackdrop);
    want.SetCell(22, 72, kShadowCell);
    EXPECT_EQ(DifferingCells(ShadowOf({4, 3, 64, 32}), want), 0);
}

TEST(ShadowTouchUp, OtherThicknessesAndShapesWriteNoExtraPixel) {
    Renderer r;
    for (int32_t t = 1; t <= 16; ++t)
        for (int32_t shape = 1; shape <= 9; ++shape) {
            if (shape == 4 && (t == 3 || t == 7 || t == 11 || t == 15)) continue;
            SCOPED_TRACE(testing::Message() << "shape " << shape << " T " << t);
            EXPECT_TRUE(PaintedCellsFollowChecker(ShadowOf(r, {shape, t, 63, 40})));
        }
}

TEST(ShadowNoShadows, LeavesFinalImageBrushAndPenAsTheyWere) {
    for (int32_t shape = 0; shape <= 10; ++shape) {
        SCOPED_TRACE(shape);
        Renderer r;
        PrepareShadowStep(r, {shape, 3, 64, 0, ShadowType::NoShadows});
        r.FinalImage.SetBrushColor(0xFF0000);
        r.FinalImage.SetPenStyle(PenStyle::Solid);
        r.AddShadows();
        EXPECT_EQ(PaintedCount(r.FinalImage), 0);
        EXPECT_EQ(r.FinalImage.BrushColor(), Colour{0xFF0000});
        EXPECT_FALSE(r.FinalImage.HasBrushPattern());
        EXPECT_EQ(r.FinalImage.GetPenStyle(), PenStyle::Solid);
    }
}

TEST(ShadowUnknownShape, PaintsNothingButLeavesASolidWhiteBrushAndAClearPen) {
    for (int32_t shape : {0, 10, -1}) {
        SCOPED_TRACE(shape);
        Renderer r;
        PrepareShadowStep(r, {shape, 3, 64, 32});
        r.FinalImage.SetBrushColor(0xFF0000);
        r.FinalImage.SetPenStyle(PenStyle::Solid);
        r.AddShadows();
        EXPECT_EQ(PaintedCount(r.FinalImage), 0);
        EXPECT_FALSE(r.FinalImage.HasBrushPattern());
        EXPECT_EQ(r.FinalImage.BrushColor(), kWhite);
        EXPECT_EQ(r.FinalImage.GetPenStyle(), PenStyle::Clear);
    }
}

// The recipes set SrcRect before the shadow step and use it afterwards; the
// step writes FinalImage and nothing else.
TEST(ShadowSideEffects, OnlyFinalImageChanges) {
    for (int32_t shape = 1; shape <= 9; ++shape) {
        SCOPED_TRACE(shape);
        Renderer r;
        PrepareShadowStep(r, {shape, 5, 64, 32, kAdjacent, 1});
        r.SrcRect = Rect{1, 2, 3, 4};
        r.DstRect = Rect{5, 6, 7, 8};
        r.WorkImage = BackdropSurface();
        r.imgRFWall = BackdropSurface();
        r.imgLFWall = BackdropSurface();
        r.imgJunctionSet = BackdropSurface(3200, 170);
        r.FinalImage.SetPenStyle(PenStyle::Solid);
        r.AddShadows();
        EXPECT_GT(PaintedCount(r.FinalImage), 0);
        EXPECT_EQ(r.SrcRect, (Rect{1, 2, 3, 4}));
        EXPECT_EQ(r.DstRect, (Rect{5, 6, 7, 8}));
        EXPECT_EQ(r.ShadowShape, ShadowShapeValue{shape});
        EXPECT_EQ(r.FaceMode, kFaceModeHalfFromColumn14);
        EXPECT_EQ(r.WallThicknessValue(), 5);
        EXPECT_EQ(r.WallHeightValue(), 64);
        EXPECT_EQ(r.ShadowLengthValue(), 32);
        EXPECT_EQ(r.TileWidth(), 2 * 5 + 32 + 35);
        EXPECT_EQ(r.TileHeight(), 64 + 5 + 15);
        EXPECT_EQ(PaintedCount(r.WorkImage), 0);
        EXPECT_EQ(PaintedCount(r.imgRFWall), 0);
        EXPECT_EQ(PaintedCount(r.imgLFWall), 0);
        EXPECT_EQ(PaintedCount(r.imgJunctionSet), 0);
        EXPECT_FALSE(r.FinalImage.HasBrushPattern());
        EXPECT_EQ(r.FinalImage.BrushColor(), kWhite);
        EXPECT_EQ(r.FinalImage.GetPenStyle(), PenStyle::Clear);
    }
}

// Adjacent Walls leaves out the end band of shapes 1 and 5, and of shape 7
// only for the half wall drawn with FaceMode 1; for T = 1 the band is empty.
TEST(ShadowAdjacentWalls, ChangesOnlyTheShapesWithAnEndBand) {
    Renderer r;
    for (int32_t t = 1; t <= 16; ++t)
        for (int32_t shape = 1; shape <= 9; ++shape)
            for (int32_t faceMode : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << "shape " << shape << " T " << t << " FaceMode " << faceMode);
                const Surface standAlone = ShadowOf(r, {shape, t, 64, 32, kStandAlone, faceMode});
                const Surface adjacent = ShadowOf(r, {shape, t, 64, 32, kAdjacent, faceMode});
                const bool endBand = shape == 1 || shape == 5 || (shape == 7 && faceMode == 1);
                if (!endBand || t == 1) {
                    EXPECT_EQ(DifferingCells(standAlone, adjacent), 0);
                    continue;
                }
                // The end band is left out and nothing is added.
                EXPECT_LT(PaintedCount(adjacent), PaintedCount(standAlone));
                for (const auto& row : PaintedRows(adjacent)) EXPECT_GE(row.y, 64 + t - 1);
            }
}

// For every setting in range the shadow stays inside the tile rectangle
// (0, 0, W, V + 1), and every painted pixel is a checker pixel.
TEST(ShadowBounds, EveryShapeStaysInsideTheTile) {
    Renderer r;
    for (int32_t t = 1; t <= 16; ++t)
        for (int32_t shape = 1; shape <= 9; ++shape)
            for (int32_t h : {16, 131, 132})
                for (int32_t s : {32, 132})
                    for (ShadowType type : {kStandAlone, kAdjacent}) {
                        SCOPED_TRACE(testing::Message()
                                     << "shape " << shape << " T " << t << " H " << h << " S " << s);
                        PrepareShadowStep(r, {shape, t, h, s, type, 1});
                        r.AddShadows();
                        const auto rows = PaintedRows(r.FinalImage);
                        ASSERT_FALSE(rows.empty());
                        for (const auto& row : rows) {
                            EXPECT_LE(row.y, r.TileHeight());
                            EXPECT_LT(row.last, r.TileWidth());
                        }
                        if (shape != 4 || t % 4 != 3) {
                            EXPECT_TRUE(PaintedCellsFollowChecker(r.FinalImage));
                        }
                    }
}

// A transient render of a first open may leave T, S or H at 0: the step
// draws what the formulas give, clipped to the surface, and does not fail.
TEST(ShadowTransient, ZeroSettingsDrawWithoutFailing) {
    for (int32_t shape = 0; shape <= 10; ++shape)
        for (const Setting& base : {Setting{0, 0, 64, 32}, Setting{0, 3, 64, 0}, Setting{0, 0, 64, 0},
                                    Setting{0, 0, 0, 0}, Setting{0, 1, 16, 0}}) {
            Setting set = base;
            set.shape = shape;
            SCOPED_TRACE(testing::Message()
                         << "shape " << shape << " T " << set.t << " H " << set.h << " S " << set.s);
            Renderer r;
            PrepareShadowStep(r, set);
            EXPECT_NO_THROW(r.AddShadows());
            EXPECT_TRUE(PaintedCellsFollowChecker(r.FinalImage, {{22, set.h + 8}}));
        }
}


// A full pass over the fifteen tiles with a texture that has no white pixel,
// so that every wall pixel is non-white and every white pixel is ground.
const Surface& PassStrip(Renderer& r, int32_t t, int32_t h, int32_t s, ShadowType type) {
    ApplySettings(r, WallSettings{h, t, s, type});
    // S stays as given under No Shadows too, so that the slots of a pass with
    // and without shadows line up pixel for pixel.
    r.SetShadowLengthValue(s);
    for (int32_t y = 0; y < r.imgConverted.Height(); ++y)
        for (int32_t x = 0; x < r.imgConverted.Width(); ++x)
            r.imgConverted.SetPixel(x, y, MakeColour(uint8_t(40 + 6 * x), uint8_t(y), 0x40));
    r.CreateWallSet();
    return r.imgJunctionSet;
}

// With the exact coverage rule no shadow covers a wall pixel, for any T: the
// same pass with and without shadows differs only where the tile without
// shadows is white ground, and only by black squares. For even H those are
// all on the black squares of the checker (x + y even in tile coordinates),
// touch-up pixels included.
TEST(ShadowPass, ShadowsCoverGroundOnlyAndKeepTheChecker) {
    Renderer plainPass, shadowPass;
    for (int32_t t = 1; t <= 16; ++t)
        for (auto [h, s] : {std::pair{16, 132}, std::pair{63, 32}, std::pair{64, 32}, std::pair{132, 132}})
            for (ShadowType type : {kStandAlone, kAdjacent}) {
                SCOPED_TRACE(testing::Message() << "T " << t << " H " << h << " S " << s
                                                  << (type == kAdjacent ? " Adjacent Walls" : " Stand Alone"));
                const Surface& plain = PassStrip(plainPass, t, h, s, ShadowType::NoShadows);
                const Surface& shadowed = PassStrip(shadowPass, t, h, s, type);
                for (int k = 1; k <= kTileCount; ++k) {
                    const Rect slot = shadowPass.SlotRect(k);
                    int32_t painted = 0, wallHits = 0, notBlack = 0, offChecker = 0;
                    for (int32_t y = slot.top; y < slot.bottom; ++y) {
                        const Cell* before = plain.Row(y);
                        const Cell* after = shadowed.Row(y);
                        for (int32_t x = slot.left; x < slot.right; ++x) {
                            if (before[x] == after[x]) continue;
                            ++painted;
                            wallHits += before[x] != PlainCell(kWhite) ? 1 : 0;
                            notBlack += after[x] != kShadowCell ? 1 : 0;
                            offChecker += h % 2 == 0 && (x - slot.left + y) % 2 != 0 ? 1 : 0;
                        }
                    }
                    EXPECT_GT(painted, 0) << "tile " << k;
                    EXPECT_EQ(wallHits, 0) << "tile " << k;
                    EXPECT_EQ(notBlack, 0) << "tile " << k;
                    EXPECT_EQ(offChecker, 0) << "tile " << k;
                }
            }
}

}  // namespace
}  // namespace tesmoral
