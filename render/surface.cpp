#include "render/surface.h"

#include <algorithm>
#include <cstring>

#include "render/polygon_fill.h"

namespace tesmoral {

Surface::Surface(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(size_t(width_) * size_t(height_), PlainCell(kWhite)),
      dirty_(height_) {}

void Surface::SetBrushColor(Colour colour) {
    brushColour_ = colour & kColourMask;
    hasPattern_ = false;
}

void Surface::SetBrushPattern(const Pattern8x8* pattern) {
    if (pattern == nullptr) {
        hasPattern_ = false;
        brushColour_ = kWhite;
        return;
    }
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x) patternRows_[size_t(y * 16 + x)] = pattern->At(x, y);
    hasPattern_ = true;
}

void Surface::FillSpan(int32_t y, int32_t x0, int32_t x1) {
    if (!hasPattern_ && brushColour_ == kWhite) {
        WhitenRows(y, y + 1, x0, x1);
        return;
    }
    dirty_.Mark(y, y + 1, x0, x1);
    Cell* row = RowCells(y);
    if (!hasPattern_) {
        std::fill(row + x0, row + x1, PlainCell(brushColour_));
        return;
    }
    // Cell x takes pattern column x mod 8, so the span repeats one stretch of
    // 8 cells of the doubled pattern row, starting at column x0 mod 8.
    const Cell* period = patternRows_.data() + size_t((y & 7) * 16 + (x0 & 7));
    int32_t x = x0;
    for (; x + 8 <= x1; x += 8) std::memcpy(row + x, period, 8 * sizeof(Cell));
    for (int32_t i = 0; x < x1; ++x, ++i) row[x] = period[i];
}

// Plain white over columns x0 .. x1 - 1 of rows top .. bottom - 1: only what
// may not be white yet needs painting.
void Surface::WhitenRows(int32_t top, int32_t bottom, int32_t x0, int32_t x1) {
    dirty_.Overwrite(
        top, bottom, x0, x1, [](int32_t) { return DirtyColumns::kNone; },
        [this](int32_t y, int32_t a, int32_t b) { std::fill(RowCells(y) + a, RowCells(y) + b, PlainCell(kWhite)); });
}

void Surface::FillRect(const Rect& rect) {
    const int32_t l = std::max(rect.left, 0);
    const int32_t t = std::max(rect.top, 0);
    const int32_t r = std::min(rect.right, width_);
    const int32_t b = std::min(rect.bottom, height_);
    if (l >= r || t >= b) return;
    if (!hasPattern_ && brushColour_ == kWhite) {
        WhitenRows(t, b, l, r);
        return;
    }
    for (int32_t y = t; y < b; ++y) FillSpan(y, l, r);
}

namespace {

// Copies one row of cells. The faces are built from strips two pixels wide,
// a thousand of them per pass at the largest thickness, each a column of
// two-cell rows: copied inline, such a row costs a fraction of a library call.
inline void CopyCells(Cell* to, const Cell* from, size_t count) {
    if (count == 2) {
        const Cell first = from[0];
        const Cell second = from[1];
        to[0] = first;
        to[1] = second;
        return;
    }
    std::memmove(to, from, count * sizeof(Cell));
}

// Copies at most this many columns wide copy their whole rectangle: working
// out which columns may be skipped would cost more than copying them.
constexpr int32_t kNarrowCopy = 8;

// Source index range [first, last) that destination index d of a
// dstLen-long run maps to when srcLen source indices are resampled into it.
inline void SourceRange(int64_t d, int64_t dstLen, int64_t srcLen, int64_t& first, int64_t& last) {
    first = d * srcLen / dstLen;
    last = (d + 1) * srcLen / dstLen;
    if (last <= first) last = first + 1;  // enlarging: repeat one source index
}

}  // namespace

void Surface::CopyRect(const Rect& dstRect, const Surface& source, const Rect& srcRect) {
    if (dstRect.Width() <= 0 || dstRect.Height() <= 0 || srcRect.Width() <= 0 || srcRect.Height() <= 0) return;
    if (dstRect.Width() == srcRect.Width() && dstRect.Height() == srcRect.Height()) {
        CopyEqualSize(dstRect, source, srcRect);
    } else {
        CopyResampled(dstRect, source, srcRect);
    }
}

// Pixel for pixel, row by row from the top.
void Surface::CopyEqualSize(const Rect& dstRect, const Surface& source, const Rect& srcRect) {
    // Clip the offsets so that both the source and the destination pixel
    // lie on their surfaces.
    const int32_t dx0 = std::max({0, -dstRect.left, -srcRect.left});
    const int32_t dy0 = std::max({0, -dstRect.top, -srcRect.top});
    const int32_t dx1 = std::min({dstRect.Width(), width_ - dstRect.left, source.width_ - srcRect.left});
    const int32_t dy1 = std::min({dstRect.Height(), height_ - dstRect.top, source.height_ - srcRect.top});
    if (dx0 >= dx1 || dy0 >= dy1) return;

    // Destination columns c0..c1 - 1 and rows top..bottom - 1; source column
    // = destination column + shift, source row = destination row + drop.
    const int32_t c0 = dstRect.left + dx0;
    const int32_t c1 = dstRect.left + dx1;
    const int32_t top = dstRect.top + dy0;
    const int32_t bottom = dstRect.top + dy1;
    const int32_t shift = srcRect.left - dstRect.left;
    const int32_t drop = srcRect.top - dstRect.top;

    if (c1 - c0 <= kNarrowCopy) {
        Cell* to = RowCells(top) + c0;
        const Cell* from = source.Row(top + drop) + (c0 + shift);
        const size_t count = size_t(c1 - c0);
        const size_t toStride = size_t(width_);
        const size_t fromStride = size_t(source.width_);
        for (size_t row = 0; row < size_t(bottom - top); ++row)
            CopyCells(to + row * toStride, from + row * fromStride, count);
        dirty_.MarkBlock(top, bottom, c0, c1);
        return;
    }

    // Only the source's dirty columns, moved to destination columns, and the
    // destination's own dirty columns can change.
    const DirtyColumns& sourceDirty = source.dirty_;
    dirty_.Overwrite(
        top, bottom, c0, c1,
        [&sourceDirty, drop, shift, c0, c1](int32_t y) {
            DirtyColumns::Range incoming = sourceDirty.Within(y + drop, c0 + shift, c1 + shift);
            incoming.first -= shift;
            incoming.last -= shift;
            return incoming;
        },
        [this, &source, drop, shift](int32_t y, int32_t a, int32_t b) {
            CopyCells(RowCells(y) + a, source.Row(y + drop) + (a + shift), size_t(b - a));
        });
}

// Unequal sizes: resample, AND-combining source cells that fall onto one
// destination cell.
void Surface::CopyResampled(const Rect& dstRect, const Surface& source, const Rect& srcRect) {
    const int32_t w = dstRect.Width();
    const int32_t h = dstRect.Height();
    const int32_t sw = srcRect.Width();
    const int32_t sh = srcRect.Height();
    for (int32_t dy = 0; dy < h; ++dy) {
        const int32_t y = dstRect.top + dy;
        if (y < 0 || y >= height_) continue;
        int64_t sy0, sy1;
        SourceRange(dy, h, sh, sy0, sy1);
        for (int32_t dx = 0; dx < w; ++dx) {
            const int32_t x = dstRect.left + dx;
            if (x < 0 || x >= width_) continue;
            int64_t sx0, sx1;
            SourceRange(dx, w, sw, sx0, sx1);
            Cell acc = 0xFFFFFFFFu;
            bool any = false;
            for (int64_t sy = srcRect.top + sy0; sy < srcRect.top + sy1; ++sy) {
                if (sy < 0 || sy >= source.height_) continue;
                for (int64_t sx = srcRect.left + sx0; sx < srcRect.left + sx1; ++sx) {
                    if (sx < 0 || sx >= source.width_) continue;
                    acc &= source.CellAt(int32_t(sx), int32_t(sy));
                    any = true;
                }
            }
            if (any) SetCell(x, y, acc);
        }
    }
}

void Surface::Polygon(const Point* points, size_t count) {
    PolygonSpans::ForEach(points, count, ClientRect(),
                          [this](int32_t y, int32_t x0, int32_t x1) { FillSpan(y, x0, x1); });
}

void Surface::StretchDraw(const Rect& rect, const Picture& picture) {
    if (picture.Empty()) return;
    const int64_t w = rect.Width();
    const int64_t h = rect.Height();
    if (w <= 0 || h <= 0) return;
    const int64_t pw = picture.Width;
    const int64_t ph = picture.Height;
    const bool andDropped = picture.BitsPerPixel == 1;
    // The columns of the rectangle that lie on the surface.
    const int64_t left = std::max<int64_t>(rect.left, 0);
    const int64_t right = std::min<int64_t>(int64_t(rect.left) + w, width_);
    if (left >= right) return;

    // Source columns sx0 .. sx1 - 1 of each destination column, worked out
    // once: the same for every row, and a division each.
    std::vector<int32_t> columns(size_t(2 * (right - left)));
    bool columnsCombine = false;
    for (int64_t x = left; x < right; ++x) {
        const int64_t dx = x - rect.left;
        const int64_t sx0 = dx * pw / w;
        int64_t sx1 = sx0 + 1;
        if (andDropped && pw > w) sx1 = std::max(sx1, (dx + 1) * pw / w);
        columns[size_t(2 * (x - left))] = int32_t(sx0);
        columns[size_t(2 * (x - left) + 1)] = int32_t(sx1);
        columnsCombine = columnsCombine || sx1 - sx0 > 1;
    }

    for (int64_t dy = 0; dy < h; ++dy) {
        const int64_t y = rect.top + dy;
        if (y < 0 || y >= height_) continue;
        const int64_t sy0 = dy * ph / h;
        int64_t sy1 = sy0 + 1;
        if (andDropped && ph > h) sy1 = std::max(sy1, (dy + 1) * ph / h);
        Cell* row = RowCells(int32_t(y)) + left;
        dirty_.Mark(int32_t(y), int32_t(y) + 1, int32_t(left), int32_t(right));
        const Colour* sourceRow = picture.Pixels.data() + size_t(sy0) * size_t(pw);
        const size_t count = size_t(right - left);
        if (!columnsCombine && sy1 - sy0 == 1) {
            for (size_t i = 0; i < count; ++i) row[i] = InkCell(sourceRow[columns[2 * i]]);
            continue;
        }
        // Several source pixels fall onto one cell: AND them together.
        for (size_t i = 0; i < count; ++i) {
            Colour c = kColourMask;
            for (int64_t sy = sy0; sy < sy1; ++sy)
                for (int32_t sx = columns[2 * i]; sx < columns[2 * i + 1]; ++sx) c &= picture.At(sx, int32_t(sy));
            row[i] = InkCell(c);
        }
    }
}

}  // namespace tesmoral
