#include "render/tile_catalogue.h"


namespace tesmoral {

int32_t HalfThickness(int32_t t) {
    // t / 2 rounded to the nearest integer, an exact half to the even
    // neighbour: for odd t the half lies between floor(t / 2) and the next.
    const int32_t down = t >> 1;  // floor(t / 2)
    if ((t & 1) == 0) return down;
    return (down & 1) == 0 ? down : down + 1;
}

namespace {

constexpr Arms kUR = kArmUpRight;
constexpr Arms kDR = kArmDownRight;
constexpr Arms kDL = kArmDownLeft;
constexpr Arms kUL = kArmUpLeft;

// The right-facing wall rises to the right (arms up-right and down-left), the
// left-facing wall falls to the right (up-left and down-right); the tees add
// one arm to one of them, the corners join two neighbouring arms, and the half
// walls are one end of a straight wall.
constexpr std::array<TileInfo, kTileCount> kCatalogue = {{
    {1, "junct01.bmp", "Right Facing Wall", kUR | kDL, ShiftRule::None},
    {2, "junct02.bmp", "Left Facing Wall", kUL | kDR, ShiftRule::None},
    {3, "junct03.bmp", "Tee Junction #1", kUR | kDL | kUL, ShiftRule::None},
    {4, "junct04.bmp", "Tee Junction #2", kUL | kDR | kUR, ShiftRule::None},
    {5, "junct05.bmp", "Tee Junction #3", kUR | kDL | kDR, ShiftRule::None},
    {6, "junct06.bmp", "Tee Junction #4", kUL | kDR | kDL, ShiftRule::None},
    {7, "junct07.bmp", "X Junction", kUR | kDR | kDL | kUL, ShiftRule::None},
    {8, "junct08.bmp", "Corner #1", kUL | kDL, ShiftRule::None},
    {9, "junct09.bmp", "Corner #2", kUL | kUR, ShiftRule::None},
    {10, "junct10.bmp", "Corner #3", kUR | kDR, ShiftRule::Corner3},
    {11, "junct11.bmp", "Corner #4", kDL | kDR, ShiftRule::Corner4},
    {12, "junct12.bmp", "Half Wall #1", kDL, ShiftRule::Up7},
    {13, "junct13.bmp", "Half Wall #2", kUL, ShiftRule::None},
    {14, "junct14.bmp", "Half Wall #3", kUR, ShiftRule::Left14},
    {15, "junct15.bmp", "Half Wall #4", kDR, ShiftRule::Left14Up7},
}};

constexpr TileInfo kPost = {kPostTile, nullptr, "Post", 0, ShiftRule::None};

constexpr std::array<TileInfo, kSetTileCount> SetTiles() {
    std::array<TileInfo, kSetTileCount> tiles{};
    for (size_t i = 0; i < kCatalogue.size(); ++i) tiles[i] = kCatalogue[i];
    tiles[kPostTile - 1] = kPost;
    return tiles;
}

constexpr std::array<TileInfo, kSetTileCount> kSetTiles = SetTiles();

}  // namespace

const std::array<TileInfo, kTileCount>& TileCatalogue() { return kCatalogue; }

const TileInfo& CatalogueTile(int k) { return kCatalogue.at(size_t(k - 1)); }

const TileInfo& PostTileInfo() { return kPost; }

const TileInfo& SetTileInfo(int k) { return kSetTiles.at(size_t(k - 1)); }

const std::array<TileInfo, kSetTileCount>& SetTileInfos() { return kSetTiles; }

int TileWithArms(Arms arms) {
    for (const TileInfo& tile : kCatalogue)
        if (tile.TileArms == arms) return tile.Number;
    return 0;
}

int SetTileWithArms(Arms arms) { return arms == 0 ? kPostTile : TileWithArms(arms); }

TileShift ShiftOf(const TileInfo& tile, int32_t thickness) {
    switch (tile.Shift) {
        case ShiftRule::None: return {};
        case ShiftRule::Corner3: return {16 - thickness, 0};
        case ShiftRule::Corner4: return {0, 8 - HalfThickness(thickness)};
        case ShiftRule::Up7: return {0, 7};
        case ShiftRule::Left14: return {14, 0};
        case ShiftRule::Left14Up7: return {14, 7};
    }
    return {};
}

std::string TileFileName(int k) { return CatalogueTile(k).FileName; }

}  // namespace tesmoral
