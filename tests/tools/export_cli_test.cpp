// Runs the built tesmoral-export as a user would and checks what it prints,
// what it writes and how it exits.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/tools/export_fixture.h"
#include "tests/tools/process_runner.h"

namespace tesmoral::testkit {
namespace {

namespace fs = std::filesystem;

ProcessResult Export(const std::vector<std::string>& args) { return RunProcess(TESMORAL_EXPORT_EXE, args); }

// Binary mode keeps every byte, so pictures can be compared as well as text. Two files that cannot
// be opened compare equal, so check first that the runs succeeded.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ExportCli, HelpPrintsTheUsageAndSucceeds) {
    const ProcessResult result = Export({"--help"});
    EXPECT_EQ(result.ExitCode, 0);
    // With 0 as its second argument rfind can match only at the very start, so this checks the
    // first line and leaves the option texts after it free to change.
    EXPECT_EQ(result.Out.rfind("Usage: tesmoral-export TEXTURE --out DIR [options]\n", 0), 0u) << result.Out;
    EXPECT_EQ(result.Err, "");
}

// The test makes no w.bmp, yet the expected messages speak of the options alone and the exit code
// is 2: the command line has to be checked before the texture is opened.
TEST(ExportCli, WrongCommandLineIsOneLineOnStderrAndExitCodeTwo) {
    TempDir dir;
    const std::string out = dir.File("out");
    // Some rows rest on derived names. With the default BMP format tile 7 goes to out/junct07.bmp,
    // so a --strip of that name clashes with it. --godot out/g.tres brings its atlas out/g.png,
    // which --preview then names again. --thickness 2 and --thickness=2 agree in value and are
    // refused all the same.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"w.bmp", "--out", out, "--height", "200"}, "--height 200 is out of range (allowed: 16..132)"},
        {{"w.bmp", "--out", out, "--tiles", "3-1"},
         "--tiles '3-1': range 3-1 runs backwards (allowed: tile numbers 1..15 and ranges a-b with a <= b, "
         "separated by commas, e.g. 1,3,8-11)"},
        {{"w.bmp", "--out", out, "--colour", "red"},
         "unknown option '--colour' (allowed: --out, --height, --thickness, --shadow-length, --shadow-type, "
         "--tiles, --strip, --format, --tileset, --example-map, --godot, --godot-scene, --preview, --plan, "
         "--low-height, --floor-texture, --cut-away, --help)"},
        {{"w.bmp", "--out", out, "--height", "9223372036854775807"},
         "--height 9223372036854775807 is out of range (allowed: 16..132)"},
        {{"w.bmp", "--out", out, "--thickness", "2", "--thickness=2"},
         "--thickness is given twice (allowed: each option once)"},
        {{"w.bmp", "--out", out, "--format", "png", "--tileset", out + "/t.tsx", "--example-map", out + "/t.tsx"},
         "--tileset and --example-map name the same file '" + out + "/t.tsx' (allowed: a file of its own for each)"},
        {{"w.bmp", "--out", out, "--strip", out + "/junct07.bmp"},
         "--strip '" + out + "/junct07.bmp' is tile 7 (allowed: a file of its own for each output)"},
        {{"w.bmp", "--out", out, "--godot", out + "/g.tres", "--preview", out + "/g.png"},
         "the atlas of --godot and --preview name the same file '" + out +
             "/g.png' (allowed: a file of its own for each)"},
        {{"--out", out}, "no TEXTURE given (usage: tesmoral-export TEXTURE --out DIR [options]; see --help)"},
    };
    for (const auto& [args, message] : cases) {
        const ProcessResult result = Export(args);
        EXPECT_EQ(result.ExitCode, 2) << message;
        EXPECT_EQ(result.Err, "tesmoral-export: " + message + "\n");
        EXPECT_EQ(result.Out, "");
    }
    // The cases share out, so one look after the loop covers them: a folder left behind by an
    // earlier case would still be there.
    EXPECT_FALSE(fs::exists(out));
}

