#include "render/metafile_reader.h"

#include "render/render_error.h"

namespace tesmoral {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;
constexpr size_t kChecksumWords = 10;
constexpr size_t kMetaHeaderSize = 18;
constexpr uint16_t kMetaHeaderWords = 9;

constexpr uint32_t kEmfHeaderType = 1;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr size_t kEmfSignatureOffset = 40;
constexpr size_t kEmfMinHeaderSize = 88;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool IsMetaHeader(const uint8_t* p, size_t size) {
    if (size < kMetaHeaderSize) return false;
    const uint16_t type = U16(p);
    const uint16_t headerWords = U16(p + 2);
    const uint16_t version = U16(p + 4);
    const uint32_t totalWords = U32(p + 6);
    return (type == 1 || type == 2) && headerWords == kMetaHeaderWords && (version == 0x0100 || version == 0x0300) &&
           totalWords >= kMetaHeaderWords;
}

bool IsPlaceable(const uint8_t* p, size_t size) {
    if (size < kPlaceableHeaderSize || U32(p) != kPlaceableKey) return false;
    uint16_t checksum = 0;
    for (size_t i = 0; i < kChecksumWords; ++i) checksum ^= U16(p + 2 * i);
    return checksum == U16(p + 20) && IsMetaHeader(p + kPlaceableHeaderSize, size - kPlaceableHeaderSize);
}

bool IsEnhanced(const uint8_t* p, size_t size) {
    if (size < kEmfMinHeaderSize) return false;
    const uint32_t recordSize = U32(p + 4);
    return U32(p) == kEmfHeaderType && U32(p + kEmfSignatureOffset) == kEmfSignature &&
           recordSize >= kEmfMinHeaderSize && recordSize % 4 == 0 && recordSize <= size;
}

}  // namespace

Picture ReadMetafile(const uint8_t* data, size_t size) {
    if (IsPlaceable(data, size) || IsMetaHeader(data, size) || IsEnhanced(data, size)) return Picture{};
    throw RenderError("Metafile is not valid");
}

}  // namespace tesmoral
