/*
 * Runs one wall pass, on the caller's renderer or on a temporary one whose tiles are then
 * captured.
 */
#include "render/tile_set_render.h"

#include "render/renderer.h"

namespace tesmoral {

void RenderWallSet(Renderer& renderer, const Picture& texture, const WallSettings& settings) {
    renderer.imgImported = texture;
    renderer.ScaleTexture(renderer.ConvertedDisplayHeight);
    ApplySettings(renderer, settings);
    renderer.CreateWallSet();
}

RenderedTileSet RenderTileSet(const Picture& texture, const WallSettings& settings, const KitOptions& kit) {
    Renderer renderer;
    RenderWallSet(renderer, texture, settings);
    // The set holds copied cells, so it outlives the local renderer.
    return CaptureTileSet(renderer, kit);
}

}  // namespace tesmoral
