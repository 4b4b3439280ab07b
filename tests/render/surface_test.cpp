/*
 * Drives a surface through polygons, brushes, filled rectangles, copies, stretched pictures and
 * ink marks, and checks the result cell by cell. Most tests start from a surface covered in one
 * backdrop colour, draw on it, then count the cells that no longer match or compare them with a
 * formula or with the source. This works only because the backdrop differs from what is drawn.
 * Sources for copies and patterns carry colours that depend on the position, so that a wrong
 * offset shows. A cell comparison covers the ink mark along with the colour; a pixel comparison
 * covers the colour alone.
 */
#include "render/surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/colour.h"
#include "render/picture.h"
#include "render/rect.h"

namespace tesmoral {
namespace {

constexpr Cell kBackdrop = PlainCell(0x3366AA);
constexpr Colour kRed = 0xFF0000;

// Brush and pen are left as a new surface has them, so a test that sets neither paints plain
// white.
Surface Backdrop(int32_t w, int32_t h) {
    Surface s(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) s.SetCell(x, y, kBackdrop);
    return s;
}

int32_t PaintedCount(const Surface& s) {
    int32_t n = 0;
    for (int32_t y = 0; y < s.Height(); ++y)
        for (int32_t x = 0; x < s.Width(); ++x) n += s.CellAt(x, y) != kBackdrop ? 1 : 0;
    return n;
}

// A pattern whose 64 cells all differ, so that a misplaced anchor or swapped
// axes show.
Pattern8x8 NumberedPattern() {
    Pattern8x8 p;
    // Greys from 0x000000 to 0x3F3F3F, none equal to the backdrop. Column 2 of row 1 is cell 10,
    // 0x0A0A0A.
    for (int32_t i = 0; i < 64; ++i) p.Cells[size_t(i)] = PlainCell(Colour(0x010101 * uint32_t(i)));
    return p;
}

Pattern8x8 Checker() {
    Pattern8x8 p;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            p.Cells[size_t(y * 8 + x)] = (x + y) % 2 == 0 ? InkCell(kBlack) : PlainCell(kWhite);
    return p;
}

Picture MakePicture(int32_t w, int32_t h, int32_t bits, Colour (*colourAt)(int32_t, int32_t)) {
    Picture p;
    p.Width = w;
    p.Height = h;
    p.BitsPerPixel = bits;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) p.Pixels.push_back(colourAt(x, y));
    return p;
}

// ---- Polygon ----

TEST(SurfacePolygon, UpperLeftWedgeTrianglePaints240Pixels) {
    Surface s = Backdrop(40, 20);
    s.SetBrushColor(kWhite);
    s.SetPenStyle(PenStyle::Clear);
    s.Polygon({{0, 0}, {0, 15}, {30, 0}});
    EXPECT_EQ(PaintedCount(s), 240);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            // Row y holds 30 - 2y cells, from 30 in row 0 down to 2 in row 14, and 30 + 28 + ... +
            // 2 = 240. Row 15 and column 30 stay unpainted.
            const bool inside = y < 15 && x <= 29 - 2 * y;
            EXPECT_EQ(s.CellAt(x, y), inside ? PlainCell(kWhite) : kBackdrop) << x << "," << y;
        }
}

TEST(SurfacePolygon, PatternIsAnchoredAtTheSurfaceOrigin) {
    const std::vector<std::vector<Point>> polygons = {
        {{10, 10}, {12, 10}, {12, 11}, {10, 11}},
        {{3, 5}, {40, 5}, {3, 30}},
        {{9, 9}, {15, 9}, {15, 13}, {9, 13}},
        {{7, 3}, {30, 17}, {2, 17}},
    };
    const Pattern8x8 checker = Checker();
    const Pattern8x8 numbered = NumberedPattern();
    for (const auto& polygon : polygons) {
        Surface s = Backdrop(48, 40);
        s.SetBrushPattern(&checker);
        s.Polygon(polygon.data(), polygon.size());
        EXPECT_EQ(s.CellAt(10, 10), InkCell(kBlack));
        EXPECT_EQ(s.CellAt(11, 10), PlainCell(kWhite));

        // The checker alone cannot prove the anchor: for the first polygon, a pattern starting at
        // its corner (10, 10) would give black there too. With the numbered one the cell has to be
        // 2 * 8 + 2 = 18, not 0.
        s = Backdrop(48, 40);
        s.SetBrushPattern(&numbered);
        s.Polygon(polygon.data(), polygon.size());
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 48; ++x) {
                if (s.CellAt(x, y) == kBackdrop) continue;
                ASSERT_EQ(s.CellAt(x, y), numbered.Cells[size_t((y % 8) * 8 + x % 8)]) << x << "," << y;
            }
    }
}

