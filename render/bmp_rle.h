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

// Where RLE data ends, found by the same walk as the decoder's without
// writing pixels. Complete: the data ends by itself at End (the offset just
// past its last code: the end-of-bitmap code, or the code that passed the top
// row), so the decoder reads nothing from End on. Otherwise the first size
// bytes ran out before that, and further bytes would be decoded.
struct BmpRleEnd {
    size_t End = 0;
    bool Complete = false;
};
BmpRleEnd FindBmpRleEnd(const BmpLayout& layout, const uint8_t* data, size_t size);

}  // namespace tesmoral
