/*
 * Builds a folder tree of good, damaged and missing pictures and of save folders, and watches what
 * happens to it. Block and Unblock place and remove obstacles where tiles would be written. Take
 * records the tree before and after an action, and Differences compares the two records with the
 * tile files the action should have written.
 */
#include "tests/app/monkey_sandbox.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "render/renderer.h"
#include "tests/support/bmp_writer.h"

namespace fs = std::filesystem;

namespace tesmoral::testkit {

namespace {

// A texture of w x h pixels whose values follow a fixed formula of x and y,
// masked to what the depth can hold (colour indices below 8 bits).
BmpSpec Texture(int32_t w, int32_t h, uint16_t bpp, int salt) {
    BmpSpec spec;
    spec.Width = w;
    spec.Height = h;
    spec.BitsPerPixel = bpp;
    // A negative height marks a picture stored from the top row down; its size gives the row
    // count.
    const int32_t rows = h < 0 ? -h : h;
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. For 4 bits the mask is
    // 15.
    const uint32_t mask = bpp >= 32 ? 0xFFFFFFFFu : (1u << bpp) - 1u;
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < w; ++x)
            spec.Values.push_back(uint32_t((x * 37 + y * 91 + salt) * 2654435761u >> 7) & mask);
    if (bpp <= 8) {
        // One entry for each index the depth can hold: 2 for 1 bit, 256 for 8. The casts keep the
        // low byte, so with salt 5 entry 5 starts with 270 - 256 = 14.
        for (uint32_t i = 0; i < (1u << bpp); ++i)
            spec.Palette.push_back(MakeColour(uint8_t(i * 53 + salt), uint8_t(i * 101), uint8_t(255 - i * 17)));
    }
    return spec;
}

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) { WriteFile(path.string(), bytes); }

}  // namespace

MonkeySandbox::MonkeySandbox(const fs::path& root) : root_(root) {
    fs::create_directories(root_ / "start");
    fs::create_directories(root_ / "textures" / "x.bmp");  // a folder, not a picture
    const fs::path t = root_ / "textures";

    struct Good {
        const char* name;
        BmpSpec spec;
    };
    BmpSpec topDown = Texture(64, -170, 24, 3);
    // Run-length encoded, 8 bits: each row one run of one colour, then end
    // of line; end of picture after the last row.
    BmpSpec rle = Texture(10, 6, 8, 13);
    rle.Compression = 1;
    rle.EncodedPixels = std::vector<uint8_t>{};
    // The run of 10 equals the width. Row 2 becomes 10, 80, 0, 0: ten pixels of index 80, then end
    // of line.
    for (uint8_t row = 0; row < 6; ++row) rle.EncodedPixels->insert(rle.EncodedPixels->end(), {10, uint8_t(row * 40), 0, 0});
    rle.EncodedPixels->insert(rle.EncodedPixels->end(), {0, 1});
    // 16 bits with 5-6-5 colour masks.
    BmpSpec masked = Texture(24, 24, 16, 14);
    masked.Compression = 3;
    masked.Masks = {0xF800, 0x07E0, 0x001F};
    const Good good[] = {
        {"bricks.bmp", Texture(32, 32, 24, 1)},   {"tiny.bmp", Texture(1, 1, 24, 2)},
        {"tall top-down.bmp", topDown},           {"wide32.bmp", Texture(33, 300, 32, 4)},
        {"palette8.bmp", Texture(7, 5, 8, 5)},    {"nibble.bmp", Texture(40, 9, 4, 6)},
        {"mono.bmp", Texture(100, 200, 1, 7)},    {"hi16.bmp", Texture(20, 40, 16, 8)},
        {"Upper CASE.BMP", Texture(12, 12, 24, 9)}, {"rle8.bmp", rle},
        {"masks565.bmp", masked},                 {"column 1x400.bmp", Texture(1, 400, 8, 15)},
        {"row 400x1.bmp", Texture(400, 1, 24, 16)},
    };
    for (const Good& g : good) {
        Write(t / g.name, WriteBmp(g.spec));
        textures_ << QString::fromStdString((t / g.name).string());
    }

    Write(t / "empty.bmp", {});
    BmpSpec cut = Texture(32, 32, 24, 10);
    cut.TruncateTo = 30;  // inside the header
    Write(t / "truncated.bmp", WriteBmp(cut));
    BmpSpec shortPixels = Texture(32, 32, 24, 11);
    // 54 bytes of headers and ten rows of 96 bytes, 1014 in all; 96 is a multiple of four, so the
    // rows have no padding.
    shortPixels.TruncateTo = 54 + 32 * 3 * 10;  // ten of 32 rows
    Write(t / "short pixels.bmp", WriteBmp(shortPixels));
    // A complete picture under a text name, so that the name alone is unusual.
    Write(t / "notes.txt", WriteBmp(Texture(8, 8, 24, 12)));
    for (const char* name : {"empty.bmp", "truncated.bmp", "short pixels.bmp", "notes.txt", "x.bmp"})
        textures_ << QString::fromStdString((t / name).string());
    // Listed but not created. Its capitals also exercise the lowered name in the notice for
    // missing files.
    textures_ << QString::fromStdString((t / "Missing File.BMP").string());

    for (const char* folder : {"out/a", "out/a/deep", "out/b", "out/with space"})
        saveFolders_ << QString::fromStdString((root_ / folder).string());
    // Tiles may also be saved beside the pictures and in the start folder.
    saveFolders_ << Start() << QString::fromStdString(t.string());
    RecreateSaveFolders();
}

