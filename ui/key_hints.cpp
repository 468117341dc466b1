#include "ui/key_hints.h"

#include "ui/control.h"
#include "ui/screen.h"

namespace {
// Between the screen's left panel and the F1 hint.
constexpr int NOTICE_COLUMN = 17, NOTICE_CELLS = 27;
std::string notice;

void DrawHint(int column, const char* key, const char* words) {
    WriteAt(column, 25, key, SlotColor(SLOT_HINT_KEYS), SlotColor(SLOT_HINT_BACK));
    WriteAt(column + ShownLength(key), 25, words, SlotColor(SLOT_HINT_WORDS),
            SlotColor(SLOT_HINT_BACK));
}
}  // namespace

void DrawKeyHintLine() {
    FillRect(15, 25, 80, 25, SlotColor(SLOT_HINT_WORDS), SlotColor(SLOT_HINT_BACK));
    DrawKeyHints();
    DrawHint(45, "F1:", "Help");
    DrawHint(65, "Alt+F4:", "Quit");
}

void DrawKeyHints() {
    if (!notice.empty()) {
        WriteAt(NOTICE_COLUMN, 25, notice.c_str(), SlotColor(SLOT_HINT_WORDS), SlotColor(SLOT_HINT_BACK));
    } else if (uiMode == UI_MENU_BAR) {
        DrawHint(20, "F10:", "Layout Menu");
    } else if (uiMode == UI_LAYOUT_MENU) {
        DrawHint(20, "F10:", "Main Menu  ");
    } else {
        WriteAt(20, 25, "               ", SlotColor(SLOT_HINT_WORDS), SlotColor(SLOT_HINT_BACK));
    }
}

void ShowKeyHintNotice(const std::string& text) {
    notice = text.substr(0, NOTICE_CELLS);
    notice.resize(NOTICE_CELLS, ' ');
    DrawKeyHints();
}

void EndKeyHintNotice() {
    if (notice.empty()) return;
    notice.clear();
    const std::string blanks(NOTICE_CELLS, ' ');
    WriteAt(NOTICE_COLUMN, 25, blanks.c_str(), SlotColor(SLOT_HINT_WORDS), SlotColor(SLOT_HINT_BACK));
    DrawKeyHints();
}
