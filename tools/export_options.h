#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "render/tile_catalogue.h"
#include "render/wall_settings.h"

namespace tesmoral::exporter {

enum class OutputFormat { Bmp, Png };

// Everything the command line of tesmoral-export can say. The settings
// default to the window's (height 64, thickness 3, shadow length 32, Stand
// Alone shadows); all fifteen tiles, BMP files.
struct ExportOptions {
    std::string Texture;
    std::string OutDir;
    WallSettings Settings;
    std::array<bool, kTileCount> Tiles = AllTiles();
    std::string StripFile;    // empty: no strip
    OutputFormat Format = OutputFormat::Bmp;
    std::string TilesetFile;  // empty: no Tiled tileset
    std::string MapFile;      // empty: no example map
    std::string GodotFile;    // empty: no Godot tile set
    std::string GodotSceneFile;  // empty: no Godot scene
    std::string PreviewFile;  // empty: no room preview
    std::string PlanFile;     // empty: the built-in room
    int32_t LowHeight = WallSettings::kMinHeight;  // of the kit's low walls, at most the wall height
    std::string FloorTexture;  // empty: the plain floor
    bool CutAway = false;      // the map, scene and preview with the near walls low
    bool Help = false;

    static std::array<bool, kTileCount> AllTiles() {
        std::array<bool, kTileCount> all{};
        all.fill(true);
        return all;
    }
};

// The outcome of parsing: either options, or one line that names what is
// wrong and what is allowed (without the program name).
struct ParseOutcome {
    std::optional<ExportOptions> Options;
    std::string Error;
};

// Parses the arguments after the program name. Accepts "--name value" and
// "--name=value"; "--" ends the options; each option may be given once.
// Refuses two outputs that name the same file, and an output or a tile that
// is the texture, the plan or one of the tiles written: by the names, and by
// what the named files are (links followed), so a link to the texture is
// the texture. Looks the paths up but reads no file.
ParseOutcome ParseExportOptions(const std::vector<std::string>& args);

// Parses a tile list such as "1,3,8-11": numbers 1..15 and ascending ranges,
// separated by single commas. On failure returns nothing and sets why.
std::optional<std::array<bool, kTileCount>> ParseTileList(const std::string& text, std::string& why);

// The text printed by --help.
std::string ExportUsage();

}  // namespace tesmoral::exporter
