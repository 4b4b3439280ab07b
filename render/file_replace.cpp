#include "render/file_replace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "render/render_error.h"

namespace tesmoral {

namespace {

// A file descriptor that is closed when it goes out of scope, unless it was
// closed explicitly (whose result matters for a file just written).
class FileHandle {
public:
    explicit FileHandle(int fd = -1) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// ---- Temporary files removed on SIGTERM, SIGINT and SIGHUP ----------------
//
// The full paths of the temporary files that exist, in fixed slots that the
// signal handler reads without locking or allocating. A slot holds a copy
// made with strdup, published with one atomic store and cleared (then freed)
// before the file goes away or is renamed.

constexpr size_t kCleanupSlots = 256;
std::atomic<char*> gTemporaries[kCleanupSlots];
static_assert(std::atomic<char*>::is_always_lock_free, "the signal handler reads the slots");

constexpr int kCleanupSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void RemoveTemporariesAndReraise(int signal) {
    for (std::atomic<char*>& slot : gTemporaries) {
        if (const char* path = slot.load()) ::unlink(path);
    }
    // SA_RESETHAND has put back the default action: the signal ends the
    // program as it would have without this handler.
    ::raise(signal);
}

// Installs the handler for each signal whose action is still the default,
// once; a program that handles or ignores one keeps its own choice.
void InstallCleanupHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int signal : kCleanupSignals) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0) continue;
            if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction cleanup {};
            cleanup.sa_handler = RemoveTemporariesAndReraise;
            sigemptyset(&cleanup.sa_mask);
            for (int other : kCleanupSignals) sigaddset(&cleanup.sa_mask, other);
            cleanup.sa_flags = SA_RESETHAND;
            ::sigaction(signal, &cleanup, nullptr);
        }
    });
}

// Takes a slot for path; -1 when all are taken (the file is then only
// removed by the normal paths).
int RegisterTemporary(const std::string& path) {
    char* copy = ::strdup(path.c_str());
    if (copy == nullptr) return -1;
    for (size_t i = 0; i < kCleanupSlots; ++i) {
        char* expected = nullptr;
        if (gTemporaries[i].compare_exchange_strong(expected, copy)) return int(i);
    }
    std::free(copy);
    return -1;
}

void ReleaseTemporary(int& slot) {
    if (slot < 0) return;
    std::free(gTemporaries[size_t(slot)].exchange(nullptr));
    slot = -1;
}

// Holds back the cleanup signals while it lives: creating and registering a
// temporary file is one step for the handler, and a commit lands whole.
class DeferSignals {
public:
    DeferSignals() {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kCleanupSignals) sigaddset(&set, signal);
        ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~DeferSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    DeferSignals(const DeferSignals&) = delete;
    DeferSignals& operator=(const DeferSignals&) = delete;

private:
    sigset_t previous_;
};

