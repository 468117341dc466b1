/*
 * Lets the user type over a fixed-width number on the screen and ties two such fields into one
 * length. EditNumberControl runs LetUserEditIntStr on the field its control points to; there
 * ApplyKey changes a work copy key by key and says when to stop, and Normalised pads the result
 * before it replaces the caller's text. The key that ended the edit then decides whether the focus
 * crosses to the other part or the key goes back to the caller.
 */
#include "ui/number_field.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/blank_trim.h"
#include "platform/console.h"
#include "ui/allocation.h"
#include "ui/dialog.h"
#include "messages/message_file.h"
#include "messages/message_report.h"
#include "ui/screen.h"

namespace {

// `cell` counts from 0 and may reach `width`, which means the last cell has just been filled.
// `work` is only borrowed here: LetUserEditIntStr allocates and frees it.
struct NumberEdit {
    int x, y, width;
    int textColor, backColor;
    char* work;
    int cell;
};

void Redraw(const NumberEdit& e) {
    const std::uint8_t attr = CellAttribute(e.textColor, e.backColor);
    for (int i = 0; i < e.width; ++i)
        PutCellAt(e.x + i, e.y, static_cast<std::uint8_t>(e.work[i]), attr);
    GotoXY(e.x + e.cell, e.y);
}

bool HasSign(const std::string& s) { return !s.empty() && (s[0] == '+' || s[0] == '-'); }

// Leading and trailing blanks go; a short part is filled with zeros as
// its kind says, and a signed part always carries its sign.
std::string Normalised(const char* work, int width, int padKind, int isSigned) {
    std::string s = Trimmed(work);
    const auto size = static_cast<std::size_t>(width);
    // With width 3, a decimal "5" becomes "500", since its digits count from the point; an empty
    // one becomes "000".
    if (s.size() < size && padKind == PAD_DECIMAL) {
        s.append(size - s.size(), '0');
    } else if (s.size() < size && padKind == PAD_INTEGER && isSigned == 0) {
        s.insert(0, size - s.size(), '0');
    } else if (s.size() < size && padKind == PAD_INTEGER) {
        const char sign = HasSign(s) ? s[0] : '+';
        const std::string digits = HasSign(s) ? s.substr(1) : s;
        // The sign is taken off first so the zeros go between it and the digits: at width 3, "-3"
        // gives "-03" and "5" gives "+05".
        s = sign + std::string(size - 1 - digits.size(), '0') + digits;
    } else if (s.size() == size && isSigned == 1 && !HasSign(s)) {
        s[0] = '+';
    }
    return s;
}

// STEP_END is only a request: the edit loop refuses it while a blank stands between characters.
// STEP_END_UNCHANGED is obeyed at once.
enum Step { STEP_GO_ON, STEP_END, STEP_END_UNCHANGED };

bool IsEndingKey(KeyCode key) {
    return key == KEY_TAB || key == KEY_RETURN || key == KEY_SHIFT_TAB || key == KEY_UP ||
           key == KEY_DOWN || IsClick(key);
}

bool IsExitLetter(const char* exitLetters, KeyCode key) {
    // The range test comes before std::isalpha, which is defined only for unsigned char values and
    // EOF, while key codes can be larger. The letter is raised to upper case, so `exitLetters` has
    // to hold capitals.
    if (exitLetters == nullptr || key <= 0 || key >= 128 || !std::isalpha(key)) return false;
    return std::strchr(exitLetters, std::toupper(key)) != nullptr;
}

// Closes the gap from the right, so "12" with the cursor on the first cell becomes "2" and a
// blank. `cell` must be below `width`.
void DeleteCell(NumberEdit& e) {
    for (int i = e.cell; i < e.width - 1; ++i) e.work[i] = e.work[i + 1];
    e.work[e.width - 1] = ' ';
}

struct Options {
    int autoAdvance, dotExits, isSigned, leftExits;
    const char* exitLetters;
};

Step ApplyKey(NumberEdit& e, const Options& o, KeyCode key, KeyCode& result) {
    // The key itself is the default answer; the branches below replace it where several keys mean
    // the same to the caller.
    result = key;
    const bool writes = key > 0 && key < 128 &&
                        (std::isdigit(key) || key == ' ' ||
                         (o.isSigned == 1 && (key == '+' || key == '-')));
    if (writes && e.cell >= e.width) {
        // Full: the digits stay as typed rather than the last being replaced.
        RingBell();
    } else if (writes) {
        e.work[e.cell++] = static_cast<char>(key);
    } else if (key == KEY_BACK_SPACE || key == KEY_LEFT) {
        // Backspace and Left both report KEY_LEFT here, so the caller has one code to test for
        // leaving on the left.
        if (e.cell == 0) {
            result = KEY_LEFT;
            return o.leftExits == 1 ? STEP_END : STEP_GO_ON;
        }
        --e.cell;
        // Backspace blanks the cell without pulling the rest along, as typing overwrites and does
        // not insert.
        if (key == KEY_BACK_SPACE) e.work[e.cell] = ' ';
    } else if (key == KEY_RIGHT) {
        // Right on the last cell asks to end, with `result` still KEY_RIGHT.
        if (e.cell >= e.width - 1) return STEP_END;
        ++e.cell;
    } else if (key == KEY_DEL && e.cell < e.width) {
        DeleteCell(e);
    } else if (key == '.' && o.dotExits == 1) {
        result = KEY_NEXT_PART;
        return STEP_END;
    } else if (IsExitLetter(o.exitLetters, key) || IsEndingKey(key)) {
        return STEP_END;
    } else if (key == KEY_ESC || key == KEY_ALT_F4 || key == KEY_QUIT) {
        return STEP_END_UNCHANGED;
    }
    return STEP_GO_ON;
}

// The work copy: the text in exactly `width` cells.
void LoadWork(char* work, const char* text, int width) {
    // The blanks go in first so that a text shorter than `width` still fills the cells Redraw
    // reads; a longer one is cut.
    std::memset(work, ' ', static_cast<std::size_t>(width));
    work[width] = '\0';
    const int given = static_cast<int>(std::strlen(text));
    std::memcpy(work, text, static_cast<std::size_t>(given < width ? given : width));
}

}  // namespace

