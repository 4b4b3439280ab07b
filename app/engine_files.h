#pragma once

#include <string>
#include <vector>

#include "dialogs/export_dialog.h"
#include "engine/engine_export.h"
#include "engine/floor_plan.h"
#include "render/picture.h"
#include "render/wall_settings.h"

namespace tesmoral {

// The engine files of an export choice, in its folder: the fifteen PNG tiles,
// the tileset and map, the Godot resource, the Godot scene (which brings the
// resource), the room preview.
engine::EngineOutputs EngineOutputsFor(const ExportChoice& choice);

// Writes the chosen files as tesmoral-export writes them for the same texture
// and settings, with the plan for the map and the preview: the texture is
// rendered at the settings on a renderer of its own (the window's stays as
// it is), and the engine library makes and checks every file before it
// writes the first. Throws RenderError with the message to show. Returns the
// paths written. The map, scene and preview show the walls as view asks
// (the exporter's --cut-away for WallView::CutAway); the kit's low walls are
// the exporter's default height.
// texturePath is the file the texture was read from: no output may replace it.
std::vector<std::string> ExportForEngines(const Picture& texture, const WallSettings& settings,
                                          const engine::FloorPlan& plan, const ExportChoice& choice,
                                          const std::string& texturePath = {},
                                          engine::WallView view = engine::WallView::Full);

}  // namespace tesmoral
