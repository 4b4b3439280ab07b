/*
 * Scales a picture onto a surface through tables that outlive the call, so repeated draws at new
 * heights redo little work. DrawScaled clips the rectangle's columns and calls Prepare when they
 * differ from the remembered ones. For each visible row it then asks RunOfRows for the values and
 * writes them as ink. RunOfRows reads the levels Prepare started and adds higher ones on demand,
 * so Prepare must come first. The tables are mutable: even a const draw changes them, and
 * concurrent draws of one object would collide.
 */
#include "render/texture_picture.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace tesmoral {

TexturePicture& TexturePicture::operator=(const Picture& picture) {
    Picture::operator=(picture);
    // Placement alone cannot reveal a new picture, so this flag forces Prepare on the next draw
    // even into the same columns.
    prepared_ = false;
    columns_ = Columns{};
    return *this;
}

TexturePicture& TexturePicture::operator=(Picture&& picture) {
    Picture::operator=(std::move(picture));
    prepared_ = false;
    columns_ = Columns{};
    return *this;
}

// Level 0: for each source row, what each destination column takes from it,
// with the column map Surface::StretchDraw uses.
void TexturePicture::Prepare(int32_t rectLeft, int32_t rectWidth, int32_t left, int32_t right) const {
    columns_ = Columns{};
    columns_.RectLeft = rectLeft;
    columns_.RectWidth = rectWidth;
    columns_.Left = left;
    columns_.Right = right;
    const int64_t w = rectWidth;
    const int64_t pw = Width;
    const bool andDropped = BitsPerPixel == 1;
    const size_t count = size_t(right - left);
    std::vector<int32_t> first(count), end(count);
    for (size_t i = 0; i < count; ++i) {
        // Counted from the unclipped left edge, so clipping does not shift the image: with
        // rectLeft -4 and left 0, the first visible column has dx 4.
        const int64_t dx = int64_t(left) + int64_t(i) - rectLeft;
        const int64_t sx0 = dx * pw / w;
        int64_t sx1 = sx0 + 1;
        // Shrinking 5 columns to 2 gives the ranges 0..1 and 2..4, so no source column is lost.
        if (andDropped && pw > w) sx1 = std::max(sx1, (dx + 1) * pw / w);
        first[i] = int32_t(sx0);
        end[i] = int32_t(sx1);
        columns_.Combine = columns_.Combine || sx1 - sx0 > 1;
    }
    std::vector<Colour>& level0 = columns_.Levels.emplace_back(size_t(Height) * count);
    for (int32_t y = 0; y < Height; ++y) {
        const Colour* source = Pixels.data() + size_t(y) * size_t(Width);
        Colour* values = level0.data() + size_t(y) * count;
        for (size_t i = 0; i < count; ++i) {
            Colour c = source[first[i]];
            for (int32_t sx = first[i] + 1; sx < end[i]; ++sx) c &= source[sx];
            values[i] = c;
        }
    }
    // Sized once here, because RunOfRows writes count values into it without resizing.
    run_.assign(count, 0);
    prepared_ = true;
}

// The AND of source rows first .. end - 1 for each destination column.
const Colour* TexturePicture::RunOfRows(int64_t first, int64_t end) const {
    const size_t count = size_t(columns_.Right - columns_.Left);
    const int64_t length = end - first;
    if (length == 1) return columns_.Levels[0].data() + size_t(first) * count;
    // For rows 3..7 the length is 5 and k is 2: the runs start at rows 3 and 4 and cover 3..6 and
    // 4..7.
    const size_t k = size_t(std::bit_width(uint64_t(length)) - 1);  // 2^k <= length < 2^(k+1)
    while (columns_.Levels.size() <= k) {
        // Level j from level j - 1: runs of 2^j rows from two halves.
        const std::vector<Colour>& lower = columns_.Levels.back();
        const size_t half = size_t(1) << (columns_.Levels.size() - 1);
        // Only starts whose whole run fits get a row: with Height 10 and half 2, runs of 4 start
        // at rows 0..6. The count stays positive because a run is never longer than Height.
        const size_t rows = size_t(Height) + 1 - 2 * half;
        std::vector<Colour> level(rows * count);
        for (size_t i = 0; i < rows * count; ++i) level[i] = lower[i] & lower[i + half * count];
        columns_.Levels.push_back(std::move(level));
    }
    const Colour* a = columns_.Levels[k].data() + size_t(first) * count;
    const Colour* b = columns_.Levels[k].data() + size_t(end - (int64_t(1) << k)) * count;
    for (size_t i = 0; i < count; ++i) run_[i] = a[i] & b[i];
    return run_.data();
}

void TexturePicture::DrawScaled(Surface& surface, const Rect& rect) const {
    if (Empty()) return;
    const int64_t w = rect.Width();
    const int64_t h = rect.Height();
    if (w <= 0 || h <= 0) return;
    const int64_t ph = Height;
    const bool andDropped = BitsPerPixel == 1;
    const int64_t left = std::max<int64_t>(rect.left, 0);
    const int64_t right = std::min<int64_t>(int64_t(rect.left) + w, surface.Width());
    if (left >= right) return;
    // Height and top are not compared, since the tables do not depend on them.
    if (!prepared_ || columns_.RectLeft != rect.left || columns_.RectWidth != w || columns_.Left != left ||
        columns_.Right != right)
        Prepare(rect.left, int32_t(w), int32_t(left), int32_t(right));

    // Rows as Surface::StretchDraw maps them. Cells are the colour of the
    // combined value as ink: for one source pixel that is the pixel, for
    // several their AND; either way only the low 24 bits count.
    const size_t count = size_t(right - left);
    for (int64_t dy = 0; dy < h; ++dy) {
        const int64_t y = rect.top + dy;
        if (y < 0 || y >= surface.Height()) continue;
        const int64_t sy0 = dy * ph / h;
        int64_t sy1 = sy0 + 1;
        if (andDropped && ph > h) sy1 = std::max(sy1, (dy + 1) * ph / h);
        // The pointer may lead into run_, which the next call overwrites, so the row is used up at
        // once.
        const Colour* values = RunOfRows(sy0, sy1);
        Cell* row = surface.Row(int32_t(y)) + left;
        for (size_t i = 0; i < count; ++i) row[i] = InkCell(values[i]);
    }
}

}  // namespace tesmoral
