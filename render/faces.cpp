#include <algorithm>

#include "render/renderer.h"

namespace tesmoral {

// Both faces are built from 2 x H strips of the scaled texture, one strip per
// pair of texture columns, each strip one row off its left neighbour; one
// staircase of strips is a layer, and each further layer lies 2 columns
// across and 1 row down. Later layers overwrite earlier ones. H and T come
// from the scroll bar positions, not from the mirrors.
//
// In the columns of a strip, the next layer has a strip of its own two rows
// lower (the right-facing face's strip j - 1, the left-facing face's strip
// j + 1), which replaces every row of this strip below its top two. Only the
// last layer, and the end strip of each layer that has no such neighbour,
// stay visible whole. Every strip still sets SrcRect and DstRect as it
// always does; a strip with a neighbour below copies just those top two rows,
// which leaves the same pixels as copying it whole and letting the next layer
// cover the rest, at a fraction of the cost.

namespace {

// The top two rows of a strip's rectangle (fewer if it is not that high): all
// that stays visible of a strip that the next layer covers.
Rect TopTwoRows(const Rect& strip) {
    return Rect{strip.left, strip.top, strip.right, std::min(strip.bottom, strip.top + 2)};
}

// Copies the strip src of the texture to dst, or only its top two rows when
// the next layer covers the rest.
void CopyStrip(Surface& target, const Surface& texture, const Rect& dst, const Rect& src, bool coveredBelow) {
    if (coveredBelow) {
        target.CopyRect(TopTwoRows(dst), texture, TopTwoRows(src));
    } else {
        target.CopyRect(dst, texture, src);
    }
}

}  // namespace

void Renderer::DrawFullRFWall() {
    Surface& target = (FaceMode == 1 || FaceMode == 2) ? WorkImage : imgRFWall;
    const int32_t h = WallHeightPosition;
    const int32_t t = WallThicknessPosition;
    const int32_t sx = FaceMode == 1 ? 14 : 0;
    const int32_t n = StripCount;
    const int32_t f = FaceTop;
    for (int32_t i = 0; i < t; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            SrcRect = Rect{sx + 2 * j, 0, sx + 2 * j + 2, h};
            DstRect = Rect{2 * i + 2 * j, f + i - j, 2 * i + 2 * j + 2, f + i - j + h};
            const bool coveredBelow = i + 1 < t && j >= 1;  // by strip j - 1 of layer i + 1
            CopyStrip(target, imgConverted, DstRect, SrcRect, coveredBelow);
        }
    }
}

void Renderer::DrawFullLFWall() {
    Surface& target = (FaceMode == 1 || FaceMode == 2) ? WorkImage : imgLFWall;
    const int32_t h = WallHeightPosition;
    const int32_t t = WallThicknessPosition;
    const int32_t sx = FaceMode == 1 ? 14 : 0;
    const int32_t n = StripCount;
    const int32_t f = FaceTop;
    for (int32_t i = 0; i < t; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            SrcRect = Rect{sx + 2 * j, 0, sx + 2 * j + 2, h};
            DstRect = Rect{2 * t - 2 - 2 * i + 2 * j, f + i + j, 2 * t - 2 * i + 2 * j, f + i + j + h};
            const bool coveredBelow = i + 1 < t && j + 1 < n;  // by strip j + 1 of layer i + 1
            CopyStrip(target, imgConverted, DstRect, SrcRect, coveredBelow);
        }
    }
}

}  // namespace tesmoral
