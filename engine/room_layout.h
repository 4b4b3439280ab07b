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
    // The floor tile of every cell with floor, in the same order; drawn
    // under everything else.
    std::vector<PlacedTile> Floors;

    // (Origin.x + (x - y) * 32, Origin.y + (x + y) * 16), as RoomPicture's.
    Point CellCentre(int32_t x, int32_t y) const;
};

// The layout of a plan for tiles on canvas.
RoomLayout LayOutRoom(const TileCanvas& canvas, const FloorPlan& plan, WallView view = WallView::Full);

// The layout for a tile set. For an empty set (before the first pass) it
// places no tiles. A set without all of the kit's pieces (RenderedTileSet::
// Has) has each piece it lacks stand in for by its nearest: a low twin by its full piece, a doorway
// or window by its straight wall, and no floor.
RoomLayout LayOutRoom(const RenderedTileSet& tiles, const FloorPlan& plan, WallView view = WallView::Full);

// The two layers a room is drawn in: the ground shadows first, then the
// walls over them (ComposeRoom).
enum class RoomLayer { Shadows = 0, Walls = 1 };

// The columns First .. End - 1 of a tile row that hold all its ink in a
// layer (First >= End for a row without any).
struct InkSpan {
    int32_t First = 0;
    int32_t End = 0;
};

// Which pixels of one tile belong to one layer (wall pixels, or black
// shadow squares), one bit per pixel: bit x % 64 of word x / 64 of a row, in
// the tile's own columns, with where the ink lies, so that a drawing passes
// over the rows and columns without any.
struct TileLayerInk {
    int32_t FirstRow = 0;  // the rows FirstRow .. EndRow - 1 hold all the ink
    int32_t EndRow = 0;
    size_t RowWords = 0;   // words from one row to the next
    // Row y's word 0 is Bits[y * RowWords + 1]; word -1 before it and the
    // word after its last are there, and 0.
    const uint64_t* Bits = nullptr;
    // Where row y's ink lies: Spans[y].
    const InkSpan* Spans = nullptr;

    const uint64_t* Row(int32_t y) const { return Bits + size_t(y) * RowWords + 1; }

    // Bits offset .. offset + 63 of a row (bit i is column offset + i), for
    // -64 < offset < 64 * words: the words next to the row are 0. Without a
    // branch: the next word moves in two steps, so that at a shift of 0 none
    // of it comes in.
    static uint64_t BitsAt(const uint64_t* row, int32_t offset) {
        const int32_t word = offset >> 6;  // -1 for a negative offset
        const int32_t shift = offset & 63;
        return (row[word] >> shift) | ((row[word + 1] << 1) << (63 - shift));
    }
};

// The layers' ink of the tiles of a set, each tile's read when it is first
// asked for and kept for as long as the same set is handed in.
class TileInk {
public:
    // Forgets every tile read so far.
    void Forget();

    // The ink of tile k of tiles in layer; both layers of a tile are read at
    // once, in one pass over its cells.
    const TileLayerInk& Of(const RenderedTileSet& tiles, int k, RoomLayer layer) {
        if (tiles.Serial() != serial_) Start(tiles);
        Kept& walls = kept_[size_t(k - 1)];
        Kept& shadows = kept_[count_ + size_t(k - 1)];
        if (!walls.Read) Read(tiles.Tile(k), walls, shadows);
        return (layer == RoomLayer::Walls ? walls : shadows).Ink;
    }

private:
    struct Kept {
        bool Read = false;
        std::vector<uint64_t> Bits;
        std::vector<InkSpan> Spans;
        TileLayerInk Ink;
    };
    void Start(const RenderedTileSet& tiles);
    static void Read(const RenderedTile& tile, Kept& walls, Kept& shadows);

    uint64_t serial_ = 0;
    size_t count_ = 0;
    std::vector<Kept> kept_;  // the walls of every tile, then the shadows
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
    // Where the tile's ink in the layer lies, when TilesInArea was handed a
    // TileInk (Top .. Bottom - 1 then holds only rows with ink).
    const TileLayerInk* Ink = nullptr;
};

// The tiles of a layout whose pictures meet area, front to back (the reverse
// of the drawing order): what the ways of drawing take. For the shadow layer
// each picture is placed moved by its tile's ShadowShift, so that the shadow
// squares read from it land on the canvas's one checkerboard. With ink, each
// tile's rows are cut to those with ink in the layer (a tile without any
// there is left out) and Ink tells where the ink of each row lies.
std::vector<TileInArea> TilesInArea(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area,
                                    RoomLayer layer, TileInk* ink = nullptr);

// Draws the part area (room picture coordinates; it may reach beyond the
// picture) of the room laid out for a tile set into 32-bit 0xAARRGGBB
// pixels: pixel (x, y) of the room is pixels[(y - area.top) * stride + (x -
// area.left)]. Every pixel that ComposeRoom makes opaque becomes 0xFF000000 |
// its colour; the others are left as they are, so the caller's background
// shows through. The walls are taken front to back, then the shadows front
// to back, and each pixel is written once, by the frontmost wall there or
// else by the frontmost shadow square: the picture of ComposeRoom's
// back-to-front drawing of shadows then walls, without its overdraw. The way
// of drawing is the one ChosenRoomDraw() names (room_draw_choice.h).
void DrawRoomPart(const RenderedTileSet& tiles, const RoomLayout& layout, TileInk& ink, const Rect& area,
                  uint32_t* pixels, ptrdiff_t stride);

// Draws the floor tile (kFloorTile) of every cell of the layout with floor
// into the part area, as DrawRoomPart draws (same coordinates and pixels):
// every floor pixel becomes 0xFF000000 | its colour, the rest is left as it
// is. Drawn before DrawRoomPart, the room is ComposeRoom's picture: the
// floor under the shadows and walls. A set without a floor tile draws none.
void DrawRoomFloor(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area, uint32_t* pixels,
                   ptrdiff_t stride);

// DrawRoomPart on any processor: only the rows and columns of a tile that
// hold ink are looked at, the rows that the pixels drawn before cover are
// passed over, and ink keeps the bits read from the same set.
void DrawRoomPartPortable(const RenderedTileSet& tiles, const RoomLayout& layout, TileInk& ink, const Rect& area,
                          uint32_t* pixels, ptrdiff_t stride);

}  // namespace tesmoral::engine
