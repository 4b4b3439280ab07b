// The proportions of the doorway and the window at every wall height.

#include "render/opening_shape.h"

#include <gtest/gtest.h>

#include "render/wall_settings.h"

namespace tesmoral {
namespace {

struct Case {
    OpeningKind kind;
    int32_t h;
    OpeningSpan expected;
};
constexpr Case kCases[] = {
    {OpeningKind::Doorway, 16, {4, 12, 0, 16}},     // too low for a lintel: open to the top
    {OpeningKind::Doorway, 31, {4, 12, 0, 31}},
    {OpeningKind::Doorway, 32, {4, 12, 8, 32}},     // the lowest doorway with a lintel
    {OpeningKind::Doorway, 64, {4, 12, 16, 64}},
    {OpeningKind::Doorway, 132, {4, 12, 33, 132}},
    {OpeningKind::Window, 16, {4, 12, 5, 11}},
    {OpeningKind::Window, 64, {4, 12, 21, 43}},
    {OpeningKind::Window, 100, {4, 12, 33, 67}},
    {OpeningKind::Window, 132, {4, 12, 44, 88}},
};

TEST(OpeningShape, FollowsTheProportionsRule) {
    for (const Case& c : kCases) {
        EXPECT_EQ(OpeningOf(c.kind, c.h), c.expected) << (c.kind == OpeningKind::Window ? "window" : "doorway")
                                                      << " at H " << c.h;
    }
}

// At every height both openings are half the run, centred on the junction
// between strips 7 and 8; the doorway stands on the ground with a lintel
// from H 32 on; the window keeps at least a row of lintel, opening and sill.
TEST(OpeningShape, ReadsAsADoorAndAWindowAtEveryHeight) {
    for (int32_t h = WallSettings::kMinHeight; h <= WallSettings::kMaxHeight; ++h) {
        const OpeningSpan door = OpeningOf(OpeningKind::Doorway, h);
        const OpeningSpan window = OpeningOf(OpeningKind::Window, h);
        for (const OpeningSpan& o : {door, window}) {
            EXPECT_EQ(o.FirstStrip + o.EndStrip, 16) << h;
            EXPECT_EQ(o.EndStrip - o.FirstStrip, 8) << h;
        }
        EXPECT_EQ(door.BottomRow, h);
        EXPECT_EQ(door.TopRow > 0, h >= kLowestDoorwayWithLintel) << h;
        EXPECT_LE(door.TopRow, h / 4) << h;
        EXPECT_GT(window.TopRow, 0) << h;
        EXPECT_GT(window.BottomRow, window.TopRow) << h;
        EXPECT_LT(window.BottomRow, h) << h;
        EXPECT_EQ(window.TopRow, h - window.BottomRow) << h;  // lintel and sill alike
    }
}

}  // namespace
}  // namespace tesmoral
