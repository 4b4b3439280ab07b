#include "engine/room_layout.h"

#include "render/kit_catalogue.h"

#include "engine/room_draw_choice.h"
#include "engine/room_draw_wide.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesmoral::engine {

Point RoomLayout::CellCentre(int32_t x, int32_t y) const {
    return Point{Origin.x + (x - y) * kCellWidth / 2, Origin.y + (x + y) * kCellHeight / 2};
}

RoomLayout LayOutRoom(const TileCanvas& canvas, const FloorPlan& plan, WallView view) {
    RoomLayout layout;
    layout.Canvas = canvas;
    const bool drawable = canvas.Width > 0 && canvas.Height > 0;

    // Floor lies only where a plan has floor, doorway or window cells; a
    // plan of walls alone (as most rooms being drawn are) skips the look
    // around every wall cell.
    const bool anyFloor = plan.HasAnyFloor();
    // Canvas positions relative to the centre of cell (0, 0).
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int32_t y = 0; drawable && y < plan.Height; ++y) {
        for (int32_t x = 0; x < plan.Width; ++x) {
            if (TileAt(plan, x, y, view) == 0 && !(anyFloor && plan.HasFloor(x, y))) continue;
            const int32_t cx = (x - y) * kCellWidth / 2 - canvas.Junction.x;
            const int32_t cy = (x + y) * kCellHeight / 2 - canvas.Junction.y;
            left = std::min(left, cx);
            top = std::min(top, cy);
            right = std::max(right, cx + canvas.Width);
            bottom = std::max(bottom, cy + canvas.Height);
        }
    }
    if (left > right) {
        // Nothing to draw: one cell's diamond.
        layout.Width = kCellWidth;
        layout.Height = kCellHeight;
        layout.Origin = Point{kCellWidth / 2, kCellHeight / 2};
        return layout;
    }
    layout.Width = right - left;
    layout.Height = bottom - top;
    layout.Origin = Point{-left, -top};

    // The map editor's right-down order for isometric maps: screen rows top
    // to bottom (by x + y), within a row by x.
    for (int32_t row = 0; row <= plan.Width + plan.Height - 2; ++row) {
        for (int32_t x = std::max(0, row - (plan.Height - 1)); x <= std::min(row, plan.Width - 1); ++x) {
            const int32_t y = row - x;
            const Point centre = layout.CellCentre(x, y);
            const Point at{centre.x - canvas.Junction.x, centre.y - canvas.Junction.y};
            if (anyFloor && plan.HasFloor(x, y)) layout.Floors.push_back(PlacedTile{kFloorTile, at});
            const int tile = TileAt(plan, x, y, view);
            if (tile != 0) layout.Tiles.push_back(PlacedTile{tile, at});
        }
    }
    return layout;
}

RoomLayout LayOutRoom(const RenderedTileSet& tiles, const FloorPlan& plan, WallView view) {
    RoomLayout layout = LayOutRoom(tiles.Empty() ? TileCanvas{} : tiles.Canvas(), plan, view);
    // A set without some of the kit's pieces draws what it has: a low twin
    // as its full piece, a doorway or window as its straight wall, no floor.
    for (PlacedTile& placed : layout.Tiles) {
        if (tiles.Has(placed.Tile)) continue;
        const int wanted = placed.Tile;
        placed.Tile = FullPieceOf(wanted);
        if (tiles.Has(placed.Tile)) continue;
        if (const std::optional<OpeningPiece> opening = OpeningPieceOf(wanted)) {
            const int lowWall = LowTwinOf(opening->StraightTile);
            placed.Tile = IsLowTile(wanted) && tiles.Has(lowWall) ? lowWall : opening->StraightTile;
        }
    }
    if (!tiles.Has(kFloorTile)) layout.Floors.clear();
    return layout;
}

namespace {

// Bit flag of each of n (at most 64) cells, for a flag that is bit 24 + 7 -
// toSign of a cell.
template <int toSign>
uint64_t FlagBits(const Cell* cells, int32_t n) {
    uint64_t bits = 0;
    int32_t i = 0;
#if defined(__SSE2__)
    // Sixteen cells at a time: the flag moved to each lane's sign bit, which
    // packing to 16 and then 8 bits keeps.
    const auto load = [cells](int32_t at) {
        return _mm_slli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at)), toSign);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i low = _mm_packs_epi32(load(i), load(i + 4));
        const __m128i high = _mm_packs_epi32(load(i + 8), load(i + 12));
        bits |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_packs_epi16(low, high)))) << i;
    }
    for (; i + 4 <= n; i += 4) bits |= uint64_t(uint32_t(_mm_movemask_ps(_mm_castsi128_ps(load(i))))) << i;
