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

// What the sandbox saves and exports: the walls that get a tile, cut to the
// smallest rectangle that holds them. Lone walls are left out, since no tile
// draws them and the plan reader refuses them. 0 x 0 when no wall is left.
engine::FloorPlan PlanOfWalls(const engine::FloorPlan& grid);

}  // namespace tesmoral
