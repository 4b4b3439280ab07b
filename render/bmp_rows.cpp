#include "render/bmp_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "render/bit_field_channel.h"
#include "render/little_endian.h"

namespace tesmoral {

namespace {

// Turns one stored row into colours. The depth is chosen once per row, so
// the loops below run without any per-pixel dispatch.
class RowDecoder {
public:
    explicit RowDecoder(const BmpLayout& layout)
        : layout_(layout), red_(layout.Masks[0]), green_(layout.Masks[1]), blue_(layout.Masks[2]) {}

    void Decode(const uint8_t* src, Colour* dst) const {
        const int32_t w = layout_.Width;
        switch (layout_.BitsPerPixel) {
            case 1:
                for (int32_t x = 0; x < w; ++x) dst[x] = layout_.Palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                for (int32_t x = 0; x < w; ++x) dst[x] = layout_.Palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
                break;
            case 8:
                for (int32_t x = 0; x < w; ++x) dst[x] = layout_.Palette[src[x]];
                break;
            case 16:
                for (int32_t x = 0; x < w; ++x, src += 2) dst[x] = FromMasks(GetLe16(src));
                break;
            case 24: {
                // Blue, green, red: read little-endian, the three bytes are
                // already 0x00RRGGBB. Four-byte loads for all but the last
                // pixel, whose fourth byte may lie past the buffer.
                int32_t x = 0;
                if constexpr (std::endian::native == std::endian::little) {
                    for (; x + 1 < w; ++x, src += 3) {
                        uint32_t v;
                        std::memcpy(&v, src, 4);
                        dst[x] = v & kColourMask;
                    }
                }
                for (; x < w; ++x, src += 3) dst[x] = MakeColour(src[2], src[1], src[0]);
                break;
            }
            case 32:
                if (layout_.Compression == 3) {
                    for (int32_t x = 0; x < w; ++x, src += 4)
                        dst[x] = FromMasks(GetLe32(src));
                } else {
                    // Blue, green, red and an unused byte.
                    for (int32_t x = 0; x < w; ++x, src += 4) dst[x] = MakeColour(src[2], src[1], src[0]);
                }
                break;
            default:
                break;  // refused by the header check
        }
    }

private:
    Colour FromMasks(uint32_t v) const { return MakeColour(red_(v), green_(v), blue_(v)); }

    const BmpLayout& layout_;
    BitFieldChannel red_, green_, blue_;
};

}  // namespace

void DecodeBmpRows(const BmpLayout& layout, const uint8_t* data, size_t size, Picture& picture) {
    const RowDecoder decoder(layout);
    const size_t stride = layout.Stride();
    std::vector<uint8_t> partial;
    for (int32_t r = 0; r < layout.Height; ++r) {
        // Every row start is below kMaxBmpPixels * 4 bytes past PixelStart; no overflow.
        const size_t start = layout.PixelStart + size_t(r) * stride;
        if (start >= size) break;  // this row and all after it have no data
        const int32_t y = layout.TopDown ? r : layout.Height - 1 - r;
        Colour* dst = picture.Pixels.data() + size_t(y) * size_t(layout.Width);
        const size_t available = size - start;
        if (available >= stride) {
            decoder.Decode(data + start, dst);
        } else {
            partial.assign(stride, 0);
            std::copy(data + start, data + size, partial.begin());
            decoder.Decode(partial.data(), dst);
        }
    }
}

}  // namespace tesmoral
