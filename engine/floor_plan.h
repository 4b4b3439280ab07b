#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/tile_catalogue.h"

namespace tesmoral::engine {

// What a plan cell holds.
enum class PlanCellKind : uint8_t {
    Open = 0,     // open ground: nothing drawn
    Wall = 1,     // a wall piece, joined to its wall neighbours
    Doorway = 2,  // a doorway through a straight run of wall, floor under it
    Window = 3,   // a window through a straight run of wall, floor under it
    Floor = 4,    // a floor cell
};

// A wall, doorway or window: what wall neighbours join.
constexpr bool IsWallKind(PlanCellKind kind) {
    return kind == PlanCellKind::Wall || kind == PlanCellKind::Doorway || kind == PlanCellKind::Window;
}
// A floor cell, doorway or window: a cell that has floor of its own.
constexpr bool HasFloorOfItsOwn(PlanCellKind kind) {
    return kind == PlanCellKind::Floor || kind == PlanCellKind::Doorway || kind == PlanCellKind::Window;
}

// A floor plan: Width x Height cells, each open ground, a wall, a doorway, a
// window or floor. Cell (x, y) is column x of row y; on an isometric map its
// neighbour (x, y - 1) lies up-right on the screen, (x + 1, y) down-right,
// (x, y + 1) down-left, (x - 1, y) up-left. Doorways and windows are walls
// to their neighbours: a wall beside one joins it.
struct FloorPlan {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Cells;  // row by row, a PlanCellKind each

    FloorPlan() = default;
    FloorPlan(int32_t width, int32_t height) : Width(width), Height(height), Cells(size_t(width * height), 0) {}

    // Outside the plan there is open ground.
    PlanCellKind KindAt(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height ? PlanCellKind(Cells[size_t(y * Width + x)])
                                                           : PlanCellKind::Open;
    }
    // A wall, doorway or window: a cell that wall neighbours join.
    bool IsWall(int32_t x, int32_t y) const { return IsWallKind(KindAt(x, y)); }
    // Whether floor lies on the cell: a floor cell; under a doorway or
    // window; and under a wall with a floor cell beside it, across a corner
    // too, so that the floor of a room runs on under its walls. (A wall
    // stands on a band across its cell: without floor under it, the parts of
    // its cell either side of the band would leave a gap between the floor
    // and the wall, which a low wall in a cut-away view shows everywhere.)
    bool HasFloor(int32_t x, int32_t y) const {
        const PlanCellKind kind = KindAt(x, y);
        if (HasFloorOfItsOwn(kind)) return true;
        if (kind != PlanCellKind::Wall) return false;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if (KindAt(x + dx, y + dy) == PlanCellKind::Floor) return true;
            }
        }
        return false;
    }
    // How many cells are of a kind the test accepts.
    template <typename KindTest>
    int32_t CountOf(KindTest test) const {
        int32_t count = 0;
        for (const uint8_t cell : Cells) count += test(PlanCellKind(cell)) ? 1 : 0;
        return count;
    }
    // Whether any cell is a doorway or a window.
    bool HasOpening() const {
        return CountOf([](PlanCellKind kind) { return kind == PlanCellKind::Doorway || kind == PlanCellKind::Window; }) > 0;
    }
    // Whether floor lies anywhere (HasFloor): only where some cell has floor
    // of its own.
    bool HasAnyFloor() const { return CountOf(HasFloorOfItsOwn) > 0; }
    void SetKind(int32_t x, int32_t y, PlanCellKind kind) { Cells[size_t(y * Width + x)] = uint8_t(kind); }
    // A plain wall, or open ground.
    void SetWall(int32_t x, int32_t y, bool wall) { SetKind(x, y, wall ? PlanCellKind::Wall : PlanCellKind::Open); }
    friend bool operator==(const FloorPlan&, const FloorPlan&) = default;
};

struct PlanCell {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const PlanCell&, const PlanCell&) = default;
};

// The largest plan, in cells on a side.
constexpr int32_t kMaxPlanSide = 256;

// The arms of a wall cell: one towards each neighbour that is a wall (a
// doorway or window included), the rule a terrain brush follows. 0 for a
// cell that is no wall, or a lone wall (a post).
Arms ArmsAt(const FloorPlan& plan, int32_t x, int32_t y);

// Whether a doorway or window cell stands in a straight run: walls on two
// opposite sides and none on the other two.
bool IsInStraightRun(const FloorPlan& plan, int32_t x, int32_t y);

// Whether a wall cell is near the viewer in a cut-away view: a floor cell
// lies behind it on the screen, up-left (x - 1, y) or up-right (x, y - 1).
bool IsNearWall(const FloorPlan& plan, int32_t x, int32_t y);

// How a plan's walls are drawn: all at their full height, or cut away, the
// near walls (IsNearWall) low so that the viewer sees into every room.
enum class WallView { Full, CutAway };

// The tile a wall, doorway or window cell gets (kit_catalogue.h): a wall
// 1..15 by its arms, the post (16) for a wall with no wall neighbour, a
// doorway or window in a straight run its piece through that straight wall
// (one that is not, as a room being drawn may have, the wall its arms give);
// in a cut-away view a near wall's low twin. 0 for any other cell.
int TileAt(const FloorPlan& plan, int32_t x, int32_t y, WallView view = WallView::Full);

// The tiles a plan uses, ascending (the floor, kFloorTile, where a cell has
// floor).
std::vector<int> TilesUsed(const FloorPlan& plan, WallView view = WallView::Full);

struct PlanError {
    int32_t Line = 0;    // 1-based
    int32_t Column = 0;  // 1-based, in characters
    std::string Message;

    // "line L, column C: message"
    std::string Text() const;
};

struct PlanOutcome {
    std::optional<FloorPlan> Plan;
    PlanError Error;  // when there is no plan
};

// What a plan may hold. An exporter's plan needs walls; a sketch (a room
// still being built, as the sandbox keeps it) may have none. A wall with no
// wall beside it is a post under either rule.
enum class PlanRules { Exporter, Sketch };

// Reads a plan: one line per row, one character per cell, '#' a wall, 'D' a
// doorway, 'W' a window, '.' floor and a space open ground. Lines end in LF
// or CRLF; the last may lack one; shorter lines are open ground at their
// end. Refused, with the first fault's line and column: any other character
// (a tab included), a line longer or a plan taller than 256 cells, under the
// exporter's rules a doorway or window that is not in a straight run of wall
// (IsInStraightRun) and a plan without walls. A sketch (a room still being
// built) may have a doorway or window anywhere.
PlanOutcome ParseFloorPlan(const std::string& text, PlanRules rules = PlanRules::Exporter);

// The plan as text that ParseFloorPlan reads back: every line as wide as the
// plan (open ground a space) and ending in LF.
std::string FloorPlanText(const FloorPlan& plan);

// The room the exporter and the sandbox start from: nine cells square, split
// into four rooms by a cross, with a short wall into each room. It uses every
// one of the fifteen tiles (and no post).
FloorPlan BuiltInRoom();

}  // namespace tesmoral::engine
