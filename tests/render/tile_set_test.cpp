// The rendered tile set: the tiles of a pass as a value, cut from the strip,
// placed on the shared canvas, with wall and shadow pixels told apart.

#include "render/tile_set.h"

#include <string>

#include <gtest/gtest.h>

#include "render/renderer.h"
#include "render/tile_set_render.h"
#include "tests/render/textured_renderer.h"

namespace tesmoral {
namespace {

using testkit::DistinctTexture;

RenderedTileSet Tiles(int32_t h, int32_t t, ShadowType shadows, int32_t s = 32) {
    return RenderTileSet(DistinctTexture(h), WallSettings{h, t, s, shadows});
}

struct Case {
    int32_t h, t, s;
};
constexpr Case kCases[] = {{16, 1, 32}, {64, 3, 32}, {77, 8, 90}, {132, 16, 132}};

// Each tile is its slot of the strip, cell for cell, at the catalogue's
// placement on the canvas.
TEST(RenderedTileSet, HoldsEachSlotOfTheStripAtItsPlacement) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("H " + std::to_string(c.h) + ", T " + std::to_string(c.t));
        Renderer renderer;
        RenderWallSet(renderer, DistinctTexture(c.h), WallSettings{c.h, c.t, c.s, ShadowType::StandAlone});
        const RenderedTileSet tiles = CaptureTileSet(renderer);
        ASSERT_EQ(tiles.Count(), kSetTileCount);
        EXPECT_EQ(tiles.Settings().Height, c.h);
        EXPECT_EQ(tiles.Settings().Thickness, c.t);
        EXPECT_EQ(tiles.Canvas(), MakeTileCanvas(renderer.TileWidth(), renderer.TileHeight(), c.h, c.t));
        for (int k = 1; k <= kTileCount; ++k) {
            const RenderedTile& tile = tiles.Tile(k);
            ASSERT_EQ(tile.Number, k);
            ASSERT_EQ(tile.Width, renderer.TileWidth());
            ASSERT_EQ(tile.Height, renderer.TileHeight());
            EXPECT_EQ(tile.At, tiles.Canvas().Placement[size_t(k - 1)]);
            const Rect slot = renderer.SlotRect(k);
            for (int32_t y = 0; y < tile.Height; ++y) {
                for (int32_t x = 0; x < tile.Width; ++x) {
                    const Cell cell = tile.CellAt(x, y);
                    ASSERT_EQ(cell, renderer.imgJunctionSet.CellAt(slot.left + x, y)) << k << " at " << x << "," << y;
                }
            }
        }
    }
}

// The test texture has no black texel, so the black ink is exactly the
// shadow squares; and the wall pixels are those of the same tiles rendered
// without shadows, at the same canvas pixels: a shadow never covers a wall
// of its own tile.
TEST(RenderedTileSet, TellsWallFromShadow) {
    for (const Case& c : kCases) {
        for (const ShadowType shadows : {ShadowType::StandAlone, ShadowType::AdjacentWalls}) {
            SCOPED_TRACE("H " + std::to_string(c.h) + ", T " + std::to_string(c.t));
            const RenderedTileSet shaded = Tiles(c.h, c.t, shadows, c.s);
            const RenderedTileSet plain = Tiles(c.h, c.t, ShadowType::NoShadows);
            ASSERT_EQ(shaded.Canvas().Junction, plain.Canvas().Junction);
            for (int k = 1; k <= kSetTileCount; ++k) {
                const RenderedTile& tile = shaded.Tile(k);
                const RenderedTile& bare = plain.Tile(k);
                int shadowCells = 0;
                for (int32_t y = 0; y < tile.Height; ++y) {
                    for (int32_t x = 0; x < tile.Width; ++x) {
                        const Cell cell = tile.CellAt(x, y);
                        ASSERT_EQ(IsShadowCell(cell), HasInk(cell) && ColourOf(cell) == kBlack) << k << " " << x << "," << y;
                        shadowCells += IsShadowCell(cell) ? 1 : 0;
                        // The same canvas pixel in the shadowless tile.
                        const int32_t bx = x + tile.At.x - bare.At.x;
                        const int32_t by = y + tile.At.y - bare.At.y;
                        const bool inBare = bx >= 0 && by >= 0 && bx < bare.Width && by < bare.Height;
                        const Cell bareCell = inBare ? bare.CellAt(bx, by) : PlainCell(kWhite);
                        ASSERT_EQ(IsWallCell(cell), HasInk(bareCell)) << k << " " << x << "," << y;
                        if (IsWallCell(cell)) {
                            ASSERT_EQ(cell, bareCell) << k << " " << x << "," << y;
                        }
                    }
                }
                // A post one layer thick stands on a single row of ground,
                // and the wall's rule starts a shadow a row below the back
                // of its ground: it casts none (PostShadowOutline).
                if (k != kPostTile || c.t > 1) {
                    EXPECT_GT(shadowCells, 0) << "tile " << k;
                }
            }
            for (int k = 1; k <= kSetTileCount; ++k) {
                for (const Cell cell : plain.Tile(k).Cells) ASSERT_FALSE(IsShadowCell(cell));
            }
        }
    }
}

// A set is a value: later passes of the same renderer leave it as it was,
// copies share it, and every capture is told apart from every other.
TEST(RenderedTileSet, IsAValueThatLaterPassesLeaveAlone) {
    Renderer renderer;
    EXPECT_TRUE(CaptureTileSet(renderer).Empty());
    EXPECT_EQ(CaptureTileSet(renderer).Count(), 0);
    RenderWallSet(renderer, DistinctTexture(64), WallSettings{});
    const RenderedTileSet first = CaptureTileSet(renderer);
    const std::vector<Cell> cells = first.Tile(7).Cells;
    RenderWallSet(renderer, DistinctTexture(100), WallSettings{100, 9, 50, ShadowType::AdjacentWalls});
    const RenderedTileSet second = CaptureTileSet(renderer);
    EXPECT_EQ(first.Tile(7).Cells, cells);
    EXPECT_NE(second.Tile(7).Width, first.Tile(7).Width);
    const RenderedTileSet copy = first;
    EXPECT_EQ(&copy.Tile(1), &first.Tile(1));
    EXPECT_EQ(copy.Serial(), first.Serial());
    EXPECT_NE(first.Serial(), second.Serial());
    EXPECT_NE(CaptureTileSet(renderer).Serial(), second.Serial());
    EXPECT_NE(first.Serial(), 0u);
}

}  // namespace
}  // namespace tesmoral
