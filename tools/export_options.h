#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "render/renderer.h"

namespace tesmoral::exporter {

enum class OutputFormat { Bmp, Png };

// Everything the command line of tesmoral-export can say. The defaults are
// the window's defaults: height 64, thickness 3, shadow length 32, Stand
// Alone shadows, all fifteen tiles, BMP files.
struct ExportOptions {
    std::string Texture;
    std::string OutDir;
    int Height = 64;
    int Thickness = 3;
    int ShadowLength = 32;
    ShadowType Shadows = ShadowType::StandAlone;
    std::array<bool, kTileCount> Tiles = AllTiles();
    std::string StripFile;    // empty: no strip
    OutputFormat Format = OutputFormat::Bmp;
    std::string TilesetFile;  // empty: no Tiled tileset
    std::string MapFile;      // empty: no example map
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
// "--name=value"; "--" ends the options. Does no I/O.
ParseOutcome ParseExportOptions(const std::vector<std::string>& args);

// Parses a tile list such as "1,3,8-11": numbers 1..15 and ascending ranges,
// separated by single commas. On failure returns nothing and sets why.
std::optional<std::array<bool, kTileCount>> ParseTileList(const std::string& text, std::string& why);

// The text printed by --help.
std::string ExportUsage();

}  // namespace tesmoral::exporter
