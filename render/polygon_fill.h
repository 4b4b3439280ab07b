#pragma once

#include <cstddef>
#include <cstdint>

#include "render/rect.h"

namespace tesmoral {

// The exact coverage rule of a polygon fill, on its own so that it can be
// tested apart from any surface.
//
// Row y is cut by the horizontal line at height y (the top side of the row's
// cells). Every non-horizontal edge with min(y0, y1) <= y < max(y0, y1)
// crosses it at an exact fraction; the crossings are sorted and taken in
// pairs (even-odd rule). A pair (xa, xb) with xa < xb covers the pixels from
// floor(xa) to ceil(xb) - 1: every cell that meets the open stretch between
// them. Integer arithmetic only. Coordinates must lie within +-2^24.
//
// Calls emit(y, x0, x1) for every covered span x0 <= x < x1 in row y, rows
// top to bottom, spans left to right, clipped to `clip`. Spans of one row may
// touch but never overlap.
class PolygonSpans {
public:
    template <class Emit>
    static void ForEach(const Point* points, size_t count, const Rect& clip, Emit&& emit);

    static constexpr size_t kMaxPoints = 64;

    // Covered spans of one row; returns the number of spans written into
    // starts/ends (at most count / 2 + 1 each, count <= kMaxPoints).
    static size_t Row(const Point* points, size_t count, int32_t y, int32_t* starts, int32_t* ends);
};

template <class Emit>
void PolygonSpans::ForEach(const Point* points, size_t count, const Rect& clip, Emit&& emit) {
    if (count < 3 || count > kMaxPoints) return;
    int32_t minY = points[0].y, maxY = points[0].y;
    for (size_t i = 1; i < count; ++i) {
        if (points[i].y < minY) minY = points[i].y;
        if (points[i].y > maxY) maxY = points[i].y;
    }
    if (minY < clip.top) minY = clip.top;
    if (maxY > clip.bottom) maxY = clip.bottom;
    int32_t starts[kMaxPoints];
    int32_t ends[kMaxPoints];
    for (int32_t y = minY; y < maxY; ++y) {
        const size_t n = Row(points, count, y, starts, ends);
        for (size_t i = 0; i < n; ++i) {
            int32_t x0 = starts[i] < clip.left ? clip.left : starts[i];
            int32_t x1 = ends[i] > clip.right ? clip.right : ends[i];
            if (x0 < x1) emit(y, x0, x1);
        }
    }
}

}  // namespace tesmoral
