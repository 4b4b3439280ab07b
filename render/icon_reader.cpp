#include "render/icon_reader.h"

#include <algorithm>

#include "render/render_error.h"

namespace tesmoral {

namespace {

constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kInfoHeaderSize = 40;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

[[noreturn]] void NotValid() { throw RenderError("Icon image is not valid"); }

bool ImageStartsWell(const uint8_t* image, size_t length) {
    if (length >= sizeof kPngSignature && std::equal(kPngSignature, kPngSignature + sizeof kPngSignature, image))
        return true;
    return length >= kInfoHeaderSize && U32(image) == kInfoHeaderSize;
}

}  // namespace

Picture ReadIcon(const uint8_t* data, size_t size) {
    if (size < kDirectoryHeaderSize) throw RenderError("Stream read error");
    const uint16_t reserved = U16(data);
    const uint16_t type = U16(data + 2);
    const size_t count = U16(data + 4);
    if (reserved != 0 || (type != kIconType && type != kCursorType) || count == 0) NotValid();
    const size_t directoryEnd = kDirectoryHeaderSize + count * kEntrySize;
    if (directoryEnd > size) NotValid();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + kDirectoryHeaderSize + i * kEntrySize;
        const uint64_t length = U32(entry + 8);
        const uint64_t offset = U32(entry + 12);
        if (length == 0 || offset < directoryEnd || offset + length > size) NotValid();
        if (!ImageStartsWell(data + offset, size_t(length))) NotValid();
    }
    return Picture{};
}

}  // namespace tesmoral
