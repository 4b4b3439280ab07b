#pragma once

#include <cstdint>
#include <vector>

#include "render/surface.h"

namespace tesmoral {

// The tile file format: a 24-bit bottom-up Windows BMP of the whole surface,
// 54-byte header and no colour table, pixels as blue, green, red, each row
// padded with zero bytes to a multiple of 4. Only the colour of a cell is
// written, never its ink flag.
std::vector<uint8_t> EncodeBmp24(const Surface& picture);

}  // namespace tesmoral
