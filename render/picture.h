#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/colour.h"

namespace tesmoral {

// A decoded picture: width x height colours, top row first. BitsPerPixel is
// the depth the file stored it in; only 1 matters (scaling AND-combines the
// dropped pixels of 1-bit pictures).
struct Picture {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t BitsPerPixel = 24;
    std::vector<Colour> Pixels;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    Colour At(int32_t x, int32_t y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

}  // namespace tesmoral
