#pragma once

#include <cstdint>
#include <vector>

#include "render/picture.h"
#include "render/rect.h"
#include "render/surface.h"

namespace tesmoral {

// The texture as loaded: a picture that is scaled again at every wall-height
// step, into a rectangle of the same width each time. DrawScaled gives
// exactly the cells Surface::StretchDraw gives, at a cost that depends on
// the rectangle, not on the picture's size or depth.
//
// What does not change from one step to the next is worked out once: the
// source columns of each destination column, and for every source row the
// value each destination column takes from it (the sampled pixel, or for a
// shrunk 1-bit picture the AND of the columns it drops). Rows are then
// combined per step: one row picked, or for a shrunk 1-bit picture the AND
// of a run of rows, looked up in a table of ANDs over runs of 2^k rows (AND
// is idempotent, so two overlapping runs cover any run exactly).
//
// Assigning a picture replaces the picture and forgets that work. Change
// the texture only by assigning a whole picture: the fields of Picture stay
// writable for reading code, but the remembered work would not see a change
// made through them.
class TexturePicture : public Picture {
public:
    TexturePicture() = default;
    TexturePicture& operator=(const Picture& picture);
    TexturePicture& operator=(Picture&& picture);

    // Surface::StretchDraw(rect, *this) on surface.
    void DrawScaled(Surface& surface, const Rect& rect) const;

private:
    // The work for one placement of the destination columns.
    struct Columns {
        int32_t RectLeft = 0, RectWidth = 0;  // the rectangle's columns
        int32_t Left = 0, Right = 0;          // those on the surface
        bool Combine = false;                 // some destination column takes several source columns
        // Level k: row y holds, for each destination column, the AND over
        // source rows y .. y + 2^k - 1. Level 0 is one value per source row.
        std::vector<std::vector<Colour>> Levels;
    };

    void Prepare(int32_t rectLeft, int32_t rectWidth, int32_t left, int32_t right) const;
    const Colour* RunOfRows(int64_t first, int64_t end) const;

    mutable Columns columns_;
    mutable bool prepared_ = false;
    mutable std::vector<Colour> run_;  // the AND of a run of rows, one value per destination column
};

}  // namespace tesmoral
