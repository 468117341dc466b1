// The colour chooser, "Assign Color" or "Assign Colors": one ink for each
// element a layout dialog hands it.
#pragma once

#include "layout/element_entries.h"
#include "platform/result_code.h"

// Runs the chooser with its top-left corner at (x, y) over the entries,
// which take the chosen inks. RC_OK after OK (confirmed when an element
// would print white), 27 after Cancel, Esc, Alt+F4 or the close box, or the
// failure of the window or its controls.
ResultCode AssignColors(int x, int y, ElementEntries& entries);
