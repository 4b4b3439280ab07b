#include "tools/export_options.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

#include "tools/example_map.h"

namespace tesmoral::exporter {

namespace {

constexpr const char* kTileListRule =
    "allowed: tile numbers 1..15 and ranges a-b with a <= b, separated by commas, e.g. 1,3,8-11";
constexpr const char* kOptionNames =
    "--out, --height, --thickness, --shadow-length, --shadow-type, --tiles, --strip, --format, --tileset, "
    "--example-map, --help";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A whole decimal number with an optional minus sign and nothing around it.
std::optional<int64_t> ParseWholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

// Reads an integer option within [low, high]; sets error and returns false otherwise.
bool ReadRanged(const std::string& name, const std::string& text, int low, int high, int& out, std::string& error) {
    const std::string allowed = "(allowed: " + std::to_string(low) + ".." + std::to_string(high) + ")";
    const std::optional<int64_t> value = ParseWholeNumber(text);
    if (!value) {
        error = name + " " + Quoted(text) + " is not a whole number " + allowed;
        return false;
    }
    if (*value < low || *value > high) {
        error = name + " " + text + " is out of range " + allowed;
        return false;
    }
    out = int(*value);
    return true;
}

// One tile number of a list, 1..15.
std::optional<int> ReadTileNumber(const std::string& text, std::string& why) {
    bool digits = !text.empty() && text.size() <= 9;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        why = Quoted(text) + " is not a tile number";
        return std::nullopt;
    }
    const int value = std::stoi(text);
    if (value < 1 || value > kTileCount) {
        why = "tile " + text + " is out of range";
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::array<bool, kTileCount>> ParseTileList(const std::string& text, std::string& why) {
    std::array<bool, kTileCount> tiles{};
    if (text.empty()) {
        why = "the list is empty";
        return std::nullopt;
    }
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty()) {
            why = "empty entry";
            return std::nullopt;
        }
        const size_t dash = item.find('-');
        if (dash == std::string::npos) {
            const std::optional<int> k = ReadTileNumber(item, why);
            if (!k) return std::nullopt;
            tiles[size_t(*k - 1)] = true;
        } else {
            const std::optional<int> from = ReadTileNumber(item.substr(0, dash), why);
            if (!from) return std::nullopt;
            const std::optional<int> to = ReadTileNumber(item.substr(dash + 1), why);
            if (!to) return std::nullopt;
            if (*from > *to) {
                why = "range " + item + " runs backwards";
                return std::nullopt;
            }
            for (int k = *from; k <= *to; ++k) tiles[size_t(k - 1)] = true;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return tiles;
}

ParseOutcome ParseExportOptions(const std::vector<std::string>& args) {
    ParseOutcome outcome;
    ExportOptions options;

    // --help wins over everything else on the line.
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
            outcome.Options = options;
            return outcome;
        }
    }

    std::string& error = outcome.Error;
    using Handler = std::function<bool(const std::string& name, const std::string& value)>;
    const auto path = [&error](std::string& target) {
        return [&error, &target](const std::string& name, const std::string& value) {
            if (value.empty()) {
                error = name + " needs a non-empty path";
                return false;
            }
            target = value;
            return true;
        };
    };
    const std::map<std::string, Handler> handlers = {
        {"--out", path(options.OutDir)},
        {"--strip", path(options.StripFile)},
        {"--tileset", path(options.TilesetFile)},
        {"--example-map", path(options.MapFile)},
        {"--height",
         [&](const std::string& name, const std::string& value) {
             return ReadRanged(name, value, 16, 132, options.Height, error);
         }},
        {"--thickness",
         [&](const std::string& name, const std::string& value) {
             return ReadRanged(name, value, 1, 16, options.Thickness, error);
         }},
        {"--shadow-length",
         [&](const std::string& name, const std::string& value) {
             return ReadRanged(name, value, 32, 132, options.ShadowLength, error);
         }},
        {"--shadow-type",
         [&](const std::string& name, const std::string& value) {
             static const std::map<std::string, ShadowType> kTypes = {
                 {"stand-alone", ShadowType::StandAlone},
                 {"adjacent-walls", ShadowType::AdjacentWalls},
                 {"none", ShadowType::NoShadows},
             };
             const auto found = kTypes.find(value);
             if (found == kTypes.end()) {
                 error = name + " " + Quoted(value) +
                         " is not a shadow type (allowed: stand-alone, adjacent-walls, none)";
                 return false;
             }
             options.Shadows = found->second;
             return true;
         }},
        {"--format",
         [&](const std::string& name, const std::string& value) {
             if (value == "bmp") {
                 options.Format = OutputFormat::Bmp;
             } else if (value == "png") {
                 options.Format = OutputFormat::Png;
             } else {
                 error = name + " " + Quoted(value) + " is not an output format (allowed: bmp, png)";
                 return false;
             }
             return true;
         }},
        {"--tiles",
         [&](const std::string& name, const std::string& value) {
             std::string why;
             const auto tiles = ParseTileList(value, why);
             if (!tiles) {
                 error = name + " " + Quoted(value) + ": " + why + " (" + kTileListRule + ")";
                 return false;
             }
             options.Tiles = *tiles;
             return true;
         }},
    };

    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (!options.Texture.empty()) {
                error = "unexpected argument " + Quoted(arg) + " (allowed: one TEXTURE)";
                return outcome;
            }
            if (arg.empty()) {
                error = "the TEXTURE path is empty (allowed: the path of a BMP file)";
                return outcome;
            }
            options.Texture = arg;
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (name == "--help" || name == "-h") {
            error = name + " takes no value (allowed: " + name + " alone)";
            return outcome;
        }
        const auto handler = handlers.find(name);
        if (handler == handlers.end()) {
            error = "unknown option " + Quoted(name) + " (allowed: " + kOptionNames + ")";
            return outcome;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = name + " needs a value (see --help)";
            return outcome;
        }
        if (!handler->second(name, value)) return outcome;
    }

