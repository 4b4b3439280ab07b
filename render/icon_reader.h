#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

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

// Gives count bytes of the file at offset into out, or fewer where the file
// ends.
using ReadIconBytes = std::function<size_t(uint64_t offset, uint8_t* out, size_t count)>;

// The same for a file of fileSize bytes that is read through readAt, which
// is asked only for the directory and the first bytes of each image (at most
// 40), never for whole images: what its outcome needs. A file that gives
// fewer bytes than its size promised (it got shorter) is a "Stream read
// error".
Picture ReadIcon(uint64_t fileSize, const ReadIconBytes& readAt);

}  // namespace tesmoral
