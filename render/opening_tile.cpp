#include "render/opening_tile.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "render/colour.h"
#include "render/rect.h"
#include "render/renderer.h"
#include "render/shadow_pattern.h"

namespace tesmoral {

namespace {

constexpr int32_t kStripsPerLayer = 16;

// Where the straight wall's face lies in its tile: the right-facing face
// steps up a row per strip with strip 0 of layer 0 on row 15, the
// left-facing face steps down with it on row 0.
struct StraightFace {
    bool RightFacing = true;
    int32_t FaceTop = 15;
};

StraightFace FaceOfTile(int straightTile) {
    if (straightTile == 1) return StraightFace{true, 15};
    if (straightTile == 2) return StraightFace{false, 0};
    throw std::invalid_argument("an opening goes into tile 1 or 2, the straight walls");
}

// The full face with the opening's rows of the opening's strips left out.
// Every strip is copied whole (no layer is cut short below its top rows as
// the pass does), so that what a later layer no longer covers shows.
void DrawFace(Surface& tile, const Surface& texture, const StraightFace& face, int32_t h, int32_t t,
              const OpeningSpan& opening) {
    for (int32_t i = 0; i < t; ++i) {
        for (int32_t j = 0; j < kStripsPerLayer; ++j) {
            const int32_t left = face.RightFacing ? 2 * i + 2 * j : 2 * t - 2 - 2 * i + 2 * j;
            const int32_t top = face.RightFacing ? face.FaceTop + i - j : face.FaceTop + i + j;
            const auto copyRows = [&](int32_t first, int32_t end) {
                if (first >= end) return;
                const Rect src{2 * j, first, 2 * j + 2, end};
                tile.CopyRect(Rect{left, top + first, left + 2, top + end}, texture, src);
            };
            if (opening.HasStrip(j)) {
                copyRows(0, std::min(opening.TopRow, h));
                copyRows(std::max(opening.BottomRow, 0), h);
            } else {
                copyRows(0, h);
            }
        }
    }
}

// The straight wall's shadow outline as the shadow step casts it: the
// right-facing wall's with Adjacent Walls leaving out the band beyond its
// far end, the left-facing wall's the same under both shadow types.
std::array<Point, 6> StraightWallShadow(bool rightFacing, int32_t h, int32_t t, int32_t s, ShadowType type) {
    if (!rightFacing) {
        return {Point{2 * t + 30, h},     Point{s + 2 * t, h},      Point{s + 2 * t + 30, h + 14},
                Point{s + 30, h + t + 14}, Point{30, h + t + 14}, Point{2 * t + 30, h + 14}};
    }
    const int32_t top = type == ShadowType::AdjacentWalls ? h + t - 1 : h;
    return {Point{2 * t + 30, top},    Point{s + 30, top},          Point{s + 2 * t + 30, h + t - 1},
            Point{s + 2 * t, h + t + 14}, Point{2 * t - 2, h + t + 14}, Point{2 * t + 30, h + t - 2}};
}

// The light that falls through the opening: its strips' foot on the side
// the shadow falls, from the first strip's to the last one's, moved right as
// far as the straight wall's shadow reaches (S + 2 columns: the shadow's far
// edge runs parallel to the foot, S + 2 columns right of it). The rows are
// those of the feet of the opening's strips, so the feet of the solid strips
// either side keep their shadow.
std::array<Point, 4> LightBand(bool rightFacing, int32_t h, int32_t t, int32_t s, const OpeningSpan& opening) {
    const int32_t a = opening.FirstStrip;
    const int32_t b = opening.EndStrip;
    // The right-facing wall's front foot: strip j of the last layer stands on
    // row H + T + 13 - j, columns 2T - 2 + 2j and one more. The left-facing
    // wall's back foot: strip j of the first layer stands on row H - 1 + j,
    // the same columns.
    const Point first = rightFacing ? Point{2 * t - 2 + 2 * a, h + t + 14 - a} : Point{2 * t - 2 + 2 * a, h - 1 + a};
    const Point end = rightFacing ? Point{2 * t - 2 + 2 * b, h + t + 14 - b} : Point{2 * t - 2 + 2 * b, h - 1 + b};
    const int32_t reach = s + 2;
    return {first, end, Point{end.x + reach, end.y}, Point{first.x + reach, first.y}};
}

// Turns the shadow squares inside the polygon back into plain ground; wall
// pixels stay.
void LetLightThrough(Surface& tile, const std::array<Point, 4>& band) {
    // The polygon is filled on a mask as large as its bounds on the tile
    // (moved to the mask's origin), not as large as the tile.
    int32_t left = tile.Width(), top = tile.Height(), right = 0, bottom = 0;
    for (const Point& p : band) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x + 1);
        bottom = std::max(bottom, p.y + 1);
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, tile.Width());
    bottom = std::min(bottom, tile.Height());
    if (left >= right || top >= bottom) return;
    std::array<Point, 4> moved = band;
    for (Point& p : moved) p = Point{p.x - left, p.y - top};
    Surface mask(right - left, bottom - top);
    mask.SetBrushColor(kBlack);
    mask.SetPenStyle(PenStyle::Clear);
    mask.Polygon(moved.data(), moved.size());
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            if (mask.Pixel(x - left, y - top) == kBlack && IsShadowCell(tile.CellAt(x, y))) {
                tile.SetCell(x, y, PlainCell(kWhite));
            }
        }
    }
}

}  // namespace

Surface DrawOpeningTile(const Renderer& renderer, OpeningKind kind, int straightTile) {
    const StraightFace face = FaceOfTile(straightTile);
    if (renderer.TileWidth() <= 0 || renderer.TileHeight() <= 0) return Surface();
    Surface tile(renderer.TileWidth(), renderer.TileHeight());

    // The face, from the bar positions as the face projection takes them.
    const int32_t faceHeight = renderer.WallHeightPosition();
    DrawFace(tile, renderer.imgConverted, face, faceHeight, renderer.WallThicknessPosition(),
             OpeningOf(kind, faceHeight));

    // The shadow, from the mirrors as the shadow steps take them, over the
    // wall as the recipe casts it.
    if (renderer.Shadows() == ShadowType::NoShadows) return tile;
    const int32_t h = renderer.WallHeightValue();
    const int32_t t = renderer.WallThicknessValue();
    const int32_t s = renderer.ShadowLengthValue();
    const std::array<Point, 6> outline = StraightWallShadow(face.RightFacing, h, t, s, renderer.Shadows());
    tile.SetBrushPattern(&ShadowPattern());
    tile.SetPenStyle(PenStyle::Clear);
    tile.Polygon(outline.data(), outline.size());
    tile.SetBrushPattern(nullptr);
    LetLightThrough(tile, LightBand(face.RightFacing, h, t, s, OpeningOf(kind, h)));
    return tile;
}

}  // namespace tesmoral
