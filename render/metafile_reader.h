#pragma once

#include <cstddef>
#include <cstdint>

#include "render/picture.h"

namespace tesmoral {

// Reads a metafile ("wmf" or "emf"; the content decides which kind it is).
// Metafiles are accepted as texture files but give no texture: a
// well-formed file gives an empty picture.
//
// Well-formed means one of:
// - a placeable metafile: the 22-byte placeable header (key 0x9AC6CDD7 and
//   the XOR checksum of its first ten 16-bit words)
//   followed by a standard metafile header as below;
// - a standard metafile header at the start: type 1 (memory) or 2 (disk),
//   header size 9 words, version 0x0100 or 0x0300, a total size of at least
//   the header's 9 words;
// - an enhanced metafile: a header record of type 1 whose size is at least
//   88 bytes, a multiple of 4 and inside the file, with the signature " EMF"
//   at offset 40.
//
// Throws RenderError "Metafile is not valid" for anything else.
Picture ReadMetafile(const uint8_t* data, size_t size);

// The same from the first size bytes of a file of fileSize bytes: only the
// first 88 bytes are ever looked at (an enhanced metafile's header record
// only has to lie inside the file), so they are all a caller needs to read.
Picture ReadMetafile(const uint8_t* data, size_t size, uint64_t fileSize);

// How much of a metafile ReadMetafile looks at: its first 88 bytes (or the
// whole of a shorter file), whatever its headers say.
uint64_t MetafileReach(const uint8_t* data, size_t size, uint64_t fileSize);

}  // namespace tesmoral
