#pragma once

#include <string>

#include "engine/floor_plan.h"

namespace tesmoral::engine {

// The plan in the file at path. Throws RenderError: "Cannot open file %s"
// when it cannot be read (or is not a regular file), otherwise
// "%s: line L, column C: why" for a plan the reader refuses. Reads no more
// of the file than the largest plan can take.
FloorPlan LoadFloorPlan(const std::string& path);

// Writes the plan's text (FloorPlanText) to path as the tiles are written:
// complete or not at all. Throws RenderError with the writer's message.
void SaveFloorPlan(const std::string& path, const FloorPlan& plan);

}  // namespace tesmoral::engine
