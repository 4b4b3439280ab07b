// The exporter under a file-size limit: the tile write fails with a message
// that names the file and exit status 1, instead of the process being killed
// part-way, and no old file changes.

#include <algorithm>
#include <cstdint>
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

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ExportLimits, FileSizeLimitGivesAStreamWriteErrorAndKeepsTheOldTile) {
    const std::string prlimit = FindOnPath("prlimit");
    if (prlimit.empty()) GTEST_SKIP() << "prlimit is not installed";
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    WriteStripedTexture(texture);
    const fs::path out = dir.Path() / "out";
    fs::create_directory(out);
    std::ofstream(out / "junct01.bmp") << "the old tile";

    // A tile at the defaults is 18094 bytes: past the limit.
    const ProcessResult result =
        RunProcess(prlimit, {"--fsize=9000", TESMORAL_EXPORT_EXE, texture, "--out", out.string(), "--tiles", "1"});
    EXPECT_EQ(result.ExitCode, 1) << "killed by SIGXFSZ?";
    EXPECT_EQ(result.Err, "tesmoral-export: Stream write error: " + (out / "junct01.bmp").string() + "\n");
    EXPECT_EQ(ReadText(out / "junct01.bmp"), "the old tile");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(out)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"junct01.bmp"}));
}

TEST(ExportLimits, FileSizeLimitOnTheLastFileKeepsEveryOldFile) {
    const std::string prlimit = FindOnPath("prlimit");
    if (prlimit.empty()) GTEST_SKIP() << "prlimit is not installed";
    TempDir dir;
    const std::string texture = dir.File("texture.bmp");
    WriteStripedTexture(texture);
    // An export without a limit shows how large the files are: the limit
    // then lets every tile through and stops the room picture, written last.
    const fs::path sizes = dir.Path() / "sizes";
    ProcessResult result = RunProcess(TESMORAL_EXPORT_EXE, {texture, "--out", sizes.string(), "--format", "png",
                                                            "--preview", (sizes / "room.png").string()});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    uintmax_t largestTile = 0;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(sizes)) {
        names.insert(entry.path().filename().string());
        if (entry.path().filename() != "room.png") largestTile = std::max(largestTile, entry.file_size());
    }
    ASSERT_LT(largestTile, fs::file_size(sizes / "room.png"));

    const fs::path out = dir.Path() / "out";
    fs::create_directory(out);
    for (const std::string& name : names) std::ofstream(out / name) << "old " << name;
    result = RunProcess(prlimit, {"--fsize=" + std::to_string(largestTile), TESMORAL_EXPORT_EXE, texture, "--out",
                                  out.string(), "--format", "png", "--preview", (out / "room.png").string()});
    EXPECT_EQ(result.ExitCode, 1) << "killed by SIGXFSZ?";
    EXPECT_EQ(result.Err, "tesmoral-export: Stream write error: " + (out / "room.png").string() + "\n");
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(out)) found.insert(entry.path().filename().string());
    EXPECT_EQ(found, names);
    for (const std::string& name : names) EXPECT_EQ(ReadText(out / name), "old " + name) << name;
}

}  // namespace
}  // namespace tesmoral::testkit
