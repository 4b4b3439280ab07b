#include "engine/engine_atlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "render/kit_catalogue.h"

namespace tesmoral::engine {

AtlasCell AtlasCellOf(int k, AtlasLayer layer) {
    const int index = IsLowTile(k) ? k - kLowTileOffset - 1 : k - 1;
    const int firstRow = IsLowTile(k) ? kAtlasRows / 2 : 0;
    return AtlasCell{index % kAtlasColumns, firstRow + 2 * (index / kAtlasColumns) + int(layer)};
}

void PutAtlasRow(const RenderedTileSet& tiles, int32_t y, uint8_t* row) {
    const int32_t w = tiles.Canvas().Width;
    const int32_t h = tiles.Canvas().Height;
    if (w <= 0 || h <= 0) return;
    const int atlasRow = y / h;
    const int32_t canvasY = y % h;
    const int count = std::min(tiles.Count(), kKitTileCount);
    for (int k = 1; k <= count; ++k) {
        for (const auto& [layer, sheetLayer] : {std::pair{AtlasLayer::Wall, SheetLayer::Wall},
                                               std::pair{AtlasLayer::Shadow, SheetLayer::Shadow}}) {
            const AtlasCell cell = AtlasCellOf(k, layer);
            if (cell.Row != atlasRow) continue;
            PutSheetRow(tiles.Tile(k), sheetLayer, canvasY, row + size_t(cell.Column) * size_t(w) * 4, w);
        }
    }
}

std::string AtlasFileFor(const std::string& file) {
    return std::filesystem::path(file).replace_extension(".png").string();
}

std::vector<std::array<GroundPoint, 4>> WallFootprint(Arms arms, int32_t thickness) {
    // Each layer of a face lies two rows below the one before it in the same
    // columns, so T layers stand on a band 2T rows high: T on either side
    // of the arm's ground line.
    const double half = thickness;
    struct ArmEnd {
        Arm Which;
        double X, Y;
    };
    constexpr ArmEnd kEnds[] = {
        {kArmUpRight, 16, -8}, {kArmDownRight, 16, 8}, {kArmDownLeft, -16, 8}, {kArmUpLeft, -16, -8}};
    std::vector<std::array<GroundPoint, 4>> quads;
    if (arms == 0) {
        // Both arms' bands, |y + x / 2| <= T and |y - x / 2| <= T, cross here.
        const double across = 2.0 * thickness;
        quads.push_back({GroundPoint{0, -half}, GroundPoint{across, 0}, GroundPoint{0, half}, GroundPoint{-across, 0}});
        return quads;
    }
    for (const ArmEnd& end : kEnds) {
        if ((arms & end.Which) == 0) continue;
        quads.push_back({GroundPoint{0, -half}, GroundPoint{end.X, end.Y - half}, GroundPoint{end.X, end.Y + half},
                         GroundPoint{0, half}});
    }
    return quads;
}

std::vector<std::array<GroundPoint, 4>> PieceFootprint(int k, int32_t thickness, FootprintUse use) {
    if (FullPieceOf(k) == kFloorTile) return {};
    const TileInfo& info = KitTileInfo(k);
    std::vector<std::array<GroundPoint, 4>> quads = WallFootprint(info.TileArms, thickness);
    const std::optional<OpeningPiece> opening = OpeningPieceOf(k);
    if (!opening || (opening->Kind == OpeningKind::Window && use == FootprintUse::Collision)) return quads;
    // Each arm's quad runs from the junction to the cell edge: keep its
    // outer half, from the middle of each long side on.
    for (auto& quad : quads) {
        quad[0] = GroundPoint{(quad[0].X + quad[1].X) / 2, (quad[0].Y + quad[1].Y) / 2};
        quad[3] = GroundPoint{(quad[3].X + quad[2].X) / 2, (quad[3].Y + quad[2].Y) / 2};
    }
    return quads;
}

std::string PointNumber(double value) {
    const double whole = std::floor(value);
    if (value == whole) return std::to_string(int64_t(whole));
    // Only whole numbers and halves are asked for.
    return (value < 0 && whole + 1 == 0 ? "-" : "") + std::to_string(int64_t(value < 0 ? whole + 1 : whole)) + ".5";
}

}  // namespace tesmoral::engine
