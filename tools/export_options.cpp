#include "tools/export_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>

#include "engine/engine_atlas.h"
#include "engine/engine_export.h"
#include "render/file_replace.h"

namespace tesmoral::exporter {

namespace {

constexpr const char* kTileListRule =
    "allowed: tile numbers 1..15 and ranges a-b with a <= b, separated by commas, e.g. 1,3,8-11";
constexpr const char* kUsageLine = " (usage: tesmoral-export TEXTURE --out DIR [options]; see --help)";

// A wrong command line; what() is the one line that ParseExportOptions reports.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Whether an argument reads as an option: a dash and at least one more character.
bool LooksLikeOption(const std::string& arg) { return arg.size() >= 2 && arg[0] == '-'; }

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

// What an option does with its value: stores it in the options, or throws a
// CommandLineError that names the option, the value and what is allowed.
using ValueReader = std::function<void(const std::string& name, const std::string& value)>;

ValueReader PathInto(std::string& target) {
    return [&target](const std::string& name, const std::string& value) {
        if (value.empty()) throw CommandLineError(name + " needs a non-empty path");
        target = value;
    };
}

// An integer within [low, high].
ValueReader RangedInto(int32_t low, int32_t high, int32_t& target) {
    return [low, high, &target](const std::string& name, const std::string& value) {
        const std::string allowed = "(allowed: " + std::to_string(low) + ".." + std::to_string(high) + ")";
        if (!IsWholeNumber(value)) throw CommandLineError(name + " " + Quoted(value) + " is not a whole number " + allowed);
        const std::optional<int64_t> number = WholeNumberValue(value);
        if (!number || *number < low || *number > high) {
            throw CommandLineError(name + " " + value + " is out of range " + allowed);
        }
        target = int32_t(*number);
    };
}

ValueReader ShadowTypeInto(ShadowType& target) {
    return [&target](const std::string& name, const std::string& value) {
        static const std::map<std::string, ShadowType> kTypes = {
            {"stand-alone", ShadowType::StandAlone},
            {"adjacent-walls", ShadowType::AdjacentWalls},
            {"none", ShadowType::NoShadows},
        };
        const auto found = kTypes.find(value);
        if (found == kTypes.end()) {
            throw CommandLineError(name + " " + Quoted(value) +
                                   " is not a shadow type (allowed: stand-alone, adjacent-walls, none)");
        }
        target = found->second;
    };
}

ValueReader FormatInto(OutputFormat& target) {
    return [&target](const std::string& name, const std::string& value) {
        if (value == "bmp") {
            target = OutputFormat::Bmp;
        } else if (value == "png") {
            target = OutputFormat::Png;
        } else {
            throw CommandLineError(name + " " + Quoted(value) + " is not an output format (allowed: bmp, png)");
        }
    };
}

ValueReader TilesInto(std::array<bool, kTileCount>& target) {
    return [&target](const std::string& name, const std::string& value) {
        std::string why;
        const auto tiles = ParseTileList(value, why);
        if (!tiles) throw CommandLineError(name + " " + Quoted(value) + ": " + why + " (" + kTileListRule + ")");
        target = *tiles;
    };
}

// The options that take a value, in the order that messages list them.
std::vector<std::pair<std::string, ValueReader>> ValueOptions(ExportOptions& o) {
    using S = WallSettings;
    return {
        {"--out", PathInto(o.OutDir)},
        {"--height", RangedInto(S::kMinHeight, S::kMaxHeight, o.Settings.Height)},
        {"--thickness", RangedInto(S::kMinThickness, S::kMaxThickness, o.Settings.Thickness)},
        {"--shadow-length", RangedInto(S::kMinShadowLength, S::kMaxShadowLength, o.Settings.ShadowLength)},
        {"--shadow-type", ShadowTypeInto(o.Settings.Shadows)},
        {"--tiles", TilesInto(o.Tiles)},
        {"--strip", PathInto(o.StripFile)},
        {"--format", FormatInto(o.Format)},
        {"--tileset", PathInto(o.TilesetFile)},
        {"--example-map", PathInto(o.MapFile)},
        {"--godot", PathInto(o.GodotFile)},
        {"--godot-scene", PathInto(o.GodotSceneFile)},
        {"--preview", PathInto(o.PreviewFile)},
        {"--plan", PathInto(o.PlanFile)},
        {"--low-height", RangedInto(S::kMinHeight, S::kMaxHeight, o.LowHeight)},
        {"--floor-texture", PathInto(o.FloorTexture)},
    };
}

// The options that take no value.
std::vector<std::pair<std::string, bool*>> FlagOptions(ExportOptions& o) { return {{"--cut-away", &o.CutAway}}; }

// The command line as CLI11 reads it: the options that take a value and the
// one positional TEXTURE, with this program's own messages for what CLI11
// refuses or leaves over. Parse throws a CommandLineError for the first fault
// on the line, reading from the left.
class CommandLine {
public:
    explicit CommandLine(ExportOptions& options) {
        app_.set_help_flag();  // --help is answered before parsing: it wins over any fault
        app_.allow_extras();   // unknown options and a second TEXTURE get our messages
        app_.validate_positionals();
        for (auto& [name, read] : ValueOptions(options)) AddValueOption(name, std::move(read));
        for (auto& [name, target] : FlagOptions(options)) AddFlag(name, *target);
        AddTexture(options.Texture);
    }

