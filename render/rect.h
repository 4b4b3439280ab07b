#pragma once

#include <cstdint>

namespace tesmoral {

// A rectangle in pixels; right and bottom are exclusive, so (l, t, r, b)
// covers l <= x < r and t <= y < b and is empty when r <= l or b <= t.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

}  // namespace tesmoral
