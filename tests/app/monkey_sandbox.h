#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

namespace tesmoral::testkit {

// The one folder tree the monkey works in: the textures it opens (good and
// bad ones), the folders it may save into and the working directory the
// window starts in. Everything the window may write must land in here, so a
// snapshot of the tree before and after an action shows every file the
// action touched.
class MonkeySandbox {
public:
    // One file or folder as the snapshot sees it. A rewritten file gets a new
    // inode (the tile writer replaces files by renaming) or a new time.
    struct Entry {
        bool folder = false;
        uintmax_t size = 0;
        int64_t modified = 0;  // nanoseconds
        uint64_t inode = 0;
        uint32_t mode = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    using Snapshot = std::map<std::string, Entry>;  // by path relative to the root

    // Builds the tree under root (which must not exist yet).
    explicit MonkeySandbox(const std::filesystem::path& root);

    const std::filesystem::path& Root() const { return root_; }
    QString Start() const { return Path("start"); }
    QString Path(const std::string& relative) const;
    bool Contains(const QString& path) const;

    // Everything the open dialog may be answered with: good textures of
    // several sizes and depths, a 0-byte BMP, a truncated one, a BMP named
    // .txt, a path that does not exist and a folder named like a BMP.
    const QStringList& Textures() const { return textures_; }
    // The folders the save dialog may be pointed at. The monkey removes and
    // recreates them while it runs.
    const QStringList& SaveFolders() const { return saveFolders_; }
    // The save folders the monkey may remove (not the working directory,
    // not the textures' folder).
    QStringList RemovableFolders() const { return saveFolders_.mid(0, 4); }
    // Tile files saved so far anywhere in the tree (they open as textures).
    QStringList SavedTiles() const;

    // The monkey's own changes to the tree, as another program would make them.
    void RemoveFolder(const QString& folder);
    void RecreateSaveFolders();
    // Puts something in the way of tile file k in folder: a folder of that
    // name, or a file without write permission.
    void Block(const QString& folder, int k, bool asFolder);
    void Unblock(const QString& folder, int k);

    Snapshot Take() const;

    // What differs between two snapshots, apart from the files in expected
    // (paths relative to the root), which must exist in after as files.
    // Folders' own times are not compared: adding a file changes them.
    static std::vector<std::string> Differences(const Snapshot& before, const Snapshot& after,
                                                const std::set<std::string>& expected);

    // The path relative to the root, for snapshot keys.
    std::string Relative(const QString& path) const;

private:
    std::filesystem::path root_;
    QStringList textures_;
    QStringList saveFolders_;
};

}  // namespace tesmoral::testkit
