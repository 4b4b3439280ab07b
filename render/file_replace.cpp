#include "render/file_replace.h"

#include <cerrno>
#include <csignal>
#include <random>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "render/render_error.h"

namespace tesmoral {

namespace {

// A file descriptor that is closed when it goes out of scope, unless it was
// closed explicitly (whose result matters for a file just written).
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Removes the temporary file unless the write went through.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& Path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The kernel's protected-symlinks rule: a link in a sticky folder that anyone
// may write to is followed only by its owner, or when the folder's owner
// owns it too. Elsewhere only those who may write the folder can have put a
// link there.
bool MayFollow(const std::string& linkPath, const struct stat& link) {
    struct stat folder {};
    if (::stat(FolderOf(linkPath).c_str(), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The file the write lands in: symbolic links are followed hop by hop, as
// opening the path would, each checked against the rule above. A link to a
// file that does not exist yet gives that file's path. False when a link may
// not be followed or the links go round in a loop.
bool ResolveTarget(const std::string& path, std::string& target) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit
    target = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat link {};
        if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
        if (!MayFollow(target, link)) return false;
        // Some file systems report no size for a link: room for any path then.
        std::string destination(size_t(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), destination.data(), destination.size());
        if (n <= 0 || size_t(n) >= destination.size()) return false;
        destination.resize(size_t(n));
        target = destination[0] == '/' ? destination : FolderOf(target) + "/" + destination;
    }
    return false;
}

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

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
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

// Creates a fresh temporary file in folder (never an existing one: O_EXCL).
// 0666 lets the umask decide the mode of a new file. -1 on failure.
int CreateTemporaryFile(const std::string& folder, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/" + TemporaryName();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A target on another file system than the chosen folder (reached through
// the user's own link) cannot take a rename: its bytes are replaced in place.
void WriteInPlace(const std::string& target, const std::vector<uint8_t>& bytes, const RenderError& cannotCreate,
                  const RenderError& writeError) {
    FileHandle file(::open(target.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.Get() < 0) throw cannotCreate;
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) throw cannotCreate;
    if (::ftruncate(file.Get(), 0) != 0) throw writeError;
    if (!WriteAll(file.Get(), bytes.data(), bytes.size())) throw writeError;
    if (::fsync(file.Get()) != 0) throw writeError;
    if (!file.Close()) throw writeError;
}

}  // namespace

void WriteTileFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const RenderError cannotCreate("Cannot create file " + path);
    const RenderError writeError("Stream write error");

    std::string target;
    if (!ResolveTarget(path, target)) throw cannotCreate;
    // The temporary file always goes into the folder the caller named, never
    // into one a link points to.
    const std::string folder = FolderOf(path);

    // An existing file is replaced only where it could be opened for writing.
    // Its permission bits are checked as well, because a privileged process
    // passes the access test for any file, and the rename below would
    // replace a read-only file without asking.
    struct stat existing {};
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) throw cannotCreate;
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw cannotCreate;
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw cannotCreate;
    }

    std::string temporaryPath;
    FileHandle file(CreateTemporaryFile(folder, temporaryPath));
    if (file.Get() < 0) throw cannotCreate;
    TemporaryFile temporary(temporaryPath);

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

    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        if (errno != EXDEV) throw cannotCreate;
        WriteInPlace(target, bytes, cannotCreate, writeError);
        return;  // the temporary file goes with temporary
    }
    temporary.Keep();
    SyncFolder(FolderOf(target));
    if (FolderOf(target) != folder) SyncFolder(folder);
}

void IgnoreFileSizeLimitSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace tesmoral
