#include "render/renderer.h"

#include <algorithm>

#include "render/bmp_writer.h"
#include "render/file_replace.h"

namespace tesmoral {

namespace {

// Fixed sizes of the surfaces, those of their image controls on the form.
constexpr int32_t kConvertedWidth = 32;
constexpr int32_t kSurfaceHeight = 170;
constexpr int32_t kWorkWidth = 200;
constexpr int32_t kStripWidth = 3200;

}  // namespace

Renderer::Renderer() : Renderer(SurfaceSize{kSurfaceHeight, kStripWidth}) {}

Renderer::Renderer(int32_t maxWallHeight, int32_t maxTileWidth)
    : Renderer(SurfaceSize{std::min(SurfaceHeightFor(std::max(maxWallHeight, 0)), kSurfaceHeight),
                           std::min(StripWidthFor(std::max(maxTileWidth, 0)), kStripWidth)}) {}

Renderer::Renderer(SurfaceSize size)
    : imgConverted(kConvertedWidth, size.Rows),
      imgRFWall(kWorkWidth, size.Rows),
      imgLFWall(kWorkWidth, size.Rows),
      WorkImage(kWorkWidth, size.Rows),
      FinalImage(kWorkWidth, size.Rows),
      imgJunctionSet(size.StripColumns, size.Rows) {}

void Renderer::ClearAllCanvas() {
    for (Surface* surface : {&imgRFWall, &imgLFWall, &WorkImage, &FinalImage, &imgJunctionSet}) {
        surface->SetBrushColor(kWhite);
        surface->FillRect(surface->ClientRect());
    }
}

void Renderer::SizeTiles() {
    tileWidth_ = TileWidthFor(wallThicknessValue_, shadowLengthValue_);
    tileHeight_ = wallHeightValue_ + 15 + wallThicknessValue_;
    scrollRange_ = 15 * tileWidth_ + 15 * tileSpacing_;
}

void Renderer::CreateWallSet() {
    ClearAllCanvas();
    SizeTiles();

    FaceMode = kFaceModeFull;
    StripCount = 16;
    FaceTop = 15;
    DrawFullRFWall();

    AddRFWall();
    SaveStep(1);

    FaceMode = kFaceModeFull;
    StripCount = 16;
    FaceTop = 0;
    DrawFullLFWall();

    AddLFWall();
    SaveStep(2);

    // Tiles 3..15 in tile order; each recipe composes its tile and copies it
    // into its slot before the tile is written.
    using Recipe = void (Renderer::*)();
    static constexpr Recipe kRecipes[] = {
        &Renderer::AddTee1,      &Renderer::AddTee2,      &Renderer::AddTee3,      &Renderer::AddTee4,
        &Renderer::AddXJunction, &Renderer::AddCorner1,   &Renderer::AddCorner2,   &Renderer::AddCorner3,
        &Renderer::AddCorner4,   &Renderer::AddHalfWall1, &Renderer::AddHalfWall2, &Renderer::AddHalfWall3,
        &Renderer::AddHalfWall4,
    };
    int k = 3;
    for (Recipe recipe : kRecipes) {
        (this->*recipe)();
        SaveStep(k);
        ++k;
    }
}

void Renderer::SaveStep(int k) {
    if (save_.SavingSet != 1 || !save_.TileTicked[size_t(k - 1)]) return;
    currentFileName_ = save_.SaveFolder + "/" + TileFileName(k);
    SaveFinalImage();
}

void Renderer::SaveFinalImage() {
    // A W x V white picture; copying the tile rectangle (one row higher)
    // drops row V, which lies outside the picture.
    Surface picture(tileWidth_, tileHeight_);
    picture.CopyRect(SrcRect, FinalImage, SrcRect);
    WriteTileFile(currentFileName_, EncodeBmp24(picture));
}

Rect Renderer::SlotRect(int k) const {
    return Rect{k * tileSpacing_ + (k - 1) * tileWidth_, 0, k * tileWidth_ + k * tileSpacing_, tileHeight_ + 1};
}

void Renderer::CopyOverSrcRect(Surface& to, const Surface& from) { to.CopyRect(SrcRect, from, SrcRect); }

void Renderer::FinishIntoSlot(int k) {
    DstRect = SlotRect(k);
    imgJunctionSet.CopyRect(DstRect, FinalImage, SrcRect);
}

// A wedge is read and written row by row from the top, each row from left to
// right. The two surfaces always differ, so each row is one run of pixels,
// copied as a one-row rectangle (through a local rectangle: the wedges leave
// SrcRect and DstRect alone). Cells travel whole, so a wall pixel stays
// marked as ink.
void Renderer::CopyUpperLeftWedge(Surface& to, const Surface& from) {
    int32_t limit = 29;
    for (int32_t y = 0; y <= 15; ++y) {
        const Rect row{0, y, limit + 1, y + 1};  // empty once the limit is negative (row 15)
        to.CopyRect(row, from, row);
        limit -= 2;
    }
}

void Renderer::CopyUpperRightWedge(Surface& to, const Surface& from, int32_t thickness) {
    const int32_t lastColumn = 2 * thickness + 31;
    int32_t first = 2 * thickness;
    for (int32_t y = 0; y <= 15; ++y) {
        const Rect row{first, y, lastColumn + 1, y + 1};
        to.CopyRect(row, from, row);
        first += 2;
    }
}

int32_t Renderer::HalfThickness(int32_t t) { return tesmoral::HalfThickness(t); }

}  // namespace tesmoral
