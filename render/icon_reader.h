#pragma once

#include <cstddef>
#include <cstdint>

#include "render/picture.h"

namespace tesmoral {

// Reads an icon (or cursor) file. Icons are accepted as texture files but
// give no texture: a well-formed file gives an empty picture.
//
// Well-formed means: a 6-byte directory header with reserved word 0, type 1
// (icon) or 2 (cursor) and at least one image; the directory entries (16
// bytes each) inside the file; and every image's data lying inside the file
// after the directory, beginning with a 40-byte bitmap info header or the
// PNG signature.
//
// Throws RenderError "Stream read error" for a file shorter than 6 bytes and
// "Icon image is not valid" for any other malformed file.
Picture ReadIcon(const uint8_t* data, size_t size);

// How much of an icon file ReadIcon looks at, from the first size bytes of a
// file of fileSize bytes: the directory, and every image it lists (ReadIcon
// checks that each lies inside the file). A result n <= size: ReadIcon gives
// the same outcome from the first n bytes as from the whole file; n > size:
// read up to n bytes and ask again.
uint64_t IconReach(const uint8_t* data, size_t size, uint64_t fileSize);

}  // namespace tesmoral
