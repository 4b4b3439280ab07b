/*
 * Builds PNG files in memory, either whole through libpng or chunk by chunk by hand. WritePng
 * packs the samples into rows at the file's depth, gives libpng the header, palette and
 * transparency, and gathers the output in a vector through a write callback. Chunk and
 * PngHeaderOnly do without libpng, so they can describe pictures it would refuse while the CRC
 * stays right. SpreadSamples makes the samples that PackRow later reads, so size, colour type,
 * depth and palette must be set before it is called.
 */
#include "tests/png_texture/png_writer.h"

#include <csetjmp>
#include <stdexcept>

#include <png.h>
#include <zlib.h>

namespace tesmoral::testkit {

namespace {

// The io pointer is the vector that WritePng registered with png_set_write_fn; it must outlive the
// writing.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Does nothing, but must be passed: given a null flush function, libpng falls back on its own,
// which expects a FILE.
void Flush(png_structp) {}

// Writes everything; returns false when libpng reported an error. Only
// plain data lives in this frame, which libpng's error jump returns to.
bool WriteAll(png_structp png, png_infop info, png_bytepp rows) {
    // setjmp returns 0 at first and non-zero when libpng jumps back on an error in the calls
    // below. The caller's vectors lie outside the jump and are destroyed as usual.
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// Packs one row of samples at the file's depth, most significant bits first.
std::vector<uint8_t> PackRow(const PngSpec& spec, int y) {
    const size_t count = size_t(spec.Width) * size_t(spec.Channels());
    const uint16_t* samples = spec.At(0, y);
    std::vector<uint8_t> row;
    if (spec.BitDepth == 16) {
        for (size_t i = 0; i < count; ++i) {
            row.push_back(uint8_t(samples[i] >> 8));
            row.push_back(uint8_t(samples[i]));
        }
        return row;
    }
    row.assign((count * size_t(spec.BitDepth) + 7) / 8, 0);
    for (size_t i = 0; i < count; ++i) {
        const size_t bit = i * size_t(spec.BitDepth);
        // Depths 1, 2, 4 and 8 divide a byte, so no sample straddles two. At depth 1 sample 10 is
        // bit 10: byte 1, shift 8 - 1 - 2 = 5.
        const int shift = 8 - spec.BitDepth - int(bit % 8);
        row[bit / 8] = uint8_t(row[bit / 8] | (samples[i] << shift));
    }
    return row;
}

}  // namespace

int PngSpec::Channels() const {
    switch (ColourType) {
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        // Grey has one value per pixel, and so has a palette picture: its index.
        default:
            return 1;
    }
}

std::vector<uint8_t> WritePng(const PngSpec& spec) {
    std::vector<std::vector<uint8_t>> packed;
    for (int y = 0; y < spec.Height; ++y) packed.push_back(PackRow(spec, y));
    std::vector<png_bytep> rows;
    // These pointers lead into packed, which must stay alive and unchanged until WriteAll returns.
    for (auto& row : packed) rows.push_back(row.data());

    std::vector<png_color> palette;
    for (const auto& c : spec.Palette) palette.push_back(png_color{c[0], c[1], c[2]});
    std::vector<png_byte> paletteAlpha(spec.PaletteAlpha.begin(), spec.PaletteAlpha.end());
    png_color_16 transparent{};
    if (spec.Transparent) {
        // libpng takes gray for grey pictures and the other three for RGB, so the first value
        // fills both gray and red.
        transparent.gray = (*spec.Transparent)[0];
        transparent.red = (*spec.Transparent)[0];
        transparent.green = (*spec.Transparent)[1];
        transparent.blue = (*spec.Transparent)[2];
    }

    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng: no write structure");
    }
    png_set_write_fn(png, &out, AppendBytes, Flush);
    png_set_IHDR(png, info, png_uint_32(spec.Width), png_uint_32(spec.Height), spec.BitDepth, spec.ColourType,
                 spec.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!paletteAlpha.empty()) png_set_tRNS(png, info, paletteAlpha.data(), int(paletteAlpha.size()), nullptr);
    if (spec.Transparent) png_set_tRNS(png, info, nullptr, 0, &transparent);
    if (spec.Interlaced) png_set_interlace_handling(png);
    const bool written = WriteAll(png, info, rows.data());
    // Frees libpng's structures before the throw, so a refused picture leaks nothing.
    png_destroy_write_struct(&png, &info);
    if (!written) throw std::runtime_error("libpng refused the picture");
    return out;
}

std::vector<uint16_t> SpreadSamples(const PngSpec& spec, uint32_t seed) {
    // The palette must not be empty here, as its size less one is the largest index.
    const uint32_t top = spec.ColourType == PNG_COLOR_TYPE_PALETTE ? uint32_t(spec.Palette.size() - 1)
                                                                    : (1u << spec.BitDepth) - 1;
    const size_t count = size_t(spec.Width) * size_t(spec.Height) * size_t(spec.Channels());
    std::vector<uint16_t> samples(count);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat after short periods in a generator of this kind. The
        // same seed gives the same samples.
        samples[i] = uint16_t((state >> 8) % (top + 1));
    }
    // Both ends of the range in every channel.
    for (size_t c = 0; c < size_t(spec.Channels()) && count >= 2 * size_t(spec.Channels()); ++c) {
        samples[c] = 0;
        samples[size_t(spec.Channels()) + c] = uint16_t(top);
    }
    return samples;
}

std::vector<uint8_t> Chunk(const std::string& type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    PutBigEndian32(out, uint32_t(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers type and data but not the length, hence the 4 bytes skipped.
    const uLong crc = crc32(crc32(0, nullptr, 0), out.data() + 4, uInt(out.size() - 4));
    PutBigEndian32(out, uint32_t(crc));
    return out;
}

// Width and height go in unchecked, so 0 or too large a size can be written. The result is 8 + 25
// = 33 bytes long.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian32(header, width);
    PutBigEndian32(header, height);
    header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB, 0, 0, 0});
    const std::vector<uint8_t> ihdr = Chunk("IHDR", header);
    file.insert(file.end(), ihdr.begin(), ihdr.end());
    return file;
}

}  // namespace tesmoral::testkit
