// The post, tile 16 of a rendered set: T layers of T strips of the
// right-facing face around the junction, and its ground shadow.

#include "render/post_tile.h"

#include <string>

#include <gtest/gtest.h>

#include "render/kit_catalogue.h"
#include "render/renderer.h"
#include "render/tile_set.h"
#include "render/tile_set_render.h"
#include "tests/render/textured_renderer.h"

namespace tesmoral {
namespace {

using testkit::DistinctTexture;
using testkit::FaceCell;

RenderedTileSet Tiles(int32_t h, int32_t t, int32_t s, ShadowType shadows) {
    return RenderTileSet(DistinctTexture(h), WallSettings{h, t, s, shadows});
}

struct Case {
    int32_t h, t, s;
};
// Odd and even thicknesses, the thinnest and the thickest walls.
constexpr Case kCases[] = {{16, 1, 32}, {64, 2, 32}, {64, 3, 32}, {77, 8, 90}, {40, 11, 50}, {132, 16, 132}};

std::string Name(const Case& c) {
    return "H " + std::to_string(c.h) + ", T " + std::to_string(c.t) + ", S " + std::to_string(c.s);
}

// Strip j of layer i of the full right-facing face covers pixel (x, y):
// the layer and strip that show there (the last layer drawn wins), or -1.
struct StripAt {
    int32_t Layer = -1;
    int32_t Strip = -1;
};
StripAt FullFaceStripAt(int32_t t, int32_t h, int32_t x, int32_t y) {
    for (int32_t i = t - 1; i >= 0; --i) {
        const int32_t xi = x - 2 * i;
        if (xi < 0 || xi >= 32) continue;
        const int32_t j = xi / 2;
        const int32_t top = 15 + i - j;
        if (y >= top && y < top + h) return StripAt{i, j};
    }
    return StripAt{};
}

TEST(PostTile, IsTheStripsAroundTheJunction) {
    EXPECT_EQ(PostFirstStrip(16), 0);  // the whole wall
    EXPECT_EQ(PostFirstStrip(2), 7);   // strips 7 and 8 meet at the junction
    EXPECT_EQ(PostFirstStrip(1), 8);   // an odd T leans half a strip up-right
    EXPECT_EQ(PostFirstStrip(3), 7);
    for (int32_t t = 1; t <= 16; ++t) {
        EXPECT_GE(PostFirstStrip(t), 0);
        EXPECT_LE(PostFirstStrip(t) + t - 1, 15) << t;
    }
}

// Every wall pixel of the post is the face projection's pixel for T layers
// of T strips from the post's first strip on: the texel of the last layer
// that covers it, from the texture columns the full wall takes there.
TEST(PostTile, IsDrawnByTheFaceRules) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(Name(c));
        const RenderedTileSet tiles = Tiles(c.h, c.t, c.s, ShadowType::NoShadows);
        ASSERT_EQ(tiles.Count(), kKitTileCount);
        const RenderedTile& post = tiles.Tile(kPostTile);
        EXPECT_EQ(post.Number, kPostTile);
        EXPECT_EQ(post.At, tiles.Canvas().Placement[size_t(kPostTile - 1)]);
        EXPECT_EQ(post.At, tiles.Tile(1).At);
        const int32_t first = PostFirstStrip(c.t);
        for (int32_t y = 0; y < post.Height; ++y) {
            for (int32_t x = 0; x < post.Width; ++x) {
                const Cell expected = FaceCell(true, c.t, c.h, c.t, 15 - first, 2 * first, x - 2 * first, y);
                ASSERT_EQ(post.CellAt(x, y), expected) << x << "," << y;
            }
        }
    }
}

