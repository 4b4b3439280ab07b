#pragma once

#include <array>
#include <cstdint>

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

}  // namespace tesmoral::engine
