#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tesmoral {

// A texture file opened for reading: the render library's other file that
// works through POSIX calls (the tile writes are in file_replace.h).
//
// Only a regular file is taken. The path is opened without waiting (a FIFO
// with no writer would block an ordinary open for ever) and then checked:
// a folder, a FIFO, a device such as /dev/zero (which never ends) or a
// socket is refused as a file that cannot be opened.
class RegularFile {
public:
    // Throws RenderError "Cannot open file <path>".
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The file's size when it was opened.
    uint64_t Size() const { return size_; }

    // Reads on from the end of bytes (which holds the file's first bytes)
    // until bytes holds size bytes or the file ends. Throws RenderError
    // "Stream read error" when the system cannot read the file.
    void ReadUpTo(std::vector<uint8_t>& bytes, uint64_t size);

    // Reads up to count bytes at offset into out; fewer where the file ends.
    // Throws RenderError "Stream read error" when the system cannot read the
    // file.
    size_t ReadAt(uint64_t offset, uint8_t* out, size_t count);

    // Bytes read from the file so far.
    uint64_t BytesRead() const { return bytesRead_; }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t bytesRead_ = 0;
};

}  // namespace tesmoral
