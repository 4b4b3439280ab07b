#include "engine/engine_export.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/engine_atlas.h"
#include "engine/godot_scene.h"
#include "engine/godot_writer.h"
#include "engine/png_encoder.h"
#include "engine/markup_text.h"
#include "engine/room_layout.h"
#include "engine/room_rows.h"
#include "engine/tile_sheet.h"
#include "engine/tiled_writer.h"
#include "render/file_replace.h"
#include "render/kit_catalogue.h"
#include "render/render_error.h"
#include "render/tile_file.h"

namespace tesmoral::engine {

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The path with links and dot segments resolved as far as it exists.
fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    const fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

// target as seen from the folder that holds file, with forward slashes.
std::string RelativePath(const std::string& file, const std::string& target) {
    const fs::path from = Resolved(fs::path(file).parent_path().empty() ? fs::path(".") : fs::path(file).parent_path());
    const fs::path to = Resolved(target);
    const fs::path relative = to.lexically_relative(from);
    return relative.empty() ? to.generic_string() : relative.generic_string();
}

// Refuses text that the file cannot hold.
void CheckMarkup(const std::string& file, const std::string& what, const std::string& text) {
    if (const std::optional<std::string> why = UnwritableInMarkup(text)) {
        throw RenderError("Cannot write " + file + ": " + what + " holds " + *why +
                          ", which the file cannot hold (rename it)");
    }
}

std::string NameOf(const std::string& file) {
    const std::string stem = fs::path(file).stem().string();
    return stem.empty() ? "walls" : stem;
}

// Refuses an output that is one of the inputs, or the same file as an
// earlier output, by what the files are rather than by their names: a link,
// or a path through a folder link, names the file it leads to.
void CheckDistinctFiles(const std::vector<EngineFile>& files, const std::vector<std::string>& protectedInputs) {
    std::vector<std::pair<std::string, FileIdentity>> inputs;
    for (const std::string& input : protectedInputs) {
        if (input.empty()) continue;
        if (const std::optional<FileIdentity> identity = IdentifyFile(input)) inputs.emplace_back(input, *identity);
    }
    std::vector<std::pair<std::string, FileIdentity>> outputs;
    for (const EngineFile& file : files) {
        const std::optional<FileIdentity> identity = IdentifyFile(file.Path);
        if (!identity) continue;  // its folder is missing: the write reports that
        for (const auto& [input, inputIdentity] : inputs) {
            if (inputIdentity == *identity) {
                throw RenderError("Cannot write " + file.Path + ": it is " + input + ", which the export reads");
            }
        }
        for (const auto& [earlier, earlierIdentity] : outputs) {
            if (earlierIdentity == *identity) {
                throw RenderError("Cannot write " + file.Path + ": " + earlier + " is the same file");
            }
        }
        outputs.emplace_back(file.Path, *identity);
    }
}

}  // namespace

std::string EngineTileFileName(int k) {
    std::string name = TileFileName(k);
    return name.replace(name.size() - 3, 3, "png");
}

std::string GodotAtlasFile(const std::string& godotFile) { return AtlasFileFor(godotFile); }

std::vector<std::string> EngineExport(const RenderedTileSet& tiles, const FloorPlan& plan,
                                      const EngineOutputs& outputs, const std::string& folder,
                                      const std::vector<std::string>& protectedInputs) {
    EngineFileBatch batch = StartEngineFiles(tiles, plan, outputs, folder, protectedInputs);
    StagedWrites staged;
    std::vector<std::string> written = StageEngineFiles(staged, std::move(batch));
    staged.Commit();
    return written;
}

