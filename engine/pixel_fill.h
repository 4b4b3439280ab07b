#pragma once

#include <cstddef>
#include <cstdint>

namespace tesmoral::engine {

// Sets count 32-bit pixels from pixels on to value. The room sandbox fills
// most of its floor this way after every pass; on x86-64 the compiler makes
// a copy of the loop for processors with 256-bit vectors as well, and the
// loader picks the one this processor runs.
void FillPixels(uint32_t* pixels, size_t count, uint32_t value);

}  // namespace tesmoral::engine
