#pragma once

#include <cstdint>

#include "engine/floor_plan.h"

namespace tesmoral {

// Empty cells the sandbox leaves around a plan on every side, to build on.
constexpr int32_t kSandboxMargin = 4;
// The sandbox is never smaller than this many cells on a side.
constexpr int32_t kSandboxMinSide = 16;

// The sandbox's grid for a plan: the plan in the middle, with at least
// kSandboxMargin empty cells around it and at least kSandboxMinSide cells on
// a side, but never more than the largest plan the reader takes.
engine::FloorPlan SandboxGrid(const engine::FloorPlan& plan);

// What the sandbox saves and exports: the walls (a wall with no wall beside
// it is a post), doorways, windows and floors, cut to the smallest rectangle
// that holds them. 0 x 0 when every cell is open ground.
engine::FloorPlan PlanOfWalls(const engine::FloorPlan& grid);

// How a grid grows: its new size, and the cell that its old cell (0, 0)
// becomes (the rows and columns added above and to the left).
struct Growth {
    int32_t Width = 0;
    int32_t Height = 0;
    engine::PlanCell Shift;
    bool operator==(const Growth&) const = default;
};

// The growth that gives every cell of the rectangle spanned by cells a and b
// (which may lie outside the grid) kSandboxMargin cells of grid around it, as
// far as kMaxPlanSide cells on a side allow. No growth is the grid's own size
// and a zero shift.
Growth GrowthFor(const engine::FloorPlan& grid, engine::PlanCell a, engine::PlanCell b);

// The grid grown as growth says, its walls moved by growth.Shift.
engine::FloorPlan Grown(const engine::FloorPlan& grid, const Growth& growth);

}  // namespace tesmoral
