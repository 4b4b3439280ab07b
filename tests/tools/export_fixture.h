#pragma once

#include <array>
#include <memory>
#include <string>

#include "render/renderer.h"

namespace tesmoral::testkit {

// A 32 x 32 texture of graded colour columns and striped rows, without a
// single white or black pixel, written as a 24-bit BMP at path.
void WriteStripedTexture(const std::string& path);

// A 32 x 32 texture in which every third column is pure white, written as a
// 24-bit BMP at path: wall pixels that are white must stay opaque.
void WriteWhiteSpeckledTexture(const std::string& path);

struct WindowSettings {
    int Height = 64;
    int Thickness = 3;
    int ShadowLength = 32;
    ShadowType Shadows = ShadowType::StandAlone;
};

// The renderer of the window after opening the texture (which applies the
// defaults: a pass for each scroll bar that moves, then the open's own pass)
// and moving the settings to s, each change running its pass as the
// window's change handlers do. When saveFolder is not empty, the window's
// save pass then writes the ticked tiles there.
std::unique_ptr<Renderer> RenderLikeTheWindow(const std::string& texture, const WindowSettings& s,
                                              const std::string& saveFolder = {},
                                              const std::array<bool, kTileCount>& ticked = {});

}  // namespace tesmoral::testkit
