#include "engine/room_compositor.h"

#include "engine/room_layout.h"

namespace tesmoral::engine {

namespace {

RoomPicture Compose(const TileSheet& sheet, const RoomLayout& layout) {
    RoomPicture room;
    room.Origin = layout.Origin;
    room.Picture = RgbaPicture(layout.Width, layout.Height);
    // The floor under everything, where the sheet has it.
    if (sheet.Count >= kFloorTile) {
        const Rect& bounds = sheet.WallBounds[size_t(kFloorTile - 1)];
        for (const PlacedTile& placed : layout.Floors) {
            DrawOver(room.Picture, sheet.Wall(kFloorTile), placed.At.x, placed.At.y, bounds);
        }
    }
    // Then the ground: every tile's shadow, all on one checkerboard, so
    // that overlapping shadows stay a dither and no shadow covers the foot
    // of a wall standing in front of its ground. Then the walls from the back.
    for (const PlacedTile& placed : layout.Tiles) {
        // Only the painted bounds: most of a canvas is transparent.
        const Rect& bounds = sheet.ShadowBounds[size_t(placed.Tile - 1)];
        if (!bounds.Empty()) DrawOver(room.Picture, sheet.Shadow(placed.Tile), placed.At.x, placed.At.y, bounds);
    }
    for (const PlacedTile& placed : layout.Tiles) {
        const Rect& bounds = sheet.WallBounds[size_t(placed.Tile - 1)];
        if (!bounds.Empty()) DrawOver(room.Picture, sheet.Wall(placed.Tile), placed.At.x, placed.At.y, bounds);
    }
    return room;
}

}  // namespace

RoomPicture ComposeRoom(const TileSheet& sheet, const FloorPlan& plan, WallView view) {
    return Compose(sheet, LayOutRoom(sheet.Canvas, plan, view));
}

RoomPicture ComposeRoom(const RenderedTileSet& tiles, const FloorPlan& plan, WallView view) {
    const RoomLayout layout = LayOutRoom(tiles.Canvas(), plan, view);
    // A sheet of the pieces the room shows, not of the whole kit.
    std::vector<int> pieces;
    for (const PlacedTile& placed : layout.Tiles) pieces.push_back(placed.Tile);
    if (!layout.Floors.empty()) pieces.push_back(kFloorTile);
    return Compose(MakeTileSheet(tiles, pieces), layout);
}

}  // namespace tesmoral::engine
