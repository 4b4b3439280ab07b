#include "engine/room_layout.h"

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

RoomLayout LayOutRoom(const TileCanvas& canvas, const FloorPlan& plan) {
    RoomLayout layout;
    layout.Canvas = canvas;
    const bool drawable = canvas.Width > 0 && canvas.Height > 0;

    // Canvas positions relative to the centre of cell (0, 0).
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int32_t y = 0; drawable && y < plan.Height; ++y) {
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
            const int tile = TileAt(plan, x, y);
            if (tile == 0) continue;
            const Point centre = layout.CellCentre(x, y);
            layout.Tiles.push_back(PlacedTile{tile, Point{centre.x - canvas.Junction.x, centre.y - canvas.Junction.y}});
        }
    }
    return layout;
}

RoomLayout LayOutRoom(const RenderedTileSet& tiles, const FloorPlan& plan) {
    return LayOutRoom(tiles.Empty() ? TileCanvas{} : tiles.Canvas(), plan);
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

// Which of n (at most 64) cells belong to layer: wall cells carry ink
// without the shadow flag, shadow squares carry both.
uint64_t LayerBits(const Cell* cells, int32_t n, RoomLayer layer) {
    const uint64_t shadow = FlagBits<6>(cells, n);
    return layer == RoomLayer::Shadows ? shadow : FlagBits<7>(cells, n) & ~shadow;
}

}  // namespace

void TileInk::Forget() { serial_ = 0; }

void TileInk::Start(const RenderedTileSet& tiles) {
    serial_ = tiles.Serial();
    const size_t count = size_t(tiles.Count());
    words_.assign(count, 0);
    firstRow_.assign(count, 0);
    firstWord_.assign(count, 0);
    size_t rows = 0;
    size_t words = 0;
    for (int k = 1; k <= tiles.Count(); ++k) {
        const RenderedTile& tile = tiles.Tile(k);
        words_[size_t(k - 1)] = (tile.Width + 63) / 64;
        firstRow_[size_t(k - 1)] = rows;
        firstWord_[size_t(k - 1)] = words;
        rows += size_t(tile.Height);
        words += size_t(tile.Height) * RowWords(k);
    }
    rows_ = rows;
    words_total_ = words;
    bits_.assign(2 * words, 0);
    known_.assign(2 * rows, kUnread);
}

const uint64_t* TileInk::Read(const RenderedTileSet& tiles, int k, int32_t y, RoomLayer layer) {
    if (tiles.Serial() != serial_) Start(tiles);
    const RenderedTile& tile = tiles.Tile(k);
    uint64_t* bits = bits_.data() + FirstWord(k, layer) + size_t(y) * RowWords(k) + 1;
    const Cell* cells = tile.Row(y);
    uint64_t any = 0;
    for (int32_t word = 0; word < words_[size_t(k - 1)]; ++word) {
        bits[word] = LayerBits(cells + word * 64, std::min(64, tile.Width - word * 64), layer);
        any |= bits[word];
    }
    known_[RowIndex(k, y, layer)] = any != 0 ? kInked : kBlank;
    return any != 0 ? bits : nullptr;
}

namespace {

// Bits offset .. offset + 63 of a row of ink (bit i is pixel i), for
// -64 < offset < 64 * words: the words next to the row are 0.
uint64_t BitsAt(const uint64_t* row, int32_t offset) {
    const int32_t word = offset >= 0 ? offset / 64 : -1;
    const int32_t shift = offset - word * 64;
    if (shift == 0) return row[word];
    return (row[word] >> shift) | (row[word + 1] << (64 - shift));
}

// Bits first .. last - 1 of a word set (0 <= first <= last <= 64).
uint64_t Span(int32_t first, int32_t last) {
    const uint64_t upTo = last >= 64 ? ~uint64_t(0) : (uint64_t(1) << last) - 1;
    return upTo & ~((uint64_t(1) << first) - 1);
}

}  // namespace

bool DrawsFromSet(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area) {
    return !tiles.Empty() && !area.Empty() && !layout.Tiles.empty() && layout.Canvas == tiles.Canvas();
}