    void Parse(const std::vector<std::string>& args) {
        std::vector<std::string> reversed = SplitEmptyValues(args);
        std::reverse(reversed.begin(), reversed.end());  // CLI11 takes the arguments from the back
        try {
            app_.parse(reversed);
        } catch (const CommandLineError& error) {
            Refuse(error.what());
        } catch (const CLI::ArgumentMismatch&) {
            // CLI11 ran out of arguments: the last one is an option with no value.
            const std::string& name = args.back();
            Refuse(given_.contains(name) ? GivenTwice(name) : name + " needs a value (see --help)");
        } catch (const CLI::ParseError& error) {
            Refuse(error.what());  // nothing else is expected from CLI11 here; its own words then
        }
        if (const std::optional<std::string> fault = LeftoverFault()) throw CommandLineError(*fault);
    }

private:
    static std::string GivenTwice(const std::string& name) {
        return name + " is given twice (allowed: each option once)";
    }

    // Each value is read as soon as CLI11 meets it, so that a fault earlier
    // on the line is reported before one later on.
    void AddValueOption(const std::string& name, ValueReader read) {
        const auto callback = [this, name, read = std::move(read)](const CLI::results_t& values) {
            if (!given_.insert(name).second) throw CommandLineError(GivenTwice(name));
            read(name, values.back());
            return true;
        };
        app_.add_option(name, callback)->expected(1)->trigger_on_parse();
    }

    // A flag, true once given; given twice, refused as a value option is.
    void AddFlag(const std::string& name, bool& target) {
        flags_.insert(name);
        app_.add_flag_callback(name, [this, name, &target] {
            if (!given_.insert(name).second) throw CommandLineError(GivenTwice(name));
            target = true;
        })->trigger_on_parse()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }

    // Before "--" an argument that reads as an option is no TEXTURE, even one
    // that CLI11 takes for a negative number ("-5"): refused here, CLI11
    // leaves it over and it is reported as an unknown option.
    void AddTexture(std::string& texture) {
        const auto check = [this](const std::string& value) -> std::string {
            if (value.empty()) throw CommandLineError("the TEXTURE path is empty (allowed: the path of a BMP or PNG file)");
            return LooksLikeOption(value) && !OptionsEnded() ? "an option, not a TEXTURE" : "";
        };
        app_.add_option("TEXTURE", texture)->check(check);
    }

    // Whether a "--" has ended the options: CLI11 keeps it with the leftovers.
    bool OptionsEnded() const {
        const std::vector<std::string> leftovers = app_.remaining();
        return std::find(leftovers.begin(), leftovers.end(), "--") != leftovers.end();
    }

    // Whether arg is the bare name of an option that takes a value.
    bool TakesValue(const std::string& arg) const {
        return arg.size() > 2 && arg.starts_with("--") && !flags_.contains(arg) && app_.get_option_no_throw(arg) != nullptr;
    }

