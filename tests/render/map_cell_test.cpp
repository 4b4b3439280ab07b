// The ground diamonds of the map cells: which cell a pixel belongs to.

#include "render/map_cell.h"

#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "tests/render/map_reference.h"

namespace tesmoral {
namespace {

using testkit::ReferenceCell;

TEST(MapCell, IsTheCellWhoseDiamondHoldsThePixelCentre) {
    // Far enough around the origin for negative cells, negative divisions
    // and every kind of diamond edge.
    for (int32_t py = -100; py < 100; ++py) {
        for (int32_t px = -200; px < 200; ++px) {
            ASSERT_EQ(MapCellOf(px, py), ReferenceCell(px, py)) << px << ", " << py;
        }
    }
}

TEST(MapCell, EveryDiamondHoldsItsCentreAndHalfOfItsBox) {
    // The cells repeat by (32, 16) and (-32, 16), a lattice of one cell per
    // 1024 pixels: a diamond with more or fewer pixels than that overlaps a
    // neighbour or leaves a gap.
    std::map<std::pair<int32_t, int32_t>, int32_t> pixels;
    for (int32_t py = -64; py < 64; ++py)
        for (int32_t px = -128; px < 128; ++px) {
            const MapCell cell = MapCellOf(px, py);
            ++pixels[{cell.X, cell.Y}];
        }
    for (const MapCell cell : {MapCell{0, 0}, MapCell{1, 0}, MapCell{0, 1}, MapCell{-1, 1}, MapCell{1, -2}}) {
        const Point centre = MapCellCentre(cell);
        EXPECT_EQ(MapCellOf(centre.x, centre.y), cell) << cell.X << ", " << cell.Y;
        EXPECT_EQ((pixels[{cell.X, cell.Y}]), kMapCellWidth * kMapCellHeight / 2) << cell.X << ", " << cell.Y;
    }
}

}  // namespace
}  // namespace tesmoral
