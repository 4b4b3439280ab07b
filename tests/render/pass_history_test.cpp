// A pass clears only what earlier passes drew; whatever came before, every
// surface must end exactly as after the same pass on a fresh renderer.
#include <gtest/gtest.h>

#include <string>

#include "render/renderer.h"
#include "tests/render/textured_renderer.h"

namespace tesmoral {
namespace {

using testkit::Configure;
using testkit::Settings;

int32_t DifferingCells(const Surface& a, const Surface& b) {
    int32_t n = 0;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) n += a.CellAt(x, y) != b.CellAt(x, y) ? 1 : 0;
    return n;
}

std::string Describe(const Settings& s) {
    return "H=" + std::to_string(s.h) + " T=" + std::to_string(s.t) + " S=" + std::to_string(s.s) + " shadows " +
           std::to_string(int(s.shadows));
}

TEST(PassHistory, EveryPassEqualsThePassOfAFreshRenderer) {
    // Large after small and small after large, in every dimension, and each
    // shadow type after another.
    const Settings sequence[] = {
        {64, 3, 32, ShadowType::StandAlone},     {132, 16, 132, ShadowType::StandAlone},
        {16, 1, 0, ShadowType::NoShadows},       {132, 16, 132, ShadowType::AdjacentWalls},
        {100, 7, 50, ShadowType::StandAlone},    {131, 15, 131, ShadowType::StandAlone},
        {17, 2, 32, ShadowType::AdjacentWalls},  {64, 3, 32, ShadowType::StandAlone},
        {64, 3, 32, ShadowType::StandAlone},
    };
    Renderer reused;
    for (const Settings& settings : sequence) {
        SCOPED_TRACE(Describe(settings));
        Configure(reused, settings);
        reused.CreateWallSet();
        Renderer fresh;
        Configure(fresh, settings);
        fresh.CreateWallSet();
        EXPECT_EQ(DifferingCells(reused.imgJunctionSet, fresh.imgJunctionSet), 0);
        EXPECT_EQ(DifferingCells(reused.FinalImage, fresh.FinalImage), 0);
        EXPECT_EQ(DifferingCells(reused.WorkImage, fresh.WorkImage), 0);
        EXPECT_EQ(DifferingCells(reused.imgRFWall, fresh.imgRFWall), 0);
        EXPECT_EQ(DifferingCells(reused.imgLFWall, fresh.imgLFWall), 0);
    }
}

}  // namespace
}  // namespace tesmoral
