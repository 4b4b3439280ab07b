#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/tile_catalogue.h"

namespace tesmoral::engine {

// A floor plan: Width x Height cells, each a wall or empty. Cell (x, y) is
// column x of row y; on an isometric map its neighbour (x, y - 1) lies up-right
// on the screen, (x + 1, y) down-right, (x, y + 1) down-left, (x - 1, y) up-left.
struct FloorPlan {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Walls;  // row by row, 1 for a wall

    FloorPlan() = default;
    FloorPlan(int32_t width, int32_t height) : Width(width), Height(height), Walls(size_t(width * height), 0) {}

    // Outside the plan there are no walls.
    bool IsWall(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < Width && y < Height && Walls[size_t(y * Width + x)] != 0;
    }
    void SetWall(int32_t x, int32_t y, bool wall) { Walls[size_t(y * Width + x)] = wall ? 1 : 0; }
    friend bool operator==(const FloorPlan&, const FloorPlan&) = default;
};

struct PlanCell {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const PlanCell&, const PlanCell&) = default;
};

// The largest plan, in cells on a side.
constexpr int32_t kMaxPlanSide = 256;

// The arms of a wall cell: one towards each neighbour that is a wall, the rule
// a terrain brush follows. 0 for an empty cell or a lone wall (a post).
Arms ArmsAt(const FloorPlan& plan, int32_t x, int32_t y);

// The tile a cell gets: 1..15 by its arms, the post (16) for a wall with no
// wall neighbour, or 0 for an empty cell.
int TileAt(const FloorPlan& plan, int32_t x, int32_t y);

// The tiles a plan uses, ascending.
std::vector<int> TilesUsed(const FloorPlan& plan);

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

// Reads a plan: one line per row, one character per cell, '#' a wall, '.' or
// a space empty. Lines end in LF or CRLF; the last may lack one; shorter
// lines are empty at their end. Refused, with the first fault's line and
// column: any other character (a tab included), a line longer or a plan
// taller than 256 cells and, under the exporter's rules, a plan without
// walls.
PlanOutcome ParseFloorPlan(const std::string& text, PlanRules rules = PlanRules::Exporter);

// The plan as text that ParseFloorPlan reads back: '#' and '.', every line
// as wide as the plan and ending in LF.
std::string FloorPlanText(const FloorPlan& plan);

// The room the exporter and the sandbox start from: nine cells square, split
// into four rooms by a cross, with a short wall into each room. It uses every
// one of the fifteen tiles (and no post).
FloorPlan BuiltInRoom();

}  // namespace tesmoral::engine
