#include "ui/dialog.h"

#include <cctype>

#include "platform/clock.h"
#include "ui/allocation.h"
#include "ui/dialog_window.h"
#include "ui/radio_and_check_box.h"
#include "ui/keys.h"
#include "ui/key_hints.h"
#include "messages/message_report.h"
#include "ui/push_button.h"

namespace {

const char* LabelOf(const DialogRow& row) { return row.label != nullptr ? row.label : ""; }

constexpr MessageId MESSAGE_NO_MEMORY{1};

Control** RoleOf(ButtonFace face, bool nested) {
    switch (face) {
        case BUTTON_OK: return nested ? &okButton2 : &okButton;
        case BUTTON_CANCEL: return nested ? &cancelButton2 : &cancelButton;
        case BUTTON_HELP: return nested ? &helpButton2 : &helpButton;
        case BUTTON_COLORS: return &colorsButton;
        case BUTTON_FONTS: return &fontsButton;
        case BUTTON_ZOOM: return &zoomButton;
        case BUTTON_DECIMALS: return &decimalsButton;
        case BUTTON_MORE: return &moreButton;
        case BUTTON_GO_BACK: return &goBackButton;
        case BUTTON_DONE: return &doneButton;
        default: return nullptr;
    }
}

// Every button role. A dialog opened from a dialog borrows them while it
// runs and gives the outer dialog's back when it ends, however it ends.
Control** const ROLES[] = {&okButton,     &cancelButton,  &helpButton, &colorsButton,
                           &fontsButton,  &zoomButton,    &decimalsButton, &moreButton,
                           &goBackButton, &doneButton,    &okButton2,  &cancelButton2,
                           &helpButton2};
constexpr int ROLE_COUNT = sizeof ROLES / sizeof ROLES[0];

struct RoleSet {
    Control* roles[ROLE_COUNT] = {};
};

RoleSet CurrentRoles() {
    RoleSet set;
    for (int i = 0; i < ROLE_COUNT; ++i) set.roles[i] = *ROLES[i];
    return set;
}

void SetRoles(const RoleSet& set) {
    for (int i = 0; i < ROLE_COUNT; ++i) *ROLES[i] = set.roles[i];
}

ResultCode FieldGetsFocus(Control&) {
    MakeOkButtonDefault();
    return RC_OK;
}

struct KindHandlers {
    ControlHandler onFocus, onBlur;
};

int RowOf(const Control& control);

// A radio item of the running dialog gets the focus: the dialog's own step
// for the new selection first, then the item's usual drawing.
ResultCode DialogRadioGetsFocus(Control& item) {
    DialogRun* run = activeDialog;
    const int row = RowOf(item);
    if (run != nullptr && run->steps->onSelect != nullptr && row != NO_LINK) run->steps->onSelect(*run, row);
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

void HitRectFor(const DialogRow& row, int& left, int& top, int& right, int& bottom) {
    top = bottom = row.y;
    left = row.x;
    switch (row.kind) {
        case CONTROL_BUTTON:
            left = ButtonFirstColumn(row.face, row.x);
            right = ButtonLastColumn(row.face, row.x);
            bottom = row.y + 2;
            break;
        case CONTROL_FIELD:
            left = FieldColumn(row) - 2;
            right = FieldColumn(row) + row.width;
            break;
        case CONTROL_LIST:
        case CONTROL_GRID:
            right = row.x2;
            bottom = row.y2;
            break;
        default: right = row.x + ShownLength(LabelOf(row)) - 1; break;
    }
}

// A dialog's controls act through the run (PressControl), not through
// their own onActivate.
void FillControl(Control& c, const DialogRow& row, int dialogHelpTopic, Control* owner) {
    const KindHandlers handlers = HandlersFor(row);
    int left = 0, top = 0, right = 0, bottom = 0;
    HitRectFor(row, left, top, right, bottom);
    const int hotKey = row.kind == CONTROL_BUTTON ? ButtonHotKey(row.face) : HotLetterOf(LabelOf(row));
    const int helpTopic = row.helpTopic != 0 ? row.helpTopic : dialogHelpTopic;
    InitControl(c, row.x, row.y, LabelOf(row), hotKey, SlotColor(SLOT_DIALOG_HOT),
                SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK),
                SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_FOCUS_TEXT),
                SlotColor(SLOT_DIALOG_FOCUS_BACK), 0, left, top, right, bottom, helpTopic,
                handlers.onFocus, handlers.onBlur, NoAction, NoAction, owner, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    c.kind = row.kind;
    c.face = row.face;
    c.group = row.group;
    c.onEdit = row.onEdit;
}

bool InGroupOf(const DialogShape& shape, int index, int group) {
    return group != 0 && shape.rows[index].kind == CONTROL_RADIO &&
           shape.rows[index].group == group;
}

// The row a Tab or Shift+Tab from row `from` reaches in table order: the
// items of the row's own radio group are passed over, and a row of
// another group stands for that group (its first item; the run points the
// link at the group's selection).
int StepInTableOrder(const DialogShape& shape, int from, int step) {
    const int count = shape.rowCount;
    const int group = shape.rows[from].kind == CONTROL_RADIO ? shape.rows[from].group : 0;
    int index = from;
    for (int tries = 0; tries < count; ++tries) {
        index = (index + step + count) % count;
        if (index == from) return NO_LINK;
        if (InGroupOf(shape, index, group)) continue;
        const DialogRow& row = shape.rows[index];
        if (row.kind != CONTROL_RADIO) return index;
        for (int first = 0; first < count; ++first) {
            if (InGroupOf(shape, first, row.group)) return first;
        }
    }
    return NO_LINK;
}

// Up and Down of a radio item: the item before or after it in its group,
// wrapping round; other rows have none unless they say so.
int StepInGroup(const DialogShape& shape, int from, int step) {
    const DialogRow& row = shape.rows[from];
    if (row.kind != CONTROL_RADIO) return NO_LINK;
    const int count = shape.rowCount;
    for (int index = (from + step + count) % count; index != from;
         index = (index + step + count) % count) {
        if (InGroupOf(shape, index, row.group)) return index;
    }
    return NO_LINK;
}

Control* Linked(int index) {
    return index < 0 || index >= DIALOG_CONTROL_LIMIT ? nullptr : dialogControls[index];
}

Control* LinkOf(const DialogShape& shape, int from, int link, int (*derive)(const DialogShape&, int, int),
                int step) {
    return Linked(link == LINK_DERIVED ? derive(shape, from, step) : link);
}

void LinkControls(const DialogShape& shape) {
    for (int i = 0; i < shape.rowCount; ++i) {
        Control& c = *dialogControls[i];
        const DialogLinks& links = shape.rows[i].links;
        c.next = LinkOf(shape, i, links.next, StepInTableOrder, 1);
        c.prev = LinkOf(shape, i, links.prev, StepInTableOrder, -1);
        c.down = LinkOf(shape, i, links.down, StepInGroup, 1);
        c.up = LinkOf(shape, i, links.up, StepInGroup, -1);
        c.left = Linked(links.left);
        c.right = Linked(links.right);
        c.child = Linked(shape.rows[i].child);
    }
}

ResultCode CreateControls(DialogRun& run) {
    const DialogShape& shape = *run.shape;
    for (int i = 0; i < shape.rowCount; ++i) {
        Control* c = AllocateRecord<Control>();
        if (c == nullptr) {
            FreeDialogControls();
            return ShowMessageAndFail(MESSAGE_NO_MEMORY, RC_OUT_OF_MEMORY);
        }
        dialogControls[i] = c;
        dialogControls[i + 1] = nullptr;
        FillControl(*c, shape.rows[i], shape.helpTopic, run.opener);
        Control** role = RoleOf(shape.rows[i].face, run.nested);
        if (role != nullptr && shape.rows[i].kind == CONTROL_BUTTON) *role = c;
    }
    LinkControls(shape);
    return RC_OK;
}

void DrawControls() {
    for (int i = 0; dialogControls[i] != nullptr; ++i) {
        Control& c = *dialogControls[i];
        if (c.kind == CONTROL_BUTTON) DrawButtonNormal(c);
        if (c.kind == CONTROL_RADIO) DrawRadioItem(c);
        if (c.kind == CONTROL_CHECK_BOX) DrawCheckBox(c);
        // A field's control has no width: only its label is drawn.
        if (c.kind == CONTROL_FIELD) DrawNormalItem(c);
        if (c.kind == CONTROL_LIST) RefreshListControl(c);
        if (c.kind == CONTROL_GRID) DrawGridControl(c);
    }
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
    hook.run->steps->listChanged(*hook.run, hook.row, hook.leaving);
}

// The lists that follow their selection reach their rows' steps through
// hooks the run keeps; prepare has bound each list to the values.
void HookListSteps(DialogRun& run) {
    const DialogShape& shape = *run.shape;
    for (int row = 0; row < shape.rowCount; ++row) {
        const DialogRow& r = shape.rows[row];
        Control& c = *dialogControls[row];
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
        Control* c = dialogControls[row];
        if (c == nullptr || c->kind != CONTROL_LIST || c->value == nullptr) continue;
        DialogList& list = ListOf(*c);
        if (list.onChange.context == &run.listHooks[2 * row]) list.onChange = {};
        if (list.onLeave.context == &run.listHooks[2 * row + 1]) list.onLeave = {};
    }
}

// The links that lead into each radio group point at its selected item,
// whatever the values made it.
void PointLinksAtSelections(const DialogShape& shape) {
    for (int i = 0; i < shape.rowCount; ++i) {
        Control& c = *dialogControls[i];
        if (c.kind == CONTROL_RADIO && c.state == 1) PointLinksIntoGroupAt(c);
    }
}

// The first control to edit: a group's selected item (its first item when
// none is selected), or a fixed row.
Control* FirstFocus(const DialogShape& shape) {
    if (shape.firstFocusGroup != 0) {
        if (Control* selected = SelectedRadioItem(shape.firstFocusGroup)) return selected;
        for (int i = 0; i < shape.rowCount; ++i)
            if (InGroupOf(shape, i, shape.firstFocusGroup)) return dialogControls[i];
    }
    return shape.firstFocus >= 0 && shape.firstFocus < shape.rowCount
               ? dialogControls[shape.firstFocus]
               : nullptr;
}

void Begin(DialogRun& run) {
    const DialogShape& shape = *run.shape;
    SetUiMode(UI_DIALOG);
    if (!run.nested) DrawKeyHints();
    if (run.steps->prepare != nullptr) run.steps->prepare(run);
    HookListSteps(run);
    PointLinksAtSelections(shape);
    defaultButton = run.nested ? okButton2 : okButton;
    DrawBoxesAndTexts(shape);
    // Labels first: fields of a number may sit inside their label.
    DrawControls();
    if (run.steps->draw != nullptr) run.steps->draw(run);
    if (Control* first = FirstFocus(shape)) {
        focusedControl = first;
        // A focus hook only draws.
        if (first->onFocus != nullptr) static_cast<void>(first->onFocus(*first));
    }
    Pause(shape.openPauseMs);
}

void End(DialogRun& run, const DialogContext& outer) {
    const DialogShape& shape = *run.shape;
    UnhookListSteps(run);
    FreeDialogControls();
    Pause(shape.closePauseMs);
    CloseDialog(shape.frame.x1, shape.frame.y1, shape.frame.x2, shape.frame.y2, run.window);
    insertMode = 1;
    SetCursor(CURSOR_HIDDEN);
    if (run.nested) {
        // The outer dialog goes on with its cursor where and as it was.
        RestoreDialogContext(outer);
    } else {
        activeDialog = nullptr;
        DrawFocusedItem(*run.opener);
        focusedControl = run.opener;
        defaultButton = nullptr;
        SetUiMode(run.openerMode);
        DrawKeyHints();
    }
    if (run.steps->afterClose != nullptr) run.steps->afterClose(run);
}

// A control shown unavailable (an empty list) does not take the focus:
// the link goes on past it.
void FollowLink(Control* Control::*link) {
    Control* target = focusedControl->*link;
    for (int i = 0; target != nullptr && !target->available && i < DIALOG_CONTROL_LIMIT; ++i)
        target = target->*link;
    if (target != nullptr && target->available) FocusControl(*target);
}

void FocusByHotLetter(KeyCode key) {
    const int letter = std::toupper(key);
    for (int i = 0; dialogControls[i] != nullptr; ++i) {
        if (dialogControls[i]->hotKey == letter) {
            if (dialogControls[i] != focusedControl) FocusControl(*dialogControls[i]);
            return;
        }
    }
}

int RowOf(const Control& control) {
    for (int i = 0; dialogControls[i] != nullptr; ++i)
        if (dialogControls[i] == &control) return i;
    return NO_LINK;
}

// OK: the dialog's checks and values; a refusal (already shown) keeps it
// open.
ResultCode PressOk(DialogRun& run) {
    const ResultCode rc = run.steps->apply != nullptr ? run.steps->apply(run) : RC_OK;
    if (rc == RC_OK) run.Finish(RC_OK);
    return rc;
}

ResultCode PressButton(DialogRun& run, Control& button) {
    const int row = RowOf(button);
    const bool ownAction = row != NO_LINK && run.shape->rows[row].kind == CONTROL_BUTTON &&
                           run.steps->press != nullptr;
    switch (button.face) {
        case BUTTON_OK: return PressOk(run);
        case BUTTON_CANCEL: run.Finish(RC_USER_STOPPED); return RC_OK;
        case BUTTON_HELP: ShowHelpTopic(button.helpTopic); return RC_OK;
        default: return ownAction ? run.steps->press(run, row) : RC_OK;
    }
}

// A button whose action failed has shown why (a message box hid the
// cursor): the dialog goes on with the focus drawn where it is.
void Press(DialogRun& run, Control& control) {
    const ResultCode rc = PressControl(run, control);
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
    const int row = RowOf(focused);
    return row != NO_LINK && run.shape->rows[row].chooses;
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
            if (defaultButton != nullptr) Press(run, *defaultButton);
            return;
        case KEY_SPACE:
            if (focused == defaultButton || focused->kind == CONTROL_CHECK_BOX) Press(run, *focused);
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
        FocusByHotLetter(key);
    } else if (run.steps->onKey != nullptr) {
        run.steps->onKey(run, key);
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
        const int row = RowOf(control);
        return row != NO_LINK && run.steps->press != nullptr ? run.steps->press(run, row) : RC_OK;
    }
    if (control.kind == CONTROL_BUTTON) return PressButton(run, control);
    const int row = RowOf(control);
    if (control.kind == CONTROL_LIST && row != NO_LINK && run.shape->rows[row].chooses)
        return run.steps->press(run, row);
    return RC_OK;
}

