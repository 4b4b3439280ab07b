/*
 * Builds BMP files in memory from a field-by-field description and writes byte vectors to disk.
 * WriteBmp encodes the pixels first, since the header can store their size, then appends the
 * remaining parts behind the header, so each one starts where the previous one ended. The pixel
 * offset and file size fields are filled in once the vector has grown to the matching length.
 * Truncation comes last, so a cut file still declares its full size.
 */
#include "tests/support/bmp_writer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "render/little_endian.h"

namespace tesmoral::testkit {

namespace {

void Append32(std::vector<uint8_t>& out, uint32_t v) {
    out.resize(out.size() + 4);
    PutLe32(out, out.size() - 4, v);
}

// Packs one row of values, most significant bits first for depths below 8,
// little-endian bytes above, padded with zeros to a multiple of 4 bytes.
std::vector<uint8_t> PackRow(const uint32_t* values, int32_t width, int bpp) {
    // Rounds the row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes for 9 of data.
    const size_t stride = (size_t(width) * size_t(bpp) + 31) / 32 * 4;
    std::vector<uint8_t> row(stride, 0);
    for (int32_t x = 0; x < width; ++x) {
        const uint32_t v = values[x];
        if (bpp < 8) {
            const size_t bit = size_t(x) * size_t(bpp);
            // The mask keeps an oversized value out of its neighbours' bits. At 4 bits per pixel,
            // pixel 0 is shifted by 4 into the high half of the byte and pixel 1 by 0 into the low
            // half.
            row[bit / 8] |= uint8_t((v & ((1u << bpp) - 1)) << (8 - bpp - int(bit % 8)));
        } else {
            for (int b = 0; b < bpp / 8; ++b) row[size_t(x) * size_t(bpp / 8) + size_t(b)] = uint8_t(v >> (8 * b));
        }
    }
    return row;
}

std::vector<uint8_t> PixelData(const BmpSpec& spec) {
    if (spec.EncodedPixels) return *spec.EncodedPixels;
    const int32_t rows = std::abs(spec.Height);
    if (spec.Values.size() != size_t(spec.Width) * size_t(rows))
        throw std::invalid_argument("BmpSpec: Values must hold Width x |Height| entries");
    std::vector<uint8_t> data;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t y = spec.Height < 0 ? r : rows - 1 - r;  // bottom-up files store the bottom row first
        const auto row = PackRow(spec.Values.data() + size_t(y) * size_t(spec.Width), spec.Width, spec.BitsPerPixel);
        data.insert(data.end(), row.begin(), row.end());
    }
    return data;
}

}  // namespace

std::vector<uint8_t> WriteBmp(const BmpSpec& spec) {
    const bool core = spec.HeaderSize == 12;
    const std::vector<uint8_t> pixels = PixelData(spec);

    // At least 4 bytes follow the 14-byte file header, so the header size field at offset 14 fits
    // even when HeaderSize is 0.
    std::vector<uint8_t> out(14 + std::max<size_t>(spec.HeaderSize, 4), 0);
    out[0] = uint8_t(spec.Signature[0]);
    out[1] = uint8_t(spec.Signature[1]);
    PutLe32(out, 14, spec.HeaderSize);
    if (core) {
        PutLe16(out, 18, uint32_t(spec.Width));
        PutLe16(out, 20, uint32_t(spec.Height));
        PutLe16(out, 22, spec.Planes);
        PutLe16(out, 24, spec.BitsPerPixel);
    } else if (spec.HeaderSize >= 40) {
        PutLe32(out, 18, uint32_t(spec.Width));
        PutLe32(out, 22, uint32_t(spec.Height));
        PutLe16(out, 26, spec.Planes);
        PutLe16(out, 28, spec.BitsPerPixel);
        PutLe32(out, 30, spec.Compression);
        PutLe32(out, 34, uint32_t(pixels.size()));
        PutLe32(out, 38, 2835);  // 72 dots per inch
        PutLe32(out, 42, 2835);
        PutLe32(out, 46, spec.ColoursUsed.value_or(uint32_t(spec.Palette.size())));
    }

    if (spec.MasksInHeader) {
        // A mask is written only if it fits whole: with a 52-byte header the third ends at 40 + 8
        // + 4 = 52, and a fourth would be dropped.
        for (size_t i = 0; i < spec.Masks.size() && 40 + 4 * i + 4 <= spec.HeaderSize; ++i)
            PutLe32(out, 14 + 40 + 4 * i, spec.Masks[i]);
    } else {
        for (uint32_t m : spec.Masks) Append32(out, m);
    }
    for (Colour c : spec.Palette) {
        out.push_back(BlueOf(c));
        out.push_back(GreenOf(c));
        out.push_back(RedOf(c));
        if (!core) out.push_back(0);
    }
    out.insert(out.end(), spec.Gap, uint8_t(0xEE));
    PutLe32(out, 10, spec.PixelOffset.value_or(uint32_t(out.size())));
    out.insert(out.end(), pixels.begin(), pixels.end());
    PutLe32(out, 2, uint32_t(out.size()));
    if (spec.TruncateTo && *spec.TruncateTo < out.size()) out.resize(*spec.TruncateTo);
    return out;
}

std::vector<uint8_t> Make24BitBmp(const Picture& picture) {
    BmpSpec spec;
    spec.Width = picture.Width;
    spec.Height = picture.Height;
    spec.Values.assign(picture.Pixels.begin(), picture.Pixels.end());
    return WriteBmp(spec);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so the one check after it covers a failed open, write or flush.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace tesmoral::testkit
