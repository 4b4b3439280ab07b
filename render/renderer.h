#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "render/picture.h"
#include "render/rect.h"
#include "render/surface.h"
#include "render/texture_picture.h"
#include "render/tile_catalogue.h"
#include "render/wall_settings.h"

namespace tesmoral {

// Values of the FaceMode register: which face projection a step runs. A
// scoped type, so that only the named values below go into the register.
enum class FaceModeValue : int32_t {
    Full = 0,              // 16-strip faces into imgRFWall and imgLFWall
    HalfFromColumn14 = 1,  // a half face into WorkImage, from texture column 14
    HalfFromColumn0 = 2,   // a half face into WorkImage, from texture column 0
};
inline constexpr FaceModeValue kFaceModeFull = FaceModeValue::Full;
inline constexpr FaceModeValue kFaceModeHalfFromColumn14 = FaceModeValue::HalfFromColumn14;
inline constexpr FaceModeValue kFaceModeHalfFromColumn0 = FaceModeValue::HalfFromColumn0;

// Values of the ShadowShape register: the outline AddShadows casts, and for
// the junction and the fourth corner the wedge AddFillerShadows fills. A
// scoped type like FaceModeValue; the register holds 0 (no shape) at start.
enum class ShadowShapeValue : int32_t {
    RightFacingWall = 1,      // ground right of a right-facing wall
    LeftFacingWall = 2,       // ground right of the lower-right end of a left-facing wall
    Junction = 3,             // both of the above with a notch between
    FirstCorner = 4,          // a right-facing arm ending at column 3T + 14
    SecondCorner = 5,         // cut off below the corner's lowest point
    FourthCorner = 6,         // the left-facing wall's, raised by the corner's lift
    RightFacingHalfWall = 7,  // the right-facing wall's, for a half face
    LeftFacingHalfWall = 8,   // the left-facing wall's, for a half face
    ThirdCorner = 9,          // the junction's, moved left by 16 - T columns
};
inline constexpr ShadowShapeValue kShadowRightFacingWall = ShadowShapeValue::RightFacingWall;
inline constexpr ShadowShapeValue kShadowLeftFacingWall = ShadowShapeValue::LeftFacingWall;
inline constexpr ShadowShapeValue kShadowJunction = ShadowShapeValue::Junction;
inline constexpr ShadowShapeValue kShadowFirstCorner = ShadowShapeValue::FirstCorner;
inline constexpr ShadowShapeValue kShadowSecondCorner = ShadowShapeValue::SecondCorner;
inline constexpr ShadowShapeValue kShadowFourthCorner = ShadowShapeValue::FourthCorner;
inline constexpr ShadowShapeValue kShadowRightFacingHalfWall = ShadowShapeValue::RightFacingHalfWall;
inline constexpr ShadowShapeValue kShadowLeftFacingHalfWall = ShadowShapeValue::LeftFacingHalfWall;
inline constexpr ShadowShapeValue kShadowThirdCorner = ShadowShapeValue::ThirdCorner;

// The window's controls as a pass reads them beside the mirrors. The face
// projection and the X junction's second wedge read the bar positions
// instead of the mirrors; the two differ only in the first render of the
// first open.
struct ControlInputs {
    int32_t WallHeightPosition = 16;
    int32_t WallThicknessPosition = 1;
    ShadowType Shadows = ShadowType::StandAlone;
};

// What a save pass needs from outside: when SavingSet is 1, tile k is
// written after it is composed if TileTicked[k - 1] is set, to SaveFolder +
// separator + file name.
struct SaveInputs {
    int32_t SavingSet = 0;
    std::string SaveFolder;
    std::array<bool, kTileCount> TileTicked{};
};

// The whole render state and the seven surfaces, with every rendering step
// under its own name. Steps take no arguments: a caller sets the registers a
// step reads immediately before executing it. Several renderers can live side
// by side (the window owns one, the exporter one, each test its own).
class Renderer {
public:
    Renderer();
    // A renderer for walls of at most maxWallHeight rows (any thickness and
    // shadow length): its surfaces are only as tall as such a pass draws,
    // instead of the window's 170 rows, and its strip only as wide as
    // maxTileWidth (TileWidthFor) needs. A pass it holds draws the same
    // tiles as the window's renderer; a taller or wider one is cut off.
    Renderer(int32_t maxWallHeight, int32_t maxTileWidth);
    // The surface height of such a renderer: the tallest tile (H + the
    // thickest wall + 15) and the row below the tiles.
    static int32_t SurfaceHeightFor(int32_t maxWallHeight) {
        return maxWallHeight + WallSettings::kMaxThickness + 16;
    }
    // The width of a tile of walls thickness layers thick whose shadow is
    // shadowLength pixels long: W = 2T + S + 35.
    static constexpr int32_t TileWidthFor(int32_t thickness, int32_t shadowLength) {
        return 2 * thickness + 35 + shadowLength;
    }
    // Its strip's width: fifteen slots of that width with their gaps.
    static int32_t StripWidthFor(int32_t maxTileWidth) {
        return kTileCount * (maxTileWidth + WallSettings::kTileSpacing);
    }

