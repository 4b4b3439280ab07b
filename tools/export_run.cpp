#include "tools/export_run.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/engine_export.h"
#include "engine/plan_file.h"
#include "engine/png_encoder.h"
#include "engine/rgba_picture.h"
#include "render/file_replace.h"
#include "render/picture_file.h"
#include "render/render_error.h"
#include "render/renderer.h"
#include "render/tile_file.h"
#include "render/tile_set_render.h"

namespace tesmoral::exporter {

namespace {

namespace fs = std::filesystem;

void CreateFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        const std::string why = ec ? ec.message() : "not a folder";
        throw RenderError("Cannot create folder " + folder + ": " + why);
    }
}

// The strip's used part: all fifteen slots with their gaps, and the row
// below the tiles.
std::vector<uint8_t> StripBytes(const Renderer& renderer, OutputFormat format) {
    const Rect used{0, 0, kTileCount * (renderer.TileWidth() + renderer.TileSpacing()), renderer.TileHeight() + 1};
    if (format == OutputFormat::Png) return engine::EncodePng(engine::RgbaFromSurface(renderer.imgJunctionSet, used));
    Surface picture(used.Width(), used.Height());
    picture.CopyRect(Rect{0, 0, used.Width(), used.Height()}, renderer.imgJunctionSet, used);
    return EncodeBmp24(picture);
}

}  // namespace

void RunExport(const ExportOptions& options) {
    const bool engineOutput = options.Format == OutputFormat::Png || !options.TilesetFile.empty() ||
                              !options.MapFile.empty() || !options.GodotFile.empty() ||
                              !options.GodotSceneFile.empty() ||
                              !options.PreviewFile.empty();
    const engine::FloorPlan plan = options.PlanFile.empty() ? engine::BuiltInRoom() : engine::LoadFloorPlan(options.PlanFile);

    const Picture texture = LoadPictureFile(options.Texture);
    CreateFolder(options.OutDir);

    // A plain pass first: the engine files are made from its tiles and
    // checked before anything is written.
    // Every file is staged first and they land together: a failure anywhere
    // leaves every old file as it was.
    StagedWrites staged;
    Renderer renderer;
    RenderWallSet(renderer, texture, options.Settings);
    if (engineOutput) {
        engine::EngineOutputs outputs;
        if (options.Format == OutputFormat::Png) outputs.Tiles = options.Tiles;
        outputs.TilesetFile = options.TilesetFile;
        outputs.MapFile = options.MapFile;
        outputs.GodotFile = options.GodotFile;
        outputs.GodotSceneFile = options.GodotSceneFile;
        outputs.PreviewFile = options.PreviewFile;
        engine::StageEngineExport(CaptureTileSet(renderer), plan, outputs, options.OutDir, staged,
                                  {options.Texture, options.PlanFile});
    }

    // BMP: the window's own save pass writes the chosen tiles as it composes
    // them, byte for byte what the window saves; here they are staged with
    // the rest of the set.
    if (options.Format == OutputFormat::Bmp) {
        const StageTileWrites capture(staged);
        renderer.SetSavePass(SaveInputs{1, options.OutDir, options.Tiles});
        renderer.CreateWallSet();
        renderer.SetSavePass(SaveInputs{});
    }

    if (!options.StripFile.empty()) staged.Stage(options.StripFile, StripBytes(renderer, options.Format));
    staged.Commit();
}

}  // namespace tesmoral::exporter