    // CLI11 reads "--name=" as "--name" alone and takes its value from the
    // next argument. Splits it into "--name" and "", so that an empty value
    // is refused as such. Stops where "--" ends the options.
    std::vector<std::string> SplitEmptyValues(const std::vector<std::string>& args) const {
        std::vector<std::string> split;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--") {
                split.insert(split.end(), args.begin() + std::ptrdiff_t(i), args.end());
                break;
            }
            split.push_back(arg);
            if (TakesValue(arg) && i + 1 < args.size()) {
                split.push_back(args[++i]);  // a value, whatever it reads as
            } else if (arg.ends_with('=') && TakesValue(arg.substr(0, arg.size() - 1))) {
                split.back().pop_back();
                split.emplace_back();
            }
        }
        return split;
    }

    // The first fault among the arguments CLI11 left over, which it keeps in
    // the order given: an unknown option before "--", or an argument after the
    // TEXTURE. The first "--" is the end of the options, no fault.
    std::optional<std::string> LeftoverFault() const {
        bool ended = false;
        for (const std::string& arg : app_.remaining()) {
            if (!ended && arg == "--") {
                ended = true;
            } else if (!ended && LooksLikeOption(arg)) {
                return UnknownOption(arg.substr(0, arg.find('=')));
            } else {
                return "unexpected argument " + Quoted(arg) + " (allowed: one TEXTURE)";
            }
        }
        return std::nullopt;
    }

    std::string UnknownOption(const std::string& name) const {
        if (name == "--help" || name == "-h") return name + " takes no value (allowed: " + name + " alone)";
        std::string names;
        for (const CLI::Option* option : app_.get_options()) {
            if (!option->get_positional()) names += option->get_name() + ", ";
        }
        return "unknown option " + Quoted(name) + " (allowed: " + names + "--help)";
    }

    // A fault found where parsing stopped comes after any among the leftovers.
    [[noreturn]] void Refuse(const std::string& message) const {
        throw CommandLineError(LeftoverFault().value_or(message));
    }

    CLI::App app_{"", "tesmoral-export"};
    std::set<std::string> given_;
    std::set<std::string> flags_;
};

// --help (or -h) before "--" wins over everything else on the line.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") return false;
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

void RequireTextureAndFolder(const ExportOptions& o) {
    if (o.Texture.empty()) throw CommandLineError(std::string("no TEXTURE given") + kUsageLine);
    if (o.OutDir.empty()) throw CommandLineError(std::string("--out DIR is required") + kUsageLine);
}

// Refuses an output that needs another option the line leaves out. The
// tileset and the map draw with the engine atlas, which holds every tile,
// so they need neither PNG tiles nor any tile in --tiles.
void CheckOutputNeeds(const ExportOptions& o) {
    if (!o.PlanFile.empty() && o.MapFile.empty() && o.GodotSceneFile.empty() && o.PreviewFile.empty()) {
        throw CommandLineError(
            "--plan needs --example-map, --godot-scene or --preview (the plan is the room they show)");
    }
    if (o.CutAway && o.MapFile.empty() && o.GodotSceneFile.empty() && o.PreviewFile.empty()) {
        throw CommandLineError(
            "--cut-away needs --example-map, --godot-scene or --preview (they show the room cut away)");
    }
    if (o.LowHeight > o.Settings.Height) {
        throw CommandLineError("--low-height " + std::to_string(o.LowHeight) + " is higher than the wall height (allowed: " +
                               std::to_string(WallSettings::kMinHeight) + ".." + std::to_string(o.Settings.Height) + ")");
    }
    if (!o.GodotSceneFile.empty() && o.GodotFile.empty()) {
        throw CommandLineError("--godot-scene needs --godot FILE.tres (the scene is painted with that tile set)");
    }
    if (o.MapFile.empty()) return;
    if (o.TilesetFile.empty()) {
        throw CommandLineError("--example-map needs --tileset FILE.tsx (the map is drawn with that tileset)");
    }
}

namespace fs = std::filesystem;

// A path as the file system will take it, for telling two names of one file
// apart without touching the disk: absolute, with dot segments resolved.
std::string Normalised(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? fs::path(path) : absolute).lexically_normal().generic_string();
}

struct NamedFile {
    std::string What;  // as messages name it
    std::string Path;
};

