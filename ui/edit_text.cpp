#include "ui/edit_text.h"

#include <cctype>
#include <cstring>

#include "platform/console.h"
#include "ui/screen.h"

namespace {

// The editing state of one visit: the text, the cursor offset and the
// first visible character.
struct EditState {
    EditField& field;
    char text[EDIT_TEXT_SIZE];
    int length;
    int offset;
    int first;
    int width;
};

int WidthOf(const EditField& field) { return static_cast<int>(std::strlen(field.templateText)); }

// The cursor of a full field stands after its last character, so that a
// key that splits the text there carries nothing with it.
int MaxOffset(const EditState& s) { return s.field.maxLength > 0 ? s.field.maxLength : 0; }

void KeepCursorVisible(EditState& s) {
    if (s.offset < s.first) s.first = s.offset;
    // A window that holds the whole text never scrolls: after its last
    // character the cursor stands just past the window.
    const int lastColumn = s.width >= s.field.maxLength ? s.width : s.width - 1;
    if (s.offset - s.first > lastColumn) s.first = s.offset - lastColumn;
}

void SetEditCursor(const EditField& field) {
    if (field.cursorFollowsInsert == 1) {
        SetCursor(insertMode ? CURSOR_UNDERLINE : CURSOR_BLOCK);
    } else {
        SetCursor(field.cursorType);
    }
}

// The field's window on a text scrolled to `first`, blank past its end.
void DrawWindow(const EditField& field, const char* text, int length, int first) {
    const std::uint8_t attr = CellAttribute(field.fieldText, field.fieldBack);
    const int width = WidthOf(field);
    for (int i = 0; i < width; ++i) {
        const int at = first + i;
        const char ch = at < length ? text[at] : ' ';
        PutCellAt(field.x + i, field.y, static_cast<std::uint8_t>(ch), attr);
    }
}

void Redraw(const EditState& s) {
    DrawWindow(s.field, s.text, s.length, s.first);
    SetColors(static_cast<std::uint8_t>(s.field.fieldText),
              static_cast<std::uint8_t>(s.field.fieldBack));
    GotoXY(s.field.x + s.offset - s.first, s.field.y);
}

bool PassesClass(int charClass, int ch) {
    switch (charClass) {
        case CHARS_LETTERS: return std::isalpha(ch) != 0;
        case CHARS_DIGITS: return std::isdigit(ch) != 0;
        case CHARS_DECIMAL: return std::isdigit(ch) != 0 || ch == '.';
        default: return ch >= 32 && ch < 127;
    }
}

// strchr would also find the terminating zero, but ApplyKey passes on only characters from 32 to
// 126.
bool Refused(const EditField& field, int ch) {
    return field.refusedChars != nullptr && std::strchr(field.refusedChars, ch) != nullptr;
}

bool TakesCharacter(const EditField& field, int ch) {
    return PassesClass(field.charClass, ch) && !Refused(field, ch);
}

// A key the field has no use for: a character it does not take, or a byte
// beyond ASCII.
bool IgnoresKey(const EditField& field, KeyCode key) {
    if (key >= 32 && key < 127) return !TakesCharacter(field, key);
    return key >= 127 && key < 256;
}

// Blanks after the last character are not the user's text (the field is
// trimmed when it is taken): an insert into a full field pushes one out, so
// that a character rubbed out with Backspace can be typed again.
bool MakeRoom(EditState& s) {
    if (s.length < s.field.maxLength) return true;
    if (s.offset >= s.length || s.text[s.length - 1] != ' ') return false;
    s.text[--s.length] = '\0';
    return true;
}

// A full field takes no further character: the text stays as typed and the
// bell says so, rather than the last character being replaced.
void TypeCharacter(EditState& s, int ch) {
    if (!TakesCharacter(s.field, ch)) return;
    const bool overwrites = !insertMode && s.offset < s.length;
    if (!overwrites && !MakeRoom(s)) {
        RingBell();
        return;
    }
    if (insertMode && s.offset < s.length) {
        std::memmove(s.text + s.offset + 1, s.text + s.offset,
                     static_cast<std::size_t>(s.length - s.offset));
        ++s.length;
    } else if (s.offset >= s.length) {
        s.length = s.offset + 1;
    }
    s.text[s.offset] = static_cast<char>(ch);
    s.text[s.length] = '\0';
    ++s.offset;
}

// Backspace blanks the character it steps onto instead of closing the gap: "ABC" with the cursor
// at 3 becomes "AB " with the cursor at 2 and the length still 3.
void MoveLeft(EditState& s, bool blank) {
    if (s.offset == 0) return;
    --s.offset;
    if (blank && s.offset < s.length) s.text[s.offset] = ' ';
}

void MoveRight(EditState& s) {
    if (s.offset >= MaxOffset(s)) return;
    // Stepping right past the end lengthens the text by a blank, so the cursor does not get beyond
    // the length.
    if (s.offset >= s.length) {
        s.text[s.length++] = ' ';
        s.text[s.length] = '\0';
    }
    ++s.offset;
}

void DeleteAtCursor(EditState& s) {
    if (s.offset >= s.length) return;
    // The count takes in the terminating zero: deleting B from "ABCD" moves three bytes, C, D and
    // the zero.
    std::memmove(s.text + s.offset, s.text + s.offset + 1, static_cast<std::size_t>(s.length - s.offset));
    --s.length;
}

// Skips blanks first and then the word before them, so in "ab cd" offset 5 goes to 3 and offset 3
// goes to 0.
void WordLeft(EditState& s) {
    int p = s.offset;
    while (p > 0 && s.text[p - 1] == ' ') --p;
    while (p > 0 && s.text[p - 1] != ' ') --p;
    s.offset = p;
}

// Goes to the start of the next word, from 0 to 4 in "ab  cd", or to the end of the text if there
// is none.
void WordRight(EditState& s) {
    if (s.offset >= s.length) return;
    int p = s.offset;
    while (p < s.length && s.text[p] != ' ') ++p;
    while (p < s.length && s.text[p] == ' ') ++p;
    s.offset = p < MaxOffset(s) ? p : MaxOffset(s);
}

void GoEnd(EditState& s) { s.offset = s.length < MaxOffset(s) ? s.length : MaxOffset(s); }

// A click on the field's row: the arrows beside a scrolling window scroll
// it, a click inside puts the cursor there. False when the click is
// elsewhere and ends the editing.
bool HandleClick(EditState& s, int column, int row) {
    const int x = s.field.x;
    if (row != s.field.y || column < x - 2 || column > x + s.width) return false;
    const bool scrolls = s.width < s.field.maxLength;
    if (column < x) {
        if (scrolls && s.first > 0) {
            --s.first;
            // The cursor is pulled along with the window edge; otherwise KeepCursorVisible would
            // scroll straight back. The right arrow does the same at the other edge.
            if (s.offset >= s.first + s.width) s.offset = s.first + s.width - 1;
        }
        return true;
    }
    if (column == x + s.width) {
        if (scrolls && s.first + s.width < s.length) {
            ++s.first;
            if (s.offset < s.first) s.offset = s.first;
        }
        return true;
    }
    const int at = s.first + column - x;
    s.offset = at < s.length ? at : s.length;
    if (s.offset > MaxOffset(s)) s.offset = MaxOffset(s);
    return true;
}

bool EndsEditing(KeyCode key) {
    switch (key) {
        case KEY_TAB:
        case KEY_RETURN:
        case KEY_ESC:
        case KEY_SHIFT_TAB:
        case KEY_UP:
        case KEY_DOWN:
        case KEY_ALT_F4:
        case KEY_CTRL_END:
        case KEY_CTRL_HOME:
        case KEY_QUIT: return true;
        default: return false;
    }
}

// Applies one key; false when the key ends the editing.
bool ApplyKey(EditState& s, KeyCode key) {
    if (EndsEditing(key)) return false;
    if (key == KEY_DEL && s.field.delAtEndExits == 1 && s.offset >= s.length) return false;
    switch (key) {
        case KEY_LEFT: MoveLeft(s, false); break;
        case KEY_BACK_SPACE: MoveLeft(s, true); break;
        case KEY_RIGHT: MoveRight(s); break;
        case KEY_HOME: s.offset = 0; s.first = 0; break;
        case KEY_END: GoEnd(s); break;
        case KEY_CTRL_LEFT: WordLeft(s); break;
        case KEY_CTRL_RIGHT: WordRight(s); break;
        case KEY_DEL: DeleteAtCursor(s); break;
        case KEY_INS:
            if (s.field.insAllowed == 1) insertMode = insertMode ? 0 : 1;
            // Sets the shape even where Ins is not allowed; the mode is then unchanged.
            SetEditCursor(s.field);
            break;
        default:
            if (key >= 32 && key < 127) TypeCharacter(s, key);
            break;
    }
    return true;
}

// Runs however the editing ended, Esc included, so a caller that wants the old text back must keep
// it itself.
void Finish(EditState& s) {
    EditField& field = s.field;
    std::memcpy(field.text, s.text, sizeof field.text);
    field.cursorOffset = s.offset;
    field.cursorX = field.x + s.offset - s.first;
    field.cursorY = field.y;
}

// The proposed text goes: what is typed now stands alone in the field.
void ReplaceProposedText(EditState& s) {
    s.text[0] = '\0';
    s.length = s.offset = s.first = 0;
}

}  // namespace

