/*
 * Copies the cells of rendered tiles onto canvas-sized RGBA pictures, one each for the whole tile,
 * its walls and its shadows. MakeTileSheet walks the canvas rows a tile covers and passes each to
 * PutSheetRow, which picks the cells of the layer and returns the columns it wrote. Hold merges
 * those spans into the layer's bounds, so the bounds follow from the pixels put and not from the
 * tile's size.
 */
#include "engine/tile_sheet.h"

#include <algorithm>

#include "render/render_error.h"

namespace tesmoral::engine {

namespace {

// Grows bounds to hold columns span of row y.
void Hold(Rect& bounds, ColumnSpan span, int32_t y) {
    if (span.Empty()) return;
    if (bounds.Empty()) {
        // The first span replaces the empty bounds; merging it with their zeros would pin left and
        // top to 0.
        bounds = Rect{span.First, y, span.Last, y + 1};
        return;
    }
    bounds.left = std::min(bounds.left, span.First);
    bounds.right = std::max(bounds.right, span.Last);
    bounds.top = std::min(bounds.top, y);
    bounds.bottom = std::max(bounds.bottom, y + 1);
}

void Put(uint8_t* out, Colour c) {
    out[0] = RedOf(c);
    out[1] = GreenOf(c);
    out[2] = BlueOf(c);
    out[3] = 0xFF;
}

// Whether the layer holds a cell: the floor's pixels are on the whole tile
// and its wall layer; ink on the whole tile, split into walls and shadows.
bool InLayer(Cell cell, SheetLayer layer) {
    if (IsFloorCell(cell)) return layer != SheetLayer::Shadow;
    if (!HasInk(cell)) return false;
    switch (layer) {
        case SheetLayer::Whole: return true;
        case SheetLayer::Wall: return !IsShadowCell(cell);
        case SheetLayer::Shadow: return IsShadowCell(cell);
    }
    return false;
}

}  // namespace

ColumnSpan PutSheetRow(const RenderedTile& tile, SheetLayer layer, int32_t canvasY, uint8_t* row, int32_t canvasWidth) {
    // With the tile at canvas row 10, canvas row 12 is its row 2. A row outside the tile writes
    // nothing and gives an empty span.
    const int32_t y = canvasY - tile.At.y;
    if (y < 0 || y >= tile.Height) return {};
    // The shadow squares move by the tile's ShadowShift, onto the canvas's
    // one checkerboard; ShadowShiftOnCanvas keeps them on the canvas.
    const int32_t shift = layer == SheetLayer::Shadow ? tile.ShadowShift : 0;
    const Cell* cells = tile.Row(y);
    // First starts beyond the last column and Last at 0, so that min works from the first pixel
    // and the span stays empty until one is put.
    ColumnSpan span{canvasWidth, 0};
    for (int32_t x = 0; x < tile.Width; ++x) {
        if (!InLayer(cells[x], layer)) continue;
        const int32_t cx = tile.At.x + x + shift;
        // Checked after the shift, so that nothing is written outside the row's canvasWidth
        // pixels.
        if (cx < 0 || cx >= canvasWidth) continue;
        Put(row + size_t(cx) * 4, ColourOf(cells[x]));
        span.First = std::min(span.First, cx);
        // Columns rise with x, so the latest one put is the rightmost. The span may still have
        // gaps inside it.
        span.Last = cx + 1;
    }
    return span.Empty() ? ColumnSpan{} : span;
}

TileSheet MakeTileSheet(const RenderedTileSet& tiles) {
    std::vector<int> all(size_t(std::max(tiles.Count(), 0)));
    for (size_t i = 0; i < all.size(); ++i) all[i] = int(i) + 1;
    return MakeTileSheet(tiles, all);
}

TileSheet MakeTileSheet(const RenderedTileSet& tiles, const std::vector<int>& pieces) {
    if (tiles.Count() < kSetTileCount) throw RenderError("No tiles rendered");
    TileSheet sheet;
    sheet.Canvas = tiles.Canvas();
    const int32_t width = sheet.Canvas.Width;
    const int32_t height = sheet.Canvas.Height;
    // The sheet's arrays have kKitTileCount entries, so tiles numbered beyond that are left out.
    sheet.Count = std::min(tiles.Count(), kKitTileCount);
    for (const int k : pieces) {
        if (k < 1 || k > sheet.Count) continue;
        const size_t i = size_t(k - 1);
        if (!sheet.Tiles[i].Pixels.empty()) continue;  // listed twice
        const RenderedTile& from = tiles.Tile(k);
        // The references tie each layer to its own picture and bounds in the sheet, so the loop
        // below fills the sheet in place.
        const struct {
            SheetLayer Layer;
            RgbaPicture& Picture;
            Rect& Bounds;
        } layers[] = {{SheetLayer::Whole, sheet.Tiles[i], sheet.Bounds[i]},
                      {SheetLayer::Wall, sheet.Walls[i], sheet.WallBounds[i]},
                      {SheetLayer::Shadow, sheet.Shadows[i], sheet.ShadowBounds[i]}};
        for (const auto& layer : layers) {
            layer.Picture = RgbaPicture(width, height);
            // Rows are cut to the canvas here, because each must exist in the picture; PutSheetRow
            // cuts the columns.
            const int32_t top = std::max(from.At.y, 0);
            const int32_t bottom = std::min(from.At.y + from.Height, height);
            for (int32_t cy = top; cy < bottom; ++cy) {
                Hold(layer.Bounds, PutSheetRow(from, layer.Layer, cy, layer.Picture.At(0, cy), width), cy);
            }
        }
    }
    return sheet;
}

}  // namespace tesmoral::engine
