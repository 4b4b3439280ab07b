#include "render/surface.h"

#include <algorithm>
#include <cstring>

#include "render/polygon_fill.h"

namespace tesmoral {

Surface::Surface(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(size_t(width_) * size_t(height_), PlainCell(kWhite)) {}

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
    pattern_ = *pattern;
    hasPattern_ = true;
}

void Surface::FillSpan(int32_t y, int32_t x0, int32_t x1) {
    Cell* row = Row(y);
    if (!hasPattern_) {
        std::fill(row + x0, row + x1, PlainCell(brushColour_));
        return;
    }
    for (int32_t x = x0; x < x1; ++x) row[x] = pattern_.At(x, y);
}

void Surface::FillRect(const Rect& rect) {
    const int32_t l = std::max(rect.left, 0);
    const int32_t t = std::max(rect.top, 0);
    const int32_t r = std::min(rect.right, width_);
    const int32_t b = std::min(rect.bottom, height_);
    if (l >= r || t >= b) return;
    for (int32_t y = t; y < b; ++y) FillSpan(y, l, r);
}

namespace {

// Source index range [first, last) that destination index d of a
// dstLen-long run maps to when srcLen source indices are resampled into it.
inline void SourceRange(int64_t d, int64_t dstLen, int64_t srcLen, int64_t& first, int64_t& last) {
    first = d * srcLen / dstLen;
    last = (d + 1) * srcLen / dstLen;
    if (last <= first) last = first + 1;  // enlarging: repeat one source index
}

}  // namespace

void Surface::CopyRect(const Rect& dstRect, const Surface& source, const Rect& srcRect) {
    const int32_t w = dstRect.Width();
    const int32_t h = dstRect.Height();
    const int32_t sw = srcRect.Width();
    const int32_t sh = srcRect.Height();
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;

    if (w == sw && h == sh) {
        // Clip the offsets so that both the source and the destination pixel
        // lie on their surfaces.
        int32_t dx0 = 0, dx1 = w, dy0 = 0, dy1 = h;
        dx0 = std::max({dx0, -dstRect.left, -srcRect.left});
        dy0 = std::max({dy0, -dstRect.top, -srcRect.top});
        dx1 = std::min({dx1, width_ - dstRect.left, source.width_ - srcRect.left});
        dy1 = std::min({dy1, height_ - dstRect.top, source.height_ - srcRect.top});
        if (dx0 >= dx1 || dy0 >= dy1) return;
        const size_t bytes = size_t(dx1 - dx0) * sizeof(Cell);
        for (int32_t dy = dy0; dy < dy1; ++dy) {
            std::memmove(Row(dstRect.top + dy) + dstRect.left + dx0,
                         source.Row(srcRect.top + dy) + srcRect.left + dx0, bytes);
        }
        return;
    }

    // Unequal sizes: resample, AND-combining source cells that fall onto one
    // destination cell.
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

    for (int64_t dy = 0; dy < h; ++dy) {
        const int64_t y = rect.top + dy;
        if (y < 0 || y >= height_) continue;
        const int64_t sy0 = dy * ph / h;
        int64_t sy1 = sy0 + 1;
        if (andDropped && ph > h) sy1 = std::max(sy1, (dy + 1) * ph / h);
        Cell* row = Row(int32_t(y));
        for (int64_t dx = 0; dx < w; ++dx) {
            const int64_t x = rect.left + dx;
            if (x < 0 || x >= width_) continue;
            const int64_t sx0 = dx * pw / w;
            int64_t sx1 = sx0 + 1;
            if (andDropped && pw > w) sx1 = std::max(sx1, (dx + 1) * pw / w);
            Colour c = picture.At(int32_t(sx0), int32_t(sy0));
            if (sx1 - sx0 > 1 || sy1 - sy0 > 1) {
                c = kColourMask;
                for (int64_t sy = sy0; sy < sy1; ++sy)
                    for (int64_t sx = sx0; sx < sx1; ++sx) c &= picture.At(int32_t(sx), int32_t(sy));
            }
            row[x] = InkCell(c);
        }
    }
}

}  // namespace tesmoral
