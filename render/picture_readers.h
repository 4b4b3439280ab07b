#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/picture.h"

namespace tesmoral {

// Decodes a picture file held in memory. Throws RenderError with the
// program's message when the bytes are no readable picture.
using PictureReader = Picture (*)(const uint8_t* data, size_t size);

// How many of a file's bytes its reader can look at, given its first bytes
// (size of them) and the file's size: a number larger than size asks for
// more, and is asked again once those are read. The loader reads no further.
using PictureReach = uint64_t (*)(const uint8_t* data, size_t size, uint64_t fileSize);

// The whole file: for readers whose format does not tell where it ends.
uint64_t WholeFileReach(const uint8_t* data, size_t size, uint64_t fileSize);

struct RegisteredReader {
    PictureReader Read = nullptr;
    PictureReach Reach = nullptr;
};

// Adds a reader for files whose extension (without the dot, any case) is
// extension, beside the kinds LoadPictureFile reads itself (which it never
// replaces). Readers that need a library the render library does without
// (PNG through libpng) are registered here by the programs that link them.
// Registering an extension again replaces its reader. The table is not
// guarded for threads: register at start-up, before pictures are loaded.
void RegisterPictureReader(const std::string& extension, PictureReader reader, PictureReach reach = WholeFileReach);

// The reader registered for extension (lower case), or nullptr.
const RegisteredReader* FindPictureReader(const std::string& extension);

}  // namespace tesmoral
