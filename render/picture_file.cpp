#include "render/picture_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "render/bmp_reader.h"
#include "render/icon_reader.h"
#include "render/metafile_reader.h"
#include "render/picture_readers.h"
#include "render/render_error.h"

namespace tesmoral {

namespace {

// The text after the last "." of the file name (the part after the last
// "/"), without the dot; empty when the name has no dot. A dot in a folder
// name does not count.
std::string ExtensionOf(const std::string& path) {
    const size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return {};
    return path.substr(dot + 1);
}

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw RenderError("Cannot open file " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RenderError("Cannot open file " + path);

    // Read straight into place when the size is known, then whatever may
    // have been appended since in chunks.
    std::vector<uint8_t> bytes;
    const auto expected = std::filesystem::file_size(path, ec);
    if (!ec) {
        bytes.resize(size_t(expected));
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        bytes.resize(size_t(in.gcount()));
    }
    char chunk[1 << 16];
    while (in && (in.read(chunk, sizeof chunk) || in.gcount() > 0))
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (in.bad()) throw RenderError("Stream read error");
    return bytes;
}

}  // namespace

Picture LoadPictureFile(const std::string& path) {
    using Reader = Picture (*)(const uint8_t*, size_t);
    const std::string extension = ExtensionOf(path);
    const std::string kind = LowerAscii(extension);
    Reader reader = nullptr;
    if (kind == "bmp")
        reader = ReadBmp;
    else if (kind == "ico")
        reader = ReadIcon;
    else if (kind == "wmf" || kind == "emf")
        reader = ReadMetafile;
    else if ((reader = FindPictureReader(kind)) == nullptr)
        throw RenderError("Unknown picture file extension (." + extension + ")");

    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return reader(bytes.data(), bytes.size());
}

}  // namespace tesmoral