std::vector<std::string> StageEngineFiles(StagedWrites& staged, EngineFileBatch batch) {
    const size_t count = batch.files_.size();
    // Two threads make the files: a helper takes the largest pictures first
    // (the atlas, then the room picture), while this one goes through the
    // files in the export's order, makes each one nobody has taken yet and
    // stages each as soon as it is there. The long encodings so run
    // beside the short ones and the writing, and no more threads are busy
    // than a two-core machine has. Each file to make is claimed once; from its
    // claim until its promise is kept only the claiming thread touches it.
    std::vector<std::atomic<bool>> claimed(count);
    std::vector<size_t> largestFirst;
    for (size_t i = 0; i < count; ++i) {
        if (batch.making_[i].Encode) largestFirst.push_back(i);
    }
    std::stable_sort(largestFirst.begin(), largestFirst.end(), [&](size_t a, size_t b) {
        return batch.making_[a].Pixels > batch.making_[b].Pixels;
    });
    std::vector<std::promise<void>> made(count);
    std::vector<std::future<void>> madeLater(count);
    for (size_t i = 0; i < count; ++i) madeLater[i] = made[i].get_future();
    std::atomic<bool> stop{false};
    std::thread helper;
    try {
        helper = std::thread([&] {
            for (const size_t i : largestFirst) {
                if (stop.load()) return;
                if (claimed[i].exchange(true)) continue;
                try {
                    batch.MakeHere(i);
                    made[i].set_value();
                } catch (...) {
                    made[i].set_exception(std::current_exception());
                }
            }
        });
    } catch (const std::system_error&) {
        // No thread: every picture is made here, in turn.
    }
    struct StopAndJoin {
        std::atomic<bool>& Stop;
        std::thread& Thread;
        ~StopAndJoin() {
            Stop.store(true);
            if (Thread.joinable()) Thread.join();
        }
    } joined{stop, helper};

    std::vector<std::string> written;
    for (size_t i = 0; i < count; ++i) {
        if (claimed[i].exchange(true)) {
            madeLater[i].get();
        } else {
            batch.MakeHere(i);
        }
        staged.Stage(batch.files_[i].Path, batch.files_[i].Bytes);
        written.push_back(batch.files_[i].Path);
    }
    return written;
}

void EngineFileBatch::Add(EngineFile file, std::function<std::vector<uint8_t>()> encode, int64_t pixels) {
    files_.push_back(std::move(file));
    making_.push_back(Making{std::move(encode), std::nullopt, pixels});
}

void EngineFileBatch::AddCopy(EngineFile file, size_t sameAs) {
    files_.push_back(std::move(file));
    making_.push_back(Making{nullptr, sameAs, 0});
}

void EngineFileBatch::MakeHere(size_t i) {
    Making& making = making_[i];
    if (making.Encode) {
        files_[i].Bytes = making.Encode();
        making.Encode = nullptr;
    } else if (making.SameAs) {
        files_[i].Bytes = files_[*making.SameAs].Bytes;
        making.SameAs.reset();
    }
}

std::vector<EngineFile> EngineFileBatch::Finish() {
    for (size_t i = 0; i < files_.size(); ++i) MakeHere(i);
    return std::move(files_);
}

std::vector<EngineFile> MakeEngineFiles(const RenderedTileSet& tiles, const FloorPlan& plan,
                                        const EngineOutputs& outputs, const std::string& folder,
                                        const std::vector<std::string>& protectedInputs) {
    return StartEngineFiles(tiles, plan, outputs, folder, protectedInputs).Finish();
}

