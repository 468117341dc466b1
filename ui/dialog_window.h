// The standard dialog window, whose close box is the dialogCloseBox.
#pragma once

#include "platform/result_code.h"
#include "ui/screen.h"

// The standard dialog window: shadow (colour), body, title bar or frame,
// close box (the dialogCloseBox's rectangle) and centred title; leaves the dialog colours current.
ResultCode OpenDialog(int x1, int y1, int x2, int y2, const char* title, ScreenCopy& copy);
// Puts the dialogCloseBox's rectangle on the close box of a dialog window
// whose top left corner is (x1, y1).
void PlaceDialogCloseBox(int x1, int y1);
void CloseDialog(int x1, int y1, int x2, int y2, ScreenCopy& copy);
