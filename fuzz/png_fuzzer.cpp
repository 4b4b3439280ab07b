// Feeds arbitrary bytes to the PNG texture reader; whatever loads is scaled
// and run through a full pass, as the BMP harness does.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_settings.h"
#include "render/render_error.h"
#include "render/renderer.h"
#include "render_png/png_texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tesmoral::Picture picture;
    try {
        picture = tesmoral::ReadPngTexture(data, size);
    } catch (const tesmoral::RenderError&) {
        return 0;
    }
    static tesmoral::Renderer renderer;
    // The settings come from the picture's first pixel, so that the pass runs
    // at many heights and thicknesses, shadow types included.
    const uint32_t first = picture.Pixels.empty() ? 0 : picture.Pixels[0];
    const uint8_t a = uint8_t(first);
    const uint8_t b = uint8_t(first >> 8);
    renderer.imgImported = std::move(picture);
    tesmoral::ApplySettings(renderer, tesmoral::fuzz::SettingsFromBytes(a, b));
    renderer.CreateWallSet();
    return 0;
}
