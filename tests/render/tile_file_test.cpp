/*
 * Checks the tile files of a wall set: their bytes, how they take the place of what already stands
 * at their path, and what remains when a write fails. The save tests configure a Renderer, run a
 * pass over ticked tiles, and compare the files with the slots of imgJunctionSet encoded or read
 * back; the write tests hand encoded bytes straight to WriteTileFile. Exact folder listings
 * afterwards reveal both missing files and leftover temporary ones. The tests with a file size
 * limit fork first, because the limit holds for a whole process, and the child reports through its
 * exit status.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "render/bmp_writer.h"
#include "render/picture_file.h"
#include "render/render_error.h"
#include "render/renderer.h"
#include "render/file_replace.h"
#include "render/little_endian.h"
#include "tests/render/textured_renderer.h"
#include "tests/support/temp_dir.h"

namespace tesmoral {
namespace {

namespace fs = std::filesystem;
using testkit::Configure;
using testkit::Settings;
using testkit::TempDir;

// At these settings a tile is 73 x 82 pixels, so its file has 54 + 82 * 220 = 18094 bytes, the
// size that the tests below expect.
constexpr Settings kDefaults{64, 3, 32, ShadowType::StandAlone};

// A file that cannot be opened reads as an empty vector, not as an error, so comparing two reads
// proves something only if one side is known to hold bytes.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any old content. The stream closes on return, so the bytes are in the file before a
// caller changes its mode or forks.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Names of the direct entries, with folders and links among them but nothing from inside
// subfolders. Comparing the whole set catches a stray temporary file under whatever name it has.
std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Tells whether tile k, counted from 1, is still uncomposed. Whole cells are compared, so a pixel
// that carries ink counts as drawn even if its colour is white.
bool SlotIsWhite(const Renderer& r, int k) {
    const Rect slot = r.SlotRect(k);
    for (int32_t y = slot.top; y < slot.bottom; ++y)
        for (int32_t x = slot.left; x < slot.right; ++x)
            if (r.imgJunctionSet.CellAt(x, y) != PlainCell(kWhite)) return false;
    return true;
}

// Runs a save pass with the given check list items ticked; returns the
// message of the error that stopped it, or "" when it completed.
std::string SavePass(Renderer& r, const std::string& folder, std::initializer_list<int> items) {
    // Items count from 0 and tiles from 1: item 10 is tile 11, saved as junct11.bmp.
    SaveInputs save{1, folder, {}};
    for (int item : items) save.TileTicked[size_t(item)] = true;
    r.SetSavePass(save);
    try {
        r.CreateWallSet();
    } catch (const RenderError& e) {
        // Only a RenderError becomes a message; an exception of another type goes on to the
        // caller.
        return e.what();
    }
    return "";
}

// Tile file bytes at other settings than the defaults: a file saved earlier.
std::vector<uint8_t> EarlierTileFile() {
    // 37 x 32 pixels make 54 + 32 * 112 = 3638 bytes, so this file differs in size as well as
    // colour from a tile at the default settings.
    Surface picture(37, 32);
    picture.SetBrushColor(MakeColour(10, 20, 30));
    picture.FillRect(picture.ClientRect());
    return EncodeBmp24(picture);
}

// Rows are padded to a multiple of four bytes: width 73 needs 219 and takes 220, width 1 needs 3
// and takes 4, and width 4 needs exactly 12 and takes no padding. The file size is 54 plus the row
// size times the height.
TEST(TileFileFormat, HeaderFieldsForTileSizes) {
    const struct {
        int32_t w, v;
        uint32_t rowSize, fileSize;
    } cases[] = {{73, 82, 220, 18094}, {37, 32, 112, 3638}, {199, 163, 600, 97854}, {1, 1, 4, 58}, {4, 2, 12, 78}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        const std::vector<uint8_t> b = EncodeBmp24(Surface(c.w, c.v));
        // Fatal on a mismatch, because the checks below index the vector up to its expected end.
        ASSERT_EQ(b.size(), c.fileSize);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(GetLe32(b, 2), c.fileSize);
        EXPECT_EQ(GetLe32(b, 6), 0u);
        EXPECT_EQ(GetLe32(b, 10), 54u);
        EXPECT_EQ(GetLe32(b, 14), 40u);
        EXPECT_EQ(GetLe32(b, 18), uint32_t(c.w));
        EXPECT_EQ(GetLe32(b, 22), uint32_t(c.v));
        EXPECT_EQ(GetLe16(b, 26), 1u);
        EXPECT_EQ(GetLe16(b, 28), 24u);
        EXPECT_EQ(GetLe32(b, 30), 0u);
        // The image size counts the padding too: for 73 x 82 it is 220 * 82 = 18040, which is the
        // file size less the 54 header bytes.
        EXPECT_EQ(GetLe32(b, 34), c.rowSize * uint32_t(c.v));
        for (size_t at = 38; at < 54; at += 4) EXPECT_EQ(GetLe32(b, at), 0u) << at;
        // White pixels, then zero bytes up to the row size.
        for (int32_t row = 0; row < c.v; ++row)
            for (uint32_t i = 0; i < c.rowSize; ++i)
                ASSERT_EQ(b[54 + size_t(row) * c.rowSize + i], i < 3u * uint32_t(c.w) ? 0xFF : 0x00) << row << "," << i;
    }
}

// Each row is 2 * 3 = 6 bytes and two of padding. The file begins with the lower row, so 0x708090
// at (0, 1) comes first, as 90 80 70. Ink and plain cells are mixed so that a flag leaking into
// the bytes would show.
TEST(TileFileFormat, RowsBottomUpInBlueGreenRedWithoutTheInkFlag) {
    Surface s(2, 2);
    s.SetCell(0, 0, InkCell(0x102030));
    s.SetCell(1, 0, PlainCell(0x405060));
    s.SetCell(0, 1, InkCell(0x708090));
    s.SetCell(1, 1, PlainCell(0xA0B0C0));
    const std::vector<uint8_t> b = EncodeBmp24(s);
    const std::vector<uint8_t> pixels(b.begin() + 54, b.end());
    const std::vector<uint8_t> want = {0x90, 0x80, 0x70, 0xC0, 0xB0, 0xA0, 0, 0,
                                       0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0};
    EXPECT_EQ(pixels, want);
}

// Row V gets a colour of its own and pixel (0, V - 1) another, so a file that is shifted by a row
// or has one row too many fails the checks.
TEST(TileFileSave, WritesTileRowsZeroToVMinusOneButNotRowV) {
    TempDir dir;
    Renderer r;
    Configure(r, kDefaults);
    r.CreateWallSet();
    const int32_t w = r.TileWidth(), v = r.TileHeight();
    // Row V of the tile rectangle belongs to the strip copy only.
    for (int32_t x = 0; x < w; ++x) r.FinalImage.SetPixel(x, v, MakeColour(255, 0, 0));
    r.FinalImage.SetPixel(0, v - 1, MakeColour(1, 2, 3));
    // SaveFinalImage takes no arguments: the rectangle and the file name have to be set on the
    // renderer before the call.
    r.SrcRect = r.TileRect();
    r.SetCurrentFileName(dir.File("tile.bmp"));
    r.SaveFinalImage();

    const std::vector<uint8_t> b = ReadBytes(dir.File("tile.bmp"));
    // One row more would make 18314 bytes.
    ASSERT_EQ(b.size(), 18094u);
    // The first pixel is the bottom-left one, tile row V - 1, blue first.
    EXPECT_EQ(b[54], 3);
    EXPECT_EQ(b[55], 2);
    EXPECT_EQ(b[56], 1);
    for (int32_t y = 0; y < v; ++y) {
        // Turns a tile row into its place in the file: row 0 starts at 54 + 81 * 220 = 17874, and
        // row 81 at 54.
        const size_t row = 54 + size_t(v - 1 - y) * 220;
        for (int32_t x = 0; x < w; ++x) {
            const Colour c = r.FinalImage.Pixel(x, y);
            ASSERT_EQ(b[row + 3 * size_t(x)], BlueOf(c)) << x << "," << y;
            ASSERT_EQ(b[row + 3 * size_t(x) + 1], GreenOf(c)) << x << "," << y;
            ASSERT_EQ(b[row + 3 * size_t(x) + 2], RedOf(c)) << x << "," << y;
        }
        // 73 pixels fill bytes 0 to 218 of the row, so byte 219 is the only padding.
        EXPECT_EQ(b[row + 219], 0);
    }
}

// Runs the same pass twice on one renderer, so state left over from the first pass would show as a
// difference in the strip or in the files.
TEST(TileFileSave, SavedTilesEqualTheirSlotsAndRepeatExactly) {
    TempDir first, second;
    Renderer r;
    Configure(r, {57, 5, 44, ShadowType::AdjacentWalls});
    ASSERT_EQ(SavePass(r, first.Path().string(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), "");
    // Taken before the second pass composes into imgJunctionSet again; both the strip and the
    // files are compared with this first result.
    const Surface strip = r.imgJunctionSet;
    ASSERT_EQ(SavePass(r, second.Path().string(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), "");
    for (int32_t y = 0; y < 170; ++y)
        for (int32_t x = 0; x < 3200; ++x) ASSERT_EQ(r.imgJunctionSet.CellAt(x, y), strip.CellAt(x, y));

    const int32_t w = r.TileWidth(), v = r.TileHeight();
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE(k);
        const std::vector<uint8_t> a = ReadBytes(first.Path() / TileFileName(k));
        EXPECT_EQ(a, ReadBytes(second.Path() / TileFileName(k)));
        Surface tile(w, v);
        // The slot gives the columns, but the rows are limited to 0 to v - 1, because the file
        // leaves out row V.
        tile.CopyRect(Rect{0, 0, w, v}, strip, Rect{r.SlotRect(k).left, 0, r.SlotRect(k).right, v});
        // This also rules out that the two reads above agreed merely because both files were
        // missing.
        EXPECT_EQ(a, EncodeBmp24(tile));
    }
}

// The reader has to undo the row order, the byte order and the padding, so this checks the format
// independently of EncodeBmp24.
TEST(TileFileSave, ReadsBackAsTheTileThroughThePictureReader) {
    TempDir dir;
    Renderer r;
    Configure(r, {70, 6, 40, ShadowType::StandAlone});
    ASSERT_EQ(SavePass(r, dir.Path().string(), {10}), "");
    const Picture tile = LoadPictureFile(dir.File("junct11.bmp"));
    ASSERT_EQ(tile.Width, r.TileWidth());
    ASSERT_EQ(tile.Height, r.TileHeight());
    // Tile 11 lies inside the strip, so its column x is strip column left + x.
    const int32_t left = r.SlotRect(11).left;
    for (int32_t y = 0; y < tile.Height; ++y)
        for (int32_t x = 0; x < tile.Width; ++x)
            ASSERT_EQ(tile.At(x, y), r.imgJunctionSet.Pixel(left + x, y)) << x << "," << y;
}

TEST(TileFileWrite, ReplacesAnExistingFileKeepingItsMode) {
    TempDir dir;
    const fs::path path = dir.Path() / "junct04.bmp";
    WriteBytes(path, EarlierTileFile());
    // Under the common umask 022 a new file would get 0644, so 0640 shows whether the mode was
    // carried over from the old file.
    fs::permissions(path, fs::perms(0640));
    const std::vector<uint8_t> bytes = EncodeBmp24(Surface(73, 82));
    WriteTileFile(path.string(), bytes);
    EXPECT_EQ(ReadBytes(path), bytes);
    // The mask keeps the nine read, write and execute bits and drops the set-id and sticky ones.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"junct04.bmp"}));
}

TEST(TileFileWrite, WritesThroughASymbolicLink) {
    TempDir dir;
    fs::create_directory(dir.Path() / "real");
    WriteBytes(dir.Path() / "real" / "junct01.bmp", EarlierTileFile());
    fs::create_symlink(dir.Path() / "real" / "junct01.bmp", dir.Path() / "junct01.bmp");
    const std::vector<uint8_t> bytes = EncodeBmp24(Surface(40, 35));
    WriteTileFile((dir.Path() / "junct01.bmp").string(), bytes);
    // Renaming a new file onto the link's own name would have turned it into a regular file and
    // left the target as it was.
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "junct01.bmp"));
    EXPECT_EQ(ReadBytes(dir.Path() / "real" / "junct01.bmp"), bytes);
    EXPECT_EQ(FilesIn(dir.Path() / "real"), (std::set<std::string>{"junct01.bmp"}));
}

TEST(TileFileFailure, UnreplaceableTileFileStopsThePassAtThatTile) {
    // The third tile's file cannot be replaced: it is read-only (refused by
    // its permission bits, so also when the tests run as root), or a folder.
    const struct {
        const char* name;
        bool asFolder;
    } cases[] = {{"read-only file", false}, {"folder in the way", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path blocked = dir.Path() / "junct03.bmp";
        const std::vector<uint8_t> earlier = EarlierTileFile();
        if (c.asFolder) {
            fs::create_directory(blocked);
        } else {
            WriteBytes(blocked, earlier);
            fs::permissions(blocked, fs::perms(0444));
        }
        Renderer r;
        Configure(r, kDefaults);
        // Items 0, 1 and 2 are tiles 1 to 3. The pass stops at tile 3, so ticked item 4 is not
        // reached.
        EXPECT_EQ(SavePass(r, dir.Path().string(), {0, 1, 2, 4}), "Cannot create file " + blocked.string());
        EXPECT_EQ(r.CurrentFileName(), blocked.string());
        // The tiles before it are written, the later ones neither composed nor written.
        EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"junct01.bmp", "junct02.bmp", "junct03.bmp"}));
        EXPECT_EQ(fs::file_size(dir.Path() / "junct01.bmp"), 18094u);
        EXPECT_EQ(fs::file_size(dir.Path() / "junct02.bmp"), 18094u);
        if (!c.asFolder) {
            EXPECT_EQ(ReadBytes(blocked), earlier);
        }
        // A tile is composed before its file is written, so the slot of the failing tile is
        // already drawn.
        EXPECT_FALSE(SlotIsWhite(r, 3));
        for (int k = 4; k <= 15; ++k) EXPECT_TRUE(SlotIsWhite(r, k)) << k;
    }
}

// The save does not create a missing folder. Item 1 is the first one ticked, so the error names
// junct02.bmp.
TEST(TileFileFailure, MissingFolderCannotTakeTheFile) {
    TempDir dir;
    const std::string folder = (dir.Path() / "gone").string();
    Renderer r;
    Configure(r, kDefaults);
    EXPECT_EQ(SavePass(r, folder, {1, 5}), "Cannot create file " + folder + "/junct02.bmp");
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(SlotIsWhite(r, 2));
    EXPECT_TRUE(SlotIsWhite(r, 3));
}

TEST(TileFileFailure, ReadOnlyFolderKeepsItsFile) {
    // Permission bits of a folder bind every user but root, who may write
    // into any folder; as root there is nothing to refuse.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const std::vector<uint8_t> earlier = EarlierTileFile();
    WriteBytes(dir.Path() / "junct01.bmp", earlier);
    // The old file itself stays writable; only creating, renaming and removing entries is refused.
    // The expected error thus shows that the write does not fall back to overwriting the file in
    // place.
    fs::permissions(dir.Path(), fs::perms(0555));
    Renderer r;
    Configure(r, kDefaults);
    const std::string message = SavePass(r, dir.Path().string(), {0});
    // Given back before the checks, so that the folder can be emptied again even when one of them
    // fails.
    fs::permissions(dir.Path(), fs::perms(0755));
    EXPECT_EQ(message, "Cannot create file " + dir.File("junct01.bmp"));
    EXPECT_EQ(ReadBytes(dir.Path() / "junct01.bmp"), earlier);
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"junct01.bmp"}));
}

// Outcomes of the save pass run in a child process under a file size limit.
enum ChildResult : int {
    // The values become the child's exit status. Zero means success, and each failure has its own
    // number, so the parent's failed comparison tells which one occurred.
    kStoppedAsExpected = 0,
    kCompleted = 10,
    kOtherMessage = 11,
    kOtherError = 12,
    kWrongTile = 13,
    kLaterTileComposed = 14,
    kNoLimit = 15,
};

TEST(TileFileFailure, WriteStoppingPartWayLeavesTheEarlierFileIntact) {
    TempDir dir;
    const std::vector<uint8_t> earlier = EarlierTileFile();
    WriteBytes(dir.Path() / "junct02.bmp", earlier);
    WriteBytes(dir.Path() / "junct05.bmp", earlier);

    // The limit and the ignored signal apply to the whole process, so they are set only in a
    // child; the parent can go on writing files of any size.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A file size limit makes the write stop part-way, as a full disk
        // would; with the signal ignored the write reports EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. 4096 bytes lie well below the 18094 of a tile, so the
        // write begins and then fails.
        limit.rlim_cur = 4096;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kNoLimit);
        int result = kStoppedAsExpected;
        Renderer r;
        Configure(r, kDefaults);
        try {
            const std::string message = SavePass(r, dir.Path().string(), {1, 4});
            if (message.empty()) result = kCompleted;
            else if (message != "Stream write error") result = kOtherMessage;
        } catch (...) {
            // Nothing may be thrown past this point, or the child would unwind into the test
            // framework and carry on as a second test run.
            result = kOtherError;
        }
        // The later checks run only while the result is still good, so the first failure is the
        // one reported.
        if (result == kStoppedAsExpected && r.CurrentFileName() != dir.File("junct02.bmp")) result = kWrongTile;
        if (result == kStoppedAsExpected && !SlotIsWhite(r, 3)) result = kLaterTileComposed;
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit status has a meaning only if the child exited by itself, so this has to hold before
    // WEXITSTATUS is used.
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kStoppedAsExpected);
    // The earlier files are untouched and no partial file is left behind.
    EXPECT_EQ(ReadBytes(dir.Path() / "junct02.bmp"), earlier);
    // Tile 5 was ticked as well, but the pass ended at tile 2, so its old file was never due for
    // replacement.
    EXPECT_EQ(ReadBytes(dir.Path() / "junct05.bmp"), earlier);
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"junct02.bmp", "junct05.bmp"}));
}

TEST(TileFileFailure, FileSizeLimitFailsTheWriteInsteadOfKillingTheProgram) {
    // As the window and the exporter start: SIGXFSZ ignored through the
    // library's call, so that a write past the limit reports EFBIG.
    TempDir dir;
    const std::vector<uint8_t> earlier = EarlierTileFile();
    WriteBytes(dir.Path() / "junct01.bmp", earlier);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child inherits the parent's signal settings. Restoring the default, which ends the
        // process, makes sure that only the next call can be what keeps it alive.
        std::signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeLimitSignal();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 9000;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kNoLimit);
        // Stays in force if a RenderError arrives with a text other than the expected one.
        int result = kOtherMessage;
        try {
            WriteTileFile(dir.File("junct01.bmp"), EncodeBmp24(Surface(73, 82)));  // 18094 bytes
            result = kCompleted;
        } catch (const RenderError& e) {
            if (std::string(e.what()) == "Stream write error") result = kStoppedAsExpected;
        }
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kStoppedAsExpected);
    EXPECT_EQ(ReadBytes(dir.Path() / "junct01.bmp"), earlier);
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"junct01.bmp"}));
}

TEST(TileFileWrite, NameAtTheFileSystemLimitFits) {
    // 255 characters, the longest name the file system takes: the temporary
    // name must not be longer than the name itself.
    TempDir dir;
    // 251 letters and the four characters of the extension make 255.
    const std::string name = std::string(251, 'n') + ".bmp";
    const std::vector<uint8_t> bytes = EncodeBmp24(Surface(5, 4));
    for (int pass = 0; pass < 2; ++pass) {  // create, then replace
        WriteTileFile(dir.File(name), bytes);
        EXPECT_EQ(ReadBytes(dir.Path() / name), bytes);
        EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{name}));
    }
}

// A sticky folder that anyone may write to, as /tmp is, with a tile name in
// it that is a symbolic link owned by linkOwner, pointing at a file outside.
struct SharedFolderLink {
    // The order of the members matters: the paths below are built from dir and from one another as
    // they are initialised.
    TempDir dir;
    fs::path shared = dir.Path() / "shared";
    fs::path outside = dir.Path() / "outside";
    fs::path victim = outside / "precious.bmp";
    fs::path link = shared / "junct05.bmp";
    std::vector<uint8_t> earlier = EarlierTileFile();

    explicit SharedFolderLink(uid_t linkOwner) {
        fs::create_directory(shared);
        // Set after creation, because the umask would otherwise take bits away from the mode.
        fs::permissions(shared, fs::perms(01777));
        fs::create_directory(outside);
        WriteBytes(victim, earlier);
        fs::create_symlink(victim, link);
        // lchown changes the link itself, where chown would follow it and change the owner of the
        // target file. The check is a non-fatal one, since a fatal one returns from the function
        // and cannot be used in a constructor.
        EXPECT_EQ(::lchown(link.c_str(), linkOwner, linkOwner), 0);
    }
};

TEST(TileFileWrite, LinkPlantedByAnotherUserInASharedFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes root";
    // An id that is neither the running user nor the owner of the folder, which are both root
    // here.
    SharedFolderLink planted(12345);
    const std::vector<uint8_t> bytes = EncodeBmp24(Surface(40, 35));
    std::string message;
    try {
        WriteTileFile(planted.link.string(), bytes);
    } catch (const RenderError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Cannot create file " + planted.link.string());
    // The refusal has to come before anything is written: the target keeps its bytes, the link
    // stays, and neither folder gains an entry.
    EXPECT_EQ(ReadBytes(planted.victim), planted.earlier);
    EXPECT_TRUE(fs::is_symlink(planted.link));
    EXPECT_EQ(FilesIn(planted.shared), (std::set<std::string>{"junct05.bmp"}));
    EXPECT_EQ(FilesIn(planted.outside), (std::set<std::string>{"precious.bmp"}));
}

TEST(TileFileWrite, OwnLinkInASharedFolderIsWrittenThrough) {
    // The user's own link, and one of the folder's owner, are followed.
    for (uid_t owner : {::geteuid(), uid_t(0)}) {
        // Without root a link cannot be given to user 0, so only the user's own link is tried
        // then.
        if (owner != ::geteuid() && ::geteuid() != 0) continue;
        SCOPED_TRACE(owner);
        SharedFolderLink own(owner);
        const std::vector<uint8_t> bytes = EncodeBmp24(Surface(40, 35));
        WriteTileFile(own.link.string(), bytes);
        // The bytes arrive in the target outside the shared folder, while the link keeps its place
        // and its kind.
        EXPECT_EQ(ReadBytes(own.victim), bytes);
        EXPECT_TRUE(fs::is_symlink(own.link));
        EXPECT_EQ(FilesIn(own.shared), (std::set<std::string>{"junct05.bmp"}));
        EXPECT_EQ(FilesIn(own.outside), (std::set<std::string>{"precious.bmp"}));
    }
}

}  // namespace
}  // namespace tesmoral
