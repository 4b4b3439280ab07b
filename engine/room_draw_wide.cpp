#include "engine/room_draw_wide.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TESMORAL_WIDE_ROOM_DRAW 1
#include <immintrin.h>
#endif

namespace tesmoral::engine {

#if defined(TESMORAL_WIDE_ROOM_DRAW)

bool WideRoomDrawAvailable() {
    // The compiler's check looks at the processor's flags and at what the
    // operating system saves of the vector registers.
    static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return available;
}

namespace {

// One layer of the tiles in frontToBack: the lanes whose cells, masked with
// flags, equal wanted, where covered leaves them open; covered gains them.
// Only these functions are compiled for the wider instructions, so nothing
// else of the program (inline library code included) ever needs them.
__attribute__((target("avx512f,avx512bw"))) void DrawLayerWide(const std::vector<TileInArea>& frontToBack,
                                                                 Cell flags, Cell wanted, const Rect& area,
                                                                 std::vector<uint64_t>& covered, uint32_t* pixels,
                                                                 ptrdiff_t stride) {
    const int32_t words = (area.Width() + 63) / 64;
    const __m512i flagMask = _mm512_set1_epi32(int32_t(flags));
    const __m512i wantedFlags = _mm512_set1_epi32(int32_t(wanted));
    const __m512i opaque = _mm512_set1_epi32(int32_t(0xFF000000u));

    for (const TileInArea& place : frontToBack) {
        const auto [left, right, top, bottom, tileTop, toTile, tile, cells, cellStride, ink] = place;
        for (int32_t y = top; y < bottom; ++y) {
            // The columns the tile row reaches, cut to its ink where that is known.
            int32_t rowLeft = left, rowRight = right;
            if (ink != nullptr) {
                rowLeft = std::max(left, ink->Spans[y - tileTop].First - toTile);
                rowRight = std::min(right, ink->Spans[y - tileTop].End - toTile);
                if (rowLeft >= rowRight) continue;
            }
            const int32_t firstWord = rowLeft / 64;
            const int32_t lastWord = (rowRight - 1) / 64;
            // The part of the first and the last word that the row reaches.
            const uint64_t firstReach = ~uint64_t(0) << (rowLeft - firstWord * 64);
            const uint64_t lastReach = ~uint64_t(0) >> (63 - (rowRight - 1 - lastWord * 64));
            uint64_t* coveredRow = covered.data() + size_t(y - area.top) * size_t(words);
            // Cell (toTile + i) of the tile's row is area column i. Only the
            // cells under a mask are read, all of them inside the tile.
            const Cell* from = cells + ptrdiff_t(y - tileTop) * cellStride;
            uint32_t* to = pixels + ptrdiff_t(y - area.top) * stride;
            for (int32_t word = firstWord; word <= lastWord; ++word) {
                uint64_t open = ~coveredRow[word];
                if (word == firstWord) open &= firstReach;
                if (word == lastWord) open &= lastReach;
                if (open == 0) continue;
                if (ink != nullptr) {
                    // Where the ink lies is known: copy just those cells.
                    const uint64_t fresh = TileLayerInk::BitsAt(ink->Row(y - tileTop), word * 64 + toTile) & open;
                    for (int32_t part = 0; part < 4; ++part) {
                        const __mmask16 lanes = __mmask16(fresh >> (16 * part));
                        if (lanes == 0) continue;
                        const int32_t column = word * 64 + 16 * part;
                        if (lanes == 0xFFFF) {
                            // All sixteen: plain moves, cheaper than masked ones.
                            const __m512i cells = _mm512_loadu_si512(from + (toTile + column));
                            _mm512_storeu_si512(to + column, _mm512_or_si512(cells, opaque));
                            continue;
                        }
                        const __m512i cells = _mm512_maskz_loadu_epi32(lanes, from + (toTile + column));
                        _mm512_mask_storeu_epi32(to + column, lanes, _mm512_or_si512(cells, opaque));
                    }
                    coveredRow[word] |= fresh;
                    continue;
                }
                uint64_t drawn = 0;
                for (int32_t part = 0; part < 4; ++part) {
                    const __mmask16 lanes = __mmask16(open >> (16 * part));
                    if (lanes == 0) continue;
                    const int32_t column = word * 64 + 16 * part;
                    const __m512i cells = _mm512_maskz_loadu_epi32(lanes, from + (toTile + column));
                    const __mmask16 inked =
                        _mm512_mask_cmpeq_epi32_mask(lanes, _mm512_and_si512(cells, flagMask), wantedFlags);
                    _mm512_mask_storeu_epi32(to + column, inked, _mm512_or_si512(cells, opaque));
                    drawn |= uint64_t(inked) << (16 * part);
                }
                coveredRow[word] |= drawn;
            }
        }
    }
}

}  // namespace

void DrawRoomPartWide(const std::vector<TileInArea>& walls, const std::vector<TileInArea>& shadows,
                      const Rect& area, uint32_t* pixels, ptrdiff_t stride) {
    if ((walls.empty() && shadows.empty()) || area.Empty()) return;
    // Which pixels of the area have been drawn, one bit each: the walls
    // first, then the shadows where no wall stands.
    const int32_t words = (area.Width() + 63) / 64;
    std::vector<uint64_t> covered(size_t(words) * size_t(area.Height()), 0);
    DrawLayerWide(walls, kInk | kShadowInk, kInk, area, covered, pixels, stride);
    DrawLayerWide(shadows, kShadowInk, kShadowInk, area, covered, pixels, stride);
}

#else

bool WideRoomDrawAvailable() { return false; }

void DrawRoomPartWide(const std::vector<TileInArea>&, const std::vector<TileInArea>&, const Rect&, uint32_t*,
                      ptrdiff_t) {}

#endif

}  // namespace tesmoral::engine
