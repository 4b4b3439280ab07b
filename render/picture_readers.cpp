#include "render/picture_readers.h"

#include <algorithm>
#include <map>

namespace tesmoral {

namespace {

std::map<std::string, PictureReader>& Readers() {
    static std::map<std::string, PictureReader> readers;
    return readers;
}

}  // namespace

void RegisterPictureReader(const std::string& extension, PictureReader reader) {
    std::string kind = extension;
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    Readers()[kind] = reader;
}

PictureReader FindPictureReader(const std::string& extension) {
    const auto found = Readers().find(extension);
    return found == Readers().end() ? nullptr : found->second;
}

}  // namespace tesmoral
