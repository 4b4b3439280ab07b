#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/rgba_picture.h"
#include "engine/tile_sheet.h"
#include "render/tile_catalogue.h"

namespace tesmoral::engine {

// The one atlas picture that the map editor's tileset and the Godot tile set
// both use: sixteen columns of the shared canvas and eight rows, each tile of
// a room kit in a column of a wall row, its ground shadow (moved onto the
// canvas's one checkerboard, TileSheet::Shadows) in the same column of the
// row below. A room paints the shadow rows on a layer under the wall rows,
// so shadows never cover a wall and overlapping shadows keep one dither.
//
//   rows 0, 1  the fifteen walls (tile k in column k - 1) and the post (15)
//   rows 2, 3  the doorways and windows (kit_catalogue.h's order, columns
//              0..3) and the floor (column 4, no shadow)
//   rows 4, 5  the low twins of rows 0 and 1, in the same columns
//   rows 6, 7  the low twins of the doorways and windows
inline constexpr int kAtlasColumns = 16;
inline constexpr int kAtlasRows = 8;
inline constexpr int kAtlasWallRow = 0;
inline constexpr int kAtlasShadowRow = 1;
enum class AtlasLayer { Wall = 0, Shadow = 1 };
struct AtlasCell {
    int Column = 0;
    int Row = 0;
    friend bool operator==(const AtlasCell&, const AtlasCell&) = default;
};
// Where tile k (1..41) of a kit and its shadow lie in the atlas.
AtlasCell AtlasCellOf(int k, AtlasLayer layer);
// The tile's number in the atlas counted row by row, as the map editor
// counts the tiles of a single-image tileset.
inline int AtlasIndexOf(int k, AtlasLayer layer) {
    const AtlasCell cell = AtlasCellOf(k, layer);
    return cell.Row * kAtlasColumns + cell.Column;
}
// The atlas's size in pixels for a set on canvas.
inline int32_t AtlasWidth(const TileCanvas& canvas) { return canvas.Width * kAtlasColumns; }
inline int32_t AtlasHeight(const TileCanvas& canvas) { return canvas.Height * kAtlasRows; }

// Puts row y of a set's atlas into row (AtlasWidth RGBA pixels, transparent
// black): every tile of the set, and its shadow, in its cell, as the tile
// sheet lays them on the canvas. The atlas is several megabytes of mostly
// transparent pixels; made row by row as its PNG is encoded, it is never
// held whole.
void PutAtlasRow(const RenderedTileSet& tiles, int32_t y, uint8_t* row);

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

// What a piece's ground is asked for: what stops a body (collision), or what
// stops light (occlusion).
enum class FootprintUse { Collision, Occlusion };

// The ground the solid parts of kit tile k stand on: a wall piece's
// WallFootprint; a doorway's without the opening, which takes the inner half
// of each arm (strips 4..11 of the 16 along the run), so a body passes
// through and light falls through it; a window's whole footprint for
// collision (a window blocks) and without the opening for occlusion (light
// passes). A low twin's is its full piece's; the floor has none.
std::vector<std::array<GroundPoint, 4>> PieceFootprint(int k, int32_t thickness, FootprintUse use);

// A number as the engine files write it: whole numbers without a point,
// halves with ".5".
std::string PointNumber(double value);

}  // namespace tesmoral::engine
