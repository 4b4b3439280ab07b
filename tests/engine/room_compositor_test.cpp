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

// A plan from rows of '#' and '.', lone walls allowed.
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

// The cells of a 2 x 2 block of walls in the map editor's right-down order
// for isometric maps: by screen row (x + y), then from left to right (x).
TEST(RoomCompositor, DrawsCellsInTheEditorsOrder) {
    // Long shadows reach under the next cell to the right.
    WallSettings settings = Walls(64, 5, ShadowType::StandAlone);
    settings.ShadowLength = 132;
    const auto renderer = RenderedAt(settings);
    const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
    const FloorPlan plan = Plan({"##", "##"});
    const RoomPicture room = ComposeRoom(sheet, plan);

    RgbaPicture expected(room.Picture.Width, room.Picture.Height);
    const std::vector<std::pair<PlanCell, int>> order = {
        {{0, 0}, 11}, {{0, 1}, 10}, {{1, 0}, 8}, {{1, 1}, 9}};  // the four corners
    for (const auto& [cell, tile] : order) {
        const Point centre = room.CellCentre(cell.X, cell.Y);
        DrawOver(expected, sheet.Tile(tile), centre.x - sheet.Canvas.Junction.x, centre.y - sheet.Canvas.Junction.y);
    }
    EXPECT_TRUE(SamePixels(room.Picture, expected));
    // Drawn in another order, rows or cells within a row swapped, the
    // picture differs: the order is what the test pins.
    for (const std::vector<size_t>& other : {std::vector<size_t>{0, 2, 1, 3}, std::vector<size_t>{1, 0, 2, 3}}) {
        RgbaPicture swapped(room.Picture.Width, room.Picture.Height);
        for (const size_t i : other) {
            const Point centre = room.CellCentre(order[i].first.X, order[i].first.Y);
            DrawOver(swapped, sheet.Tile(order[i].second), centre.x - sheet.Canvas.Junction.x,
                     centre.y - sheet.Canvas.Junction.y);
        }
        EXPECT_FALSE(SamePixels(swapped, expected));
    }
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
    EXPECT_TRUE(room.LoneWalls.empty());
}

TEST(RoomCompositor, LoneWallsAreReportedAndLeftOut) {
    const auto renderer = RenderedAt(Walls(64, 3, ShadowType::StandAlone));
    const TileSheet sheet = MakeTileSheet(CaptureTileSet(*renderer));
    const RoomPicture withLone = ComposeRoom(sheet, Plan({"#..", "...", ".##", "..."}));
    const RoomPicture without = ComposeRoom(sheet, Plan({"...", "...", ".##", "..."}));
    EXPECT_EQ(withLone.LoneWalls, (std::vector<PlanCell>{{0, 0}}));
    EXPECT_TRUE(SamePixels(withLone.Picture, without.Picture));
    EXPECT_EQ(withLone.CellCentre(2, 2), without.CellCentre(2, 2));

    const RoomPicture nothing = ComposeRoom(sheet, Plan({"#.#"}));
    EXPECT_EQ(nothing.LoneWalls.size(), 2u);
    EXPECT_EQ(nothing.Picture.Width, kCellWidth);
    EXPECT_EQ(nothing.Picture.Height, kCellHeight);
    EXPECT_TRUE(std::all_of(nothing.Picture.Pixels.begin(), nothing.Picture.Pixels.end(),
                            [](uint8_t b) { return b == 0; }));
}

// Adjacent Walls leaves out the shadow of a wall's end, where the next wall
// stands: in a room no shadow square covers a wall.
TEST(RoomCompositor, AdjacentWallShadowsLeaveTheWallsAlone) {
    for (const int32_t t : {1, 3, 9, 16}) {
        const RgbaPicture walls = ComposeRoom(TilesAt(Walls(64, t)), BuiltInRoom()).Picture;
        const RgbaPicture shaded = ComposeRoom(TilesAt(Walls(64, t, ShadowType::AdjacentWalls)), BuiltInRoom()).Picture;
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

TEST(RoomCompositor, RendererOverloadUsesTheLastPass) {
    const auto renderer = RenderedAt(Walls(30, 2, ShadowType::AdjacentWalls));
    const FloorPlan room = BuiltInRoom();
    EXPECT_TRUE(SamePixels(ComposeRoom(CaptureTileSet(*renderer), room).Picture, ComposeRoom(MakeTileSheet(CaptureTileSet(*renderer)), room).Picture));
}

}  // namespace
}  // namespace tesmoral::engine
