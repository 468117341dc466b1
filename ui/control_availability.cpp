/*
 * Switches a control between offered and greyed; the short overload derives the mouse rectangle
 * from the control's kind and passes it to the long one, which draws nothing itself.
 */
#include "ui/control_availability.h"

#include "ui/push_button.h"
#include "ui/screen.h"

void SetControlAvailable(Control& control, bool available, int left, int top, int right, int bottom) {
    control.available = available;
    const bool button = control.kind == CONTROL_BUTTON;
    if (!available) {
        // FocusByHotLetter matches only keys above 0 and CollectHotKeys skips 0, so neither finds
        // the control.
        control.hotKey = 0;
        ClearHitRect(control);
        // A button draws in its own colours: greyed, they are the dim one.
        if (button) control.textColor = control.hotColor = control.dimColor;
        return;
    }
    // The old key was overwritten with 0, so it is derived afresh.
    control.hotKey = button ? ButtonHotKey(control.face) : HotLetterOf(control.label);
    SetHitRect(control, left, top, right, bottom);
    if (button) {
        control.textColor = SlotColor(SLOT_DIALOG_TEXT);
        control.hotColor = SlotColor(SLOT_DIALOG_HOT);
    }
}

void SetControlAvailable(Control& control, bool available) {
    if (control.kind == CONTROL_BUTTON) {
        SetControlAvailable(control, available, ButtonFirstColumn(control.face, control.x), control.y,
                            ButtonLastColumn(control.face, control.x), control.y + 2);
    } else {
        // The last column is inclusive: 10 shown cells from x 26 end at 35.
        SetControlAvailable(control, available, control.x, control.y,
                            control.x + ShownLength(control.label) - 1, control.y);
    }
}
