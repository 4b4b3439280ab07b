#pragma once

// Texture files for the benchmarks: a BMP of any size and of 1, 8 or 24 bits
// per pixel, written to a temporary file that is removed again when the
// owner goes.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/little_endian.h"

namespace tesmoral::bench {

// A bottom-up BMP of width x height at 1, 8 or 24 bits per pixel. Deeper
// pictures change colour from pixel to pixel; 1-bit ones are black and white
// in a pattern that makes every shrunk cell combine both.
inline std::vector<uint8_t> MakeBmp(int width, int height, int bpp) {
    const uint32_t tableSize = bpp <= 8 ? 4u << bpp : 0;
    const uint32_t offset = 54 + tableSize;
    const size_t rowBytes = (size_t(width) * size_t(bpp) + 31) / 32 * 4;
    std::vector<uint8_t> file(offset + rowBytes * size_t(height), 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLe32(file, 2, uint32_t(file.size()));
    PutLe32(file, 10, offset);
    PutLe32(file, 14, 40);
    PutLe32(file, 18, uint32_t(width));
    PutLe32(file, 22, uint32_t(height));
    PutLe16(file, 26, 1);
    PutLe16(file, 28, uint32_t(bpp));
    PutLe32(file, 34, uint32_t(rowBytes * size_t(height)));
    for (uint32_t i = 0; i < tableSize / 4; ++i) {
        const uint8_t grey = bpp == 1 ? uint8_t(i * 255) : uint8_t(i);
        file[54 + 4 * i] = file[55 + 4 * i] = file[56 + 4 * i] = grey;
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = &file[offset + size_t(y) * rowBytes];
        for (int x = 0; x < width; ++x) {
            if (bpp == 1) {
                if ((x * 7 + y * 3) % 11 != 0) row[x / 8] |= uint8_t(0x80 >> (x % 8));
            } else if (bpp == 8) {
                row[x] = uint8_t(x * 7 + y * 3);
            } else {
                uint8_t* pixel = row + size_t(x) * 3;
                pixel[0] = uint8_t(x * 7 + y);
                pixel[1] = uint8_t(x * 3 + y * 5);
                pixel[2] = uint8_t(40 + x + y * 2);
            }
        }
    }
    return file;
}

inline std::vector<uint8_t> Make24BitBmp(int width, int height) { return MakeBmp(width, height, 24); }

class TextureFile {
public:
    TextureFile(int width, int height, int bpp = 24)
        : path_(std::filesystem::temp_directory_path() /
                ("tesmoral-bench-" + std::to_string(::getpid()) + "-" + std::to_string(width) + "x" +
                 std::to_string(height) + "-" + std::to_string(bpp) + ".bmp")) {
        const std::vector<uint8_t> bytes = MakeBmp(width, height, bpp);
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~TextureFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TextureFile(const TextureFile&) = delete;
    TextureFile& operator=(const TextureFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tesmoral::bench