void SetUpEditField(EditField& field, int x, int y, int width, int maxLength, const char* text) {
    // Resets every member, so settings such as charClass or replaceProposed must be made after
    // this call, and text must not point into the field itself.
    field = EditField{};
    field.x = field.cursorX = x;
    field.y = field.cursorY = y;
    if (width > EDIT_TEXT_SIZE - 1) width = EDIT_TEXT_SIZE - 1;
    std::memset(field.templateText, ' ', static_cast<std::size_t>(width));
    field.templateText[width] = '\0';
    field.maxLength = maxLength < EDIT_TEXT_SIZE ? maxLength : EDIT_TEXT_SIZE - 1;
    std::strncpy(field.text, text, static_cast<std::size_t>(field.maxLength));
    // strncpy adds no terminating zero when the text fills maxLength.
    field.text[field.maxLength] = '\0';
    field.fieldText = SlotColor(SLOT_FIELD_TEXT);
    field.fieldBack = SlotColor(SLOT_FIELD_BACK);
    field.afterBack = SlotColor(SLOT_DIALOG_BACK);
}

KeyCode EditText(EditField& field, KeyCode firstKey, int clickColumn, int clickRow) {
    EditState s{field, {}, 0, 0, 0, WidthOf(field)};
    std::memcpy(s.text, field.text, sizeof s.text);
    s.text[EDIT_TEXT_SIZE - 1] = '\0';
    s.length = static_cast<int>(std::strlen(s.text));
    s.offset = field.cursorOffset <= s.length ? field.cursorOffset : s.length;
    s.first = s.offset - (field.cursorX - field.x);
    if (s.first < 0 || s.first > s.offset) s.first = 0;
    KeepCursorVisible(s);
    SetEditCursor(field);
    Redraw(s);
    KeyCode key = firstKey;
    for (;;) {
        if (key == -1) key = GetKey();
        if (field.upperCase == 1 && key < 128) key = std::toupper(key);
        // Only a key the field takes uses the offer up.
        if (field.replaceProposed != 0 && key != KEY_F1 && !IgnoresKey(field, key)) {
            field.replaceProposed = 0;
            if (key >= 32 && key < 127) ReplaceProposedText(s);
        }
        if (IsClick(key)) {
            const bool first = key == firstKey;
            if (!HandleClick(s, first ? clickColumn : mouseColumn, first ? clickRow : mouseRow))
                break;
        } else if (!ApplyKey(s, key)) {
            break;
        }
        KeepCursorVisible(s);
        Redraw(s);
        key = -1;
        firstKey = -1;
    }
    Finish(s);
    return key;
}

void DrawEditFieldText(const EditField& field, int x, int y) {
    GotoXY(x, y);
    PutString(field.templateText);
    GotoXY(x, y);
    const int width = WidthOf(field);
    for (int i = 0; i < width && field.text[i] != '\0'; ++i)
        PutChar(static_cast<std::uint8_t>(field.text[i]));
}

void DrawEditField(const EditField& field) {
    int first = field.cursorOffset - (field.cursorX - field.x);
    // A new text with cursorOffset 0 but an old cursorX gives a negative start; it is then shown
    // from its beginning.
    if (first < 0) first = 0;
    DrawWindow(field, field.text, static_cast<int>(std::strlen(field.text)), first);
}

KeyCode EditTextControl(Control& control, KeyCode firstKey) {
    auto* field = static_cast<EditField*>(control.value);
    if (field == nullptr) return GetKey();
    return EditText(*field, firstKey, mouseColumn, mouseRow);
}
