// The free-text field editor: one line of text in a window of fixed width
// that scrolls over a longer text, in insert or overwrite mode.
#pragma once

#include "ui/control.h"
#include "ui/keys.h"

constexpr int EDIT_TEXT_SIZE = 256;

// Character classes of a field.
constexpr int CHARS_ANY = 10;
constexpr int CHARS_LETTERS = 11;
constexpr int CHARS_DIGITS = 12;
constexpr int CHARS_DECIMAL = 13;

struct EditField {
    int x = 0, y = 0;
    int cursorX = 0, cursorY = 0;
    char text[EDIT_TEXT_SIZE] = {};
    char templateText[EDIT_TEXT_SIZE] = {};  // blanks: their count is the visible width
    int upperCase = 0;
    int charClass = CHARS_ANY;
    int cursorType = 1;
    int cursorFollowsInsert = 1;
    int insAllowed = 1;
    int maxLength = 0;
    int cursorOffset = 0;
    int fieldText = 0, fieldBack = 0;
    int afterBack = 0;
    // Del with the cursor at the end of the text ends the editing (a
    // multi-line editor joins the next line then).
    int delAtEndExits = 0;
    // Characters the field does not take, even where its class would.
    const char* refusedChars = nullptr;
    // A text the program proposed (a pattern, a name): while it is set, the
    // first character typed replaces the whole text; any other key or a
    // click keeps the text and clears it.
    int replaceProposed = 0;
};

// Sets a field up the usual way for a dialog: at (x, y), `width` cells
// showing up to maxLength characters of `text`, in the field colours.
void SetUpEditField(EditField& field, int x, int y, int width, int maxLength, const char* text);

// Edits the field until a key ends the editing and returns that key.
// firstKey is -1, or KEY_CLICK with the click cell when a click on the
// field started the editing.
KeyCode EditText(EditField& field, KeyCode firstKey, int clickColumn, int clickRow);

// Draws the template at (x, y) in the current colours and the first
// visible characters of the field's text over it.
void DrawEditFieldText(const EditField& field, int x, int y);
// Draws the field as it stands, scrolled to its remembered cursor.
void DrawEditField(const EditField& field);

// The field editor of a dialog's text field: the control's value is its
// EditField.
KeyCode EditTextControl(Control& control, KeyCode firstKey);
