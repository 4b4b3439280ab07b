#include "app/engine_files.h"

#include <QFile>

#include "render/tile_set_render.h"

namespace tesmoral {

namespace {

std::string InFolder(const std::string& folder, const char* name) { return folder + "/" + name; }

}  // namespace

engine::EngineOutputs EngineOutputsFor(const ExportChoice& choice) {
    const std::string folder = QFile::encodeName(choice.Folder).toStdString();
    engine::EngineOutputs outputs;
    // The tileset draws with the engine atlas, so the tiles are written only when ticked.
    if (choice.PngTiles) outputs.Tiles.fill(true);
    if (choice.Tiled) {
        outputs.TilesetFile = InFolder(folder, engine::kExportTilesetFile);
        outputs.MapFile = InFolder(folder, engine::kExportMapFile);
    }
    if (choice.Godot) outputs.GodotFile = InFolder(folder, engine::kExportGodotFile);
    // The scene refers to the tile set, so it always brings it.
    if (choice.GodotScene) {
        outputs.GodotFile = InFolder(folder, engine::kExportGodotFile);
        outputs.GodotSceneFile = InFolder(folder, engine::kExportGodotSceneFile);
    }
    if (choice.Preview) outputs.PreviewFile = InFolder(folder, engine::kExportPreviewFile);
    return outputs;
}

std::vector<std::string> ExportForEngines(const Picture& texture, const WallSettings& settings,
                                          const engine::FloorPlan& plan, const ExportChoice& choice,
                                          const std::string& texturePath, engine::WallView view) {
    // Rendered as the exporter renders, on a renderer of its own.
    engine::EngineOutputs outputs = EngineOutputsFor(choice);
    outputs.View = view;
    return engine::EngineExport(RenderTileSet(texture, settings), plan, outputs,
                                QFile::encodeName(choice.Folder).toStdString(), {texturePath});
}

}  // namespace tesmoral
