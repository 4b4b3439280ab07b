/*
 * Decides, without keeping any state, what a mouse stroke does to a cell. RoomView fixes the
 * direction when the stroke starts, asking StrokeAdds unless it is a rectangle, then passes it to
 * StrokeKind for each cell, so one stroke never both adds and takes away.
 */
#include "room/room_tool.h"

namespace tesmoral {

namespace {

using engine::IsWallKind;
using engine::PlanCellKind;

PlanCellKind KindOf(RoomTool tool) {
    switch (tool) {
        case RoomTool::Wall: return PlanCellKind::Wall;
        case RoomTool::Doorway: return PlanCellKind::Doorway;
        case RoomTool::Window: return PlanCellKind::Window;
        case RoomTool::Floor: return PlanCellKind::Floor;
        case RoomTool::Erase: break;
    }
    return PlanCellKind::Open;
}

}  // namespace

bool StrokeAdds(RoomTool tool, PlanCellKind was) {
    switch (tool) {
        case RoomTool::Wall: return !IsWallKind(was);
        case RoomTool::Erase: return false;
        // A floor stroke begun on a wall adds: the wall stays, but open cells reached later become
        // floor.
        default: return was != KindOf(tool);
    }
}

PlanCellKind StrokeKind(RoomTool tool, bool adds, PlanCellKind was) {
    switch (tool) {
        case RoomTool::Wall:
            // Returning was makes PaintCell skip the cell, so a wall run across a doorway keeps
            // it.
            if (adds) return IsWallKind(was) ? was : PlanCellKind::Wall;
            return IsWallKind(was) ? PlanCellKind::Open : was;
        case RoomTool::Doorway:
        case RoomTool::Window:
            if (adds) return KindOf(tool);
            return was == KindOf(tool) ? PlanCellKind::Wall : was;
        case RoomTool::Floor:
            if (adds) return was == PlanCellKind::Open ? PlanCellKind::Floor : was;
            return was == PlanCellKind::Floor ? PlanCellKind::Open : was;
        case RoomTool::Erase: break;
    }
    return PlanCellKind::Open;
}

RectangleStroke RectangleOf(RoomTool tool) {
    switch (tool) {
        case RoomTool::Wall: return RectangleStroke::Sides;
        case RoomTool::Floor:
        case RoomTool::Erase: return RectangleStroke::Area;
        // With None, mousePressEvent ignores Shift.
        default: return RectangleStroke::None;
    }
}

}  // namespace tesmoral
