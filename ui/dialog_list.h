// A list box as one control of a dialog: the control's value is a
// DialogList, and while the control has the focus its editor runs the list.
// The whole frame is the control's mouse rectangle, so that one click both
// focuses the list and selects the clicked item.
#pragma once

#include "ui/control.h"
#include "ui/list_box.h"

struct DialogList {
    ListBox list;
    ListChange onChange;
};

// Places the list's frame; the items stay.
void SetListFrame(DialogList& list, int x1, int y1, int x2, int y2);

// Binds the list to its control and makes its frame the mouse rectangle.
void BindDialogList(Control& control, DialogList& list);

// Draws the list in its focused or normal look.
void DrawDialogList(DialogList& list, bool focused);

// A list without a selection selects its first item; then the selection is
// scrolled to the top row, or as near as the end of the list allows.
void SelectItem(DialogList& list, int index);

// The field editor of a dialog list: draws it focused, runs it, and draws
// it in its normal look again before handing back the key that ended it.
// An empty list only waits for a key.
KeyCode EditListControl(Control& control, KeyCode firstKey);
