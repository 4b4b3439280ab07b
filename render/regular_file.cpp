#include "render/regular_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "render/render_error.h"

namespace tesmoral {

RegularFile::RegularFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO returns at once instead of waiting for a
    // writer. It changes nothing for a regular file.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd_ >= 0) ::close(fd_);
        throw RenderError("Cannot open file " + path);
    }
    size_ = uint64_t(status.st_size);
}

RegularFile::~RegularFile() { ::close(fd_); }

void RegularFile::ReadUpTo(std::vector<uint8_t>& bytes, uint64_t size) {
    // Chunks of at most 1 MiB, so that a file shorter than asked for never
    // costs more memory than it holds.
    constexpr uint64_t kChunk = 1 << 20;
    bytes.reserve(size_t(std::min(size, std::max<uint64_t>(size_, bytes.size()))));
    while (bytes.size() < size) {
        const size_t have = bytes.size();
        const size_t want = size_t(std::min<uint64_t>(size - have, kChunk));
        bytes.resize(have + want);
        const ssize_t n = ::pread(fd_, bytes.data() + have, want, off_t(have));
        if (n < 0 && errno == EINTR) {
            bytes.resize(have);
            continue;
        }
        if (n < 0) throw RenderError("Stream read error");
        bytes.resize(have + size_t(n));
        bytesRead_ += uint64_t(n);
        if (n == 0) return;  // the end of the file
    }
}

size_t RegularFile::ReadAt(uint64_t offset, uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, out + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw RenderError("Stream read error");
        if (n == 0) break;  // the end of the file
        done += size_t(n);
        bytesRead_ += uint64_t(n);
    }
    return done;
}

}  // namespace tesmoral
