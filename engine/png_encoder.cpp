#include "engine/png_encoder.h"

#include <csetjmp>

#include <png.h>

#include "render/render_error.h"

namespace tesmoral::engine {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp; nothing with a destructor lives in the
// frame that calls setjmp.
bool Encode(const RgbaPicture& picture, const PngEncoding& encoding, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_compression_level(png, encoding.ZlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, encoding.AdaptiveFilters ? PNG_ALL_FILTERS : PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(picture.Width), png_uint_32(picture.Height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int32_t y = 0; y < picture.Height; ++y) {
        png_write_row(png, const_cast<png_bytep>(picture.At(0, y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaPicture& picture, const PngEncoding& encoding) {
    std::vector<uint8_t> out;
    if (picture.Width <= 0 || picture.Height <= 0) throw RenderError("Cannot encode PNG image");
    out.reserve(size_t(picture.Width) * size_t(picture.Height) / 2 + 1024);
    if (!Encode(picture, encoding, out)) throw RenderError("Cannot encode PNG image");
    return out;
}

}  // namespace tesmoral::engine