TEST(SurfacePolygon, ClipsToTheSurfaceWithoutFailing) {
    Surface s = Backdrop(10, 10);
    s.Polygon({{-5, -5}, {20, -5}, {20, 20}, {-5, 20}});
    EXPECT_EQ(PaintedCount(s), 100);
}

// ---- Brush ----

TEST(SurfaceBrush, RemovingThePatternLeavesSolidWhite) {
    const Pattern8x8 checker = Checker();
    Surface s = Backdrop(8, 8);
    s.SetBrushColor(kRed);
    s.SetBrushPattern(&checker);
    // Red was set before the pattern, so this also shows that dropping the pattern does not bring
    // the earlier colour back.
    s.SetBrushPattern(nullptr);
    EXPECT_FALSE(s.HasBrushPattern());
    EXPECT_EQ(s.BrushColor(), kWhite);
    s.FillRect(s.ClientRect());
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(s.CellAt(x, y), PlainCell(kWhite));
}

TEST(SurfaceBrush, SettingAColourRemovesThePatternAndSettingAPatternReplacesTheColour) {
    const Pattern8x8 checker = Checker();
    Surface s = Backdrop(8, 8);
    s.SetBrushPattern(&checker);
    s.SetBrushColor(kRed);
    EXPECT_FALSE(s.HasBrushPattern());
    s.FillRect(Rect{0, 0, 2, 1});
    EXPECT_EQ(s.CellAt(0, 0), PlainCell(kRed));
    EXPECT_EQ(s.CellAt(1, 0), PlainCell(kRed));

    s.SetBrushPattern(&checker);
    s.FillRect(Rect{0, 1, 2, 2});
    EXPECT_EQ(s.CellAt(0, 1), PlainCell(kWhite));
    EXPECT_EQ(s.CellAt(1, 1), InkCell(kBlack));
}

TEST(SurfaceBrush, PenStyleStaysAsLastSet) {
    Surface s(4, 4);
    EXPECT_EQ(s.GetPenStyle(), PenStyle::Solid);
    s.SetPenStyle(PenStyle::Clear);
    s.FillRect(s.ClientRect());
    s.Polygon({{0, 0}, {4, 0}, {0, 4}});
    EXPECT_EQ(s.GetPenStyle(), PenStyle::Clear);
}

// ---- FillRect ----

TEST(SurfaceFillRect, EmptyOrReversedRectanglesPaintNothing) {
    for (const Rect& r : {Rect{5, 2, 5, 9}, Rect{2, 5, 9, 5}, Rect{9, 2, 5, 9}, Rect{2, 9, 9, 5}}) {
        Surface s = Backdrop(12, 12);
        s.FillRect(r);
        EXPECT_EQ(PaintedCount(s), 0);
    }
}

TEST(SurfaceFillRect, PaintsLeftAndTopButNotRightAndBottomClippedToTheSurface) {
    Surface s = Backdrop(12, 12);
    s.FillRect(Rect{2, 3, 5, 7});
    EXPECT_EQ(PaintedCount(s), 12);
    EXPECT_EQ(s.CellAt(2, 3), PlainCell(kWhite));
    EXPECT_EQ(s.CellAt(4, 6), PlainCell(kWhite));
    EXPECT_EQ(s.CellAt(5, 6), kBackdrop);
    EXPECT_EQ(s.CellAt(4, 7), kBackdrop);

    s = Backdrop(12, 12);
    // Only columns 0 to 11 of rows 10 and 11 are on the surface: 12 * 2 = 24.
    s.FillRect(Rect{-3, 10, 20, 40});
    EXPECT_EQ(PaintedCount(s), 24);
}

// ---- CopyRect ----

