#include "render/floor_tile.h"

#include "render/floor_texture_map.h"

namespace tesmoral {

FloorTile DrawFloorTile(const Picture* texture, const TileCanvas& canvas) {
    const bool textured = texture != nullptr && !texture->Empty();
    FloorTile floor;
    floor.Picture = Surface(kMapCellWidth, kMapCellHeight);
    floor.At = Point{canvas.Junction.x - kFloorTileJunction.x, canvas.Junction.y - kFloorTileJunction.y};
    // Picture pixel (x, y) is map pixel (x, y) - kFloorTileJunction of cell
    // (0, 0): the same map pixel as seen from any other cell, moved by whole
    // cells, which FloorTexel maps to the same texel.
    for (int32_t y = 0; y < kMapCellHeight; ++y) {
        const int32_t py = y - kFloorTileJunction.y;
        for (int32_t x = 0; x < kMapCellWidth; ++x) {
            const int32_t px = x - kFloorTileJunction.x;
            if (MapCellOf(px, py) != MapCell{}) continue;
            Colour colour = kPlainFloorColour;
            if (textured) {
                const Point texel = FloorTexel(px, py, texture->Width, texture->Height);
                colour = texture->At(texel.x, texel.y);
            }
            floor.Picture.SetCell(x, y, FloorCell(colour));
        }
    }
    return floor;
}

}  // namespace tesmoral
