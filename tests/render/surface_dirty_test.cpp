// A surface skips the cells that are white on both sides of a white fill or a
// copy, using what it remembers of where it was drawn on. These tests check
// that the cells are exactly those of plain pixel-by-pixel work, whatever was
// drawn before, and that the memory of it stays true.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "render/colour.h"
#include "render/polygon_fill.h"
#include "render/rect.h"
#include "render/surface.h"
#include "tests/render/painted_cells.h"

namespace tesmoral {
namespace {

// The same surface as a plain grid of cells, drawn on pixel by pixel.
struct PlainGrid {
    PlainGrid(int32_t w, int32_t h) : width(w), height(h), cells(size_t(w) * size_t(h), PlainCell(kWhite)) {}
    bool On(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Cell& At(int32_t x, int32_t y) { return cells[size_t(y) * size_t(width) + size_t(x)]; }
    Cell At(int32_t x, int32_t y) const { return cells[size_t(y) * size_t(width) + size_t(x)]; }

    int32_t width;
    int32_t height;
    std::vector<Cell> cells;
};

// Which brush a fill uses.
enum class Brush { White, Colour, Pattern };

class Drawing {
public:
    Drawing() {
        for (const auto& size : kSizes) {
            surfaces_.emplace_back(size[0], size[1]);
            grids_.emplace_back(size[0], size[1]);
        }
    }

    // One random operation on a random surface, done on both sides.
    void Step(std::mt19937& random, std::string& what) {
        const size_t target = Pick(random, surfaces_.size());
        Surface& s = surfaces_[target];
        PlainGrid& g = grids_[target];
        switch (Pick(random, 6)) {
            case 0:
            case 1: {  // a white fill, as a clear does
                const Rect r = RandomRect(random, g);
                what = Describe("white fill", r);
                Fill(s, g, r, Brush::White);
                break;
            }
            case 2: {  // a coloured or patterned fill
                const Rect r = RandomRect(random, g);
                const Brush brush = Pick(random, 2) == 0 ? Brush::Colour : Brush::Pattern;
                what = Describe("painted fill", r);
                Fill(s, g, r, brush);
                break;
            }
            case 3:
            case 4: {  // a copy from another surface, narrow or wide
                const size_t from = (target + 1 + Pick(random, surfaces_.size() - 1)) % surfaces_.size();
                const Rect dst = RandomRect(random, g);
                const int32_t dx = int32_t(Pick(random, 21)) - 10;
                const int32_t dy = int32_t(Pick(random, 7)) - 3;
                const Rect src{dst.left + dx, dst.top + dy, dst.right + dx, dst.bottom + dy};
                what = Describe("copy onto", dst) + Describe(" from", src);
                s.CopyRect(dst, surfaces_[from], src);
                const PlainGrid source = grids_[from];
                for (int32_t y = dst.top; y < dst.bottom; ++y)
                    for (int32_t x = dst.left; x < dst.right; ++x)
                        if (g.On(x, y) && source.On(x + dx, y + dy)) g.At(x, y) = source.At(x + dx, y + dy);
                break;
            }
            default: {  // single cells, some of them plain white
                for (int i = 0; i < 4; ++i) {
                    const int32_t x = int32_t(Pick(random, size_t(g.width)));
                    const int32_t y = int32_t(Pick(random, size_t(g.height)));
                    const Colour colour = Colour(random() & kColourMask);
                    const Cell cell = Pick(random, 3) == 0 ? PlainCell(kWhite) : InkCell(colour);
                    s.SetCell(x, y, cell);
                    g.At(x, y) = cell;
                }
                what = "single cells";
                break;
            }
        }
    }

    // Every cell as on the plain grid, and every cell that is not plain
    // white inside its row's dirty columns.
    void Check(const std::string& after) const {
        for (size_t i = 0; i < surfaces_.size(); ++i) {
            const Surface& s = surfaces_[i];
            const PlainGrid& g = grids_[i];
            for (int32_t y = 0; y < g.height; ++y)
                for (int32_t x = 0; x < g.width; ++x) {
                    ASSERT_EQ(s.CellAt(x, y), g.At(x, y))
                        << "surface " << i << " cell " << x << "," << y << " after " << after;
                    if (g.At(x, y) != PlainCell(kWhite)) {
                        ASSERT_FALSE(s.Dirty().Within(y, x, x + 1).Empty())
                            << "surface " << i << " cell " << x << "," << y << " is drawn on but counted clean after "
                            << after;
                    }
                }
        }
    }

private:
    static constexpr std::array<std::array<int32_t, 2>, 3> kSizes{{{23, 9}, {41, 11}, {300, 7}}};

