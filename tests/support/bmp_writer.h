#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/colour.h"
#include "render/picture.h"

namespace tesmoral::testkit {

// Describes a BMP file to write, field by field, so that tests can make any
// variant, well-formed or not. The defaults give a plain 24-bit bottom-up
// file with a 40-byte header.
struct BmpSpec {
    int32_t Width = 0;
    int32_t Height = 0;  // as stored: negative for top-down rows
    uint32_t HeaderSize = 40;  // 12 (core), 40, 52, 56, 64, 108, 124, ...
    uint16_t Planes = 1;
    uint16_t BitsPerPixel = 24;
    uint32_t Compression = 0;
    char Signature[2] = {'B', 'M'};

    // The colour table, written after the header (and masks): 4 bytes an
    // entry, 3 with the core header.
    std::vector<Colour> Palette;
    // The colours-used field; by default the number of Palette entries.
    std::optional<uint32_t> ColoursUsed;

    // Colour masks (red, green, blue, and alpha when there are four). Written
    // into the header at offset 40 when MasksInHeader (headers of 52 bytes
    // or more), otherwise as 4-byte values right after the header.
    std::vector<uint32_t> Masks;
    bool MasksInHeader = false;

    // Pixel values, top row first, Width x |Height|: the colour index for 8
    // bits per pixel or fewer, otherwise the stored little-endian value
    // (24 bits: 0x00RRGGBB; 32 bits plain: 0x??RRGGBB). Rows are packed,
    // padded to 4 bytes and stored in the order the sign of Height says.
    std::vector<uint32_t> Values;
    // When set, written as the pixel data instead of Values (RLE data or
    // deliberately odd layouts).
    std::optional<std::vector<uint8_t>> EncodedPixels;

    // Bytes of 0xEE between the colour table and the pixel data; the
    // pixel-offset field points past them.
    size_t Gap = 0;
    // Overrides the pixel-offset field (which otherwise is where the pixels are).
    std::optional<uint32_t> PixelOffset;
    // Cuts the finished file to this many bytes.
    std::optional<size_t> TruncateTo;
};

// The bytes of the file that spec describes.
std::vector<uint8_t> WriteBmp(const BmpSpec& spec);

// A plain 24-bit bottom-up BMP (40-byte header) of the picture.
std::vector<uint8_t> Make24BitBmp(const Picture& picture);

// Writes bytes to the file at path, replacing it; throws std::runtime_error on failure.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tesmoral::testkit
