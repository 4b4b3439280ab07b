#include "engine/tile_sheet.h"

#include <algorithm>

#include "render/render_error.h"

namespace tesmoral::engine {

Point TileJunction(int32_t height, int32_t thickness) { return Point{thickness + 15, height + 7 + (thickness - 1) / 2}; }

TileCanvas MakeTileCanvas(int32_t tileWidth, int32_t tileHeight, int32_t height, int32_t thickness) {
    TileCanvas canvas;
    canvas.Junction = TileJunction(height, thickness);
    // A tile drawn Left columns left and Up rows up goes Left right and Up
    // down on the canvas; the unmoved tiles stay at the top-left corner.
    int32_t left = 0;
    int32_t up = 0;
    for (const TileInfo& tile : TileCatalogue()) {
        const TileShift shift = ShiftOf(tile, thickness);
        canvas.Placement[size_t(tile.Number - 1)] = Point{shift.Left, shift.Up};
        left = std::max(left, shift.Left);
        up = std::max(up, shift.Up);
    }
    canvas.Width = (tileWidth + left + 1) / 2 * 2;
    canvas.Height = (tileHeight + up + 1) / 2 * 2;
    return canvas;
}

TileSheet MakeTileSheet(const Renderer& renderer) {
    const int32_t w = renderer.TileWidth;
    const int32_t v = renderer.TileHeight;
    if (w <= 0 || v <= 0) throw RenderError("No tiles rendered");
    TileSheet sheet;
    sheet.Canvas = MakeTileCanvas(w, v, renderer.WallHeightValue, renderer.WallThicknessValue);
    for (int k = 1; k <= kTileCount; ++k) {
        // The strip's cells straight onto the canvas: ink opaque, the rest
        // transparent black.
        const Rect slot = renderer.SlotRect(k);
        const Point at = sheet.Canvas.Placement[size_t(k - 1)];
        RgbaPicture& tile = sheet.Tiles[size_t(k - 1)];
        tile = RgbaPicture(sheet.Canvas.Width, sheet.Canvas.Height);
        Rect bounds{w, v, 0, 0};
        for (int32_t y = 0; y < v; ++y) {
            const Cell* row = renderer.imgJunctionSet.Row(y) + slot.left;
            uint8_t* out = tile.At(at.x, at.y + y);
            for (int32_t x = 0; x < w; ++x) {
                if (!HasInk(row[x])) continue;
                const Colour c = ColourOf(row[x]);
                out[size_t(x) * 4] = RedOf(c);
                out[size_t(x) * 4 + 1] = GreenOf(c);
                out[size_t(x) * 4 + 2] = BlueOf(c);
                out[size_t(x) * 4 + 3] = 0xFF;
                bounds.left = std::min(bounds.left, x);
                bounds.right = std::max(bounds.right, x + 1);
                bounds.top = std::min(bounds.top, y);
                bounds.bottom = std::max(bounds.bottom, y + 1);
            }
        }
        sheet.Bounds[size_t(k - 1)] =
            bounds.Empty() ? Rect{}
                           : Rect{bounds.left + at.x, bounds.top + at.y, bounds.right + at.x, bounds.bottom + at.y};
    }
    return sheet;
}

}  // namespace tesmoral::engine
