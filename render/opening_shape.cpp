#include "render/opening_shape.h"

namespace tesmoral {

namespace {

// Half of the 16 strips of a wall's run, centred on the junction between
// strips 7 and 8.
constexpr int32_t kFirstStrip = 4;
constexpr int32_t kEndStrip = 12;

}  // namespace

OpeningSpan OpeningOf(OpeningKind kind, int32_t height) {
    if (kind == OpeningKind::Window) {
        const int32_t third = height / 3;
        return OpeningSpan{kFirstStrip, kEndStrip, third, height - third};
    }
    const int32_t lintel = height < kLowestDoorwayWithLintel ? 0 : height / 4;
    return OpeningSpan{kFirstStrip, kEndStrip, lintel, height};
}

}  // namespace tesmoral
