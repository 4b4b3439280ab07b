#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tesmoral {

// Crash-safe file replacement: the one file of the render library that works
// on the file system through POSIX calls for writing (texture files are read
// through regular_file.h). Everything else in the library is standard C++.
//
// Every write goes in two steps. Staging writes the bytes to a temporary file
// (a short fixed-length name, ".tesmoral-" and six random characters, so that
// it fits wherever the target's own name fits) in the folder of the file it
// will replace, and flushes it. Committing renames the staged files over
// their targets, all of them or none: a failure part-way puts back the files
// already replaced. A failure at either step removes every temporary file,
// and so does SIGTERM, SIGINT or SIGHUP arriving while one exists (where the
// program left that signal's action at its default): the handler removes
// them and ends the program with the signal as the default action would.
//
// An existing target that has no write permission bits, or that we may not
// write, is refused even for a privileged user, as opening it for writing
// would be. Symbolic links are followed, for the file and for each folder on
// the way, as opening the path would, except where the kernel's
// protected-symlinks rule forbids following one: a link in a sticky folder
// that anyone may write to (such as /tmp) is followed only when it belongs to
// the user saving or to the folder's owner, so a link that another user
// planted there is refused. The temporary file goes into the folder the links
// lead to, so the rename never crosses file systems; a file is never
// rewritten in place.

// Writes bytes to path, creating the file or replacing an existing one, as a
// set of one file: it replaces the target only once it is complete and
// flushed, so a failure never leaves a partial or damaged file where a good
// one was, nor the temporary file. While a StageTileWrites is in force on the
// calling thread, the file is staged into its set instead (and the write
// error names the file, as StagedWrites::Stage's does).
//
// Throws RenderError: "Cannot create file <path>" when the file cannot be
// created or replaced, "Stream write error" when writing stops part-way (a
// full disk, or the file-size limit once IgnoreFileSizeLimitSignal is in
// force).
void WriteTileFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A set of files written all or nothing.
class StagedWrites {
public:
    StagedWrites();
    // Removes the temporary files of a set that was not committed.
    ~StagedWrites();
    StagedWrites(const StagedWrites&) = delete;
    StagedWrites& operator=(const StagedWrites&) = delete;

    // Writes bytes completely to a temporary file beside path's target,
    // checked as WriteTileFile checks the target. Throws RenderError "Cannot
    // create file <path>", "Stream write error: <path>", or "Cannot write
    // <path>: <earlier> is the same file" when a file staged earlier lands
    // in the same place.
    void Stage(const std::string& path, const std::vector<uint8_t>& bytes);

    // Renames every staged file over its target. Holds an advisory lock
    // (flock) on each target folder meanwhile, so that two programs
    // committing into the same folders land one whole set after the other,
    // and defers SIGTERM, SIGINT and SIGHUP until the set is in place or put
    // back. Throws RenderError "Cannot create file <path>" naming the file
    // that could not be put in place (its folder gone or renamed since it was
    // staged, or something other than a file in its way); every target is
    // then as it was before.
    void Commit();

private:
    struct Entry;
    void StageEntry(const std::string& path, const std::vector<uint8_t>& bytes, bool nameInWriteError);
    std::vector<std::unique_ptr<Entry>> entries_;
    friend void WriteTileFile(const std::string& path, const std::vector<uint8_t>& bytes);
};

// While one lives, WriteTileFile on this thread stages into staged rather
// than writing, so that a save pass written through it lands whole with the
// rest of the set or not at all.
class StageTileWrites {
public:
    explicit StageTileWrites(StagedWrites& staged);
    ~StageTileWrites();
    StageTileWrites(const StageTileWrites&) = delete;
    StageTileWrites& operator=(const StageTileWrites&) = delete;

private:
    StagedWrites* previous_;
};

// What a write to a path would replace, as the file system tells files
// apart: links followed as the write follows them, then the device and inode
// of an existing file, or those of the existing folder plus the name for a
// file still to be made. Two paths with equal identities name one file.
struct FileIdentity {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    std::string Name;  // empty for an existing file
    bool operator==(const FileIdentity&) const = default;
};

// The identity of path, or nothing when its folder does not exist or a link
// on the way may not be followed (a write there is refused anyway).
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// Makes a write past the file-size limit (RLIMIT_FSIZE) fail with EFBIG
// instead of ending the process with SIGXFSZ, so that WriteTileFile reports
// it and removes its temporary file. Programs call it once at start.
void IgnoreFileSizeLimitSignal();

}  // namespace tesmoral
