/*
 * Feeds argument lists straight to ParseExportOptions and checks the outcome, which holds either
 * the options read or one line of error. No exporter is run and no file is made, so names such as
 * w.bmp and d serve only as text. Tables of faults mostly add their arguments to a complete
 * command line, so that the fault comes from the added part. Messages are compared whole, which
 * means that a new option or a changed limit has to be carried into the tables as well.
 */
#include "tools/export_options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tesmoral::exporter {
namespace {

using Args = std::vector<std::string>;

// Tile k sits at index k - 1, so {1, 3} sets slots 0 and 2; the empty braces start the rest as
// false. The numbers are not checked and must lie in 1..kTileCount.
std::array<bool, kTileCount> Tiles(std::initializer_list<int> numbers) {
    std::array<bool, kTileCount> tiles{};
    for (int k : numbers) tiles[size_t(k - 1)] = true;
    return tiles;
}

TEST(ExportOptions, DefaultsAreTheWindowDefaults) {
    const ParseOutcome outcome = ParseExportOptions({"wall.bmp", "--out", "tiles"});
    // ASSERT ends the test here when Options is empty, since the next line dereferences it; the
    // parser's message is then shown.
    ASSERT_TRUE(outcome.Options) << outcome.Error;
    const ExportOptions& o = *outcome.Options;
    EXPECT_EQ(o.Texture, "wall.bmp");
    EXPECT_EQ(o.OutDir, "tiles");
    EXPECT_EQ(o.Settings.Height, 64);
    EXPECT_EQ(o.Settings.Thickness, 3);
    EXPECT_EQ(o.Settings.ShadowLength, 32);
    EXPECT_EQ(o.Settings.Shadows, ShadowType::StandAlone);
    EXPECT_EQ(o.Tiles, ExportOptions::AllTiles());
    EXPECT_EQ(o.Format, OutputFormat::Bmp);
    EXPECT_TRUE(o.StripFile.empty());
    EXPECT_TRUE(o.TilesetFile.empty());
    EXPECT_TRUE(o.MapFile.empty());
    EXPECT_TRUE(o.GodotFile.empty());
    EXPECT_TRUE(o.GodotSceneFile.empty());
    EXPECT_TRUE(o.PreviewFile.empty());
    EXPECT_TRUE(o.PlanFile.empty());
    EXPECT_FALSE(o.Help);
}

// The options mix --name value with --name=value, and the TEXTURE stands among them, not first.
// Height 132, thickness 16 and shadow length 132 are the top of their ranges, so the upper bounds
// are included.
TEST(ExportOptions, ReadsEveryOptionInBothForms) {
    const ParseOutcome outcome = ParseExportOptions({"--height=132", "--thickness", "16", "--shadow-length=132",
                                                     "--shadow-type", "adjacent-walls", "--tiles", "1,3,8-11",
                                                     "--strip", "s.png", "--format", "png", "--tileset", "t.tsx",
                                                     "--out=dir", "wall.bmp", "--example-map=m.tmx", "--godot",
                                                     "g.tres", "--preview", "p.png", "--plan", "room.txt",
                                                     "--godot-scene=r.tscn", "--low-height", "40",
                                                     "--floor-texture=f.png", "--cut-away"});
    ASSERT_TRUE(outcome.Options) << outcome.Error;
    const ExportOptions& o = *outcome.Options;
    EXPECT_EQ(o.Settings.Height, 132);
    EXPECT_EQ(o.Settings.Thickness, 16);
    EXPECT_EQ(o.Settings.ShadowLength, 132);
    EXPECT_EQ(o.Settings.Shadows, ShadowType::AdjacentWalls);
    EXPECT_EQ(o.Tiles, Tiles({1, 3, 8, 9, 10, 11}));
    EXPECT_EQ(o.StripFile, "s.png");
    EXPECT_EQ(o.Format, OutputFormat::Png);
    EXPECT_EQ(o.TilesetFile, "t.tsx");
    EXPECT_EQ(o.OutDir, "dir");
    EXPECT_EQ(o.Texture, "wall.bmp");
    EXPECT_EQ(o.MapFile, "m.tmx");
    EXPECT_EQ(o.GodotFile, "g.tres");
    EXPECT_EQ(o.GodotSceneFile, "r.tscn");
    EXPECT_EQ(o.PreviewFile, "p.png");
    EXPECT_EQ(o.PlanFile, "room.txt");
    // 40 is accepted because it lies between 16 and the wall height, which is 132 in this run.
    EXPECT_EQ(o.LowHeight, 40);
    EXPECT_EQ(o.FloorTexture, "f.png");
    EXPECT_TRUE(o.CutAway);
}

TEST(ExportOptions, LowestValuesAndNoShadows) {
    const ParseOutcome outcome = ParseExportOptions(
        {"w.bmp", "--out", "d", "--height", "16", "--thickness", "1", "--shadow-length", "32", "--shadow-type",
         "none"});
    ASSERT_TRUE(outcome.Options) << outcome.Error;
    EXPECT_EQ(outcome.Options->Settings.Height, 16);
    EXPECT_EQ(outcome.Options->Settings.Thickness, 1);
    // The length is kept as given, not set to 0, although the shadow type is none.
    EXPECT_EQ(outcome.Options->Settings.ShadowLength, 32);
    EXPECT_EQ(outcome.Options->Settings.Shadows, ShadowType::NoShadows);
}

TEST(ExportOptions, DoubleDashEndsTheOptions) {
    // Without the -- the last word would be refused as an unknown option, since it starts with
    // dashes.
    const ParseOutcome outcome = ParseExportOptions({"--out", "d", "--", "--odd-name.bmp"});
    ASSERT_TRUE(outcome.Options) << outcome.Error;
    EXPECT_EQ(outcome.Options->Texture, "--odd-name.bmp");
}

TEST(ExportOptions, HelpWinsOverEverythingElse) {
    // None of the rows has a TEXTURE or an --out, and the last has a height that is out of range
    // to the left of --help; the request for help still goes through.
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"--height", "999", "--help"}}) {
        const ParseOutcome outcome = ParseExportOptions(args);
        ASSERT_TRUE(outcome.Options);
        EXPECT_TRUE(outcome.Options->Help);
    }
}

