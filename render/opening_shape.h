#pragma once

#include <cstdint>

namespace tesmoral {

// The two openings a straight wall can have.
enum class OpeningKind { Doorway, Window };

// Where an opening lies in a straight wall's face: strips FirstStrip ..
// EndStrip - 1 of every layer (the strip numbers of the full 16-strip face,
// the same for all T layers, so the opening goes through the whole
// thickness), and in each of those strips the rows TopRow .. BottomRow - 1,
// counted from the strip's top (row 0, the top of the wall) down to its foot
// (row H - 1, on the ground).
struct OpeningSpan {
    int32_t FirstStrip = 0;
    int32_t EndStrip = 0;
    int32_t TopRow = 0;
    int32_t BottomRow = 0;

    bool HasStrip(int32_t strip) const { return strip >= FirstStrip && strip < EndStrip; }
    // True when row `row` of strip `strip` is left out of the wall.
    bool LeavesOut(int32_t strip, int32_t row) const { return HasStrip(strip) && row >= TopRow && row < BottomRow; }

    friend constexpr bool operator==(const OpeningSpan&, const OpeningSpan&) = default;
};

// The proportions of the openings, for a wall H rows high (16..132):
//
// - Width: both kinds take strips 4 .. 11, half of the wall's run of 16
//   strips within its cell, centred on the junction (where strips 7 and 8
//   meet), so a door or window sits in the middle of its cell.
// - Doorway: from the ground up to three quarters of the height; the lintel
//   above it is the top H / 4 rows (rounded down). A lintel thinner than 8
//   rows would read as no more than the wall's top edge, so below H = 32 the
//   doorway is open to the top: a gap between two jambs.
// - Window: the middle third of the height; the lintel is the top H / 3 rows
//   and the sill the bottom H / 3 rows (both rounded down), so at H = 16 the
//   window is 6 rows high between a 5-row lintel and a 5-row sill.
//
// The thickness does not change the opening: it goes through all T layers,
// so its jambs, sill and lintel are as thick as the wall.
OpeningSpan OpeningOf(OpeningKind kind, int32_t height);

// The height below which a doorway has no lintel.
inline constexpr int32_t kLowestDoorwayWithLintel = 32;

}  // namespace tesmoral
