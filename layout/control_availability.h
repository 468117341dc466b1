// Controls that a layout dialog offers only in some states (the thickness
// items under long lines, Colors... without return lines): greyed in the
// dim colour, without hot key and mouse rectangle while unavailable.
#pragma once

#include "ui/control.h"

// Makes a button or radio item unavailable, or available again with its
// own hot letter and the mouse rectangle of its label or box; the caller
// redraws it and sets its links.
void SetControlAvailable(Control& control, bool available);
