// The focusable things of every surface (menu titles and items, dialog
// controls, message box buttons, close boxes), the global UI state, the
// hot-list of what a click can hit, and the focus and hot-letter drawing.
#pragma once

#include <cstdint>

#include "platform/result_code.h"
#include "ui/key_codes.h"
#include "ui/screen.h"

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

// What a control does as it gets and loses the focus, is chosen and is
// cancelled.
struct ControlActions {
    ControlHandler onFocus = nullptr;
    ControlHandler onBlur = nullptr;
    ControlHandler onActivate = nullptr;
    ControlHandler onCancel = nullptr;
};

struct Control : ControlActions {
    int x = 0, y = 0;
    char label[CONTROL_LABEL_SIZE] = {};
    int hotKey = 0;
    int hotColor = 0, textColor = 0, backColor = 0, dimColor = 0;
    int focusTextColor = 0, focusBackColor = 0;
    int width = 0;
    int hitLeft = -1, hitTop = -1, hitRight = -1, hitBottom = -1;
    int helpTopic = 0;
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

constexpr int MENU_TITLE_COUNT = 2;
constexpr int LAYOUT_ITEM_COUNT = 10;
constexpr int FILE_ITEM_COUNT = 7;
constexpr int PRINT_ITEM_COUNT = 4;
constexpr int EXPORT_ITEM_COUNT = 2;
constexpr int HELP_ITEM_COUNT = 3;

// The main screen's menu controls as the toolkit sees them: the
// application shell creates them, and clicks and hot letters find them
// through these groups.
struct MenuSurface {
    Control* titleCloseBox = nullptr;
    Control* titles[MENU_TITLE_COUNT] = {};
    Control* layoutItems[LAYOUT_ITEM_COUNT] = {};
    Control* fileItems[FILE_ITEM_COUNT] = {};
    Control* printItems[PRINT_ITEM_COUNT] = {};
    Control* exportItems[EXPORT_ITEM_COUNT] = {};
    Control* helpItems[HELP_ITEM_COUNT] = {};
    // Puts back the screen under the open pull-down of that UI mode and
    // gives the focus to the item that opened it.
    void (*closeMenu)(int menuMode) = nullptr;
    // The layout item F10 leads to from the menu bar (it depends on the
    // design's reply kind); null leaves the focus where it is.
    Control* (*layoutEntry)() = nullptr;
};

struct DialogShape;
struct Dialog;
struct DialogRun;

// What a list's change hook needs to reach its dialog's step.
struct DialogListHook {
    DialogRun* run = nullptr;
    int row = 0;
    bool leaving = false;
};

// One open dialog, from its window opening to its closing: it owns its
// controls (the rows of its table, in order, ending with null), its default
// button and its OK. A dialog opened from another links to that one's run,
// which keeps where its focus and the screen's pen stood meanwhile.
struct DialogRun {
    const DialogShape* shape = nullptr;
    Dialog* dialog = nullptr;
    DialogRun* outer = nullptr;
    Control* opener = nullptr;
    int openerMode = UI_MENU_BAR;
    Control* controls[DIALOG_CONTROL_LIMIT + 1] = {};
    Control* defaultButton = nullptr;
    Control* ok = nullptr;
    Control* focused = nullptr;
    ScreenPen pen;
    // What the dialog last declared of each row's availability.
    bool declaredAvailable[DIALOG_CONTROL_LIMIT] = {};
    bool finished = false;
    ResultCode result = RC_OK;
    ScreenCopy window;
    DialogListHook listHooks[2 * DIALOG_CONTROL_LIMIT];

