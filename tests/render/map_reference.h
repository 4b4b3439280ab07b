#pragma once

// The ground diamonds and the floor texture's place on them, stated the way
// the room window's floor grid states them (in cells along the map's axes,
// at pixel centres) rather than with the integer arithmetic of the code
// under test. Every value here is a small multiple of 1/128, which doubles
// hold exactly, so the floors below are exact.

#include <cmath>
#include <cstdint>

#include "render/map_cell.h"
#include "render/rect.h"

namespace tesmoral::testkit {

// Map pixel (px, py)'s centre in cells along the map's x and y axes from
// the centre of cell (0, 0), the top-left corner of pixel (0, 0).
struct AxisPosition {
    double U;
    double V;
};
inline AxisPosition AxisPositionOf(int32_t px, int32_t py) {
    const double x = px + 0.5;
    const double y = py + 0.5;
    return AxisPosition{x / 64 + y / 32, y / 32 - x / 64};
}

// The cell whose centre is nearest along both axes (halves round up).
inline MapCell ReferenceCell(int32_t px, int32_t py) {
    const AxisPosition at = AxisPositionOf(px, py);
    return MapCell{int32_t(std::floor(at.U + 0.5)), int32_t(std::floor(at.V + 0.5))};
}

// The texel of a w x h texture laid once per cell from each diamond's top
// corner (half a cell back on both axes from the centre), rows along x.
inline Point ReferenceTexel(int32_t px, int32_t py, int32_t w, int32_t h) {
    const AxisPosition at = AxisPositionOf(px, py);
    const double u = at.U + 0.5;
    const double v = at.V + 0.5;
    return Point{int32_t(std::floor((u - std::floor(u)) * w)), int32_t(std::floor((v - std::floor(v)) * h))};
}

}  // namespace tesmoral::testkit
