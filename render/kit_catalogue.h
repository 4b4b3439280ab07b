#pragma once

#include <array>
#include <optional>

#include "render/opening_shape.h"
#include "render/tile_catalogue.h"

namespace tesmoral {

// The pieces of a room kit, numbered on from the fifteen walls and the post
// in a rendered tile set:
//
//   1..15  the walls, 16 the post;
//   17, 18 a doorway through the right-facing (tile 1) and the left-facing
//          wall (tile 2); 19, 20 a window through them;
//   21     the floor;
//   22..41 the low twins of pieces 1..20, the same pieces at the low height.
inline constexpr int kDoorwayRightTile = 17;
inline constexpr int kDoorwayLeftTile = 18;
inline constexpr int kWindowRightTile = 19;
inline constexpr int kWindowLeftTile = 20;
// The pieces that stand at the wall height: walls, post, doorways, windows.
inline constexpr int kFullPieceCount = 20;
inline constexpr int kFloorTile = 21;
// The low twin of piece k (1..20) is tile k + kLowTileOffset.
inline constexpr int kLowTileOffset = 21;
inline constexpr int kKitTileCount = 41;

// Tile k of a kit (1..41): number, display name ("Doorway (Right Facing)",
// "Low Corner #1", "Floor", ...), arms (a doorway or window has its straight
// wall's, so that it joins as that wall does; the floor none) and the move
// its picture was drawn with (a low twin's is its full piece's). No tile but
// the fifteen has a file name.
const TileInfo& KitTileInfo(int k);
const std::array<TileInfo, kKitTileCount>& KitTileInfos();

// The low twin of piece k (1..20); a low tile or the floor is its own.
int LowTwinOf(int k);
bool IsLowTile(int k);
// The piece a low tile is the twin of; any other tile is its own.
int FullPieceOf(int k);

// The doorway or window through straight wall 1 or 2.
int OpeningTile(OpeningKind kind, int straightTile);

// What opening tile k has, low twins included: its kind and the straight
// wall it is cut through (1 or 2); nothing for a tile without one.
struct OpeningPiece {
    OpeningKind Kind;
    int StraightTile;
};
std::optional<OpeningPiece> OpeningPieceOf(int k);

}  // namespace tesmoral