// ---- Paths -----------------------------------------------------------------

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The kernel's protected-symlinks rule: a link in a sticky folder that anyone
// may write to is followed only by its owner, or when the folder's owner
// owns it too. Elsewhere only those who may write the folder can have put a
// link there.
bool MayFollow(const std::string& folderPath, const struct stat& link) {
    struct stat folder {};
    if (::stat(folderPath.c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Pushes the components of path onto pending so that the first comes off
// first.
void PushComponents(const std::string& path, std::vector<std::string>& pending) {
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) components.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    pending.insert(pending.end(), components.rbegin(), components.rend());
}

// The file the write lands in, as an absolute path without links: every
// symbolic link on the way, folders and the file itself, is followed hop by
// hop, as opening the path would, each checked against the rule above. From
// the first name that does not exist the rest is taken as written (a link to
// a file that does not exist yet gives that file's path). False when a link
// may not be followed, the links go round in a loop, or the path ends in a
// slash (a folder, which is no file to write).
bool ResolveTarget(const std::string& path, std::string& target) {
    if (path.empty() || path.back() == '/') return false;
    constexpr int kMaxLinks = 40;  // the kernel's own limit
    std::string done;              // resolved so far; "" is the root
    if (path[0] != '/') {
        std::vector<char> cwd(4096);
        while (::getcwd(cwd.data(), cwd.size()) == nullptr) {
            if (errno != ERANGE) return false;
            cwd.resize(cwd.size() * 2);
        }
        done = cwd.data();
        if (done == "/") done.clear();
    }
    std::vector<std::string> pending;
    PushComponents(path, pending);
    int hops = 0;
    while (!pending.empty()) {
        const std::string component = std::move(pending.back());
        pending.pop_back();
        if (component == ".") continue;
        if (component == "..") {
            done = done.empty() ? done : FolderOf(done);
            if (done == "/") done.clear();
            continue;
        }
        const std::string candidate = done + "/" + component;
        struct stat link {};
        if (::lstat(candidate.c_str(), &link) != 0) {
            target = candidate;
            for (auto it = pending.rbegin(); it != pending.rend(); ++it) target += "/" + *it;
            return true;
        }
        if (!S_ISLNK(link.st_mode)) {
            done = candidate;
            continue;
        }
        if (++hops > kMaxLinks || !MayFollow(done.empty() ? "/" : done, link)) return false;
        // Some file systems report no size for a link: room for any path then.
        std::string destination(size_t(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(candidate.c_str(), destination.data(), destination.size());
        if (n <= 0 || size_t(n) >= destination.size()) return false;
        destination.resize(size_t(n));
        if (destination[0] == '/') done.clear();
        PushComponents(destination, pending);
    }
    target = done.empty() ? "/" : done;
    return true;
}

// ---- Writing -----------------------------------------------------------------

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// ".tesmoral-" and six random letters or digits: 16 characters whatever the
// target's name.
std::string TemporaryName() {
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kCharacters - 2);
    std::string name = ".tesmoral-";
    for (int i = 0; i < 6; ++i) name += kCharacters[pick(engine)];
    return name;
}

// Moves from's name onto to's in folder. exchange: both names stay, their
// files swap (the old file stays at hand under from's name, so that it can
// be put back). Otherwise to must not exist. Where the file system offers no
// such rename, a plain one; exchanged then says whether the swap happened.
bool MoveInFolder(int folder, const std::string& from, const std::string& to, bool exchange, bool& exchanged) {
    exchanged = false;
#if defined(RENAME_EXCHANGE) && defined(RENAME_NOREPLACE)
    const unsigned flags = exchange ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), flags) == 0) {
        exchanged = exchange;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
#else
    (void)exchange;
#endif
    return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

// The set that WriteTileFile stages into on this thread, if any: see
// StageTileWrites.
thread_local StagedWrites* tCapture = nullptr;

}  // namespace

// One staged file: its temporary beside the target, in the target's folder
// (held open, so a commit renames within the folder it was staged in).
struct StagedWrites::Entry {
    std::string Path;    // as the caller named it, for messages
    std::string Folder;  // the target's folder, absolute and without links
    std::string Name;    // the target's name in it
    std::string Temporary;
    FileHandle FolderFd;
    struct stat FolderStat {};
    int Slot = -1;  // in the signal handler's list
    // Staged: the new file under the temporary name. Exchanged: the new file
    // in place, the old one under the temporary name. Renamed: the new file
    // in place where there was none. Done: nothing left to put back or remove.
    enum class State { Staged, Exchanged, Renamed, Done } Now = State::Staged;

    std::string TemporaryPath() const { return Folder + "/" + Temporary; }

    ~Entry() {
        if (Now == State::Staged) ::unlinkat(FolderFd.Get(), Temporary.c_str(), 0);
        ReleaseTemporary(Slot);
    }
};

StagedWrites::StagedWrites() = default;
StagedWrites::~StagedWrites() = default;

void StagedWrites::Stage(const std::string& path, const std::vector<uint8_t>& bytes) {
    StageEntry(path, bytes, true);
}

void StagedWrites::StageEntry(const std::string& path, const std::vector<uint8_t>& bytes, bool nameInWriteError) {
    const RenderError cannotCreate("Cannot create file " + path);
    const RenderError writeError(nameInWriteError ? "Stream write error: " + path : "Stream write error");

    std::string target;
    if (!ResolveTarget(path, target)) throw cannotCreate;
    auto entry = std::make_unique<Entry>();
    entry->Path = path;
    entry->Folder = FolderOf(target);
    entry->Name = NameOf(target);
    if (entry->Name.empty() || entry->Name == "." || entry->Name == "..") throw cannotCreate;
    entry->FolderFd.Reset(::open(entry->Folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (entry->FolderFd.Get() < 0 || ::fstat(entry->FolderFd.Get(), &entry->FolderStat) != 0) throw cannotCreate;

    for (const std::unique_ptr<Entry>& earlier : entries_) {
        if (earlier->Name == entry->Name && earlier->FolderStat.st_dev == entry->FolderStat.st_dev &&
            earlier->FolderStat.st_ino == entry->FolderStat.st_ino) {
            throw RenderError("Cannot write " + path + ": " + earlier->Path + " is the same file");
        }
    }

    // An existing file is replaced only where it could be opened for writing.
    // Its permission bits are checked as well, because a privileged process
    // passes the access test for any file, and the rename would replace a
    // read-only file without asking.
    const int folder = entry->FolderFd.Get();
    struct stat existing {};
    const bool exists = ::fstatat(folder, entry->Name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) throw cannotCreate;
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw cannotCreate;
        if (::faccessat(folder, entry->Name.c_str(), W_OK, AT_EACCESS) != 0) throw cannotCreate;
    }

    InstallCleanupHandler();
    FileHandle file;
    {
        // Created and listed for the signal handler as one step. O_EXCL:
        // never an existing file; 0666 lets the umask decide the mode.
        DeferSignals deferred;
        for (int attempt = 0; attempt < 100 && file.Get() < 0; ++attempt) {
            entry->Temporary = TemporaryName();
            file.Reset(::openat(folder, entry->Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                0666));
            if (file.Get() < 0 && errno != EEXIST) break;
        }
        if (file.Get() < 0) {
            entry->Now = Entry::State::Done;  // nothing to remove
            throw cannotCreate;
        }
        entry->Slot = RegisterTemporary(entry->TemporaryPath());
    }

    if (!WriteAll(file.Get(), bytes.data(), bytes.size())) throw writeError;
    if (exists) {
        // The replacement keeps the mode and, where we may set it, the owner
        // of the file it replaces.
        ::fchmod(file.Get(), existing.st_mode & 07777);
        if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
            if (::fchown(file.Get(), existing.st_uid, existing.st_gid) != 0) {
                // Not permitted: the file stays ours, as a newly created one would be.
            }
        }
    }
    if (::fsync(file.Get()) != 0) throw writeError;
    if (!file.Close()) throw writeError;
    entries_.push_back(std::move(entry));
}

void StagedWrites::Commit() {
    // One lock per folder (flock treats two descriptors of one folder as two
    // holders, so a second would wait for the first), taken in a fixed order
    // so that two programs never wait for each other.
    std::vector<const Entry*> folders;
    for (const std::unique_ptr<Entry>& entry : entries_) {
        const bool seen = std::any_of(folders.begin(), folders.end(), [&](const Entry* other) {
            return other->FolderStat.st_dev == entry->FolderStat.st_dev &&
                   other->FolderStat.st_ino == entry->FolderStat.st_ino;
        });
        if (!seen) folders.push_back(entry.get());
    }
    std::sort(folders.begin(), folders.end(), [](const Entry* a, const Entry* b) {
        return std::pair(a->FolderStat.st_dev, a->FolderStat.st_ino) <
               std::pair(b->FolderStat.st_dev, b->FolderStat.st_ino);
    });
    for (const Entry* folder : folders) {
        while (::flock(folder->FolderFd.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    struct Unlock {
        const std::vector<const Entry*>& folders;
        ~Unlock() {
            for (const Entry* folder : folders) ::flock(folder->FolderFd.Get(), LOCK_UN);
        }
    } unlock{folders};

    const DeferSignals deferred;
    // Puts back what the renames before entry i did, in reverse order: the
    // old file returns under its name, the new one to its temporary name.
    const auto rollBack = [this](size_t failed) {
        for (size_t j = failed; j-- > 0;) {
            Entry& entry = *entries_[j];
            const int folder = entry.FolderFd.Get();
            bool exchanged = false;
            if (entry.Now == Entry::State::Exchanged) {
                if (MoveInFolder(folder, entry.Temporary, entry.Name, true, exchanged) && exchanged) {
                    entry.Now = Entry::State::Staged;
                }
            } else if (entry.Now == Entry::State::Renamed) {
                if (MoveInFolder(folder, entry.Name, entry.Temporary, false, exchanged)) {
                    entry.Now = Entry::State::Staged;
                }
            }
        }
    };

    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        const int folder = entry.FolderFd.Get();
        // The folder must still be where it was named: one that was removed
        // or renamed since takes no file.
        struct stat now {};
        const bool folderInPlace = ::stat(entry.Folder.c_str(), &now) == 0 && now.st_dev == entry.FolderStat.st_dev &&
                                   now.st_ino == entry.FolderStat.st_ino;
        struct stat existing {};
        const bool exists = ::fstatat(folder, entry.Name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
        bool exchanged = false;
        const bool moved = folderInPlace && (!exists || S_ISREG(existing.st_mode)) &&
                           MoveInFolder(folder, entry.Temporary, entry.Name, exists, exchanged);
        if (!moved) {
            rollBack(i);
            const RenderError error("Cannot create file " + entry.Path);
            folders.clear();
            entries_.clear();  // the temporaries go now, not with the set
            throw error;
        }
        // A file replaced by a plain rename (where the file system cannot
        // swap two names) cannot be put back.
        entry.Now = exchanged ? Entry::State::Exchanged : exists ? Entry::State::Done : Entry::State::Renamed;
        if (!exchanged) ReleaseTemporary(entry.Slot);
    }

    // Every file is in place: the old files under the temporary names go.
    for (const std::unique_ptr<Entry>& entry : entries_) {
        if (entry->Now == Entry::State::Exchanged) ::unlinkat(entry->FolderFd.Get(), entry->Temporary.c_str(), 0);
        entry->Now = Entry::State::Done;
    }
    for (const Entry* folder : folders) {
        ::fsync(folder->FolderFd.Get());  // best effort: the renames themselves have happened
    }
    folders.clear();  // closing the folders below releases their locks
    entries_.clear();
}

StageTileWrites::StageTileWrites(StagedWrites& staged) : previous_(tCapture) { tCapture = &staged; }

StageTileWrites::~StageTileWrites() { tCapture = previous_; }

void WriteTileFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (tCapture != nullptr) {
        tCapture->Stage(path, bytes);
        return;
    }
    StagedWrites one;
    one.StageEntry(path, bytes, false);
    one.Commit();
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    std::string target;
    if (!ResolveTarget(path, target)) return std::nullopt;
    struct stat found {};
    if (::lstat(target.c_str(), &found) == 0) return FileIdentity{uint64_t(found.st_dev), uint64_t(found.st_ino), ""};
    if (::stat(FolderOf(target).c_str(), &found) != 0 || !S_ISDIR(found.st_mode)) return std::nullopt;
    return FileIdentity{uint64_t(found.st_dev), uint64_t(found.st_ino), NameOf(target)};
}

void IgnoreFileSizeLimitSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace tesmoral
