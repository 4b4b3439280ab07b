// The texture's remembered scaling gives exactly what Surface::StretchDraw
// gives, for pictures of every depth and size, at every height and position.
#include "render/texture_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/renderer.h"

namespace tesmoral {
namespace {

// A picture of width x height at depth bpp. 1-bit pictures take two colours
// (black and white, or two others), in blocks and stripes that make the AND
// of dropped pixels matter; deeper ones take a different colour per pixel.
Picture MakePicture(int32_t width, int32_t height, int32_t bpp, uint32_t seed) {
    Picture p;
    p.Width = width;
    p.Height = height;
    p.BitsPerPixel = bpp;
    p.Pixels.resize(size_t(width) * size_t(height));
    const Colour dark = seed % 2 ? 0x000000 : 0x3060A0;
    const Colour light = seed % 2 ? 0xFFFFFF : 0xC0E050;
    uint32_t state = seed * 2654435761u + 1;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            Colour c;
            if (bpp == 1)
                c = (state >> 28) == 0 || (x % 97 == 3 && y % 5 == 0) ? dark : light;
            else
                c = (state >> 8) & kColourMask;
            p.Pixels[size_t(y) * size_t(width) + size_t(x)] = c;
        }
    return p;
}

void ExpectSameCells(const Surface& a, const Surface& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) ASSERT_EQ(a.CellAt(x, y), b.CellAt(x, y)) << x << "," << y;
}

TEST(TexturePicture, DrawsWhatStretchDrawDraws) {
    const struct {
        int32_t w, h;
    } sizes[] = {{1, 1}, {7, 300}, {31, 33}, {64, 64}, {100, 37}, {333, 1000}, {1024, 512}};
    const int32_t depths[] = {1, 4, 8, 24};
    const int32_t heights[] = {1, 16, 17, 64, 100, 132, 170};
    uint32_t seed = 0;
    for (const auto& size : sizes)
        for (int32_t bpp : depths) {
            TexturePicture texture;
            texture = MakePicture(size.w, size.h, bpp, ++seed);
            // One texture drawn at height after height, as the wall-height
            // steps do: the remembered work must hold for all of them.
            Surface fast(32, 170), slow(32, 170);
            for (int32_t height : heights) {
                SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " at " << bpp << " bits, H " << height);
                texture.DrawScaled(fast, Rect{0, 0, 32, height});
                slow.StretchDraw(Rect{0, 0, 32, height}, texture);
                ExpectSameCells(fast, slow);
            }
        }
}

TEST(TexturePicture, RectanglesOffTheSurfaceKeepTheirMapping) {
    TexturePicture texture;
    texture = MakePicture(90, 70, 1, 3);
    const Rect rects[] = {{-5, -7, 27, 40}, {10, 100, 50, 200}, {0, 0, 32, 64}, {-40, 0, -8, 10}, {3, 5, 3, 9}};
    for (const Rect& rect : rects) {
        SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom);
        Surface fast(32, 170), slow(32, 170);
        texture.DrawScaled(fast, rect);
        slow.StretchDraw(rect, texture);
        ExpectSameCells(fast, slow);
    }
}

TEST(TexturePicture, AssigningAPictureForgetsTheWorkForTheOldOne) {
    // Same size and depth, so that the new pixels may even land in the old
    // storage: only the assignment tells the texture that they changed.
    TexturePicture texture;
    texture = MakePicture(200, 300, 1, 5);
    Surface first(32, 170);
    texture.DrawScaled(first, Rect{0, 0, 32, 64});
    const Picture other = MakePicture(200, 300, 1, 6);
    texture = other;
    Surface fast(32, 170), slow(32, 170);
    texture.DrawScaled(fast, Rect{0, 0, 32, 64});
    slow.StretchDraw(Rect{0, 0, 32, 64}, other);
    ExpectSameCells(fast, slow);

    texture = Picture{};
    texture.DrawScaled(fast, Rect{0, 0, 32, 64});
    ExpectSameCells(fast, slow);  // an empty picture draws nothing
}

TEST(TexturePicture, RendererScalesTheTextureAsStretchDrawWould) {
    Renderer r;
    r.imgImported = MakePicture(4096, 4096, 1, 9);
    for (int32_t height : {16, 64, 132}) {
        r.SetWallHeightValue(height);
        r.RescaleTexture();
        Surface slow(32, 170);
        slow.StretchDraw(Rect{0, 0, 32, height}, r.imgImported);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(r.imgConverted.CellAt(x, y), slow.CellAt(x, y)) << x << "," << y;
    }
}

}  // namespace
}  // namespace tesmoral
