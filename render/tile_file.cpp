#include "render/tile_file.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "render/render_error.h"
#include "render/renderer.h"

namespace tesmoral {

namespace {

constexpr uint32_t kHeaderSize = 54;

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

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

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file the write lands in: a symbolic link is written through, as
// opening the path would, so the link itself stays in place.
std::string ResolveTarget(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    std::error_code ec;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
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

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Surface& picture) {
    const uint32_t width = uint32_t(picture.Width());
    const uint32_t height = uint32_t(picture.Height());
    const uint32_t rowSize = (3 * width + 3) & ~3u;
    const uint32_t imageSize = rowSize * height;

    std::vector<uint8_t> out(size_t(kHeaderSize) + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, kHeaderSize + imageSize);
    Put32(out, 10, kHeaderSize);
    Put32(out, 14, 40);
    Put32(out, 18, width);
    Put32(out, 22, height);
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 34, imageSize);
    // Compression, resolutions and colour counts stay 0.

    size_t at = kHeaderSize;
    for (int32_t y = int32_t(height) - 1; y >= 0; --y) {
        const Cell* row = picture.Row(y);
        for (uint32_t x = 0; x < width; ++x) {
            const Colour c = ColourOf(row[x]);
            out[at + 3 * x] = BlueOf(c);
            out[at + 3 * x + 1] = GreenOf(c);
            out[at + 3 * x + 2] = RedOf(c);
        }
        at += rowSize;
    }
    return out;
}

void WriteTileFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const RenderError cannotCreate("Cannot create file " + path);
    const RenderError writeError("Stream write error");

    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);

    // An existing file is replaced only where it could be opened for writing.
    // Its permission bits are checked as well, because a privileged process
    // passes the access test for any file, and the rename below would
    // replace a read-only file without asking.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) throw cannotCreate;
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw cannotCreate;
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw cannotCreate;
    }

    // A fresh temporary file beside the target, so that the rename stays on
    // one file system. 0666 lets the umask decide the mode of a new file.
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    std::string temporaryPath;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporaryPath = folder + "/." + BaseNameOf(target) + ".tmp-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++);
        fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) throw cannotCreate;
    FileHandle file(fd);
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

    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) throw cannotCreate;
    temporary.Keep();
    SyncFolder(folder);
}

void Renderer::SaveFinalImage() {
    // A W x V white picture; copying the tile rectangle (one row higher)
    // drops row V, which lies outside the picture.
    Surface picture(TileWidth, TileHeight);
    picture.CopyRect(SrcRect, FinalImage, SrcRect);
    WriteTileFile(CurrentFileName, EncodeBmp24(picture));
}

}  // namespace tesmoral
