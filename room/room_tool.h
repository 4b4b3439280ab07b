#pragma once

#include "engine/floor_plan.h"

namespace tesmoral {

// What a stroke of the mouse lays in the Room Preview.
enum class RoomTool { Wall, Doorway, Window, Floor, Erase };

// Whether a stroke of tool that starts on a cell of kind was adds (true) or
// takes away: the wall tool adds on a cell that is no wall (a doorway and a
// window are walls), the doorway, window and floor tools where the cell is
// not already theirs; the eraser never adds.
bool StrokeAdds(RoomTool tool, engine::PlanCellKind was);

// What a stroke makes of a cell of kind was. Adding: the wall tool a wall
// where there is none, the doorway and window tools their piece on any cell,
// the floor tool floor on open ground (a wall, doorway or window keeps its
// floor under it). Taking away: a wall, doorway or window becomes open
// ground under the wall tool, a doorway or window a plain wall under its own
// tool, floor open ground under the floor tool; the eraser leaves open
// ground everywhere.
engine::PlanCellKind StrokeKind(RoomTool tool, bool adds, engine::PlanCellKind was);

// Whether Shift + drag fills the rectangle (floor, eraser) instead of
// laying its four sides (walls); the doorway and window tools lay a run.
enum class RectangleStroke { Sides, Area, None };
RectangleStroke RectangleOf(RoomTool tool);

}  // namespace tesmoral