    // ---- Settings mirrors (32-bit signed, zero at start) ----
    // ApplySettings (render/wall_settings.h) sets them all at once; the
    // window's bars set one at a time, as each bar step changes only its own.
    int32_t WallHeightValue() const { return wallHeightValue_; }        // H
    int32_t WallThicknessValue() const { return wallThicknessValue_; }  // T
    int32_t ShadowLengthValue() const { return shadowLengthValue_; }    // S, 0 under No Shadows
    int32_t TileSpacing() const { return tileSpacing_; }                // 10 once the defaults are applied
    void SetWallHeightValue(int32_t h) { wallHeightValue_ = h; }
    void SetWallThicknessValue(int32_t t) { wallThicknessValue_ = t; }
    void SetShadowLengthValue(int32_t s) { shadowLengthValue_ = s; }
    void SetTileSpacing(int32_t spacing) { tileSpacing_ = spacing; }
    // The tile size a pass works at, set by SizeTiles from the mirrors.
    int32_t TileWidth() const { return tileWidth_; }    // W = 2T + S + 35
    int32_t TileHeight() const { return tileHeight_; }  // V = H + T + 15

    // ---- Registers (32-bit signed, zero at start; the two selectors typed) ----
    FaceModeValue FaceMode{};
    int32_t StripCount = 0;
    int32_t FaceTop = 0;
    ShadowShapeValue ShadowShape{};
    Rect SrcRect;
    Rect DstRect;

    // ---- Inputs owned by the window, copied in before a pass ----
    const ControlInputs& Controls() const { return controls_; }
    int32_t WallHeightPosition() const { return controls_.WallHeightPosition; }
    int32_t WallThicknessPosition() const { return controls_.WallThicknessPosition; }
    ShadowType Shadows() const { return controls_.Shadows; }
    void SetControls(const ControlInputs& controls) { controls_ = controls; }

    const SaveInputs& SavePass() const { return save_; }
    int32_t SavingSet() const { return save_.SavingSet; }
    const std::string& SaveFolder() const { return save_.SaveFolder; }
    const std::array<bool, kTileCount>& TileTicked() const { return save_.TileTicked; }
    void SetSavePass(SaveInputs save) { save_ = std::move(save); }

    // The path SaveFinalImage writes to; a save pass leaves here the path of
    // the last tile it wrote, and any other pass leaves it as it was.
    const std::string& CurrentFileName() const { return currentFileName_; }
    void SetCurrentFileName(std::string path) { currentFileName_ = std::move(path); }

    // ---- Outputs ----
    // Range of the preview strip's horizontal scroll bar, 15W + 15 * TileSpacing,
    // set by every pass; 0 before the first pass.
    int32_t ScrollRange() const { return scrollRange_; }

    // ---- Surfaces ----
    TexturePicture imgImported;  // the texture as loaded; may be empty
    // (170 rows high, or SurfaceHeightFor(maxWallHeight) and a strip
    // StripWidthFor(maxTileWidth) wide for a renderer made for low walls.)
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
    // W, V and the scroll range from the mirrors; the first thing a pass
    // does after clearing.
    void SizeTiles();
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
    Rect TileRect() const { return Rect{0, 0, TileWidth(), TileHeight() + 1}; }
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
    // Surfaces of the given height, the strip of the given width.
    struct SurfaceSize {
        int32_t Rows;
        int32_t StripColumns;
    };
    explicit Renderer(SurfaceSize size);

    // What sets the four half walls apart.
    struct HalfWall {
        FaceModeValue faceMode;        // kFaceModeHalfFromColumn0 or kFaceModeHalfFromColumn14
        int32_t faceTop;               // top row of strip 0 of layer 0
        bool rightFacing;              // DrawFullRFWall, else DrawFullLFWall
        ShadowShapeValue shadowShape;  // kShadowRightFacingHalfWall or kShadowLeftFacingHalfWall
        int tile;             // 12..15
    };

    void SaveStep(int k);
    void DrawHalfWall(const HalfWall& wall);
    // The face projection behind DrawFullRFWall and DrawFullLFWall.
    void ProjectFace(bool rightFacing);

    int32_t wallHeightValue_ = 0;
    int32_t wallThicknessValue_ = 0;
    int32_t shadowLengthValue_ = 0;
    int32_t tileSpacing_ = 0;
    int32_t tileWidth_ = 0;
    int32_t tileHeight_ = 0;
    ControlInputs controls_;
    SaveInputs save_;
    std::string currentFileName_;
    int32_t scrollRange_ = 0;
};

}  // namespace tesmoral