TEST(ExportOptions, UsageNamesEveryOption) {
    const std::string usage = ExportUsage();
    for (const char* option : {"--out", "--height", "--thickness", "--shadow-length", "--shadow-type", "--tiles",
                               "--strip", "--format", "--tileset", "--example-map", "--godot", "--godot-scene",
                               "--preview", "--plan", "--low-height", "--floor-texture", "--cut-away", "--help",
                               "16..132", "1..16",
                               "32..132", "stand-alone", "adjacent-walls", "none", "bmp", "png"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

// One list text with what ParseTileList must make of it. A row fills either Tiles, with the
// numbers that end up marked, or Why, with the reason for the refusal, and leaves the other empty.
struct TileListCase {
    std::string Text;
    std::vector<int> Tiles;  // empty: the list is refused
    std::string Why;
};

TEST(ExportOptions, TileLists) {
    // Tiles are only marked, so repeats and mixed order do no harm: 8-8,3,3 gives {3, 8}. A range
    // is parted at its first dash, so -3 and 1- leave an empty part, reported as '', and 1-2-3
    // leaves 2-3 as its second part. Blanks are not skipped. 99999999999 is too large for 32 bits
    // and 9223372036854775808 is one too large for a signed 64-bit number; both must be called out
    // of range, not wrap round to some small tile.
    const std::vector<TileListCase> cases = {
        {"1,3,8-11", {1, 3, 8, 9, 10, 11}, ""},
        {"15", {15}, ""},
        {"1-15", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, ""},
        {"8-8,3,3", {3, 8}, ""},
        {"0", {}, "tile 0 is out of range"},
        {"16", {}, "tile 16 is out of range"},
        {"3-16", {}, "tile 16 is out of range"},
        {"3-1", {}, "range 3-1 runs backwards"},
        {"1,,2", {}, "empty entry"},
        {",1", {}, "empty entry"},
        {"1,", {}, "empty entry"},
        {"", {}, "the list is empty"},
        {"a", {}, "'a' is not a tile number"},
        {"1-", {}, "'' is not a tile number"},
        {"-3", {}, "'' is not a tile number"},
        {"1-2-3", {}, "'2-3' is not a tile number"},
        {" 1", {}, "' 1' is not a tile number"},
        {"99999999999", {}, "tile 99999999999 is out of range"},
        {"9223372036854775808", {}, "tile 9223372036854775808 is out of range"},
    };
    for (const TileListCase& c : cases) {
        std::string why;
        const auto tiles = ParseTileList(c.Text, why);
        // Only the bare reason is compared here, without the option's name and the rule that the
        // command line parser puts round it.
        if (c.Tiles.empty()) {
            EXPECT_FALSE(tiles) << c.Text;
            EXPECT_EQ(why, c.Why) << c.Text;
        } else {
            ASSERT_TRUE(tiles) << c.Text << ": " << why;
            std::array<bool, kTileCount> expected{};
            for (int k : c.Tiles) expected[size_t(k - 1)] = true;
            EXPECT_EQ(*tiles, expected) << c.Text;
        }
    }
}

// Extra follows a command line that is complete without it, so the fault named in Error comes from
// Extra.
struct ErrorCase {
    Args Extra;  // added after "w.bmp --out d"
    std::string Error;
};

TEST(ExportOptions, WrongCommandLinesGiveOneLineThatNamesTheRule) {
    // A --tiles message has three parts: the option with its value, the reason ParseTileList
    // gives, and this rule. For 3-1 that is --tiles '3-1': range 3-1 runs backwards, followed by
    // the text here.
    const std::string tileRule =
        " (allowed: tile numbers 1..15 and ranges a-b with a <= b, separated by commas, e.g. 1,3,8-11)";
    // A whole number of any size is called out of range, other text not a whole number:
    // -9223372036854775809, one below the lowest signed 64-bit value, is of the first kind, and
    // +64 of the second, as a plus sign is not taken. The upper bound of --low-height is the wall
    // height of the run: 65 is refused at the default 64, and 41 once --height is 40. --plan and
    // --cut-away need an output that shows the room, and --godot alone is not one.
    const std::vector<ErrorCase> cases = {
        {{"--height", "15"}, "--height 15 is out of range (allowed: 16..132)"},
        {{"--height", "133"}, "--height 133 is out of range (allowed: 16..132)"},
        {{"--height", "-5"}, "--height -5 is out of range (allowed: 16..132)"},
        {{"--height", "abc"}, "--height 'abc' is not a whole number (allowed: 16..132)"},
        {{"--height", "64.5"}, "--height '64.5' is not a whole number (allowed: 16..132)"},
        {{"--height", ""}, "--height '' is not a whole number (allowed: 16..132)"},
        {{"--height=99999999999999999999"}, "--height 99999999999999999999 is out of range (allowed: 16..132)"},
        {{"--height", "9223372036854775807"}, "--height 9223372036854775807 is out of range (allowed: 16..132)"},
        {{"--height", "-9223372036854775809"}, "--height -9223372036854775809 is out of range (allowed: 16..132)"},
        {{"--height", "-"}, "--height '-' is not a whole number (allowed: 16..132)"},
        {{"--height", "+64"}, "--height '+64' is not a whole number (allowed: 16..132)"},
        {{"--thickness", "0"}, "--thickness 0 is out of range (allowed: 1..16)"},
        {{"--thickness", "17"}, "--thickness 17 is out of range (allowed: 1..16)"},
        {{"--shadow-length", "31"}, "--shadow-length 31 is out of range (allowed: 32..132)"},
        {{"--shadow-length", "133"}, "--shadow-length 133 is out of range (allowed: 32..132)"},
        {{"--shadow-type", "dark"},
         "--shadow-type 'dark' is not a shadow type (allowed: stand-alone, adjacent-walls, none)"},
        {{"--format", "gif"}, "--format 'gif' is not an output format (allowed: bmp, png)"},
        {{"--tiles", "0"}, "--tiles '0': tile 0 is out of range" + tileRule},
        {{"--tiles", "16"}, "--tiles '16': tile 16 is out of range" + tileRule},
        {{"--tiles", "3-1"}, "--tiles '3-1': range 3-1 runs backwards" + tileRule},
        {{"--tiles", "1,,2"}, "--tiles '1,,2': empty entry" + tileRule},
        {{"--bogus"},
         "unknown option '--bogus' (allowed: --out, --height, --thickness, --shadow-length, --shadow-type, --tiles, "
         "--strip, --format, --tileset, --example-map, --godot, --godot-scene, --preview, --plan, --low-height, "
         "--floor-texture, --cut-away, --help)"},
        {{"-x", "1"},
         "unknown option '-x' (allowed: --out, --height, --thickness, --shadow-length, --shadow-type, --tiles, "
         "--strip, --format, --tileset, --example-map, --godot, --godot-scene, --preview, --plan, --low-height, "
         "--floor-texture, --cut-away, --help)"},
        {{"--height"}, "--height needs a value (see --help)"},
        {{"--help=all"}, "--help takes no value (allowed: --help alone)"},
        {{"second.bmp"}, "unexpected argument 'second.bmp' (allowed: one TEXTURE)"},
        {{"--strip", ""}, "--strip needs a non-empty path"},
        {{"--format", "png", "--example-map", "m.tmx"},
         "--example-map needs --tileset FILE.tsx (the map is drawn with that tileset)"},
        {{"--plan", "room.txt"},
         "--plan needs --example-map, --godot-scene or --preview (the plan is the room they show)"},
        {{"--plan", "room.txt", "--godot", "g.tres"},
         "--plan needs --example-map, --godot-scene or --preview (the plan is the room they show)"},
        {{"--godot", ""}, "--godot needs a non-empty path"},
        {{"--godot-scene", ""}, "--godot-scene needs a non-empty path"},
        {{"--godot-scene", "r.tscn"},
         "--godot-scene needs --godot FILE.tres (the scene is painted with that tile set)"},
        {{"--plan", "room.txt", "--godot-scene", "r.tscn"},
         "--godot-scene needs --godot FILE.tres (the scene is painted with that tile set)"},
        {{"--low-height", "15"}, "--low-height 15 is out of range (allowed: 16..132)"},
        {{"--low-height", "65"}, "--low-height 65 is higher than the wall height (allowed: 16..64)"},
        {{"--height", "40", "--low-height", "41"}, "--low-height 41 is higher than the wall height (allowed: 16..40)"},
        {{"--floor-texture", ""}, "--floor-texture needs a non-empty path"},
        {{"--cut-away"}, "--cut-away needs --example-map, --godot-scene or --preview (they show the room cut away)"},
        {{"--cut-away", "--godot", "g.tres"},
         "--cut-away needs --example-map, --godot-scene or --preview (they show the room cut away)"},
    };
    for (const ErrorCase& c : cases) {
        Args args{"w.bmp", "--out", "d"};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const ParseOutcome outcome = ParseExportOptions(args);
        EXPECT_FALSE(outcome.Options) << c.Error;
        EXPECT_EQ(outcome.Error, c.Error);
        // The program puts its name in front and a newline behind, so the message itself has to be
        // a single line.
        EXPECT_EQ(outcome.Error.find('\n'), std::string::npos);
    }
}

TEST(ExportOptions, TextureAndFolderAreRequired) {
    EXPECT_EQ(ParseExportOptions({"--out", "d"}).Error,
              "no TEXTURE given (usage: tesmoral-export TEXTURE --out DIR [options]; see --help)");
    EXPECT_EQ(ParseExportOptions({"w.bmp"}).Error,
              "--out DIR is required (usage: tesmoral-export TEXTURE --out DIR [options]; see --help)");
    // With nothing given both are missing, and the TEXTURE is the one reported.
    EXPECT_EQ(ParseExportOptions({}).Error,
              "no TEXTURE given (usage: tesmoral-export TEXTURE --out DIR [options]; see --help)");
}

// An option given twice is a slip (which value was meant?), not a setting.
TEST(ExportOptions, AnOptionGivenTwiceIsRefused) {
    // Both ways of writing an option count as the same option, and equal values are no excuse:
    // --height=20 --height 20 is refused. The base already has --out d, so one more --out is the
    // second. --cut-away, which takes no value, follows the rule too.
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--height", "20", "--height", "30"}, "--height is given twice (allowed: each option once)"},
        {{"--height=20", "--height", "20"}, "--height is given twice (allowed: each option once)"},
        {{"--out", "e"}, "--out is given twice (allowed: each option once)"},
        {{"--format", "png", "--preview", "a.png", "--preview=b.png"},
         "--preview is given twice (allowed: each option once)"},
        {{"--preview", "a.png", "--cut-away", "--cut-away"}, "--cut-away is given twice (allowed: each option once)"},
    };
    for (const auto& [extra, message] : cases) {
        Args args{"w.bmp", "--out", "d"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(ParseExportOptions(args).Error, message);
    }
}

// Two outputs naming one file would overwrite each other, and an output
// naming an input or a tile of the run would destroy it.
TEST(ExportOptions, OutputsThatNameTheSameFileAreRefused) {
    // There are two endings for two kinds of clash: this one when two outputs name one file, the
    // next one when an output meets an input or a tile of the run.
    const std::string own = " (allowed: a file of its own for each)";
    const std::string output = " (allowed: a file of its own for each output)";
    // Paths are compared by where they lead, not as typed: ./t.tsx equals t.tsx and sub/../g.png
    // equals g.png, and the message quotes the later spelling. An atlas takes the name of its
    // --godot file with .png, in the same folder: g.tres gives g.png, but d/g.tres gives d/g.png,
    // so --strip g.png is free. A tile's name counts only if this run writes it: d/junct03.bmp is
    // free when --tiles is 1,2, and d/junct15.bmp when the format is png.
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--strip", "x.png", "--preview", "x.png"}, "--strip and --preview name the same file 'x.png'" + own},
        {{"--format", "png", "--tileset", "t.tsx", "--example-map", "./t.tsx"},
         "--tileset and --example-map name the same file './t.tsx'" + own},
        {{"--godot", "g.tres", "--preview", "sub/../g.png"},
         "the atlas of --godot and --preview name the same file 'sub/../g.png'" + own},
        {{"--godot", "g.png"}, "--godot and the atlas of --godot name the same file 'g.png'" + own},
        {{"--godot", "d/g.tres", "--strip", "g.png"}, ""},
        {{"--strip", "d/junct03.bmp"}, "--strip 'd/junct03.bmp' is tile 3" + output},
        {{"--strip", "d/junct03.bmp", "--tiles", "1,2"}, ""},
        {{"--format", "png", "--preview", "d//junct15.png"}, "--preview 'd//junct15.png' is tile 15" + output},
        {{"--format", "png", "--preview", "d/junct15.bmp"}, ""},
        {{"--strip", "w.bmp"}, "--strip 'w.bmp' is the TEXTURE" + output},
        {{"--preview", "room.txt", "--plan", "room.txt"}, "--preview 'room.txt' is --plan" + output},
        {{"--godot", "g.tres", "--godot-scene", "./g.tres"},
         "--godot and --godot-scene name the same file './g.tres'" + own},
        {{"--godot", "g.tres", "--godot-scene", "g.png"},
         "the atlas of --godot and --godot-scene name the same file 'g.png'" + own},
        {{"--godot", "g.tres", "--godot-scene", "r.tscn", "--preview", "r.tscn"},
         "--godot-scene and --preview name the same file 'r.tscn'" + own},
        {{"--godot", "g.tres", "--godot-scene", "room.txt", "--plan", "room.txt"},
         "--godot-scene 'room.txt' is --plan" + output},
        {{"--godot", "g.tres", "--godot-scene", "w.bmp"}, "--godot-scene 'w.bmp' is the TEXTURE" + output},
        {{"--godot", "g.tres", "--godot-scene", "r.tscn", "--plan", "room.txt"}, ""},
    };
    for (const auto& [extra, message] : cases) {
        Args args{"w.bmp", "--out", "d"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ParseOutcome outcome = ParseExportOptions(args);
        EXPECT_EQ(outcome.Error, message);
        // An empty message marks a command line that is accepted, so Options must be there exactly
        // when no error is expected.
        EXPECT_EQ(bool(outcome.Options), message.empty()) << message;
    }
}


std::string UnknownOption(const std::string& name) {
    return "unknown option '" + name +
           "' (allowed: --out, --height, --thickness, --shadow-length, --shadow-type, --tiles, --strip, --format, "
           "--tileset, --example-map, --godot, --godot-scene, --preview, --plan, --low-height, --floor-texture, "
           "--cut-away, --help)";
}

// Of several faults, the first from the left is reported, whatever its kind:
// an unknown option, a bad value, a second TEXTURE, a missing value.
TEST(ExportOptions, TheFirstFaultFromTheLeftIsReported) {
    // The third row has no --out, but the second TEXTURE is reported: what is missing altogether
    // comes after the faults met on the way. In the fourth row --bogus stands before the empty
    // TEXTURE, and the fifth has them the other way round. In the last, the second --height is
    // both a repeat and without a value, and the repeat is what is reported.
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"w.bmp", "--out", "d", "--bogus", "--height", "999"}, UnknownOption("--bogus")},
        {{"w.bmp", "--out", "d", "--height", "999", "--bogus"}, "--height 999 is out of range (allowed: 16..132)"},
        {{"w.bmp", "extra.bmp", "--height", "999"}, "unexpected argument 'extra.bmp' (allowed: one TEXTURE)"},
        {{"--bogus", "", "--out", "d"}, UnknownOption("--bogus")},
        {{"", "--bogus", "--out", "d"}, "the TEXTURE path is empty (allowed: the path of a BMP or PNG file)"},
        {{"w.bmp", "--out", "d", "--bogus", "--height"}, UnknownOption("--bogus")},
        {{"w.bmp", "--out", "d", "--height", "20", "--height"}, "--height is given twice (allowed: each option once)"},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(ParseExportOptions(args).Error, message);
}

// "--name=" gives the empty value, not the next argument; and before "--" an
// argument that starts with a dash is an option, even one that reads as a
// negative number.
TEST(ExportOptions, EmptyValuesAndDashedWords) {
    // In the first row --strip= is complete with an empty value, so s.png is not taken for it. In
    // the second --height= fails before 20 could count as a TEXTURE. -5 and ---x are looked up as
    // options and not found. After -- the same -5 is a plain word, refused only because w.bmp is
    // already the TEXTURE.
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--strip=", "s.png", "w.bmp", "--out", "d"}, "--strip needs a non-empty path"},
        {{"w.bmp", "--height=", "20", "--out", "d"}, "--height '' is not a whole number (allowed: 16..132)"},
        {{"-5", "--out", "d"}, UnknownOption("-5")},
        {{"---x", "--out", "d"}, UnknownOption("---x")},
        {{"--out", "d", "w.bmp", "-5"}, UnknownOption("-5")},
        {{"--out", "d", "w.bmp", "--", "-5"}, "unexpected argument '-5' (allowed: one TEXTURE)"},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(ParseExportOptions(args).Error, message);

    // A value may be "--" or start with a dash; the "--" after it ends the options.
    const ParseOutcome outcome = ParseExportOptions({"--out", "--", "--", "-5"});
    ASSERT_TRUE(outcome.Options) << outcome.Error;
    EXPECT_EQ(outcome.Options->OutDir, "--");
    EXPECT_EQ(outcome.Options->Texture, "-5");
}

}  // namespace
}  // namespace tesmoral::exporter
