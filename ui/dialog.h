// Dialogs: what a dialog declares (its window, a table of controls and a
// few handlers) and the standard run that every dialog goes through:
// open the window, create the controls, draw them, follow keys and clicks
// (focus links, hot letters, the default button, Esc), and on every way out
// free the controls and put the screen back. A dialog opened from a dialog
// saves and restores the outer dialog's state.
//
// A dialog is declared, not coded:
//
//   constexpr DialogItem ITEMS[] = {
//       {CONTROL_RADIO, 4, 5, "( ) At ^top", BUTTON_NONE, 41, 1, OK, CANCEL, BOTTOM, BOTTOM},
//       ...
//       {CONTROL_BUTTON, 10, 12, "", BUTTON_OK, 40, 0, CANCEL, ...},
//   };
//   const DialogDefinition FIM_DIALOG = {x1, y1, x2, y2, "FIM", ITEMS, count, first,
//                                        300, Prepare, Draw, Apply, nullptr};
//   ResultCode FimCommand(Control&) { FimValues v; return RunDialog(FIM_DIALOG, &v); }
//
// Prepare sets the controls' states and field values from the records,
// Draw adds group boxes and fixed texts, Apply checks and writes back
// (RC_OK closes). Text fields use EditTextControl with an EditField as
// the control's value, number parts EditNumberControl with a NumberField.
#pragma once

#include <cstdint>

#include "platform/result_code.h"
#include "platform/console.h"
#include "ui/control.h"
#include "ui/screen.h"

constexpr int NO_LINK = -1;

// One row of a dialog's table of controls. Links are indexes into the same
// table. For buttons x, y is the box and the label comes from the face; a
// field's x, y is its label, and the field itself starts one column after
// the label (at x when there is no label), or at fieldX on the same row for
// a number part shown inside its label ("^Width:   .   \"").
struct DialogItem {
    ControlKind kind = CONTROL_PLAIN;
    int x = 0, y = 0;
    const char* label = "";
    ButtonFace face = BUTTON_NONE;
    int helpTopic = 0;
    int group = 0;  // radio items of one group share it
    int next = NO_LINK, prev = NO_LINK, up = NO_LINK, down = NO_LINK;
    ControlHandler onActivate = nullptr;  // other than OK, Cancel, Help and check boxes
    FieldEditor onEdit = nullptr;         // fields
    int width = 0;                        // fields: visible cells
    int child = NO_LINK;                  // a decimal part: its integer part
    int fieldX = 0;                       // fields inside their label: the first column
};

struct DialogRun;

struct DialogDefinition {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const char* title = "";
    const DialogItem* items = nullptr;
    int itemCount = 0;
    int firstFocus = 0;
    int closePauseMs = 200;
    // Sets the controls from the records (states, field values, value links).
    void (*prepare)(DialogRun& run) = nullptr;
    // Draws what is not a control: group boxes, labels, fields.
    void (*draw)(DialogRun& run) = nullptr;
    // OK: checks and applies; RC_OK closes, anything else (already shown)
    // keeps the dialog open.
    ResultCode (*apply)(DialogRun& run) = nullptr;
    // Keys the standard run does not act on.
    void (*onKey)(DialogRun& run, KeyCode key) = nullptr;
};

struct DialogRun {
    const DialogDefinition* definition = nullptr;
    void* data = nullptr;  // the dialog's own working values
    Control* opener = nullptr;
    int openerMode = UI_MENU_BAR;
    bool nested = false;
    bool finished = false;
    ResultCode result = RC_OK;
    ScreenCopy window;

    Control& control(int index) const { return *dialogControls[index]; }
    void Finish(ResultCode code) {
        finished = true;
        result = code;
    }
};

// The dialog whose run is on top (null on the main screen).
extern DialogRun* activeDialog;

// Runs a dialog from open to close. RC_OK after OK, 540 after Cancel, Esc
// or the close box; 518 when memory ran out (shown).
ResultCode RunDialog(const DialogDefinition& definition, void* data);

// The first column of a field.
int FieldColumn(const DialogItem& item);

// Presses a control: its onActivate.
void PressControl(Control& control);
// The standard handlers of OK, Cancel and Help.
ResultCode DialogOk(Control& button);
ResultCode DialogCancel(Control& button);
ResultCode DialogHelp(Control& button);

struct DialogContext {
    std::uint8_t textColor = 7, backColor = 0;
    int cursorColumn = 1, cursorRow = 1;
    int cursorState = 0;
    Control* focused = nullptr;
    Control* defaultButton = nullptr;
    int closeBox[4] = {-1, -1, -1, -1};
    Control* controls[DIALOG_CONTROL_LIMIT + 1] = {};
    DialogRun* dialog = nullptr;
};

void SaveDialogContext(DialogContext& context);
// Puts the outer dialog back exactly as it was and returns to UI_DIALOG.
void RestoreDialogContext(const DialogContext& context);
// Frees every control of dialogControls and empties the list.
void FreeDialogControls();

// The hot letters of dialogControls in list order, as a string.
void CollectHotKeys(char* letters, int size);
