#pragma once

#include <cstdint>
#include <vector>

#include "engine/floor_plan.h"
#include "engine/room_layout.h"
#include "render/tile_set.h"

namespace tesmoral::engine {

// ComposeRoom's picture of a plan, row by row as RGBA, for a writer that
// takes a picture a row at a time (EncodePngRows): each band of rows is
// drawn straight from the tile set when its first row is asked for
// (DrawRoomFloor, then DrawRoomPart), so the picture is never held whole. A
// piece the set lacks stands in as LayOutRoom says.
class RoomRows {
public:
    RoomRows(const RenderedTileSet& tiles, const FloorPlan& plan, WallView view = WallView::Full);
    // The same for a plan already laid out (LayOutRoom of these tiles).
    RoomRows(const RenderedTileSet& tiles, RoomLayout layout);
    int32_t Width() const { return layout_.Width; }
    int32_t Height() const { return layout_.Height; }
    // Puts row y into row (Width() RGBA pixels, transparent black): the
    // opaque pixels of the room there.
    void Put(int32_t y, uint8_t* row);

private:
    static constexpr int32_t kBandRows = 64;
    RenderedTileSet tiles_;
    RoomLayout layout_;
    TileInk ink_;
    std::vector<uint32_t> band_;
    int32_t bandTop_ = -1;
};

}  // namespace tesmoral::engine
