#include "render/post_tile.h"

#include <algorithm>

#include "render/renderer.h"
#include "render/shadow_pattern.h"

namespace tesmoral {

namespace {

// The full right-facing face: 16 strips a layer, strip 0 of layer 0 with its
// top on row 15, texture columns from 0 (as the pass draws imgRFWall).
constexpr int32_t kFaceTop = 15;
constexpr int32_t kStripsPerLayer = 16;

// The top two rows of a strip (fewer if it is not that high).
Rect TopTwoRows(const Rect& strip) {
    return Rect{strip.left, strip.top, strip.right, std::min(strip.bottom, strip.top + 2)};
}

}  // namespace

int32_t PostFirstStrip(int32_t thickness) { return (kStripsPerLayer + 1 - thickness) / 2; }

std::array<Point, 6> PostShadowOutline(int32_t h, int32_t t, int32_t s) {
    const int32_t first = PostFirstStrip(t);
    const int32_t farEnd = first + t - 1 - (kStripsPerLayer - 1);  // strips short of the wall's far end (<= 0)
    const int32_t nearEnd = first;  // strips past the wall's near end
    // The wall's outline: (2T + 30, H), (S + 30, H), (S + 2T + 30, H + T - 1),
    // (S + 2T, H + T + 14), (2T - 2, H + T + 14), (2T + 30, H + T - 2); a
    // strip further along the wall is 2 columns right and a row up.
    return {Point{2 * t + 30 + 2 * farEnd, h - farEnd},         Point{s + 30 + 2 * farEnd, h - farEnd},
            Point{s + 2 * t + 30 + 2 * farEnd, h + t - 1 - farEnd}, Point{s + 2 * t + 2 * nearEnd, h + t + 14 - nearEnd},
            Point{2 * t - 2 + 2 * nearEnd, h + t + 14 - nearEnd}, Point{2 * t + 30 + 2 * farEnd, h + t - 2 - farEnd}};
}

Surface DrawPostTile(const Renderer& renderer) {
    if (renderer.TileWidth() <= 0 || renderer.TileHeight() <= 0) return Surface();
    Surface tile(renderer.TileWidth(), renderer.TileHeight() + 1);

    // The face projection's strips, layer by layer from the back; each strip
    // but a layer's first is covered below its top two rows by the next
    // layer, as in the full face.
    const int32_t h = renderer.WallHeightPosition();
    const int32_t t = renderer.WallThicknessPosition();
    const int32_t first = PostFirstStrip(t);
    for (int32_t i = 0; i < t; ++i) {
        for (int32_t j = first; j < first + t; ++j) {
            const int32_t left = 2 * i + 2 * j;
            const int32_t top = kFaceTop + i - j;
            const Rect src{2 * j, 0, 2 * j + 2, h};
            const Rect dst{left, top, left + 2, top + h};
            const bool coveredBelow = i + 1 < t && j > first;
            if (coveredBelow) {
                tile.CopyRect(TopTwoRows(dst), renderer.imgConverted, TopTwoRows(src));
            } else {
                tile.CopyRect(dst, renderer.imgConverted, src);
            }
        }
    }

    if (renderer.Shadows() != ShadowType::NoShadows) {
        const std::array<Point, 6> outline = PostShadowOutline(
            renderer.WallHeightValue(), renderer.WallThicknessValue(), renderer.ShadowLengthValue());
        tile.SetBrushPattern(&ShadowPattern());
        tile.SetPenStyle(PenStyle::Clear);
        tile.Polygon(outline.data(), outline.size());
        tile.SetBrushPattern(nullptr);
    }
    return tile;
}

}  // namespace tesmoral
