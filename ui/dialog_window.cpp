/*
 * Opens a dialog window by saving the screen beneath it and painting from back to front, and
 * closes it by restoring that copy, for which both calls need the same corners.
 */
#include "ui/dialog_window.h"

#include <cstring>

#include "platform/console.h"
#include "ui/control.h"

ResultCode OpenDialog(int x1, int y1, int x2, int y2, const char* title, ScreenCopy& copy) {
    // Saved before any painting, with two more columns and one more row for the shadow.
    const ResultCode rc = SaveScreenRect(x1, y1, x2 + 2, y2 + 1, copy);
    if (rc != RC_OK) return rc;
    const bool mono = IsMonochrome();
    if (!mono) FillRect(x1 + 2, y1 + 1, x2 + 2, y2 + 1, SlotColor(SLOT_SHADOW), SlotColor(SLOT_SHADOW));
    FillRect(x1, y1, x2, y2, SlotColor(mono ? SLOT_MENU_TEXT : SLOT_DIALOG_TEXT),
             SlotColor(mono ? SLOT_MENU_BACK : SLOT_DIALOG_BACK));
    DrawFrame(x1, y1, x2, y2, SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK),
              SlotColor(SLOT_DIALOG_FRAME), mono ? FRAME_SINGLE : FRAME_NONE | FRAME_TITLE_BAR);
    PutCellAt(x1 + 1, y1, 254, CellAttribute(SlotColor(SLOT_CLOSE_MARK), SlotColor(SLOT_TITLE_BAR)));
    PlaceDialogCloseBox(x1, y1);
    const int length = static_cast<int>(std::strlen(title));
    // A 3-letter title between columns 20 and 60 starts at 20 + (40 - 3) / 2 = 38.
    WriteAt(x1 + (x2 - x1 - length) / 2, y1, title, SlotColor(SLOT_DIALOG_TITLE),
            SlotColor(SLOT_TITLE_BAR));
    SetColors(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK));
    return RC_OK;
}

// Dialogs share this one rectangle, so an outer dialog needs it placed again after an inner one
// closes.
void PlaceDialogCloseBox(int x1, int y1) { SetHitRect(dialogCloseBox, x1, y1, x1 + 3, y1); }

void CloseDialog(int x1, int y1, int x2, int y2, ScreenCopy& copy) {
    RestoreScreenRect(x1, y1, x2 + 2, y2 + 1, copy);
}
