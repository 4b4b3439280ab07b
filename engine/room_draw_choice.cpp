/*
 * Picks the drawing way by a rule on plain values, fed from the environment and the processor.
 */
#include "engine/room_draw_choice.h"

#include <cstdlib>

#include "engine/room_draw_wide.h"

namespace tesmoral::engine {

RoomDrawWay RoomDrawFor(std::optional<std::string_view> simd, bool wideAvailable) {
    // Only this exact spelling forces the portable way; other values leave it to the processor.
    if (simd && *simd == "portable") return RoomDrawWay::Portable;
    return wideAvailable ? RoomDrawWay::Wide : RoomDrawWay::Portable;
}

RoomDrawWay ChosenRoomDraw() {
    static const RoomDrawWay chosen = [] {
        const char* simd = std::getenv("TESMORAL_SIMD");
        // A string_view must not be built from a null pointer.
        return RoomDrawFor(simd != nullptr ? std::optional<std::string_view>(simd) : std::nullopt,
                           WideRoomDrawAvailable());
    }();
    return chosen;
}

}  // namespace tesmoral::engine
