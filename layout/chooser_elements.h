// What the colour and the font chooser share: the Elements list at the top
// of the window, which cannot be reached when there is only one element,
// and the chooser's result.
#pragma once

#include "layout/element_entries.h"
#include "ui/dialog.h"
#include "ui/dialog_list.h"

// A chooser left with Cancel, Esc, Alt+F4 or the close box.
constexpr ResultCode RC_CHOOSER_CANCELLED = 27;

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

// RC_OK after OK, RC_CHOOSER_CANCELLED after any way of cancelling, else
// the failure of the run.
ResultCode ChooserResult(ResultCode runResult);

// The help topic of a chooser: one topic for a single element, the next
// for several.
inline int ChooserHelpTopic(int single, int count) { return count == 1 ? single : single + 1; }
