// The rendered tile set: the tiles of a pass as a value, cut from the strip,
// placed on the shared canvas, with wall and shadow pixels told apart.

#include "render/tile_set.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "render/floor_tile.h"
#include "render/kit_catalogue.h"
#include "render/opening_tile.h"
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
        ASSERT_EQ(tiles.Count(), kKitTileCount);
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

// The lowest canvas row that holds a wall pixel of a tile, or -1.
int32_t FootRow(const RenderedTile& tile) {
    for (int32_t y = tile.Height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < tile.Width; ++x) {
            if (IsWallCell(tile.CellAt(x, y))) return tile.At.y + y;
        }
    }
    return -1;
}

// The kit: the doorways and windows where their straight walls go, the
// floor's diamond centred on the junction, and the low twins standing on
// the same ground as the full pieces, made of the foot of the full wall's
// texture (the test texture's texel rows are its green channel).
TEST(RenderedTileSet, HoldsTheWholeKitOnTheOneCanvas) {
    struct KitCase {
        int32_t h, t, s, low;
    };
    for (const KitCase& c : {KitCase{64, 3, 32, 16}, KitCase{132, 16, 132, 40}, KitCase{40, 1, 90, 40},
                             KitCase{100, 8, 60, 10}, KitCase{50, 5, 32, 500}}) {
        SCOPED_TRACE("H " + std::to_string(c.h) + ", T " + std::to_string(c.t) + ", low " + std::to_string(c.low));
        Renderer renderer;
        RenderWallSet(renderer, DistinctTexture(c.h), WallSettings{c.h, c.t, c.s, ShadowType::StandAlone});
        const RenderedTileSet tiles = CaptureTileSet(renderer, KitOptions{c.low, nullptr});
        ASSERT_TRUE(tiles.IsKit());
        const int32_t low = std::clamp(c.low, WallSettings::kMinHeight, c.h);
        EXPECT_EQ(tiles.LowSettings().Height, low);
        EXPECT_EQ(tiles.LowSettings().Thickness, c.t);
        EXPECT_EQ(tiles.LowSettings().ShadowLength, std::max(1, (c.s * low + c.h / 2) / c.h));
        const TileCanvas& canvas = tiles.Canvas();
        for (int k = 1; k <= kKitTileCount; ++k) {
            const RenderedTile& tile = tiles.Tile(k);
            ASSERT_EQ(tile.Number, k);
            EXPECT_GE(tile.At.x, 0) << k;
            EXPECT_GE(tile.At.y, 0) << k;
            EXPECT_LE(tile.At.x + tile.Width, canvas.Width) << k;
            EXPECT_LE(tile.At.y + tile.Height, canvas.Height) << k;
        }
        for (const OpeningKind kind : {OpeningKind::Doorway, OpeningKind::Window}) {
            for (const int straight : {1, 2}) {
                const RenderedTile& piece = tiles.Tile(OpeningTile(kind, straight));
                EXPECT_EQ(piece.At, tiles.Tile(straight).At);
                const Surface drawn = DrawOpeningTile(renderer, kind, straight);
                for (int32_t y = 0; y < piece.Height; ++y) {
                    for (int32_t x = 0; x < piece.Width; ++x) ASSERT_EQ(piece.CellAt(x, y), drawn.CellAt(x, y));
                }
            }
        }
        const RenderedTile& floor = tiles.Tile(kFloorTile);
        EXPECT_EQ((Point{floor.At.x + kFloorTileJunction.x, floor.At.y + kFloorTileJunction.y}), canvas.Junction);
        for (int k = 1; k <= kFullPieceCount; ++k) {
            const RenderedTile& full = tiles.Tile(k);
            const RenderedTile& twin = tiles.Tile(LowTwinOf(k));
            EXPECT_EQ(FootRow(twin), FootRow(full)) << k;
            for (const Cell cell : twin.Cells) {
                if (IsWallCell(cell)) {
                    ASSERT_GE(int32_t(GreenOf(ColourOf(cell))), c.h - low) << k;
                }
            }
        }
    }
}

