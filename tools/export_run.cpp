#include "tools/export_run.h"

#include <filesystem>
#include <optional>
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

// The out folder, made with the folders on its way that are missing; the
// ones made are removed again when the run fails, so that a failed run
// leaves no new folder behind.
class MadeFolder {
public:
    explicit MadeFolder(const std::string& folder) {
        std::error_code ec;
        for (fs::path path = fs::path(folder).lexically_normal(); !path.empty() && path != path.root_path();
             path = path.parent_path()) {
            if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) break;
            made_.push_back(path);
            if (path.parent_path() == path) break;
        }
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder)) {
            const std::string why = ec ? ec.message() : "not a folder";
            RemoveMade();
            throw RenderError("Cannot create folder " + folder + ": " + why);
        }
    }
    ~MadeFolder() {
        if (!kept_) RemoveMade();
    }
    MadeFolder(const MadeFolder&) = delete;
    MadeFolder& operator=(const MadeFolder&) = delete;

    // The run wrote its files: the folders stay.
    void Keep() { kept_ = true; }

private:
    void RemoveMade() {
        // Innermost first; a folder that is not empty (someone else's file
        // arrived meanwhile) stays.
        for (const fs::path& path : made_) {
            std::error_code ec;
            fs::remove(path, ec);
        }
    }
    std::vector<fs::path> made_;
    bool kept_ = false;
};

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
    const Picture floorTexture = options.FloorTexture.empty() ? Picture{} : LoadPictureFile(options.FloorTexture);

    // A plain pass first: the engine files are made from its tiles and
    // checked before anything is written, and before the out folder is made,
    // so that a refused name leaves no folder behind either.
    Renderer renderer;
    RenderWallSet(renderer, texture, options.Settings);
    std::optional<engine::EngineFileBatch> engineFiles;
    if (engineOutput) {
        engine::EngineOutputs outputs;
        if (options.Format == OutputFormat::Png) outputs.Tiles = options.Tiles;
        outputs.TilesetFile = options.TilesetFile;
        outputs.MapFile = options.MapFile;
        outputs.GodotFile = options.GodotFile;
        outputs.GodotSceneFile = options.GodotSceneFile;
        outputs.PreviewFile = options.PreviewFile;
        outputs.View = options.CutAway ? engine::WallView::CutAway : engine::WallView::Full;
        // The whole kit where an atlas holds it; otherwise only the pieces
        // the room picture shows (loose tiles are the fifteen).
        const bool atlas = !outputs.TilesetFile.empty() || !outputs.GodotFile.empty();
        const bool preview = !outputs.PreviewFile.empty();
        KitOptions pieces{options.LowHeight, &floorTexture};
        pieces.LowTwins = atlas || (preview && options.CutAway);
        pieces.Openings = atlas || (preview && plan.HasOpening());
        // One capture: the low twins' renderer is made for it alone, and
        // made and drawn beside the other pieces.
        pieces.LowTwinsOnThread = true;
        const RenderedTileSet kit = CaptureTileSet(renderer, pieces);
        engineFiles = engine::StartEngineFiles(kit, plan, outputs, options.OutDir,
                                               {options.Texture, options.PlanFile, options.FloorTexture});
    }

    MadeFolder outDir(options.OutDir);
    // Every file is staged first and they land together: a failure anywhere
    // leaves every old file as it was (and the out folder, when this run
    // made it, is gone again).
    StagedWrites staged;
    if (engineFiles) engine::StageEngineFiles(staged, std::move(*engineFiles));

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
    outDir.Keep();
}

}  // namespace tesmoral::exporter
