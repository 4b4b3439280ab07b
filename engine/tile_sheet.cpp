#include "engine/tile_sheet.h"

#include <algorithm>

#include "render/render_error.h"

namespace tesmoral::engine {

TileSheet MakeTileSheet(const RenderedTileSet& tiles) {
    if (tiles.Count() < kTileCount) throw RenderError("No tiles rendered");
    TileSheet sheet;
    sheet.Canvas = tiles.Canvas();
    for (int k = 1; k <= kTileCount; ++k) {
        const RenderedTile& from = tiles.Tile(k);
        RgbaPicture& tile = sheet.Tiles[size_t(k - 1)];
        tile = RgbaPicture(sheet.Canvas.Width, sheet.Canvas.Height);
        Rect bounds{from.Width, from.Height, 0, 0};
        for (int32_t y = 0; y < from.Height; ++y) {
            const Cell* row = from.Row(y);
            uint8_t* out = tile.At(from.At.x, from.At.y + y);
            for (int32_t x = 0; x < from.Width; ++x) {
                if (!HasInk(row[x])) continue;
                bounds.left = std::min(bounds.left, x);
                bounds.right = std::max(bounds.right, x + 1);
                bounds.top = std::min(bounds.top, y);
                bounds.bottom = std::max(bounds.bottom, y + 1);
                const Colour c = ColourOf(row[x]);
                out[size_t(x) * 4] = RedOf(c);
                out[size_t(x) * 4 + 1] = GreenOf(c);
                out[size_t(x) * 4 + 2] = BlueOf(c);
                out[size_t(x) * 4 + 3] = 0xFF;
            }
        }
        sheet.Bounds[size_t(k - 1)] = bounds.Empty() ? Rect{}
                                                      : Rect{bounds.left + from.At.x, bounds.top + from.At.y,
                                                             bounds.right + from.At.x, bounds.bottom + from.At.y};
    }
    return sheet;
}

}  // namespace tesmoral::engine
