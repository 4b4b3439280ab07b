#pragma once

#include "render/picture.h"
#include "render/tile_set.h"
#include "render/wall_settings.h"

namespace tesmoral {

class Renderer;

// The one way every export renders: renderer takes texture as the window
// does on opening it (scaled to the full height first), then the settings,
// and runs one pass. The exporter and the window's Export both start here,
// so that the same texture and settings give the same tiles.
void RenderWallSet(Renderer& renderer, const Picture& texture, const WallSettings& settings);

// The tiles of texture at settings, from a renderer of their own: the whole
// room kit (CaptureTileSet) made with kit.
RenderedTileSet RenderTileSet(const Picture& texture, const WallSettings& settings, const KitOptions& kit = {});

}  // namespace tesmoral
