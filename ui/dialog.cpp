#include "ui/dialog.h"

#include <cctype>

#include "platform/clock.h"
#include "ui/allocation.h"
#include "ui/choice_marks.h"
#include "ui/key_hints.h"
#include "messages/message_report.h"
#include "ui/push_button.h"

DialogRun* activeDialog = nullptr;

namespace {

constexpr int MESSAGE_NO_MEMORY = 1;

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
    ControlHandler onFocus, onBlur, onActivate;
};

KindHandlers HandlersFor(const DialogItem& item) {
    switch (item.kind) {
        case CONTROL_BUTTON: {
            ControlHandler press = item.onActivate;
            if (press == nullptr && item.face == BUTTON_OK) press = DialogOk;
            if (press == nullptr && item.face == BUTTON_CANCEL) press = DialogCancel;
            if (press == nullptr && item.face == BUTTON_HELP) press = DialogHelp;
            return {ButtonGetsFocus, ButtonLosesFocus, press != nullptr ? press : NoAction};
        }
        case CONTROL_RADIO: return {RadioGetsFocus, RadioLosesFocus, NoAction};
        case CONTROL_CHECK_BOX: return {CheckBoxGetsFocus, CheckBoxLosesFocus, CheckBoxToggle};
        default:
            return {FieldGetsFocus, NoAction,
                    item.onActivate != nullptr ? item.onActivate : NoAction};
    }
}

void HitRectFor(const DialogItem& item, int& left, int& top, int& right, int& bottom) {
    top = bottom = item.y;
    left = item.x;
    switch (item.kind) {
        case CONTROL_BUTTON:
            left = ButtonFirstColumn(item.face, item.x);
            right = ButtonLastColumn(item.face, item.x);
            bottom = item.y + 2;
            break;
        case CONTROL_FIELD:
            left = FieldColumn(item) - 2;
            right = FieldColumn(item) + item.width;
            break;
        default: right = item.x + ShownLength(item.label) - 1; break;
    }
}

void FillControl(Control& c, const DialogItem& item, Control* owner) {
    const KindHandlers handlers = HandlersFor(item);
    int left = 0, top = 0, right = 0, bottom = 0;
    HitRectFor(item, left, top, right, bottom);
    const int hotKey = item.kind == CONTROL_BUTTON ? ButtonHotKey(item.face) : HotLetterOf(item.label);
    InitControl(c, item.x, item.y, item.label, hotKey, SlotColor(SLOT_DIALOG_HOT),
                SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK),
                SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_FOCUS_TEXT),
                SlotColor(SLOT_DIALOG_FOCUS_BACK), 0, left, top, right, bottom, item.helpTopic,
                handlers.onFocus, handlers.onBlur, handlers.onActivate, NoAction, owner, nullptr,
                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    c.kind = item.kind;
    c.face = item.face;
    c.group = item.group;
    c.onEdit = item.onEdit;
}

// The controls a definition gets: the list holds no more than its limit.
int ControlCount(const DialogDefinition& def) {
    return def.itemCount < DIALOG_CONTROL_LIMIT ? def.itemCount : DIALOG_CONTROL_LIMIT;
}

Control* Linked(int index) {
    return index < 0 || index >= DIALOG_CONTROL_LIMIT ? nullptr : dialogControls[index];
}

ResultCode CreateControls(DialogRun& run) {
    const DialogDefinition& def = *run.definition;
    const int count = ControlCount(def);
    for (int i = 0; i < count; ++i) {
        Control* c = AllocateRecord<Control>();
        if (c == nullptr) {
            FreeDialogControls();
            ShowMessageNumber(MESSAGE_NO_MEMORY);
            return RC_OUT_OF_MEMORY;
        }
        dialogControls[i] = c;
        dialogControls[i + 1] = nullptr;
        FillControl(*c, def.items[i], run.opener);
        Control** role = RoleOf(def.items[i].face, run.nested);
        if (role != nullptr && def.items[i].kind == CONTROL_BUTTON) *role = c;
    }
    for (int i = 0; i < count; ++i) {
        Control& c = *dialogControls[i];
        c.next = Linked(def.items[i].next);
        c.prev = Linked(def.items[i].prev);
        c.up = Linked(def.items[i].up);
        c.down = Linked(def.items[i].down);
        c.child = Linked(def.items[i].child);
    }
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
    }
}

