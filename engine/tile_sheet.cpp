#include "engine/tile_sheet.h"

#include <algorithm>

#include "render/render_error.h"

namespace tesmoral::engine {

namespace {

// Grows bounds to hold pixel (x, y).
void Hold(Rect& bounds, int32_t x, int32_t y) {
    if (bounds.Empty()) {
        bounds = Rect{x, y, x + 1, y + 1};
        return;
    }
    bounds.left = std::min(bounds.left, x);
    bounds.right = std::max(bounds.right, x + 1);
    bounds.top = std::min(bounds.top, y);
    bounds.bottom = std::max(bounds.bottom, y + 1);
}

void Put(RgbaPicture& picture, int32_t x, int32_t y, Colour c) {
    uint8_t* out = picture.At(x, y);
    out[0] = RedOf(c);
    out[1] = GreenOf(c);
    out[2] = BlueOf(c);
    out[3] = 0xFF;
}

}  // namespace

TileSheet MakeTileSheet(const RenderedTileSet& tiles) {
    if (tiles.Count() < kSetTileCount) throw RenderError("No tiles rendered");
    TileSheet sheet;
    sheet.Canvas = tiles.Canvas();
    const int32_t width = sheet.Canvas.Width;
    const int32_t height = sheet.Canvas.Height;
    sheet.Count = std::min(tiles.Count(), kKitTileCount);
    for (int k = 1; k <= sheet.Count; ++k) {
        const RenderedTile& from = tiles.Tile(k);
        const size_t i = size_t(k - 1);
        sheet.Tiles[i] = RgbaPicture(width, height);
        sheet.Walls[i] = RgbaPicture(width, height);
        sheet.Shadows[i] = RgbaPicture(width, height);
        for (int32_t y = 0; y < from.Height; ++y) {
            const Cell* row = from.Row(y);
            const int32_t cy = from.At.y + y;
            for (int32_t x = 0; x < from.Width; ++x) {
                const int32_t cx = from.At.x + x;
                const Colour c = ColourOf(row[x]);
                if (IsFloorCell(row[x])) {
                    Put(sheet.Tiles[i], cx, cy, c);
                    Hold(sheet.Bounds[i], cx, cy);
                    Put(sheet.Walls[i], cx, cy, c);
                    Hold(sheet.WallBounds[i], cx, cy);
                    continue;
                }
                if (!HasInk(row[x])) continue;
                Put(sheet.Tiles[i], cx, cy, c);
                Hold(sheet.Bounds[i], cx, cy);
                if (!IsShadowCell(row[x])) {
                    Put(sheet.Walls[i], cx, cy, c);
                    Hold(sheet.WallBounds[i], cx, cy);
                    continue;
                }
                // ShadowShiftOnCanvas keeps the moved squares on the canvas.
                const int32_t sx = cx + from.ShadowShift;
                if (sx < 0 || sx >= width) continue;
                Put(sheet.Shadows[i], sx, cy, c);
                Hold(sheet.ShadowBounds[i], sx, cy);
            }
        }
    }
    return sheet;
}

}  // namespace tesmoral::engine
