#pragma once

#include <memory>

#include "render/picture.h"
#include "render/renderer.h"
#include "render/tile_set.h"
#include "render/wall_settings.h"

namespace tesmoral::testkit {

// A renderer that has run a pass at the settings over a 32 x 32 texture of
// graded columns and striped rows without a white or black pixel, so every
// opaque pixel of a tile is a wall pixel or a black shadow square.
inline std::unique_ptr<Renderer> RenderedAt(const WallSettings& settings) {
    auto renderer = std::make_unique<Renderer>();
    Picture texture;
    texture.Width = 32;
    texture.Height = 32;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            texture.Pixels.push_back(MakeColour(uint8_t(60 + 6 * x), (y / 4) % 2 != 0 ? 40 : 140, uint8_t(200 - 5 * x)));
        }
    }
    renderer->imgImported = texture;
    ApplySettings(*renderer, settings);
    renderer->CreateWallSet();
    return renderer;
}

// The tiles of RenderedAt(settings).
inline RenderedTileSet TilesAt(const WallSettings& settings) { return CaptureTileSet(*RenderedAt(settings)); }

inline WallSettings Walls(int32_t height, int32_t thickness, ShadowType shadows = ShadowType::NoShadows) {
    WallSettings settings;
    settings.Height = height;
    settings.Thickness = thickness;
    settings.Shadows = shadows;
    return settings;
}

}  // namespace tesmoral::testkit
