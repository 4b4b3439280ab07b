#include "render/wall_settings.h"

#include "render/renderer.h"

namespace tesmoral {

void ApplySettings(Renderer& renderer, const WallSettings& settings) {
    renderer.TileSpacing = WallSettings::kTileSpacing;
    renderer.WallHeightValue = settings.Height;
    renderer.WallThicknessValue = settings.Thickness;
    renderer.Shadows = settings.Shadows;
    renderer.ShadowLengthValue = settings.Shadows == ShadowType::NoShadows ? 0 : settings.ShadowLength;
    renderer.WallHeightPosition = settings.Height;
    renderer.WallThicknessPosition = settings.Thickness;
    renderer.RescaleTexture();
}

}  // namespace tesmoral