// Source cells that tell their origin: colour from the position, ink on odd
// columns. Red x and green 255 - x make the AND of two neighbouring columns
// differ from both.
Surface NumberedSurface(int32_t w, int32_t h) {
    Surface s(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Columns 2 and 3 show why red alone would not do: 2 & 3 is 2, the same as column 2,
            // but green gives 253 & 252 = 252, which is not column 2's 253. Up to 256 columns and
            // rows the casts to uint8_t lose nothing.
            const Colour c = MakeColour(uint8_t(x), uint8_t(255 - x), uint8_t(y));
            s.SetCell(x, y, x % 2 == 1 ? InkCell(c) : PlainCell(c));
        }
    return s;
}

TEST(SurfaceCopyRect, TileRectangleIntoAPictureOneRowShorterWritesVRows) {
    // FinalImage (0, 0, W, V + 1) into a W x V picture, as the save step does.
    const int32_t w = 73, v = 94;
    const Surface source = NumberedSurface(200, 170);
    Surface picture = Backdrop(w, v);
    // Both rectangles are 95 rows high, so rows map one to one and the last is cut off at the
    // picture's edge; fitting 95 rows into 94 would shift or merge some.
    const Rect tile{0, 0, w, v + 1};
    picture.CopyRect(tile, source, tile);
    for (int32_t y = 0; y < v; ++y)
        for (int32_t x = 0; x < w; ++x) ASSERT_EQ(picture.CellAt(x, y), source.CellAt(x, y)) << x << "," << y;
}

TEST(SurfaceCopyRect, EqualSizesKeepOnlyPixelsInsideBothSurfaces) {
    const Surface source = NumberedSurface(200, 170);
    // A source rectangle running past the source's bottom edge (the third tee
    // at large T and H) onto a destination of the same height.
    Surface dst = Backdrop(200, 170);
    dst.CopyRect(Rect{47, 0, 78, 179}, source, Rect{47, 0, 78, 179});
    EXPECT_EQ(PaintedCount(dst), 31 * 170);
    EXPECT_EQ(dst.CellAt(47, 169), source.CellAt(47, 169));
    EXPECT_EQ(dst.CellAt(77, 0), source.CellAt(77, 0));

    // Destination partly off the surface on every side.
    Surface small = Backdrop(10, 10);
    // Both rectangles are 15 by 15 and lie 8 apart in each direction, so destination (0, 0) takes
    // source (8, 8). Clipping must cut both sides by the same amount.
    small.CopyRect(Rect{-3, -2, 12, 13}, source, Rect{5, 6, 20, 21});
    EXPECT_EQ(PaintedCount(small), 100);
    EXPECT_EQ(small.CellAt(0, 0), source.CellAt(8, 8));
    EXPECT_EQ(small.CellAt(9, 9), source.CellAt(17, 17));

    // Source running past the bottom of a source shorter than the destination.
    const Surface shortSource = NumberedSurface(20, 10);
    Surface tall = Backdrop(20, 30);
    tall.CopyRect(Rect{0, 0, 5, 25}, shortSource, Rect{0, 0, 5, 25});
    EXPECT_EQ(PaintedCount(tall), 5 * 10);
    EXPECT_EQ(tall.CellAt(4, 9), shortSource.CellAt(4, 9));
    EXPECT_EQ(tall.CellAt(0, 10), kBackdrop);

    // Source partly off its surface on the left and top.
    Surface dst2 = Backdrop(20, 20);
    // The source begins at (-2, -3), so the first cell that exists, (0, 0), belongs at (2, 3); 4
    // columns and 3 rows remain.
    dst2.CopyRect(Rect{0, 0, 6, 6}, source, Rect{-2, -3, 4, 3});
    EXPECT_EQ(PaintedCount(dst2), 4 * 3);
    EXPECT_EQ(dst2.CellAt(2, 3), source.CellAt(0, 0));
    EXPECT_EQ(dst2.CellAt(1, 3), kBackdrop);
}

TEST(SurfaceCopyRect, EmptyRectanglesCopyNothing) {
    const Surface source = NumberedSurface(20, 20);
    Surface dst = Backdrop(20, 20);
    dst.CopyRect(Rect{4, 4, 4, 9}, source, Rect{4, 4, 4, 9});
    dst.CopyRect(Rect{4, 4, 9, 4}, source, Rect{0, 0, 5, 0});
    EXPECT_EQ(PaintedCount(dst), 0);
}

