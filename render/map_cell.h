#pragma once

#include <cstdint>

#include "render/rect.h"

namespace tesmoral {

// The ground of one cell of the 2:1 isometric map: a diamond 64 pixels wide
// and 32 high around the cell's centre, where the tiles' junction goes. Map
// pixels are counted from the pixel at the centre of cell (0, 0); cell
// (x, y)'s centre is the pixel ((x - y) * 32, (x + y) * 16), so a step along
// the map's x axis goes (32, 16) on the screen (down-right) and a step along
// its y axis (-32, 16) (down-left).
constexpr int32_t kMapCellWidth = 64;
constexpr int32_t kMapCellHeight = 32;

struct MapCell {
    int32_t X = 0;
    int32_t Y = 0;
    friend constexpr bool operator==(const MapCell&, const MapCell&) = default;
};

// The centre pixel of a cell.
constexpr Point MapCellCentre(MapCell cell) {
    return Point{(cell.X - cell.Y) * kMapCellWidth / 2, (cell.X + cell.Y) * kMapCellHeight / 2};
}

// The cell whose diamond holds the centre of map pixel (px, py). The
// diamonds of all cells share out the plane: every pixel lies in exactly
// one, so neighbouring diamonds meet with no gap and no overlap. The room
// window's floor grid takes its cells from here too (room/room_floor.cpp).
MapCell MapCellOf(int32_t px, int32_t py);

// The position along the map's axes of the centre of map pixel (px, py), in
// 128ths of a cell, counted from the top corner of cell (0, 0)'s diamond:
// the pixel lies in cell (floor(U / 128), floor(V / 128)), and U % 128 and
// V % 128 (taken as 0..127) say where in that cell.
struct MapPosition {
    int32_t U = 0;
    int32_t V = 0;
};
MapPosition MapPositionOf(int32_t px, int32_t py);

}  // namespace tesmoral
