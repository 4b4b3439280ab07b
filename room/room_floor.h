#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/floor_plan.h"
#include "render/rect.h"

namespace tesmoral {

// The floor of the room sandbox: the grid's cells as 2:1 diamonds around the
// cell centres where the tiles' junctions go, in coordinates whose origin is
// the centre of cell (0, 0); cell (x, y)'s centre lies at ((x - y) * 32,
// (x + y) * 16), as in the room picture.

// The cell of the grid (width x height cells) that pixel (px, py) lies in,
// if any: the diamond that holds the pixel's centre.
std::optional<engine::PlanCell> FloorCellAt(int32_t px, int32_t py, int32_t width, int32_t height);
// The cell whose diamond holds pixel (px, py), inside the grid or not.
engine::PlanCell FloorCellOf(int32_t px, int32_t py);

struct FloorColours {
    uint32_t Outside = 0xFFD4D4D4;  // around the grid
    uint32_t Floor = 0xFFFFFFFF;    // inside the grid, white as the tiles' ground
    uint32_t Line = 0xFFC4CCD8;     // cell edges
    uint32_t AimAdd = 0xFF1E9E3C;   // the cell under the pointer, where a click adds a wall
    uint32_t AimRemove = 0xFFE07A00;  // ... where a click removes one
};

// Draws the part area of the floor of a width x height grid into 32-bit
// pixels, row y of area at pixels + (y - area.top) * stride. A pixel of a
// cell is a line pixel where its left or right neighbour lies in another
// cell or outside the grid: every cell edge and the grid's border come out
// as lines two pixels wide in each row, the way 2:1 lines are drawn.
void DrawFloor(const Rect& area, int32_t width, int32_t height, const FloorColours& colours, uint32_t* pixels,
               ptrdiff_t stride);

// The outline of the diamond of the cell whose centre is (centreX, centreY),
// inside the cell's own pixels as DrawFloor finds them: thickness pixels
// wide in each row (at least 2), drawn into the part area as DrawFloor draws.
void DrawCellOutline(const Rect& area, int32_t centreX, int32_t centreY, int32_t thickness, uint32_t colour,
                     uint32_t* pixels, ptrdiff_t stride);

}  // namespace tesmoral
