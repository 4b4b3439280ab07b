/*
 * Maps lower-case extensions to readers in one process-wide table, which LoadPictureFile searches.
 */
#include "render/picture_readers.h"

#include <algorithm>
#include <map>

namespace tesmoral {

namespace {

// Built on first call, so even another file's static initialiser can register a reader.
std::map<std::string, RegisteredReader>& Readers() {
    static std::map<std::string, RegisteredReader> readers;
    return readers;
}

}  // namespace

uint64_t WholeFileReach(const uint8_t*, size_t, uint64_t fileSize) { return fileSize; }

void RegisterPictureReader(const std::string& extension, PictureReader reader, PictureReach reach) {
    std::string kind = extension;
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    Readers()[kind] = RegisteredReader{reader, reach};
}

// Matches exactly, so "PNG" finds nothing. The pointer leads into the table: registering the
// extension again changes what it points to.
const RegisteredReader* FindPictureReader(const std::string& extension) {
    const auto found = Readers().find(extension);
    return found == Readers().end() ? nullptr : &found->second;
}

}  // namespace tesmoral
