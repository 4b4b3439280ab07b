#include "render/bmp_reader.h"

#include <algorithm>

#include "render/bmp_layout.h"
#include "render/bmp_rle.h"
#include "render/bmp_rows.h"
#include "render/little_endian.h"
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

int32_t GetLeI32(const uint8_t* p) { return int32_t(GetLe32(p)); }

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

// How far the headers could be read.
enum class LayoutRead {
    kPixels,    // ready, with pixels to decode
    kNoPixels,  // a valid file without pixels (width or height 0)
    kShort,     // the bytes at hand end inside the headers, masks or table
};

// Reads and checks the headers, the masks and the colour table from the
// first size bytes of a file of fileSize bytes. Throws "Bitmap image is not
// valid"; when the headers, masks or table go on past size, returns kShort
// with needed set to the bytes they take (for the whole file: "Stream read
// error"). needed is otherwise the end of the colour table.
LayoutRead ReadLayout(const uint8_t* data, size_t size, uint64_t fileSize, BmpLayout& layout, uint64_t& needed) {
    needed = kFileHeaderSize;
    if (size < kFileHeaderSize) return LayoutRead::kShort;
    if (data[0] != 'B' || data[1] != 'M') NotValid();
    const uint32_t pixelOffset = GetLe32(data + 10);

    needed = kFileHeaderSize + 4;
    if (size < needed) return LayoutRead::kShort;
    const uint32_t headerSize = GetLe32(data + kFileHeaderSize);
    if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) NotValid();
    needed = kFileHeaderSize + uint64_t(headerSize);
    if (uint64_t(size) < needed) return LayoutRead::kShort;
    const uint8_t* h = data + kFileHeaderSize;
    const bool core = headerSize == kCoreHeaderSize;

    int64_t width, height;
    uint32_t planes, colourCount = 0;
    if (core) {
        width = GetLe16(h + 4);
        height = GetLe16(h + 6);
        planes = GetLe16(h + 8);
        layout.BitsPerPixel = GetLe16(h + 10);
        layout.Compression = kPlain;
    } else {
        width = GetLeI32(h + 4);
        height = GetLeI32(h + 8);
        planes = GetLe16(h + 12);
        layout.BitsPerPixel = GetLe16(h + 14);
        layout.Compression = GetLe32(h + 16);
        colourCount = GetLe32(h + 32);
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
            needed = pos + kMasksSize;
            if (size < needed) return LayoutRead::kShort;
            m = data + pos;
            pos += kMasksSize;
        }
        layout.Masks = {GetLe32(m), GetLe32(m + 4), GetLe32(m + 8)};
    }

    // Colour table: colours-used entries, or the full table for the depth
    // when that is 0. Above 8 bits per pixel the table is not used and is
    // skipped, whatever its size.
    int64_t entries = colourCount;
    if (entries == 0 && layout.BitsPerPixel <= 8) entries = int64_t(1) << layout.BitsPerPixel;
    if (layout.BitsPerPixel <= 8 && entries > kLargestTable) NotValid();
    const uint64_t entrySize = core ? 3 : 4;
    const uint64_t tableSize = uint64_t(entries) * entrySize;
    needed = pos + tableSize;
    if (size < needed) return LayoutRead::kShort;
    if (layout.BitsPerPixel <= 8) {
        for (int64_t i = 0; i < entries; ++i) {
            const uint8_t* e = data + pos + uint64_t(i) * entrySize;  // blue, green, red (, unused)
            layout.Palette[size_t(i)] = MakeColour(e[2], e[1], e[0]);
        }
    }
    pos += tableSize;

    // Pixels follow the table, unless the offset field points further on
    // and still inside the file.
    layout.PixelStart = pixelOffset > pos && pixelOffset < fileSize ? size_t(pixelOffset) : size_t(pos);
    return width > 0 && height > 0 ? LayoutRead::kPixels : LayoutRead::kNoPixels;
}

bool IsRle(const BmpLayout& layout) { return layout.Compression == kRle8 || layout.Compression == kRle4; }

}  // namespace

Picture ReadBmp(const uint8_t* data, size_t size) {
    if (size == 0) return Picture{};
    BmpLayout layout;
    uint64_t needed = 0;
    const LayoutRead read = ReadLayout(data, size, size, layout, needed);
    if (read == LayoutRead::kShort) StreamReadError();
    Picture picture;
    picture.BitsPerPixel = layout.BitsPerPixel;
    if (read == LayoutRead::kNoPixels) return picture;

    picture.Width = layout.Width;
    picture.Height = layout.Height;
    // Pixels without data are value 0: colour 0 of the table, or black.
    const Colour zero = layout.BitsPerPixel <= 8 ? layout.Palette[0] : kBlack;
    picture.Pixels.assign(size_t(layout.Width) * size_t(layout.Height), zero);
    if (IsRle(layout))
        DecodeBmpRle(layout, data, size, picture);
    else
        DecodeBmpRows(layout, data, size, picture);
    return picture;
}

uint64_t BmpReach(const uint8_t* data, size_t size, uint64_t fileSize) {
    // What a read of more bytes adds to the RLE data at a time.
    constexpr uint64_t kRleStep = 64 * 1024;
    BmpLayout layout;
    uint64_t needed = 0;
    LayoutRead read;
    try {
        read = ReadLayout(data, size, fileSize, layout, needed);
    } catch (const RenderError&) {
        return size;  // refused on what is at hand, whatever follows
    }
    // Headers or a table that go on past the end of the file are a stream
    // read error on any part of it.
    if (read == LayoutRead::kShort) return needed <= fileSize ? needed : size;
    if (read == LayoutRead::kNoPixels) return needed;
    if (!IsRle(layout)) {
        const uint64_t rowsEnd = layout.PixelStart + uint64_t(layout.Stride()) * uint64_t(layout.Height);
        return std::min(fileSize, rowsEnd);
    }
    if (layout.PixelStart < size) {
        const BmpRleEnd end = FindBmpRleEnd(layout, data, size);
        if (end.Complete) return end.End;
    }
    const uint64_t more = std::max<uint64_t>(size, layout.PixelStart) + std::max<uint64_t>(size, kRleStep);
    return std::min(fileSize, more);
}

}  // namespace tesmoral
