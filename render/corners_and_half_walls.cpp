#include "render/renderer.h"

namespace tesmoral {

// Tiles 8 to 15. Fills and polygons paint with the surfaces' solid white
// brush; every polygon is drawn with the pen cleared, so without an outline.

// The right-facing wall's lower-left arm with the left-facing wall's
// upper-left arm rising behind it: both arms point to the left.
void Renderer::AddCorner1() {
    const int32_t t = WallThicknessValue();
    const int32_t h = WallHeightValue();
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgLFWall);
    CopyOverSrcRect(WorkImage, imgRFWall);
    CopyUpperLeftWedge(WorkImage, FinalImage);
    // Clear what of the right-facing wall rises above the left-facing face.
    WorkImage.SetPenStyle(PenStyle::Clear);
    WorkImage.Polygon({Point{2 * t, 0}, Point{2 * t + 30, 15}, Point{2 * t + 30, 0}});
    // Cut the upper-right arm off at column 3T + 14 (empty band at T = 16).
    SrcRect = Rect{3 * t + 14, 0, 2 * t + 30, h + t + 14};
    WorkImage.FillRect(SrcRect);
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, WorkImage);
    ShadowShape = kShadowFirstCorner;
    AddShadows();
    FinishIntoSlot(8);
}

// Left of the split column the left-facing wall's upper-left arm, from it on
// the right-facing wall's upper-right arm: a V opening upwards.
void Renderer::AddCorner2() {
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgLFWall);
    SrcRect = Rect{WallThicknessValue() + 15, 0, imgRFWall.Width(), imgRFWall.Height()};
    CopyOverSrcRect(FinalImage, imgRFWall);
    ShadowShape = kShadowSecondCorner;
    AddShadows();
    SrcRect = TileRect();
    FinishIntoSlot(9);
}

// The left-facing wall's lower-right arm in front of the right-facing wall's
// upper-right arm, both pointing to the right, moved 16 - T columns left.
void Renderer::AddCorner3() {
    const int32_t t = WallThicknessValue();
    const int32_t w = TileWidth();
    const int32_t v = TileHeight();
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgLFWall);
    CopyOverSrcRect(WorkImage, imgRFWall);
    CopyUpperRightWedge(FinalImage, WorkImage, t);
    // Clear what of the left-facing wall rises above the right-facing face.
    FinalImage.SetPenStyle(PenStyle::Clear);
    FinalImage.Polygon({Point{0, 0}, Point{0, 15}, Point{30, 0}});
    // The shift: the destination is exactly as wide as the source, so every
    // column moves unchanged and none is squeezed out or merged.
    SrcRect = Rect{16 - t, 0, w, v};
    DstRect = Rect{0, 0, w + t - 16, v};
    WorkImage.FillRect(SrcRect);
    WorkImage.CopyRect(DstRect, FinalImage, SrcRect);
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, WorkImage);
    ShadowShape = kShadowThirdCorner;
    AddShadows();
    FinishIntoSlot(10);
}

// The right-facing wall's lower-left arm and the left-facing wall's
// lower-right arm meeting in an inverted V, lifted so its top nears row 0.
void Renderer::AddCorner4() {
    const int32_t t = WallThicknessValue();
    const int32_t w = TileWidth();
    const int32_t v = TileHeight();
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgLFWall);
    CopyOverSrcRect(WorkImage, imgRFWall);
    SrcRect = Rect{0, 0, t + 15, v};
    CopyOverSrcRect(FinalImage, WorkImage);
    const int32_t lift = 8 - HalfThickness(t);
    SrcRect = Rect{0, lift, w, v};
    DstRect = Rect{0, 0, w, v - lift};
    WorkImage.FillRect(WorkImage.ClientRect());
    WorkImage.CopyRect(DstRect, FinalImage, SrcRect);
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, WorkImage);
    ShadowShape = kShadowFourthCorner;
    AddShadows();
    AddFillerShadows();
    FinishIntoSlot(11);
}

void Renderer::DrawHalfWall(const HalfWall& wall) {
    // WorkImage is as large as imgRFWall, so this clears it whole.
    WorkImage.FillRect(imgRFWall.ClientRect());
    FaceMode = wall.faceMode;
    StripCount = 9;
    FaceTop = wall.faceTop;
    if (wall.rightFacing) {
        DrawFullRFWall();
    } else {
        DrawFullLFWall();
    }
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, WorkImage);
    ShadowShape = wall.shadowShape;
    AddShadows();
    FinishIntoSlot(wall.tile);
}

// Texture columns 0..17 (from column 0) or 14..31 (from column 14), 9 strips per layer.
void Renderer::AddHalfWall1() {
    DrawHalfWall({kFaceModeHalfFromColumn0, 8, true, kShadowRightFacingHalfWall, 12});
}
void Renderer::AddHalfWall2() {
    DrawHalfWall({kFaceModeHalfFromColumn0, 0, false, kShadowLeftFacingHalfWall, 13});
}
void Renderer::AddHalfWall3() {
    DrawHalfWall({kFaceModeHalfFromColumn14, 8, true, kShadowRightFacingHalfWall, 14});
}
void Renderer::AddHalfWall4() {
    DrawHalfWall({kFaceModeHalfFromColumn14, 0, false, kShadowLeftFacingHalfWall, 15});
}

}  // namespace tesmoral