TEST(ExportCli, UnreadableTexturePrintsTheReadersMessageAndExitCodeOne) {
    TempDir dir;
    const std::string out = dir.File("out");
    const std::string notBmp = dir.File("broken.bmp");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the exporter is started. A named stream would have to be closed first.
    std::ofstream(notBmp) << "this is not a picture";
    const std::string text = dir.File("notes.TXT");
    std::ofstream(text) << "hello";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir.File("missing.bmp"), "Cannot open file " + dir.File("missing.bmp")},
        {notBmp, "Bitmap image is not valid"},
        {text, "Unknown picture file extension (.TXT)"},
    };
    for (const auto& [texture, message] : cases) {
        const ProcessResult result = Export({texture, "--out", out});
        EXPECT_EQ(result.ExitCode, 1) << texture;
        EXPECT_EQ(result.Err, "tesmoral-export: " + message + "\n");
    }
    EXPECT_FALSE(fs::exists(out));
}

TEST(ExportCli, UnwritableFolderPrintsWhyAndExitCodeOne) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    WriteStripedTexture(texture);
    const std::string file = dir.File("plain-file");
    std::ofstream(file) << "x";

    ProcessResult result = Export({texture, "--out", file + "/tiles"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err.rfind("tesmoral-export: Cannot create folder " + file + "/tiles: ", 0), 0u) << result.Err;

    // A tile file that may not be replaced stops the export at that tile.
    const std::string out = dir.File("out");
    fs::create_directory(out);
    const std::string locked = out + "/junct01.bmp";
    std::ofstream(locked) << "keep";
    // On POSIX systems a rename over a file asks for write access to the folder, not to the file.
    // An exporter that writes aside and renames meets this test only if it also looks at the old
    // file itself.
    fs::permissions(locked, fs::perms::owner_read);
    result = Export({texture, "--out", out});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "tesmoral-export: Cannot create file " + locked + "\n");
    // The 4 bytes are the word written above, so the old tile was neither emptied nor replaced by
    // a far larger bitmap.
    EXPECT_EQ(fs::file_size(locked), 4u);
    EXPECT_FALSE(fs::exists(out + "/junct02.bmp"));
}

// A plan the reader refuses: its message with the line and column, exit 1,
// and nothing written, not even the folder.
TEST(ExportCli, BadPlanIsReportedAndNothingIsWritten) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    WriteStripedTexture(texture);
    const std::string out = dir.File("out");
    const std::string plan = dir.File("plan.txt");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"###\n#\t#\n", "line 2, column 2: unknown character a tab (allowed: '#' for a wall, 'D' for a doorway, "
                         "'W' for a window, '.' for floor, a space for open ground)"},
        {"#D\n", "line 1, column 2: a doorway needs walls on two opposite sides and none on the other two (a straight "
                 "run of wall)"},
        {"", "line 1, column 1: the plan has no wall (allowed: '#' for a wall)"},
    };
    for (const auto& [text, message] : cases) {
        std::ofstream(plan, std::ios::binary | std::ios::trunc) << text;
        const ProcessResult result =
            Export({texture, "--out", out, "--plan", plan, "--preview", dir.File("room.png"), "--format", "png",
                    "--tileset", dir.File("t.tsx"), "--example-map", dir.File("m.tmx")});
        EXPECT_EQ(result.ExitCode, 1) << message;
        EXPECT_EQ(result.Err, "tesmoral-export: " + plan + ": " + message + "\n");
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(dir.File("room.png")));
        EXPECT_FALSE(fs::exists(dir.File("t.tsx")));
    }
    // A folder or a FIFO is no plan.
    const ProcessResult folder = Export({texture, "--out", out, "--plan", dir.File(""), "--preview", dir.File("r.png")});
    EXPECT_EQ(folder.ExitCode, 1);
    EXPECT_EQ(folder.Err, "tesmoral-export: Cannot open file " + dir.File("") + "\n");
    // The map draws with the tileset's atlas, so the tiles --tiles leaves
    // out (and BMP tiles) do not keep it from being written.
    std::ofstream(plan, std::ios::binary | std::ios::trunc) << "##\n";
    // The plan ## is drawn with tiles 13 and 15, while --tiles 13 has only the first one written.
    // The map must still come out and junct15 must stay absent; in the bmp round the atlas is a
    // PNG all the same.
    for (const char* format : {"png", "bmp"}) {
        SCOPED_TRACE(format);
        const std::string tiles = dir.File(std::string("tiles-") + format);
        const ProcessResult partial = Export({texture, "--out", tiles, "--plan", plan, "--format", format, "--tiles",
                                              "13", "--tileset", tiles + "/t.tsx", "--example-map", tiles + "/m.tmx"});
        EXPECT_EQ(partial.ExitCode, 0) << partial.Err;
        EXPECT_TRUE(fs::exists(tiles + "/t.tsx"));
        EXPECT_TRUE(fs::exists(tiles + "/t.png"));  // the atlas
        EXPECT_TRUE(fs::exists(tiles + "/m.tmx"));
        EXPECT_TRUE(fs::exists(tiles + "/junct13." + format));
        EXPECT_FALSE(fs::exists(tiles + "/junct15." + format));
    }
}

