// Feeds arbitrary bytes to the BMP reader; whatever loads is scaled and run
// through a full pass, so that every stage behind the reader sees it too.
// Two oracles stop the run when they disagree: reading only as far as
// BmpReach says must give what the whole input gives, and the texture's
// remembered scaling must draw what Surface::StretchDraw draws.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_settings.h"
#include "render/bmp_reader.h"
#include "render/render_error.h"
#include "render/renderer.h"

namespace {

// The picture, or the error, that the reader gives for the first size bytes.
std::string OutcomeOf(const uint8_t* data, size_t size, tesmoral::Picture* picture) {
    try {
        tesmoral::Picture p = tesmoral::ReadBmp(data, size);
        std::string text =
            std::to_string(p.Width) + "x" + std::to_string(p.Height) + "@" + std::to_string(p.BitsPerPixel);
        text.append(reinterpret_cast<const char*>(p.Pixels.data()), p.Pixels.size() * sizeof(tesmoral::Colour));
        if (picture != nullptr) *picture = std::move(p);
        return text;
    } catch (const tesmoral::RenderError& e) {
        return std::string("error: ") + e.what();
    }
}

// The texture loader's loop over the input as a file, from a first piece
// whose size the input itself chooses.
size_t Gather(const uint8_t* data, size_t size) {
    size_t have = std::min(size, size_t(size > 0 ? 1 + data[size / 2] % 128 : 0));
    for (;;) {
        const uint64_t want = tesmoral::BmpReach(data, have, size);
        if (want <= have) return size_t(want);
        if (want > size) std::abort();  // never more than the file holds
        have = size_t(want);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tesmoral::Picture picture;
    const std::string whole = OutcomeOf(data, size, &picture);
    if (OutcomeOf(data, Gather(data, size), nullptr) != whole) std::abort();
    if (whole.rfind("error: ", 0) == 0) return 0;

    static tesmoral::Renderer renderer;
    // The settings come from the input's last bytes so that the pass runs at
    // many heights and thicknesses, shadow types included.
    const uint8_t a = size > 0 ? data[size - 1] : 0;
    const uint8_t b = size > 1 ? data[size - 2] : 0;
    renderer.imgImported = std::move(picture);
    tesmoral::ApplySettings(renderer, tesmoral::fuzz::SettingsFromBytes(a, b));

    tesmoral::Surface reference = renderer.imgConverted;
    reference.StretchDraw(tesmoral::Rect{0, 0, 32, renderer.WallHeightValue()}, renderer.imgImported);
    for (int32_t y = 0; y < reference.Height(); ++y)
        for (int32_t x = 0; x < reference.Width(); ++x)
            if (reference.CellAt(x, y) != renderer.imgConverted.CellAt(x, y)) std::abort();

    renderer.CreateWallSet();
    return 0;
}
