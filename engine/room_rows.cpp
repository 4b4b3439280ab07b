/*
 * Turns a laid-out room into RGBA rows by way of one cached band of 0xAARRGGBB pixels, which Put
 * redraws when the row asked for lies outside it. Rows asked for in order share a drawing, while
 * jumping back and forth between bands draws again each time.
 */
#include "engine/room_rows.h"

#include <algorithm>
#include <utility>

namespace tesmoral::engine {

RoomRows::RoomRows(const RenderedTileSet& tiles, const FloorPlan& plan, WallView view)
    : RoomRows(tiles, LayOutRoom(tiles, plan, view)) {}

RoomRows::RoomRows(const RenderedTileSet& tiles, RoomLayout layout) : tiles_(tiles), layout_(std::move(layout)) {}

void RoomRows::Put(int32_t y, uint8_t* row) {
    if (y < 0 || y >= layout_.Height) return;
    if (bandTop_ < 0 || y < bandTop_ || y >= bandTop_ + kBandRows) {
        // Bands start at multiples of kBandRows: row 130 draws rows 128 to 191, cut at the room's
        // height.
        bandTop_ = y - y % kBandRows;
        const Rect area{0, bandTop_, layout_.Width, std::min(bandTop_ + kBandRows, layout_.Height)};
        // Clearing matters because the drawing leaves uncovered pixels as they are, and alpha 0
        // marks them below.
        band_.assign(size_t(layout_.Width) * size_t(kBandRows), 0u);
        DrawRoomFloor(tiles_, layout_, area, band_.data(), layout_.Width);
        DrawRoomPart(tiles_, layout_, ink_, area, band_.data(), layout_.Width);
    }
    const uint32_t* from = band_.data() + size_t(y - bandTop_) * size_t(layout_.Width);
    for (int32_t x = 0; x < layout_.Width; ++x) {
        const uint32_t pixel = from[x];
        if ((pixel >> 24) == 0) continue;
        uint8_t* out = row + size_t(x) * 4;
        out[0] = uint8_t(pixel >> 16);
        out[1] = uint8_t(pixel >> 8);
        out[2] = uint8_t(pixel);
        out[3] = 0xFF;
    }
}

}  // namespace tesmoral::engine
