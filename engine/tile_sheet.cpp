#include "engine/tile_sheet.h"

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
        for (int32_t y = 0; y < from.Height; ++y) {
            const Cell* row = from.Row(y);
            uint8_t* out = tile.At(from.At.x, from.At.y + y);
            for (int32_t x = 0; x < from.Width; ++x) {
                if (!HasInk(row[x])) continue;
                const Colour c = ColourOf(row[x]);
                out[size_t(x) * 4] = RedOf(c);
                out[size_t(x) * 4 + 1] = GreenOf(c);
                out[size_t(x) * 4 + 2] = BlueOf(c);
                out[size_t(x) * 4 + 3] = 0xFF;
            }
        }
        sheet.Bounds[size_t(k - 1)] = from.Bounds;
    }
    return sheet;
}

}  // namespace tesmoral::engine
