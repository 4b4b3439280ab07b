#pragma once

#include <png.h>

#include <stdexcept>
#include <string>

#include "engine/rgba_picture.h"

namespace tesmoral::testkit {

// A PNG file's pixels as 8-bit RGBA, read by libpng's own reader.
inline engine::RgbaPicture ReadPngFile(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error(image.message);
    image.format = PNG_FORMAT_RGBA;
    engine::RgbaPicture out(int32_t(image.width), int32_t(image.height));
    if (!png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr)) throw std::runtime_error("decode");
    return out;
}

}  // namespace tesmoral::testkit