// The files written besides the tiles.
std::vector<NamedFile> OutputFiles(const ExportOptions& o) {
    std::vector<NamedFile> outputs;
    const auto add = [&outputs](const std::string& what, const std::string& path) {
        if (!path.empty()) outputs.push_back({what, path});
    };
    add("--strip", o.StripFile);
    add("--tileset", o.TilesetFile);
    add("--example-map", o.MapFile);
    add("--godot", o.GodotFile);
    if (!o.GodotFile.empty()) add("the atlas of --godot", engine::GodotAtlasFile(o.GodotFile));
    if (!o.TilesetFile.empty() && (o.GodotFile.empty() || engine::AtlasFileFor(o.TilesetFile) != engine::GodotAtlasFile(o.GodotFile))) {
        add("the atlas of --tileset", engine::AtlasFileFor(o.TilesetFile));
    }
    add("--godot-scene", o.GodotSceneFile);
    add("--preview", o.PreviewFile);
    return outputs;
}

// The files that no output may replace: the inputs and the tiles written.
std::vector<NamedFile> ProtectedFiles(const ExportOptions& o) {
    std::vector<NamedFile> files = {{"the TEXTURE", o.Texture}, {"--plan", o.PlanFile}, {"--floor-texture", o.FloorTexture}};
    for (int k = 1; k <= kTileCount; ++k) {
        if (!o.Tiles[size_t(k - 1)]) continue;
        const std::string name = o.Format == OutputFormat::Png ? engine::EngineTileFileName(k) : TileFileName(k);
        files.push_back({"tile " + std::to_string(k), o.OutDir + "/" + name});
    }
    return files;
}

// Refuses, by what the files are rather than by their names, an output or a
// tile that is the same file as another output, the texture or the plan: a
// link, or a path through a folder link, names the file it leads to. Files
// whose folder does not exist yet are new and told apart by name above.
void CheckDistinctIdentities(const ExportOptions& o) {
    struct Identified {
        NamedFile File;
        FileIdentity Identity;
    };
    const auto identify = [](const std::vector<NamedFile>& files) {
        std::vector<Identified> identified;
        for (const NamedFile& file : files) {
            if (file.Path.empty()) continue;
            if (const std::optional<FileIdentity> identity = IdentifyFile(file.Path)) {
                identified.push_back({file, *identity});
            }
        }
        return identified;
    };
    const std::vector<NamedFile> all = ProtectedFiles(o);
    const std::vector<Identified> inputs = identify({all[0], all[1], all[2]});
    const std::vector<Identified> tiles = identify(std::vector<NamedFile>(all.begin() + 3, all.end()));
    const std::vector<Identified> outputs = identify(OutputFiles(o));
    const auto is = [](const Identified& written, const Identified& other) {
        return written.File.What + " " + Quoted(written.File.Path) + " is " + other.File.What + " " +
               Quoted(other.File.Path) + " (allowed: a file of its own for each output)";
    };
    for (const Identified& tile : tiles) {
        for (const Identified& input : inputs) {
            if (tile.Identity == input.Identity) throw CommandLineError(is(tile, input));
        }
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (outputs[j].Identity == outputs[i].Identity) {
                throw CommandLineError(outputs[j].File.What + " " + Quoted(outputs[j].File.Path) + " and " +
                                       outputs[i].File.What + " " + Quoted(outputs[i].File.Path) +
                                       " name the same file (allowed: a file of its own for each)");
            }
        }
        for (const std::vector<Identified>* others : {&inputs, &tiles}) {
            for (const Identified& other : *others) {
                if (other.Identity == outputs[i].Identity) throw CommandLineError(is(outputs[i], other));
            }
        }
    }
}

// Refuses an output file that another output, an input or a written tile
// also names.
void CheckDistinctFiles(const ExportOptions& o) {
    const std::vector<NamedFile> outputs = OutputFiles(o);
    const std::vector<NamedFile> others = ProtectedFiles(o);
    for (size_t i = 0; i < outputs.size(); ++i) {
        const std::string path = Normalised(outputs[i].Path);
        for (size_t j = 0; j < i; ++j) {
            if (Normalised(outputs[j].Path) == path) {
                throw CommandLineError(outputs[j].What + " and " + outputs[i].What + " name the same file " +
                                       Quoted(outputs[i].Path) + " (allowed: a file of its own for each)");
            }
        }
        for (const NamedFile& other : others) {
            if (!other.Path.empty() && Normalised(other.Path) == path) {
                throw CommandLineError(outputs[i].What + " " + Quoted(outputs[i].Path) + " is " + other.What +
                                       " (allowed: a file of its own for each output)");
            }
        }
    }
}

