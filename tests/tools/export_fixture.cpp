/*
 * Makes the 32 x 32 textures the exporter tests read, and takes a Renderer through opening,
 * settings and saving. The two texture writers share one pixel loop and differ only in the colour
 * function they hand it. RenderLikeTheWindow sets the defaults first, then the changed settings,
 * then saves if a folder is given; each move reads the other controls back from the Renderer, so
 * the order of calls matters.
 */
#include "tests/tools/export_fixture.h"

#include "render/picture.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral::testkit {

namespace {

void WriteTexture(const std::string& path, Colour (*colourAt)(int x, int y)) {
    Picture picture;
    picture.Width = 32;
    picture.Height = 32;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) picture.Pixels.push_back(colourAt(x, y));
    }
    WriteFile(path, Make24BitBmp(picture));
}

// Red runs from 60 to 246 and blue from 200 down to 45 as x goes from 0 to 31, so neither cast
// wraps. Green is 140 in rows 0 to 3, 40 in rows 4 to 7, and so on.
Colour Striped(int x, int y) {
    return MakeColour(uint8_t(60 + 6 * x), (y / 4) % 2 != 0 ? 40 : 140, uint8_t(200 - 5 * x));
}

}  // namespace

void WriteStripedTexture(const std::string& path) { WriteTexture(path, Striped); }

void WriteWhiteSpeckledTexture(const std::string& path) {
    WriteTexture(path, [](int x, int y) { return x % 3 == 0 ? kWhite : Striped(x, y); });
}

std::unique_ptr<Renderer> RenderLikeTheWindow(const std::string& texture, const WindowSettings& s,
                                              const std::string& saveFolder,
                                              const std::array<bool, kTileCount>& ticked) {
    auto r = std::make_unique<Renderer>();
    // Open: load, then the defaults move the three bars from their start
    // positions 16, 1 and 34, each move running its change handler.
    r->SetTileSpacing(10);
    r->LoadTexture(texture);
    const auto moveHeight = [&r](int h) {
        r->SetControls(ControlInputs{h, r->WallThicknessPosition(), r->Shadows()});
        r->SetWallHeightValue(h);
        r->RescaleTexture();
        r->CreateWallSet();
    };
    const auto moveThickness = [&r](int t) {
        r->SetControls(ControlInputs{r->WallHeightPosition(), t, r->Shadows()});
        r->SetWallThicknessValue(t);
        r->CreateWallSet();
    };
    moveHeight(64);
    moveThickness(3);
    r->SetShadowLengthValue(32);
    r->CreateWallSet();
    r->CreateWallSet();  // the open's own pass

    // The user's changes.
    if (s.Height != 64) moveHeight(s.Height);
    if (s.Thickness != 3) moveThickness(s.Thickness);
    if (s.Shadows != ShadowType::StandAlone) {
        r->SetControls(ControlInputs{r->WallHeightPosition(), r->WallThicknessPosition(), s.Shadows});
        r->SetShadowLengthValue(s.Shadows == ShadowType::NoShadows ? 0 : 32);
        r->CreateWallSet();
    }
    // Without shadows the length stays 0 and s.ShadowLength is not used.
    if (s.Shadows != ShadowType::NoShadows && s.ShadowLength != 32) {
        r->SetShadowLengthValue(s.ShadowLength);
        r->CreateWallSet();
    }

    if (!saveFolder.empty()) {
        r->SetSavePass(SaveInputs{1, saveFolder, ticked});
        r->CreateWallSet();
        // Ends the save pass, so the returned renderer is not left in it.
        r->SetSavePass(SaveInputs{0, saveFolder, ticked});
    }
    return r;
}

}  // namespace tesmoral::testkit
