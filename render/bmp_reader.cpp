#include "render/bmp_reader.h"

#include <algorithm>

#include "render/bmp_layout.h"
#include "render/bmp_rle.h"
#include "render/bmp_rows.h"
#include "render/render_error.h"

namespace tesmoral {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMasksSize = 12;  // red, green and blue, 32 bits each
constexpr int64_t kLargestTable = 256;

constexpr uint32_t kPlain = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

[[noreturn]] void StreamReadError() { throw RenderError("Stream read error"); }
[[noreturn]] void NotValid() { throw RenderError("Bitmap image is not valid"); }

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
int32_t I32(const uint8_t* p) { return int32_t(U32(p)); }

// The 52-, 56-, 108- and 124-byte info headers (and any longer one) hold the
// colour masks at offset 40 of the header. Other sizes, 64 among them, do not.
bool MasksInsideHeader(uint32_t headerSize) {
    return headerSize == 52 || headerSize == 56 || headerSize >= 108;
}

bool DepthFitsCompression(int32_t bpp, uint32_t compression) {
    switch (compression) {
        case kPlain:
            return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
        case kRle8:
            return bpp == 8;
        case kRle4:
            return bpp == 4;
        case kBitFields:
            return bpp == 16 || bpp == 32;
        default:
            return false;  // JPEG, PNG, alpha bit fields and anything unknown
    }
}

// Reads and checks the headers, the masks and the colour table. Returns
// false for a valid file without pixels (width or height 0).
bool ReadLayout(const uint8_t* data, size_t size, BmpLayout& layout) {
    if (size < kFileHeaderSize) StreamReadError();
    if (data[0] != 'B' || data[1] != 'M') NotValid();
    const uint32_t pixelOffset = U32(data + 10);

    if (size < kFileHeaderSize + 4) StreamReadError();
    const uint32_t headerSize = U32(data + kFileHeaderSize);
    if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) NotValid();
    if (uint64_t(size) < kFileHeaderSize + uint64_t(headerSize)) StreamReadError();
    const uint8_t* h = data + kFileHeaderSize;
    const bool core = headerSize == kCoreHeaderSize;

    int64_t width, height;
    uint32_t planes, colourCount = 0;
    if (core) {
        width = U16(h + 4);
        height = U16(h + 6);
        planes = U16(h + 8);
        layout.BitsPerPixel = U16(h + 10);
        layout.Compression = kPlain;
    } else {
        width = I32(h + 4);
        height = I32(h + 8);
        planes = U16(h + 12);
        layout.BitsPerPixel = U16(h + 14);
        layout.Compression = U32(h + 16);
        colourCount = U32(h + 32);
    }
    if (planes != 1) NotValid();
    if (!DepthFitsCompression(layout.BitsPerPixel, layout.Compression)) NotValid();
    layout.TopDown = height < 0;
    height = height < 0 ? -height : height;  // 64-bit: safe for INT32_MIN
    if (width < 0) NotValid();
    if (layout.TopDown && (layout.Compression == kRle8 || layout.Compression == kRle4)) NotValid();
    if (width > kMaxBmpSide || height > kMaxBmpSide || width * height > kMaxBmpPixels) NotValid();
    layout.Width = int32_t(width);
    layout.Height = int32_t(height);

    uint64_t pos = kFileHeaderSize + uint64_t(headerSize);
    if (layout.BitsPerPixel == 16) layout.Masks = {0x7C00, 0x03E0, 0x001F};  // 5-5-5
    if (layout.Compression == kBitFields) {
        const uint8_t* m = h + kInfoHeaderSize;
        if (!MasksInsideHeader(headerSize)) {
            if (size - pos < kMasksSize) StreamReadError();
            m = data + pos;
            pos += kMasksSize;
        }
        layout.Masks = {U32(m), U32(m + 4), U32(m + 8)};
    }

    // Colour table: colours-used entries, or the full table for the depth when that is 0.
    int64_t entries = colourCount;
    if (entries == 0 && layout.BitsPerPixel <= 8) entries = int64_t(1) << layout.BitsPerPixel;
    if (layout.BitsPerPixel <= 8 && entries > kLargestTable) NotValid();
    const uint64_t entrySize = core ? 3 : 4;
    const uint64_t tableSize = uint64_t(entries) * entrySize;
    if (size - pos < tableSize) StreamReadError();
    if (layout.BitsPerPixel <= 8) {
        for (int64_t i = 0; i < entries; ++i) {
            const uint8_t* e = data + pos + uint64_t(i) * entrySize;  // blue, green, red (, unused)
            layout.Palette[size_t(i)] = MakeColour(e[2], e[1], e[0]);
        }
    }
    pos += tableSize;

    // Pixels follow the table, unless the offset field points further on.
    layout.PixelStart = size_t(std::max<uint64_t>(pos, pixelOffset));
    return width > 0 && height > 0;
}

}  // namespace

Picture ReadBmp(const uint8_t* data, size_t size) {
    if (size == 0) return Picture{};
    BmpLayout layout;
    const bool hasPixels = ReadLayout(data, size, layout);
    Picture picture;
    picture.BitsPerPixel = layout.BitsPerPixel;
    if (!hasPixels) return picture;

    picture.Width = layout.Width;
    picture.Height = layout.Height;
    // Pixels without data are value 0: colour 0 of the table, or black.
    const Colour zero = layout.BitsPerPixel <= 8 ? layout.Palette[0] : kBlack;
    picture.Pixels.assign(size_t(layout.Width) * size_t(layout.Height), zero);
    if (layout.Compression == kRle8 || layout.Compression == kRle4)
        DecodeBmpRle(layout, data, size, picture);
    else
        DecodeBmpRows(layout, data, size, picture);
    return picture;
}

}  // namespace tesmoral
