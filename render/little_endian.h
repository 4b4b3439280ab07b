#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesmoral {

// Little-endian 16- and 32-bit fields of binary files (BMP, icon and
// metafile headers): the one pair of byte readers and writers that the
// readers, the tile writer, the tests and the benchmarks share.

constexpr uint16_t GetLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint32_t GetLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The low 16 or 32 bits of value into p[0] onwards, lowest byte first.
constexpr void PutLe16(uint8_t* p, uint32_t value) {
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

constexpr void PutLe32(uint8_t* p, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) p[i] = uint8_t(value >> (8 * i));
}

// The same at offset at of a byte vector, which must hold the field.
inline uint16_t GetLe16(const std::vector<uint8_t>& bytes, size_t at) { return GetLe16(bytes.data() + at); }
inline uint32_t GetLe32(const std::vector<uint8_t>& bytes, size_t at) { return GetLe32(bytes.data() + at); }
inline void PutLe16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { PutLe16(bytes.data() + at, value); }
inline void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { PutLe32(bytes.data() + at, value); }

}  // namespace tesmoral
