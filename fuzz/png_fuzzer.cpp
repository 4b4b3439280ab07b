// Feeds arbitrary bytes to the PNG texture reader; whatever loads is scaled
// and run through a full pass, as the BMP harness does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_settings.h"
#include "render/render_error.h"
#include "render/renderer.h"
#include "png_texture/png_texture.h"

namespace {

// The bytes of a file of size bytes that the picture file loader reads: a
// first piece, then as far as PngReach asks, never more than it says.
size_t LoadedBytes(const uint8_t* data, size_t size, size_t firstPiece) {
    uint64_t have = std::min<uint64_t>(firstPiece, size);
    for (;;) {
        const uint64_t want = tesmoral::PngReach(data, size_t(have), size);
        if (want <= have) return size_t(want);
        have = std::min<uint64_t>(want, size);
    }
}

// The message, or the pixels as text, that reading the bytes gives.
std::string Outcome(const uint8_t* data, size_t size) {
    try {
        const tesmoral::Picture picture = tesmoral::ReadPngTexture(data, size);
        return std::string(reinterpret_cast<const char*>(picture.Pixels.data()),
                           picture.Pixels.size() * sizeof(picture.Pixels[0]));
    } catch (const tesmoral::RenderError& error) {
        return error.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A file gives the same outcome from the bytes the loader reads of it as
    // from all its bytes (small first pieces, so that the loader's steps run).
    const size_t loaded = LoadedBytes(data, size, 64);
    if (loaded < size && Outcome(data, loaded) != Outcome(data, size)) __builtin_trap();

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