    static size_t Pick(std::mt19937& random, size_t n) { return size_t(random() % n); }

    // Rectangles that may reach past every edge; narrow ones (the strips of
    // a face are two columns wide) as often as wide ones.
    static Rect RandomRect(std::mt19937& random, const PlainGrid& g) {
        const int32_t left = int32_t(Pick(random, size_t(g.width) + 12)) - 6;
        const int32_t top = int32_t(Pick(random, size_t(g.height) + 6)) - 3;
        const bool narrow = Pick(random, 2) == 0;
        const int32_t width = int32_t(narrow ? Pick(random, 9) : Pick(random, size_t(g.width) + 10));
        const int32_t height = int32_t(Pick(random, size_t(g.height) + 4));
        return Rect{left, top, left + width, top + height};
    }

    static std::string Describe(const char* operation, const Rect& r) {
        std::ostringstream text;
        text << operation << " (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
        return text.str();
    }

    static void Fill(Surface& s, PlainGrid& g, const Rect& r, Brush brush) {
        static const Pattern8x8 checker = testkit::CheckerBrush();
        const Colour colour = MakeColour(200, 10, 30);
        switch (brush) {
            case Brush::White:
                s.SetBrushColor(kWhite);
                break;
            case Brush::Colour:
                s.SetBrushColor(colour);
                break;
            case Brush::Pattern:
                s.SetBrushPattern(&checker);
                break;
        }
        s.FillRect(r);
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) {
                if (!g.On(x, y)) continue;
                g.At(x, y) = brush == Brush::White    ? PlainCell(kWhite)
                             : brush == Brush::Colour ? PlainCell(colour)
                                                      : checker.At(x, y);
            }
    }

    std::vector<Surface> surfaces_;
    std::vector<PlainGrid> grids_;
};

TEST(SurfaceDirty, FillsAndCopiesLeaveTheCellsOfPlainPixelWork) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Drawing drawing;
        for (int step = 0; step < 1500; ++step) {
            std::string what;
            drawing.Step(random, what);
            std::ostringstream after;
            after << "step " << step << ", " << what;
            ASSERT_NO_FATAL_FAILURE(drawing.Check(after.str()));
        }
    }
}

TEST(SurfaceDirty, PolygonsAndWritableRowsCountAsDrawnOn) {
    const Pattern8x8 checker = testkit::CheckerBrush();
    Surface s(40, 20);
    s.SetBrushPattern(&checker);
    s.Polygon({{3, 2}, {30, 2}, {10, 15}});
    s.Row(18)[35] = InkCell(kBlack);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x)
            if (s.CellAt(x, y) != PlainCell(kWhite)) {
                EXPECT_FALSE(s.Dirty().Within(y, x, x + 1).Empty()) << x << "," << y;
            }

    // A white polygon over everything, then a white fill: all white again.
    s.SetBrushPattern(nullptr);
    s.Polygon({{-5, -5}, {50, -5}, {50, 30}, {-5, 30}});
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(s.CellAt(x, y), PlainCell(kWhite)) << x << "," << y;
}

// What keeps a pass cheap: a clear costs what was drawn since the last one.
TEST(SurfaceDirty, AWholeWhiteFillForgetsEverythingDrawn) {
    Surface source(32, 170);
    source.SetBrushColor(MakeColour(9, 9, 9));
    source.FillRect(source.ClientRect());
    Surface s(200, 170);
    for (int32_t j = 0; j < 16; ++j)  // the strips of a face layer
        s.CopyRect(Rect{2 * j, 15 - j, 2 * j + 2, 79 - j}, source, Rect{2 * j, 0, 2 * j + 2, 64});
    Surface tile(200, 170);
    tile.CopyRect(Rect{0, 0, 73, 83}, s, Rect{0, 0, 73, 83});
    EXPECT_FALSE(tile.Dirty().Within(40, 0, 200).Empty());
    EXPECT_TRUE(tile.Dirty().Within(100, 0, 200).Empty());  // below the strips: nothing came in

    for (Surface* surface : {&s, &tile}) {
        surface->SetBrushColor(kWhite);
        surface->FillRect(surface->ClientRect());
        for (int32_t y = 0; y < 170; ++y) ASSERT_TRUE(surface->Dirty().Within(y, 0, 200).Empty()) << y;
    }
}

}  // namespace
}  // namespace tesmoral
