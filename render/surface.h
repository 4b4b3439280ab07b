#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "render/colour.h"
#include "render/dirty_columns.h"
#include "render/picture.h"
#include "render/rect.h"

namespace tesmoral {

// An 8 x 8 brush pattern. Cell (x, y) is at index y * 8 + x, row 0 at the top.
struct Pattern8x8 {
    std::array<Cell, 64> Cells{};
    Cell At(int32_t x, int32_t y) const { return Cells[size_t((y & 7) * 8 + (x & 7))]; }
};

enum class PenStyle { Solid, Clear };

// A fixed-size raster of 24-bit RGB cells, (0, 0) at the top left, rows
// contiguous. It starts white and keeps a brush (a colour or an 8 x 8
// pattern anchored at the surface's origin) and a pen style between
// operations. Every operation clips to the surface: pixels that fall outside
// it are dropped silently.
//
// The surface also knows which of its cells may hold anything other than
// plain white ground (DirtyColumns): white fills and copies skip the rest,
// which is white on both sides already. The cells are the same as without.
class Surface {
public:
    Surface() = default;
    Surface(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Rect ClientRect() const { return Rect{0, 0, width_, height_}; }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Pixel read and write. A write stores the colour as drawn ink.
    Colour Pixel(int32_t x, int32_t y) const { return ColourOf(CellAt(x, y)); }
    void SetPixel(int32_t x, int32_t y, Colour colour) { SetCell(x, y, InkCell(colour)); }

    // Raw cells, colour plus ink flag; used where a pixel is carried over
    // unchanged from one surface to another.
    Cell CellAt(int32_t x, int32_t y) const { return cells_[Index(x, y)]; }
    void SetCell(int32_t x, int32_t y, Cell cell) {
        cells_[Index(x, y)] = cell;
        if (cell != PlainCell(kWhite)) dirty_.Mark(y, y + 1, x, x + 1);
    }
    const Cell* Row(int32_t y) const { return cells_.data() + size_t(y) * size_t(width_); }
    // Writable row: the whole row counts as drawn on from here on.
    Cell* Row(int32_t y) {
        dirty_.Mark(y, y + 1, 0, width_);
        return RowCells(y);
    }

    // Where the surface may hold anything other than plain white.
    const DirtyColumns& Dirty() const { return dirty_; }

    // Brush: setting a colour removes any pattern; setting a pattern replaces
    // the whole brush; removing the pattern (nullptr) leaves solid white. A
    // colour brush paints ground, not ink. The pattern is copied.
    void SetBrushColor(Colour colour);
    void SetBrushPattern(const Pattern8x8* pattern);
    Colour BrushColor() const { return brushColour_; }
    bool HasBrushPattern() const { return hasPattern_; }

    void SetPenStyle(PenStyle style) { penStyle_ = style; }
    PenStyle GetPenStyle() const { return penStyle_; }

    // Paints l <= x < r, t <= y < b with the brush.
    void FillRect(const Rect& rect);

    // Copies source's srcRect onto dstRect of this surface. Equal sizes copy
    // pixel for pixel, keeping only pixels inside both surfaces. Unequal
    // sizes resample: each destination column (row) takes one source column
    // (row); where several fall onto one destination column (row), it gets
    // the bitwise AND of their cells.
    void CopyRect(const Rect& dstRect, const Surface& source, const Rect& srcRect);

    // Fills the closed polygon through the points with the brush, by the
    // even-odd rule; row y is cut at its top side and a pixel is painted
    // wherever the open stretch between a pair of crossings meets its cell.
    // No outline is drawn: the program sets the pen to Clear before every
    // polygon it draws.
    void Polygon(const Point* points, size_t count);
    void Polygon(std::initializer_list<Point> points) { Polygon(points.begin(), points.size()); }

    // Draws the whole picture into rect by nearest neighbour: destination
    // column x (from the rect's left) of a w-column rect shows source column
    // floor(x * picture width / w), rows likewise. A 1-bit picture that is
    // shrunk ANDs the dropped pixels into the kept one. An empty picture
    // draws nothing.
    void StretchDraw(const Rect& rect, const Picture& picture);

private:
    size_t Index(int32_t x, int32_t y) const { return size_t(y) * size_t(width_) + size_t(x); }
    Cell* RowCells(int32_t y) { return cells_.data() + size_t(y) * size_t(width_); }
    void FillSpan(int32_t y, int32_t x0, int32_t x1);
    void WhitenRows(int32_t top, int32_t bottom, int32_t x0, int32_t x1);
    void CopyEqualSize(const Rect& dstRect, const Surface& source, const Rect& srcRect);
    void CopyResampled(const Rect& dstRect, const Surface& source, const Rect& srcRect);

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Cell> cells_;
    DirtyColumns dirty_;
    Colour brushColour_ = kWhite;
    bool hasPattern_ = false;
    // The brush pattern with each row written twice (16 cells), so that any
    // 8 consecutive cells of a pattern row can be copied in one piece.
    std::array<Cell, 8 * 16> patternRows_{};
    PenStyle penStyle_ = PenStyle::Solid;
};

}  // namespace tesmoral
