// What the colour and the font chooser share: the Elements list at the top
// of the window, which cannot be reached when there is only one element,
// and the rule that a list without a selection selects its first item when
// it gets the focus.
#pragma once

#include <vector>
#include <string>

#include "layout/element_entries.h"
#include "layout/layout_dialog.h"
#include "ui/dialog.h"
#include "ui/list_box.h"

// "Element" without a hot letter for one entry, "^Elements" for several.
const char* ElementsCaption(int count);

// The bottom row of the Elements frame under row y: two rows more than the
// entries, never below row y + 6.
int ElementsBottom(const ElementEntries& entries, int y);

// The entries' labels, for the Elements list.
std::vector<std::string> ElementLabels(const ElementEntries& entries);

// The selected entry (the first while nothing is selected).
int SelectedEntry(const DialogList& elements);

// The availability step of both choosers, whose first row is the Elements
// list: with one entry it cannot be reached, and Tab and Shift+Tab go
// round the other controls.
template <typename Values>
bool ElementsAvailable(const Values& values, int row) {
    return row != 0 || values.entries->count > 1;
}

// onFocus of the choosers' lists: a list without a selection selects its
// first item (and says so to its change callback) before it is drawn
// focused.
ResultCode ChooserListGetsFocus(Control& list);

// The help topic of a chooser: one topic for a single element, the next
// for several.
inline int ChooserHelpTopic(int single, int count) { return count == 1 ? single : single + 1; }
