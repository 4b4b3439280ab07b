#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/floor_plan.h"
#include "engine/room_compositor.h"
#include "render/rect.h"
#include "render/tile_canvas.h"
#include "render/tile_set.h"

namespace tesmoral::engine {

// One wall cell's tile as the room places it: the top-left corner of the
// tile's canvas in the room picture.
struct PlacedTile {
    int Tile = 0;  // 1..16, the post 16
    Point At;
};

// Where everything of a room goes, without drawing it: the size of the room
// picture, the centre of cell (0, 0) in it, and every wall cell's tile in
// drawing order (later tiles cover earlier ones). ComposeRoom draws a layout
// from tile pictures; a viewer that redraws the room after every pass draws
// the part it shows straight from the tile set (DrawRoomPart).
struct RoomLayout {
    int32_t Width = 0;
    int32_t Height = 0;
    Point Origin;
    TileCanvas Canvas;  // of the tiles it places; all zero when it places none
    std::vector<PlacedTile> Tiles;

    // (Origin.x + (x - y) * 32, Origin.y + (x + y) * 16), as RoomPicture's.
    Point CellCentre(int32_t x, int32_t y) const;
};

// The layout of a plan for tiles on canvas.
RoomLayout LayOutRoom(const TileCanvas& canvas, const FloorPlan& plan);

// The layout for a tile set. For an empty set (before the first pass) it
// places no tiles.
RoomLayout LayOutRoom(const RenderedTileSet& tiles, const FloorPlan& plan);

// The two layers a room is drawn in: the ground shadows first, then the
// walls over them (ComposeRoom).
enum class RoomLayer { Shadows = 0, Walls = 1 };

// Which pixels of the tiles of a set belong to a layer (wall pixels, or
// black shadow squares), one bit per pixel: bit x % 64 of word x / 64 of a
// row, in the tile's own columns. DrawRoomPartPortable reads each tile row
// when it first needs it and keeps it for the other cells with the same
// tile, for as long as it is handed the same set.
class TileInk {
public:
    // Forgets every row read so far.
    void Forget();

    // Row y of tile k of tiles in layer, or nothing when the row has none of
    // the layer's pixels. Word -1 before the row and word WordsPerRow(k)
    // after it are there, and 0.
    const uint64_t* Row(const RenderedTileSet& tiles, int k, int32_t y, RoomLayer layer) {
        if (tiles.Serial() == serial_) {
            const size_t row = RowIndex(k, y, layer);
            if (known_[row] == kInked) return bits_.data() + FirstWord(k, layer) + size_t(y) * RowWords(k) + 1;
            if (known_[row] == kBlank) return nullptr;
        }
        return Read(tiles, k, y, layer);
    }

private:
    enum : uint8_t { kUnread = 0, kInked = 1, kBlank = 2 };
    const uint64_t* Read(const RenderedTileSet& tiles, int k, int32_t y, RoomLayer layer);
    void Start(const RenderedTileSet& tiles);
    size_t RowWords(int k) const { return size_t(words_[size_t(k - 1)] + 2); }
    // Each layer has its own half of known_ and of bits_.
    size_t RowIndex(int k, int32_t y, RoomLayer layer) const {
        return size_t(layer) * rows_ + firstRow_[size_t(k - 1)] + size_t(y);
    }
    size_t FirstWord(int k, RoomLayer layer) const { return size_t(layer) * words_total_ + firstWord_[size_t(k - 1)]; }

    uint64_t serial_ = 0;
    size_t rows_ = 0;                 // rows of all tiles, one layer
    size_t words_total_ = 0;          // words of all tiles, one layer
    std::vector<int32_t> words_;      // per tile: words of ink in a row
    std::vector<size_t> firstRow_;    // per tile: its row 0 in a layer's known_
    std::vector<size_t> firstWord_;   // per tile: its row 0 in a layer's bits_
    std::vector<uint64_t> bits_;
    std::vector<uint8_t> known_;
};

// Whether a layout's tiles are those of the set (made for its canvas) and
// area holds pixels: whether there is anything to draw.
bool DrawsFromSet(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area);

// Where a placed tile's picture meets a part area of the room picture, for
// the ways of drawing the room: its cells, and which of them land where.
struct TileInArea {
    int32_t Left = 0;     // the area columns Left .. Right - 1 that the tile covers
    int32_t Right = 0;
    int32_t Top = 0;      // the room rows Top .. Bottom - 1 that it covers
    int32_t Bottom = 0;
    int32_t TileTop = 0;  // the room row of the tile's row 0
    int32_t ToTile = 0;   // area column + ToTile = tile column
    int Tile = 0;         // the tile's number in its set
    const Cell* Cells = nullptr;  // the tile's row 0; rows are Stride cells apart
    ptrdiff_t Stride = 0;
};

// The tiles of a layout whose pictures meet area, front to back (the reverse
// of the drawing order): what the ways of drawing take. For the shadow layer
// each picture is placed moved by its tile's ShadowShift, so that the shadow
// squares read from it land on the canvas's one checkerboard.
std::vector<TileInArea> TilesInArea(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area,
                                    RoomLayer layer);

// Draws the part area (room picture coordinates; it may reach beyond the
// picture) of the room laid out for a tile set into 32-bit 0xAARRGGBB
// pixels: pixel (x, y) of the room is pixels[(y - area.top) * stride + (x -
// area.left)]. Every pixel that ComposeRoom makes opaque becomes 0xFF000000 |
// its colour; the others are left as they are, so the caller's background
// shows through. The walls are taken front to back, then the shadows front
// to back, and each pixel is written once, by the frontmost wall there or
// else by the frontmost shadow square: the picture of ComposeRoom's
// back-to-front drawing of shadows then walls, without its overdraw. The way
// of drawing is the one
// ChosenRoomDraw() names (room_draw_choice.h).
void DrawRoomPart(const RenderedTileSet& tiles, const RoomLayout& layout, TileInk& ink, const Rect& area,
                  uint32_t* pixels, ptrdiff_t stride);

// DrawRoomPart on any processor: the rows of a tile that the pixels drawn
// before cover are not even read, and ink keeps the bits read from the same
// set.
void DrawRoomPartPortable(const RenderedTileSet& tiles, const RoomLayout& layout, TileInk& ink, const Rect& area,
                          uint32_t* pixels, ptrdiff_t stride);

}  // namespace tesmoral::engine
