// Runs the built tesmoral-export as a user would and checks what it prints,
// what it writes and how it exits.

#include <algorithm>
#include <filesystem>
#include <fstream>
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

TEST(ExportCli, HelpPrintsTheUsageAndSucceeds) {
    const ProcessResult result = Export({"--help"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out.rfind("Usage: tesmoral-export TEXTURE --out DIR [options]\n", 0), 0u) << result.Out;
    EXPECT_EQ(result.Err, "");
}

TEST(ExportCli, WrongCommandLineIsOneLineOnStderrAndExitCodeTwo) {
    TempDir dir;
    const std::string out = dir.File("out");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"w.bmp", "--out", out, "--height", "200"}, "--height 200 is out of range (allowed: 16..132)"},
        {{"w.bmp", "--out", out, "--tiles", "3-1"},
         "--tiles '3-1': range 3-1 runs backwards (allowed: tile numbers 1..15 and ranges a-b with a <= b, "
         "separated by commas, e.g. 1,3,8-11)"},
        {{"w.bmp", "--out", out, "--colour", "red"},
         "unknown option '--colour' (allowed: --out, --height, --thickness, --shadow-length, --shadow-type, "
         "--tiles, --strip, --format, --tileset, --example-map, --help)"},
        {{"--out", out}, "no TEXTURE given (usage: tesmoral-export TEXTURE --out DIR [options]; see --help)"},
    };
    for (const auto& [args, message] : cases) {
        const ProcessResult result = Export(args);
        EXPECT_EQ(result.ExitCode, 2) << message;
        EXPECT_EQ(result.Err, "tesmoral-export: " + message + "\n");
        EXPECT_EQ(result.Out, "");
    }
    EXPECT_FALSE(fs::exists(out));
}

TEST(ExportCli, UnreadableTexturePrintsTheReadersMessageAndExitCodeOne) {
    TempDir dir;
    const std::string out = dir.File("out");
    const std::string notBmp = dir.File("broken.bmp");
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
    fs::permissions(locked, fs::perms::owner_read);
    result = Export({texture, "--out", out});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "tesmoral-export: Cannot create file " + locked + "\n");
    EXPECT_EQ(fs::file_size(locked), 4u);
    EXPECT_FALSE(fs::exists(out + "/junct02.bmp"));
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
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"junct02.png", "junct12.png", "junct13.png"}));
    EXPECT_TRUE(fs::exists(dir.File("strip.png")));
}

}  // namespace
}  // namespace tesmoral::testkit
