#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesmoral {

// Which cells of a surface may hold anything other than plain white ground:
// for each row a range of columns, its dirty range, plus one block of rows
// and columns (the pending block) that tall narrow writes widen cheaply and
// that is spread into the rows' ranges before any range shrinks. Every cell
// outside both is plain white.
//
// A white fill or a copy needs to touch only the dirty columns of what it
// covers (and, for a copy, those of its source): everywhere else the cells
// are white before and after. So the clearing at the start of a pass costs
// what the previous pass drew, not the size of the surfaces.
class DirtyColumns {
public:
    // Columns first .. last - 1; empty when first >= last.
    struct Range {
        int32_t first;
        int32_t last;
        bool Empty() const { return first >= last; }
    };
    // The empty range lies far outside any surface, so shifting it by a
    // copy's offset and taking minima and maxima with other ranges need no
    // special case.
    static constexpr int32_t kFar = 1 << 28;
    static constexpr Range kNone{kFar, -kFar};

    DirtyColumns() = default;
    explicit DirtyColumns(int32_t height);

    // The smallest range that holds every dirty column of row y within
    // columns from .. to - 1; kNone if there is none.
    Range Within(int32_t y, int32_t from, int32_t to) const {
        Range dirty = ranges_[size_t(y)];
        if (y >= pendingTop_ && y < pendingBottom_) {
            dirty.first = std::min(dirty.first, pending_.first);
            dirty.last = std::max(dirty.last, pending_.last);
        }
        dirty.first = std::max(dirty.first, from);
        dirty.last = std::min(dirty.last, to);
        return dirty.Empty() ? kNone : dirty;
    }

    // Cells of rows top .. bottom - 1 (on the surface), columns from .. to - 1
    // may now hold anything: widens each row's range.
    void Mark(int32_t top, int32_t bottom, int32_t from, int32_t to) {
        if (from >= to) return;
        for (int32_t y = top; y < bottom; ++y) {
            Range& range = ranges_[size_t(y)];
            range.first = std::min(range.first, from);
            range.last = std::max(range.last, to);
        }
    }

    // The same for a block written as a whole, such as a strip of a wall
    // face: only the pending block widens. A face is hundreds of such strips,
    // and widening a range for every row of every strip would cost as much
    // as copying the strips.
    void MarkBlock(int32_t top, int32_t bottom, int32_t from, int32_t to) {
        if (from >= to || top >= bottom) return;
        pendingTop_ = std::min(pendingTop_, top);
        pendingBottom_ = std::max(pendingBottom_, bottom);
        pending_.first = std::min(pending_.first, from);
        pending_.last = std::max(pending_.last, to);
    }

    // Columns from .. to - 1 of rows top .. bottom - 1 (on the surface) are
    // about to be overwritten, row y by cells that are dirty only within
    // incoming(y). Calls write(y, a, b) with each row's stretch a .. b - 1
    // that may change (dirty now or dirty afterwards), if any, then records
    // the row's new range.
    template <class Incoming, class Write>
    void Overwrite(int32_t top, int32_t bottom, int32_t from, int32_t to, Incoming&& incoming, Write&& write) {
        if (pendingTop_ < pendingBottom_) SpreadPending();
        for (int32_t y = top; y < bottom; ++y) {
            Range& range = ranges_[size_t(y)];
            const Range in = incoming(y);
            const int32_t in0 = std::max(in.first, from);
            const int32_t in1 = std::min(in.last, to);
            // Outside both the old range and the incoming dirty cells, the
            // cells are white before and after.
            const int32_t a = std::max(std::min(range.first, in0), from);
            const int32_t b = std::min(std::max(range.last, in1), to);
            if (a < b) write(y, a, b);
            // Afterwards: the incoming dirty cells, and what of the old range
            // lies outside the overwritten columns.
            Range now = in0 < in1 ? Range{in0, in1} : kNone;
            if (range.first < from) {
                now.first = std::min(now.first, range.first);
                now.last = std::max(now.last, std::min(range.last, from));
            }
            if (range.last > to) {
                now.first = std::min(now.first, std::max(range.first, to));
                now.last = std::max(now.last, range.last);
            }
            range = now;
        }
    }

private:
    // Widens the ranges of the pending block's rows by its columns and
    // empties it.
    void SpreadPending();

    std::vector<Range> ranges_;
    int32_t pendingTop_ = kFar;
    int32_t pendingBottom_ = -kFar;
    Range pending_ = kNone;
};

}  // namespace tesmoral
