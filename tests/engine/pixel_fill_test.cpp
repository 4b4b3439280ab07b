#include "engine/pixel_fill.h"

#include <vector>

#include <gtest/gtest.h>

namespace tesmoral::engine {
namespace {

// Every length around the vector widths, from every start within a vector:
// the pixels asked for take the value, the ones around them keep theirs.
TEST(PixelFill, FillsExactlyThePixelsAskedFor) {
    constexpr uint32_t kAround = 0x12345678;
    constexpr uint32_t kValue = 0xFFD4D4D4;
    for (const auto fill : {&FillPixels}) {
        for (size_t start = 0; start < 8; ++start) {
            for (const size_t count : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 40, 63, 64, 65, 100, 257}) {
                std::vector<uint32_t> pixels(start + count + 9, kAround);
                fill(pixels.data() + start, count, kValue);
                for (size_t i = 0; i < pixels.size(); ++i) {
                    const bool inside = i >= start && i < start + count;
                    ASSERT_EQ(pixels[i], inside ? kValue : kAround) << "start " << start << ", count " << count
                                                                     << ", pixel " << i;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tesmoral::engine
