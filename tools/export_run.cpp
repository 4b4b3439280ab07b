#include "tools/export_run.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/engine_export.h"
#include "engine/png_encoder.h"
#include "engine/rgba_picture.h"
#include "render/render_error.h"
#include "render/renderer.h"
#include "render/tile_file.h"

namespace tesmoral::exporter {

namespace {

namespace fs = std::filesystem;

// Every row of the largest plan with a CRLF end: a longer file has a fault
// within its first kMaxPlanBytes + 1 bytes, so no more are read.
constexpr size_t kMaxPlanBytes = size_t(engine::kMaxPlanSide) * size_t(engine::kMaxPlanSide + 2);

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
    const Rect used{0, 0, kTileCount * (renderer.TileWidth + renderer.TileSpacing), renderer.TileHeight + 1};
    if (format == OutputFormat::Png) return engine::EncodePng(engine::RgbaFromSurface(renderer.imgJunctionSet, used));
    Surface picture(used.Width(), used.Height());
    picture.CopyRect(Rect{0, 0, used.Width(), used.Height()}, renderer.imgJunctionSet, used);
    return EncodeBmp24(picture);
}

}  // namespace

engine::FloorPlan LoadFloorPlan(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw RenderError("Cannot open file " + path);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw RenderError("Cannot open file " + path);
    std::string text(kMaxPlanBytes + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    if (file.bad()) throw RenderError("Cannot open file " + path);
    text.resize(size_t(file.gcount()));
    engine::PlanOutcome outcome = engine::ParseFloorPlan(text);
    if (!outcome.Plan) throw RenderError(path + ": " + outcome.Error.Text());
    return std::move(*outcome.Plan);
}

void RunExport(const ExportOptions& options) {
    const bool engineOutput = options.Format == OutputFormat::Png || !options.TilesetFile.empty() ||
                              !options.MapFile.empty() || !options.GodotFile.empty() ||
                              !options.PreviewFile.empty();
    const engine::FloorPlan plan = options.PlanFile.empty() ? engine::BuiltInRoom() : LoadFloorPlan(options.PlanFile);

    Renderer renderer;
    renderer.LoadTexture(options.Texture);
    ApplySettings(renderer, options.Settings);
    CreateFolder(options.OutDir);

    // A plain pass first: the engine files are made from its strip and
    // checked before anything is written.
    renderer.CreateWallSet();
    if (engineOutput) {
        engine::EngineOutputs outputs;
        if (options.Format == OutputFormat::Png) outputs.Tiles = options.Tiles;
        outputs.TilesetFile = options.TilesetFile;
        outputs.MapFile = options.MapFile;
        outputs.GodotFile = options.GodotFile;
        outputs.PreviewFile = options.PreviewFile;
        engine::EngineExport(renderer, options.Settings, plan, outputs, options.OutDir);
    }

    // BMP: the window's own save pass writes the chosen tiles as it composes
    // them, byte for byte what the window saves.
    if (options.Format == OutputFormat::Bmp) {
        renderer.SaveFolder = options.OutDir;
        renderer.TileTicked = options.Tiles;
        renderer.SavingSet = 1;
        renderer.CreateWallSet();
        renderer.SavingSet = 0;
    }

    if (!options.StripFile.empty()) WriteTileFile(options.StripFile, StripBytes(renderer, options.Format));
}

}  // namespace tesmoral::exporter
