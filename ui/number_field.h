// The fixed-width number field editor (overwrite only) and the splitting
// of a length into the integer and decimal parts that two such fields edit.
#pragma once

#include "ui/control.h"
#include "ui/keys.h"

// Filling of a part when it is left shorter than its width.
constexpr int PAD_INTEGER = 10;  // right-aligned, zeros on the left
constexpr int PAD_DECIMAL = 11;  // left-aligned, zeros on the right
constexpr int PAD_NONE = 0;
constexpr int CURSOR_FIRST_CELL = 10;
constexpr int CURSOR_LAST_CELL = 11;

// Edits `text` (exactly `width` characters, with room for width + 1) at
// (x, y) and returns the key that ended the editing: KEY_NEXT_PART (500)
// when the part is complete or "." was typed, KEY_LEFT when Backspace or
// Left left the first cell, KEY_RIGHT past the last cell, a letter of
// exitLetters, Tab, Enter, Shift+Tab, Up, Down or a click; Esc and Alt+F4
// leave the text as it was. RC_OUT_OF_MEMORY (shown) when memory ran out.
KeyCode LetUserEditIntStr(int x, int y, char* text, int width, int autoAdvance, int dotExits,
                          int isSigned, int leftExits, int padKind, int cursorStart,
                          const char* exitLetters, int textColor, int backColor);

// 5.25 gives "05" and "250"; -3.5 gives "-03" and "500"; 12 gives "12" and
// "000". integerPart needs 8 characters of room, decimalPart 4.
void SplitNumber(double value, char* integerPart, char* decimalPart);

// A number part of a dialog: where it stands, its text and how it is
// edited. An integer part and a decimal part that make one length are two
// controls; the decimal part's control has the integer part's as its child.
struct NumberField {
    int x = 0, y = 0;
    char text[16] = {};
    int width = 2;
    int autoAdvance = 0, dotExits = 0, isSigned = 0, leftExits = 0;
    int padKind = PAD_NONE;
    int cursorStart = CURSOR_FIRST_CELL;
};

// Sets up the two parts of a length split with SplitNumber: the integer
// part (width 2, or 3 when signed) moves on with 500 after its last digit
// or a ".", the decimal part (width 3) goes back with 331 from its first
// cell.
void SetUpIntegerPart(NumberField& part, int x, int y, const char* text, int isSigned);
void SetUpDecimalPart(NumberField& part, int x, int y, const char* text);
// Draws the part's text in the field colours.
void DrawNumberField(const NumberField& part);

// The field editor of a number part (the control's value is its
// NumberField). The dialog's hot letters end the editing; 500 and Right
// past the end of an integer part go on to its decimal part, 331 from a
// decimal part goes back to the integer part's last cell. Other ending keys
// are returned to the dialog.
KeyCode EditNumberControl(Control& control, KeyCode firstKey);
