#pragma once

#include <cstdint>
#include <vector>

#include "engine/rgba_picture.h"

namespace tesmoral::engine {

// How hard the encoder works. The engine pictures are mostly transparent
// runs and flat wall rows, which the fastest zlib level with the Sub filter
// packs nearly as small as the slow settings (the benchmark measures both).
struct PngEncoding {
    int ZlibLevel = 1;          // 0..9
    bool AdaptiveFilters = false;  // libpng's per-row filter choice; otherwise Sub on every row
};

// The picture as an 8-bit RGBA PNG file (colour type 6), alpha not
// premultiplied. Throws RenderError when encoding fails.
std::vector<uint8_t> EncodePng(const RgbaPicture& picture, const PngEncoding& encoding = {});

}  // namespace tesmoral::engine
