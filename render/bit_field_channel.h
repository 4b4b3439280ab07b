#pragma once

#include <cstdint>
#include <vector>

namespace tesmoral {

// One colour channel of a bit-field pixel: the bits under the mask, scaled
// from 0..max (max = the mask shifted down to bit 0) to 0..255 as
// v * 255 / max rounded to nearest. Narrow channels widen (5 bits: 31 ->
// 255, 1 -> 8), wide ones narrow; an all-zero mask gives 0.
class BitFieldChannel {
public:
    explicit BitFieldChannel(uint32_t mask);

    uint8_t operator()(uint32_t pixel) const {
        const uint32_t v = (pixel & mask_) >> shift_;
        return table_.empty() ? Scale(v, max_) : table_[v];
    }

    static uint8_t Scale(uint32_t v, uint32_t max);

private:
    uint32_t mask_ = 0;
    int shift_ = 0;
    uint32_t max_ = 0;
    std::vector<uint8_t> table_;  // v -> channel, for channels of up to 16 bits
};

}  // namespace tesmoral