#endif
    for (; i < n; ++i) bits |= uint64_t((cells[i] >> (31 - toSign)) & 1) << i;
    return bits;
}

static_assert(kInk == Cell(1) << (31 - 7) && kShadowInk == Cell(1) << (31 - 6));

}  // namespace

void TileInk::Forget() { serial_ = 0; }

void TileInk::Start(const RenderedTileSet& tiles) {
    serial_ = tiles.Serial();
    count_ = size_t(tiles.Count());
    // The vectors are kept, so that a set of the same size as the last
    // reuses their memory.
    if (kept_.size() < 2 * count_) kept_.resize(2 * count_);
    for (Kept& kept : kept_) kept.Read = false;
}

void TileInk::Read(const RenderedTile& tile, Kept& walls, Kept& shadows) {
    // Both layers in one reading of the cells.
    const int32_t words = (tile.Width + 63) / 64;
    const size_t rowWords = size_t(words) + 2;
    for (Kept* kept : {&walls, &shadows}) {
        kept->Bits.assign(rowWords * size_t(tile.Height), 0);
        kept->Spans.assign(size_t(tile.Height), InkSpan{tile.Width, 0});
    }
    std::array<int32_t, 2> firstRow = {tile.Height, tile.Height}, endRow = {0, 0};
    for (int32_t y = 0; y < tile.Height; ++y) {
        const Cell* cells = tile.Row(y);
        for (int32_t word = 0; word < words; ++word) {
            const int32_t n = std::min(64, tile.Width - word * 64);
            const uint64_t shadow = FlagBits<6>(cells + word * 64, n);
            const uint64_t ink = FlagBits<7>(cells + word * 64, n);
            size_t layer = 0;
            for (const uint64_t bits : {ink & ~shadow, shadow}) {
                Kept& kept = layer++ == 0 ? walls : shadows;
                if (bits == 0) continue;
                kept.Bits[size_t(y) * rowWords + 1 + size_t(word)] = bits;
                InkSpan& span = kept.Spans[size_t(y)];
                if (span.First == tile.Width) span.First = word * 64 + std::countr_zero(bits);
                span.End = word * 64 + 64 - std::countl_zero(bits);
            }
        }
        for (size_t layer = 0; layer < 2; ++layer) {
            if ((layer == 0 ? walls : shadows).Spans[size_t(y)].End == 0) continue;
            firstRow[layer] = std::min(firstRow[layer], y);
            endRow[layer] = y + 1;
        }
    }
    for (size_t layer = 0; layer < 2; ++layer) {
        Kept& kept = layer == 0 ? walls : shadows;
        kept.Ink = TileLayerInk{std::min(firstRow[layer], endRow[layer]), endRow[layer], rowWords, kept.Bits.data(),
                                kept.Spans.data()};
        kept.Read = true;
    }
}

bool DrawsFromSet(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area) {
    return !tiles.Empty() && !area.Empty() && !layout.Tiles.empty() && layout.Canvas == tiles.Canvas();
}

namespace {

// Calls visit(place) for each tile of a layout whose picture meets area,
// front to back (see TilesInArea).
template <class Visit>
void ForEachTileInArea(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area, RoomLayer layer,
                       Visit&& visit) {
    if (!DrawsFromSet(tiles, layout, area)) return;
    // The layout places tiles top to bottom, so those whose canvas can meet
    // the area's rows are one run of them.
    const int32_t canvasHeight = layout.Canvas.Height;
    const auto first = std::partition_point(layout.Tiles.begin(), layout.Tiles.end(), [&](const PlacedTile& placed) {
        return placed.At.y + canvasHeight <= area.top;
    });
    const auto last = std::partition_point(first, layout.Tiles.end(),
                                           [&](const PlacedTile& placed) { return placed.At.y < area.bottom; });
    for (auto placed = std::make_reverse_iterator(last); placed != std::make_reverse_iterator(first); ++placed) {
        // The tile's picture where the canvas puts it (its shadow moved).
        const RenderedTile& tile = tiles.Tile(placed->Tile);
        const int32_t tileLeft = placed->At.x + tile.At.x + (layer == RoomLayer::Shadows ? tile.ShadowShift : 0);
        TileInArea place;
        place.Left = std::max(area.left, tileLeft) - area.left;
        place.Right = std::min(area.right, tileLeft + tile.Width) - area.left;
        if (place.Left >= place.Right) continue;
        place.TileTop = placed->At.y + tile.At.y;
        place.Top = std::max(area.top, place.TileTop);
        place.Bottom = std::min(area.bottom, place.TileTop + tile.Height);
        if (place.Top >= place.Bottom) continue;
        place.ToTile = area.left - tileLeft;
        place.Tile = placed->Tile;
        place.Cells = tile.Cells.data();
        place.Stride = tile.Width;
        visit(place);
    }
}

}  // namespace