// A run that fails once the out folder is made (here a map into a folder
// that is not there) removes the folders it made, the out folder and the
// missing ones on its way.
TEST(ExportCli, FailedRunLeavesNoFolderItMade) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    WriteStripedTexture(texture);
    // Neither new nor new/walls exists, so the run has to make two levels. Checking that new is
    // gone covers both, where removing the last folder alone would leave new behind.
    const std::string out = dir.File("new/walls");
    const std::string map = dir.File("missing/room.tmx");
    const ProcessResult result =
        Export({texture, "--out", out, "--format", "png", "--tileset", out + "/walls.tsx", "--example-map", map});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "tesmoral-export: Cannot create file " + map + "\n");
    EXPECT_FALSE(fs::exists(dir.File("new")));
    // An out folder that was there stays, and so does what it holds.
    fs::create_directories(out);
    // notes.txt is not among the run's outputs, so it tells the removal of the run's own files
    // from an emptying of the folder.
    std::ofstream(out + "/notes.txt") << "mine";
    EXPECT_EQ(Export({texture, "--out", out, "--format", "png", "--tileset", out + "/walls.tsx", "--example-map", map})
                  .ExitCode,
              1);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(out)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"notes.txt"});
}

TEST(ExportCli, ControlCharacterInTheTilesetFolderIsRefusedForTheMap) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    WriteStripedTexture(texture);
    // A \x escape takes in as many hex digits as follow it. Here the closing quote ends it, and in
    // the expected message the slash does; a letter from a to f straight after it would change the
    // character.
    const std::string out = dir.File("maps\x01");
    const std::string tileset = out + "/walls.tsx";
    const std::string map = dir.File("room.tmx");
    const ProcessResult result =
        Export({texture, "--out", out, "--format", "png", "--tileset", tileset, "--example-map", map});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "tesmoral-export: Cannot write " + map + ": the path maps\x01/walls.tsx holds "
                          "control character 0x01, which the file cannot hold (rename it)\n");
    EXPECT_FALSE(fs::exists(tileset));
    EXPECT_FALSE(fs::exists(out));  // refused before the out folder is made
    EXPECT_FALSE(fs::exists(map));
}

