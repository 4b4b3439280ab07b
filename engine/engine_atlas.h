#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/rgba_picture.h"
#include "engine/tile_sheet.h"
#include "render/tile_catalogue.h"

namespace tesmoral::engine {

// The one atlas picture that the map editor's tileset and the Godot tile set
// both use: sixteen columns of the shared canvas and two rows. Row 0 holds
// the wall tiles without their shadows (tile k in column k - 1, the post
// last, in column 15), row 1 the
// ground shadow of the same tile, moved onto the canvas's one checkerboard
// (TileSheet::Shadows). A room paints the shadow row on a layer under the
// wall row, so shadows never cover a wall and overlapping shadows keep one
// dither.
inline constexpr int kAtlasWallRow = 0;
inline constexpr int kAtlasShadowRow = 1;
RgbaPicture EngineAtlas(const TileSheet& sheet);

// The atlas picture beside a tileset or resource file: same folder and
// stem, ".png". A tileset and a Godot resource of the same stem in the same
// folder share it.
std::string AtlasFileFor(const std::string& file);

// A point on the ground relative to a tile's junction, in pixels.
struct GroundPoint {
    double X = 0;
    double Y = 0;
};

// The ground a wall of thickness T stands on, relative to its junction: one
// quadrilateral per arm, from the junction to the middle of the cell edge the
// arm reaches ((+-16, +-8) pixels away), 2T rows high as the wall's layers
// are (each lies two rows below the one before it), centred on the arm's
// ground line. Arms in the order up-right, down-right, down-left, up-left.
// A wall with no arms (the post) stands on the T x T square at the junction
// where the arms' quadrilaterals would meet: the diamond (0, -T), (2T, 0),
// (0, T), (-2T, 0); at T = 16 the whole cell.
std::vector<std::array<GroundPoint, 4>> WallFootprint(Arms arms, int32_t thickness);

// A number as the engine files write it: whole numbers without a point,
// halves with ".5".
std::string PointNumber(double value);

}  // namespace tesmoral::engine
