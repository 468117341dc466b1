/*
 * Draws radio items and check boxes and changes their state as the focus moves or a box is
 * toggled. Both kinds go through DrawChoice, which takes the look from `state`, `available` and
 * the focus. When a radio item gets the focus, the rest of its group is cleared and links from
 * outside the group are turned towards it, so selection and keyboard path stay together.
 */
#include "ui/radio_and_check_box.h"

#include "platform/console.h"
#include "ui/push_button.h"
#include "ui/screen.h"

namespace {

constexpr std::uint8_t RADIO_MARK = 254;
constexpr std::uint8_t CHECK_MARK = 'X';

void PutMark(int x, int y, std::uint8_t mark, int textColor, int backColor) {
    PutCellAt(x + 1, y, mark, CellAttribute(textColor, backColor));
}

// The look of a focused radio item or check box.
void MarkedColors(const Control& control, int& text, int& back) {
    if (IsMonochrome()) {
        text = SlotColor(SLOT_DIALOG_FOCUS_TEXT);
        back = SlotColor(SLOT_DIALOG_FOCUS_BACK);
    } else {
        text = control.focusBackColor;
        back = control.backColor;
    }
}

void DrawChoice(const Control& control, bool focused, std::uint8_t mark) {
    // An unavailable control is dimmed, hot letter included, but the focused look below overrides
    // the dimming.
    int text = control.available ? control.textColor : control.dimColor;
    int back = control.backColor;
    int hot = control.available ? control.hotColor : control.dimColor;
    if (focused) {
        MarkedColors(control, text, back);
        hot = text;
    }
    // The label covers the mark's cell too, so the mark has to be drawn after it.
    DrawHotLabel(control.label, control.x, control.y, text, back, hot);
    PutMark(control.x, control.y, control.state == 1 ? mark : ' ', text, back);
    if (focused) {
        GotoXY(control.x + 1, control.y);
        SetCursor(CURSOR_UNDERLINE);
    }
}

// A null control belongs to no group, which lets callers pass unset links without testing them
// first.
bool InGroup(const Control* control, int group) {
    return control != nullptr && control->kind == CONTROL_RADIO && control->group == group;
}

}  // namespace

void PointLinksIntoGroupAt(Control& item) {
    Control* const* controls = ActiveControls();
    for (int i = 0; controls[i] != nullptr; ++i) {
        Control* c = controls[i];
        // Links between members stay as they are, so the arrow keys can still walk through the
        // group.
        if (InGroup(c, item.group)) continue;
        Control** links[] = {&c->left, &c->prev, &c->right, &c->next,
                             &c->up,   &c->down, &c->home,  &c->end};
        // Holding the addresses of the links lets one loop rewrite them in place. If Tab led to
        // the first item and the third is now selected, that link leads to the third.
        for (Control** link : links) {
            if (InGroup(*link, item.group)) *link = &item;
        }
    }
}

void DrawRadioMark(int x, int y, int textColor, int backColor) {
    PutMark(x, y, RADIO_MARK, textColor, backColor);
}

void ClearRadioMark(int x, int y, int textColor, int backColor) {
    PutMark(x, y, ' ', textColor, backColor);
}

void DrawCheckMark(int x, int y, int textColor, int backColor) {
    PutMark(x, y, CHECK_MARK, textColor, backColor);
}

void ClearCheckMark(int x, int y, int textColor, int backColor) {
    PutMark(x, y, ' ', textColor, backColor);
}

void ToggleCheckBox(Control& control, int& state) {
    if (state != 0 && state != 1) return;
    state = 1 - state;
    int text = 0, back = 0;
    // The focused colours are used whatever has the focus, so this is meant for the box the user
    // is on.
    MarkedColors(control, text, back);
    if (state == 1) {
        DrawCheckMark(control.x, control.y, text, back);
    } else {
        ClearCheckMark(control.x, control.y, text, back);
    }
    GotoXY(control.x + 1, control.y);
}

ResultCode RadioGetsFocus(Control& item) {
    // Goes first, since redrawing the buttons can hide the cursor; the focused drawing below shows
    // it again on the item.
    MakeOkButtonDefault();
    Control* const* controls = ActiveControls();
    for (int i = 0; controls[i] != nullptr; ++i) {
        Control* c = controls[i];
        if (!InGroup(c, item.group) || c == &item) continue;
        // The state is cleared before drawing, because DrawChoice decides from it whether the mark
        // appears.
        c->state = 0;
        DrawChoice(*c, false, RADIO_MARK);
    }
    item.state = 1;
    DrawChoice(item, true, RADIO_MARK);
    PointLinksIntoGroupAt(item);
    return RC_OK;
}

ResultCode RadioLosesFocus(Control& item) {
    // Only the look changes: `state` stays 1, so the item remains the selected one after the focus
    // leaves the group.
    DrawChoice(item, false, RADIO_MARK);
    return RC_OK;
}

void DrawRadioItem(Control& item) { DrawChoice(item, false, RADIO_MARK); }

Control* SelectedRadioItem(int group) {
    Control* const* controls = ActiveControls();
    for (int i = 0; controls[i] != nullptr; ++i) {
        if (InGroup(controls[i], group) && controls[i]->state == 1) return controls[i];
    }
    return nullptr;
}

ResultCode CheckBoxGetsFocus(Control& box) {
    MakeOkButtonDefault();
    DrawChoice(box, true, CHECK_MARK);
    return RC_OK;
}

ResultCode CheckBoxLosesFocus(Control& box) {
    DrawChoice(box, false, CHECK_MARK);
    return RC_OK;
}

ResultCode CheckBoxToggle(Control& box) {
    // Passes the control's own state by reference, so the toggle is stored in the box as well as
    // drawn.
    ToggleCheckBox(box, box.state);
    return RC_OK;
}

void DrawCheckBox(Control& box) { DrawChoice(box, false, CHECK_MARK); }
