#include "render/tile_set.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "render/post_tile.h"
#include "render/renderer.h"

namespace tesmoral {

RenderedTileSet::RenderedTileSet(const WallSettings& settings, const TileCanvas& canvas,
                                 std::vector<RenderedTile> tiles) {
    static std::atomic<uint64_t> made{0};
    auto contents = std::make_shared<Contents>();
    contents->Settings = settings;
    contents->Canvas = canvas;
    contents->Tiles = std::move(tiles);
    for (RenderedTile& tile : contents->Tiles) tile.ShadowShift = ShadowShiftOnCanvas(tile);
    contents->Serial = ++made;
    contents_ = std::move(contents);
}

const WallSettings& RenderedTileSet::Settings() const {
    static const WallSettings none{};
    return contents_ != nullptr ? contents_->Settings : none;
}

const TileCanvas& RenderedTileSet::Canvas() const {
    static const TileCanvas none{};
    return contents_ != nullptr ? contents_->Canvas : none;
}

int32_t ShadowShiftOnCanvas(const RenderedTile& tile) {
    // The dither is one checkerboard across a tile's picture, so its first
    // square tells the parity of all of them.
    bool found = false;
    bool onParity = true;
    int32_t leftmost = tile.Width;
    for (int32_t y = 0; y < tile.Height; ++y) {
        const Cell* row = tile.Row(y);
        // Most rows hold no square left of the leftmost so far: one pass of
        // ors over them (which the compiler does many cells at a time)
        // rules that out before any cell is looked at alone.
        Cell any = 0;
        for (int32_t x = 0; x < leftmost; ++x) any |= row[x];
        if (!IsShadowCell(any)) continue;
        int32_t x = 0;
        while (!IsShadowCell(row[x])) ++x;
        if (!found) onParity = ((x + tile.At.x + y + tile.At.y) & 1) == kCanvasShadowParity;
        found = true;
        leftmost = x;
    }
    if (!found || onParity) return 0;
    return tile.At.x + leftmost > 0 ? -1 : 1;
}

RenderedTileSet CaptureTileSet(const Renderer& renderer) {
    const int32_t w = renderer.TileWidth();
    const int32_t v = renderer.TileHeight();
    if (w <= 0 || v <= 0) return RenderedTileSet();
    WallSettings settings;
    settings.Height = renderer.WallHeightValue();
    settings.Thickness = renderer.WallThicknessValue();
    settings.Shadows = renderer.Shadows();
    settings.ShadowLength = renderer.ShadowLengthValue();
    const TileCanvas canvas = MakeTileCanvas(w, v, settings.Height, settings.Thickness);
    std::vector<RenderedTile> tiles(kSetTileCount);
    for (int k = 1; k <= kTileCount; ++k) {
        RenderedTile& tile = tiles[size_t(k - 1)];
        tile.Number = k;
        tile.Width = w;
        tile.Height = v;
        tile.At = canvas.Placement[size_t(k - 1)];
        tile.Cells.resize(size_t(w) * size_t(v));
        // The slot's W x V cells (the row below the tiles is not part of a tile).
        const int32_t left = renderer.SlotRect(k).left;
        for (int32_t y = 0; y < v; ++y) {
            std::memcpy(tile.Cells.data() + size_t(y) * size_t(w), renderer.imgJunctionSet.Row(y) + left,
                        size_t(w) * sizeof(Cell));
        }
    }
    // The post, drawn on a surface of its own by the same steps; the strip
    // has no slot for it.
    const Surface post = DrawPostTile(renderer);
    RenderedTile& tile = tiles[size_t(kPostTile - 1)];
    tile.Number = kPostTile;
    tile.Width = w;
    tile.Height = v;
    tile.At = canvas.Placement[size_t(kPostTile - 1)];
    tile.Cells.resize(size_t(w) * size_t(v));
    for (int32_t y = 0; y < v; ++y) {
        std::memcpy(tile.Cells.data() + size_t(y) * size_t(w), post.Row(y), size_t(w) * sizeof(Cell));
    }
    return RenderedTileSet(settings, canvas, std::move(tiles));
}

}  // namespace tesmoral
