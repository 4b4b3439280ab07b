// What a stroke of each Room Preview tool makes of each kind of cell.

#include "room/room_tool.h"

#include <gtest/gtest.h>

namespace tesmoral {
namespace {

using K = engine::PlanCellKind;

TEST(RoomTool, StrokesAddOrTakeAwayWhatTheToolLays) {
    struct Case {
        RoomTool Tool;
        K Was;
        bool Adds;
        K Now;  // what the stroke that starts there makes of the cell
    };
    const Case cases[] = {
        {RoomTool::Wall, K::Open, true, K::Wall},
        {RoomTool::Wall, K::Floor, true, K::Wall},
        {RoomTool::Wall, K::Wall, false, K::Open},
        {RoomTool::Wall, K::Doorway, false, K::Open},
        {RoomTool::Doorway, K::Wall, true, K::Doorway},
        {RoomTool::Doorway, K::Window, true, K::Doorway},
        {RoomTool::Doorway, K::Doorway, false, K::Wall},
        {RoomTool::Window, K::Open, true, K::Window},
        {RoomTool::Window, K::Window, false, K::Wall},
        {RoomTool::Floor, K::Open, true, K::Floor},
        {RoomTool::Floor, K::Floor, false, K::Open},
        {RoomTool::Erase, K::Wall, false, K::Open},
        {RoomTool::Erase, K::Floor, false, K::Open},
        {RoomTool::Erase, K::Window, false, K::Open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Tool) << " on " << int(c.Was));
        EXPECT_EQ(StrokeAdds(c.Tool, c.Was), c.Adds);
        EXPECT_EQ(StrokeKind(c.Tool, c.Adds, c.Was), c.Now);
    }
    // Along the rest of a stroke: floor goes only on open ground, so a
    // floor stroke across a room keeps its walls; a wall stroke keeps the
    // doorways and windows it crosses.
    EXPECT_EQ(StrokeKind(RoomTool::Floor, true, K::Wall), K::Wall);
    EXPECT_EQ(StrokeKind(RoomTool::Floor, true, K::Doorway), K::Doorway);
    EXPECT_EQ(StrokeKind(RoomTool::Floor, false, K::Wall), K::Wall);
    EXPECT_EQ(StrokeKind(RoomTool::Wall, true, K::Window), K::Window);
    EXPECT_EQ(StrokeKind(RoomTool::Wall, false, K::Floor), K::Floor);
    EXPECT_EQ(StrokeKind(RoomTool::Doorway, false, K::Window), K::Window);
    EXPECT_EQ(RectangleOf(RoomTool::Wall), RectangleStroke::Sides);
    EXPECT_EQ(RectangleOf(RoomTool::Floor), RectangleStroke::Area);
    EXPECT_EQ(RectangleOf(RoomTool::Erase), RectangleStroke::Area);
    EXPECT_EQ(RectangleOf(RoomTool::Doorway), RectangleStroke::None);
}

}  // namespace
}  // namespace tesmoral
