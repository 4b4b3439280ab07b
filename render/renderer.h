#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "render/picture.h"
#include "render/rect.h"
#include "render/surface.h"
#include "render/texture_picture.h"
#include "render/tile_catalogue.h"
#include "render/wall_settings.h"

namespace tesmoral {

// Values of the FaceMode register: which face projection a step runs.
enum FaceModeValue : int32_t {
    kFaceModeFull = 0,              // 16-strip faces into imgRFWall and imgLFWall
    kFaceModeHalfFromColumn14 = 1,  // a half face into WorkImage, from texture column 14
    kFaceModeHalfFromColumn0 = 2,   // a half face into WorkImage, from texture column 0
};

// Values of the ShadowShape register: the outline AddShadows casts, and for
// the junction and the fourth corner the wedge AddFillerShadows fills.
enum ShadowShapeValue : int32_t {
    kShadowRightFacingWall = 1,      // ground right of a right-facing wall
    kShadowLeftFacingWall = 2,       // ground right of the lower-right end of a left-facing wall
    kShadowJunction = 3,             // both of the above with a notch between
    kShadowFirstCorner = 4,          // a right-facing arm ending at column 3T + 14
    kShadowSecondCorner = 5,         // cut off below the corner's lowest point
    kShadowFourthCorner = 6,         // the left-facing wall's, raised by the corner's lift
    kShadowRightFacingHalfWall = 7,  // the right-facing wall's, for a half face
    kShadowLeftFacingHalfWall = 8,   // the left-facing wall's, for a half face
    kShadowThirdCorner = 9,          // the junction's, moved left by 16 - T columns
};

// The whole render state and the seven surfaces, with every rendering step
// under its own name. Steps take no arguments: a caller sets the registers a
// step reads immediately before executing it. Several renderers can live side
// by side (the window owns one, the exporter one, each test its own).
class Renderer {
public:
    Renderer();

    // ---- Settings mirrors and registers (32-bit signed, zero at start) ----
    int32_t WallHeightValue = 0;     // H
    int32_t WallThicknessValue = 0;  // T
    int32_t ShadowLengthValue = 0;   // S, 0 under No Shadows
    int32_t TileSpacing = 0;         // 10 once the defaults are applied
    int32_t TileWidth = 0;           // W = 2T + S + 35
    int32_t TileHeight = 0;          // V = H + T + 15
    int32_t FaceMode = 0;
    int32_t StripCount = 0;
    int32_t FaceTop = 0;
    int32_t ShadowShape = 0;
    Rect SrcRect;
    Rect DstRect;

    // ---- Inputs owned by the window, copied in before a pass ----
    // Positions of the WallHeight and WallThickness scroll bars. The face
    // projection and the X junction's second wedge read these instead of the
    // mirrors; they differ only in the first render of the first open.
    int32_t WallHeightPosition = 16;
    int32_t WallThicknessPosition = 1;
    ShadowType Shadows = ShadowType::StandAlone;

    // Save pass: when SavingSet is 1, tile k is written after it is composed
    // if TileTicked[k - 1] is set, to SaveFolder + separator + file name.
    int32_t SavingSet = 0;
    std::string SaveFolder;
    std::array<bool, kTileCount> TileTicked{};
    std::string CurrentFileName;  // the path of the last tile written

    // ---- Outputs ----
    // Range of the preview strip's horizontal scroll bar, 15W + 15 * TileSpacing,
    // set by every pass; 0 before the first pass.
    int32_t ScrollRange = 0;

    // ---- Surfaces ----
    TexturePicture imgImported;  // the texture as loaded; may be empty
    Surface imgConverted;     // 32 x 170, scaled texture in rows 0..H-1
    Surface imgRFWall;        // 200 x 170
    Surface imgLFWall;        // 200 x 170
    Surface WorkImage;        // 200 x 170
    Surface FinalImage;       // 200 x 170
    Surface imgJunctionSet;   // 3200 x 170, the preview strip
    int32_t ConvertedDisplayHeight = 170;  // height of imgConverted's control

    // ---- Texture preparation ----
    // Reads the picture file at path (extension check, reader of its kind);
    // only on success does it replace imgImported. Then scales it into
    // (0, 0, 32, ConvertedDisplayHeight) of imgConverted. Throws RenderError.
    void LoadTexture(const std::string& path);
    // On a change of H: display height := H, scale the texture into (0, 0, 32, H).
    void RescaleTexture();
    // StretchDraw of the texture into (0, 0, 32, height) of imgConverted (the
    // same cells, through the texture's remembered column work).
    void ScaleTexture(int32_t height);

    // ---- Rendering steps ----
    void ClearAllCanvas();
    void CreateWallSet();   // one pass; throws RenderError when a tile cannot be written
    void SaveFinalImage();  // writes FinalImage's SrcRect as a W x V BMP to CurrentFileName

    void DrawFullRFWall();
    void DrawFullLFWall();

    void AddRFWall();
    void AddLFWall();
    void AddTee1();
    void AddTee2();
    void AddTee3();
    void AddTee4();
    void AddXJunction();
    void AddCorner1();
    void AddCorner2();
    void AddCorner3();
    void AddCorner4();
    void AddHalfWall1();
    void AddHalfWall2();
    void AddHalfWall3();
    void AddHalfWall4();

    void AddShadows();
    void AddFillerShadows();

    // ---- Helpers shared by the recipes ----
    Rect TileRect() const { return Rect{0, 0, TileWidth, TileHeight + 1}; }
    Rect SlotRect(int k) const;
    // Every copy helper takes the surface written first, then the one read.
    // Copies from's SrcRect onto to's SrcRect.
    void CopyOverSrcRect(Surface& to, const Surface& from);
    // Finish of recipe k: DstRect := slot k; FinalImage's SrcRect onto the strip's DstRect.
    void FinishIntoSlot(int k);
    void CopyUpperLeftWedge(Surface& to, const Surface& from);
    void CopyUpperRightWedge(Surface& to, const Surface& from, int32_t thickness);
    // The half thickness R: T/2 rounded to nearest, halves to even.
    static int32_t HalfThickness(int32_t t);

private:
    // What sets the four half walls apart.
    struct HalfWall {
        int32_t faceMode;     // kFaceModeHalfFromColumn0 or kFaceModeHalfFromColumn14
        int32_t faceTop;      // top row of strip 0 of layer 0
        bool rightFacing;     // DrawFullRFWall, else DrawFullLFWall
        int32_t shadowShape;  // kShadowRightFacingHalfWall or kShadowLeftFacingHalfWall
        int tile;             // 12..15
    };

    void SaveStep(int k);
    void DrawHalfWall(const HalfWall& wall);
    // The face projection behind DrawFullRFWall and DrawFullLFWall.
    void ProjectFace(bool rightFacing);
};

}  // namespace tesmoral
