#include "render/renderer.h"

namespace tesmoral {

// Tiles 1 to 7. Every rectangle of a copy is put into SrcRect first and taken
// from there; each recipe ends with SrcRect = tile rectangle and DstRect = its
// slot, which the save step relies on.

void Renderer::AddRFWall() {
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgRFWall);
    ShadowShape = kShadowRightFacingWall;
    AddShadows();
    FinishIntoSlot(1);
}

void Renderer::AddLFWall() {
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgLFWall);
    ShadowShape = kShadowLeftFacingWall;
    AddShadows();
    FinishIntoSlot(2);
}

// Right-facing wall with the top of the left-facing wall's upper-left arm
// rising behind it.
void Renderer::AddTee1() {
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgRFWall);
    CopyUpperLeftWedge(FinalImage, imgLFWall);
    ShadowShape = kShadowRightFacingWall;
    AddShadows();
    FinishIntoSlot(3);
}

// Left-facing wall with the top of the right-facing wall's upper-right arm
// rising behind it.
void Renderer::AddTee2() {
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgLFWall);
    CopyUpperRightWedge(FinalImage, imgRFWall, WallThicknessValue());
    ShadowShape = kShadowJunction;
    AddShadows();
    FinishIntoSlot(4);
}

// Right-facing wall, with the left-facing wall's lower-right arm in front of
// it from the split column on.
void Renderer::AddTee3() {
    const int32_t t = WallThicknessValue();
    const int32_t h = WallHeightValue();
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgRFWall);
    CopyOverSrcRect(WorkImage, imgLFWall);
    CopyUpperRightWedge(WorkImage, FinalImage, t);
    // Reaches below the tile (and below the surfaces at large T and H); the
    // copy keeps only rows on both surfaces, and the rows below the tile
    // never reach the strip or a file.
    SrcRect = Rect{t + 15, 0, 2 * t + 30, 2 * t + h + 15};
    CopyOverSrcRect(FinalImage, WorkImage);
    ShadowShape = kShadowJunction;
    AddShadows();
    AddFillerShadows();
    SrcRect = TileRect();
    FinishIntoSlot(5);
}

// Left-facing wall, with the right-facing wall's lower-left arm in front of
// it left of the split column.
void Renderer::AddTee4() {
    const int32_t t = WallThicknessValue();
    const int32_t h = WallHeightValue();
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgLFWall);
    CopyOverSrcRect(WorkImage, imgRFWall);
    CopyUpperLeftWedge(WorkImage, FinalImage);
    SrcRect = Rect{0, 0, t + 15, h + t + 15};
    CopyOverSrcRect(FinalImage, WorkImage);
    ShadowShape = kShadowLeftFacingWall;
    AddShadows();
    ShadowShape = kShadowJunction;
    AddFillerShadows();
    SrcRect = TileRect();
    FinishIntoSlot(6);
}

// Left of the split column the tile-3 composition, from it on the tile-4
// composition.
void Renderer::AddXJunction() {
    const int32_t t = WallThicknessValue();
    const int32_t h = WallHeightValue();
    SrcRect = TileRect();
    CopyOverSrcRect(FinalImage, imgLFWall);
    CopyOverSrcRect(WorkImage, imgRFWall);
    CopyUpperLeftWedge(WorkImage, FinalImage);
    SrcRect = Rect{0, 0, t + 15, h + t + 15};
    CopyOverSrcRect(FinalImage, WorkImage);
    CopyUpperRightWedge(FinalImage, WorkImage, WallThicknessPosition());
    ShadowShape = kShadowJunction;
    AddShadows();
    AddFillerShadows();
    SrcRect = TileRect();
    FinishIntoSlot(7);
}

}  // namespace tesmoral
