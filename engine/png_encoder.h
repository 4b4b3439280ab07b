#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/rgba_picture.h"

namespace tesmoral::engine {

// The filter the encoder puts before each row.
enum class PngFilter {
    None,      // the bytes as they are
    Sub,       // each byte less the same byte of the pixel to its left
    Adaptive,  // libpng's choice, row by row, among all five
};

// How hard the encoder works. The engine pictures are mostly transparent
// runs, flat wall rows and repeated texture pixels, which the fastest zlib
// level finds as matches in the bytes as they are: unfiltered, they pack
// smaller and faster than with any filter (the benchmark measures them).
struct PngEncoding {
    int ZlibLevel = 1;  // 0..9
    PngFilter Filter = PngFilter::None;
};

// The picture as an 8-bit RGBA PNG file (colour type 6), alpha not
// premultiplied. Throws RenderError when encoding fails.
std::vector<uint8_t> EncodePng(const RgbaPicture& picture, const PngEncoding& encoding = {});

// Writes row y (0..height - 1, top first) of a picture into row: width RGBA
// pixels, which are transparent black when it is called. It must not throw.
using PngRowSource = std::function<void(int32_t y, uint8_t* row)>;

// The same for a picture made row by row as the encoder asks for it, so that
// a large picture never has to be held whole: the rows are asked for in
// order, into one buffer.
std::vector<uint8_t> EncodePngRows(int32_t width, int32_t height, const PngRowSource& rowOf,
                                   const PngEncoding& encoding = {});

}  // namespace tesmoral::engine
