// The focusable things of every surface (menu titles and items, dialog
// controls, message box buttons, close boxes), the global UI state, the
// hot-list of what a click can hit, and the focus and hot-letter drawing.
#pragma once

#include <cstdint>

#include "platform/result_code.h"
#include "ui/keys.h"

struct Control;
using ControlHandler = ResultCode (*)(Control& control);
// A field editor runs while its control has the focus and returns the key
// that ended the editing (firstKey is -1, or KEY_CLICK after a click on it).
using FieldEditor = KeyCode (*)(Control& control, KeyCode firstKey);

enum ControlKind : std::uint8_t {
    CONTROL_PLAIN = 0,   // menu titles and items, close boxes
    CONTROL_BUTTON,
    CONTROL_RADIO,
    CONTROL_CHECK_BOX,
    CONTROL_FIELD,       // a text or number field, edited by onEdit
    CONTROL_LIST,
    CONTROL_GRID,        // a check grid
};

enum ButtonFace : std::uint8_t {
    BUTTON_NONE = 0,
    BUTTON_OK,
    BUTTON_CANCEL,
    BUTTON_HELP,
    BUTTON_PAPER,
    BUTTON_POSITION,
    BUTTON_NEW,
    BUTTON_OPEN,
    BUTTON_SAVE,
    BUTTON_SAVE_AS,
    BUTTON_COLORS,
    BUTTON_FONTS,
    BUTTON_ZOOM,
    BUTTON_DECIMALS,
    BUTTON_MORE,
    BUTTON_GO_BACK,
    BUTTON_DONE,
    BUTTON_YES,
    BUTTON_NO,
    BUTTON_DONT_QUIT,
};

constexpr int CONTROL_LABEL_SIZE = 64;

struct Control {
    int x = 0, y = 0;
    char label[CONTROL_LABEL_SIZE] = {};
    int hotKey = 0;
    int hotColor = 0, textColor = 0, backColor = 0, dimColor = 0;
    int focusTextColor = 0, focusBackColor = 0;
    int width = 0;
    int hitLeft = -1, hitTop = -1, hitRight = -1, hitBottom = -1;
    int helpTopic = 0;
    ControlHandler onFocus = nullptr;
    ControlHandler onBlur = nullptr;
    ControlHandler onActivate = nullptr;
    ControlHandler onCancel = nullptr;
    Control* owner = nullptr;
    Control* child = nullptr;
    Control* left = nullptr;
    Control* prev = nullptr;
    Control* right = nullptr;
    Control* next = nullptr;
    Control* up = nullptr;
    Control* down = nullptr;
    Control* home = nullptr;
    Control* end = nullptr;
    // What the toolkit needs beyond the links: what kind of thing this is,
    // the face of a button, the radio group, the state of a radio item or
    // check box, a field's editor, and the dialog's own value it stands for.
    ControlKind kind = CONTROL_PLAIN;
    ButtonFace face = BUTTON_NONE;
    int group = 0;
    int state = 0;
    bool available = true;
    FieldEditor onEdit = nullptr;
    void* value = nullptr;
};

enum UiMode : int {
    UI_MENU_BAR = 100,
    UI_FILE_MENU = 101,
    UI_PRINT_MENU = 102,
    UI_EXPORT_MENU = 103,
    UI_HELP_MENU = 104,
    UI_LAYOUT_MENU = 105,
    UI_DIALOG = 106,
    UI_HELP_WINDOW = 107,
    UI_MESSAGE_BOX = 108,
};

constexpr int HOT_LIST_SIZE = 64;
constexpr int DIALOG_CONTROL_LIMIT = 24;

extern Control* focusedControl;
extern Control* defaultButton;
extern Control* mouseControl;
extern int mouseColumn, mouseRow;
extern int uiMode;
extern Control* HotList[HOT_LIST_SIZE];
extern int hotListCount;
extern Control* dialogControls[DIALOG_CONTROL_LIMIT + 1];
extern int insertMode;

// The fixed controls.
extern Control nullControl;
extern Control dialogCloseBox;
extern Control helpWindowCloseBox;
extern Control helpWindowOkButton;

// Sets up the fixed controls; called when the screen is set up.
void InitToolkitControls();

inline bool IsButton(const Control* control) {
    return control != nullptr && control->kind == CONTROL_BUTTON;
}

// A handler that does nothing and succeeds.
ResultCode NoAction(Control& control);

void InitControl(Control& control, int x, int y, const char* label, int hotKey, int hotColor,
                 int textColor, int backColor, int dimColor, int focusTextColor,
                 int focusBackColor, int width, int hitLeft, int hitTop, int hitRight,
                 int hitBottom, int helpTopic, ControlHandler onFocus, ControlHandler onBlur,
                 ControlHandler onActivate, ControlHandler onCancel, Control* owner,
                 Control* child, Control* left, Control* prev, Control* right, Control* next,
                 Control* up, Control* down, Control* home, Control* end);
void SetLabel(Control& control, const char* label);
void SetHitRect(Control& control, int left, int top, int right, int bottom);
void ClearHitRect(Control& control);
// The label as shown: without the "^".
int ShownLength(const char* label);
// The letter after the "^" in upper case, 0 for none.
int HotLetterOf(const char* label);

void SetUiMode(int mode);
// The control under a cell: the last entry of the HotList whose rectangle
// holds it, else the nullControl.
Control* HitTest(int column, int row);

void FocusControl(Control& control);
void DrawHotLabel(const char* label, int x, int y, int textColor, int backColor, int hotColor);
void DrawFocusedItem(Control& control);
void DrawNormalItem(Control& control);
Control* MoveFocus(Control& from, Control* to);
// onFocus and onBlur handlers of menu-like controls.
ResultCode DrawItemFocused(Control& control);
ResultCode DrawItemNormal(Control& control);
