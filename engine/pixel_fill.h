#pragma once

#include <cstddef>
#include <cstdint>

namespace tesmoral::engine {

// Sets count 32-bit pixels from pixels on to value: what std::fill_n does,
// with 256-bit stores where the processor has them (x86-64 with AVX2), since
// the room sandbox fills most of its floor this way after every pass.
void FillPixels(uint32_t* pixels, size_t count, uint32_t value);

// The same without the wider stores, on any processor (for the tests).
void FillPixelsPortable(uint32_t* pixels, size_t count, uint32_t value);

}  // namespace tesmoral::engine
