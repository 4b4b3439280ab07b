#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/floor_plan.h"
#include "engine/png_encoder.h"
#include "render/file_replace.h"
#include "render/tile_catalogue.h"
#include "render/tile_set.h"

namespace tesmoral::engine {

// Which engine files to write. Empty paths are not written.
struct EngineOutputs {
    // Tiles written as junctNN.png on the shared canvas into the folder.
    std::array<bool, kTileCount> Tiles{};
    std::string TilesetFile;  // Tiled tileset (.tsx); its atlas goes beside it, AtlasFileFor
    std::string MapFile;      // Tiled map (.tmx) of the plan; needs TilesetFile (not the tiles)
    std::string GodotFile;    // Godot TileSet (.tres); its atlas goes beside it, GodotAtlasFile
    std::string GodotSceneFile;  // Godot scene (.tscn) of the plan; needs GodotFile
    std::string PreviewFile;  // the plan drawn by ComposeRoom, as PNG
    WallView View = WallView::Full;  // how the map, the scene and the preview draw the walls
    PngEncoding Encoding;
};

// "junct01.png" .. "junct15.png".
std::string EngineTileFileName(int k);

// The atlas picture beside a Godot resource file: same folder and stem,
// ".png" (AtlasFileFor); shared with a tileset of the same stem beside it.
std::string GodotAtlasFile(const std::string& godotFile);

// Writes the engine files of a tile set:
// the ticked tiles into folder (which must exist), then the tileset and its
// atlas (PutAtlasRow), the map, the Godot resource and its atlas (the same
// file, written once, where the names agree), the Godot scene, and the
// preview. Everything is
// checked before the first file is written, so a refusal writes nothing; the
// pictures are encoded while the files are written (StageEngineFiles), and
// the files land all together or not at all (see StagedWrites): a failure
// leaves every old file as it was.
// Paths inside the tileset, map, resource and scene are relative to the file
// that holds them (the scene's tile set too: a scene and its tile set go into
// the Godot project together, wherever they are put in it). protectedInputs are files the export reads (the texture, the
// plan): an output that is one of them, by any name (a link to it, a path
// through a folder link), is refused, as are two outputs that are one file.
// Throws RenderError with the message to show:
// - the plan has no wall, or a map is asked for without a tileset (the map
//   draws with the tileset's atlas, which holds every tile, so it needs none
//   of the loose tiles), or a Godot scene without a Godot tile set;
// - a name or path that the XML or resource text cannot hold (bytes that are
//   not UTF-8, control characters);
// - "Cannot write <output>: it is <input>, which the export reads", "Cannot
//   write <output>: <other output> is the same file";
// - the writer's "Cannot create file %s" or "Stream write error: %s".
// Returns the paths written, in order.
std::vector<std::string> EngineExport(const RenderedTileSet& tiles, const FloorPlan& plan,
                                      const EngineOutputs& outputs, const std::string& folder,
                                      const std::vector<std::string>& protectedInputs = {});

// One file of an export, made and checked but not yet written.
struct EngineFile {
    std::string Path;
    std::vector<uint8_t> Bytes;
};

// EngineExport's files, made and checked (every refusal of EngineExport but
// the writer's own), touching nothing on disk: a caller can refuse before it
// makes a folder for them.
std::vector<EngineFile> MakeEngineFiles(const RenderedTileSet& tiles, const FloorPlan& plan,
                                        const EngineOutputs& outputs, const std::string& folder,
                                        const std::vector<std::string>& protectedInputs = {});

// MakeEngineFiles' files, every one checked, with their texts and pictures
// still to make: a caller that writes the files (StageEngineFiles) encodes
// the largest pictures on a thread of its own meanwhile, so the encoding of
// one picture and the writing of another go on together.
class EngineFileBatch {
public:
    // Adds a file with its bytes, or one whose bytes encode makes: a text,
    // or a picture of so many pixels (which says how long it takes). encode
    // may throw; it runs on either thread of StageEngineFiles, so it owns or
    // shares what it reads.
    void Add(EngineFile file, std::function<std::vector<uint8_t>()> encode = nullptr, int64_t pixels = 0);
    // Adds a file with the bytes of file sameAs, an earlier one (an atlas
    // beside both the tileset and the resource).
    void AddCopy(EngineFile file, size_t sameAs);
    // Every file in the export's order; a file made by its encoder has no
    // bytes until it is made.
    const std::vector<EngineFile>& Files() const { return files_; }
    // Encodes every picture on the caller's thread and hands over every
    // file. Throws what an encoder throws (RenderError when a picture could
    // not be encoded).
    std::vector<EngineFile> Finish();

private:
    friend std::vector<std::string> StageEngineFiles(StagedWrites&, EngineFileBatch);
    struct Making {
        std::function<std::vector<uint8_t>()> Encode;
        std::optional<size_t> SameAs;
        int64_t Pixels = 0;
    };
    // Makes file i's bytes on this thread (its encoder, or its copy).
    void MakeHere(size_t i);
    std::vector<EngineFile> files_;
    std::vector<Making> making_;
};

// The same refusals as MakeEngineFiles, before it returns.
EngineFileBatch StartEngineFiles(const RenderedTileSet& tiles, const FloorPlan& plan, const EngineOutputs& outputs,
                                 const std::string& folder, const std::vector<std::string>& protectedInputs = {});

// Stages the files of a batch (StagedWrites::Stage) in the export's order,
// each as soon as it is made: a second thread encodes the largest pictures
// first while this one makes the others in order (where no thread can
// start, this one makes them all); returns their paths in that order.
std::vector<std::string> StageEngineFiles(StagedWrites& staged, EngineFileBatch batch);

}  // namespace tesmoral::engine
