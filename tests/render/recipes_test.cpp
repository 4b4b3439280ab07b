/*
 * Checks the fifteen tiles that CreateWallSet leaves in the preview strip. Configure sets up a
 * Renderer, one pass fills the strip, and TileCell reads a tile back through its slot.
 * ExpectedTiles composes the tiles from the two wall faces and is compared with whole passes over
 * a list of settings; the other tests pin single recipes with fixed numbers or by comparing tiles
 * of the same strip. Shadows are off throughout, so ink in a tile means wall. The pass has to come
 * before a recipe is run on its own, because the recipes reuse the faces it drew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "render/renderer.h"
#include "tests/render/textured_renderer.h"

namespace tesmoral {
namespace {

using testkit::Configure;
using testkit::FaceCell;
using testkit::Settings;

// The recipes are checked under No Shadows, where the tiles show the walls
// only. Two cases keep a shadow length with the shadows off, to widen the tile.
constexpr Settings kCases[] = {
    {16, 1, 0, ShadowType::NoShadows},    {16, 2, 0, ShadowType::NoShadows},
    {64, 3, 0, ShadowType::NoShadows},    {41, 7, 0, ShadowType::NoShadows},
    {64, 15, 0, ShadowType::NoShadows},   {132, 16, 0, ShadowType::NoShadows},
    {77, 5, 90, ShadowType::NoShadows},   {132, 16, 132, ShadowType::NoShadows},
};

const Cell kWhiteCell = PlainCell(kWhite);

// Each tile worked out straight from the two faces, pixel by pixel, as the
// composition it is meant to be.
class ExpectedTiles {
public:
    // For T = 3, H = 64, S = 0 this gives w_ = 41, v_ = 82 and split_ = 18. Valid rows run from 0
    // to v_ inclusive, so a tile has v_ + 1 rows.
    explicit ExpectedTiles(const Settings& s)
        : t_(s.t), h_(s.h), w_(2 * s.t + s.s + 35), v_(s.h + s.t + 15), split_(s.t + 15) {}

    // Expected cell of tile k in tile coordinates. Tiles 3 and 4 each patch one face with a corner
    // triangle of the other, and tiles 5 to 7 and 10 are then built from those two, so a change to
    // Tile3 or Tile4 reaches them as well.
    Cell At(int k, int32_t x, int32_t y) const {
        switch (k) {
            case 1: return Rf(x, y);
            case 2: return Lf(x, y);
            case 3: return Tile3(x, y);
            case 4: return Tile4(x, y);
            case 5: return x >= split_ && x < 2 * t_ + 30 ? Tile4(x, y) : Rf(x, y);
            // The part left of the split column takes tile 3 for rows 0 to v_ - 1 only; row v_
            // stays with the left-facing face.
            case 6: return x < split_ && y < v_ ? Tile3(x, y) : Lf(x, y);
            case 7: return x < split_ ? (y < v_ ? Tile3(x, y) : Lf(x, y)) : Tile4(x, y);
            case 8: {
                // The cleared triangle narrows by two columns a row: for T = 3, row 0 clears
                // columns 6 to 35 and row 14 only 34 and 35.
                const bool triangle = y <= 14 && x >= 2 * t_ + 2 * y && x <= 2 * t_ + 29;
                // The band runs down past the lowest wall row, H + T + 13. For T = 3 it clears
                // columns 23 to 35, and for T = 16 its start, 62, lies beyond its end, 61, so it
                // is empty.
                const bool band = x >= 3 * t_ + 14 && x < 2 * t_ + 30 && y < h_ + t_ + 14;
                return triangle || band ? kWhiteCell : Tile3(x, y);
            }
            case 9: return x < split_ ? Lf(x, y) : Rf(x, y);
            case 10: {
                // Tile 4 without its upper-left wedge, moved 16 - T columns left.
                const int32_t shift = 16 - t_;
                // Columns whose source would lie past the tile's right edge have nothing to take
                // and stay white. With T = 3 and S = 0 the shift is 13, so that starts at column
                // 28.
                if (y >= v_ || x >= w_ - shift) return kWhiteCell;
                const int32_t sx = x + shift;
                // The wedge is tested at the source column, because it is cut before the tile
                // moves left.
                return InUpperLeft(sx, y) ? kWhiteCell : Tile4(sx, y);
            }
            case 11: {
                // Right-facing face left of the split column, left-facing from
                // it on, lifted by 8 - R rows.
                const int32_t lift = 8 - Renderer::HalfThickness(t_);
                // The lift leaves the last rows without a source, so they are white.
                if (y >= v_ - lift) return kWhiteCell;
                return x < split_ ? Rf(x, y + lift) : Lf(x, y + lift);
            }
            // The half walls have 9 strips instead of 16. A right-facing one starts at row 8
            // instead of 15, so its last strip tops out at row 0; tiles 14 and 15 take their
            // texture from column 14 on.
            case 12: return FaceCell(true, t_, h_, 9, 8, 0, x, y);
            case 13: return FaceCell(false, t_, h_, 9, 0, 0, x, y);
            case 14: return FaceCell(true, t_, h_, 9, 8, 14, x, y);
            case 15: return FaceCell(false, t_, h_, 9, 0, 14, x, y);
            default: return 0;
        }
    }

private:
    // Row 0 covers columns 0 to 29 and row 14 columns 0 and 1; at row 15 the limit is -1, so that
    // row adds nothing.
    static bool InUpperLeft(int32_t x, int32_t y) { return y <= 15 && x >= 0 && x <= 29 - 2 * y; }
    // Reaches two columns past the last face column, 2T + 29, so row 15 still covers columns 2T +
    // 30 and 2T + 31.
    bool InUpperRight(int32_t x, int32_t y) const { return y <= 15 && x >= 2 * t_ + 2 * y && x <= 2 * t_ + 31; }
    Cell Rf(int32_t x, int32_t y) const { return FaceCell(true, t_, h_, 16, 15, 0, x, y); }
    Cell Lf(int32_t x, int32_t y) const { return FaceCell(false, t_, h_, 16, 0, 0, x, y); }
    Cell Tile3(int32_t x, int32_t y) const { return InUpperLeft(x, y) ? Lf(x, y) : Rf(x, y); }
    Cell Tile4(int32_t x, int32_t y) const { return InUpperRight(x, y) ? Rf(x, y) : Lf(x, y); }

    int32_t t_, h_, w_, v_, split_;
};

std::string Describe(const Settings& s) {
    return "T=" + std::to_string(s.t) + " H=" + std::to_string(s.h) + " S=" + std::to_string(s.s);
}

// Cell (x, y) of tile k as the pass left it in the preview strip.
Cell TileCell(const Renderer& r, int k, int32_t x, int32_t y) {
    // Only the column is moved into the slot; tile rows are strip rows.
    return r.imgJunctionSet.CellAt(r.SlotRect(k).left + x, y);
}

TEST(RecipeTiles, EveryTileIsItsCompositionOfTheFaces) {
    for (const Settings& s : kCases) {
        SCOPED_TRACE(Describe(s));
        Renderer r;
        Configure(r, s);
        r.CreateWallSet();
        const ExpectedTiles expected(s);
        for (int k = 1; k <= 15; ++k) {
            int mismatches = 0;
            for (int32_t y = 0; y <= r.TileHeight(); ++y)
                for (int32_t x = 0; x < r.TileWidth(); ++x)
                    if (TileCell(r, k, x, y) != expected.At(k, x, y) && mismatches++ < 3)
                        ADD_FAILURE() << "tile " << k << " pixel (" << x << ", " << y << ")";
            // The counter goes on after the first three reported pixels, so this failure shows the
            // full extent of a wrong tile.
            EXPECT_EQ(mismatches, 0) << "tile " << k;
        }
    }
}

TEST(RecipeTiles, EachRecipeLeavesTileRectSlotAndShadowShape) {
    using Recipe = void (Renderer::*)();
    // Several recipes share a shadow shape: 1 and 3 use shape 1, 4 to 7 use shape 3, and the half
    // walls alternate between 7 and 8.
    const struct {
        int k;
        Recipe recipe;
        int32_t shadowShape;
    } cases[] = {
        {1, &Renderer::AddRFWall, 1},     {2, &Renderer::AddLFWall, 2},     {3, &Renderer::AddTee1, 1},
        {4, &Renderer::AddTee2, 3},       {5, &Renderer::AddTee3, 3},       {6, &Renderer::AddTee4, 3},
        {7, &Renderer::AddXJunction, 3},  {8, &Renderer::AddCorner1, 4},    {9, &Renderer::AddCorner2, 5},
        {10, &Renderer::AddCorner3, 9},   {11, &Renderer::AddCorner4, 6},   {12, &Renderer::AddHalfWall1, 7},
        {13, &Renderer::AddHalfWall2, 8}, {14, &Renderer::AddHalfWall3, 7}, {15, &Renderer::AddHalfWall4, 8},
    };
    Renderer r;
    Configure(r, {64, 3, 0, ShadowType::NoShadows});
    r.CreateWallSet();
    const Surface strip = r.imgJunctionSet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        // Start from values no recipe should leave behind, so the checks below pass only if this
        // recipe sets all three itself. The strip is then compared over its whole area, which also
        // catches a recipe that writes into another tile's slot.
        r.SrcRect = Rect{1, 2, 3, 4};
        r.DstRect = Rect{5, 6, 7, 8};
        r.ShadowShape = ShadowShapeValue{};
        (r.*c.recipe)();
        EXPECT_EQ(r.SrcRect, r.TileRect());
        EXPECT_EQ(r.DstRect, r.SlotRect(c.k));
        EXPECT_EQ(r.ShadowShape, ShadowShapeValue{c.shadowShape});
        // Running a recipe again on the same faces gives the same tile.
        for (int32_t y = 0; y < 170; ++y)
            for (int32_t x = 0; x < 3200; ++x) ASSERT_EQ(r.imgJunctionSet.CellAt(x, y), strip.CellAt(x, y));
    }
}

TEST(RecipeTiles, TeesAndXJunctionAreCutAtTheSplitColumn) {
    // Under No Shadows tiles 1 to 4 show the plain faces and compositions,
    // so the tiles 5 to 7 must be made of their whole columns.
    for (const Settings& s : kCases) {
        SCOPED_TRACE(Describe(s));
        Renderer r;
        Configure(r, s);
        r.CreateWallSet();
        const int32_t split = s.t + 15;
        const int32_t v = r.TileHeight();
        for (int32_t y = 0; y <= v; ++y)
            for (int32_t x = 0; x < r.TileWidth(); ++x) {
                const bool left = x < split;
                // Tile 5 takes tile 4 only between the split column and the face's end. For T = 3
                // that is columns 18 to 35; both sides of it come from tile 1.
                const int tee3From = left || x >= 2 * s.t + 30 ? 1 : 4;
                const int tee4From = left && y < v ? 3 : 2;
                const int xFrom = left ? (y < v ? 3 : 2) : 4;
                ASSERT_EQ(TileCell(r, 5, x, y), TileCell(r, tee3From, x, y)) << x << "," << y;
                ASSERT_EQ(TileCell(r, 6, x, y), TileCell(r, tee4From, x, y)) << x << "," << y;
                ASSERT_EQ(TileCell(r, 7, x, y), TileCell(r, xFrom, x, y)) << x << "," << y;
            }
    }
}

TEST(RecipeCorner1, BandClearsColumns3TPlus14To2TPlus29) {
    const struct {
        // The limits are 3T + 14 and 2T + 29. Each step in T narrows the band by one column: 15
        // columns at T = 1, one at T = 15, none at T = 16.
        int32_t t;
        int32_t first, last;  // cleared columns, or first > last when empty
    } cases[] = {{1, 17, 31}, {15, 59, 59}, {16, 62, 61}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        Renderer r;
        Configure(r, {64, c.t, 0, ShadowType::NoShadows});
        r.CreateWallSet();
        // Below the triangle (rows 15 on) the band is white where tile 3 has wall.
        for (int32_t x = 2 * c.t; x < 2 * c.t + 30; ++x) {
            const bool inBand = x >= c.first && x <= c.last;
            bool tile3Wall = false, tile8Wall = false;
            // Stops after row H + T + 13, the lowest row the wall reaches.
            for (int32_t y = 15; y < 64 + c.t + 14; ++y) {
                tile3Wall |= HasInk(TileCell(r, 3, x, y));
                tile8Wall |= HasInk(TileCell(r, 8, x, y));
            }
            // Tile 3 must have wall in this column, otherwise a white column in tile 8 would prove
            // nothing about the band.
            EXPECT_TRUE(tile3Wall) << x;
            EXPECT_EQ(tile8Wall, !inBand) << x;
        }
    }
}

TEST(RecipeCorner3, ShiftMovesEveryColumnLeftWithoutLoss) {
    for (int32_t t = 1; t <= 16; ++t) {
        SCOPED_TRACE(t);
        Renderer r;
        Configure(r, {40, t, 0, ShadowType::NoShadows});
        r.CreateWallSet();
        const int32_t shift = 16 - t;
        const int32_t w = r.TileWidth(), v = r.TileHeight();
        for (int32_t y = 0; y <= v; ++y)
            for (int32_t x = 0; x < w; ++x) {
                Cell want = PlainCell(kWhite);
                // Row v and the columns whose source lies past the tile's edge keep the white
                // default.
                if (y < v && x + shift < w) {
                    const int32_t sx = x + shift;
                    const bool cleared = y <= 14 && sx <= 29 - 2 * y;  // the upper-left triangle
                    if (!cleared) want = TileCell(r, 4, sx, y);        // tile 4: the tile-4 composition
                }
                ASSERT_EQ(TileCell(r, 10, x, y), want) << x << "," << y;
            }
        // The face's last column, 2T + 29, lands at 3T + 13; right of it all is white.
        bool lastColumnSeen = false;
        // Column 2T + 29 less the shift of 16 - T is 3T + 13; for T = 3, column 35 moves to 22.
        for (int32_t y = 0; y < v; ++y) lastColumnSeen |= HasInk(TileCell(r, 10, 3 * t + 13, y));
        EXPECT_TRUE(lastColumnSeen);
    }
}

TEST(RecipeCorner4, LiftBringsTheTopToRow0Or1AndWhitensTheLastRows) {
    //                   T = 1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16
    const int32_t lift[] = {8, 7, 6, 6, 6, 5, 4, 4, 4, 3, 2, 2, 2, 1, 0, 0};
    // For T = 3 the right-facing part left of column 18 reaches up to row 7, and a lift of 6
    // brings it to row 1. For T = 4 it reaches row 6, which the same lift brings to row 0.
    const int32_t top[] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    for (int32_t t = 1; t <= 16; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(8 - Renderer::HalfThickness(t), lift[t - 1]);
        Renderer r;
        Configure(r, {33, t, 0, ShadowType::NoShadows});
        r.CreateWallSet();
        const int32_t v = r.TileHeight();
        int32_t topRow = -1;
        // The row loop ends once topRow is set, since the break leaves only the column loop.
        for (int32_t y = 0; y <= v && topRow < 0; ++y)
            for (int32_t x = 0; x < r.TileWidth(); ++x)
                if (HasInk(TileCell(r, 11, x, y))) {
                    topRow = y;
                    break;
                }
        EXPECT_EQ(topRow, top[t - 1]);
        // Covers lift + 1 rows, so with a lift of 0 row v alone is still checked.
        for (int32_t y = v - lift[t - 1]; y <= v; ++y)
            for (int32_t x = 0; x < r.TileWidth(); ++x) ASSERT_EQ(TileCell(r, 11, x, y), PlainCell(kWhite)) << x << "," << y;
    }
}

TEST(RecipeHalfWalls, StartAtRow0AndColumn0WithNothingOfEarlierScratch) {
    Renderer r;
    Configure(r, {64, 3, 0, ShadowType::NoShadows});
    r.CreateWallSet();
    for (int k = 12; k <= 15; ++k) {
        SCOPED_TRACE(k);
        // Starts inside out, so the first inked pixel sets all four sides and a tile without ink
        // cannot match.
        Rect box{1000, 1000, -1, -1};
        for (int32_t y = 0; y <= r.TileHeight(); ++y)
            for (int32_t x = 0; x < r.TileWidth(); ++x)
                if (HasInk(TileCell(r, k, x, y))) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        // Nine strips and two further layers, each two columns wide, give 18 + 4 = 22 columns. The
        // first strip starts at row 8 and the third layer lies two rows lower, so the height is 8
        // + 2 + 64 = 74.
        EXPECT_EQ(box, (Rect{0, 0, 2 * 3 + 16, 64 + 3 + 7}));
    }
    // Half Wall #1 is strips 0..8 of the right-facing wall 7 rows higher: its
    // strip 8 tops out at row 0 where the full wall's is at row 7.
    EXPECT_EQ(TileCell(r, 12, 16, 0), InkCell(testkit::TexelColour(16, 0)));
    EXPECT_EQ(TileCell(r, 1, 16, 7), InkCell(testkit::TexelColour(16, 0)));
    // Half Wall #3 is strips 7..15, 14 columns further left: texture column 30
    // at column 16 instead of 30.
    EXPECT_EQ(TileCell(r, 14, 16, 0), InkCell(testkit::TexelColour(30, 0)));
    // Strip 15 of the full wall and the last strip of the half wall both top out at row 0, so only
    // the column differs.
    EXPECT_EQ(TileCell(r, 1, 30, 0), InkCell(testkit::TexelColour(30, 0)));
}

}  // namespace
}  // namespace tesmoral
