#include "render/picture_file.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "render/bmp_reader.h"
#include "render/icon_reader.h"
#include "render/metafile_reader.h"
#include "render/picture_readers.h"
#include "render/regular_file.h"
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

// The bytes of the file that its reader can look at, as reach (the reader's
// own measure) says, a step at a time, starting with a first piece that holds
// the headers of any ordinary file. bytes holds the file's first bytes, read
// already.
std::vector<uint8_t> ReadReachableBytes(RegularFile& file, uint64_t (*reach)(const uint8_t*, size_t, uint64_t),
                                        std::vector<uint8_t> bytes) {
    constexpr uint64_t kFirstPiece = 64 * 1024;
    uint64_t want = std::max<uint64_t>(std::min(kFirstPiece, file.Size()), bytes.size());
    for (;;) {
        file.ReadUpTo(bytes, want);
        if (bytes.size() < want) return bytes;  // the file got shorter
        want = reach(bytes.data(), bytes.size(), file.Size());
        if (want <= bytes.size()) {
            bytes.resize(size_t(want));
            return bytes;
        }
    }
}

// What a picture file's first bytes say it is, whatever its name.
enum class Signature { Unknown, Bmp, Png };

constexpr size_t kSignatureBytes = 8;

Signature SignatureOf(const std::vector<uint8_t>& first) {
    static constexpr uint8_t kPng[kSignatureBytes] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (first.size() >= kSignatureBytes && std::equal(kPng, kPng + kSignatureBytes, first.begin())) return Signature::Png;
    if (first.size() >= 2 && first[0] == 'B' && first[1] == 'M') return Signature::Bmp;
    return Signature::Unknown;
}

}  // namespace

Picture LoadPictureFile(const std::string& path) {
    uint64_t bytesRead = 0;
    return LoadPictureFile(path, bytesRead);
}

Picture LoadPictureFile(const std::string& path, uint64_t& bytesRead) {
    using Reader = Picture (*)(const uint8_t*, size_t);
    using Reach = uint64_t (*)(const uint8_t*, size_t, uint64_t);
    const std::string extension = ExtensionOf(path);
    const std::string kind = LowerAscii(extension);
    Reader reader = nullptr;
    Reach reach = nullptr;
    bool icon = kind == "ico";
    bool metafile = kind == "wmf" || kind == "emf";
    if (kind == "bmp") {
        reader = ReadBmp;
        reach = BmpReach;
    } else if (metafile) {
        reach = MetafileReach;
    } else if (icon) {
        // Read below through reads at the offsets its directory gives.
    } else if (const RegisteredReader* registered = FindPictureReader(kind)) {
        reader = registered->Read;
        reach = registered->Reach;
    } else {
        throw RenderError("Unknown picture file extension (." + extension + ")");
    }

    RegularFile file(path);
    // The count of bytes read is reported however the reading ends.
    struct CountOnExit {
        const RegularFile& file;
        uint64_t& count;
        ~CountOnExit() { count = file.BytesRead(); }
    } countOnExit{file, bytesRead};
    try {
        // A file with a known extension is read by what its first bytes say
        // it is: a PNG named ".bmp" as a PNG, a BMP named ".png" as a BMP.
        // Any other start keeps the reader of its extension.
        std::vector<uint8_t> first;
        file.ReadUpTo(first, std::min<uint64_t>(kSignatureBytes, file.Size()));
        const Signature signature = SignatureOf(first);
        const RegisteredReader* png = FindPictureReader("png");
        if (signature == Signature::Png && png != nullptr && kind != "png") {
            reader = png->Read;
            reach = png->Reach;
            icon = metafile = false;
        } else if (signature == Signature::Bmp && kind != "bmp") {
            reader = ReadBmp;
            reach = BmpReach;
            icon = metafile = false;
        }
        // An icon's images lie anywhere in the file: it is read where its
        // directory points, the first bytes of each image only.
        if (icon) {
            return ReadIcon(file.Size(), [&file](uint64_t offset, uint8_t* out, size_t count) {
                return file.ReadAt(offset, out, count);
            });
        }
        const std::vector<uint8_t> bytes = ReadReachableBytes(file, reach, std::move(first));
        if (metafile) return ReadMetafile(bytes.data(), bytes.size(), file.Size());
        return reader(bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        throw RenderError(std::make_error_code(std::errc::not_enough_memory).message());
    }
}

}  // namespace tesmoral
