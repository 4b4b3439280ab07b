#pragma once

#include <array>
#include <cstdint>

#include "engine/rgba_picture.h"
#include "render/rect.h"
#include "render/tile_canvas.h"
#include "render/tile_catalogue.h"
#include "render/tile_set.h"

namespace tesmoral::engine {

// The sixteen tiles of a set (the fifteen and the post) as RGBA pictures on
// the shared canvas, whole and split into the two layers a room is composed
// of.
struct TileSheet {
    TileCanvas Canvas;
    std::array<RgbaPicture, kSetTileCount> Tiles;  // entry k - 1 is tile k, its shadow baked in
    std::array<Rect, kSetTileCount> Bounds{};      // where each tile has opaque pixels
    // The wall pixels alone.
    std::array<RgbaPicture, kSetTileCount> Walls;
    std::array<Rect, kSetTileCount> WallBounds{};
    // The shadow squares alone, moved by the tile's ShadowShift onto the
    // canvas's one checkerboard (kCanvasShadowParity).
    std::array<RgbaPicture, kSetTileCount> Shadows;
    std::array<Rect, kSetTileCount> ShadowBounds{};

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
