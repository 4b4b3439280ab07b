/*
 * Turns surface cells into RGBA pixels, lays one picture over another and finds the box around
 * what was painted, with the zero fill of a new picture standing for unpainted.
 */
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
            // Skipped cells keep the zero fill, so alpha follows ink alone.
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

void DrawOver(RgbaPicture& target, const RgbaPicture& source, int32_t x, int32_t y, const Rect& area) {
    const Rect from = area.Empty() ? Rect{0, 0, source.Width, source.Height} : area;
    // The bounds are in source coordinates: x = -5 starts the copy at source column 5, which lands
    // on target column 0, and x = 90 on a target 100 wide ends it before source column 10.
    const int32_t left = std::max({0, -x, from.left});
    const int32_t right = std::min({source.Width, target.Width - x, from.right});
    const int32_t top = std::max({0, -y, from.top});
    const int32_t bottom = std::min({source.Height, target.Height - y, from.bottom});
    // A negative width would become a huge count in the cast below; rows need no such test, as
    // their loop then never runs.
    if (left >= right) return;
    // A pixel as one 32-bit word; transparent pixels are all zero bytes, so
    // a pixel is copied when its word is not zero, a select without a branch.
    const size_t count = size_t(right - left);
    for (int32_t row = top; row < bottom; ++row) {
        const uint8_t* in = source.At(left, row);
        uint8_t* out = target.At(x + left, y + row);
        for (size_t i = 0; i < count; ++i) {
            uint32_t s;
            uint32_t d;
            std::memcpy(&s, in + i * 4, 4);
            std::memcpy(&d, out + i * 4, 4);
            d = s != 0 ? s : d;
            std::memcpy(out + i * 4, &d, 4);
        }
    }
}

Rect OpaqueBounds(const RgbaPicture& picture) {
    // Starts inside out so that the first opaque pixel sets all four sides: a lone one at (3, 2)
    // gives left 3, top 2, right 4, bottom 3.
    Rect bounds{picture.Width, picture.Height, 0, 0};
    for (int32_t y = 0; y < picture.Height; ++y) {
        for (int32_t x = 0; x < picture.Width; ++x) {
            if (!picture.Opaque(x, y)) continue;
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x + 1);
            bounds.top = std::min(bounds.top, y);
            bounds.bottom = std::max(bounds.bottom, y + 1);
        }
    }
    return bounds.Empty() ? Rect{} : bounds;
}

}  // namespace tesmoral::engine
