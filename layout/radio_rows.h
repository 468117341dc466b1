// The radio groups of a layout dialog's table as rows in a run: which row
// of a group is selected, selecting one from the design's value, and the
// hot letter that goes with the selection.
#pragma once

#include "ui/dialog.h"

// The index, counted from `first`, of the selected row among `count`
// radio rows; 0 when none is selected.
int SelectedRadioRow(DialogRun& run, int first, int count);

// Selects row first + `selected` of `count` radio rows (the others are
// cleared); a `selected` outside them selects the first.
void SelectRadioRow(DialogRun& run, int first, int count, int selected);

// Of `count` radio rows, only row first + `selected` answers to `hotKey`:
// the group's hot letter goes with its selection.
void GiveHotKeyToRow(DialogRun& run, int first, int count, int selected, int hotKey);