void Begin(DialogRun& run) {
    const DialogDefinition& def = *run.definition;
    SetUiMode(UI_DIALOG);
    if (!run.nested) DrawKeyHints();
    if (def.prepare != nullptr) def.prepare(run);
    defaultButton = run.nested ? okButton2 : okButton;
    // Labels first: fields of a number may sit inside their label.
    DrawControls();
    if (def.draw != nullptr) def.draw(run);
    if (def.firstFocus >= 0 && def.firstFocus < ControlCount(def)) {
        focusedControl = dialogControls[def.firstFocus];
        if (focusedControl->onFocus != nullptr) focusedControl->onFocus(*focusedControl);
    }
}

void End(DialogRun& run, const DialogContext& outer) {
    const DialogDefinition& def = *run.definition;
    FreeDialogControls();
    Pause(def.closePauseMs);
    CloseDialog(def.x1, def.y1, def.x2, def.y2, run.window);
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
}

void FollowLink(Control* link) {
    if (link != nullptr) FocusControl(*link);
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
        PressControl(*target);
    } else if (target->kind == CONTROL_FIELD) {
        pending = KEY_CLICK;
    }
}

void HandleKey(DialogRun& run, KeyCode key, KeyCode& pending) {
    Control* focused = focusedControl;
    switch (key) {
        case KEY_TAB: FollowLink(focused->next); return;
        case KEY_SHIFT_TAB: FollowLink(focused->prev); return;
        case KEY_UP: FollowLink(focused->up); return;
        case KEY_DOWN: FollowLink(focused->down); return;
        case KEY_RETURN:
            if (defaultButton != nullptr) PressControl(*defaultButton);
            return;
        case KEY_SPACE:
            if (focused == defaultButton || focused->kind == CONTROL_CHECK_BOX)
                PressControl(*focused);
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
    } else if (run.definition->onKey != nullptr) {
        run.definition->onKey(run, key);
    }
}

}  // namespace

int FieldColumn(const DialogItem& item) {
    if (item.fieldX > 0) return item.fieldX;
    return item.label[0] == '\0' ? item.x : item.x + ShownLength(item.label) + 1;
}

void PressControl(Control& control) {
    if (control.onActivate != nullptr) control.onActivate(control);
}

ResultCode DialogOk(Control&) {
    DialogRun& run = *activeDialog;
    const ResultCode rc =
        run.definition->apply != nullptr ? run.definition->apply(run) : RC_OK;
    if (rc == RC_OK) {
        run.Finish(RC_OK);
    } else if (focusedControl->onFocus != nullptr) {
        // The refusal's message box hid the cursor; the dialog goes on
        // with the focus drawn where it is.
        focusedControl->onFocus(*focusedControl);
    }
    return rc;
}

ResultCode DialogCancel(Control&) {
    activeDialog->Finish(RC_USER_STOPPED);
    return RC_OK;
}

ResultCode DialogHelp(Control& button) {
    ShowHelpTopic(button.helpTopic);
    return RC_OK;
}

ResultCode RunDialog(const DialogDefinition& definition, void* data) {
    DialogRun run;
    run.definition = &definition;
    run.data = data;
    run.nested = uiMode == UI_DIALOG && activeDialog != nullptr;
    run.opener = run.nested ? activeDialog->opener : focusedControl;
    run.openerMode = run.nested ? UI_DIALOG : uiMode;
    DialogContext outer;
    if (run.nested) SaveDialogContext(outer);
    const RoleSet outerRoles = run.nested ? CurrentRoles() : RoleSet{};
    // The menu item that opened the dialog shows its normal look while the
    // dialog runs; drawn before the window opens, it never shows through it.
    if (!run.nested) DrawNormalItem(*run.opener);
    ResultCode rc = OpenDialog(definition.x1, definition.y1, definition.x2, definition.y2,
                               definition.title, run.window);
    if (rc == RC_OK) rc = CreateControls(run);
    if (rc != RC_OK) {
        SetRoles(outerRoles);
        CloseDialog(definition.x1, definition.y1, definition.x2, definition.y2, run.window);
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
        const bool editing = focused->kind == CONTROL_FIELD && focused->onEdit != nullptr;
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