KeyCode LetUserEditIntStr(int x, int y, char* text, int width, int autoAdvance, int dotExits,
                          int isSigned, int leftExits, int padKind, int cursorStart,
                          const char* exitLetters, int textColor, int backColor) {
    SetColors(static_cast<std::uint8_t>(textColor), static_cast<std::uint8_t>(backColor));
    SetCursor(CURSOR_UNDERLINE);
    char* work = AllocateRecords<char>(width + 3);
    if (work == nullptr) {
        FormatMessage("Out of memory in LetUserEditIntStr()");
        // The failure comes back in the place of the key.
        return CodeNumber(ShowErrorAndFail(RC_OUT_OF_MEMORY));
    }
    LoadWork(work, text, width);
    NumberEdit e{x, y, width, textColor, backColor, work,
                 cursorStart == CURSOR_LAST_CELL ? width - 1 : 0};
    const Options options{autoAdvance, dotExits, isSigned, leftExits, exitLetters};
    Redraw(e);
    KeyCode result = 0;
    for (;;) {
        const Step step = ApplyKey(e, options, GetKey(), result);
        if (step == STEP_END_UNCHANGED) {
            // The caller's text has not been touched yet; reloading the work copy makes the final
            // Redraw show the old value again.
            LoadWork(work, text, width);
            break;
        }
        bool ends = step == STEP_END;
        // Typing into the last cell moves `cell` to `width`. The digit is then replaced by
        // KEY_NEXT_PART, the same code a "." gives.
        if (e.cell >= width && autoAdvance == 1) {
            result = KEY_NEXT_PART;
            ends = true;
        }
        if (ends) {
            const std::string value = Normalised(work, width, padKind, isSigned);
            // Blanks at the ends are trimmed by now, so one found here lies inside, as in "1 2".
            // The ending key is then dropped and editing goes on from the first cell.
            if (value.find(' ') == std::string::npos) {
                std::memcpy(text, value.c_str(), value.size() + 1);
                // Without padding the value can be shorter than the field, so the old cells are
                // blanked before it is copied back for display.
                std::memset(work, ' ', static_cast<std::size_t>(width));
                std::memcpy(work, value.c_str(), value.size());
                break;
            }
            e.cell = 0;
        }
        Redraw(e);
    }
    Redraw(e);
    delete[] work;
    return result;
}

