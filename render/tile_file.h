#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/surface.h"

namespace tesmoral {

// The tile file format: a 24-bit bottom-up Windows BMP of the whole surface,
// 54-byte header and no colour table, pixels as blue, green, red, each row
// padded with zero bytes to a multiple of 4. Only the colour of a cell is
// written, never its ink flag.
std::vector<uint8_t> EncodeBmp24(const Surface& picture);

// Writes bytes to path, creating the file or replacing an existing one. The
// bytes go to a temporary file in the same folder, which replaces the target
// only once it is complete and flushed, so a failure never leaves a partial
// or damaged file where a good one was. An existing target that has no write
// permission bits, or that we may not write, is refused even for a
// privileged user, as opening it for writing would be.
// Throws RenderError: "Cannot create file <path>" when the file cannot be
// created or replaced, "Stream write error" when writing stops part-way.
void WriteTileFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tesmoral
