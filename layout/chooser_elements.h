// What the colour and the font chooser share: the Elements list at the top
// of the window, which cannot be reached when there is only one element,
// and the chooser's result.
#pragma once

#include "layout/element_entries.h"
#include "layout/layout_dialog.h"
#include "ui/dialog.h"
#include "ui/dialog_list.h"

// "Element" without a hot letter for one entry, "^Elements" for several.
const char* ElementsCaption(int count);

// The Elements list from column x1 to x2 below row y: two rows more than
// the entries, its bottom never below row y + 6. Its items are the entries'
// labels, the first selected.
void SetUpElementsList(DialogList& list, const ElementEntries& entries, int x1, int x2, int y);

// The selected entry (the first while nothing is selected).
int SelectedEntry(const DialogList& elements);

// With one entry the Elements list has no hot key and no mouse rectangle,
// and Tab and Shift+Tab go round the other controls, first to last.
void LeaveOutElements(DialogRun& run, int elements, int first, int last);

// The help topic of a chooser: one topic for a single element, the next
// for several.
inline int ChooserHelpTopic(int single, int count) { return count == 1 ? single : single + 1; }
