#include "render/renderer.h"

namespace tesmoral {

// Both faces are built from 2 x H strips of the scaled texture, one strip per
// pair of texture columns, each strip one row off its left neighbour; one
// staircase of strips is a layer, and each further layer lies 2 columns
// across and 1 row down. Later layers overwrite earlier ones. H and T come
// from the scroll bar positions, not from the mirrors.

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
            target.CopyRect(DstRect, imgConverted, SrcRect);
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
            target.CopyRect(DstRect, imgConverted, SrcRect);
        }
    }
}

}  // namespace tesmoral
