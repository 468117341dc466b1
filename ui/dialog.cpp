#include "ui/dialog.h"

#include <cctype>

#include "platform/clock.h"
#include "ui/allocation.h"
#include "ui/control_availability.h"
#include "ui/dialog_window.h"
#include "ui/radio_and_check_box.h"
#include "ui/keys.h"
#include "ui/key_hints.h"
#include "messages/message_report.h"
#include "ui/push_button.h"

namespace {

const char* LabelOf(const DialogRow& row) { return row.label != nullptr ? row.label : ""; }

constexpr MessageId MESSAGE_NO_MEMORY{1};

ResultCode FieldGetsFocus(Control&) {
    MakeOkButtonDefault();
    return RC_OK;
}

struct KindHandlers {
    ControlHandler onFocus, onBlur;
};

void FollowAvailability(DialogRun& run, bool draw);

// A radio item of the running dialog gets the focus: the dialog's own step
// for the new selection first, then the item's usual drawing.
ResultCode DialogRadioGetsFocus(Control& item) {
    DialogRun* run = activeDialog;
    const int row = run != nullptr ? run->row(item) : NO_LINK;
    if (row != NO_LINK) {
        run->dialog->OnSelect(*run, row);
        FollowAvailability(*run, true);
    }
    return RadioGetsFocus(item);
}

KindHandlers HandlersFor(const DialogRow& row) {
    switch (row.kind) {
        case CONTROL_BUTTON: return {ButtonGetsFocus, ButtonLosesFocus};
        case CONTROL_RADIO: return {DialogRadioGetsFocus, RadioLosesFocus};
        case CONTROL_CHECK_BOX: return {CheckBoxGetsFocus, CheckBoxLosesFocus};
        case CONTROL_LIST: return {ListGetsFocus, ListLosesFocus};
        case CONTROL_GRID: return {GridGetsFocus, GridLosesFocus};
        default: return {FieldGetsFocus, NoAction};
    }
}

HitRect HitRectFor(const DialogRow& row) {
    switch (row.kind) {
        case CONTROL_BUTTON:
            return {ButtonFirstColumn(row.face, row.x), row.y, ButtonLastColumn(row.face, row.x),
                    row.y + 2};
        case CONTROL_FIELD:
            return {FieldColumn(row) - 2, row.y, FieldColumn(row) + row.width, row.y};
        case CONTROL_LIST:
        case CONTROL_GRID: return {row.x, row.y, row.x2, row.y2};
        default: return {row.x, row.y, row.x + ShownLength(LabelOf(row)) - 1, row.y};
    }
}

// A dialog's controls act through the run (PressControl), not through
// their own onActivate.
void FillControl(Control& c, const DialogRow& row, int dialogHelpTopic, Control* owner) {
    const KindHandlers handlers = HandlersFor(row);
    const bool button = row.kind == CONTROL_BUTTON;
    InitControl(c, {.x = row.x,
                    .y = row.y,
                    .label = LabelOf(row),
                    .hotKey = button ? ButtonHotKey(row.face) : HotLetterOf(LabelOf(row)),
                    .colors = SlotColors(DIALOG_SLOTS),
                    .hit = HitRectFor(row),
                    .helpTopic = row.helpTopic != 0 ? row.helpTopic : dialogHelpTopic,
                    .actions = {.onFocus = handlers.onFocus,
                                .onBlur = handlers.onBlur,
                                .onActivate = NoAction,
                                .onCancel = NoAction},
                    .owner = owner,
                    .kind = row.kind,
                    .face = row.face});
    c.group = row.group;
    c.onEdit = row.onEdit;
}

const DialogRow& RowAt(const DialogRun& run, int row) { return run.dialog->Row(row); }

bool InGroupOf(const DialogRun& run, int index, int group) {
    const DialogRow& row = RowAt(run, index);
    return group != 0 && row.kind == CONTROL_RADIO && row.group == group;
}

// The row a Tab or Shift+Tab from row `from` reaches in table order: the
// items of the row's own radio group are passed over, and a row of
// another group stands for that group (its first item; the run points the
// link at the group's selection).
int StepInTableOrder(const DialogRun& run, int from, int step) {
    const int count = run.shape->rowCount;
    const DialogRow& start = RowAt(run, from);
    const int group = start.kind == CONTROL_RADIO ? start.group : 0;
    int index = from;
    for (int tries = 0; tries < count; ++tries) {
        index = (index + step + count) % count;
        if (index == from) return NO_LINK;
        if (InGroupOf(run, index, group)) continue;
        const DialogRow& row = RowAt(run, index);
        if (row.kind != CONTROL_RADIO) return index;
        for (int first = 0; first < count; ++first) {
            if (InGroupOf(run, first, row.group)) return first;
        }
    }
    return NO_LINK;
}

// Up and Down of a radio item: the item before or after it in its group,
// wrapping round; other rows have none unless they say so.
int StepInGroup(const DialogRun& run, int from, int step) {
    const DialogRow& row = RowAt(run, from);
    if (row.kind != CONTROL_RADIO) return NO_LINK;
    const int count = run.shape->rowCount;
    for (int index = (from + step + count) % count; index != from;
         index = (index + step + count) % count) {
        if (InGroupOf(run, index, row.group)) return index;
    }
    return NO_LINK;
}

Control* Linked(const DialogRun& run, int index) {
    return index < 0 || index >= DIALOG_CONTROL_LIMIT ? nullptr : run.controls[index];
}

Control* LinkOf(const DialogRun& run, int from, int link,
                int (*derive)(const DialogRun&, int, int), int step) {
    return Linked(run, link == LINK_DERIVED ? derive(run, from, step) : link);
}

void LinkControls(DialogRun& run) {
    for (int i = 0; i < run.shape->rowCount; ++i) {
        Control& c = run.control(i);
        const DialogLinks& links = RowAt(run, i).links;
        c.next = LinkOf(run, i, links.next, StepInTableOrder, 1);
        c.prev = LinkOf(run, i, links.prev, StepInTableOrder, -1);
        c.down = LinkOf(run, i, links.down, StepInGroup, 1);
        c.up = LinkOf(run, i, links.up, StepInGroup, -1);
        c.left = Linked(run, links.left);
        c.right = Linked(run, links.right);
        c.child = Linked(run, RowAt(run, i).child);
    }
}

ResultCode CreateControls(DialogRun& run) {
    const DialogShape& shape = *run.shape;
    for (int i = 0; i < shape.rowCount; ++i) {
        Control* c = AllocateRecord<Control>();
        if (c == nullptr) {
            FreeDialogControls(run);
            return ShowMessageAndFail(MESSAGE_NO_MEMORY, RC_OUT_OF_MEMORY);
        }
        run.controls[i] = c;
        run.declaredAvailable[i] = true;
        FillControl(*c, RowAt(run, i), shape.helpTopic, run.opener);
        if (c->kind == CONTROL_BUTTON && c->face == BUTTON_OK) run.ok = c;
    }
    LinkControls(run);
    return RC_OK;
}

void DrawControl(Control& c) {
    switch (c.kind) {
        case CONTROL_BUTTON: DrawButtonNormal(c); break;
        case CONTROL_RADIO: DrawRadioItem(c); break;
        case CONTROL_CHECK_BOX: DrawCheckBox(c); break;
        // A field's control has no width: only its label is drawn.
        case CONTROL_FIELD: DrawNormalItem(c); break;
        case CONTROL_LIST: DrawListControl(c); break;
        case CONTROL_GRID: DrawGridControl(c); break;
        default: break;
    }
}

// A list is first drawn with its items, which decide whether it can be used.
void DrawControls(const DialogRun& run) {
    for (int i = 0; run.controls[i] != nullptr; ++i) {
        Control& c = run.control(i);
        if (c.kind == CONTROL_LIST) {
            RefreshListControl(c);
        } else {
            DrawControl(c);
        }
    }
}

// After each of the dialog's steps: the rows it declares unavailable are
// greyed, and one it gives back takes its own look again. A row it leaves
// available keeps what its control decides itself (an empty list). The
// cursor stays where and as the step left it.
void FollowAvailability(DialogRun& run, bool draw) {
    const ScreenPen pen = CurrentPen();
    bool drawn = false;
    for (int i = 0; i < run.shape->rowCount; ++i) {
        Control& c = run.control(i);
        const bool available = run.dialog->Available(i);
        if (available == run.declaredAvailable[i] && (available || !c.available)) continue;
        run.declaredAvailable[i] = available;
        ShowAvailable(c, available);
        if (!draw || &c == focusedControl) continue;
        DrawControl(c);
        drawn = true;
    }
    if (drawn) RestorePen(pen);
}

void DrawBoxesAndTexts(const DialogShape& shape) {
    const int text = SlotColor(SLOT_DIALOG_TEXT), back = SlotColor(SLOT_DIALOG_BACK);
    const int hot = SlotColor(SLOT_DIALOG_HOT);
    for (const GroupBox& box : shape.boxes) {
        DrawGroupBox(box.x1, box.y1, box.x2, box.y2, text, back, "");
        DrawHotLabel(box.title, box.x1 + 1, box.y1, text, back, hot);
    }
    for (const FixedText& fixed : shape.texts) DrawHotLabel(fixed.text, fixed.x, fixed.y, text, back, hot);
}

void CallListStep(ListBox&, void* context) {
    const DialogListHook& hook = *static_cast<const DialogListHook*>(context);
    hook.run->dialog->ListChanged(*hook.run, hook.row, hook.leaving);
    FollowAvailability(*hook.run, true);
}

// The lists that follow their selection reach their rows' steps through
// hooks the run keeps; prepare has bound each list to the values.
void HookListSteps(DialogRun& run) {
    for (int row = 0; row < run.shape->rowCount; ++row) {
        const DialogRow& r = RowAt(run, row);
        Control& c = run.control(row);
        if (r.kind != CONTROL_LIST || c.value == nullptr) continue;
        DialogList& list = ListOf(c);
        DialogListHook* hooks = &run.listHooks[2 * row];
        hooks[0] = {&run, row, false};
        hooks[1] = {&run, row, true};
        if (r.followsChange) list.onChange = {CallListStep, &hooks[0]};
        if (r.followsLeave) list.onLeave = {CallListStep, &hooks[1]};
    }
}

// The hooks point into the run, which ends with the dialog.
void UnhookListSteps(DialogRun& run) {
    for (int row = 0; row < run.shape->rowCount; ++row) {
        Control* c = run.controls[row];
        if (c == nullptr || c->kind != CONTROL_LIST || c->value == nullptr) continue;
        DialogList& list = ListOf(*c);
        if (list.onChange.context == &run.listHooks[2 * row]) list.onChange = {};
        if (list.onLeave.context == &run.listHooks[2 * row + 1]) list.onLeave = {};
    }
}

// The links that lead into each radio group point at its selected item,
// whatever the values made it.
void PointLinksAtSelections(const DialogRun& run) {
    for (int i = 0; run.controls[i] != nullptr; ++i) {
        Control& c = run.control(i);
        if (c.kind == CONTROL_RADIO && c.state == 1) PointLinksIntoGroupAt(c);
    }
}

// The first control to edit: a group's selected item (its first item when
// none is selected), or a fixed row.
Control* FirstFocus(const DialogRun& run) {
    const DialogShape& shape = *run.shape;
    if (shape.firstFocusGroup != 0) {
        if (Control* selected = SelectedRadioItem(shape.firstFocusGroup)) return selected;
        for (int i = 0; i < shape.rowCount; ++i)
            if (InGroupOf(run, i, shape.firstFocusGroup)) return run.controls[i];
    }
    const bool fixed = shape.firstFocus >= 0 && shape.firstFocus < shape.rowCount;
    return fixed ? run.controls[shape.firstFocus] : nullptr;
}

void Begin(DialogRun& run) {
    const DialogShape& shape = *run.shape;
    SetUiMode(UI_DIALOG);
    if (!run.nested()) DrawKeyHints();
    run.dialog->Prepare(run);
    FollowAvailability(run, false);
    HookListSteps(run);
    PointLinksAtSelections(run);
    run.defaultButton = run.ok;
    DrawBoxesAndTexts(shape);
    // Labels first: fields of a number may sit inside their label.
    DrawControls(run);
    run.dialog->Draw(run);
    FollowAvailability(run, true);
    if (Control* first = FirstFocus(run)) {
        focusedControl = first;
        // A focus hook only draws.
        if (first->onFocus != nullptr) static_cast<void>(first->onFocus(*first));
    }
    Pause(shape.openPauseMs);
}

// The outer dialog goes on with its focus, its cursor and its close box
// where and as they were.
void Resume(DialogRun& outer) {
    RestorePen(outer.pen);
    focusedControl = outer.focused;
    PlaceDialogCloseBox(outer.shape->frame.x1, outer.shape->frame.y1);
    SetUiMode(UI_DIALOG);
}

void GiveBackTheFocus(DialogRun& run) {
    activeDialog = run.outer;
    if (run.nested()) {
        Resume(*run.outer);
    } else {
        DrawFocusedItem(*run.opener);
        focusedControl = run.opener;
        SetUiMode(run.openerMode);
        DrawKeyHints();
    }
}

void End(DialogRun& run) {
    const DialogShape& shape = *run.shape;
    UnhookListSteps(run);
    FreeDialogControls(run);
    Pause(shape.closePauseMs);
    CloseDialog(shape.frame.x1, shape.frame.y1, shape.frame.x2, shape.frame.y2, run.window);
    insertMode = 1;
    SetCursor(CURSOR_HIDDEN);
    GiveBackTheFocus(run);
    run.dialog->AfterClose(run);
}

// A control shown unavailable (an empty list) does not take the focus:
// the link goes on past it.
void FollowLink(Control* Control::*link) {
    Control* target = focusedControl->*link;
    for (int i = 0; target != nullptr && !target->available && i < DIALOG_CONTROL_LIMIT; ++i)
        target = target->*link;
    if (target != nullptr && target->available) FocusControl(*target);
}

void FocusByHotLetter(const DialogRun& run, KeyCode key) {
    const int letter = std::toupper(key);
    for (int i = 0; run.controls[i] != nullptr; ++i) {
        Control& c = run.control(i);
        if (c.hotKey == letter && c.available) {
            if (&c != focusedControl) FocusControl(c);
            return;
        }
    }
}

// OK: the dialog's checks and values; a refusal (already shown) keeps it
// open.
ResultCode PressOk(DialogRun& run) {
    const ResultCode rc = run.dialog->Apply(run);
    if (rc == RC_OK) run.Finish(RC_OK);
    return rc;
}

ResultCode PressButton(DialogRun& run, Control& button) {
    const int row = run.row(button);
    const bool ownAction = row != NO_LINK && RowAt(run, row).kind == CONTROL_BUTTON;
    switch (button.face) {
        case BUTTON_OK: return PressOk(run);
        case BUTTON_CANCEL: run.Finish(RC_USER_STOPPED); return RC_OK;
        case BUTTON_HELP: ShowHelpTopic(button.helpTopic); return RC_OK;
        default: return ownAction ? run.dialog->Press(run, row) : RC_OK;
    }
}

// A button whose action failed has shown why (a message box hid the
// cursor): the dialog goes on with the focus drawn where it is.
void Press(DialogRun& run, Control& control) {
    const ResultCode rc = PressControl(run, control);
    if (!run.finished) FollowAvailability(run, true);
    if (rc != RC_OK && !run.finished && focusedControl->onFocus != nullptr)
        static_cast<void>(focusedControl->onFocus(*focusedControl));  // it only draws
}

// Fields, lists and grids run their own editor while they have the focus,
// and a click that focuses one is handed on to it.
bool EditsItself(const Control& control) {
    return control.kind == CONTROL_FIELD || control.kind == CONTROL_LIST || control.kind == CONTROL_GRID;
}

// A click: nothing on no control, Cancel on the close box, otherwise the
// control gets the focus and a button is pressed at once. A click on a
// field is handed on to its editor.
void HandleClick(DialogRun& run, KeyCode& pending) {
    Control* target = mouseControl;
    if (target == nullptr || target == &nullControl) return;
    if (target == &dialogCloseBox) {
        run.Finish(RC_USER_STOPPED);
        return;
    }
    if (target != focusedControl) FocusControl(*target);
    if (IsButton(target)) {
        Press(run, *target);
    } else if (EditsItself(*target)) {
        pending = KEY_CLICK;
    }
}

// Enter, Space and a click on the selected item run a choosing list's step.
bool ChoosesOnKey(const DialogRun& run, const Control& focused, KeyCode key) {
    if (focused.kind != CONTROL_LIST || (key != KEY_RETURN && key != KEY_SPACE && key != KEY_CHOOSE))
        return false;
    const int row = run.row(focused);
    return row != NO_LINK && RowAt(run, row).chooses;
}

void HandleKey(DialogRun& run, KeyCode key, KeyCode& pending) {
    Control* focused = focusedControl;
    if (ChoosesOnKey(run, *focused, key)) {
        Press(run, *focused);
        return;
    }
    switch (key) {
        case KEY_TAB: FollowLink(&Control::next); return;
        case KEY_SHIFT_TAB: FollowLink(&Control::prev); return;
        case KEY_UP: FollowLink(&Control::up); return;
        case KEY_DOWN: FollowLink(&Control::down); return;
        case KEY_LEFT:
            if (focused->left != nullptr) return FollowLink(&Control::left);
            break;
        case KEY_RIGHT:
            if (focused->right != nullptr) return FollowLink(&Control::right);
            break;
        case KEY_RETURN:
            if (run.defaultButton != nullptr) Press(run, *run.defaultButton);
            return;
        case KEY_SPACE:
            if (focused == run.defaultButton || focused->kind == CONTROL_CHECK_BOX)
                Press(run, *focused);
            return;
        case KEY_ESC:
        case KEY_ALT_F4:
        case KEY_QUIT: run.Finish(RC_USER_STOPPED); return;
        case KEY_CLICK:
        case KEY_CHOOSE: HandleClick(run, pending); return;
        case KEY_F1: return;    // GetKey has shown the help
        case KEY_NONE: return;  // a number part handed the focus over itself
        default: break;
    }
    if (key > 0 && key < 128) {
        FocusByHotLetter(run, key);
    } else {
        run.dialog->OnKey(run, key);
        FollowAvailability(run, true);
    }
}

}  // namespace