std::vector<TileInArea> TilesInArea(const RenderedTileSet& tiles, const RoomLayout& layout, const Rect& area,
                                    RoomLayer layer) {
    std::vector<TileInArea> inArea;
    if (!DrawsFromSet(tiles, layout, area)) return inArea;
    for (auto placed = layout.Tiles.rbegin(); placed != layout.Tiles.rend(); ++placed) {
        // The tile's picture where the canvas puts it (its shadow moved).
        const RenderedTile& tile = tiles.Tile(placed->Tile);
        const int32_t tileLeft = placed->At.x + tile.At.x + (layer == RoomLayer::Shadows ? tile.ShadowShift : 0);
        TileInArea place;
        place.TileTop = placed->At.y + tile.At.y;
        place.Left = std::max(area.left, tileLeft) - area.left;
        place.Right = std::min(area.right, tileLeft + tile.Width) - area.left;
        place.Top = std::max(area.top, place.TileTop);
        place.Bottom = std::min(area.bottom, place.TileTop + tile.Height);
        if (place.Left >= place.Right || place.Top >= place.Bottom) continue;
        place.ToTile = area.left - tileLeft;
        place.Tile = placed->Tile;
        place.Cells = tile.Cells.data();
        place.Stride = tile.Width;
        inArea.push_back(place);
    }
    return inArea;
}

void DrawRoomPart(const RenderedTileSet& tiles, const RoomLayout& layout, TileInk& ink, const Rect& area,
                  uint32_t* pixels, ptrdiff_t stride) {
    if (ChosenRoomDraw() == RoomDrawWay::Wide) {
        DrawRoomPartWide(TilesInArea(tiles, layout, area, RoomLayer::Walls),
                         TilesInArea(tiles, layout, area, RoomLayer::Shadows), area, pixels, stride);
    } else {
        DrawRoomPartPortable(tiles, layout, ink, area, pixels, stride);
    }
}

namespace {

// Which pixels of a part area have been drawn, one bit each (bit x % 64 of
// word x / 64 of a row), with a summary of the words already full: bit w %
// 64 of summary word w / 64 of a row is set once word w of the row is. The
// bits past the area's last column count as drawn, so that every word can
// fill up. A tile row behind a wall that is already drawn is then passed
// over by looking at one summary word, not at every word it spans.
class CoveredPixels {
public:
    CoveredPixels(int32_t width, int32_t height)
        : words_((width + 63) / 64), summaries_((words_ + 63) / 64),
          bits_(size_t(words_) * size_t(height), 0), full_(size_t(summaries_) * size_t(height), 0) {
        if (width % 64 == 0) return;
        const uint64_t past = ~uint64_t(0) << (width % 64);
        for (int32_t y = 0; y < height; ++y) bits_[size_t(y) * size_t(words_) + size_t(words_ - 1)] = past;
    }

    uint64_t* Row(int32_t y) { return bits_.data() + size_t(y) * size_t(words_); }

    // Whether some pixel of row y in words first .. last, within reach (the
    // bits of the first and the last word that count), is not drawn yet.
    bool Open(int32_t y, int32_t first, int32_t last, uint64_t firstReach, uint64_t lastReach) const {
        const uint64_t* row = bits_.data() + size_t(y) * size_t(words_);
        const uint64_t* full = full_.data() + size_t(y) * size_t(summaries_);
        for (int32_t s = first / 64; s <= last / 64; ++s) {
            const int32_t from = std::max(first - s * 64, 0);
            const int32_t to = std::min(last - s * 64 + 1, 64);
            uint64_t open = ~full[s] & Span(from, to);
            while (open != 0) {
                const int32_t word = s * 64 + std::countr_zero(open);
                const uint64_t reach = word == first ? firstReach : word == last ? lastReach : ~uint64_t(0);
                if ((~row[word] & reach) != 0) return true;
                open &= open - 1;
            }
        }
        return false;
    }

