/*
 * Joins a list box to a dialog control: binding stores a pointer to the caller's list, so the list
 * must outlive the control's use of it, and the editor gets it back from there to select, draw and
 * run it.
 */
#include "ui/dialog_list.h"

#include <algorithm>

void SetListFrame(DialogList& list, int x1, int y1, int x2, int y2) {
    list.list.x1 = x1;
    list.list.y1 = y1;
    list.list.x2 = x2;
    list.list.y2 = y2;
}

void BindDialogList(Control& control, DialogList& list) {
    control.value = &list;
    // The frame is copied here, so SetListFrame has to come first.
    SetHitRect(control, list.list.x1, list.list.y1, list.list.x2, list.list.y2);
}

void DrawDialogList(DialogList& list, bool focused) {
    DrawList(list.list, list.onChange, DialogListColors(), focused ? LIST_FOCUSED : LIST_UNFOCUSED);
}

void SelectItem(DialogList& list, int index) {
    ListBox& box = list.list;
    const int count = ListCount(box);
    if (count == 0) return;
    box.selected = std::clamp(index, 0, count - 1);
    // With 20 items and 8 visible rows, item 15 gives min(15, 12) = 12 as the top row; a list
    // shorter than its window gives 0.
    box.top = std::max(0, std::min(box.selected, count - VisibleRows(box)));
}

KeyCode EditListControl(Control& control, KeyCode firstKey) {
    auto* list = static_cast<DialogList*>(control.value);
    if (list == nullptr || list->list.items.empty()) return GetKey();
    if (list->list.selected < 0) SelectItem(*list, 0);
    DrawDialogList(*list, true);
    const KeyCode key =
        RunList(list->list, list->onChange, DialogListColors(), firstKey, mouseColumn, mouseRow);
    DrawDialogList(*list, false);
    return key;
}