TEST(SurfaceCopyRect, InkTravelsWithTheCell) {
    const Surface source = NumberedSurface(20, 20);
    Surface dst = Backdrop(20, 20);
    dst.CopyRect(Rect{0, 0, 4, 1}, source, Rect{0, 0, 4, 1});
    EXPECT_FALSE(HasInk(dst.CellAt(0, 0)));
    EXPECT_TRUE(HasInk(dst.CellAt(1, 0)));
    EXPECT_EQ(dst.Pixel(1, 0), ColourOf(source.CellAt(1, 0)));
}

// A source one column wider than its destination (the shift of the third
// corner): each destination column holds one source column, in order, except
// one column that holds the AND of two neighbours. Rows map one to one.
TEST(SurfaceCopyRect, OneColumnNarrowerDestinationAndsOnePairOfColumns) {
    // 2 is the narrowest source that still leaves a destination column; 199 with the shift of 1
    // ends at the source's right edge.
    for (int32_t srcWidth : {2, 3, 17, 50, 199}) {
        SCOPED_TRACE(srcWidth);
        const Surface source = NumberedSurface(200, 170);
        Surface dst = Backdrop(200, 170);
        const int32_t shift = 1;
        dst.CopyRect(Rect{0, 0, srcWidth - 1, 20}, source, Rect{shift, 0, shift + srcWidth, 20});
        int32_t merged = 0;
        // The next source column not yet accounted for. The loop follows the destination from left
        // to right and takes one or two source columns for each of its columns, without assuming
        // where the pair falls.
        int32_t sx = shift;
        for (int32_t x = 0; x < srcWidth - 1; ++x) {
            bool single = true, pair = true;
            for (int32_t y = 0; y < 20; ++y) {
                single = single && dst.Pixel(x, y) == source.Pixel(sx, y);
                pair = pair && dst.Pixel(x, y) == (source.Pixel(sx, y) & source.Pixel(sx + 1, y));
            }
            if (single && !pair) {
                sx += 1;
            } else if (pair) {
                ++merged;
                sx += 2;
            } else {
                ADD_FAILURE() << "column " << x << " is neither one source column nor the AND of two";
                break;
            }
        }
        EXPECT_EQ(merged, 1);
        // Every source column was used once: for 17, the 16 destination columns are 15 single ones
        // and one pair, and sx goes from 1 to 18.
        EXPECT_EQ(sx, shift + srcWidth);
        EXPECT_EQ(dst.CellAt(srcWidth - 1, 0), kBackdrop);
        EXPECT_EQ(dst.CellAt(0, 20), kBackdrop);
    }
}

TEST(SurfaceCopyRect, AndOfTwoColumnsIsTakenChannelByChannel) {
    Surface source(2, 1);
    source.SetCell(0, 0, PlainCell(0xF0F00F));
    source.SetCell(1, 0, PlainCell(0x3C0FFF));
    Surface dst = Backdrop(1, 1);
    dst.CopyRect(Rect{0, 0, 1, 1}, source, Rect{0, 0, 2, 1});
    // F0 & 3C = 30, F0 & 0F = 00, 0F & FF = 0F. Taking the darker value would give 3C for red
    // instead.
    EXPECT_EQ(dst.Pixel(0, 0), Colour{0x30000F});
}

// ---- StretchDraw ----

Colour ColumnColour(int32_t x, int32_t y) { return MakeColour(uint8_t(x), uint8_t(y), 7); }
Colour BlackOddColumns(int32_t x, int32_t) { return x % 2 == 1 ? kBlack : kWhite; }
Colour BlackOddRows(int32_t, int32_t y) { return y % 2 == 1 ? kBlack : kWhite; }

TEST(SurfaceStretchDraw, ShrinkingDropsEverySecondColumn) {
    const Picture p = MakePicture(64, 64, 24, ColumnColour);
    Surface s = Backdrop(32, 170);
    // Columns are halved and rows kept, so column x comes from 2 * x; merging neighbours, as
    // CopyRect does, would fail here.
    s.StretchDraw(Rect{0, 0, 32, 64}, p);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(s.Pixel(x, y), p.At(2 * x, y)) << x << "," << y;
    EXPECT_EQ(s.CellAt(0, 64), kBackdrop);
    EXPECT_TRUE(HasInk(s.CellAt(0, 0)));
}

