// Radio items and check boxes: a label that begins "( ) " or "[ ] " and a
// one-character mark at (x + 1, y). A radio group follows the focus: the
// focused item is the selected one.
#pragma once

#include "ui/control.h"

void DrawRadioMark(int x, int y, int textColor, int backColor);
void ClearRadioMark(int x, int y, int textColor, int backColor);
void DrawCheckMark(int x, int y, int textColor, int backColor);
void ClearCheckMark(int x, int y, int textColor, int backColor);

// 1 becomes 0 and the mark is cleared, 0 becomes 1 and "X" is drawn; any
// other state is left alone.
void ToggleCheckBox(Control& control, int& state);

// Radio item handlers: getting the focus selects the item, redraws its
// group and re-points the links that lead into the group at it.
ResultCode RadioGetsFocus(Control& item);
ResultCode RadioLosesFocus(Control& item);
// Points the links that lead into the item's group from outside it at the
// item, so Tab and Shift+Tab come back to the selection.
void PointLinksIntoGroupAt(Control& item);
// Draws an item with its mark as its state says (normal look).
void DrawRadioItem(Control& item);
// The selected item of a group of the active dialog, null when none.
Control* SelectedRadioItem(int group);

ResultCode CheckBoxGetsFocus(Control& box);
ResultCode CheckBoxLosesFocus(Control& box);
ResultCode CheckBoxToggle(Control& box);  // onActivate
void DrawCheckBox(Control& box);
