#pragma once

#include <cstddef>
#include <cstdint>

#include "render/bmp_layout.h"
#include "render/picture.h"

namespace tesmoral {

// Decodes RLE8 (compression 1) or RLE4 (compression 2) pixel data into
// picture, which is already sized and filled with colour index 0. Rows are
// stored bottom-up. Pixels that the data skips (end of line, delta, end of
// bitmap, data cut short) keep the fill. Runs and deltas that leave the row
// or the picture are clipped: nothing is ever written outside the picture,
// and decoding stops once the position passes the top row or the data ends.
void DecodeBmpRle(const BmpLayout& layout, const uint8_t* data, size_t size, Picture& picture);

}  // namespace tesmoral
