/*
 * Builds one table of names and tile data on first use and answers lookups by tile number from it.
 * Walls, openings and the floor are filled in first, then the low twins are derived from the full
 * pieces. Questions about twins are plain arithmetic on the number, while those about openings
 * search a small list that also feeds the table.
 */
#include "render/kit_catalogue.h"

#include <string>

namespace tesmoral {

namespace {

struct OpeningEntry {
    int Tile;
    OpeningKind Kind;
    int StraightTile;
    const char* Name;
};

constexpr OpeningEntry kOpenings[] = {
    {kDoorwayRightTile, OpeningKind::Doorway, 1, "Doorway (Right Facing)"},
    {kDoorwayLeftTile, OpeningKind::Doorway, 2, "Doorway (Left Facing)"},
    {kWindowRightTile, OpeningKind::Window, 1, "Window (Right Facing)"},
    {kWindowLeftTile, OpeningKind::Window, 2, "Window (Left Facing)"},
};

struct KitTable {
    std::array<std::string, kKitTileCount> Names;
    std::array<TileInfo, kKitTileCount> Infos{};
};

KitTable MakeKitTable() {
    KitTable table;
    for (int k = 1; k <= kSetTileCount; ++k) {
        table.Infos[size_t(k - 1)] = SetTileInfo(k);
        table.Names[size_t(k - 1)] = SetTileInfo(k).DisplayName;
    }
    // An opening takes its arms and shift from the straight wall it cuts through, so tile 17 joins
    // as tile 1 does.
    for (const OpeningEntry& opening : kOpenings) {
        const TileInfo& wall = CatalogueTile(opening.StraightTile);
        table.Names[size_t(opening.Tile - 1)] = opening.Name;
        table.Infos[size_t(opening.Tile - 1)] = TileInfo{opening.Tile, nullptr, nullptr, wall.TileArms, wall.Shift};
    }
    table.Names[kFloorTile - 1] = "Floor";
    table.Infos[kFloorTile - 1] = TileInfo{kFloorTile, nullptr, nullptr, 0, ShiftRule::None};
    // Must follow the loops above, as it copies their entries: piece 17 becomes tile 38, "Low
    // Doorway (Right Facing)". The copy still carries the full piece's number and file name, so
    // both are replaced.
    for (int k = 1; k <= kFullPieceCount; ++k) {
        const int low = k + kLowTileOffset;
        table.Names[size_t(low - 1)] = "Low " + table.Names[size_t(k - 1)];
        table.Infos[size_t(low - 1)] = table.Infos[size_t(k - 1)];
        table.Infos[size_t(low - 1)].Number = low;
        table.Infos[size_t(low - 1)].FileName = nullptr;
    }
    // The names are in place, and stay where they are, before the infos point at them.
    for (size_t i = 0; i < table.Infos.size(); ++i) table.Infos[i].DisplayName = table.Names[i].c_str();
    return table;
}

const KitTable& Table() {
    static const KitTable table = MakeKitTable();
    return table;
}

}  // namespace

// Tile numbers start at 1; for k = 0 the index wraps to a huge value and at() throws
// std::out_of_range.
const TileInfo& KitTileInfo(int k) { return Table().Infos.at(size_t(k - 1)); }

const std::array<TileInfo, kKitTileCount>& KitTileInfos() { return Table().Infos; }

int LowTwinOf(int k) { return k >= 1 && k <= kFullPieceCount ? k + kLowTileOffset : k; }

// The offset equals the floor's own number, 21, so the strict comparison keeps the floor out.
bool IsLowTile(int k) { return k > kLowTileOffset && k <= kKitTileCount; }

int FullPieceOf(int k) { return IsLowTile(k) ? k - kLowTileOffset : k; }

int OpeningTile(OpeningKind kind, int straightTile) {
    for (const OpeningEntry& opening : kOpenings) {
        if (opening.Kind == kind && opening.StraightTile == straightTile) return opening.Tile;
    }
    // 0 is no tile number, so it marks a wall that has no such opening.
    return 0;
}

// Low twins are first brought back to their full piece: tile 40 becomes 19, a window through wall
// 1.
std::optional<OpeningPiece> OpeningPieceOf(int k) {
    const int full = FullPieceOf(k);
    for (const OpeningEntry& opening : kOpenings) {
        if (opening.Tile == full) return OpeningPiece{opening.Kind, opening.StraightTile};
    }
    return std::nullopt;
}

}  // namespace tesmoral
