/*
 * Sets up the row ranges and folds the pending block into them.
 */
#include "render/dirty_columns.h"

namespace tesmoral {

DirtyColumns::DirtyColumns(int32_t height) : ranges_(size_t(std::max(height, 0)), kNone) {}

void DirtyColumns::SpreadPending() {
    Mark(pendingTop_, pendingBottom_, pending_.first, pending_.last);
    // Inverted bounds, so the next MarkBlock's minima and maxima start afresh.
    pendingTop_ = kFar;
    pendingBottom_ = -kFar;
    pending_ = kNone;
}

}  // namespace tesmoral
