#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/colour.h"
#include "render/picture.h"
#include "render/rect.h"
#include "render/tile_canvas.h"
#include "render/wall_settings.h"

namespace tesmoral {

class Renderer;

// One tile of a rendered set: its picture, cell for cell as the pass drew
// it (colour, ink, and whether the ink is a shadow's), and where the picture
// lies on the shared canvas.
struct RenderedTile {
    int Number = 0;       // 1..15, as the catalogue numbers it, 16 the post, 17..41 the kit's pieces (kit_catalogue.h)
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
    // A whole kit: tiles 1..41, its low twins rendered at lowSettings.
    RenderedTileSet(const WallSettings& settings, const WallSettings& lowSettings, const TileCanvas& canvas,
                    std::vector<RenderedTile> tiles);

    bool Empty() const { return contents_ == nullptr || contents_->Tiles.empty(); }
    // The settings the tiles were rendered at; ShadowLength is the S the
    // tiles were drawn with, 0 under ShadowType::NoShadows.
    const WallSettings& Settings() const;
    const TileCanvas& Canvas() const;
    int Count() const { return Empty() ? 0 : int(contents_->Tiles.size()); }
    // Tile k, 1..Count(): the fifteen, then the post (kPostTile), then the
    // kit's pieces in kit_catalogue.h's order.
    const RenderedTile& Tile(int k) const { return contents_->Tiles[size_t(k - 1)]; }
    // Whether the set holds tile k with a picture: 1..Count(), and not left
    // out as empty (KitOptions).
    bool Has(int k) const { return k >= 1 && k <= Count() && Tile(k).Width > 0; }
    // Whether the set holds every piece of a room kit (kKitTileCount tiles,
    // none left out).
    bool IsKit() const;
    // The settings the low twins were rendered at: the height is the low
    // height, the shadow length shortened in proportion. The set's own
    // settings for a set that is no kit.
    const WallSettings& LowSettings() const;

    // A number that differs between any two sets made in this process
    // (copies share it), for caches of what was read from a set's tiles.
    uint64_t Serial() const { return Empty() ? 0 : contents_->Serial; }

private:
    struct Contents {
        WallSettings Settings;
        WallSettings LowSettings;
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

// What a room kit is made with beyond the renderer's pass.
struct KitOptions {
    // The height of the low twins, kMinHeight .. the wall height (a larger
    // one is the wall height, a smaller one kMinHeight).
    int32_t LowHeight = WallSettings::kMinHeight;
    // The floor's texture; nullptr or an empty picture: the plain floor.
    const Picture* FloorTexture = nullptr;
    // Whether to render the low twins at all: a viewer that shows no low
    // wall leaves them out (a pass of its own at the low height, and twenty
    // tiles more to copy), and gets a set of the first 21 tiles, no kit.
    bool LowTwins = true;
    // Whether to render the low twins on a thread of their own while this
    // one cuts the other pieces: for a caller that captures once (the
    // exporter), which makes the low twins' renderer anew anyway. One that
    // captures after every pass leaves it false and keeps that renderer from
    // one capture to the next (it is kept per thread).
    bool LowTwinsOnThread = false;
    // Whether to draw the doorways and windows: a viewer whose room has none
    // leaves them out (four pictures of a tile's size, every pass), and gets
    // them as empty tiles (0 x 0), no kit.
    bool Openings = true;
};

// The low twins' settings for a set at settings: height LowHeight (clamped
// as KitOptions says), shadow length S x low / H rounded, at least 1, so the
// lower wall casts the shorter shadow.
WallSettings LowWallSettings(const WallSettings& settings, int32_t lowHeight);

// The whole room kit of a renderer's last pass, every piece with its
// junction on the same pixel of the shared canvas: the fifteen tiles cut
// from its preview strip, the post (DrawPostTile) as tile 16, the doorways
// and windows (DrawOpeningTile), the floor (DrawFloorTile), and the low twins
// of the first twenty, rendered by a pass of their own at the low height from
// the bottom rows of this pass's scaled texture, so that a low wall is the
// foot of the full wall, its courses where the full wall has them (unless
// kit.LowTwins is false: then the set ends with the floor). Take it
// right after the pass: the pieces are drawn from the renderer's texture and
// settings as they are then. Before the first pass: an empty set.
RenderedTileSet CaptureTileSet(const Renderer& renderer, const KitOptions& kit = {});

}  // namespace tesmoral