std::vector<TileInArea> TilesInArea(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area,
                                    RoomLayer layer, TileInk* ink) {
    std::vector<TileInArea> inArea;
    ForEachTileInArea(tiles, layout, area, layer, [&](TileInArea place) {
        if (ink != nullptr) {
            place.Ink = &ink->Of(tiles, place.Tile, layer);
            place.Top = std::max(place.Top, place.TileTop + place.Ink->FirstRow);
            place.Bottom = std::min(place.Bottom, place.TileTop + place.Ink->EndRow);
            if (place.Top >= place.Bottom) return;
        }
        inArea.push_back(place);
    });
    return inArea;
}

void DrawRoomPart(const RenderedTileSet& tiles, const RoomLayout& layout, TileInk& ink, const Rect& area,
                  uint32_t* pixels, ptrdiff_t stride) {
    if (ChosenRoomDraw() == RoomDrawWay::Wide) {
        DrawRoomPartWide(TilesInArea(tiles, layout, area, RoomLayer::Walls, &ink),
                         TilesInArea(tiles, layout, area, RoomLayer::Shadows, &ink), area, pixels, stride);
    } else {
        DrawRoomPartPortable(tiles, layout, ink, area, pixels, stride);
    }
}

namespace {

// Which pixels of a part area have been drawn, one bit each: bit x % 64 of
// word x / 64 of a row.
class CoveredPixels {
public:
    CoveredPixels(int32_t width, int32_t height)
        : words_((width + 63) / 64), bits_(size_t(words_) * size_t(height), 0) {}

    uint64_t* Row(int32_t y) { return bits_.data() + size_t(y) * size_t(words_); }
    size_t Words() const { return size_t(words_); }

private:
    int32_t words_;
    std::vector<uint64_t> bits_;
};

// Pixels to[i] = from[i] made opaque, for i < n. Four at a time where
// there are four, the last four ending at n (written twice where they
// overlap the ones before), so that no pixel goes one by one.
void CopyOpaque(uint32_t* to, const Cell* from, int32_t n) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i opaque = _mm_set1_epi32(int32_t(0xFF000000u));
        const auto four = [&](int32_t i) {
            const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(cells, opaque));
        };
        for (int32_t i = 0; i + 4 < n; i += 4) four(i);
        four(n - 4);
        return;
    }
#endif
    for (int32_t i = 0; i < n; ++i) to[i] = from[i] | 0xFF000000u;
}

// The pixels of one layer of the tiles of a layout (front to back) that no
// pixel drawn before covers; covered gains them. Only the rows and columns
// of a tile that hold the layer's ink are looked at.
void DrawLayerPortable(const RenderedTileSet& tiles, const RoomLayout& layout, RoomLayer layer, TileInk& ink,
                       const Rect& area, CoveredPixels& covered, uint32_t* pixels, ptrdiff_t stride) {
    ForEachTileInArea(tiles, layout, area, layer, [&](const TileInArea& place) {
        const auto [left, right, top, bottom, tileTop, toTile, tile, cells, cellStride, known] = place;
        const TileLayerInk& tileInk = ink.Of(tiles, tile, layer);
        const int32_t firstY = std::max(top, tileTop + tileInk.FirstRow);
        const int32_t endY = std::min(bottom, tileTop + tileInk.EndRow);
        if (firstY >= endY) return;
        // Row by row, the ink span and the covered bits of room row y stepped
        // on with y.
        const InkSpan* span = tileInk.Spans + (firstY - tileTop);
        uint64_t* coveredRow = covered.Row(firstY - area.top);
        const size_t coveredWords = covered.Words();
        for (int32_t y = firstY; y < endY; ++y, ++span, coveredRow += coveredWords) {
            // The area columns begin .. end - 1 that this row's ink can reach
            // (begin >= 0, so a shift divides by 64).
            const int32_t begin = std::max(left, span->First - toTile);
            const int32_t end = std::min(right, span->End - toTile);
            if (begin >= end) continue;
            const int32_t firstWord = begin >> 6;
            const int32_t lastWord = (end - 1) >> 6;
            // The part of the first and the last word that the row reaches.
            std::array<uint64_t, 2> edge = {~uint64_t(0) << (begin & 63), ~uint64_t(0) >> (63 - ((end - 1) & 63))};
            if (firstWord == lastWord) edge = {edge[0] & edge[1], edge[0] & edge[1]};
            // Pixels drawn before may cover this row of the tile: a row's
            // ink spans a word or two, so the words are looked at directly.
            bool open = (~coveredRow[firstWord] & edge[0]) != 0 || (~coveredRow[lastWord] & edge[1]) != 0;
            for (int32_t word = firstWord + 1; !open && word < lastWord; ++word) open = coveredRow[word] != ~uint64_t(0);
            if (!open) continue;
            const int32_t tileY = y - tileTop;
            const uint64_t* inkRow = tileInk.Row(tileY);
            const Cell* from = cells + ptrdiff_t(tileY) * cellStride;  // from[toTile + i] is area column i
            uint32_t* target = pixels + ptrdiff_t(y - area.top) * stride;
            // New pixels run by run, a run going on across words; the
            // shadows' checker squares are runs of one.
            int32_t runStart = 0, runEnd = 0;  // the area columns of the run so far
            for (int32_t word = firstWord; word <= lastWord; ++word) {
                const int32_t base = word * 64;
                const uint64_t reach = word == firstWord ? edge[0] : word == lastWord ? edge[1] : ~uint64_t(0);
                uint64_t fresh = TileLayerInk::BitsAt(inkRow, base + toTile) & ~coveredRow[word] & reach;
                if (fresh == 0) continue;
                coveredRow[word] |= fresh;
                while (fresh != 0) {
                    const int32_t start = std::countr_zero(fresh);
                    const uint64_t rest = fresh >> start;
                    const int32_t length = rest == ~uint64_t(0) ? 64 - start : std::countr_zero(~rest);
                    if (base + start != runEnd) {
                        if (runEnd > runStart) CopyOpaque(target + runStart, from + toTile + runStart, runEnd - runStart);
                        runStart = base + start;
                    }
                    runEnd = base + start + length;
                    fresh = start + length >= 64 ? 0 : fresh & (~uint64_t(0) << (start + length));
                }
            }
            if (runEnd > runStart) CopyOpaque(target + runStart, from + toTile + runStart, runEnd - runStart);
        }
    });
}

}  // namespace

