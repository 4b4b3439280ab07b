/*
 * Reads PNG files back for the tests: pixels through libpng's simplified API, header fields
 * straight from the file's bytes.
 */
#include "tests/tools/png_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <png.h>

namespace tesmoral::testkit {

RgbaImage ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error("cannot read PNG " + path + ": " + image.message);
    }
    // Set between the two read calls: the first fills in the size, and this format makes the
    // second convert to RGBA. PNG_IMAGE_SIZE depends on it too.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage out;
    out.Width = int(image.width);
    out.Height = int(image.height);
    out.Pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the layout RgbaImage::At counts on.
    if (!png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot decode PNG " + path + ": " + message);
    }
    return out;
}

PngHeader ReadPngHeader(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Signature (8), IHDR length and type (8), width and height (8), then depth and colour type.
    if (bytes.size() < 26) throw std::runtime_error("not a PNG: " + path);
    return PngHeader{bytes[24], bytes[25]};
}

}  // namespace tesmoral::testkit