// The tile names from the catalogue, wrapped at 78 columns.
std::string TileNamesParagraph() {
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
    return tiles;
}

// The lines of the options that set how the walls are drawn, with their ranges.
std::string SettingOptionLines() {
    using S = WallSettings;
    const auto range = [](int32_t low, int32_t high, int32_t fallback) {
        return std::to_string(low) + ".." + std::to_string(high) + " (default " + std::to_string(fallback) + ")";
    };
    return R"(  --out DIR             folder for the tile files; created with its parents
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
)";
}

// The lines of the options that choose what is written besides the tiles.
constexpr const char* kOutputOptionLines = R"(  --strip FILE          also write the preview strip (all fifteen tiles side
                        by side, 10 pixels apart) as one sprite sheet, in the
                        chosen format
  --format bmp|png      bmp (default): 24-bit BMP files on white, as the
                        window saves them. png: 8-bit RGBA PNG files for game
                        engines: wall pixels and black shadow squares opaque,
                        everything else transparent, every tile on one shared
                        canvas (even width and height) with its junction, the
                        point where its walls meet, on the same pixel
  --tileset FILE.tsx    also write a Tiled tileset for a 2:1 isometric map
                        with 64 x 32 cells over its atlas FILE.png beside it
                        (the whole room kit and its shadows, whatever
                        --format and --tiles say), with edge wang sets
                        "Walls" and "Low walls": the terrain brush joins the
                        walls as it paints
  --example-map FILE.tmx
                        (needs --tileset) also write a Tiled map of the room:
                        a "Floor" layer under a "Shadows" and a "Walls" layer,
                        each wall cell's tile chosen by its wall neighbours
  --godot FILE.tres     also write a Godot 4 TileSet of the whole room kit
                        and its shadows, with Match Sides terrains "Wall"
                        and "Low wall", and its atlas FILE.png beside it
  --godot-scene FILE.tscn
                        (needs --godot) also write a Godot 4 scene of the
                        room: a "Floor" layer under a "Shadows" layer under
                        a y-sorted "Walls" layer over that TileSet, with
                        nearest filtering
  --preview FILE.png    also write the room as one picture, drawn as the map
                        editor draws the example map
  --plan FILE.txt       the room for --example-map, --godot-scene and
                        --preview instead of the built-in one: one line per
                        map row, '#' a wall, 'D' a doorway, 'W' a window
                        (each in a straight run of wall), '.' floor, a space
                        open ground; a wall with no wall beside it is a post;
                        at most 256 x 256 cells
  --low-height N        the height of the low walls of the kit (16 up to
                        the wall height; default 16)
  --floor-texture FILE  the floor's texture (a BMP or PNG file), laid once
                        per cell so that the floor runs on without a seam;
                        default a plain grey floor
  --cut-away            draw the map, scene and preview with the near walls
                        (those with floor behind them) low, so that the
                        viewer sees into every room
  --help                show this text
)";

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
    if (AsksForHelp(args)) {
        options.Help = true;
        outcome.Options = options;
        return outcome;
    }
    try {
        CommandLine commandLine(options);
        commandLine.Parse(args);
        RequireTextureAndFolder(options);
        CheckOutputNeeds(options);
        CheckDistinctFiles(options);
        CheckDistinctIdentities(options);
        outcome.Options = options;
    } catch (const CommandLineError& error) {
        outcome.Error = error.what();
    }
    return outcome;
}

std::string ExportUsage() {
    return R"(Usage: tesmoral-export TEXTURE --out DIR [options]

Renders the fifteen isometric wall tiles of a texture (a BMP or PNG file)
without the window and writes them into DIR as junct01 .. junct15. With the
same texture and settings the BMP files are byte for byte the files the window
saves.

)" + TileNamesParagraph() + "\n\nOptions:\n" + SettingOptionLines() + kOutputOptionLines + R"(
Each option may be given once, and no two outputs may name the same file.

Exit status: 0 on success, 1 when the texture or the plan cannot be read or a
file cannot be written, 2 for a wrong command line.
)";
}

}  // namespace tesmoral::exporter