int FieldColumn(const DialogRow& row) {
    if (row.fieldX > 0) return row.fieldX;
    const char* label = LabelOf(row);
    return label[0] == '\0' ? row.x : row.x + ShownLength(label) + 1;
}

ResultCode PressControl(DialogRun& run, Control& control) {
    if (control.kind == CONTROL_CHECK_BOX) {
        // A check box's row may act on its new state.
        const ResultCode toggled = CheckBoxToggle(control);
        if (toggled != RC_OK) return toggled;
        const int row = run.row(control);
        return row != NO_LINK ? run.dialog->Press(run, row) : RC_OK;
    }
    if (control.kind == CONTROL_BUTTON) return PressButton(run, control);
    const int row = run.row(control);
    if (control.kind == CONTROL_LIST && row != NO_LINK && RowAt(run, row).chooses)
        return run.dialog->Press(run, row);
    return RC_OK;
}

void FreeDialogControls(DialogRun& run) {
    for (Control*& c : run.controls) {
        // The last click may have been on this control.
        if (mouseControl == c) mouseControl = &nullControl;
        delete c;
        c = nullptr;
    }
}

ResultCode RunDialogShape(const DialogShape& shape, Dialog& dialog) {
    DialogRun run;
    run.shape = &shape;
    run.dialog = &dialog;
    run.outer = uiMode == UI_DIALOG ? activeDialog : nullptr;
    run.opener = run.nested() ? run.outer->opener : focusedControl;
    run.openerMode = run.nested() ? UI_DIALOG : uiMode;
    if (run.nested()) {
        run.outer->focused = focusedControl;
        run.outer->pen = CurrentPen();
    } else {
        // The menu item that opened the dialog shows its normal look while
        // the dialog runs; drawn before the window opens, it never shows
        // through it.
        DrawNormalItem(*run.opener);
    }
    const DialogFrame& frame = shape.frame;
    const char* title = frame.title != nullptr ? frame.title : "";
    ResultCode rc = OpenDialog(frame.x1, frame.y1, frame.x2, frame.y2, title, run.window);
    if (rc == RC_OK) rc = CreateControls(run);
    if (rc != RC_OK) {
        CloseDialog(frame.x1, frame.y1, frame.x2, frame.y2, run.window);
        if (run.nested()) {
            Resume(*run.outer);
        } else {
            DrawFocusedItem(*run.opener);
        }
        return rc;
    }
    activeDialog = &run;
    Begin(run);
    KeyCode pending = -1;
    while (!run.finished) {
        Control* focused = focusedControl;
        ShowKeysOf(*focused);
        const bool editing = EditsItself(*focused) && focused->onEdit != nullptr;
        const KeyCode key = editing ? focused->onEdit(*focused, pending) : GetKey();
        pending = -1;
        HandleKey(run, key, pending);
    }
    End(run);
    return run.result;
}