void SplitNumber(double value, char* integerPart, char* decimalPart) {
    // Room for every finite double; what has no digits reads as nought.
    if (!std::isfinite(value)) value = 0;
    // The largest double has 309 digits before the point; with the point, three decimals and the
    // terminator that makes 314 characters, and this holds 316.
    char formatted[DBL_MAX_10_EXP + 8];
    // Rounding happens before the split, so a carry reaches the integer part: 1.9996 gives "02"
    // and "000".
    std::snprintf(formatted, sizeof formatted, "%.3f", std::fabs(value));
    const char* point = std::strchr(formatted, '.');
    const std::string whole(formatted, static_cast<std::size_t>(point - formatted));
    // The sign comes from the value, not from the digits, so -0.5 keeps it and gives "-00" and
    // "500".
    std::string part = value < 0 ? "-" : "";
    if (whole.size() < 2) part += "0";
    part += whole;
    std::snprintf(integerPart, 8, "%s", part.c_str());
    std::snprintf(decimalPart, 4, "%s", point + 1);
}

void SetUpIntegerPart(NumberField& part, int x, int y, const char* text, int isSigned) {
    part = NumberField{};
    part.x = x;
    part.y = y;
    // Two digits, and one more cell for the sign when there is one.
    part.width = isSigned ? 3 : 2;
    std::snprintf(part.text, sizeof part.text, "%s", text);
    part.autoAdvance = 1;
    part.dotExits = 1;
    part.isSigned = isSigned;
    part.padKind = PAD_INTEGER;
}

void SetUpDecimalPart(NumberField& part, int x, int y, const char* text) {
    // Starting from a fresh NumberField clears settings left from earlier use, such as autoAdvance
    // and cursorStart.
    part = NumberField{};
    part.x = x;
    part.y = y;
    part.width = 3;
    std::snprintf(part.text, sizeof part.text, "%s", text);
    part.leftExits = 1;
    part.padKind = PAD_DECIMAL;
}

void DrawNumberField(const NumberField& part) {
    WriteAt(part.x, part.y, part.text, SlotColor(SLOT_FIELD_TEXT), SlotColor(SLOT_FIELD_BACK));
}

namespace {

// The decimal part whose integer part is this control.
Control* DecimalPartOf(const Control& integerPart) {
    // The link is stored only in the decimal part's `child`, so the way back is a search through
    // the active controls, whose list ends with a null pointer.
    Control* const* controls = ActiveControls();
    for (int i = 0; controls[i] != nullptr; ++i) {
        if (controls[i]->child == &integerPart) return controls[i];
    }
    return nullptr;
}

}  // namespace

KeyCode EditNumberControl(Control& control, KeyCode) {
    auto* part = static_cast<NumberField*>(control.value);
    if (part == nullptr) return GetKey();
    char letters[DIALOG_CONTROL_LIMIT + 1];
    CollectHotKeys(letters, sizeof letters);
    const KeyCode key = LetUserEditIntStr(
        part->x, part->y, part->text, part->width, part->autoAdvance, part->dotExits,
        part->isSigned, part->leftExits, part->padKind, part->cursorStart, letters,
        SlotColor(SLOT_FIELD_TEXT), SlotColor(SLOT_FIELD_BACK));
    // The starting cell serves one edit only; a later entry begins at the first cell unless the
    // neighbouring part asks for the last one again.
    part->cursorStart = CURSOR_FIRST_CELL;
    DrawNumberField(*part);
    Control* decimalPart = DecimalPartOf(control);
    if ((key == KEY_NEXT_PART || key == KEY_RIGHT) && decimalPart != nullptr) {
        FocusControl(*decimalPart);
        return KEY_NONE;
    }
    if (key == KEY_LEFT && control.child != nullptr) {
        // Set before the focus moves, so the integer part's next edit opens on its last cell, next
        // to where the user came from.
        if (auto* integerPart = static_cast<NumberField*>(control.child->value))
            integerPart->cursorStart = CURSOR_LAST_CELL;
        FocusControl(*control.child);
        return KEY_NONE;
    }
    return key;
}
