// The shared canvas against the tiles' own pixels: the catalogue's arms and
// shifts must describe what the recipes draw.

#include "engine/tile_sheet.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/godot_writer.h"
#include "tests/engine/engine_fixture.h"

namespace tesmoral::engine {
namespace {

using testkit::RenderedAt;
using testkit::Walls;

std::set<int32_t> OpaqueRows(const RgbaPicture& picture, int32_t x) {
    std::set<int32_t> rows;
    for (int32_t y = 0; y < picture.Height; ++y) {
        if (picture.Opaque(x, y)) rows.insert(y);
    }
    return rows;
}

constexpr int32_t kHeights[] = {16, 77, 132};
constexpr int32_t kThicknesses[] = {1, 2, 3, 4, 7, 8, 12, 15, 16};

TEST(TileSheet, CanvasIsEvenAndHoldsEveryTile) {
    for (int32_t h : kHeights) {
        for (int32_t t : kThicknesses) {
            const auto renderer = RenderedAt(Walls(h, t, ShadowType::StandAlone));
            const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
            const TileCanvas& canvas = sheet.Canvas;
            SCOPED_TRACE("H " + std::to_string(h) + ", T " + std::to_string(t));
            EXPECT_EQ(canvas.Width % 2, 0);
            EXPECT_EQ(canvas.Height % 2, 0);
            // Moved right, by an even number of columns, until the floor
            // diamond fits left of the junction; it fits right and below too.
            const int32_t margin = (std::max(0, 17 - t) + 1) / 2 * 2;
            EXPECT_EQ(canvas.Junction, (Point{t + 15 + margin, h + 7 + (t - 1) / 2}));
            EXPECT_GE(canvas.Junction.x, 32);
            EXPECT_LE(canvas.Junction.x + 32, canvas.Width);
            EXPECT_LE(canvas.Junction.y + 16, canvas.Height);
            for (int k = 1; k <= kTileCount; ++k) {
                const Point at = canvas.Placement[size_t(k - 1)];
                const TileShift shift = ShiftOf(CatalogueTile(k), t);
                EXPECT_EQ(at, (Point{shift.Left + margin, shift.Up})) << "tile " << k;
                EXPECT_LE(at.x + renderer->TileWidth(), canvas.Width);
                EXPECT_LE(at.y + renderer->TileHeight(), canvas.Height);
                // Every pixel of the tile lands at its placement.
                const Rect slot = renderer->SlotRect(k);
                const RgbaPicture& tile = sheet.Tile(k);
                EXPECT_EQ(sheet.Bounds[size_t(k - 1)], OpaqueBounds(tile)) << "tile " << k;
                EXPECT_FALSE(sheet.Bounds[size_t(k - 1)].Empty());
                ASSERT_EQ(tile.Width, canvas.Width);
                ASSERT_EQ(tile.Height, canvas.Height);
                for (int32_t y = 0; y < canvas.Height; ++y) {
                    for (int32_t x = 0; x < canvas.Width; ++x) {
                        const int32_t tx = x - at.x;
                        const int32_t ty = y - at.y;
                        const bool inside = tx >= 0 && ty >= 0 && tx < renderer->TileWidth() && ty < renderer->TileHeight();
                        const Cell cell = inside ? renderer->imgJunctionSet.CellAt(slot.left + tx, ty) : kWhite;
                        ASSERT_EQ(tile.Opaque(x, y), HasInk(cell)) << "tile " << k << " at " << x << "," << y;
                        if (HasInk(cell)) {
                            const uint8_t* p = tile.At(x, y);
                            ASSERT_EQ(MakeColour(p[0], p[1], p[2]), ColourOf(cell));
                        }
                    }
                }
            }
        }
    }
}

// The straight walls are the reference: the right-facing wall (tile 1) is the
// up-right arm on the right of the junction and the down-left arm on its
// left, the left-facing wall (tile 2) the down-right and up-left arms. On the
// shared canvas, the outer sixteen columns of each side of every tile hold
// exactly the arms the catalogue gives it on that side: a shift one pixel off,
// or an arm too many or too few, changes them. (Nearer the junction the tees,
// corners and wall ends differ from the straight walls, as they should.)
TEST(TileSheet, CatalogueArmsAndShiftsMatchThePixels) {
    for (int32_t h : kHeights) {
        for (int32_t t : kThicknesses) {
            const auto renderer = RenderedAt(Walls(h, t));
            const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
            const int32_t jx = sheet.Canvas.Junction.x;
            SCOPED_TRACE("H " + std::to_string(h) + ", T " + std::to_string(t));
            for (int k = 1; k <= kTileCount; ++k) {
                const Arms arms = CatalogueTile(k).TileArms;
                for (const bool right : {true, false}) {
                    const bool firstArm = (arms & (right ? kArmUpRight : kArmDownLeft)) != 0;   // tile 1's
                    const bool secondArm = (arms & (right ? kArmDownRight : kArmUpLeft)) != 0;  // tile 2's
                    if (!firstArm && !secondArm) continue;
                    for (int32_t i = 0; i < 16; ++i) {
                        const int32_t x = right ? jx + t + i : jx - t - i;
                        std::set<int32_t> expected;
                        if (firstArm) expected.merge(OpaqueRows(sheet.Tile(1), x));
                        if (secondArm) expected.merge(OpaqueRows(sheet.Tile(2), x));
                        ASSERT_EQ(OpaqueRows(sheet.Tile(k), x), expected) << "tile " << k << ", column " << x;
                    }
                }
            }
        }
    }
}

// Where each arm meets its cell's edge: half a cell edge from the junction,
// on the ground line through it (columns 15 right or 16 left of it, rows 8 up
// or 7 down).
struct EdgePoint {
    Arm TileArm;
    int32_t Dx;
    int32_t Dy;
};
constexpr EdgePoint kEdges[] = {
    {kArmUpRight, 15, -8}, {kArmDownRight, 15, 7}, {kArmDownLeft, -16, 7}, {kArmUpLeft, -16, -8}};

// A tile has wall pixels where each of its arms crosses its cell's edge and,
// up to T = 8, none where it has no arm. A back edge (up-right, up-left)
// behind a front arm on the same side is hidden by that wall and not judged.
// Thicker walls are wider than a quarter of the cell: their corners and ends
// reach over the next edge by their own thickness.
TEST(TileSheet, ArmsReachTheCellEdges) {
    for (int32_t h : kHeights) {
        for (int32_t t : kThicknesses) {
            const auto renderer = RenderedAt(Walls(h, t));
            const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
            const Point j = sheet.Canvas.Junction;
            SCOPED_TRACE("H " + std::to_string(h) + ", T " + std::to_string(t));
            for (int k = 1; k <= kTileCount; ++k) {
                const Arms arms = CatalogueTile(k).TileArms;
                for (const EdgePoint& edge : kEdges) {
                    const bool opaque = sheet.Tile(k).Opaque(j.x + edge.Dx, j.y + edge.Dy);
                    if ((arms & edge.TileArm) != 0) {
                        EXPECT_TRUE(opaque) << "tile " << k << " arm " << int(edge.TileArm);
                        continue;
                    }
                    const bool hidden = (edge.TileArm == kArmUpRight && (arms & kArmDownRight) != 0) ||
                                        (edge.TileArm == kArmUpLeft && (arms & kArmDownLeft) != 0);
                    if (t <= 8 && !hidden) {
                        EXPECT_FALSE(opaque) << "tile " << k << " edge " << int(edge.TileArm);
                    }
                }
            }
        }
    }
}

// The foot of the front face at the junction column: the ground line just
// below the lowest wall pixel of the straight walls.
TEST(TileSheet, WallFootBelowTheJunction) {
    for (int32_t t : kThicknesses) {
        const auto renderer = RenderedAt(Walls(40, t));
        const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
        const Point j = sheet.Canvas.Junction;
        int32_t lowest = 0;
        for (int k : {1, 2}) lowest = std::max(lowest, *OpaqueRows(sheet.Tile(k), j.x).rbegin());
        EXPECT_EQ(lowest + 1 - j.y, WallFootBelowJunction(t)) << "T " << t;
    }
}

// The sheet splits each tile into its wall pixels and its shadow squares;
// the shadows are moved only where the canvas put them off the canvas's
// checkerboard (tiles 12 and 15, and 10 at odd thickness), and none is lost.
TEST(TileSheet, LayersSplitTheTilesAndShadowsShareOneParity) {
    for (int32_t t : {1, 4, 5, 16}) {
        WallSettings settings = Walls(64, t, ShadowType::StandAlone);
        settings.ShadowLength = 132;
        const RenderedTileSet tiles = testkit::TilesAt(settings);
        const TileSheet sheet = MakeTileSheet(tiles);
        for (int k = 1; k <= kTileCount; ++k) {
            SCOPED_TRACE("T " + std::to_string(t) + ", tile " + std::to_string(k));
            const bool moved = k == 12 || k == 15 || (k == 10 && t % 2 != 0);
            EXPECT_EQ(tiles.Tile(k).ShadowShift, moved ? -1 : 0);
            int squares = 0;
            int baked = 0;
            for (int32_t y = 0; y < sheet.Canvas.Height; ++y) {
                for (int32_t x = 0; x < sheet.Canvas.Width; ++x) {
                    const bool wall = sheet.Wall(k).Opaque(x, y);
                    const bool shadow = sheet.Shadow(k).Opaque(x, y);
                    // Walls are the tile's pixels that are not shadow squares.
                    if (wall) {
                        ASSERT_TRUE(std::equal(sheet.Wall(k).At(x, y), sheet.Wall(k).At(x, y) + 4,
                                               sheet.Tile(k).At(x, y)));
                    }
                    if (sheet.Tile(k).Opaque(x, y) && !wall) ++baked;
                    if (!shadow) continue;
                    ++squares;
                    ASSERT_EQ((x + y) % 2, kCanvasShadowParity) << x << "," << y;
                    const int32_t bx = x - tiles.Tile(k).ShadowShift;
                    ASSERT_TRUE(sheet.Tile(k).Opaque(bx, y) && !sheet.Wall(k).Opaque(bx, y)) << x << "," << y;
                }
            }
            EXPECT_EQ(squares, baked);
            EXPECT_GT(squares, 100);
        }
    }
}

}  // namespace
}  // namespace tesmoral::engine
