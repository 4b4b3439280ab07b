#include "render/shadow_pattern.h"

#include "render/colour.h"

namespace tesmoral {
namespace {

constexpr Cell B = kShadowCell;
constexpr Cell W = PlainCell(kWhite);

// Row 0 at the top; every row is the one above shifted by one pixel.
constexpr Pattern8x8 kShadowPattern{{
    B, W, B, W, B, W, B, W,
    W, B, W, B, W, B, W, B,
    B, W, B, W, B, W, B, W,
    W, B, W, B, W, B, W, B,
    B, W, B, W, B, W, B, W,
    W, B, W, B, W, B, W, B,
    B, W, B, W, B, W, B, W,
    W, B, W, B, W, B, W, B,
}};

}  // namespace

const Pattern8x8& ShadowPattern() { return kShadowPattern; }

}  // namespace tesmoral
