/*
 * Checks that an icon or cursor file is well formed without decoding an image; success gives an
 * empty picture. The in-memory form wraps its buffer in a callback and hands over to the callback
 * form, so both apply the same checks. They run from header to directory to the start of each
 * image, and the first failure throws.
 */
#include "render/icon_reader.h"

#include <algorithm>
#include <vector>

#include "render/little_endian.h"
#include "render/render_error.h"

namespace tesmoral {

namespace {

constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kInfoHeaderSize = 40;


[[noreturn]] void NotValid() { throw RenderError("Icon image is not valid"); }

// length is the whole image's, though image may hold only its first 40 bytes: 39 bytes without the
// PNG signature fail.
bool ImageStartsWell(const uint8_t* image, size_t length) {
    if (length >= sizeof kPngSignature && std::equal(kPngSignature, kPngSignature + sizeof kPngSignature, image))
        return true;
    return length >= kInfoHeaderSize && GetLe32(image) == kInfoHeaderSize;
}

}  // namespace

Picture ReadIcon(const uint8_t* data, size_t size) {
    return ReadIcon(size, [data, size](uint64_t offset, uint8_t* out, size_t count) {
        // Tests offset first, since size - offset would wrap round for an offset past the end;
        // such a read gives 0 bytes.
        const size_t n = offset >= size ? 0 : size_t(std::min<uint64_t>(count, size - offset));
        std::copy(data + offset, data + offset + n, out);
        return n;
    });
}

Picture ReadIcon(uint64_t fileSize, const ReadIconBytes& readAt) {
    const auto read = [&readAt](uint64_t offset, size_t count) {
        std::vector<uint8_t> bytes(count);
        if (count > 0 && readAt(offset, bytes.data(), count) != count) throw RenderError("Stream read error");
        return bytes;
    };
    if (fileSize < kDirectoryHeaderSize) throw RenderError("Stream read error");
    const std::vector<uint8_t> header = read(0, kDirectoryHeaderSize);
    const uint16_t reserved = GetLe16(header.data());
    const uint16_t type = GetLe16(header.data() + 2);
    const size_t count = GetLe16(header.data() + 4);
    if (reserved != 0 || (type != kIconType && type != kCursorType) || count == 0) NotValid();
    // At most 65535 entries, so no overflow; one image gives 6 + 16 = 22, the lowest offset its
    // data may have.
    const uint64_t directoryEnd = kDirectoryHeaderSize + count * kEntrySize;
    if (directoryEnd > fileSize) NotValid();
    const std::vector<uint8_t> directory = read(kDirectoryHeaderSize, count * kEntrySize);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = directory.data() + i * kEntrySize;
        const uint64_t length = GetLe32(entry + 8);
        const uint64_t offset = GetLe32(entry + 12);
        // Both fields are 32-bit values widened to 64, so their sum cannot wrap and pass as small.
        if (length == 0 || offset < directoryEnd || offset + length > fileSize) NotValid();
        // The start of the image is all that tells whether it is well formed.
        const std::vector<uint8_t> start = read(offset, size_t(std::min<uint64_t>(length, kInfoHeaderSize)));
        if (!ImageStartsWell(start.data(), size_t(length))) NotValid();
    }
    return Picture{};
}

}  // namespace tesmoral
