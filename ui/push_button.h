// The push-button family: the standard three-row buttons of the dialogs,
// the wider Position... button, the small Yes, No and Don't Quit buttons of
// the message boxes, the button roles and the default-button rules.
#pragma once

#include "ui/control.h"

// Draws a button of that face at (x, y) and leaves the cursor on its
// cursor cell.
void DrawButton(ButtonFace face, int x, int y, int textColor, int backColor, int hotColor);
// The column of the face's hot letter.
int ButtonHotColumn(ButtonFace face, int x);
// The hot letter of the face in upper case.
int ButtonHotKey(ButtonFace face);
// Columns a face covers from its x (14 for standard buttons, drawn from x - 1).
int ButtonFirstColumn(ButtonFace face, int x);
int ButtonLastColumn(ButtonFace face, int x);

// The colours of an OK button that is the default: with the focus, or
// while another control has it.
void DefaultButtonColors(const Control& button, bool hasFocus, int& textColor, int& backColor,
                         int& hotColor);

// Draws the button in its normal look (the default look for the default OK
// while the focus is elsewhere), after hiding the cursor.
void DrawButtonNormal(Control& button);
// Draws the button in its focused look and shows the cursor on it.
void DrawButtonFocused(Control& button);

// onFocus of every button: it becomes the default button, the others are
// drawn normal and it is drawn focused.
ResultCode ButtonGetsFocus(Control& button);
ResultCode ButtonLosesFocus(Control& button);
// What a control that is not a button calls when it gets the focus: the
// dialog's OK becomes the default button again.
void MakeOkButtonDefault();
