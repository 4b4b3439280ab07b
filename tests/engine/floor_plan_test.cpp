#include "engine/floor_plan.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/kit_catalogue.h"

namespace tesmoral::engine {
namespace {

FloorPlan Parsed(const std::string& text) {
    const PlanOutcome outcome = ParseFloorPlan(text);
    EXPECT_TRUE(outcome.Plan) << outcome.Error.Text();
    return outcome.Plan.value_or(FloorPlan{});
}

TEST(FloorPlan, ReadsRowsOfCells) {
    const FloorPlan plan = Parsed("###\n#. \n##");
    EXPECT_EQ(plan.Width, 3);
    EXPECT_EQ(plan.Height, 3);
    EXPECT_EQ(plan.KindAt(1, 1), PlanCellKind::Floor);
    EXPECT_EQ(plan.KindAt(2, 1), PlanCellKind::Open);
    EXPECT_EQ(plan.KindAt(2, 2), PlanCellKind::Open);  // past the short line's end
    EXPECT_EQ(FloorPlanText(plan), "###\n#. \n## \n");
}

// Doorways and windows are walls to their neighbours, are drawn as their
// piece through the straight wall their run makes, and have floor under
// them; a cut-away view draws a wall low where floor lies behind it
// (up-left or up-right on the screen).
TEST(FloorPlan, DoorwaysWindowsAndFloors) {
    const FloorPlan plan = Parsed("#####\n#...#\n#...D\n#...#\n##W##\n");
    EXPECT_EQ(plan.KindAt(4, 2), PlanCellKind::Doorway);
    EXPECT_EQ(plan.KindAt(2, 4), PlanCellKind::Window);
    EXPECT_TRUE(plan.IsWall(4, 2));
    EXPECT_TRUE(plan.HasFloor(4, 2));
    EXPECT_TRUE(plan.HasFloor(2, 2));
    // Floor runs on under the walls beside it, across the corners too; not
    // under a wall with no floor around it, nor on open ground.
    EXPECT_TRUE(plan.HasFloor(0, 2));
    EXPECT_TRUE(plan.HasFloor(0, 0));
    const FloorPlan yard = Parsed("###.\n#  .\n");
    EXPECT_FALSE(yard.HasFloor(0, 0));
    EXPECT_TRUE(yard.HasFloor(2, 0));
    EXPECT_FALSE(yard.HasFloor(1, 1));
    // The column x = 4 runs up-right to down-left: the right-facing wall.
    EXPECT_EQ(TileAt(plan, 4, 2), kDoorwayRightTile);
    EXPECT_EQ(TileAt(plan, 2, 4), kWindowLeftTile);
    EXPECT_EQ(TileAt(plan, 4, 1), 1);
    EXPECT_EQ(TileAt(plan, 2, 2), 0);
    // Near walls: floor up-left or up-right of them; the far walls stay full.
    EXPECT_TRUE(IsNearWall(plan, 4, 2));
    EXPECT_TRUE(IsNearWall(plan, 2, 4));
    EXPECT_FALSE(IsNearWall(plan, 0, 2));
    EXPECT_FALSE(IsNearWall(plan, 2, 0));
    EXPECT_FALSE(IsNearWall(plan, 4, 0));
    EXPECT_FALSE(IsNearWall(plan, 2, 2));  // floor is no wall
    EXPECT_EQ(TileAt(plan, 4, 2, WallView::CutAway), LowTwinOf(kDoorwayRightTile));
    EXPECT_EQ(TileAt(plan, 2, 4, WallView::CutAway), LowTwinOf(kWindowLeftTile));
    EXPECT_EQ(TileAt(plan, 0, 2, WallView::CutAway), TileAt(plan, 0, 2));
    EXPECT_EQ(TileAt(plan, 4, 4, WallView::CutAway), TileAt(plan, 4, 4));  // the corner: nothing behind it
    const std::vector<int> used = TilesUsed(plan);
    EXPECT_NE(std::find(used.begin(), used.end(), kFloorTile), used.end());
    EXPECT_NE(std::find(used.begin(), used.end(), kDoorwayRightTile), used.end());
    EXPECT_EQ(FloorPlanText(plan), "#####\n#...#\n#...D\n#...#\n##W##\n");
    // A room being drawn keeps a doorway anywhere, drawn as the wall its arms give.
    const PlanOutcome sketch = ParseFloorPlan("#D#\n D \n", PlanRules::Sketch);
    ASSERT_TRUE(sketch.Plan);
    EXPECT_EQ(TileAt(*sketch.Plan, 1, 0), TileWithArms(kArmUpLeft | kArmDownRight | kArmDownLeft));
}

TEST(FloorPlan, LineEndsAndShortLines) {
    const FloorPlan lf = Parsed("##\n#\n");
    EXPECT_EQ(Parsed("##\r\n#\r\n"), lf);   // CRLF
    EXPECT_EQ(Parsed("##\n#"), lf);         // no final line end
    EXPECT_EQ(Parsed("##\r\n#"), lf);
    EXPECT_EQ(Parsed("##\n# \n"), lf);      // a short line is open ground at its end
    EXPECT_EQ(lf.Width, 2);
    EXPECT_EQ(lf.Height, 2);
    // Empty rows before and after the walls stay rows of the plan.
    const FloorPlan padded = Parsed("\n.##\n.#.\n\n");
    EXPECT_EQ(padded.Height, 4);
    EXPECT_TRUE(padded.IsWall(1, 1));
    EXPECT_FALSE(padded.IsWall(0, 1));
}

TEST(FloorPlan, TextRoundTrips) {
    const FloorPlan room = BuiltInRoom();
    EXPECT_EQ(Parsed(FloorPlanText(room)), room);
}

struct BadPlan {
    std::string Text;
    int32_t Line;
    int32_t Column;
    std::string Message;
};

TEST(FloorPlan, RefusesBadPlansNamingLineAndColumn) {
    const std::string allowed =
        " (allowed: '#' for a wall, 'D' for a doorway, 'W' for a window, '.' for floor, a space for open ground)";
    const std::vector<BadPlan> cases = {
        {"##\n#x\n", 2, 2, "unknown character 'x'" + allowed},
        {"##\n\t##\n", 2, 1, "unknown character a tab" + allowed},
        {"## #\r#\n", 1, 5, "unknown character a carriage return" + allowed},
        {"##\x01\n", 1, 3, "unknown character control character 0x01" + allowed},
        {"##\xFF\n", 1, 3, "unknown character byte 0xFF, which is not UTF-8 text" + allowed},
        {"##\xC3\xA9#\n", 1, 3, "unknown character '\xC3\xA9'" + allowed},
        {"", 1, 1, "the plan has no wall (allowed: '#' for a wall)"},
        {"...\n. .\n", 2, 1, "the plan has no wall (allowed: '#' for a wall)"},
        {"#D\n", 1, 2, "a doorway needs walls on two opposite sides and none on the other two (a straight run of wall)"},
        {"#D#\n D\n", 1, 2,
         "a doorway needs walls on two opposite sides and none on the other two (a straight run of wall)"},
        {"###\n#W#\n###\n", 2, 2,
         "a window needs walls on two opposite sides and none on the other two (a straight run of wall)"},
        {"#\nW\n.\n", 2, 1,
         "a window needs walls on two opposite sides and none on the other two (a straight run of wall)"},
        {std::string(256, '#') + "\n" + std::string(257, '#') + "\n", 2, 257,
         "the plan is wider than 256 cells"},
    };
    for (const BadPlan& c : cases) {
        const PlanOutcome outcome = ParseFloorPlan(c.Text);
        EXPECT_FALSE(outcome.Plan) << c.Message;
        EXPECT_EQ(outcome.Error.Line, c.Line) << c.Message;
        EXPECT_EQ(outcome.Error.Column, c.Column) << c.Message;
        EXPECT_EQ(outcome.Error.Message, c.Message);
    }
    EXPECT_EQ(ParseFloorPlan("#x").Error.Text(), "line 1, column 2: unknown character 'x'" + allowed);
}

// Characters that would print as nothing, turn the rest of the message
// around or reach the terminal raw are named by their code; so are bytes
// that are no UTF-8 character (overlong forms, surrogates, beyond U+10FFFF).
TEST(FloorPlan, NamesUnprintableCharactersByTheirCode) {
    const struct {
        std::string Bytes;
        std::string Named;
    } cases[] = {
        {"\x1B", "control character 0x1B"},
        {"\x7F", "control character 0x7F"},
        {"\xC2\x80", "control character U+0080"},
        {"\xC2\x9B", "control character U+009B"},
        {"\xC2\x9F", "control character U+009F"},
        {"\xC2\xA0", "space character U+00A0"},
        {"\xC2\xAD", "format character U+00AD"},
        {"\xD8\x9C", "format character U+061C"},
        {"\xE2\x80\x8B", "format character U+200B"},
        {"\xE2\x80\x8E", "format character U+200E"},
        {"\xE2\x80\x8F", "format character U+200F"},
        {"\xE2\x80\xA8", "separator character U+2028"},
        {"\xE2\x80\xAA", "format character U+202A"},
        {"\xE2\x80\xAE", "format character U+202E"},
        {"\xE2\x81\xA6", "format character U+2066"},
        {"\xE2\x81\xA9", "format character U+2069"},
        {"\xE3\x80\x80", "space character U+3000"},
        {"\xEF\xBB\xBF", "format character U+FEFF"},
        {"\xEF\xBF\xBE", "non-character U+FFFE"},
        {"\xF3\xA0\x80\x81", "format character U+E0001"},
        {"\xC0\xA3", "byte 0xC0, which is not UTF-8 text"},
        {"\xE0\x80\xA3", "byte 0xE0, which is not UTF-8 text"},
        {"\xED\xA0\x80", "byte 0xED, which is not UTF-8 text"},
        {"\xF4\x90\x80\x80", "byte 0xF4, which is not UTF-8 text"},
        {"\xE2\x80", "byte 0xE2, which is not UTF-8 text"},
        // Printable characters beyond ASCII are shown as they are.
        {"\xC2\xA9", "'\xC2\xA9'"},
        {"\xE2\x80\x90", "'\xE2\x80\x90'"},
        {"\xF0\x9F\xA7\xB1", "'\xF0\x9F\xA7\xB1'"},
    };
    const std::string allowed =
        " (allowed: '#' for a wall, 'D' for a doorway, 'W' for a window, '.' for floor, a space for open ground)";
    for (const auto& c : cases) {
        const PlanOutcome outcome = ParseFloorPlan("##\n#" + c.Bytes + "#\n");
        EXPECT_FALSE(outcome.Plan) << c.Named;
        EXPECT_EQ(outcome.Error.Text(), "line 2, column 2: unknown character " + c.Named + allowed);
    }
}

TEST(FloorPlan, LargestPlanIs256Square) {
    std::string rows;
    for (int i = 0; i < 256; ++i) rows += std::string(256, '#') + "\r\n";
    const PlanOutcome largest = ParseFloorPlan(rows);
    ASSERT_TRUE(largest.Plan) << largest.Error.Text();
    EXPECT_EQ(largest.Plan->Width, 256);
    EXPECT_EQ(largest.Plan->Height, 256);
    const PlanOutcome taller = ParseFloorPlan(rows + "##\n");
    EXPECT_FALSE(taller.Plan);
    EXPECT_EQ(taller.Error.Line, 257);
    EXPECT_EQ(taller.Error.Message, "the plan is taller than 256 rows");
}

// The terrain brush's rule: a wall cell's arms point at its wall neighbours,
// (x, y - 1) up-right, (x + 1, y) down-right, (x, y + 1) down-left, (x - 1, y)
// up-left.
TEST(FloorPlan, TilesFollowTheWallNeighbours) {
    const FloorPlan plan = Parsed(".#.\n###\n.#.\n");
    EXPECT_EQ(ArmsAt(plan, 1, 1), kArmUpRight | kArmDownRight | kArmDownLeft | kArmUpLeft);
    EXPECT_EQ(TileAt(plan, 1, 1), 7);                 // X junction
    EXPECT_EQ(ArmsAt(plan, 1, 0), kArmDownLeft);      // Half Wall #1
    EXPECT_EQ(TileAt(plan, 1, 0), 12);
    EXPECT_EQ(ArmsAt(plan, 2, 1), kArmUpLeft);        // Half Wall #2
    EXPECT_EQ(TileAt(plan, 2, 1), 13);
    EXPECT_EQ(ArmsAt(plan, 1, 2), kArmUpRight);       // Half Wall #3
    EXPECT_EQ(TileAt(plan, 1, 2), 14);
    EXPECT_EQ(ArmsAt(plan, 0, 1), kArmDownRight);     // Half Wall #4
    EXPECT_EQ(TileAt(plan, 0, 1), 15);
    EXPECT_EQ(TileAt(plan, 0, 0), 0);
    EXPECT_EQ(TileAt(plan, -1, 5), 0);
}

// A wall with no wall beside it is a post, tile 16, under both rules; a
// plan of posts alone is a plan, and its text reads back the same.
TEST(FloorPlan, LoneWallsArePosts) {
    FloorPlan plan(4, 3);
    plan.SetWall(0, 0, true);
    plan.SetWall(2, 1, true);
    plan.SetWall(3, 1, true);
    plan.SetWall(1, 2, true);
    EXPECT_EQ(ArmsAt(plan, 0, 0), 0);
    EXPECT_EQ(TileAt(plan, 0, 0), kPostTile);
    EXPECT_EQ(TileAt(plan, 1, 2), kPostTile);
    EXPECT_EQ(TileAt(plan, 1, 1), 0);  // empty
    EXPECT_EQ(TilesUsed(plan), (std::vector<int>{13, 15, kPostTile}));
    for (const std::string text : {"#\n", "#.#\n#..\n", "##\n\n.#\n"}) {
        for (const PlanRules rules : {PlanRules::Exporter, PlanRules::Sketch}) {
            const PlanOutcome outcome = ParseFloorPlan(text, rules);
            ASSERT_TRUE(outcome.Plan) << text << ": " << outcome.Error.Text();
            EXPECT_EQ(ParseFloorPlan(FloorPlanText(*outcome.Plan), rules).Plan, outcome.Plan);
        }
    }
    const FloorPlan single = *ParseFloorPlan("#\n").Plan;
    EXPECT_EQ(TilesUsed(single), (std::vector<int>{kPostTile}));
    EXPECT_EQ(FloorPlanText(single), "#\n");
}

TEST(FloorPlan, BuiltInRoomUsesAllFifteenTiles) {
    const FloorPlan room = BuiltInRoom();
    EXPECT_EQ(room.Width, 9);
    EXPECT_EQ(room.Height, 9);
    // The rooms' cells are floor.
    EXPECT_EQ(TilesUsed(room), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, kFloorTile}));
}

}  // namespace
}  // namespace tesmoral::engine