void DrawRoomPartPortable(const RenderedTileSet& tiles, const RoomLayout& layout, TileInk& ink, const Rect& area,
                          uint32_t* pixels, ptrdiff_t stride) {
    if (!DrawsFromSet(tiles, layout, area)) return;
    // The walls first, then the shadows where no wall stands.
    CoveredPixels covered(area.Width(), area.Height());
    for (const RoomLayer layer : {RoomLayer::Walls, RoomLayer::Shadows}) {
        DrawLayerPortable(tiles, layout, layer, ink, area, covered, pixels, stride);
    }
}

void DrawRoomFloor(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area, uint32_t* pixels,
                   ptrdiff_t stride) {
    if (!tiles.Has(kFloorTile) || layout.Floors.empty()) return;
    const RenderedTile& floor = tiles.Tile(kFloorTile);
    // Each row of the floor's diamond is one run of floor pixels: found
    // once, then every cell's row is copied as a run, without a look at
    // each pixel.
    std::vector<InkSpan> runs(size_t(floor.Height), InkSpan{0, 0});
    for (int32_t y = 0; y < floor.Height; ++y) {
        const Cell* row = floor.Row(y);
        int32_t first = 0;
        while (first < floor.Width && !IsFloorCell(row[first])) ++first;
        int32_t end = floor.Width;
        while (end > first && !IsFloorCell(row[end - 1])) --end;
        runs[size_t(y)] = InkSpan{first, end};
    }
    // The layout places the floors screen row after screen row, so their
    // tops only grow: the ones that reach into the area lie together.
    const auto first = std::partition_point(layout.Floors.begin(), layout.Floors.end(), [&](const PlacedTile& placed) {
        return placed.At.y + floor.At.y + floor.Height <= area.top;
    });
    for (auto placed = first; placed != layout.Floors.end(); ++placed) {
        const int32_t left = placed->At.x + floor.At.x;
        const int32_t top = placed->At.y + floor.At.y;
        if (top >= area.bottom) break;
        if (left >= area.right || left + floor.Width <= area.left) continue;
        const int32_t y0 = std::max(top, area.top), y1 = std::min(top + floor.Height, area.bottom);
        for (int32_t y = y0; y < y1; ++y) {
            const InkSpan run = runs[size_t(y - top)];
            const int32_t x0 = std::max(left + run.First, area.left);
            const int32_t x1 = std::min(left + run.End, area.right);
            const Cell* from = floor.Row(y - top) - left;
            uint32_t* out = pixels + ptrdiff_t(y - area.top) * stride - area.left;
            for (int32_t x = x0; x < x1; ++x) out[x] = 0xFF000000u | (from[x] & kColourMask);
        }
    }
}

}  // namespace tesmoral::engine
