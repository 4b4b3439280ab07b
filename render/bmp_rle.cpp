#include "render/bmp_rle.h"

#include <algorithm>

namespace tesmoral {

namespace {

// Escape codes: a 0 count followed by one of these.
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

// The position in the picture while RLE data is decoded. Pixels right of the
// row are dropped; x and y are kept at most Width and Height, so they never
// overflow however many runs and deltas the data holds. Pixels go to put
// (index in the picture's pixels, colour index).
template <class PixelSink>
class RleCursor {
public:
    RleCursor(const BmpLayout& layout, PixelSink put) : layout_(layout), put_(put) {}

    bool InPicture() const { return y_ < layout_.Height; }

    // True when the pixel i places right of the position is still in the row.
    bool Fits(int i) const { return x_ + i < layout_.Width; }
    // Sets the pixel i places right of the position; the caller checks Fits(i).
    void Put(int i, uint8_t index) {
        const int32_t row = layout_.Height - 1 - y_;  // bottom-up
        put_(size_t(row) * size_t(layout_.Width) + size_t(x_ + i), index);
    }
    void Skip(int32_t dx, int32_t dy) {
        x_ = std::min(x_ + dx, layout_.Width);
        y_ = std::min(y_ + dy, layout_.Height);
    }
    void NextLine() {
        x_ = 0;
        y_ = std::min(y_ + 1, layout_.Height);
    }

private:
    const BmpLayout& layout_;
    PixelSink put_;
    int32_t x_ = 0;
    int32_t y_ = 0;  // rows counted from the bottom
};

// The decoder's walk over the codes; put receives every pixel set.
template <class PixelSink>
BmpRleEnd WalkBmpRle(const BmpLayout& layout, const uint8_t* data, size_t size, PixelSink put) {
    const bool four = layout.Compression == 2;
    RleCursor<PixelSink> cursor(layout, put);
    size_t p = layout.PixelStart;
    while (p < size && size - p >= 2) {
        if (!cursor.InPicture()) return {p, true};
        const uint8_t count = data[p];
        const uint8_t value = data[p + 1];
        p += 2;
        if (count > 0) {
            // Encoded run: count pixels of one index (RLE4: two alternating indices).
            for (int i = 0; i < count && cursor.Fits(i); ++i)
                cursor.Put(i, four ? uint8_t((i & 1) ? value & 15 : value >> 4) : value);
            cursor.Skip(count, 0);  // whatever did not fit is dropped
            continue;
        }
        if (value == kEndOfLine) {
            cursor.NextLine();
        } else if (value == kEndOfBitmap) {
            return {p, true};
        } else if (value == kDelta) {
            if (size - p < 2) return {size, false};
            cursor.Skip(data[p], data[p + 1]);
            p += 2;
        } else {
            // Absolute run: value literal pixels, padded to a 16-bit boundary.
            const size_t bytes = four ? (size_t(value) + 1) / 2 : size_t(value);
            const size_t present = std::min(bytes, size - p);
            for (int i = 0; i < value && cursor.Fits(i); ++i) {
                const size_t at = four ? size_t(i) / 2 : size_t(i);
                if (at >= present) return {size, false};  // the data ends inside the run
                const uint8_t b = data[p + at];
                cursor.Put(i, four ? uint8_t((i & 1) ? b & 15 : b >> 4) : b);
            }
            cursor.Skip(value, 0);
            p += bytes + (bytes & 1);
        }
    }
    // The position may have left the picture with the last code read.
    if (!cursor.InPicture()) return {p, true};
    return {size, false};
}

}  // namespace

void DecodeBmpRle(const BmpLayout& layout, const uint8_t* data, size_t size, Picture& picture) {
    Colour* pixels = picture.Pixels.data();
    const auto& palette = layout.Palette;
    WalkBmpRle(layout, data, size, [pixels, &palette](size_t at, uint8_t index) { pixels[at] = palette[index]; });
}

BmpRleEnd FindBmpRleEnd(const BmpLayout& layout, const uint8_t* data, size_t size) {
    return WalkBmpRle(layout, data, size, [](size_t, uint8_t) {});
}

}  // namespace tesmoral
