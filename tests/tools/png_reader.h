#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tesmoral::testkit {

// A PNG file read back through libpng as 8-bit RGBA, top row first.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;  // 4 bytes a pixel: red, green, blue, alpha

    const uint8_t* At(int x, int y) const { return Pixels.data() + (size_t(y) * size_t(Width) + size_t(x)) * 4; }
    uint8_t Alpha(int x, int y) const { return At(x, y)[3]; }
};

// Throws std::runtime_error when the file is not a readable PNG.
RgbaImage ReadPng(const std::string& path);

// Bit depth and colour type from the file's header (IHDR).
struct PngHeader {
    int BitDepth = 0;
    int ColourType = 0;  // 6: RGBA
};
PngHeader ReadPngHeader(const std::string& path);

}  // namespace tesmoral::testkit
