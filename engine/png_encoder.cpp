/*
 * Encodes 8-bit RGBA pictures as PNG in memory through libpng. Both public functions wrap their
 * input in a Rows value, which hides whether a row already exists or is produced on demand, and
 * hand it to EncodeRows. That checks the size and owns the output, while Encode drives libpng and
 * reports failure as false, which becomes a RenderError.
 */
#include "engine/png_encoder.h"

#include <algorithm>
#include <csetjmp>

#include <png.h>

#include "render/render_error.h"

namespace tesmoral::engine {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The output is a vector, not a FILE. Given no flush function, libpng could fall back on its own,
// which treats the pointer as a FILE.
void NoFlush(png_structp) {}

int FilterFlags(PngFilter filter) {
    switch (filter) {
        case PngFilter::None: return PNG_FILTER_NONE;
        case PngFilter::Sub: return PNG_FILTER_SUB;
        case PngFilter::Adaptive: return PNG_ALL_FILTERS;
    }
    return PNG_FILTER_NONE;
}

// Where the rows come from: a whole picture's own rows, or a source that
// writes each into a buffer.
struct Rows {
    int32_t Width;
    int32_t Height;
    const RgbaPicture* Picture;
    const PngRowSource* Source;
    std::vector<uint8_t>* Buffer;

    // Buffer and Source are null for a whole picture, so Picture is tested first. A source's
    // buffer is cleared before each row, so pixels it leaves alone come out as transparent black
    // rather than as the previous row's.
    png_bytep Row(int32_t y) const {
        if (Picture != nullptr) return const_cast<png_bytep>(Picture->At(0, y));
        std::fill(Buffer->begin(), Buffer->end(), uint8_t{0});
        (*Source)(y, Buffer->data());
        return Buffer->data();
    }
};

// libpng reports errors by longjmp; nothing with a destructor lives in the
// frame that calls setjmp.
bool Encode(const Rows& rows, const PngEncoding& encoding, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must come before the calls below, whose errors jump back here. Both png and info are set
    // before it and not changed until they are destroyed, so their values are still valid after
    // the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_compression_level(png, encoding.ZlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, FilterFlags(encoding.Filter));
    png_set_IHDR(png, info, png_uint_32(rows.Width), png_uint_32(rows.Height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int32_t y = 0; y < rows.Height; ++y) png_write_row(png, rows.Row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::vector<uint8_t> EncodeRows(const Rows& rows, const PngEncoding& encoding) {
    // Runs before the sizes are cast to size_t, where a negative one would turn into a huge
    // reservation.
    if (rows.Width <= 0 || rows.Height <= 0) throw RenderError("Cannot encode PNG image");
    std::vector<uint8_t> out;
    // An eighth of the raw bytes; only the pages written are ever touched.
    out.reserve(size_t(rows.Width) * size_t(rows.Height) / 2 + 1024);
    if (!Encode(rows, encoding, out)) throw RenderError("Cannot encode PNG image");
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaPicture& picture, const PngEncoding& encoding) {
    return EncodeRows(Rows{picture.Width, picture.Height, &picture, nullptr, nullptr}, encoding);
}

std::vector<uint8_t> EncodePngRows(int32_t width, int32_t height, const PngRowSource& rowOf,
                                   const PngEncoding& encoding) {
    // Four bytes a pixel. A width of zero or less gets an empty buffer, leaving EncodeRows to
    // throw the error.
    std::vector<uint8_t> buffer(width > 0 ? size_t(width) * 4 : 0);
    return EncodeRows(Rows{width, height, nullptr, &rowOf, &buffer}, encoding);
}

}  // namespace tesmoral::engine
