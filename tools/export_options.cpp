#include "tools/export_options.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <system_error>

#include "engine/engine_export.h"
#include "engine/floor_plan.h"

namespace tesmoral::exporter {

namespace {

constexpr const char* kTileListRule =
    "allowed: tile numbers 1..15 and ranges a-b with a <= b, separated by commas, e.g. 1,3,8-11";
constexpr const char* kOptionNames =
    "--out, --height, --thickness, --shadow-length, --shadow-type, --tiles, --strip, --format, --tileset, "
    "--example-map, --godot, --preview, --plan, --help";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Whether text is a whole decimal number: digits with an optional minus sign
// and nothing around them, however many digits.
bool IsWholeNumber(const std::string& text) {
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == digits) return false;
    for (size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// The value of a whole number, or nothing when it does not fit in 64 bits
// (and so lies outside every range an option allows).
std::optional<int64_t> WholeNumberValue(const std::string& text) {
    int64_t value = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

// Reads an integer option within [low, high]; sets error and returns false otherwise.
bool ReadRanged(const std::string& name, const std::string& text, int32_t low, int32_t high, int32_t& out,
                std::string& error) {
    const std::string allowed = "(allowed: " + std::to_string(low) + ".." + std::to_string(high) + ")";
    if (!IsWholeNumber(text)) {
        error = name + " " + Quoted(text) + " is not a whole number " + allowed;
        return false;
    }
    const std::optional<int64_t> value = WholeNumberValue(text);
    if (!value || *value < low || *value > high) {
        error = name + " " + text + " is out of range " + allowed;
        return false;
    }
    out = int32_t(*value);
    return true;
}

// One tile number of a list, 1..15.
std::optional<int> ReadTileNumber(const std::string& text, std::string& why) {
    bool digits = !text.empty();
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        why = Quoted(text) + " is not a tile number";
        return std::nullopt;
    }
    const std::optional<int64_t> value = WholeNumberValue(text);
    if (!value || *value < 1 || *value > kTileCount) {
        why = "tile " + text + " is out of range";
        return std::nullopt;
    }
    return int(*value);
}

namespace fs = std::filesystem;

// A path as the file system will take it, for telling two names of one file
// apart without touching the disk: absolute, with dot segments resolved.
std::string Normalised(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? fs::path(path) : absolute).lexically_normal().generic_string();
}

// Refuses an output file that another output, an input or a written tile
// also names; sets error and returns false then.
bool CheckDistinctFiles(const ExportOptions& o, std::string& error) {
    struct Named {
        std::string What;
        std::string Path;
    };
    std::vector<Named> outputs;
    const auto add = [&outputs](const std::string& what, const std::string& path) {
        if (!path.empty()) outputs.push_back({what, path});
    };
    add("--strip", o.StripFile);
    add("--tileset", o.TilesetFile);
    add("--example-map", o.MapFile);
    add("--godot", o.GodotFile);
    if (!o.GodotFile.empty()) add("the atlas of --godot", engine::GodotAtlasFile(o.GodotFile));
    add("--preview", o.PreviewFile);

    std::vector<Named> others = {{"the TEXTURE", o.Texture}, {"--plan", o.PlanFile}};
    for (int k = 1; k <= kTileCount; ++k) {
        if (!o.Tiles[size_t(k - 1)]) continue;
        const std::string name = o.Format == OutputFormat::Png ? engine::EngineTileFileName(k) : TileFileName(k);
        others.push_back({"tile " + std::to_string(k), o.OutDir + "/" + name});
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
        const std::string path = Normalised(outputs[i].Path);
        for (size_t j = 0; j < i; ++j) {
            if (Normalised(outputs[j].Path) == path) {
                error = outputs[j].What + " and " + outputs[i].What + " name the same file " +
                        Quoted(outputs[i].Path) + " (allowed: a file of its own for each)";
                return false;
            }
        }
        for (const Named& other : others) {
            if (!other.Path.empty() && Normalised(other.Path) == path) {
                error = outputs[i].What + " " + Quoted(outputs[i].Path) + " is " + other.What +
                        " (allowed: a file of its own for each output)";
                return false;
            }
        }
    }
    return true;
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
        {"--godot", path(options.GodotFile)},
        {"--preview", path(options.PreviewFile)},
        {"--plan", path(options.PlanFile)},
        {"--height",
         [&](const std::string& name, const std::string& value) {
             return ReadRanged(name, value, WallSettings::kMinHeight, WallSettings::kMaxHeight,
                               options.Settings.Height, error);
         }},
        {"--thickness",
         [&](const std::string& name, const std::string& value) {
             return ReadRanged(name, value, WallSettings::kMinThickness, WallSettings::kMaxThickness,
                               options.Settings.Thickness, error);
         }},
        {"--shadow-length",
         [&](const std::string& name, const std::string& value) {
             return ReadRanged(name, value, WallSettings::kMinShadowLength, WallSettings::kMaxShadowLength,
                               options.Settings.ShadowLength, error);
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
             options.Settings.Shadows = found->second;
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

    std::set<std::string> given;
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
        if (!given.insert(name).second) {
            error = name + " is given twice (allowed: each option once)";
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
    if (!options.PlanFile.empty() && options.MapFile.empty() && options.PreviewFile.empty()) {
        error = "--plan needs --example-map or --preview (the plan is the room they show)";
        return outcome;
    }
    if (!options.MapFile.empty()) {
        if (options.TilesetFile.empty()) {
            error = "--example-map needs --tileset FILE.tsx (the map is drawn with that tileset)";
            return outcome;
        }
        // The tiles a plan from a file uses are known once it is read.
        std::string missing;
        for (int k : options.PlanFile.empty() ? engine::TilesUsed(engine::BuiltInRoom()) : std::vector<int>{}) {
            if (!options.Tiles[size_t(k - 1)]) missing += (missing.empty() ? "" : ",") + std::to_string(k);
        }
        if (!missing.empty()) {
            error = "--example-map needs tiles " + missing +
                    " (allowed: add them to --tiles, or leave --tiles out for all fifteen)";
            return outcome;
        }
    }
    if (!CheckDistinctFiles(options, error)) return outcome;
    outcome.Options = options;
    return outcome;
}

std::string ExportUsage() {
    using S = WallSettings;
    const auto range = [](int32_t low, int32_t high, int32_t fallback) {
        return std::to_string(low) + ".." + std::to_string(high) + " (default " + std::to_string(fallback) + ")";
    };
    // The tile names from the catalogue, wrapped at 78 columns.
    std::string tiles = "Tiles:";
    size_t lineStart = 0;
    for (const TileInfo& tile : TileCatalogue()) {
        const std::string entry = std::to_string(tile.Number) + " " + tile.DisplayName +
                                  (tile.Number == kTileCount ? "." : ",");
        if (tiles.size() - lineStart + 1 + entry.size() > 78) {
            tiles += "\n      ";
            lineStart = tiles.size() - 6;
        }
        tiles += " " + entry;
    }
    return R"(Usage: tesmoral-export TEXTURE --out DIR [options]

Renders the fifteen isometric wall tiles of a texture (a BMP file) without the
window and writes them into DIR as junct01 .. junct15. With the same texture
and settings the BMP files are byte for byte the files the window saves.

)" + tiles + R"(

Options:
  --out DIR             folder for the tile files; created with its parents
                        when missing (required)
  --height N            wall height in pixels, )" +
           range(S::kMinHeight, S::kMaxHeight, S::kDefaultHeight) + R"(
  --thickness N         wall thickness in layers, )" +
           range(S::kMinThickness, S::kMaxThickness, S::kDefaultThickness) + R"(
  --shadow-length N     shadow length in pixels, )" +
           range(S::kMinShadowLength, S::kMaxShadowLength, S::kDefaultShadowLength) + R"(;
                        ignored under --shadow-type none
  --shadow-type TYPE    stand-alone (default), adjacent-walls or none
  --tiles LIST          the tiles to write, e.g. 1,3,8-11 (default: all 15)
  --strip FILE          also write the preview strip (all fifteen tiles side
                        by side, 10 pixels apart) as one sprite sheet, in the
                        chosen format
  --format bmp|png      bmp (default): 24-bit BMP files on white, as the
                        window saves them. png: 8-bit RGBA PNG files for game
                        engines: wall pixels and black shadow squares opaque,
                        everything else transparent, every tile on one shared
                        canvas (even width and height) with its junction, the
                        point where its walls meet, on the same pixel
  --tileset FILE.tsx    (png only) also write a Tiled tileset of the written
                        tiles for a 2:1 isometric map with 64 x 32 cells, with
                        an edge wang set "Walls": the terrain brush joins the
                        walls as it paints
  --example-map FILE.tmx
                        (needs --tileset) also write a Tiled map of the room
                        on one layer, each cell's tile chosen by its wall
                        neighbours
  --godot FILE.tres     also write a Godot 4 TileSet with a Match Sides
                        terrain "Wall", and its atlas FILE.png beside it
  --preview FILE.png    also write the room as one picture, drawn as the map
                        editor draws the example map
  --plan FILE.txt       the room for --example-map and --preview instead of
                        the built-in one: one line per map row, '#' a wall,
                        '.' or a space empty; every wall needs a wall beside
                        it; at most 256 x 256 cells
  --help                show this text

Each option may be given once, and no two outputs may name the same file.

Exit status: 0 on success, 1 when the texture or the plan cannot be read or a
file cannot be written, 2 for a wrong command line.
)";
}

}  // namespace tesmoral::exporter
