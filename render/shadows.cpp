#include <array>
#include <cstddef>
#include <cstdint>

#include "render/colour.h"
#include "render/rect.h"
#include "render/renderer.h"
#include "render/shadow_pattern.h"
#include "render/surface.h"

// The two shadow steps. Both fill a polygon on FinalImage with the SHADOW
// checker (anchored at the surface's origin, so pixel (x, y) of a shadow is
// black exactly when x + y is even) and leave FinalImage's brush solid white
// and its pen clear. Neither touches SrcRect, DstRect or any other register:
// the recipes set SrcRect before them and use it afterwards. They run on
// every tile of every pass, so they allocate nothing: the outline lives on
// the stack and the pattern is a built-in table.

namespace tesmoral {
namespace {

using Outline = std::array<Point, 8>;

// The eight points of a shape with six corners: the last one is repeated.
constexpr Outline SixCorners(Point p0, Point p1, Point p2, Point p3, Point p4, Point p5) {
    return Outline{p0, p1, p2, p3, p4, p5, p5, p5};
}

// The thicknesses whose half (rounded to even) lies half a pixel below T / 2,
// and those where it lies half a pixel above. The corner shapes correct for
// them so that the shadow meets the wall without a seam.
constexpr bool HalfRoundsDown(int32_t t) { return t == 1 || t == 5 || t == 9 || t == 13; }
constexpr bool HalfRoundsUp(int32_t t) { return t == 3 || t == 7 || t == 11 || t == 15; }

// The main shadow outline for a shadow selector, under Stand Alone. The
// register's start value 0 gives eight points at the origin, which cover
// nothing.
Outline MainOutline(ShadowShapeValue shape, int32_t t, int32_t h, int32_t s) {
    const int32_t r = Renderer::HalfThickness(t);
    const int32_t a = HalfRoundsDown(t) ? 1 : 0;
    const int32_t b = HalfRoundsUp(t) ? 1 : 0;
    switch (shape) {
        case kShadowRightFacingWall:  // ground right of a right-facing wall
            return SixCorners({2 * t + 30, h}, {s + 30, h}, {s + 2 * t + 30, h + t - 1}, {s + 2 * t, h + t + 14},
                              {2 * t - 2, h + t + 14}, {2 * t + 30, h + t - 2});
        case kShadowLeftFacingWall:  // ground right of the lower-right end of a left-facing wall
            return SixCorners({2 * t + 30, h}, {s + 2 * t, h}, {s + 2 * t + 30, h + 14}, {s + 30, h + t + 14},
                              {30, h + t + 14}, {2 * t + 30, h + 14});
        case kShadowJunction:  // band of shape 1 above, band of shape 2 below, notch between
            return Outline{Point{2 * t + 30, h},          Point{s + 30, h},
                           Point{s + 2 * t + 30, h + t - 1}, Point{s + 3 * t + 13, h + r + 6},
                           Point{s + 2 * t + 30, h + 14},    Point{s + 30, h + t + 14},
                           Point{30, h + t + 14},            Point{2 * t + 30, h + 14}};
        case kShadowFirstCorner:  // shape 1 for a right-facing arm ending at column 3T + 14
            return SixCorners({3 * t + 14, h}, {s + 2 * t, h}, {s + 3 * t + 14, h + r + 7}, {s + 2 * t, h + t + 14},
                              {2 * t - 2, h + t + 14}, {3 * t + 14, h + r + 6 + a});
        case kShadowSecondCorner:  // shape 1 cut off below the corner's lowest point
            return SixCorners({2 * t + 30, h}, {s + 30, h}, {s + 2 * t + 30, h + t - 1},
                              {s + t + 14, h + t + r + 6 - b}, {t + 15, h + t + r + 6 - b}, {2 * t + 30, h + t - 2});
        case kShadowFourthCorner:  // shape 2 raised by the lift of the fourth corner
            return SixCorners({2 * t + 30, h}, {s + t + 16, h}, {s + 2 * t + 30, h + r + 6}, {s + 30, h + t + r + 6},
                              {30, h + t + r + 6}, {2 * t + 30, h + r + 6});
        case kShadowRightFacingHalfWall:  // shape 1 for a right-facing half wall
            return SixCorners({2 * t + 16, h}, {s + 16, h}, {s + 2 * t + 16, h + t - 1}, {s + 2 * t - 1, h + t + 7},
                              {2 * t - 1, h + t + 7}, {2 * t + 16, h + t - 2});
        case kShadowLeftFacingHalfWall:  // shape 2 for a left-facing half wall
            return SixCorners({2 * t + 16, h}, {s + 2 * t, h}, {s + 2 * t + 16, h + 7}, {s + 16, h + t + 7},
                              {16, h + t + 7}, {2 * t + 16, h + 7});
        case kShadowThirdCorner:  // shape 3 moved left by 16 - T columns
            return Outline{Point{3 * t + 14, h},              Point{s + t + 14, h},
                           Point{s + 3 * t + 14, h + t - 1},   Point{s + 4 * t - 2, h + r + 6},
                           Point{s + 3 * t + 14, h + 14},      Point{s + t + 14, h + t + 14},
                           Point{t + 14, h + t + 14},          Point{3 * t + 14, h + 14}};
        default:
            return Outline{};
    }
}

// Fills the polygon on the surface with the SHADOW checker and no outline,
// then leaves the brush solid white.
void FillWithShadowPattern(Surface& surface, const Point* points, size_t count) {
    surface.SetBrushPattern(&ShadowPattern());
    surface.SetPenStyle(PenStyle::Clear);
    surface.Polygon(points, count);
    surface.SetBrushPattern(nullptr);
}

// A single black pixel that completes the checker where the polygon cannot
// reach it. Written as a shadow square, whatever the checker square under it.
void SetTouchUpPixel(Surface& surface, Point p) {
    if (surface.Contains(p.x, p.y)) surface.SetCell(p.x, p.y, kShadowCell);
}

}  // namespace

void Renderer::AddShadows() {
    if (Shadows() == ShadowType::NoShadows) return;

    const int32_t t = WallThicknessValue();
    const int32_t h = WallHeightValue();
    Outline outline = MainOutline(ShadowShape, t, h, ShadowLengthValue());

    // Adjacent Walls leaves out the end band (rows H to H + T - 2 right of the
    // wall's end) by moving the top edge to the wall's front corner. The half
    // wall drawn from texture column 14 (FaceMode 1) ends where the full wall
    // does; the one from column 0 keeps the band.
    const bool endBandShape = ShadowShape == kShadowRightFacingWall || ShadowShape == kShadowSecondCorner ||
                              (ShadowShape == kShadowRightFacingHalfWall && FaceMode == kFaceModeHalfFromColumn14);
    const bool topToFrontCorner = Shadows() == ShadowType::AdjacentWalls && endBandShape;
    if (topToFrontCorner) {
        outline[0].y = h + t - 1;
        outline[1].y = h + t - 1;
    }

    FillWithShadowPattern(FinalImage, outline.data(), outline.size());

    // The first corner's shadow cannot reach the square left of P5 when the
    // half thickness rounds up.
    if (ShadowShape == kShadowFirstCorner && HalfRoundsUp(t)) SetTouchUpPixel(FinalImage, Point{3 * t + 13, h + HalfThickness(t) + 6});
}

void Renderer::AddFillerShadows() {
    if (Shadows() == ShadowType::NoShadows) return;

    const int32_t t = WallThicknessValue();
    const int32_t h = WallHeightValue();
    const int32_t r = HalfThickness(t);

    // The wedge below the junction: left foot, apex on the split column T + 15,
    // right foot.
    std::array<Point, 3> wedge{};
    if (ShadowShape == kShadowJunction) {
        wedge = {Point{2 * t - 2, h + t + 14}, Point{t + 15, h + t + r + 6}, Point{31, h + t + 14}};
    } else if (ShadowShape == kShadowFourthCorner) {
        wedge = {Point{2 * t - 2, h + t + r + 6}, Point{t + 15, h + 2 * t - 2}, Point{31, h + t + r + 6}};
    }

    // Corrections by thickness, so that the wedge meets both wall feet
    // without a seam, and the touch-up pixel on the apex row, which the fill
    // leaves empty. Thicknesses 15 and 16 need none: the wedge is too flat
    // to cover a pixel there.
    const Point apex = wedge[1];
    bool touchUp = false;
    Point touchUpAt{};
    const bool even2 = t == 2 || t == 6 || t == 10 || t == 14;
    const bool even4 = t == 4 || t == 8 || t == 12;
    if (ShadowShape == kShadowJunction) {
        if (even2 || even4) {
            wedge[2].x = 32;
            touchUp = true;
            touchUpAt = even2 ? apex : Point{apex.x - 1, apex.y};
        } else if (t == 3 || t == 7 || t == 11) {
            wedge[1].y -= 1;
        }
    } else if (ShadowShape == kShadowFourthCorner) {
        if (even2 || even4) {
            wedge[2].x = 32;
            touchUp = true;
            touchUpAt = Point{apex.x - 1, apex.y};
        } else if (HalfRoundsDown(t)) {
            wedge[1].y -= 1;
        }
    }

    if (touchUp) SetTouchUpPixel(FinalImage, touchUpAt);
    FillWithShadowPattern(FinalImage, wedge.data(), wedge.size());
}

}  // namespace tesmoral
