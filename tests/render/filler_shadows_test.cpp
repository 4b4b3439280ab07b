/*
 * Checks the small checkered wedge that AddFillerShadows paints on FinalImage for ShadowShape 3
 * and 6, over thickness, height and shadow type. FillerOf prepares a renderer for one setting,
 * runs the step and hands back the resulting surface. The expected picture is built separately, as
 * a checker polygon on a backdrop plus an optional black touch-up pixel, and ExpectWedge compares
 * cells, counts and row range. The table for shape 3 also serves shape 6, whose wedge is the same
 * one moved up. Further tests cover the settings that paint nothing and the state left on the
 * surface.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "render/colour.h"
#include "render/renderer.h"
#include "tests/render/painted_cells.h"

namespace tesmoral {
namespace {

using testkit::BackdropSurface;
using testkit::CheckerPolygonOnBackdrop;
using testkit::DifferingCells;
using testkit::FindRow;
using testkit::kBackdrop;
using testkit::PaintedCount;
using testkit::PaintedRows;
using testkit::PrepareShadowStep;
using FillerSetting = testkit::ShadowSetting;

// Returns a copy of FinalImage, so a result stays valid when the same renderer is prepared again
// for the next setting.
Surface FillerOf(Renderer& r, const FillerSetting& set) {
    PrepareShadowStep(r, set);
    r.AddFillerShadows();
    return r.FinalImage;
}

// The wedge below the junction for H = 64 and ShadowShape 3, after the
// corrections by thickness.
struct WedgeRow {
    int32_t t;
    // Left foot, apex, right foot. The feet lie on row H + T + 14, the left one at column 2 * T -
    // 2, and the apex is at column 15 + T: for T = 3 that gives row 81 and columns 4 and 18.
    std::array<Point, 3> points;
    // Present for even T up to 14, on the apex row. Its column is the apex or the one to its left,
    // whichever makes x + y even for H = 64: 17 + 73 at T = 2, but 18 + 76 at T = 4, where the
    // apex is at 19.
    std::optional<Point> touchUp;
    // Rows of the fill alone. The apex row and the row of the feet are not painted, so T = 3, with
    // points on rows 74 and 81, fills rows 75 to 80.
    int32_t firstRow, lastRow;  // -1: no row painted
    // Cells of the fill, black and white squares together, without the touch-up pixel.
    int32_t pixels;
};

// clang-format off
const WedgeRow kWedges[] = {
    {1, {{{0, 79}, {16, 71}, {31, 79}}}, std::nullopt, 72, 78, 112},
    {2, {{{2, 80}, {17, 73}, {32, 80}}}, Point{17, 73}, 74, 79, 96},
    {3, {{{4, 81}, {18, 74}, {31, 81}}}, std::nullopt, 75, 80, 84},
    {4, {{{6, 82}, {19, 76}, {32, 82}}}, Point{18, 76}, 77, 81, 70},
    {5, {{{8, 83}, {20, 77}, {31, 83}}}, std::nullopt, 78, 82, 60},
    {6, {{{10, 84}, {21, 79}, {32, 84}}}, Point{21, 79}, 80, 83, 48},
    {7, {{{12, 85}, {22, 80}, {31, 85}}}, std::nullopt, 81, 84, 40},
    {8, {{{14, 86}, {23, 82}, {32, 86}}}, Point{22, 82}, 83, 85, 30},
    {9, {{{16, 87}, {24, 83}, {31, 87}}}, std::nullopt, 84, 86, 24},
    {10, {{{18, 88}, {25, 85}, {32, 88}}}, Point{25, 85}, 86, 87, 16},
    {11, {{{20, 89}, {26, 86}, {31, 89}}}, std::nullopt, 87, 88, 12},
    {12, {{{22, 90}, {27, 88}, {32, 90}}}, Point{26, 88}, 89, 89, 6},
    {13, {{{24, 91}, {28, 89}, {31, 91}}}, std::nullopt, 90, 90, 4},
    {14, {{{26, 92}, {29, 91}, {32, 92}}}, Point{29, 91}, -1, -1, 0},
    {15, {{{28, 93}, {30, 93}, {31, 93}}}, std::nullopt, -1, -1, 0},
    {16, {{{30, 94}, {31, 94}, {31, 94}}}, std::nullopt, -1, -1, 0},
};
// clang-format on

// Lift of the fourth corner, 8 - R, for T = 1..16.
constexpr int32_t kLift[] = {8, 7, 6, 6, 6, 5, 4, 4, 4, 3, 2, 2, 2, 1, 0, 0};

// What the wedge should leave on a backdrop: the checker fill of the points,
// and the touch-up pixel black.
Surface ExpectedWedge(const std::array<Point, 3>& points, std::optional<Point> touchUp) {
    Surface s = CheckerPolygonOnBackdrop(points.data(), points.size());
    if (touchUp) s.SetCell(touchUp->x, touchUp->y, kShadowCell);
    return s;
}

// Moves the table entry up by lift rows and checks the cells, the number painted and the first and
// last filled row. The counts come from the table, so they also test the polygon helper behind the
// expected picture.
void ExpectWedge(const Surface& got, const WedgeRow& w, int32_t lift) {
    std::array<Point, 3> points = w.points;
    for (Point& p : points) p.y -= lift;
    std::optional<Point> touchUp = w.touchUp;
    if (touchUp) touchUp->y -= lift;
    EXPECT_EQ(DifferingCells(got, ExpectedWedge(points, touchUp)), 0);

    // The touch-up lies on the apex row, which the fill leaves empty, so it adds one cell to the
    // count.
    const int32_t touchUpCells = touchUp ? 1 : 0;
    EXPECT_EQ(PaintedCount(got), w.pixels + touchUpCells);
    if (touchUp) {
        EXPECT_EQ(got.CellAt(touchUp->x, touchUp->y), kShadowCell);
    }
    const auto rows = PaintedRows(got);
    int32_t first = -1, last = -1;
    for (const auto& row : rows) {
        if (touchUp && row.y == touchUp->y && row.count == 1) continue;  // the apex row holds only the touch-up
        if (first < 0) first = row.y;
        last = row.y;
    }
    // -1 stands for no filled row and must not be moved by the lift.
    EXPECT_EQ(first, w.firstRow < 0 ? -1 : w.firstRow - lift);
    EXPECT_EQ(last, w.lastRow < 0 ? -1 : w.lastRow - lift);
}

TEST(FillerShadowWedge, TeeAndXJunctionTableForEveryThickness) {
    Renderer r;
    for (const WedgeRow& w : kWedges) {
        SCOPED_TRACE(testing::Message() << "T " << w.t);
        ExpectWedge(FillerOf(r, {3, w.t, 64}), w, 0);
    }
}

// Up to T = 14 the fourth corner's wedge is the junction's wedge raised by
// the lift, with its touch-up pixel one column left of the apex for every
// even T; at T = 15 and 16 nothing at all is drawn.
TEST(FillerShadowWedge, FourthCornerIsTheJunctionWedgeRaisedByTheLift) {
    Renderer r;
    for (const WedgeRow& w : kWedges) {
        SCOPED_TRACE(testing::Message() << "T " << w.t);
        const Surface got = FillerOf(r, {6, w.t, 64});
        if (w.t >= 15) {
            EXPECT_EQ(PaintedCount(got), 0);
            continue;
        }
        WedgeRow corner = w;
        corner.touchUp = std::nullopt;
        // The table's touch-up may sit on the apex itself, so it is replaced: at T = 2 the table
        // has column 17 and this corner uses 16, while at T = 4 both use 18.
        if (w.t % 2 == 0) corner.touchUp = Point{w.points[1].x - 1, w.points[1].y};
        ExpectWedge(got, corner, kLift[w.t - 1]);
    }
}

TEST(FillerShadowWedge, WorkedExamples) {
    Renderer r;
    {
        SCOPED_TRACE("T 3, shape 3");
        const auto rows = PaintedRows(FillerOf(r, {3, 3, 64}));
        EXPECT_EQ(FindRow(rows, 74), nullptr);
        ASSERT_NE(FindRow(rows, 75), nullptr);  // crossings 16 and 139/7
        EXPECT_EQ(FindRow(rows, 75)->first, 16);
        EXPECT_EQ(FindRow(rows, 75)->last, 19);
        // The edges cross row 80 at 6 and at 18 + 13 * 6 / 7 = 29.14, which paints columns 6 to
        // 29.
        ASSERT_NE(FindRow(rows, 80), nullptr);
        EXPECT_EQ(FindRow(rows, 80)->first, 6);
        EXPECT_EQ(FindRow(rows, 80)->last, 29);
        EXPECT_EQ(FindRow(rows, 81), nullptr);
    }
    {
        SCOPED_TRACE("T 2, shape 6");
        const Surface s = FillerOf(r, {6, 2, 64});
        EXPECT_EQ(s.CellAt(16, 66), kShadowCell);
        // The T = 2 entry of the table raised by 7 rows: 80 becomes 73 and the apex row 73 becomes
        // 66.
        const std::array<Point, 3> triangle{{{2, 73}, {17, 66}, {32, 73}}};
        EXPECT_EQ(DifferingCells(s, ExpectedWedge(triangle, Point{16, 66})), 0);
        // Six rows of 6, 10, 14, 18, 22 and 26 cells make 96, and the touch-up is one more.
        EXPECT_EQ(PaintedCount(s), 96 + 1);
    }
    {
        SCOPED_TRACE("T 1, shape 6: apex on row H - 1, rows H to H + 6");
        const auto rows = PaintedRows(FillerOf(r, {6, 1, 50}));
        ASSERT_FALSE(rows.empty());
        // For H = 50 the apex is at 50 + 1 + 6 - 8 = 49 and the feet are on row 57, which leaves
        // rows 50 to 56 to fill.
        EXPECT_EQ(rows.front().y, 50);
        EXPECT_EQ(rows.back().y, 56);
    }
    {
        SCOPED_TRACE("T 14: only the touch-up pixel");
        Surface s = FillerOf(r, {3, 14, 64});
        // The apex and the feet are on neighbouring rows, 91 and 92, so no row lies between them
        // for the fill.
        EXPECT_EQ(PaintedCount(s), 1);
        EXPECT_EQ(s.CellAt(29, 64 + 27), kShadowCell);
        s = FillerOf(r, {6, 14, 64});
        EXPECT_EQ(PaintedCount(s), 1);
        EXPECT_EQ(s.CellAt(28, 64 + 26), kShadowCell);
    }
}

// For odd H the touch-up pixel falls on a white square and shows as an
// extra black dot; it is black all the same.
TEST(FillerShadowWedge, TouchUpIsBlackOnWhiteSquaresForOddHeights) {
    Renderer r;
    struct Case {
        int32_t shape, t;
        Point pixel;
    };
    for (const Case& c : {Case{3, 2, {17, 74}}, Case{3, 4, {18, 77}}, Case{6, 2, {16, 67}}, Case{6, 12, {26, 87}}}) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " T " << c.t);
        // Confirms that the case really lies on a white square; on a black one the fill pattern
        // could not be told from the touch-up.
        ASSERT_NE((c.pixel.x + c.pixel.y) % 2, 0);
        EXPECT_EQ(FillerOf(r, {c.shape, c.t, 65}).CellAt(c.pixel.x, c.pixel.y), kShadowCell);
    }
}

TEST(FillerShadowWedge, DoesNotDependOnShadowLengthTypeOrFaceMode) {
    Renderer r;
    for (int32_t shape : {3, 6})
        for (int32_t t = 1; t <= 16; ++t) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " T " << t);
            // The first result for a shape and thickness; the 18 combinations of length, type and
            // face mode below must match it cell for cell.
            const Surface reference = FillerOf(r, {shape, t, 71});
            for (int32_t s : {0, 32, 132})
                for (ShadowType type : {ShadowType::StandAlone, ShadowType::AdjacentWalls})
                    for (int32_t faceMode : {0, 1, 2})
                        EXPECT_EQ(DifferingCells(FillerOf(r, {shape, t, 71, s, type, faceMode}), reference), 0);
        }
}

TEST(FillerShadowWedge, OtherShapesPaintNothingButLeaveASolidWhiteBrushAndAClearPen) {
    Renderer r;
    // The values from 0 to 10 without 3 and 6, which are the two shapes that get a wedge.
    for (int32_t shape : {0, 1, 2, 4, 5, 7, 8, 9, 10})
        for (int32_t t : {2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " T " << t);
            PrepareShadowStep(r, {shape, t, 64});
            // Brush and pen start away from their expected end state, so the checks below show
            // that the step sets them even when it paints nothing.
            r.FinalImage.SetBrushColor(0xFF0000);
            r.FinalImage.SetPenStyle(PenStyle::Solid);
            r.AddFillerShadows();
            EXPECT_EQ(PaintedCount(r.FinalImage), 0);
            EXPECT_FALSE(r.FinalImage.HasBrushPattern());
            EXPECT_EQ(r.FinalImage.BrushColor(), kWhite);
            EXPECT_EQ(r.FinalImage.GetPenStyle(), PenStyle::Clear);
        }
}

TEST(FillerShadowNoShadows, DrawsNothingNotEvenTheTouchUpPixel) {
    Renderer r;
    for (int32_t shape : {3, 6})
        for (int32_t t = 1; t <= 16; ++t) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " T " << t);
            PrepareShadowStep(r, {shape, t, 64, 0, ShadowType::NoShadows});
            r.FinalImage.SetBrushColor(0xFF0000);
            r.FinalImage.SetPenStyle(PenStyle::Solid);
            r.AddFillerShadows();
            EXPECT_EQ(PaintedCount(r.FinalImage), 0);
            // Unlike the shapes without a wedge, this shadow type leaves brush and pen exactly as
            // they were.
            EXPECT_EQ(r.FinalImage.BrushColor(), Colour{0xFF0000});
            EXPECT_EQ(r.FinalImage.GetPenStyle(), PenStyle::Solid);
        }
}

TEST(FillerShadowSideEffects, OnlyFinalImageChanges) {
    for (int32_t shape : {3, 6}) {
        SCOPED_TRACE(shape);
        Renderer r;
        PrepareShadowStep(r, {shape, 4, 64});
        r.SrcRect = Rect{1, 2, 3, 4};
        r.DstRect = Rect{5, 6, 7, 8};
        r.WorkImage = BackdropSurface();
        r.imgJunctionSet = BackdropSurface(3200, 170);
        r.AddFillerShadows();
        // The T = 4 wedge has 70 cells plus the touch-up. Shape 6 gives the same total, because
        // its wedge is only moved up.
        EXPECT_EQ(PaintedCount(r.FinalImage), 70 + 1);
        EXPECT_EQ(r.SrcRect, (Rect{1, 2, 3, 4}));
        EXPECT_EQ(r.DstRect, (Rect{5, 6, 7, 8}));
        EXPECT_EQ(r.ShadowShape, ShadowShapeValue{shape});
        EXPECT_EQ(PaintedCount(r.WorkImage), 0);
        EXPECT_EQ(PaintedCount(r.imgJunctionSet), 0);
    }
}

// Transient renders of a first open: with T = 0 no correction applies, the
// left foot lies at column -2, and the fill keeps to the surface.
TEST(FillerShadowTransient, ZeroThicknessDrawsTheUncorrectedWedge) {
    Renderer r;
    // The same formulas with T = 0: feet on row 64 + 14 = 78, left foot at column -2 and apex at
    // column 15.
    const std::array<Point, 3> junction{{{-2, 78}, {15, 70}, {31, 78}}};
    EXPECT_EQ(DifferingCells(FillerOf(r, {3, 0, 64, 0}), ExpectedWedge(junction, std::nullopt)), 0);
    // Eight rows higher than the junction wedge, the full lift.
    const std::array<Point, 3> corner{{{-2, 70}, {15, 62}, {31, 70}}};
    EXPECT_EQ(DifferingCells(FillerOf(r, {6, 0, 64, 0}), ExpectedWedge(corner, std::nullopt)), 0);
    // Seven rows of 5, 9, 13, 17, 21, 25 and 29 cells.
    EXPECT_EQ(PaintedCount(FillerOf(r, {3, 0, 64, 0})), 119);
    EXPECT_NO_THROW(FillerOf(r, {3, 0, 0, 0}));
    // With H = 0 as well, the raised apex is at row -2, above the surface, and the fill must cope
    // with that.
    EXPECT_NO_THROW(FillerOf(r, {6, 0, 0, 0}));
}

}  // namespace
}  // namespace tesmoral
