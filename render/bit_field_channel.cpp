#include "render/bit_field_channel.h"

#include <bit>
#include <cstddef>

namespace tesmoral {

namespace {
// Channels up to this wide are looked up in a table of max + 1 bytes.
constexpr uint32_t kLargestTabledMax = 0xFFFF;
}  // namespace

BitFieldChannel::BitFieldChannel(uint32_t mask) : mask_(mask) {
    if (mask == 0) {
        table_.assign(1, 0);
        return;
    }
    shift_ = std::countr_zero(mask);
    max_ = mask >> shift_;
    if (max_ <= kLargestTabledMax) {
        table_.resize(size_t(max_) + 1);
        for (uint32_t v = 0; v <= max_; ++v) table_[v] = Scale(v, max_);
    }
}

uint8_t BitFieldChannel::Scale(uint32_t v, uint32_t max) {
    if (max == 0) return 0;
    // round(v * 255 / max) = floor((2 * v * 255 + max) / (2 * max)), exact in 64 bits.
    return uint8_t((uint64_t(v) * 510 + max) / (uint64_t(max) * 2));
}

}  // namespace tesmoral
