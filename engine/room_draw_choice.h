#pragma once

#include <optional>
#include <string_view>

namespace tesmoral::engine {

// The ways of drawing a room part: on any processor, or with the 512-bit
// vectors of DrawRoomPartWide.
enum class RoomDrawWay { Portable, Wide };

// The way DrawRoomPart takes in this process, chosen once: the wide way
// where the processor runs it, unless the environment variable
// TESMORAL_SIMD is "portable" (for a user whose wide path misbehaves, for
// tests and for benchmarks).
RoomDrawWay ChosenRoomDraw();

// The choice for a value of TESMORAL_SIMD (nothing when it is not set) on a
// processor that does or does not run the wide way.
RoomDrawWay RoomDrawFor(std::optional<std::string_view> simd, bool wideAvailable);

}  // namespace tesmoral::engine
