/*
 * Copies wall settings into a renderer, leaving the pass itself to the caller.
 */
#include "render/wall_settings.h"

#include "render/renderer.h"

namespace tesmoral {

void ApplySettings(Renderer& renderer, const WallSettings& settings) {
    renderer.SetTileSpacing(WallSettings::kTileSpacing);
    renderer.SetWallHeightValue(settings.Height);
    renderer.SetWallThicknessValue(settings.Thickness);
    renderer.SetShadowLengthValue(settings.Shadows == ShadowType::NoShadows ? 0 : settings.ShadowLength);
    renderer.SetControls(ControlInputs{settings.Height, settings.Thickness, settings.Shadows});
    // Must follow SetWallHeightValue, since the texture is scaled to the height set there.
    renderer.RescaleTexture();
}

}  // namespace tesmoral
