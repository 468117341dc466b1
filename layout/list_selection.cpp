/*
 * Clamps the wanted index to the list, then derives the scroll position from it.
 */
#include "layout/list_selection.h"

#include <algorithm>

void SelectListItem(ListBox& list, int index) {
    const int count = ListCount(list);
    if (count == 0) return;
    list.selected = std::clamp(index, 0, count - 1);
    // With 10 items and 4 visible rows, item 8 gives top 6, the last full page; a list shorter
    // than its window gives 0.
    list.top = std::max(0, std::min(list.selected, count - VisibleRows(list)));
}
