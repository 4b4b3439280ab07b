// Feeds arbitrary bytes to the BMP reader; whatever loads is scaled and run
// through a full pass, so that every stage behind the reader sees it too.
#include <cstddef>
#include <cstdint>

#include "render/bmp_reader.h"
#include "render/render_error.h"
#include "render/renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tesmoral::Picture picture;
    try {
        picture = tesmoral::ReadBmp(data, size);
    } catch (const tesmoral::RenderError&) {
        return 0;
    }
    static tesmoral::Renderer renderer;
    // The settings come from the input's last bytes so that the pass runs at
    // many heights and thicknesses, shadow types included.
    const uint8_t a = size > 0 ? data[size - 1] : 0;
    const uint8_t b = size > 1 ? data[size - 2] : 0;
    renderer.imgImported = std::move(picture);
    tesmoral::WallSettings settings;
    settings.Height = tesmoral::WallSettings::kMinHeight + a % 117;
    settings.Thickness = tesmoral::WallSettings::kMinThickness + b % 16;
    settings.Shadows = static_cast<tesmoral::ShadowType>(b / 16 % 3);
    settings.ShadowLength = tesmoral::WallSettings::kMinShadowLength + a % 101;
    tesmoral::ApplySettings(renderer, settings);
    renderer.CreateWallSet();
    return 0;
}
