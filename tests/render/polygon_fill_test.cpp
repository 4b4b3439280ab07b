/*
 * Pins the fill rule of PolygonSpans::ForEach by collecting the spans it reports and comparing
 * them row by row or by their total pixel count.
 */
#include "render/polygon_fill.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesmoral {
namespace {

// One painted run of a row; x1 is exclusive, so it covers x1 - x0 pixels.
struct Span {
    int32_t y, x0, x1;
    bool operator==(const Span&) const = default;
};

std::vector<Span> SpansOf(std::initializer_list<Point> points, Rect clip = {-1000, -1000, 1000, 1000}) {
    std::vector<Span> spans;
    PolygonSpans::ForEach(points.begin(), points.size(), clip,
                          [&](int32_t y, int32_t x0, int32_t x1) { spans.push_back({y, x0, x1}); });
    return spans;
}

int Count(const std::vector<Span>& spans) {
    int n = 0;
    for (const Span& s : spans) n += s.x1 - s.x0;
    return n;
}

TEST(PolygonFill, UpperLeftWedgeTrianglePaints240Pixels) {
    const auto spans = SpansOf({{0, 0}, {0, 15}, {30, 0}});
    ASSERT_EQ(spans.size(), 15u);
    // The slanted edge crosses row y at 30 - 2y, so row 14 keeps 2 pixels and the bottom vertex
    // row 15 gets no span.
    for (int y = 0; y < 15; ++y) EXPECT_EQ(spans[size_t(y)], (Span{y, 0, 30 - 2 * y})) << y;
    EXPECT_EQ(Count(spans), 240);
}

TEST(PolygonFill, FractionalCrossingsPaintTheCellsTheyFallIn) {
    // Shape 7 shadow at T = 3, H = 64, S = 32, FaceMode 2.
    const auto spans = SpansOf({{22, 64}, {48, 64}, {54, 66}, {37, 74}, {5, 74}, {22, 65}, {22, 65}, {22, 65}});
    EXPECT_EQ(Count(spans), 327);
    for (const Span& s : spans) {
        if (s.y == 66) {
            EXPECT_EQ(s, (Span{66, 20, 54}));  // crossings 181/9 and 54
        }
        // The start rounds down from 18.2 to 18 and the exclusive end up from 51.9 to 52.
        if (s.y == 67) {
            EXPECT_EQ(s, (Span{67, 18, 52}));  // crossings 164/9 and 415/8
        }
    }
}

TEST(PolygonFill, ClipDropsPixelsOutsideAndDegenerateInputsPaintNothing) {
    // The 10 by 10 square loses columns -2 and -1, which leaves 8 * 10 pixels.
    EXPECT_EQ(Count(SpansOf({{-2, 0}, {-2, 10}, {8, 10}, {8, 0}}, Rect{0, 0, 100, 100})), 80);
    EXPECT_TRUE(SpansOf({{0, 0}, {0, 0}, {0, 0}}).empty());
    EXPECT_TRUE(SpansOf({{0, 0}, {5, 0}, {9, 0}}).empty());
}

}  // namespace
}  // namespace tesmoral