ResultCode RunDialogShape(const DialogShape& shape, const DialogSteps& steps) {
    DialogRun run;
    run.shape = &shape;
    run.steps = &steps;
    run.nested = uiMode == UI_DIALOG && activeDialog != nullptr;
    run.opener = run.nested ? activeDialog->opener : focusedControl;
    run.openerMode = run.nested ? UI_DIALOG : uiMode;
    const DialogFrame& frame = shape.frame;
    DialogContext outer;
    if (run.nested) SaveDialogContext(outer);
    const RoleSet outerRoles = run.nested ? CurrentRoles() : RoleSet{};
    // The menu item that opened the dialog shows its normal look while the
    // dialog runs; drawn before the window opens, it never shows through it.
    if (!run.nested) DrawNormalItem(*run.opener);
    const char* title = frame.title != nullptr ? frame.title : "";
    ResultCode rc = OpenDialog(frame.x1, frame.y1, frame.x2, frame.y2, title, run.window);
    if (rc == RC_OK) rc = CreateControls(run);
    if (rc != RC_OK) {
        SetRoles(outerRoles);
        CloseDialog(frame.x1, frame.y1, frame.x2, frame.y2, run.window);
        if (run.nested) {
            RestoreDialogContext(outer);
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
        const bool editing = EditsItself(*focused) && focused->onEdit != nullptr;
        const KeyCode key = editing ? focused->onEdit(*focused, pending) : GetKey();
        pending = -1;
        HandleKey(run, key, pending);
    }
    SetRoles(outerRoles);
    End(run, outer);
    return run.result;
}

void SaveDialogContext(DialogContext& context) {
    const ScreenGrid& grid = Screen();
    context.textColor = grid.textColor;
    context.backColor = grid.backColor;
    context.cursorColumn = grid.cursorColumn;
    context.cursorRow = grid.cursorRow;
    context.cursorState = ColorScheme[SLOT_CURSOR_STATE];
    context.focused = focusedControl;
    context.defaultButton = defaultButton;
    context.closeBox[0] = dialogCloseBox.hitLeft;
    context.closeBox[1] = dialogCloseBox.hitTop;
    context.closeBox[2] = dialogCloseBox.hitRight;
    context.closeBox[3] = dialogCloseBox.hitBottom;
    for (int i = 0; i <= DIALOG_CONTROL_LIMIT; ++i) {
        context.controls[i] = dialogControls[i];
        if (dialogControls[i] == nullptr) break;
    }
    context.dialog = activeDialog;
}

void RestoreDialogContext(const DialogContext& context) {
    SetColors(context.textColor, context.backColor);
    GotoXY(context.cursorColumn, context.cursorRow);
    SetCursor(context.cursorState);
    focusedControl = context.focused;
    defaultButton = context.defaultButton;
    SetHitRect(dialogCloseBox, context.closeBox[0], context.closeBox[1], context.closeBox[2],
               context.closeBox[3]);
    for (int i = 0; i <= DIALOG_CONTROL_LIMIT; ++i) {
        dialogControls[i] = context.controls[i];
        if (context.controls[i] == nullptr) break;
    }
    activeDialog = context.dialog;
    SetUiMode(UI_DIALOG);
}

void FreeDialogControls() {
    for (int i = 0; i <= DIALOG_CONTROL_LIMIT && dialogControls[i] != nullptr; ++i) {
        // The last click may have been on this control.
        if (mouseControl == dialogControls[i]) mouseControl = &nullControl;
        delete dialogControls[i];
        dialogControls[i] = nullptr;
    }
}

void CollectHotKeys(char* letters, int size) {
    int count = 0;
    for (int i = 0; dialogControls[i] != nullptr && count < size - 1; ++i) {
        if (dialogControls[i]->hotKey != 0) letters[count++] = static_cast<char>(dialogControls[i]->hotKey);
    }
    if (size > 0) letters[count] = '\0';
}
