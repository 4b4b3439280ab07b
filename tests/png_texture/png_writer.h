#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tesmoral::testkit {

// A PNG file to write with libpng: any colour type and bit depth, with
// samples given per pixel and channel at the file's depth (palette pictures:
// indices). Tests and the fuzzer's seeds make their PNG fixtures with it.
struct PngSpec {
    int Width = 1;
    int Height = 1;
    int ColourType = 0;  // PNG_COLOR_TYPE_GRAY, _PALETTE, _RGB, _GRAY_ALPHA, _RGB_ALPHA
    int BitDepth = 8;
    bool Interlaced = false;
    std::vector<uint16_t> Samples;                  // Width * Height * channels, row by row
    std::vector<std::array<uint8_t, 3>> Palette;    // red, green, blue
    std::vector<uint8_t> PaletteAlpha;              // tRNS of a palette picture (may be shorter)
    std::optional<std::array<uint16_t, 3>> Transparent;  // tRNS of grey ([0]) or RGB pictures

    int Channels() const;
    // Samples of pixel (x, y).
    const uint16_t* At(int x, int y) const {
        return Samples.data() + (size_t(y) * size_t(Width) + size_t(x)) * size_t(Channels());
    }
};

// The PNG file bytes; throws std::runtime_error when libpng refuses the picture described.
std::vector<uint8_t> WritePng(const PngSpec& spec);

// Samples for every pixel of the described picture: a spread of values from 0 to the largest
// the depth holds (palette: indices into Palette), both ends included.
std::vector<uint16_t> SpreadSamples(const PngSpec& spec, uint32_t seed);

// A chunk as it stands in a file: length, type, data, CRC.
std::vector<uint8_t> Chunk(const std::string& type, const std::vector<uint8_t>& data);

// Signature and header chunk of a picture of that size (8-bit RGB), without
// any image data.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height);

}  // namespace tesmoral::testkit
