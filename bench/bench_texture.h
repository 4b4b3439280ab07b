#pragma once

// Texture files for the benchmarks: a 24-bit bottom-up BMP of any size with
// colours that change from pixel to pixel, written to a temporary file that
// is removed again when the owner goes.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/little_endian.h"

namespace tesmoral::bench {

inline std::vector<uint8_t> Make24BitBmp(int width, int height) {
    const size_t rowBytes = (size_t(width) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> file(54 + rowBytes * size_t(height), 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLe32(file, 2, uint32_t(file.size()));
    PutLe32(file, 10, 54);
    PutLe32(file, 14, 40);
    PutLe32(file, 18, uint32_t(width));
    PutLe32(file, 22, uint32_t(height));
    file[26] = 1;
    file[28] = 24;
    PutLe32(file, 34, uint32_t(rowBytes * size_t(height)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &file[54 + size_t(y) * rowBytes + size_t(x) * 3];
            pixel[0] = (unsigned char)(x * 7 + y);
            pixel[1] = (unsigned char)(x * 3 + y * 5);
            pixel[2] = (unsigned char)(40 + x + y * 2);
        }
    return file;
}

class TextureFile {
public:
    TextureFile(int width, int height)
        : path_(std::filesystem::temp_directory_path() /
                ("tesmoral-bench-" + std::to_string(::getpid()) + "-" + std::to_string(width) + "x" +
                 std::to_string(height) + ".bmp")) {
        const std::vector<uint8_t> bytes = Make24BitBmp(width, height);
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
