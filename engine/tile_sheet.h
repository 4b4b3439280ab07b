#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/rgba_picture.h"
#include "render/rect.h"
#include "render/tile_canvas.h"
#include "render/kit_catalogue.h"
#include "render/tile_catalogue.h"
#include "render/tile_set.h"

namespace tesmoral::engine {

// The tiles of a set (the fifteen and the post, and the rest of the room kit
// where the set is one) as RGBA pictures on the shared canvas, whole and
// split into the two layers a room is composed of. The floor's pixels are on
// its wall layer: a room paints it on a layer of its own under the others.
struct TileSheet {
    TileCanvas Canvas;
    int Count = 0;  // tiles 1..Count are here; the rest are empty
    
    std::array<RgbaPicture, kKitTileCount> Tiles;  // entry k - 1 is tile k, its shadow baked in
    std::array<Rect, kKitTileCount> Bounds{};      // where each tile has opaque pixels
    // The wall pixels alone.
    std::array<RgbaPicture, kKitTileCount> Walls;
    std::array<Rect, kKitTileCount> WallBounds{};
    // The shadow squares alone, moved by the tile's ShadowShift onto the
    // canvas's one checkerboard (kCanvasShadowParity).
    std::array<RgbaPicture, kKitTileCount> Shadows;
    std::array<Rect, kKitTileCount> ShadowBounds{};

    const RgbaPicture& Tile(int k) const { return Tiles.at(size_t(k - 1)); }
    const RgbaPicture& Wall(int k) const { return Walls.at(size_t(k - 1)); }
    const RgbaPicture& Shadow(int k) const { return Shadows.at(size_t(k - 1)); }
};

// Lays each tile of a set on the shared canvas: ink (wall pixels and black
// shadow squares) opaque with its colour, the rest transparent black; the
// same split into walls and phase-fixed shadows. Throws RenderError for an
// empty set.
TileSheet MakeTileSheet(const RenderedTileSet& tiles);

// The same for the listed tiles only (numbers outside 1..Count are left
// out): the others are empty pictures with empty bounds, so a room composed
// from the sheet must use only those. Each picture is a canvas of fresh
// memory, and a room uses a few of a kit's pieces.
TileSheet MakeTileSheet(const RenderedTileSet& tiles, const std::vector<int>& pieces);

// The layers of a tile on the sheet.
enum class SheetLayer {
    Whole,   // TileSheet::Tiles
    Wall,    // TileSheet::Walls
    Shadow,  // TileSheet::Shadows
};

// Columns first..last - 1 of a row.
struct ColumnSpan {
    int32_t First = 0;
    int32_t Last = 0;
    bool Empty() const { return Last <= First; }
};

// Puts the pixels of one layer of a tile on row canvasY of the shared
// canvas into row (the canvas's width of RGBA pixels), as the sheet's
// pictures hold them, and says which columns it put; the row's other pixels
// are left as they are.
ColumnSpan PutSheetRow(const RenderedTile& tile, SheetLayer layer, int32_t canvasY, uint8_t* row, int32_t canvasWidth);

}  // namespace tesmoral::engine
