/*
 * Switches a control between usable and greyed by changing its flag, hot key, mouse rectangle and,
 * for a button, its colours.
 */
#include "layout/control_availability.h"

#include "ui/push_button.h"
#include "ui/screen.h"

namespace {

void SetOwnHitRect(Control& control) {
    if (control.kind == CONTROL_BUTTON) {
        SetHitRect(control, ButtonFirstColumn(control.face, control.x), control.y,
                   ButtonLastColumn(control.face, control.x), control.y + 2);
    } else {
        // A label showing 10 characters at x = 26 takes the mouse in columns 26 to 35, on its own
        // row only.
        SetHitRect(control, control.x, control.y, control.x + ShownLength(control.label) - 1,
                   control.y);
    }
}

}  // namespace

void SetControlAvailable(Control& control, bool available) {
    control.available = available;
    const bool button = control.kind == CONTROL_BUTTON;
    if (!available) {
        control.hotKey = 0;
        ClearHitRect(control);
        // A button draws in its own colours: greyed, they are the dim one.
        if (button) control.textColor = control.hotColor = control.dimColor;
        return;
    }
    // The hot key was cleared when the control was greyed, so it is worked out again from the face
    // or label.
    control.hotKey = button ? ButtonHotKey(control.face) : HotLetterOf(control.label);
    SetOwnHitRect(control);
    if (button) {
        // Only buttons had their colours overwritten, so only they need them set back.
        control.textColor = SlotColor(SLOT_DIALOG_TEXT);
        control.hotColor = SlotColor(SLOT_DIALOG_HOT);
    }
}