    // Marks fresh pixels of word `word` of row y drawn.
    void Add(int32_t y, int32_t word, uint64_t fresh) {
        uint64_t& bits = bits_[size_t(y) * size_t(words_) + size_t(word)];
        bits |= fresh;
        if (bits == ~uint64_t(0)) full_[size_t(y) * size_t(summaries_) + size_t(word / 64)] |= uint64_t(1) << (word % 64);
    }

private:
    int32_t words_;
    int32_t summaries_;
    std::vector<uint64_t> bits_;
    std::vector<uint64_t> full_;
};

// The pixels of one layer of the tiles in places (front to back) that no
// pixel drawn before covers; covered gains them.
void DrawLayerPortable(const RenderedTileSet& tiles, const std::vector<TileInArea>& places, RoomLayer layer,
                       TileInk& ink, const Rect& area, CoveredPixels& covered, uint32_t* pixels, ptrdiff_t stride) {
    for (const TileInArea& place : places) {
        const auto [left, right, top, bottom, tileTop, toTile, tile, cells, cellStride] = place;
        const int32_t firstWord = left / 64;
        const int32_t lastWord = (right - 1) / 64;
        // The part of the first and the last word that the tile reaches.
        std::array<uint64_t, 2> edge = {Span(left - firstWord * 64, 64), Span(0, right - lastWord * 64)};
        if (firstWord == lastWord) edge = {edge[0] & edge[1], edge[0] & edge[1]};
        const auto reach = [&](int32_t word) {
            return word == firstWord ? edge[0] : word == lastWord ? edge[1] : ~uint64_t(0);
        };
        for (int32_t y = top; y < bottom; ++y) {
            const int32_t row = y - area.top;
            // Pixels drawn before cover this row of the tile.
            if (!covered.Open(row, firstWord, lastWord, edge[0], edge[1])) continue;
            const uint64_t* inkRow = ink.Row(tiles, tile, y - tileTop, layer);
            if (inkRow == nullptr) continue;  // nothing of the layer in this row of the tile
            const uint64_t* coveredRow = covered.Row(row);
            const Cell* from = cells + ptrdiff_t(y - tileTop) * cellStride;  // from[toTile + i] is area column i
            uint32_t* to = pixels + ptrdiff_t(row) * stride;
            for (int32_t word = firstWord; word <= lastWord; ++word) {
                const int32_t base = word * 64;
                uint64_t fresh = BitsAt(inkRow, base + toTile) & ~coveredRow[word] & reach(word);
                if (fresh == 0) continue;
                covered.Add(row, word, fresh);
                // Run by run of new pixels; the shadows' checker squares are
                // runs of one.
                while (fresh != 0) {
                    const int32_t start = std::countr_zero(fresh);
                    const uint64_t rest = fresh >> start;
                    if ((rest & 2) == 0) {
                        to[base + start] = from[toTile + base + start] | 0xFF000000u;
                        fresh &= fresh - 1;
                        continue;
                    }
                    const int32_t length = rest == ~uint64_t(0) ? 64 - start : std::countr_zero(~rest);
                    const Cell* source = from + toTile + base + start;
                    uint32_t* target = to + base + start;
                    for (int32_t i = 0; i < length; ++i) target[i] = source[i] | 0xFF000000u;
                    fresh = start + length >= 64 ? 0 : fresh & (~uint64_t(0) << (start + length));
                }
            }
        }
    }
}

}  // namespace

void DrawRoomPartPortable(const RenderedTileSet& tiles, const RoomLayout& layout, TileInk& ink, const Rect& area,
                          uint32_t* pixels, ptrdiff_t stride) {
    if (!DrawsFromSet(tiles, layout, area)) return;
    // The walls first, then the shadows where no wall stands.
    CoveredPixels covered(area.Width(), area.Height());
    for (const RoomLayer layer : {RoomLayer::Walls, RoomLayer::Shadows}) {
        DrawLayerPortable(tiles, TilesInArea(tiles, layout, area, layer), layer, ink, area, covered, pixels, stride);
    }
}

}  // namespace tesmoral::engine
