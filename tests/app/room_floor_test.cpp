// The room sandbox's floor grid and its plan: the drawn cells match the cells
// a click finds, and the plan saved is the walls that have tiles.
#include <vector>

#include <gtest/gtest.h>

#include "room/room_floor.h"
#include "room/sandbox_plan.h"

namespace tesmoral {
namespace {

using engine::FloorPlan;
using engine::PlanCell;

FloorPlan Plan(const std::vector<std::string>& rows) {
    FloorPlan plan(int32_t(rows.front().size()), int32_t(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) plan.SetWall(int32_t(x), int32_t(y), rows[y][x] == '#');
    }
    return plan;
}

TEST(RoomFloor, CellCentresAndCornersFallInTheirCells) {
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 2; ++y) {
            const int32_t cx = (x - y) * 32;
            const int32_t cy = (x + y) * 16;
            // The centre and points just inside the diamond's four corners.
            for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {-31, 0}, {30, 0}, {0, -15}, {0, 14}}) {
                EXPECT_EQ(FloorCellAt(cx + dx, cy + dy, 3, 2), (PlanCell{x, y})) << x << "," << y << " +" << dx << "," << dy;
            }
        }
    }
    EXPECT_FALSE(FloorCellAt(-40, 0, 3, 2));     // left of cell (0, 0)
    EXPECT_FALSE(FloorCellAt(0, -17, 3, 2));     // above it
    EXPECT_FALSE(FloorCellAt(3 * 32 + 40, 48, 3, 2));  // right of the last column
}

// Every pixel: outside the grid it is the outside colour; inside, a line
// pixel exactly where its left or right neighbour lies in another cell or
// outside, the floor colour elsewhere.
TEST(RoomFloor, LinesAreTheCellEdgesTwoPixelsWide) {
    const FloorColours colours;
    struct Case {
        int32_t Width, Height;
        Rect Area;
    };
    const Case cases[] = {
        {3, 2, Rect{-120, -30, 140, 100}},  // the whole grid and some room around it
        {16, 16, Rect{-300, 100, -17, 333}},  // a part inside a larger grid, odd edges
        {1, 1, Rect{-40, -20, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        const int32_t w = c.Area.Width();
        std::vector<uint32_t> pixels(size_t(w) * size_t(c.Area.Height()) + 1, 0x12345678);
        DrawFloor(c.Area, c.Width, c.Height, colours, pixels.data(), w);
        EXPECT_EQ(pixels.back(), 0x12345678u);  // nothing beyond the area
        int lines = 0;
        for (int32_t py = c.Area.top; py < c.Area.bottom; ++py) {
            for (int32_t px = c.Area.left; px < c.Area.right; ++px) {
                const auto cell = FloorCellAt(px, py, c.Width, c.Height);
                uint32_t want = colours.Outside;
                if (cell) {
                    const bool edge = FloorCellAt(px - 1, py, c.Width, c.Height) != cell ||
                                      FloorCellAt(px + 1, py, c.Width, c.Height) != cell;
                    want = edge ? colours.Line : colours.Floor;
                    lines += edge ? 1 : 0;
                }
                ASSERT_EQ(pixels[size_t(py - c.Area.top) * size_t(w) + size_t(px - c.Area.left)], want)
                    << px << "," << py;
            }
        }
        EXPECT_GT(lines, 0);
    }
}

TEST(SandboxPlan, GridHasRoomAroundThePlan) {
    const FloorPlan room = engine::BuiltInRoom();
    const FloorPlan grid = SandboxGrid(room);
    EXPECT_EQ(grid.Width, 17);  // nine cells and four on each side
    EXPECT_EQ(grid.Height, 17);
    for (int32_t y = 0; y < 17; ++y)
        for (int32_t x = 0; x < 17; ++x) EXPECT_EQ(grid.IsWall(x, y), room.IsWall(x - 4, y - 4)) << x << "," << y;

    EXPECT_EQ(SandboxGrid(Plan({"##"})).Width, kSandboxMinSide);
    const FloorPlan wide(engine::kMaxPlanSide, 3);
    EXPECT_EQ(SandboxGrid(wide).Width, engine::kMaxPlanSide);  // never beyond what the reader takes
    EXPECT_EQ(SandboxGrid(wide).Height, kSandboxMinSide);
}

TEST(SandboxPlan, PlanOfWallsKeepsPostsAndCropsToTheWalls) {
    struct Case {
        std::vector<std::string> Grid;
        std::vector<std::string> Plan;  // empty: no plan
    };
    const Case cases[] = {
        {{"......", ".#....", "...##.", "....#.", "......"}, {"#...", "..##", "...#"}},
        {{"#....#", "......", "..#..."}, {"#....#", "......", "..#..."}},  // posts alone
        {{"##", "##"}, {"##", "##"}},
        {{"....", "....", "...."}, {}},
    };
    for (const Case& c : cases) {
        const FloorPlan plan = PlanOfWalls(Plan(c.Grid));
        if (c.Plan.empty()) {
            EXPECT_EQ(plan.Width, 0);
            EXPECT_EQ(plan.Height, 0);
        } else {
            EXPECT_EQ(plan, Plan(c.Plan)) << engine::FloorPlanText(plan);
            EXPECT_TRUE(engine::ParseFloorPlan(engine::FloorPlanText(plan)).Plan.has_value());
        }
    }
}

}  // namespace
}  // namespace tesmoral
