// Scrolling of the lists that show a window of rows at a time (the shop's
// lists, the party menu's item and monad lists).
#pragma once

#include <algorithm>

namespace bw {

// The first row shown of `count` rows when `visible` rows fit and the cursor
// stands on row `cursor`: the list starts to scroll once the cursor passes the
// last visible row, and never scrolls past its end.
inline int firstVisibleRow(int cursor, int count, int visible) {
    return std::clamp(cursor - (visible - 1), 0, std::max(0, count - visible));
}

}  // namespace bw
