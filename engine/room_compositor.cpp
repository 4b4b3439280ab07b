#include "engine/room_compositor.h"

#include "engine/room_layout.h"

namespace tesmoral::engine {

RoomPicture ComposeRoom(const TileSheet& sheet, const FloorPlan& plan) {
    const RoomLayout layout = LayOutRoom(sheet.Canvas, plan);
    RoomPicture room;
    room.LoneWalls = layout.LoneWalls;
    room.Origin = layout.Origin;
    room.Picture = RgbaPicture(layout.Width, layout.Height);
    for (const PlacedTile& placed : layout.Tiles) {
        // Only the tile's painted bounds: most of a canvas is transparent.
        const Rect& bounds = sheet.Bounds[size_t(placed.Tile - 1)];
        if (bounds.Empty()) continue;
        DrawOver(room.Picture, sheet.Tile(placed.Tile), placed.At.x, placed.At.y, bounds);
    }
    return room;
}

RoomPicture ComposeRoom(const RenderedTileSet& tiles, const FloorPlan& plan) {
    return ComposeRoom(MakeTileSheet(tiles), plan);
}

}  // namespace tesmoral::engine
