/*
 * Accepts or refuses a metafile by its leading headers alone and draws nothing: a match with one
 * of three header forms gives an empty picture, otherwise it throws. The caller may pass just the
 * start of the file, with the full size given separately.
 */
#include "render/metafile_reader.h"

#include <algorithm>

#include "render/little_endian.h"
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


// Sizes here count 16-bit words, so the 9 header words are the 18 bytes required.
bool IsMetaHeader(const uint8_t* p, size_t size) {
    if (size < kMetaHeaderSize) return false;
    const uint16_t type = GetLe16(p);
    const uint16_t headerWords = GetLe16(p + 2);
    const uint16_t version = GetLe16(p + 4);
    const uint32_t totalWords = GetLe32(p + 6);
    return (type == 1 || type == 2) && headerWords == kMetaHeaderWords && (version == 0x0100 || version == 0x0300) &&
           totalWords >= kMetaHeaderWords;
}

// The XOR of the first ten words must equal the eleventh, at byte 20. A standard header must
// follow, so 40 bytes are needed in all.
bool IsPlaceable(const uint8_t* p, size_t size) {
    if (size < kPlaceableHeaderSize || GetLe32(p) != kPlaceableKey) return false;
    uint16_t checksum = 0;
    for (size_t i = 0; i < kChecksumWords; ++i) checksum ^= GetLe16(p + 2 * i);
    return checksum == GetLe16(p + 20) && IsMetaHeader(p + kPlaceableHeaderSize, size - kPlaceableHeaderSize);
}

// size is what p holds, fileSize the whole file: a record of 108 bytes passes with 88 in hand, but
// one of 90 fails as no multiple of 4.
bool IsEnhanced(const uint8_t* p, size_t size, uint64_t fileSize) {
    if (size < kEmfMinHeaderSize) return false;
    const uint32_t recordSize = GetLe32(p + 4);
    return GetLe32(p) == kEmfHeaderType && GetLe32(p + kEmfSignatureOffset) == kEmfSignature &&
           recordSize >= kEmfMinHeaderSize && recordSize % 4 == 0 && recordSize <= fileSize;
}

}  // namespace

Picture ReadMetafile(const uint8_t* data, size_t size) { return ReadMetafile(data, size, size); }

Picture ReadMetafile(const uint8_t* data, size_t size, uint64_t fileSize) {
    if (IsPlaceable(data, size) || IsMetaHeader(data, size) || IsEnhanced(data, size, fileSize)) return Picture{};
    throw RenderError("Metafile is not valid");
}

// 88 bytes cover the longest of the three checks, so a longer start would not change the outcome.
uint64_t MetafileReach(const uint8_t*, size_t, uint64_t fileSize) {
    return std::min<uint64_t>(kEmfMinHeaderSize, fileSize);
}

}  // namespace tesmoral