QString MonkeySandbox::Path(const std::string& relative) const {
    return QString::fromStdString((root_ / relative).string());
}

bool MonkeySandbox::Contains(const QString& path) const {
    const QString root = QString::fromStdString(root_.string());
    const QString clean = QDir::cleanPath(path);
    // The slash keeps a sibling out: for the root /tmp/box, /tmp/box2/a does not match. The path
    // is cleaned first so that ".." cannot lead out of the root unnoticed; symbolic links are not
    // resolved.
    return clean == root || clean.startsWith(root + u'/');
}

std::string MonkeySandbox::Relative(const QString& path) const {
    return fs::path(path.toStdString()).lexically_relative(root_).string();
}

// Finds files by the shape of their names, eleven characters beginning with junct, and leaves out
// blockers, which are folders or lack the owner's write permission. The order is that of the
// directory walk, which the standard leaves open.
QStringList MonkeySandbox::SavedTiles() const {
    QStringList tiles;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() == 11 && name.rfind("junct", 0) == 0 &&
            (entry.status().permissions() & fs::perms::owner_write) != fs::perms::none)
            tiles << QString::fromStdString(entry.path().string());
    }
    return tiles;
}

void MonkeySandbox::RemoveFolder(const QString& folder) { fs::remove_all(folder.toStdString()); }

void MonkeySandbox::RecreateSaveFolders() {
    // Folders that exist are left as they are; removed ones come back empty.
    for (const QString& folder : saveFolders_) fs::create_directories(folder.toStdString());
}

void MonkeySandbox::Block(const QString& folder, int k, bool asFolder) {
    const fs::path path = fs::path(folder.toStdString()) / TileFileName(k);
    // A tile already there is kept, and so is a dangling link, which symlink_status sees and a
    // plain exists on the path would not.
    if (!fs::is_directory(folder.toStdString()) || fs::exists(fs::symlink_status(path))) return;
    if (asFolder) {
        fs::create_directory(path);
    } else {
        Write(path, {'k', 'e', 'e', 'p'});
        // With no write bit left, the model's Blocked also counts this file as refused.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
}

// Undoes Block without touching tiles the program saved, which the owner can write. Nothing at the
// path is not an error.
void MonkeySandbox::Unblock(const QString& folder, int k) {
    const fs::path path = fs::path(folder.toStdString()) / TileFileName(k);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return;
    // Only blockers go: a folder, or a file without write permission.
    if (fs::is_directory(status) || (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        fs::remove_all(path);
}

MonkeySandbox::Snapshot MonkeySandbox::Take() const {
    Snapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        // lstat describes a link itself, not its target.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0) continue;
        Entry e;
        e.folder = S_ISDIR(info.st_mode);
        // Size, time and inode stay zero for folders, because writing a tile changes the time of
        // the folder around it and would report that folder as changed.
        e.size = e.folder ? 0 : uintmax_t(info.st_size);
        e.modified = e.folder ? 0 : int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        // The inode and the nanosecond time reveal a file that was replaced or rewritten with the
        // same size.
        e.inode = e.folder ? 0 : uint64_t(info.st_ino);
        e.mode = uint32_t(info.st_mode);
        snapshot[entry.path().lexically_relative(root_).string()] = e;
    }
    return snapshot;
}

// The expected paths must be relative to the root, like the snapshot keys. For them only presence
// as something other than a folder is checked, not content. An expected tile that existed before
// and is gone afterwards is reported twice, as removed and as not written.
std::vector<std::string> MonkeySandbox::Differences(const Snapshot& before, const Snapshot& after,
                                                    const std::set<std::string>& expected) {
    std::vector<std::string> problems;
    for (const auto& [path, entry] : after) {
        if (expected.count(path) != 0) {
            if (entry.folder) problems.push_back("expected a tile file, found a folder: " + path);
            continue;
        }
        const auto old = before.find(path);
        if (old == before.end())
            problems.push_back("written though not asked for: " + path);
        else if (!(old->second == entry))
            problems.push_back("changed though not asked for: " + path);
    }
    for (const auto& [path, entry] : before)
        if (after.count(path) == 0) problems.push_back("removed: " + path);
    for (const std::string& path : expected)
        if (after.count(path) == 0) problems.push_back("tile file not written: " + path);
    return problems;
}

}  // namespace tesmoral::testkit
