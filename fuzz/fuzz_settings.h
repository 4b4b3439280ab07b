#pragma once

// The wall settings a fuzz input runs its pass at, shared by both harnesses.

#include <cstdint>

#include "render/wall_settings.h"

namespace tesmoral::fuzz {

// Settings from two bytes of the input: a picks the height and the shadow
// length, b the thickness and the shadow type, each over the bars' whole
// range.
inline WallSettings SettingsFromBytes(uint8_t a, uint8_t b) {
    WallSettings settings;
    settings.Height = WallSettings::kMinHeight + a % (WallSettings::kMaxHeight - WallSettings::kMinHeight + 1);
    settings.Thickness =
        WallSettings::kMinThickness + b % (WallSettings::kMaxThickness - WallSettings::kMinThickness + 1);
    settings.Shadows = static_cast<ShadowType>(b / 16 % 3);
    settings.ShadowLength =
        WallSettings::kMinShadowLength + a % (WallSettings::kMaxShadowLength - WallSettings::kMinShadowLength + 1);
    return settings;
}

}  // namespace tesmoral::fuzz
