// Controls that a dialog offers only in some states (the thickness items
// under long lines, Colors... without return lines, an empty list, the
// offsets of a block that is not centred): greyed in the dim colour,
// without hot key and mouse rectangle while unavailable.
#pragma once

#include "ui/control.h"

// Greys a control or gives it its own look again; a button draws in its
// own colours, so they change with it. The hot key and the mouse
// rectangle stay: unavailable, the control is passed over by clicks and hot
// letters alike.
void ShowAvailable(Control& control, bool available);
// Makes a control unavailable, or available again with its own hot key
// and the mouse rectangle from (left, top) to (right, bottom); a button
// also takes the dim colours or its own again. The caller redraws it and
// sets its links.
void SetControlAvailable(Control& control, bool available, int left, int top, int right, int bottom);
// The same for a button or radio item, whose rectangle is its box or its
// label.
void SetControlAvailable(Control& control, bool available);