    if (options.Texture.empty()) {
        error = "no TEXTURE given (usage: tesmoral-export TEXTURE --out DIR [options]; see --help)";
        return outcome;
    }
    if (options.OutDir.empty()) {
        error = "--out DIR is required (usage: tesmoral-export TEXTURE --out DIR [options]; see --help)";
        return outcome;
    }
    if (!options.TilesetFile.empty() && options.Format != OutputFormat::Png) {
        error = "--tileset needs --format png (allowed with PNG tiles only: BMP tiles have no transparency)";
        return outcome;
    }
    if (!options.MapFile.empty()) {
        if (options.TilesetFile.empty()) {
            error = "--example-map needs --tileset FILE.tsx (the map is drawn with that tileset)";
            return outcome;
        }
        std::string missing;
        for (int k : ExampleMapTiles()) {
            if (!options.Tiles[size_t(k - 1)]) missing += (missing.empty() ? "" : ",") + std::to_string(k);
        }
        if (!missing.empty()) {
            error = "--example-map needs tiles " + missing +
                    " (allowed: add them to --tiles, or leave --tiles out for all fifteen)";
            return outcome;
        }
    }
    outcome.Options = options;
    return outcome;
}

std::string ExportUsage() {
    return R"(Usage: tesmoral-export TEXTURE --out DIR [options]

Renders the fifteen isometric wall tiles of a texture (a BMP file) without the
window and writes them into DIR as junct01 .. junct15. With the same texture
and settings the BMP files are byte for byte the files the window saves.

Tiles: 1 Right Facing Wall, 2 Left Facing Wall, 3-6 Tee Junction #1-#4,
       7 X Junction, 8-11 Corner #1-#4, 12-15 Half Wall #1-#4.

Options:
  --out DIR             folder for the tile files; created with its parents
                        when missing (required)
  --height N            wall height in pixels, 16..132 (default 64)
  --thickness N         wall thickness in layers, 1..16 (default 3)
  --shadow-length N     shadow length in pixels, 32..132 (default 32);
                        ignored under --shadow-type none
  --shadow-type TYPE    stand-alone (default), adjacent-walls or none
  --tiles LIST          the tiles to write, e.g. 1,3,8-11 (default: all 15)
  --strip FILE          also write the preview strip (all fifteen tiles side
                        by side, 10 pixels apart) as one sprite sheet, in the
                        chosen format
  --format bmp|png      bmp (default): 24-bit BMP files on white, as the
                        window saves them. png: 8-bit RGBA PNG files where
                        every wall pixel and every black shadow square is
                        opaque and everything else is fully transparent
  --tileset FILE.tsx    (png only) also write a Tiled tileset of the written
                        tiles for a 2:1 isometric map with 64 x 32 cells; each
                        tile is offset so that its walls stand on cell edges
  --example-map FILE.tmx
                        (needs --tileset and the tiles 1-11 and 13) also
                        write a small isometric map that uses the tileset: a
                        closed room with its four corners, a tee on each
                        side, an X junction in the middle and a half wall.
                        Corner #3 and Corner #4 sit on layers of their own
                        whose offsets line them up with the other tiles
  --help                show this text

Exit status: 0 on success, 1 when the texture cannot be read or a file cannot
be written, 2 for a wrong command line.
)";
}

}  // namespace tesmoral::exporter
