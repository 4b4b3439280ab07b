// Where a floor texture lies on the ground: once per cell, from each
// diamond's top corner.

#include "render/floor_texture_map.h"

#include <gtest/gtest.h>

#include "render/map_cell.h"
#include "tests/render/map_reference.h"

namespace tesmoral {
namespace {

struct Size {
    int32_t w, h;
};
// A single texel, sizes prime to the cell's 128ths, one cell's own size,
// and one far larger than a cell.
constexpr Size kSizes[] = {{1, 1}, {17, 9}, {64, 64}, {3, 200}, {1000, 7}};

TEST(FloorTexel, IsTheTexelUnderThePixelCentre) {
    for (const Size size : kSizes) {
        for (int32_t py = -70; py < 70; ++py) {
            for (int32_t px = -140; px < 140; ++px) {
                const Point texel = FloorTexel(px, py, size.w, size.h);
                ASSERT_EQ(texel, testkit::ReferenceTexel(px, py, size.w, size.h))
                    << size.w << " x " << size.h << " at " << px << ", " << py;
                ASSERT_TRUE(texel.x >= 0 && texel.x < size.w && texel.y >= 0 && texel.y < size.h);
            }
        }
    }
}

TEST(FloorTexel, StartsAtEachDiamondsTopCornerAndEndsAtItsBottomCorner) {
    // The top corner of cell (x, y) is the two pixels just below the point
    // half a cell up from its centre; the bottom corner the two just above
    // the point half a cell down.
    for (const MapCell cell : {MapCell{0, 0}, MapCell{3, -2}, MapCell{-5, -1}}) {
        const Point centre = MapCellCentre(cell);
        for (const int32_t dx : {-1, 0}) {
            EXPECT_EQ(FloorTexel(centre.x + dx, centre.y - 16, 17, 9), (Point{0, 0}));
            const Point last = FloorTexel(centre.x + dx, centre.y + 15, 2, 2);
            EXPECT_EQ(last, (Point{1, 1}));
        }
        // The texture's rows run towards the right corner, its columns
        // towards the left one.
        EXPECT_EQ(FloorTexel(centre.x + 29, centre.y - 1, 2, 2), (Point{1, 0}));
        EXPECT_EQ(FloorTexel(centre.x - 30, centre.y - 1, 2, 2), (Point{0, 1}));
    }
}

}  // namespace
}  // namespace tesmoral
