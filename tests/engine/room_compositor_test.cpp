#include "engine/room_compositor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace tesmoral::engine {
namespace {

using testkit::RenderedAt;
using testkit::TilesAt;
using testkit::Walls;

// A plan from rows of '#' and '.'.
FloorPlan Plan(const std::vector<std::string>& rows) {
    FloorPlan plan(int32_t(rows.front().size()), int32_t(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) plan.SetWall(int32_t(x), int32_t(y), rows[y][x] == '#');
    }
    return plan;
}

bool SamePixels(const RgbaPicture& a, const RgbaPicture& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}

// Draws the shadows, then the walls, of cells in the order given.
RgbaPicture DrawInOrder(const TileSheet& sheet, const RoomPicture& room,
                        const std::vector<std::pair<PlanCell, int>>& cells) {
    RgbaPicture picture(room.Picture.Width, room.Picture.Height);
    for (const bool walls : {false, true}) {
        for (const auto& [cell, tile] : cells) {
            const Point centre = room.CellCentre(cell.X, cell.Y);
            DrawOver(picture, walls ? sheet.Wall(tile) : sheet.Shadow(tile), centre.x - sheet.Canvas.Junction.x,
                     centre.y - sheet.Canvas.Junction.y);
        }
    }
    return picture;
}

// The cells of a 2 x 2 block of walls in the map editor's right-down order
// for isometric maps: by screen row (x + y), then from left to right (x);
// all shadows before all walls.
TEST(RoomCompositor, DrawsCellsInTheEditorsOrder) {
    // Long shadows reach under the next cell to the right.
    WallSettings settings = Walls(64, 5, ShadowType::StandAlone);
    settings.ShadowLength = 132;
    const auto renderer = RenderedAt(settings);
    const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
    const FloorPlan plan = Plan({"##", "##"});
    const RoomPicture room = ComposeRoom(sheet, plan);

    const std::vector<std::pair<PlanCell, int>> order = {
        {{0, 0}, 11}, {{0, 1}, 10}, {{1, 0}, 8}, {{1, 1}, 9}};  // the four corners
    const RgbaPicture expected = DrawInOrder(sheet, room, order);
    EXPECT_TRUE(SamePixels(room.Picture, expected));
    // Drawn in another order, the front corner before the others, the
    // picture differs: the order is what the test pins.
    for (const std::vector<size_t>& other : {std::vector<size_t>{3, 2, 1, 0}, std::vector<size_t>{3, 0, 1, 2}}) {
        std::vector<std::pair<PlanCell, int>> swapped;
        for (const size_t i : other) swapped.push_back(order[i]);
        EXPECT_FALSE(SamePixels(DrawInOrder(sheet, room, swapped), expected));
    }
    // With each tile drawn whole, shadow and wall together, the picture
    // differs too: a shadow then covers the foot of the wall in front of it.
    RgbaPicture whole(room.Picture.Width, room.Picture.Height);
    for (const auto& [cell, tile] : order) {
        const Point centre = room.CellCentre(cell.X, cell.Y);
        DrawOver(whole, sheet.Tile(tile), centre.x - sheet.Canvas.Junction.x, centre.y - sheet.Canvas.Junction.y);
    }
    EXPECT_FALSE(SamePixels(whole, expected));
}

TEST(RoomCompositor, PictureSpansTheDrawnCanvases) {
    const auto renderer = RenderedAt(Walls(40, 3, ShadowType::NoShadows));
    const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
    const TileCanvas& canvas = sheet.Canvas;
    // One wall from (1, 0) to (2, 0): two cells side by side, going down-right.
    const RoomPicture room = ComposeRoom(sheet, Plan({"...", ".##"}));
    EXPECT_EQ(room.Picture.Width, canvas.Width + 32);
    EXPECT_EQ(room.Picture.Height, canvas.Height + 16);
    const Point first = room.CellCentre(1, 1);
    EXPECT_EQ(first, canvas.Junction);
    EXPECT_EQ(room.CellCentre(2, 1), (Point{first.x + 32, first.y + 16}));
}

// A wall with no wall beside it is drawn as the post (tile 16), in its place
// in the editor's order, shadow under every wall like any tile.
TEST(RoomCompositor, LoneWallsComposeAsPosts) {
    const auto renderer = RenderedAt(Walls(64, 3, ShadowType::StandAlone));
    const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
    const RoomPicture withPost = ComposeRoom(sheet, Plan({"#..", "...", ".##", "..."}));
    EXPECT_TRUE(SamePixels(withPost.Picture, DrawInOrder(sheet, withPost, {{{0, 0}, kPostTile}, {{1, 2}, 15}, {{2, 2}, 13}})));
    const RoomPicture without = ComposeRoom(sheet, Plan({"...", "...", ".##", "..."}));
    EXPECT_GT(withPost.Picture.Height, without.Picture.Height);

    const RoomPicture posts = ComposeRoom(sheet, Plan({"#.#"}));
    EXPECT_TRUE(SamePixels(posts.Picture, DrawInOrder(sheet, posts, {{{0, 0}, kPostTile}, {{2, 0}, kPostTile}})));
    EXPECT_TRUE(std::any_of(posts.Picture.Pixels.begin(), posts.Picture.Pixels.end(), [](uint8_t b) { return b != 0; }));
}

// Adjacent Walls leaves out the shadow of a wall's end, where the next wall
// stands: in a room no shadow square covers a wall.
TEST(RoomCompositor, AdjacentWallShadowsLeaveTheWallsAlone) {
    for (const int32_t t : {1, 3, 9, 16}) {
        // The walls alone, without the rooms' floor under them.
        FloorPlan bare = BuiltInRoom();
        for (int32_t y = 0; y < bare.Height; ++y) {
            for (int32_t x = 0; x < bare.Width; ++x) {
                if (!bare.IsWall(x, y)) bare.SetWall(x, y, false);
            }
        }
        const RgbaPicture walls = ComposeRoom(TilesAt(Walls(64, t)), bare).Picture;
        const RgbaPicture shaded = ComposeRoom(TilesAt(Walls(64, t, ShadowType::AdjacentWalls)), bare).Picture;
        ASSERT_EQ(walls.Height, shaded.Height);
        ASSERT_LE(walls.Width, shaded.Width);  // the shadows reach further right
        int shadow = 0;
        for (int32_t y = 0; y < walls.Height; ++y) {
            for (int32_t x = 0; x < shaded.Width; ++x) {
                if (x < walls.Width && walls.Opaque(x, y)) {
                    ASSERT_TRUE(std::equal(walls.At(x, y), walls.At(x, y) + 4, shaded.At(x, y))) << x << "," << y;
                } else if (shaded.Opaque(x, y)) {
                    const uint8_t* p = shaded.At(x, y);
                    ASSERT_EQ(p[0] + p[1] + p[2], 0) << "only black shadow squares are added, at " << x << "," << y;
                    ++shadow;
                }
            }
        }
        EXPECT_GT(shadow, 100) << t;
    }
}

// Rooms with every kind of junction, and parallel walls one cell apart
// whose shadows overlap: the shadows composed from all tiles form one
// checkerboard (no two shadow squares side by side or one above the other,
// all on one parity), and every wall pixel is that of the room without
// shadows.
TEST(RoomCompositor, ShadowsLieOnOneCheckerboardUnderTheWalls) {
    const std::vector<std::vector<std::string>> plans = {
        {".####.", "...#..", ".##..#", ".###.#", "..####", ".###.#"},  // all fifteen tiles
        {"#.#.#", "#.#.#", "#####", "..#..", "#####"},
        // Posts, and posts one cell from walls.
        {"#.#.#.#", ".......", "#.###.#", "......#", "#.#.###"},
    };
    ASSERT_EQ(TilesUsed(Plan(plans[0])).size(), size_t(kTileCount));
    for (const int32_t t : {4, 8, 16}) {
        for (const ShadowType type : {ShadowType::StandAlone, ShadowType::AdjacentWalls}) {
            for (const int32_t length : {32, 132}) {
                WallSettings shaded = Walls(64, t, type);
                shaded.ShadowLength = length;
                const RenderedTileSet tiles = TilesAt(shaded);
                const RenderedTileSet bare = TilesAt(Walls(64, t));
                for (const std::vector<std::string>& rows : plans) {
                    SCOPED_TRACE("T " + std::to_string(t) + ", type " + std::to_string(int(type)) + ", S " +
                                 std::to_string(length) + ", plan " + rows[0]);
                    const RoomPicture room = ComposeRoom(tiles, Plan(rows));
                    const RoomPicture walls = ComposeRoom(bare, Plan(rows));
                    // Pixel (x, y) of the room is (x - dx, y - dy) of the bare room.
                    const int32_t dx = room.Origin.x - walls.Origin.x;
                    const int32_t dy = room.Origin.y - walls.Origin.y;
                    const auto wallAt = [&](int32_t x, int32_t y) {
                        x -= dx;
                        y -= dy;
                        return x >= 0 && y >= 0 && x < walls.Picture.Width && y < walls.Picture.Height &&
                               walls.Picture.Opaque(x, y);
                    };
                    const RgbaPicture& p = room.Picture;
                    const auto shadowAt = [&](int32_t x, int32_t y) {
                        return x >= 0 && y >= 0 && x < p.Width && y < p.Height && p.Opaque(x, y) && !wallAt(x, y);
                    };
                    int shadows = 0;
                    int parity = -1;
                    for (int32_t y = 0; y < p.Height; ++y) {
                        for (int32_t x = 0; x < p.Width; ++x) {
                            if (wallAt(x, y)) {
                                const uint8_t* w = walls.Picture.At(x - dx, y - dy);
                                ASSERT_TRUE(p.Opaque(x, y) && std::equal(w, w + 4, p.At(x, y)))
                                    << "wall pixel changed at " << x << "," << y;
                                continue;
                            }
                            if (!shadowAt(x, y)) continue;
                            ++shadows;
                            ASSERT_EQ(p.At(x, y)[0] + p.At(x, y)[1] + p.At(x, y)[2], 0) << x << "," << y;
                            ASSERT_FALSE(shadowAt(x + 1, y)) << "shadow squares side by side at " << x << "," << y;
                            ASSERT_FALSE(shadowAt(x, y + 1)) << "shadow squares one above the other at " << x << ","
                                                             << y;
                            if (parity < 0) parity = (x + y) & 1;
                            ASSERT_EQ((x + y) & 1, parity) << "off the room's checkerboard at " << x << "," << y;
                        }
                    }
                    EXPECT_GT(shadows, 200);
                }
            }
        }
    }
}

TEST(RoomCompositor, RendererOverloadUsesTheLastPass) {
    const auto renderer = RenderedAt(Walls(30, 2, ShadowType::AdjacentWalls));
    const FloorPlan room = BuiltInRoom();
    EXPECT_TRUE(SamePixels(ComposeRoom(CaptureTileSet(*renderer), room).Picture, ComposeRoom(MakeTileSheet(CaptureTileSet(*renderer)), room).Picture));
}

}  // namespace
}  // namespace tesmoral::engine