    bool nested() const { return outer != nullptr; }
    Control& control(int row) const { return *controls[row]; }
    // The row of one of the run's controls, -1 for another control.
    int row(const Control& c) const {
        for (int i = 0; controls[i] != nullptr; ++i)
            if (controls[i] == &c) return i;
        return -1;
    }
    // Ends the dialog with this result once the current key is handled.
    void Finish(ResultCode code) {
        finished = true;
        result = code;
    }
};

// The toolkit's global state, in one record so that start-up and the tests
// reset it in one step (ResetToolkitState). The names below are the ones
// the rest of the program uses; each stands for its field of the record.
struct ToolkitState {
    Control* focusedControl = nullptr;
    Control* mouseControl = nullptr;
    int mouseColumn = -1, mouseRow = -1;
    int uiMode = UI_MENU_BAR;
    Control* hotList[HOT_LIST_SIZE] = {};
    int hotListCount = 0;
    DialogRun* activeDialog = nullptr;  // the dialog whose run is on top
    // The buttons of the open message box, ending with null (for the HotList).
    Control* messageBoxButtons[4] = {};
    MenuSurface menuSurface;
};

extern ToolkitState toolkitState;

inline Control*& focusedControl = toolkitState.focusedControl;
inline Control*& mouseControl = toolkitState.mouseControl;
inline int& mouseColumn = toolkitState.mouseColumn;
inline int& mouseRow = toolkitState.mouseRow;
inline int& uiMode = toolkitState.uiMode;
inline Control* (&HotList)[HOT_LIST_SIZE] = toolkitState.hotList;
inline int& hotListCount = toolkitState.hotListCount;
inline DialogRun*& activeDialog = toolkitState.activeDialog;
inline Control* (&messageBoxButtons)[4] = toolkitState.messageBoxButtons;
inline MenuSurface& menuSurface = toolkitState.menuSurface;

// The controls of the dialog on top, ending with null; none when no dialog
// runs.
Control* const* ActiveControls();
// The hot letters of the available active controls in order, as a string.
void CollectHotKeys(char* letters, int size);

// The fixed controls.
extern Control nullControl;
extern Control dialogCloseBox;
extern Control helpWindowCloseBox;
extern Control helpWindowOkButton;
extern Control messageBoxCloseBox;

// Every field of the toolkit's state as at start, and the fixed controls
// blank, with the focus and the last click on the nullControl.
void ResetToolkitState();

inline bool IsButton(const Control* control) {
    return control != nullptr && control->kind == CONTROL_BUTTON;
}

// A handler that does nothing and succeeds.
ResultCode NoAction(Control& control);

// A control's colours: its hot letter, text, background, unavailable look,
// focused text and focused background.
struct ControlColors {
    int hot = 0, text = 0, back = 0, dim = 0, focusText = 0, focusBack = 0;
};
// The colours of six colour slots given in that order.
ControlColors SlotColors(const int (&slots)[6]);
constexpr int DIALOG_SLOTS[6] = {SLOT_DIALOG_HOT,       SLOT_DIALOG_TEXT,
                                 SLOT_DIALOG_BACK,      SLOT_DIALOG_DIM,
                                 SLOT_DIALOG_FOCUS_TEXT, SLOT_DIALOG_FOCUS_BACK};

// The mouse rectangle of a control, none by default.
struct HitRect {
    int left = -1, top = -1, right = -1, bottom = -1;
};

// What InitControl makes a control of, written with designated
// initializers; what a caller leaves out keeps its default. The links
// start null.
struct ControlSetup {
    int x = 0, y = 0;
    const char* label = "";
    int hotKey = 0;
    ControlColors colors = {};
    int width = 0;
    HitRect hit = {};
    int helpTopic = 0;
    ControlActions actions = {};
    Control* owner = nullptr;
    ControlKind kind = CONTROL_PLAIN;
    ButtonFace face = BUTTON_NONE;
};

void InitControl(Control& control, const ControlSetup& setup);
void SetLabel(Control& control, const char* label);
void SetHitRect(Control& control, int left, int top, int right, int bottom);
void ClearHitRect(Control& control);
// The label as shown: without the "^".
int ShownLength(const char* label);
// The letter after the "^" in upper case, 0 for none.
int HotLetterOf(const char* label);

void SetUiMode(int mode);
// The control under a cell: the last available entry of the HotList whose
// rectangle holds it, else the nullControl.
Control* HitTest(int column, int row);

void FocusControl(Control& control);
void DrawHotLabel(const char* label, int x, int y, int textColor, int backColor, int hotColor);
// The single frame of a framed control (a list, a check grid) in its
// colours, with its label as the caption from x1 + 1; an unavailable
// control's hot letter is drawn like the rest.
void DrawControlFrame(const Control& control, int x1, int y1, int x2, int y2);
void DrawFocusedItem(Control& control);
void DrawNormalItem(Control& control);
Control* MoveFocus(Control& from, Control* to);
// onFocus and onBlur handlers of menu-like controls.
ResultCode DrawItemFocused(Control& control);
ResultCode DrawItemNormal(Control& control);