TEST(SurfaceStretchDraw, EnlargingRepeatsColumnsAndRows) {
    const Picture p = MakePicture(8, 8, 24, ColumnColour);
    Surface s = Backdrop(32, 170);
    s.StretchDraw(Rect{0, 0, 32, 64}, p);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(s.Pixel(x, y), p.At(x / 4, y / 8)) << x << "," << y;
}

TEST(SurfaceStretchDraw, OneBitPicturesLetBlackWinWhenShrinking) {
    Surface s = Backdrop(32, 170);
    // Every even column is white, so merely dropping the odd ones would give white; all black
    // means that each pair was merged. The second picture keeps its width and halves its rows,
    // testing the other axis by itself.
    s.StretchDraw(Rect{0, 0, 32, 64}, MakePicture(64, 64, 1, BlackOddColumns));
    s.StretchDraw(Rect{0, 64, 32, 96}, MakePicture(32, 64, 1, BlackOddRows));
    for (int32_t y = 0; y < 96; ++y)
        for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(s.Pixel(x, y), kBlack) << x << "," << y;

    // A picture of more bits per pixel drops the columns instead.
    s.StretchDraw(Rect{0, 0, 32, 64}, MakePicture(64, 64, 24, BlackOddColumns));
    EXPECT_EQ(s.Pixel(0, 0), kWhite);
    EXPECT_EQ(s.Pixel(31, 63), kWhite);
}

// A rectangle hanging off the surface keeps the mapping of the whole
// rectangle: destination column dx takes source column floor(dx * pw / w),
// and only the cells on the surface are drawn.
TEST(SurfaceStretchDraw, RectangleOffTheSurfaceKeepsItsMapping) {
    const Picture p = MakePicture(7, 5, 24, ColumnColour);
    // Off the left, top and bottom; off the right and bottom; off the left and right.
    for (const Rect rect : {Rect{-5, -3, 9, 8}, Rect{2, 1, 13, 9}, Rect{-4, 0, 12, 4}}) {
        Surface s = Backdrop(10, 6);
        s.StretchDraw(rect, p);
        for (int32_t y = 0; y < 6; ++y) {
            for (int32_t x = 0; x < 10; ++x) {
                const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                if (!inside) {
                    ASSERT_EQ(s.CellAt(x, y), kBackdrop) << x << "," << y;
                    continue;
                }
                // For the first rectangle, 14 wide, x = 0 gives 5 * 7 / 14 = 2; stretching only
                // the visible part would start at column 0. x is not left of the rectangle here,
                // so the integer division rounds down.
                const int32_t sx = (x - rect.left) * p.Width / rect.Width();
                const int32_t sy = (y - rect.top) * p.Height / rect.Height();
                ASSERT_EQ(s.Pixel(x, y), p.At(sx, sy)) << x << "," << y << " in " << rect.left << "," << rect.top;
            }
        }
    }
}

TEST(SurfaceStretchDraw, EmptyPictureDrawsNothing) {
    Surface s = Backdrop(32, 170);
    s.StretchDraw(Rect{0, 0, 32, 64}, Picture{});
    Picture noRows;
    noRows.Width = 5;
    s.StretchDraw(Rect{0, 0, 32, 64}, noRows);
    EXPECT_EQ(PaintedCount(s), 0);
}

// ---- Ink ----

TEST(SurfaceInk, PlainFillsAndInkedWrites) {
    Surface s = Backdrop(4, 4);
    s.SetBrushColor(kBlack);
    // Black from a fill stays plain: ink is a mark of its own, not deduced from the colour.
    s.FillRect(Rect{0, 0, 2, 1});
    EXPECT_EQ(s.CellAt(0, 0), PlainCell(kBlack));
    // The opposite case: SetPixel marks its cell as inked even when the colour is white.
    s.SetPixel(3, 3, kWhite);
    EXPECT_EQ(s.CellAt(3, 3), InkCell(kWhite));
    EXPECT_EQ(s.Pixel(3, 3), kWhite);
    s.SetCell(2, 2, PlainCell(kRed));
    EXPECT_EQ(s.CellAt(2, 2), PlainCell(kRed));
}

}  // namespace
}  // namespace tesmoral