// Where the straight wall (tile 1, at the same canvas place) shows a strip of
// the post's range, the post shows the same pixel: the same top and the same
// face colours. Its other pixels are its end towards down-left, which the
// wall covers with its next strips.
TEST(PostTile, HasTheStraightWallsFaceWhereTheyMeet) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(Name(c));
        const RenderedTileSet tiles = Tiles(c.h, c.t, c.s, ShadowType::StandAlone);
        const RenderedTile& wall = tiles.Tile(1);
        const RenderedTile& post = tiles.Tile(kPostTile);
        const int32_t first = PostFirstStrip(c.t);
        int same = 0;
        int end = 0;
        for (int32_t y = 0; y < post.Height; ++y) {
            for (int32_t x = 0; x < post.Width; ++x) {
                if (!IsWallCell(post.CellAt(x, y))) continue;
                const StripAt at = FullFaceStripAt(c.t, c.h, x, y);
                ASSERT_GE(at.Strip, 0) << x << "," << y;
                if (at.Strip >= first && at.Strip < first + c.t) {
                    ASSERT_EQ(post.CellAt(x, y), wall.CellAt(x, y)) << x << "," << y;
                    ++same;
                } else {
                    // The wall's earlier strips of the later layers hide the post's first strip there.
                    ASSERT_LT(at.Strip, first) << x << "," << y;
                    ++end;
                }
            }
        }
        EXPECT_GT(same, 0);
        EXPECT_EQ(end > 0, first > 0 && c.t > 1);
    }
}

// At T = 16 the post is the whole straight wall, so its shadow outline is
// the wall's: the post is tile 1, cell for cell, with its Stand Alone shadow.
// Under Adjacent Walls the post keeps the band beyond its far end, which the
// wall leaves to its neighbour.
TEST(PostTile, CastsTheStraightWallsShadowRule) {
    const RenderedTileSet standAlone = Tiles(90, 16, 60, ShadowType::StandAlone);
    EXPECT_EQ(standAlone.Tile(kPostTile).Cells, standAlone.Tile(1).Cells);
    for (const Case& c : kCases) {
        SCOPED_TRACE(Name(c));
        const RenderedTileSet alone = Tiles(c.h, c.t, c.s, ShadowType::StandAlone);
        const RenderedTileSet adjacent = Tiles(c.h, c.t, c.s, ShadowType::AdjacentWalls);
        EXPECT_EQ(adjacent.Tile(kPostTile).Cells, alone.Tile(kPostTile).Cells);
        // On the canvas's one checkerboard as drawn, like tile 1.
        EXPECT_EQ(alone.Tile(kPostTile).ShadowShift, 0);
        // The shadow lies right of the post: no shadow square left of its first strip.
        const RenderedTile& post = alone.Tile(kPostTile);
        int squares = 0;
        for (int32_t y = 0; y < post.Height; ++y) {
            for (int32_t x = 0; x < post.Width; ++x) {
                if (!IsShadowCell(post.CellAt(x, y))) continue;
                ++squares;
                ASSERT_GE(x, 2 * PostFirstStrip(c.t)) << x << "," << y;
                ASSERT_EQ((x + y) % 2, 0) << x << "," << y;
            }
        }
        // One layer thick, the post stands on one row of ground, and the rule
        // starts the shadow a row below the back of the ground: none.
        EXPECT_EQ(squares > 0, c.t > 1);
    }
}

// The post is drawn beside the pass, not in it: the strip has no slot for it
// and a pass leaves the same strip with or without a capture.
TEST(PostTile, LeavesThePassAsItWas) {
    Renderer renderer;
    EXPECT_EQ(DrawPostTile(renderer).Width(), 0);
    RenderWallSet(renderer, DistinctTexture(64), WallSettings{64, 5, 40, ShadowType::StandAlone});
    const Surface strip = renderer.imgJunctionSet;
    const Rect src = renderer.SrcRect;
    const Rect dst = renderer.DstRect;
    const RenderedTileSet tiles = CaptureTileSet(renderer);
    EXPECT_EQ(tiles.Count(), kKitTileCount);
    EXPECT_EQ(renderer.SrcRect, src);
    EXPECT_EQ(renderer.DstRect, dst);
    for (int32_t y = 0; y < strip.Height(); ++y) {
        for (int32_t x = 0; x < strip.Width(); ++x) ASSERT_EQ(renderer.imgJunctionSet.CellAt(x, y), strip.CellAt(x, y));
    }
    EXPECT_EQ(renderer.ScrollRange(), 15 * renderer.TileWidth() + 15 * renderer.TileSpacing());
}

}  // namespace
}  // namespace tesmoral
