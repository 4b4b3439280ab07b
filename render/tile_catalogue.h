#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tesmoral {

constexpr int kTileCount = 15;

// The post: the piece of wall where no wall joins, a column as thick as the
// wall each way, standing on the junction. It belongs to a rendered tile set
// (tile 16) and to the rooms and engine files made from it, but not to the
// preview strip or the loose tile files, which stay fifteen.
constexpr int kPostTile = 16;
// The tiles of a rendered set: the fifteen and the post.
constexpr int kSetTileCount = 16;

// The four arms a wall tile can have, as directions on the screen. On an
// isometric map an arm up-right points at cell (x, y - 1), down-right at
// (x + 1, y), down-left at (x, y + 1) and up-left at (x - 1, y).
enum Arm : uint8_t {
    kArmUpRight = 1,
    kArmDownRight = 2,
    kArmDownLeft = 4,
    kArmUpLeft = 8,
};
using Arms = uint8_t;  // a set of Arm bits; the fifteen tiles are the fifteen non-empty sets

// How a tile's picture is drawn relative to the shared junction point (where
// the centre lines of the arms meet on the ground), in pixels. Most tiles
// carry it at one pixel; five are drawn moved left or up inside their tile.
struct TileShift {
    int32_t Left = 0;
    int32_t Up = 0;
    friend bool operator==(const TileShift&, const TileShift&) = default;
};

// Which of the recipes' moves a tile's picture went through.
enum class ShiftRule : uint8_t {
    None,
    Corner3,    // 16 - T columns left
    Corner4,    // 8 - R rows up, R the half thickness
    Up7,        // 7 rows up
    Left14,     // 14 columns left
    Left14Up7,  // both
};

struct TileInfo {
    int Number;               // 1..15, 16 for the post
    const char* FileName;     // "junct01.bmp" ..; none (nullptr) for the post
    const char* DisplayName;  // as the save dialog lists it
    Arms TileArms;
    ShiftRule Shift;
};

// The fifteen tiles in tile order; entry k - 1 is tile k.
const std::array<TileInfo, kTileCount>& TileCatalogue();

// Tile k (1..15).
const TileInfo& CatalogueTile(int k);

// The post: number 16, "Post", no arms, drawn unmoved, no file of its own.
const TileInfo& PostTileInfo();

// Tile k of a rendered set (1..16): the catalogue's tile, or the post.
const TileInfo& SetTileInfo(int k);

// The sixteen tiles of a rendered set in tile order; entry k - 1 is tile k.
const std::array<TileInfo, kSetTileCount>& SetTileInfos();

// The tile with exactly these arms (1..15), or 0 for no arms.
int TileWithArms(Arms arms);

// The tile of a set that a wall cell with these arms gets: the catalogue's
// tile (1..15), or the post (16) for a wall with no arms.
int SetTileWithArms(Arms arms);

// The half thickness R: T / 2 rounded to the nearest integer, halves to even.
// The fourth corner is lifted by 8 - R rows.
int32_t HalfThickness(int32_t t);

// Where tile's picture lies relative to the shared junction, at thickness T.
TileShift ShiftOf(const TileInfo& tile, int32_t thickness);

// File name of tile k (1..15): "junct01.bmp" .. "junct15.bmp".
std::string TileFileName(int k);

}  // namespace tesmoral