EngineFileBatch StartEngineFiles(const RenderedTileSet& tiles, const FloorPlan& plan, const EngineOutputs& outputs,
                                 const std::string& folder, const std::vector<std::string>& protectedInputs) {
    const bool needsPlan = !outputs.MapFile.empty() || !outputs.PreviewFile.empty() || !outputs.GodotSceneFile.empty();
    if (needsPlan) {
        const std::vector<int> used = TilesUsed(plan);
        if (std::none_of(used.begin(), used.end(), [](int k) { return k != kFloorTile; })) {
            throw RenderError("The plan has no wall");
        }
    }
    if (!outputs.MapFile.empty()) {
        if (outputs.TilesetFile.empty()) throw RenderError("The map needs a tileset");
    }
    if (!outputs.GodotSceneFile.empty() && outputs.GodotFile.empty()) {
        throw RenderError("The Godot scene needs a Godot tile set");
    }

    if (tiles.Count() < kSetTileCount) throw RenderError("No tiles rendered");
    const TileCanvas& canvas = tiles.Canvas();
    // Every picture is encoded row by row as the tile sheet lays it out,
    // straight from the tiles: none is held whole. The texts too are made
    // only when their turn comes (while the largest pictures are still being
    // encoded), once every name is checked. The makers hold the tiles (a
    // shared value) and copies of all else they read.
    EngineFileBatch batch;
    const PngEncoding encoding = outputs.Encoding;
    for (int k = 1; k <= kTileCount; ++k) {
        if (outputs.Tiles[size_t(k - 1)]) {
            batch.Add(
                {folder + "/" + EngineTileFileName(k), {}},
                [tiles, k, encoding] {
                    const int32_t width = tiles.Canvas().Width;
                    const PngRowSource rows = [&](int32_t y, uint8_t* row) {
                        PutSheetRow(tiles.Tile(k), SheetLayer::Whole, y, row, width);
                    };
                    return EncodePngRows(width, tiles.Canvas().Height, rows, encoding);
                },
                int64_t(canvas.Width) * canvas.Height);
        }
    }
    // The engine atlas, written once where the tileset's and the Godot
    // resource's atlas are the same file, and encoded once where they are two.
    std::vector<std::string> atlases;
    std::optional<size_t> firstAtlas;
    const auto addAtlas = [&](const std::string& owner) {
        const std::string atlasFile = AtlasFileFor(owner);
        if (Resolved(atlasFile) == Resolved(owner)) {
            throw RenderError("Cannot write " + owner + ": its atlas " + atlasFile + " is the same file");
        }
        for (const std::string& written : atlases) {
            if (Resolved(written) == Resolved(atlasFile)) return atlasFile;
        }
        atlases.push_back(atlasFile);
        if (firstAtlas) {
            batch.AddCopy({atlasFile, {}}, *firstAtlas);
        } else {
            firstAtlas = batch.Files().size();
            batch.Add(
                {atlasFile, {}},
                [tiles, encoding] {
                    const PngRowSource rows = [&](int32_t y, uint8_t* row) { PutAtlasRow(tiles, y, row); };
                    return EncodePngRows(AtlasWidth(tiles.Canvas()), AtlasHeight(tiles.Canvas()), rows, encoding);
                },
                int64_t(AtlasWidth(canvas)) * AtlasHeight(canvas));
        }
        return atlasFile;
    };
    if (!outputs.TilesetFile.empty()) {
        TiledTilesetSpec spec;
        spec.Name = NameOf(outputs.TilesetFile);
        CheckMarkup(outputs.TilesetFile, "its name", spec.Name);
        spec.Canvas = canvas;
        spec.Thickness = tiles.Settings().Thickness;
        spec.Image = RelativePath(outputs.TilesetFile, AtlasFileFor(outputs.TilesetFile));
        CheckMarkup(outputs.TilesetFile, "the path " + spec.Image, spec.Image);
        addAtlas(outputs.TilesetFile);
        batch.Add({outputs.TilesetFile, {}}, [spec] { return Bytes(TiledTilesetXml(spec)); });
    }
    if (!outputs.MapFile.empty()) {
        const std::string source = RelativePath(outputs.MapFile, outputs.TilesetFile);
        CheckMarkup(outputs.MapFile, "the path " + source, source);
        batch.Add({outputs.MapFile, {}}, [plan, canvas, view = outputs.View, source] {
            return Bytes(TiledMapXml(MapFromPlan(plan, MapMargin(canvas, plan), view), source));
        });
    }
    if (!outputs.GodotFile.empty()) {
        const std::string atlas = RelativePath(outputs.GodotFile, AtlasFileFor(outputs.GodotFile));
        CheckMarkup(outputs.GodotFile, "the path " + atlas, atlas);
        addAtlas(outputs.GodotFile);
        batch.Add({outputs.GodotFile, {}}, [canvas, thickness = tiles.Settings().Thickness, atlas] {
            return Bytes(GodotTileSetText(canvas, thickness, atlas));
        });
    }
    if (!outputs.GodotSceneFile.empty()) {
        // The same cells as the map: the plan with the map's margin around it.
        const std::string tileSet = RelativePath(outputs.GodotSceneFile, outputs.GodotFile);
        CheckMarkup(outputs.GodotSceneFile, "the path " + tileSet, tileSet);
        batch.Add({outputs.GodotSceneFile, {}}, [plan, canvas, view = outputs.View, tileSet] {
            return Bytes(GodotSceneText(MapFromPlan(plan, MapMargin(canvas, plan), view), tileSet));
        });
    }
    if (!outputs.PreviewFile.empty()) {
        RoomLayout layout = LayOutRoom(tiles, plan, outputs.View);
        const int64_t pixels = int64_t(layout.Width) * layout.Height;
        batch.Add(
            {outputs.PreviewFile, {}},
            [tiles, layout = std::move(layout), encoding] {
                RoomRows room(tiles, layout);
                const PngRowSource rows = [&](int32_t y, uint8_t* row) { room.Put(y, row); };
                return EncodePngRows(room.Width(), room.Height(), rows, encoding);
            },
            pixels);
    }

    CheckDistinctFiles(batch.Files(), protectedInputs);
    return batch;
}

}  // namespace tesmoral::engine
