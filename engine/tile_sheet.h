#pragma once

#include <array>
#include <cstdint>

#include "engine/rgba_picture.h"
#include "render/rect.h"
#include "render/tile_canvas.h"
#include "render/tile_catalogue.h"
#include "render/tile_set.h"

namespace tesmoral::engine {

// The fifteen tiles of a set as RGBA pictures on the shared canvas.
struct TileSheet {
    TileCanvas Canvas;
    std::array<RgbaPicture, kTileCount> Tiles;  // entry k - 1 is tile k
    std::array<Rect, kTileCount> Bounds{};      // where each tile has opaque pixels

    const RgbaPicture& Tile(int k) const { return Tiles.at(size_t(k - 1)); }
};

// Lays each tile of a set on the shared canvas: ink (wall pixels and black
// shadow squares) opaque with its colour, the rest transparent black.
// Throws RenderError for an empty set.
TileSheet MakeTileSheet(const RenderedTileSet& tiles);

}  // namespace tesmoral::engine
