#include "app/engine_files.h"

#include <QFile>

#include "render/renderer.h"

namespace tesmoral {

namespace {

std::string InFolder(const std::string& folder, const char* name) { return folder + "/" + name; }

}  // namespace

engine::EngineOutputs EngineOutputsFor(const ExportChoice& choice) {
    const std::string folder = QFile::encodeName(choice.Folder).toStdString();
    engine::EngineOutputs outputs;
    // The tileset refers to the tile pictures, so it always brings them.
    if (choice.PngTiles || choice.Tiled) outputs.Tiles.fill(true);
    if (choice.Tiled) {
        outputs.TilesetFile = InFolder(folder, kExportTilesetFile);
        outputs.MapFile = InFolder(folder, kExportMapFile);
    }
    if (choice.Godot) outputs.GodotFile = InFolder(folder, kExportGodotFile);
    if (choice.Preview) outputs.PreviewFile = InFolder(folder, kExportPreviewFile);
    return outputs;
}

std::vector<std::string> ExportForEngines(const Picture& texture, const WallSettings& settings,
                                          const engine::FloorPlan& plan, const ExportChoice& choice) {
    // As the exporter does after reading the texture: scaled to the full
    // height first, then the settings applied and one pass run.
    Renderer renderer;
    renderer.imgImported = texture;
    renderer.ScaleTexture(renderer.ConvertedDisplayHeight);
    ApplySettings(renderer, settings);
    renderer.CreateWallSet();
    return engine::EngineExport(renderer, settings, plan, EngineOutputsFor(choice),
                                QFile::encodeName(choice.Folder).toStdString());
}

}  // namespace tesmoral
