#pragma once

// Helpers for the tests of the shadow steps: a backdrop that no step paints,
// so that every painted cell shows, including the white squares of the
// checker, and a checker brush built here rather than taken from the code
// under test.

#include <cstdint>
#include <vector>

#include "render/colour.h"
#include "render/rect.h"
#include "render/renderer.h"
#include "render/surface.h"

namespace tesmoral::testkit {

// A colour that neither a wall fill nor a shadow ever paints.
constexpr Cell kBackdrop = PlainCell(0x3366AA);

inline Surface BackdropSurface(int32_t width = 200, int32_t height = 170) {
    Surface s(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) s.SetCell(x, y, kBackdrop);
    return s;
}

// The cell a shadow leaves at (x, y): black ink on even squares, plain white
// on odd ones.
inline Cell CheckerCell(int32_t x, int32_t y) { return (x + y) % 2 == 0 ? kShadowCell : PlainCell(kWhite); }

inline Pattern8x8 CheckerBrush() {
    Pattern8x8 p;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) p.Cells[size_t(y * 8 + x)] = CheckerCell(x, y);
    return p;
}

// The settings a shadow step is tried with: the recipe's shadow shape, T, H,
// S, the shadow type and the face mode.
struct ShadowSetting {
    int32_t shape, t, h;
    int32_t s = 32;
    ShadowType type = ShadowType::StandAlone;
    int32_t faceMode = 0;
};

// A renderer whose FinalImage is a backdrop that shows every painted cell,
// with the registers a recipe would leave before its shadow steps.
inline void PrepareShadowStep(Renderer& r, const ShadowSetting& set) {
    r.SetWallThicknessValue(set.t);
    r.SetWallHeightValue(set.h);
    r.SetShadowLengthValue(set.s);
    r.SizeTiles();
    r.ShadowShape = ShadowShapeValue{set.shape};
    r.SetControls(ControlInputs{r.WallHeightPosition(), r.WallThicknessPosition(), set.type});
    r.FaceMode = FaceModeValue{set.faceMode};
    r.FinalImage = BackdropSurface();
}

// The surface a shadow fill of these points should leave on a backdrop.
inline Surface CheckerPolygonOnBackdrop(const Point* points, size_t count) {
    Surface s = BackdropSurface();
    const Pattern8x8 brush = CheckerBrush();
    s.SetBrushPattern(&brush);
    s.SetPenStyle(PenStyle::Clear);
    s.Polygon(points, count);
    return s;
}

// The painted cells of one row: first and last column and how many.
struct PaintedRow {
    int32_t y = 0;
    int32_t first = 0;
    int32_t last = 0;
    int32_t count = 0;
};

// Every row of s that differs from the backdrop, top to bottom.
inline std::vector<PaintedRow> PaintedRows(const Surface& s) {
    std::vector<PaintedRow> rows;
    for (int32_t y = 0; y < s.Height(); ++y) {
        PaintedRow row{y, -1, -1, 0};
        for (int32_t x = 0; x < s.Width(); ++x) {
            if (s.CellAt(x, y) == kBackdrop) continue;
            if (row.count == 0) row.first = x;
            row.last = x;
            ++row.count;
        }
        if (row.count > 0) rows.push_back(row);
    }
    return rows;
}

inline int32_t PaintedCount(const Surface& s) {
    int32_t n = 0;
    for (const PaintedRow& row : PaintedRows(s)) n += row.count;
    return n;
}

inline const PaintedRow* FindRow(const std::vector<PaintedRow>& rows, int32_t y) {
    for (const PaintedRow& row : rows)
        if (row.y == y) return &row;
    return nullptr;
}

// Number of cells where a and b (same size) differ.
inline int32_t DifferingCells(const Surface& a, const Surface& b) {
    int32_t n = 0;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) n += a.CellAt(x, y) != b.CellAt(x, y) ? 1 : 0;
    return n;
}

// True when every cell that differs from the backdrop is a checker cell,
// except the listed extra cells.
inline bool PaintedCellsFollowChecker(const Surface& s, const std::vector<Point>& except = {}) {
    for (int32_t y = 0; y < s.Height(); ++y)
        for (int32_t x = 0; x < s.Width(); ++x) {
            const Cell c = s.CellAt(x, y);
            if (c == kBackdrop || c == CheckerCell(x, y)) continue;
            bool listed = false;
            for (const Point& p : except) listed = listed || (p.x == x && p.y == y);
            if (!listed) return false;
        }
    return true;
}

}  // namespace tesmoral::testkit