TEST(ExportCli, EngineFilesForAPlan) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    WriteStripedTexture(texture);
    const std::string plan = dir.File("plan.txt");
    // The first two rows end in \r\n and the last has no line end; both forms must be read as rows
    // of three. Binary mode keeps the stream from changing the \n on Windows.
    std::ofstream(plan, std::ios::binary) << "###\r\n#.#\r\n###";
    const std::string out = dir.File("out");
    const ProcessResult result =
        Export({texture, "--out", out, "--plan", plan, "--format", "png", "--tileset", out + "/walls.tsx",
                "--example-map", out + "/room.tmx", "--godot", out + "/walls.tres", "--preview", out + "/room.png"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    // No option names walls.png: it is the atlas, called after the tileset file. walls.tsx and
    // walls.tres share that stem and so one atlas, which is not refused as a clash.
    for (const char* name : {"walls.tsx", "room.tmx", "walls.tres", "walls.png", "room.png", "junct15.png"}) {
        EXPECT_TRUE(fs::exists(out + "/" + name)) << name;
    }
    // The Godot scene of the same plan, beside its tile set or elsewhere.
    const ProcessResult scene = Export({texture, "--out", out, "--plan", plan, "--godot", out + "/walls.tres",
                                        "--godot-scene", dir.File("room.tscn")});
    EXPECT_EQ(scene.ExitCode, 0) << scene.Err;
    std::ifstream sceneFile(dir.File("room.tscn"), std::ios::binary);
    // The extra parentheses round the first argument keep the line from being parsed as the
    // declaration of a function.
    const std::string sceneText((std::istreambuf_iterator<char>(sceneFile)), std::istreambuf_iterator<char>());
    // room.tscn lies beside the folder out, so the tile set is named relative to the scene's own
    // folder, not to out or the working folder.
    EXPECT_NE(sceneText.find("[ext_resource type=\"TileSet\" path=\"out/walls.tres\""), std::string::npos);
    for (const char* name : {"walls.tres", "walls.png"}) {
        EXPECT_TRUE(fs::exists(out + "/" + name)) << name;
    }
}

// A run without an atlas renders only the pieces its room picture shows:
// the picture of a plan with doorways and windows, whole and cut away, is
// byte for byte the one a run that makes the whole kit (for a tileset)
// writes beside it.
TEST(ExportCli, ARoomPictureAloneShowsEveryPieceItsPlanHas) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    WriteStripedTexture(texture);
    const std::string plan = dir.File("plan.txt");
    // Both kinds of opening appear in both directions: a window in the top row and one in the
    // right column, a doorway in the left column and one in the bottom row.
    std::ofstream(plan, std::ios::binary) << "##W##\n#...#\nD...W\n#...#\n##D##\n";
    for (const bool cutAway : {false, true}) {
        SCOPED_TRACE(cutAway ? "cut away" : "whole");
        std::vector<std::string> alone{texture, "--out", dir.File("a"), "--plan", plan, "--preview", dir.File("a.png")};
        std::vector<std::string> kit{texture, "--out", dir.File("b"), "--plan", plan, "--preview", dir.File("b.png"),
                                     "--tileset", dir.File("kit.tsx")};
        if (cutAway) {
            alone.push_back("--cut-away");
            kit.push_back("--cut-away");
        }
        for (const auto& args : {alone, kit}) {
            const ProcessResult result = Export(args);
            // ASSERT leaves the test on a failed run; otherwise two missing pictures would both
            // read as "" and the comparison below would hold.
            ASSERT_EQ(result.ExitCode, 0) << result.Err;
        }
        EXPECT_EQ(ReadText(dir.File("a.png")), ReadText(dir.File("b.png")));
    }
}

TEST(ExportCli, WritesTheChosenTilesQuietly) {
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    WriteStripedTexture(texture);
    const std::string out = dir.File("a folder/with spaces");
    const ProcessResult result =
        Export({texture, "--out", out, "--tiles", "2,12-13", "--format", "png", "--strip", dir.File("strip.png")});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before the comparison. The
    // list 2,12-13 stands for tiles 2, 12 and 13, with the numbers padded to two digits; the strip
    // goes to another folder and does not show up here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"junct02.png", "junct12.png", "junct13.png"}));
    EXPECT_TRUE(fs::exists(dir.File("strip.png")));
}

// An output that is the texture, the plan or another output through a link
// is refused as the same names are, before anything is written.
TEST(ExportCli, OutputThatIsAnInputThroughALinkIsRefused) {
    TempDir dir;
    const std::string texture = dir.File("t.bmp");
    WriteStripedTexture(texture);
    const std::string textureBytes = ReadText(texture);
    const std::string plan = dir.File("plan.txt");
    std::ofstream(plan) << "##\n";
    // A relative link target is resolved from the folder the link lies in, so l.bmp leads to the
    // t.bmp beside it. The two paths differ as text, and comparing the names alone would not find
    // the clash.
    fs::create_symlink("t.bmp", dir.Path() / "l.bmp");
    fs::create_symlink("plan.txt", dir.Path() / "p.png");
    // via leads back to the folder it lies in, so via/t.bmp reaches the texture through a linked
    // folder, while its last part is an ordinary file.
    fs::create_symlink(".", dir.Path() / "via");
    fs::create_symlink("s.png", dir.Path() / "ls.png");  // to a strip still to be made
    const std::string tiles = dir.File("tiles");
    fs::create_directory(tiles);
    // Tile names are made by the exporter, not typed, so here the clash lies in the folder's
    // contents: tile 2 of a png run goes to tiles/junct02.png, which leads up one level to the
    // texture.
    fs::create_symlink("../t.bmp", fs::path(tiles) / "junct02.png");
    const std::string output = " (allowed: a file of its own for each output)";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--preview", dir.File("l.bmp")},
         "--preview '" + dir.File("l.bmp") + "' is the TEXTURE '" + texture + "'" + output},
        {{"--strip", dir.File("via/t.bmp")},
         "--strip '" + dir.File("via/t.bmp") + "' is the TEXTURE '" + texture + "'" + output},
        {{"--plan", plan, "--preview", dir.File("p.png")},
         "--preview '" + dir.File("p.png") + "' is --plan '" + plan + "'" + output},
        {{"--strip", dir.File("s.png"), "--preview", dir.File("ls.png")},
         "--strip '" + dir.File("s.png") + "' and --preview '" + dir.File("ls.png") +
             "' name the same file (allowed: a file of its own for each)"},
        {{"--out", tiles, "--format", "png", "--tiles", "2"},
         "tile 2 '" + tiles + "/junct02.png' is the TEXTURE '" + texture + "'" + output},
        {{"--plan", plan, "--godot", dir.File("g.tres"), "--godot-scene", dir.File("via/plan.txt")},
         "--godot-scene '" + dir.File("via/plan.txt") + "' is --plan '" + plan + "'" + output},
    };
    for (const auto& [extra, message] : cases) {
        std::vector<std::string> args = {texture};
        // A row with an --out of its own must not get a second one, or the run would be refused
        // for the repeated option instead of the link.
        if (std::find(extra.begin(), extra.end(), "--out") == extra.end()) args = {texture, "--out", dir.File("out")};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProcessResult result = Export(args);
        EXPECT_EQ(result.ExitCode, 2) << message;
        EXPECT_EQ(result.Err, "tesmoral-export: " + message + "\n");
        EXPECT_EQ(ReadText(texture), textureBytes);
        EXPECT_EQ(ReadText(plan), "##\n");
        EXPECT_FALSE(fs::exists(dir.File("out")));
        EXPECT_FALSE(fs::exists(dir.File("s.png")));
    }
}

