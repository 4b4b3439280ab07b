/*
 * Turns a plan into the larger grid it is edited on and back, and works out how that grid grows.
 * SandboxGrid centres a plan in spare cells and PlanOfWalls cuts them off again. GrowthFor only
 * computes a new size and shift; Grown then copies the cells into a grid of that size.
 */
#include "room/sandbox_plan.h"

#include <algorithm>

namespace tesmoral {

engine::FloorPlan SandboxGrid(const engine::FloorPlan& plan) {
    const auto side = [](int32_t cells) {
        // A side of 10 cells becomes 10 + 2 * 4 = 18; a side of 4 would give 12 and is raised to
        // 16.
        return std::min(engine::kMaxPlanSide, std::max(kSandboxMinSide, cells + 2 * kSandboxMargin));
    };
    engine::FloorPlan grid(side(plan.Width), side(plan.Height));
    // An odd remainder goes to the right and bottom: 5 cells in 16 leave 11, so 5 before and 6
    // after.
    const int32_t left = (grid.Width - plan.Width) / 2;
    const int32_t top = (grid.Height - plan.Height) / 2;
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) {
            grid.SetKind(left + x, top + y, plan.KindAt(x, y));
        }
    }
    return grid;
}

engine::FloorPlan PlanOfWalls(const engine::FloorPlan& grid) {
    // Inverted bounds: the first cell that is not Open sets all four, and right stays -1 when
    // there is none.
    int32_t left = grid.Width, top = grid.Height, right = -1, bottom = -1;
    for (int32_t y = 0; y < grid.Height; ++y) {
        for (int32_t x = 0; x < grid.Width; ++x) {
            if (grid.KindAt(x, y) == engine::PlanCellKind::Open) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return engine::FloorPlan(0, 0);
    engine::FloorPlan plan(right - left + 1, bottom - top + 1);
    for (int32_t y = top; y <= bottom; ++y) {
        for (int32_t x = left; x <= right; ++x) plan.SetKind(x - left, y - top, grid.KindAt(x, y));
    }
    return plan;
}

Growth GrowthFor(const engine::FloorPlan& grid, engine::PlanCell a, engine::PlanCell b) {
    // What each side needs, then as much of it as the largest plan leaves
    // room for: the side the cells lie past first.
    const auto grow = [](int32_t side, int32_t low, int32_t high, int32_t& before, int32_t& after) {
        int32_t room = std::max(0, engine::kMaxPlanSide - side);
        // For side 16 and cells -2 to 3, before is 4 + 2 = 6 and after is 0, room permitting.
        before = std::min(room, std::max(0, kSandboxMargin - low));
        room -= before;
        after = std::min(room, std::max(0, high + kSandboxMargin + 1 - side));
    };
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    grow(grid.Width, std::min(a.X, b.X), std::max(a.X, b.X), left, right);
    grow(grid.Height, std::min(a.Y, b.Y), std::max(a.Y, b.Y), top, bottom);
    return Growth{grid.Width + left + right, grid.Height + top + bottom, engine::PlanCell{left, top}};
}

engine::FloorPlan Grown(const engine::FloorPlan& grid, const Growth& growth) {
    engine::FloorPlan grown(growth.Width, growth.Height);
    for (int32_t y = 0; y < grid.Height; ++y) {
        for (int32_t x = 0; x < grid.Width; ++x) {
            const int32_t gx = x + growth.Shift.X;
            const int32_t gy = y + growth.Shift.Y;
            // A Growth from GrowthFor keeps every cell inside; the test matters for other shifts
            // or smaller sizes.
            if (gx >= 0 && gy >= 0 && gx < grown.Width && gy < grown.Height) grown.SetKind(gx, gy, grid.KindAt(x, y));
        }
    }
    return grown;
}

}  // namespace tesmoral
