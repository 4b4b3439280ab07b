#include "engine/engine_atlas.h"

#include <cmath>
#include <filesystem>

namespace tesmoral::engine {

RgbaPicture EngineAtlas(const TileSheet& sheet) {
    const int32_t w = sheet.Canvas.Width;
    const int32_t h = sheet.Canvas.Height;
    RgbaPicture atlas(w * kSetTileCount, h * 2);
    for (int k = 1; k <= kSetTileCount; ++k) {
        DrawOver(atlas, sheet.Wall(k), (k - 1) * w, kAtlasWallRow * h);
        DrawOver(atlas, sheet.Shadow(k), (k - 1) * w, kAtlasShadowRow * h);
    }
    return atlas;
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

std::string PointNumber(double value) {
    const double whole = std::floor(value);
    if (value == whole) return std::to_string(int64_t(whole));
    // Only whole numbers and halves are asked for.
    return (value < 0 && whole + 1 == 0 ? "-" : "") + std::to_string(int64_t(value < 0 ? whole + 1 : whole)) + ".5";
}

}  // namespace tesmoral::engine
