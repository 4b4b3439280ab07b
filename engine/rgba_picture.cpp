#include "engine/rgba_picture.h"

#include <algorithm>
#include <cstring>

namespace tesmoral::engine {

RgbaPicture RgbaFromSurface(const Surface& surface, const Rect& rect) {
    RgbaPicture picture(rect.Width(), rect.Height());
    for (int32_t y = 0; y < picture.Height; ++y) {
        const Cell* row = surface.Row(rect.top + y) + rect.left;
        uint8_t* out = picture.At(0, y);
        for (int32_t x = 0; x < picture.Width; ++x, out += 4) {
            if (!HasInk(row[x])) continue;
            const Colour c = ColourOf(row[x]);
            out[0] = RedOf(c);
            out[1] = GreenOf(c);
            out[2] = BlueOf(c);
            out[3] = 0xFF;
        }
    }
    return picture;
}

void DrawOver(RgbaPicture& target, const RgbaPicture& source, int32_t x, int32_t y) {
    const int32_t left = std::max(0, -x);
    const int32_t right = std::min(source.Width, target.Width - x);
    const int32_t top = std::max(0, -y);
    const int32_t bottom = std::min(source.Height, target.Height - y);
    for (int32_t row = top; row < bottom; ++row) {
        const uint8_t* from = source.At(0, row);
        uint8_t* to = target.At(x, y + row);
        // Copy whole runs of opaque pixels at a time.
        int32_t col = left;
        while (col < right) {
            while (col < right && from[size_t(col) * 4 + 3] == 0) ++col;
            const int32_t start = col;
            while (col < right && from[size_t(col) * 4 + 3] != 0) ++col;
            if (col > start) {
                std::memcpy(to + size_t(start) * 4, from + size_t(start) * 4, size_t(col - start) * 4);
            }
        }
    }
}

}  // namespace tesmoral::engine
