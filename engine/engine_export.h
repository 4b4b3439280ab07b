#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/floor_plan.h"
#include "engine/png_encoder.h"
#include "render/tile_catalogue.h"
#include "render/tile_set.h"

namespace tesmoral::engine {

// Which engine files to write. Empty paths are not written.
struct EngineOutputs {
    // Tiles written as junctNN.png on the shared canvas into the folder.
    std::array<bool, kTileCount> Tiles{};
    std::string TilesetFile;  // Tiled tileset (.tsx); its atlas goes beside it, AtlasFileFor
    std::string MapFile;      // Tiled map (.tmx) of the plan; needs TilesetFile
    std::string GodotFile;    // Godot TileSet (.tres); its atlas goes beside it, GodotAtlasFile
    std::string PreviewFile;  // the plan drawn by ComposeRoom, as PNG
    PngEncoding Encoding;
};

// "junct01.png" .. "junct15.png".
std::string EngineTileFileName(int k);

// The atlas picture beside a Godot resource file: same folder and stem,
// ".png" (AtlasFileFor); shared with a tileset of the same stem beside it.
std::string GodotAtlasFile(const std::string& godotFile);

// Writes the engine files of a tile set:
// the ticked tiles into folder (which must exist), then the tileset and its
// atlas (EngineAtlas), the map, the Godot resource and its atlas (the same
// file, written once, where the names agree), and the preview. Everything is made and
// checked before the first file is written, so a refusal writes nothing.
// Paths inside the tileset, map and resource are relative to the file that
// holds them. Throws RenderError with the message to show:
// - the plan has a wall with no wall neighbour, or the map needs a tile that
//   is not written, or a map is asked for without a tileset;
// - a name or path that the XML or resource text cannot hold (bytes that are
//   not UTF-8, control characters);
// - the writer's "Cannot create file %s" or "Stream write error".
// Returns the paths written, in order.
std::vector<std::string> EngineExport(const RenderedTileSet& tiles, const FloorPlan& plan,
                                      const EngineOutputs& outputs, const std::string& folder);

}  // namespace tesmoral::engine
