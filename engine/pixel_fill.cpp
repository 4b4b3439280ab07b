#include "engine/pixel_fill.h"

namespace tesmoral::engine {

// (Not under ThreadSanitizer, whose instrumented resolver would run while
// the loader relocates, before the sanitizer is set up.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void FillPixels(uint32_t* pixels, size_t count, uint32_t value) {
    for (size_t i = 0; i < count; ++i) pixels[i] = value;
}

}  // namespace tesmoral::engine
