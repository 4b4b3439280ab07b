#include "engine/pixel_fill.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESMORAL_WIDE_FILL 1
#include <immintrin.h>
#endif

namespace tesmoral::engine {

void FillPixelsPortable(uint32_t* pixels, size_t count, uint32_t value) { std::fill_n(pixels, count, value); }

#if defined(TESMORAL_WIDE_FILL)

namespace {

// Only this function is compiled for the wider instructions.
__attribute__((target("avx2"))) void FillPixelsWide(uint32_t* pixels, size_t count, uint32_t value) {
    const __m256i eight = _mm256_set1_epi32(int32_t(value));
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), eight);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i + 8), eight);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i + 16), eight);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i + 24), eight);
    }
    for (; i + 8 <= count; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), eight);
    for (; i < count; ++i) pixels[i] = value;
}

}  // namespace

void FillPixels(uint32_t* pixels, size_t count, uint32_t value) {
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide && count >= 16) {
        FillPixelsWide(pixels, count, value);
    } else {
        FillPixelsPortable(pixels, count, value);
    }
}

#else

void FillPixels(uint32_t* pixels, size_t count, uint32_t value) { FillPixelsPortable(pixels, count, value); }

#endif

}  // namespace tesmoral::engine
