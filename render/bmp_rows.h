#pragma once

#include <cstddef>
#include <cstdint>

#include "render/bmp_layout.h"
#include "render/picture.h"

namespace tesmoral {

// Decodes uncompressed and bit-field pixel data (compression 0 and 3) into
// picture, which is already sized and filled with the colour of pixel value
// 0. Rows that the data does not reach keep that fill; a row cut short is
// decoded as if its missing bytes were 0.
void DecodeBmpRows(const BmpLayout& layout, const uint8_t* data, size_t size, Picture& picture);

}  // namespace tesmoral
