#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/floor_plan.h"
#include "engine/room_compositor.h"
#include "engine/tile_sheet.h"
#include "render/rect.h"
#include "render/renderer.h"

namespace tesmoral::engine {

// One wall cell's tile as the room places it: the top-left corner of the
// tile's canvas in the room picture.
struct PlacedTile {
    int Tile = 0;  // 1..15
    Point At;
};

// Where everything of a room goes, without drawing it: the size of the room
// picture, the centre of cell (0, 0) in it, and every wall cell's tile in
// drawing order (later tiles cover earlier ones). ComposeRoom draws a layout
// from tile pictures; a viewer that redraws the room after every pass draws
// the part it shows straight from the preview strip (DrawRoomPart).
struct RoomLayout {
    int32_t Width = 0;
    int32_t Height = 0;
    Point Origin;
    TileCanvas Canvas;
    int32_t TileWidth = 0;   // W and V of the renderer's tiles; 0 for a layout of tile pictures
    int32_t TileHeight = 0;
    std::vector<PlacedTile> Tiles;
    std::vector<PlanCell> LoneWalls;

    // (Origin.x + (x - y) * 32, Origin.y + (x + y) * 16), as RoomPicture's.
    Point CellCentre(int32_t x, int32_t y) const;
};

// The layout of a plan for tiles on canvas.
RoomLayout LayOutRoom(const TileCanvas& canvas, const FloorPlan& plan);

// The layout for the tiles of a renderer's last pass. Before the first pass
// (no tile size yet) it places no tiles, but still finds the lone walls.
RoomLayout LayOutRoom(const Renderer& renderer, const FloorPlan& plan);

// Which pixels of the fifteen tiles of a pass carry ink (wall pixels and
// black shadow squares), one bit per pixel: bit x % 64 of word x / 64 of a
// row. DrawRoomPartPortable reads each tile row from the preview strip when it first
// needs it, right before it copies from the same row, and keeps it for the
// other cells with the same tile, until the next pass (Forget).
class TileInk {
public:
    // The tiles have changed: nothing read so far holds.
    void Forget();

    // Row y (0..V-1) of tile k (1..15) of the renderer's last pass, or
    // nothing when the row has no ink at all. Word -1 before the row and
    // word WordsPerRow() after it are there, and 0.
    const uint64_t* Row(const Renderer& renderer, int k, int32_t y) {
        if (renderer.TileWidth == width_ && renderer.TileHeight == height_) {
            const size_t row = size_t(k - 1) * size_t(height_) + size_t(y);
            if (known_[row] == kInked) return bits_.data() + row * size_t(words_ + 2) + 1;
            if (known_[row] == kBlank) return nullptr;
        }
        return Read(renderer, k, y);
    }
    int32_t WordsPerRow() const { return words_; }

private:
    enum : uint8_t { kUnread = 0, kInked = 1, kBlank = 2 };
    const uint64_t* Read(const Renderer& renderer, int k, int32_t y);

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t words_ = 0;
    std::vector<uint64_t> bits_;
    std::vector<uint8_t> known_;
};

// Whether a layout's tiles are those of the renderer's last pass (the
// strip holds them) and area holds pixels: whether there is anything to draw.
bool DrawsFromStrip(const Renderer& renderer, const RoomLayout& layout, const Rect& area);

// Where a placed tile's W x V picture (its slot of the strip, without the
// row below the tiles) meets a part area of the room picture, for the ways
// of drawing the room: none when they do not meet.
struct TileInArea {
    int32_t Left = 0;      // the area columns Left .. Right - 1 that the tile covers
    int32_t Right = 0;
    int32_t Top = 0;       // the room rows Top .. Bottom - 1 that it covers
    int32_t Bottom = 0;
    int32_t TileTop = 0;   // the room row of the tile's row 0
    int32_t ToTile = 0;    // area column + ToTile = tile column
    int32_t SlotLeft = 0;  // the strip column of the tile's column 0
};
std::optional<TileInArea> PlaceInArea(const Renderer& renderer, const RoomLayout& layout, const PlacedTile& placed,
                                      const Rect& area);

// Draws the part area (room picture coordinates; it may reach beyond the
// picture) of the room laid out for renderer's last pass, straight from its
// preview strip, into 32-bit 0xAARRGGBB pixels: pixel (x, y) of the room is
// pixels[(y - area.top) * stride + (x - area.left)]. Every pixel that
// ComposeRoom makes opaque becomes 0xFF000000 | its colour; the others are
// left as they are, so the caller's background shows through. The tiles are
// taken front to back and each pixel is written once, by the frontmost tile
// with ink there: the picture of back-to-front drawing, without its overdraw.
// Where the processor has 512-bit vectors this is DrawRoomPartWide
// (room_draw_wide.h), which keeps no ink; elsewhere DrawRoomPartPortable.
void DrawRoomPart(const Renderer& renderer, const RoomLayout& layout, TileInk& ink, const Rect& area,
                  uint32_t* pixels, ptrdiff_t stride);

// DrawRoomPart on any processor: the rows of a tile that the tiles in front
// cover are not even read, and ink holds the ink read of this pass before
// (Forget it after each pass).
void DrawRoomPartPortable(const Renderer& renderer, const RoomLayout& layout, TileInk& ink, const Rect& area,
                          uint32_t* pixels, ptrdiff_t stride);

}  // namespace tesmoral::engine
