// The font chooser, "Assign Font" or "Assign Fonts": a font of the current
// printer type's table and a style for each element a layout dialog hands
// it.
#pragma once

#include "layout/element_entries.h"
#include "platform/result_code.h"

// The style mode every caller passes: the Styles list is in use.
constexpr int STYLES_IN_USE = -1;

// Runs the chooser with its top-left corner at (x, y) over the entries,
// which take the chosen fonts and styles. RC_OK after OK, 27 after Cancel,
// Esc, Alt+F4 or the close box, or the failure of the window or its
// controls. An entry whose font the table does not offer shows no font
// until one is picked.
ResultCode AssignFonts(int x, int y, int styleMode, ElementEntries& entries);
