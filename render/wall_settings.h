#pragma once

#include <cstdint>

namespace tesmoral {

class Renderer;

// The shadow type, held by the window as the check marks of its three
// Shadow Type menu items; exactly one is chosen.
enum class ShadowType { NoShadows, AdjacentWalls, StandAlone };

// What a user sets for a wall set: the three scroll bars and the shadow type.
// The defaults and ranges are those of the window's bars; the exporter, the
// tests, the benchmarks and the fuzzer all start from here.
struct WallSettings {
    static constexpr int32_t kDefaultHeight = 64;
    static constexpr int32_t kMinHeight = 16;
    static constexpr int32_t kMaxHeight = 132;
    static constexpr int32_t kDefaultThickness = 3;
    static constexpr int32_t kMinThickness = 1;
    static constexpr int32_t kMaxThickness = 16;
    static constexpr int32_t kDefaultShadowLength = 32;
    static constexpr int32_t kMinShadowLength = 32;
    static constexpr int32_t kMaxShadowLength = 132;
    // Gap between two slots of the preview strip.
    static constexpr int32_t kTileSpacing = 10;

    int32_t Height = kDefaultHeight;
    int32_t Thickness = kDefaultThickness;
    int32_t ShadowLength = kDefaultShadowLength;  // the bar's value; S is 0 under No Shadows
    ShadowType Shadows = ShadowType::StandAlone;

    friend bool operator==(const WallSettings&, const WallSettings&) = default;
};

// Puts a renderer into the state the window leaves after opening a texture
// and moving the bars to these settings: tile spacing, the mirrors H, T and S
// (S 0 under No Shadows), the bar positions the face projection reads, and
// the texture scaled again to the height. The texture itself (imgImported)
// is whatever the renderer holds.
void ApplySettings(Renderer& renderer, const WallSettings& settings);

}  // namespace tesmoral
