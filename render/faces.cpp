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

void Renderer::DrawFullRFWall() { ProjectFace(true); }
void Renderer::DrawFullLFWall() { ProjectFace(false); }

// Strip j of layer i: the right-facing face steps up by a row per strip and
// starts each layer 2 columns further right; the left-facing face steps down
// per strip and starts each layer 2 columns further left.
void Renderer::ProjectFace(bool rightFacing) {
    const bool half = FaceMode == kFaceModeHalfFromColumn14 || FaceMode == kFaceModeHalfFromColumn0;
    Surface& target = half ? WorkImage : (rightFacing ? imgRFWall : imgLFWall);
    const int32_t h = WallHeightPosition();
    const int32_t t = WallThicknessPosition();
    const int32_t sx = FaceMode == kFaceModeHalfFromColumn14 ? 14 : 0;
    const int32_t n = StripCount;
    const int32_t f = FaceTop;
    for (int32_t i = 0; i < t; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            const int32_t left = rightFacing ? 2 * i + 2 * j : 2 * t - 2 - 2 * i + 2 * j;
            const int32_t top = rightFacing ? f + i - j : f + i + j;
            SrcRect = Rect{sx + 2 * j, 0, sx + 2 * j + 2, h};
            DstRect = Rect{left, top, left + 2, top + h};
            // Covered by strip j - 1 (right-facing) or j + 1 (left-facing) of layer i + 1.
            const bool coveredBelow = i + 1 < t && (rightFacing ? j >= 1 : j + 1 < n);
            CopyStrip(target, imgConverted, DstRect, SrcRect, coveredBelow);
        }
    }
}

}  // namespace tesmoral
