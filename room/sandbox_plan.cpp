#include "room/sandbox_plan.h"

#include <algorithm>

namespace tesmoral {

engine::FloorPlan SandboxGrid(const engine::FloorPlan& plan) {
    const auto side = [](int32_t cells) {
        return std::min(engine::kMaxPlanSide, std::max(kSandboxMinSide, cells + 2 * kSandboxMargin));
    };
    engine::FloorPlan grid(side(plan.Width), side(plan.Height));
    const int32_t left = (grid.Width - plan.Width) / 2;
    const int32_t top = (grid.Height - plan.Height) / 2;
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) {
            if (plan.IsWall(x, y)) grid.SetWall(left + x, top + y, true);
        }
    }
    return grid;
}

engine::FloorPlan PlanOfWalls(const engine::FloorPlan& grid) {
    int32_t left = grid.Width, top = grid.Height, right = -1, bottom = -1;
    for (int32_t y = 0; y < grid.Height; ++y) {
        for (int32_t x = 0; x < grid.Width; ++x) {
            if (engine::TileAt(grid, x, y) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return engine::FloorPlan(0, 0);
    engine::FloorPlan plan(right - left + 1, bottom - top + 1);
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) plan.SetWall(x - left, y - top, engine::TileAt(grid, x, y) != 0);
    }
    return plan;
}

}  // namespace tesmoral