// A file that cannot be written fails the whole export: every old file stays
// as it was and no temporary file is left, whichever output fails.
TEST(ExportCli, FailingFileLeavesEveryOldFile) {
    TempDir dir;
    const std::string texture = dir.File("t.bmp");
    WriteStripedTexture(texture);
    const std::string out = dir.File("out");
    fs::create_directory(out);
    std::set<std::string> names = {"walls.tsx"};
    // Numbers below 10 get a leading zero: k = 7 gives junct07.png, k = 12 gives junct12.png. With
    // walls.tsx the set holds 16 names.
    for (int k = 1; k <= 15; ++k) names.insert((k < 10 ? "junct0" : "junct") + std::to_string(k) + ".png");
    for (const std::string& name : names) {
        if (name != "junct03.png") std::ofstream(out + "/" + name) << "old " << name;
    }
    // A folder standing where tile 3 belongs makes that file impossible to create, whatever rights
    // the user has.
    fs::create_directory(out + "/junct03.png");
    const std::string plan = dir.File("plan.txt");  // tiles 13 and 15
    std::ofstream(plan) << "##\n";
    // The failures come at different outputs: tile 3, then the map with tile 3 left out, then the
    // strip. In the last row the tiles are BMP files, so junct03.png is not a tile's name and gets
    // past the name check, to fail on the folder instead.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--format", "png", "--tileset", out + "/walls.tsx"}, "Cannot create file " + out + "/junct03.png"},
        {{"--format", "png", "--tiles", "1,2,4-15", "--plan", plan, "--tileset", out + "/walls.tsx",
          "--example-map", dir.File("missing/room.tmx")},
         "Cannot create file " + dir.File("missing/room.tmx")},
        {{"--format", "bmp", "--strip", out + "/junct03.png"}, "Cannot create file " + out + "/junct03.png"},
    };
    for (const auto& [extra, message] : cases) {
        std::vector<std::string> args = {texture, "--out", out};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProcessResult result = Export(args);
        EXPECT_EQ(result.ExitCode, 1) << message;
        EXPECT_EQ(result.Err, "tesmoral-export: " + message + "\n");
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(out)) found.insert(entry.path().filename().string());
        // The set has neither walls.png nor a .bmp tile, so an equal listing shows that no atlas,
        // new tile or temporary file was left. The cases share out, so damage done by one would
        // also show in the next.
        EXPECT_EQ(found, names) << message;
        for (const std::string& name : names) {
            if (name != "junct03.png") {
                EXPECT_EQ(ReadText(out + "/" + name), "old " + name) << name;
            }
        }
    }
}

}  // namespace
}  // namespace tesmoral::testkit
