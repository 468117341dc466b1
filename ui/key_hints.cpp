/*
 * Paints row 25 right of the left panel: a 28-cell stretch whose content changes, then the fixed
 * F1 and Alt+F4 hints. A notice, while set, takes that stretch; without one it shows the F10 hint
 * for the current uiMode or the keys of a dialog control. Setting or ending a notice repaints the
 * stretch at once, and control keys asked for during a notice are dropped, not kept for later.
 */
#include "ui/key_hints.h"

#include "platform/console.h"
#include "ui/control.h"
#include "ui/screen.h"

namespace {
// Between the screen's left panel and the F1 hint: the notices and the
// keys of a dialog's focused control.
constexpr int WORDS_COLUMN = 16, WORDS_CELLS = 28;
std::string notice;

void DrawHint(int column, const char* key, const char* words) {
    WriteAt(column, 25, key, SlotColor(SLOT_HINT_KEYS), SlotColor(SLOT_HINT_BACK));
    WriteAt(column + ShownLength(key), 25, words, SlotColor(SLOT_HINT_WORDS),
            SlotColor(SLOT_HINT_BACK));
}

void WriteWords(const std::string& text) {
    WriteAt(WORDS_COLUMN, 25, text.c_str(), SlotColor(SLOT_HINT_WORDS), SlotColor(SLOT_HINT_BACK));
}

void BlankWords() { WriteWords(std::string(WORDS_CELLS, ' ')); }

// "Tab:next  Enter:OK": each key up to its colon in the keys' colour, as
// the F1 and Alt+F4 hints show them.
void DrawKeyWords(const std::string& text) {
    // A colon ends a key and two blanks start the next, so "Up/Down:choose  Tab:next" changes
    // colour three times; a single blank changes nothing. Drawing stops after column 43, short of
    // the F1 hint at 45.
    int column = WORDS_COLUMN;
    bool inKey = true;
    for (std::size_t i = 0; i < text.size() && column < WORDS_COLUMN + WORDS_CELLS; ++i, ++column) {
        if (text.compare(i, 2, "  ") == 0) inKey = true;
        const int slot = inKey && text[i] != ' ' ? SLOT_HINT_KEYS : SLOT_HINT_WORDS;
        const std::uint8_t attr = CellAttribute(SlotColor(slot), SlotColor(SLOT_HINT_BACK));
        PutCellAt(column, 25, static_cast<std::uint8_t>(text[i]), attr);
        if (text[i] == ':') inKey = false;
    }
}

const char* KeysOfKind(ControlKind kind) {
    switch (kind) {
        case CONTROL_BUTTON: return "Enter:press  Tab:next";
        case CONTROL_RADIO:
        case CONTROL_LIST: return "Up/Down:choose  Tab:next";
        case CONTROL_CHECK_BOX:
        case CONTROL_GRID: return "Space:check  Tab:next";
        case CONTROL_FIELD: return "Tab:next  Enter:OK";
        default: return "";
    }
}
}  // namespace

void DrawKeyHintLine() {
    FillRect(15, 25, 80, 25, SlotColor(SLOT_HINT_WORDS), SlotColor(SLOT_HINT_BACK));
    DrawKeyHints();
    DrawHint(45, "F1:", "Help");
    DrawHint(65, "Alt+F4:", "Quit");
}

void DrawKeyHints() {
    BlankWords();
    if (!notice.empty()) {
        WriteWords(notice);
    } else if (uiMode == UI_MENU_BAR) {
        DrawHint(20, "F10:", "Layout Menu");
    } else if (uiMode == UI_LAYOUT_MENU) {
        DrawHint(20, "F10:", "Main Menu  ");
    } else {
        WriteAt(20, 25, "               ", SlotColor(SLOT_HINT_WORDS), SlotColor(SLOT_HINT_BACK));
    }
}

void ShowKeyHintNotice(const std::string& text) {
    // Cut to the cells BlankWords clears: a longer notice would run into the F1 hint. An empty
    // text ends the notice.
    notice = text.substr(0, WORDS_CELLS);
    DrawKeyHints();
}

void EndKeyHintNotice() {
    if (notice.empty()) return;
    notice.clear();
    // This brings back the uiMode hint; a control's keys return with the next ShowControlKeys.
    DrawKeyHints();
}

void ShowControlKeys(const std::string& keys) {
    if (!notice.empty()) return;
    // The focused control's cursor and colours stay as they are.
    const ScreenGrid& grid = Screen();
    // Copied before drawing, because grid is a reference to the screen's own state.
    const int column = grid.cursorColumn, row = grid.cursorRow;
    const std::uint8_t text = grid.textColor, back = grid.backColor;
    BlankWords();
    DrawKeyWords(keys);
    GotoXY(column, row);
    SetColors(text, back);
}

void ShowKeysOf(const Control& control) { ShowControlKeys(KeysOfKind(control.kind)); }