// A renderer made for walls up to a height and tile width (the low twins'
// own pass) has surfaces only as tall and a strip only as wide as such walls
// need, and draws every piece cell for cell as the window's renderer does.
TEST(RenderedTileSet, ARendererMadeForLowWallsDrawsTheSameTiles) {
    struct ShortCase {
        int32_t h, t, s, made;
    };
    for (const ShadowType shadows : {ShadowType::NoShadows, ShadowType::AdjacentWalls, ShadowType::StandAlone}) {
        for (const ShortCase c : {ShortCase{16, 1, 32, 16}, ShortCase{16, 16, 132, 16}, ShortCase{40, 16, 32, 40},
                                  ShortCase{64, 3, 32, 64}, ShortCase{33, 9, 77, 100}, ShortCase{132, 16, 132, 132}}) {
            SCOPED_TRACE("H " + std::to_string(c.h) + ", T " + std::to_string(c.t) + ", S " + std::to_string(c.s) +
                         ", made for " + std::to_string(c.made) + ", shadows " + std::to_string(int(shadows)));
            const WallSettings settings{c.h, c.t, c.s, shadows};
            Renderer window;
            const int32_t width = 2 * c.t + c.s + 35;
            Renderer made(c.made, width);
            ASSERT_EQ(made.imgJunctionSet.Height(), Renderer::SurfaceHeightFor(c.made));
            ASSERT_EQ(made.imgJunctionSet.Width(), Renderer::StripWidthFor(width));
            ASSERT_LT(made.imgJunctionSet.Height(), window.imgJunctionSet.Height());
            RenderWallSet(window, DistinctTexture(c.h), settings);
            RenderWallSet(made, DistinctTexture(c.h), settings);
            const KitOptions noTwins{16, nullptr, false, true};
            const RenderedTileSet expected = CaptureTileSet(window, noTwins);
            const RenderedTileSet actual = CaptureTileSet(made, noTwins);
            ASSERT_EQ(actual.Count(), expected.Count());
            for (int k = 1; k <= expected.Count(); ++k) {
                EXPECT_EQ(actual.Tile(k).At, expected.Tile(k).At) << k;
                ASSERT_EQ(actual.Tile(k).Cells, expected.Tile(k).Cells) << k;
            }
        }
    }
}

// A kit whose low twins are rendered on a thread of their own is the kit
// rendered in turn, tile for tile, with and without openings; and the
// thread's own low renderer is made for each such capture.
TEST(RenderedTileSet, LowTwinsOnTheirOwnThreadAreTheSameTiles) {
    for (const WallSettings settings : {WallSettings{64, 3, 32, ShadowType::StandAlone},
                                        WallSettings{132, 16, 132, ShadowType::AdjacentWalls}}) {
        for (const bool openings : {true, false}) {
            SCOPED_TRACE("H " + std::to_string(settings.Height) + (openings ? ", openings" : ""));
            Renderer renderer;
            RenderWallSet(renderer, DistinctTexture(settings.Height), settings);
            KitOptions kit{40, nullptr};
            kit.Openings = openings;
            const RenderedTileSet inTurn = CaptureTileSet(renderer, kit);
            kit.LowTwinsOnThread = true;
            const RenderedTileSet beside = CaptureTileSet(renderer, kit);
            ASSERT_EQ(beside.Count(), kKitTileCount);
            EXPECT_EQ(beside.LowSettings().Height, inTurn.LowSettings().Height);
            EXPECT_EQ(beside.LowSettings().ShadowLength, inTurn.LowSettings().ShadowLength);
            for (int k = 1; k <= kKitTileCount; ++k) {
                EXPECT_EQ(beside.Tile(k).Number, k);
                EXPECT_EQ(beside.Tile(k).At, inTurn.Tile(k).At) << k;
                EXPECT_EQ(beside.Tile(k).ShadowShift, inTurn.Tile(k).ShadowShift) << k;
                ASSERT_EQ(beside.Tile(k).Cells, inTurn.Tile(k).Cells) << k;
            }
        }
    }
}

// The shadow shift of small tiles drawn by hand: the parity of the first
// square found decides whether the squares move, and where any square lies
// in the canvas's first column (even one found after the first, further
// down) they move right instead of left.
TEST(ShadowShiftOnCanvas, MovesOffParitySquaresLeftUnlessTheyStartInTheFirstColumn) {
    struct Square {
        int32_t x, y;
    };
    const struct {
        const char* name;
        Point at;
        std::vector<Square> squares;
        int32_t shift;
    } cases[] = {
        {"no shadow", {0, 0}, {}, 0},
        {"on the canvas's checkerboard", {3, 1}, {{2, 2}, {4, 2}, {3, 3}}, 0},
        {"off it, away from the first column", {3, 0}, {{2, 2}, {4, 2}, {3, 3}}, -1},
        {"off it, a tile right of the first column", {1, 0}, {{0, 0}, {2, 0}}, -1},
        {"off it, starting in the first column", {0, 0}, {{0, 1}, {2, 1}, {1, 2}}, 1},
        {"off it, a later row reaching the first column", {0, 0}, {{4, 1}, {3, 2}, {0, 5}}, 1},
        {"off it, a later row reaching further left", {0, 0}, {{5, 0}, {2, 3}}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderedTile tile;
        tile.Width = 7;
        tile.Height = 6;
        tile.At = c.at;
        tile.Cells.assign(size_t(tile.Width * tile.Height), kWhite);
        // Wall ink that is no shadow changes nothing.
        for (int32_t x = 0; x < tile.Width; ++x) tile.Cells[size_t(4 * tile.Width + x)] = InkCell(kBlack);
        for (const Square square : c.squares) tile.Cells[size_t(square.y * tile.Width + square.x)] = kShadowCell;
        EXPECT_EQ(ShadowShiftOnCanvas(tile), c.shift);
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
