// The fixed-width number field editor (overwrite only) and the splitting
// of a length into the integer and decimal parts that two such fields edit.
#pragma once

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
// leave the text as it was. 518 (shown) when memory ran out.
KeyCode LetUserEditIntStr(int x, int y, char* text, int width, int autoAdvance, int dotExits,
                          int isSigned, int leftExits, int padKind, int cursorStart,
                          const char* exitLetters, int textColor, int backColor);

// 5.25 gives "05" and "250"; -3.5 gives "-03" and "500"; 12 gives "12" and
// "000". integerPart needs 8 characters of room, decimalPart 4.
void SplitNumber(double value, char* integerPart, char* decimalPart);
