#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/colour.h"
#include "render/rect.h"
#include "render/tile_canvas.h"
#include "render/wall_settings.h"

namespace tesmoral {

class Renderer;

// One tile of a rendered set: its picture, cell for cell as the pass drew
// it (colour, ink, and whether the ink is a shadow's), and where the picture
// lies on the shared canvas.
struct RenderedTile {
    int Number = 0;       // 1..15, as the catalogue numbers it, or 16 for the post
    int32_t Width = 0;    // the picture's size, W x V for the wall tiles
    int32_t Height = 0;
    Point At;             // the picture's top-left corner on the canvas
    std::vector<Cell> Cells;  // Width x Height, rows top to bottom
    // Columns by which a room moves this tile's shadow squares, so that they
    // lie on the canvas's one checkerboard (ShadowShiftOnCanvas); set by
    // RenderedTileSet.
    int32_t ShadowShift = 0;

    const Cell* Row(int32_t y) const { return Cells.data() + size_t(y) * size_t(Width); }
    Cell CellAt(int32_t x, int32_t y) const { return Cells[size_t(y) * size_t(Width) + size_t(x)]; }
};

// The tiles of one pass as a value: what the engine writers, the room layout
// and drawing, the exporter and the window's export take, instead of the
// renderer's preview strip. Copies share the same read-only tiles, so handing
// a set around costs nothing; a set never changes once made.
class RenderedTileSet {
public:
    // A set with no tiles (before the first pass).
    RenderedTileSet() = default;
    RenderedTileSet(const WallSettings& settings, const TileCanvas& canvas, std::vector<RenderedTile> tiles);

    bool Empty() const { return contents_ == nullptr || contents_->Tiles.empty(); }
    // The settings the tiles were rendered at; ShadowLength is the S the
    // tiles were drawn with, 0 under ShadowType::NoShadows.
    const WallSettings& Settings() const;
    const TileCanvas& Canvas() const;
    int Count() const { return Empty() ? 0 : int(contents_->Tiles.size()); }
    // Tile k, 1..Count(): the fifteen, then the post (kPostTile).
    const RenderedTile& Tile(int k) const { return contents_->Tiles[size_t(k - 1)]; }

    // A number that differs between any two sets made in this process
    // (copies share it), for caches of what was read from a set's tiles.
    uint64_t Serial() const { return Empty() ? 0 : contents_->Serial; }

private:
    struct Contents {
        WallSettings Settings;
        TileCanvas Canvas;
        std::vector<RenderedTile> Tiles;
        uint64_t Serial = 0;
    };
    std::shared_ptr<const Contents> contents_;
};

// Which pixels of a tile are what.
constexpr bool IsWallCell(Cell c) { return HasInk(c) && !IsShadowCell(c); }

// The checkerboard every shadow square of a composed room lies on: canvas
// pixels (x, y) with (x + y) % 2 == kCanvasShadowParity. A tile's dither is
// fixed to its own picture, and the canvas moves five pictures; tiles 12 and
// 15 always, and tile 10 at an odd thickness, land on the other parity. Cell
// steps on the map are (32, 16), even, and the junction is one canvas pixel,
// so a parity fixed on the canvas is fixed on the whole map.
inline constexpr int32_t kCanvasShadowParity = 0;

// The columns to move a tile's shadow squares by to put them on that
// checkerboard: 0 for a tile without shadow or already on it, otherwise -1
// (one column towards the wall, which is drawn over its own shadow's first
// column), or +1 where the shadow already starts in the canvas's first
// column. Either way the moved squares stay on the canvas.
int32_t ShadowShiftOnCanvas(const RenderedTile& tile);

// The fifteen tiles of a renderer's last pass, cut from its preview strip
// and placed on the shared canvas, and the post (DrawPostTile) as tile 16,
// its junction on the same canvas pixel. Take it right after the pass: the
// post is drawn from the renderer's texture and settings as they are then.
// Before the first pass: an empty set.
RenderedTileSet CaptureTileSet(const Renderer& renderer);

}  // namespace tesmoral
