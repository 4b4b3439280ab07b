#include "engine/room_compositor.h"

#include <algorithm>
#include <climits>

namespace tesmoral::engine {

RoomPicture ComposeRoom(const TileSheet& sheet, const FloorPlan& plan) {
    RoomPicture room;
    room.LoneWalls = LoneWalls(plan);
    const TileCanvas& canvas = sheet.Canvas;

    // Screen positions relative to the centre of cell (0, 0).
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int32_t y = 0; y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) {
            if (TileAt(plan, x, y) == 0) continue;
            const int32_t cx = (x - y) * kCellWidth / 2 - canvas.Junction.x;
            const int32_t cy = (x + y) * kCellHeight / 2 - canvas.Junction.y;
            left = std::min(left, cx);
            top = std::min(top, cy);
            right = std::max(right, cx + canvas.Width);
            bottom = std::max(bottom, cy + canvas.Height);
        }
    }
    if (left > right) {
        room.Picture = RgbaPicture(kCellWidth, kCellHeight);
        room.Origin = Point{kCellWidth / 2, kCellHeight / 2};
        return room;
    }
    room.Picture = RgbaPicture(right - left, bottom - top);
    room.Origin = Point{-left, -top};

    for (int32_t row = 0; row <= plan.Width + plan.Height - 2; ++row) {
        for (int32_t x = std::max(0, row - (plan.Height - 1)); x <= std::min(row, plan.Width - 1); ++x) {
            const int32_t y = row - x;
            const int tile = TileAt(plan, x, y);
            if (tile == 0) continue;
            const Point centre = room.CellCentre(x, y);
            const Rect& bounds = sheet.Bounds[size_t(tile - 1)];
            if (bounds.Empty()) continue;
            DrawOver(room.Picture, sheet.Tile(tile), centre.x - canvas.Junction.x, centre.y - canvas.Junction.y,
                     bounds);
        }
    }
    return room;
}

RoomPicture ComposeRoom(const Renderer& renderer, const FloorPlan& plan) {
    return ComposeRoom(MakeTileSheet(renderer), plan);
}

}  // namespace tesmoral::engine
