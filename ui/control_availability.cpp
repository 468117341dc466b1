/*
 * Both forms of SetControlAvailable let ShowAvailable set the flag and button colours, then clear
 * or rebuild the hot key and mouse rectangle; the short form first works out the rectangle from
 * the control's position and its face or label.
 */
#include "ui/control_availability.h"

#include "ui/push_button.h"
#include "ui/screen.h"

void ShowAvailable(Control& control, bool available) {
    control.available = available;
    if (control.kind != CONTROL_BUTTON) return;
    // Greyed, a button's own colours are the dim one.
    control.textColor = available ? SlotColor(SLOT_DIALOG_TEXT) : control.dimColor;
    control.hotColor = available ? SlotColor(SLOT_DIALOG_HOT) : control.dimColor;
}

void SetControlAvailable(Control& control, bool available, int left, int top, int right, int bottom) {
    ShowAvailable(control, available);
    if (!available) {
        // Zero matches no typed key, as a dialog looks up hot letters only for keys above 0.
        control.hotKey = 0;
        ClearHitRect(control);
        return;
    }
    const bool button = control.kind == CONTROL_BUTTON;
    control.hotKey = button ? ButtonHotKey(control.face) : HotLetterOf(control.label);
    SetHitRect(control, left, top, right, bottom);
}

void SetControlAvailable(Control& control, bool available) {
    if (control.kind == CONTROL_BUTTON) {
        SetControlAvailable(control, available, ButtonFirstColumn(control.face, control.x), control.y,
                            ButtonLastColumn(control.face, control.x), control.y + 2);
    } else {
        // The right edge is inclusive: at x 10 the label "^Thin" shows 4 letters and covers
        // columns 10 to 13.
        SetControlAvailable(control, available, control.x, control.y,
                            control.x + ShownLength(control.label) - 1, control.y);
    }
}
