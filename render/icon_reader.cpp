#include "render/icon_reader.h"

#include <algorithm>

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

bool ImageStartsWell(const uint8_t* image, size_t length) {
    if (length >= sizeof kPngSignature && std::equal(kPngSignature, kPngSignature + sizeof kPngSignature, image))
        return true;
    return length >= kInfoHeaderSize && GetLe32(image) == kInfoHeaderSize;
}

}  // namespace

Picture ReadIcon(const uint8_t* data, size_t size) {
    if (size < kDirectoryHeaderSize) throw RenderError("Stream read error");
    const uint16_t reserved = GetLe16(data);
    const uint16_t type = GetLe16(data + 2);
    const size_t count = GetLe16(data + 4);
    if (reserved != 0 || (type != kIconType && type != kCursorType) || count == 0) NotValid();
    const size_t directoryEnd = kDirectoryHeaderSize + count * kEntrySize;
    if (directoryEnd > size) NotValid();
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + kDirectoryHeaderSize + i * kEntrySize;
        const uint64_t length = GetLe32(entry + 8);
        const uint64_t offset = GetLe32(entry + 12);
        if (length == 0 || offset < directoryEnd || offset + length > size) NotValid();
        if (!ImageStartsWell(data + offset, size_t(length))) NotValid();
    }
    return Picture{};
}

uint64_t IconReach(const uint8_t* data, size_t size, uint64_t fileSize) {
    if (size < kDirectoryHeaderSize) return std::min<uint64_t>(kDirectoryHeaderSize, fileSize);
    const size_t directoryEnd = kDirectoryHeaderSize + size_t(GetLe16(data + 4)) * kEntrySize;
    if (directoryEnd > fileSize) return size;  // not valid, on any part of the file
    if (directoryEnd > size) return directoryEnd;
    uint64_t reach = directoryEnd;
    for (size_t at = kDirectoryHeaderSize; at < directoryEnd; at += kEntrySize) {
        const uint64_t end = uint64_t(GetLe32(data + at + 12)) + GetLe32(data + at + 8);
        if (end <= fileSize) reach = std::max(reach, end);  // an image past the end is not valid anyway
    }
    return reach;
}

}  // namespace tesmoral
