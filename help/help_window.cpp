#include "help/help_window.h"

#include <string>
#include <vector>

#include "messages/message_file.h"
#include "messages/message_report.h"
#include "messages/product.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "ui/control.h"
#include "ui/key_hints.h"
#include "ui/keys.h"
#include "ui/push_button.h"
#include "ui/screen.h"

namespace {

constexpr int WINDOW_X1 = 2, WINDOW_Y1 = 6, WINDOW_X2 = 57, WINDOW_Y2 = 22;
// Twelve text rows from here fill rows 7 to 18, just above the button's first row, 19; 53 columns
// from 4 end at 56, just inside the right edge at 57.
constexpr int TEXT_COLUMN = 4, TEXT_ROW = 7;
constexpr int OK_X = 24, OK_Y = 19;
constexpr int CLOSE_BOX_COLUMN = 3;
constexpr std::uint8_t TITLE_BAR_BLACK = 0;
// The longest title that stays clear of the close box and the frame.
constexpr int TITLE_LIMIT = 49;
constexpr std::uint8_t HELP_FRAME_STYLE = FRAME_BLOCK | FRAME_TITLE_BAR;
constexpr int HELP_CLOSE_PAUSE_MS = 200;
constexpr int AFTER_HELP_PAUSE_MS = 500;

constexpr int KEY_HINT_ROW = 25;

// What the help window changes and puts back.
struct Surroundings {
    int mode;
    ScreenPen pen;
    std::vector<Cell> keyHints;
};

Surroundings Remember() {
    return {uiMode, CurrentPen(), ReadCells(1, KEY_HINT_ROW, SCREEN_COLUMNS, KEY_HINT_ROW)};
}

// The key-hint line is put back as it stood rather than drawn for the mode:
// a message box leaves the hints of the surface under it standing, which a
// redraw for its own mode would blank.
void PutBack(const Surroundings& s) {
    SetUiMode(s.mode);
    WriteCells(1, KEY_HINT_ROW, SCREEN_COLUMNS, KEY_HINT_ROW, s.keyHints);
    RestorePen(s.pen);
}

// On a monochrome screen the text area takes the menu colours, while the title and the button use
// the help slots.
int TextColor() { return SlotColor(IsMonochrome() ? SLOT_MENU_TEXT : SLOT_HELP_TEXT); }
int BackColor() { return SlotColor(IsMonochrome() ? SLOT_MENU_BACK : SLOT_HELP_BACK); }

ResultCode OpenHelpWindow(ScreenCopy& copy) {
    if (IsMonochrome()) {
        return OpenWindow(WINDOW_X1, WINDOW_Y1, WINDOW_X2, WINDOW_Y2, TextColor(), BackColor(),
                          SlotColor(SLOT_HELP_FRAME), FRAME_SINGLE, copy);
    }
    // The help window's title bar is black, not the dialogs' blue.
    const std::uint8_t titleBar = ColorScheme[SLOT_TITLE_BAR];
    // OpenWindow is not passed a title bar colour, so the shared scheme entry is changed just for
    // this call. It is put back before the result is returned, so a failed opening does not leave
    // the dialogs with a black bar.
    ColorScheme[SLOT_TITLE_BAR] = TITLE_BAR_BLACK;
    const ResultCode rc = OpenWindow(WINDOW_X1, WINDOW_Y1, WINDOW_X2, WINDOW_Y2, TextColor(),
                                     BackColor(), SlotColor(SLOT_HELP_FRAME), HELP_FRAME_STYLE, copy);
    ColorScheme[SLOT_TITLE_BAR] = titleBar;
    return rc;
}

void DrawTitle(const char* title) {
    std::string shown = title;
    // "Help for " takes 9 of the 49 characters, which leaves 40 for the topic's own title.
    if (shown.size() > static_cast<std::size_t>(TITLE_LIMIT)) shown.resize(TITLE_LIMIT);
    const int length = static_cast<int>(shown.size());
    const bool mono = IsMonochrome();
    const int closeMark = SlotColor(mono ? SLOT_HELP_TEXT : SLOT_CLOSE_MARK);
    const int titleBack = mono ? SlotColor(SLOT_HELP_BACK) : TITLE_BAR_BLACK;
    PutCellAt(CLOSE_BOX_COLUMN, WINDOW_Y1, 254, CellAttribute(closeMark, titleBack));
    // Centres the title: 15 characters start at 2 + 20 + 1 = 23. The longest, 49, start at 2 + 3 +
    // 1 = 6, the first column after the close box's click area (3 to 5).
    WriteAt(WINDOW_X1 + (55 - length) / 2 + 1, WINDOW_Y1, shown.c_str(),
            SlotColor(mono ? SLOT_HELP_TEXT : SLOT_DIALOG_TITLE), titleBack);
}

// A line is shown as it stands, cut at the text area's right edge.
void DrawTextLine(const std::string& line, int row) {
    const std::uint8_t attr = CellAttribute(TextColor(), BackColor());
    const int count = static_cast<int>(line.size()) < HELP_TEXT_COLUMNS
                          ? static_cast<int>(line.size()) : HELP_TEXT_COLUMNS;
    for (int i = 0; i < count; ++i)
        PutCellAt(TEXT_COLUMN + i, row, static_cast<std::uint8_t>(line[i]), attr);
}

// The text up to the next header; the lines beyond the text area are read
// but not drawn.
ResultCode DrawText(HelpTextFile& file) {
    std::string line;
    for (int shown = 0;; ++shown) {
        const HelpLine read = ReadHelpLine(file, line);
        if (read != HelpLine::GOOD) return ReportHelpFileUnreadable();
        if (IsHelpHeader(line)) return RC_OK;
        if (shown < HELP_TEXT_LINES) DrawTextLine(line, TEXT_ROW + shown);
    }
}

void DrawOkButton() {
    const bool mono = IsMonochrome();
    const int text = SlotColor(mono ? SLOT_HELP_BACK : SLOT_DIALOG_TITLE);
    DrawButton(BUTTON_OK, OK_X, OK_Y, text, SlotColor(SLOT_HELP_TEXT), text);
}

void RunOkButton() {
    // The click areas are set before the first GetKey, as ClosesOkWindow recognises a click by the
    // control it fell on. The button's area covers columns 24 to 37 and rows 19 to 21.
    SetHitRect(helpWindowOkButton, OK_X, OK_Y, OK_X + 13, OK_Y + 2);
    SetHitRect(helpWindowCloseBox, CLOSE_BOX_COLUMN, WINDOW_Y1, CLOSE_BOX_COLUMN + 2, WINDOW_Y1);
    SetUiMode(UI_HELP_WINDOW);
    DrawKeyHints();
    DrawOkButton();
    SetCursor(CURSOR_UNDERLINE);
    while (!ClosesOkWindow(GetKey(), &helpWindowOkButton, &helpWindowCloseBox)) {
    }
    SetCursor(CURSOR_HIDDEN);
    Pause(HELP_CLOSE_PAUSE_MS);
}

// F1 goes on whatever the help gives: it has shown its own failures.
void ShowHelpOfTopic(int helpTopic) { static_cast<void>(ShowHelpFor(helpTopic)); }

}  // namespace

ResultCode ReportHelpFileMissing() {
    FormatMessage(
        "Kestrova can't display any help information because %s, the help-text file, is "
        "missing or corrupted. See the Kestrova User's Guide and Reference Manual for "
        "instructions on how to fix this problem.",
        HELP_TEXT_FILE_NAME);
    return ShowErrorAndFail(RC_CANNOT_OPEN);
}

ResultCode ReportHelpFileUnreadable() {
    FormatMessage("Can't read file %s", HELP_TEXT_FILE_NAME);
    return ShowErrorAndFail(RC_CANNOT_READ);
}

bool ClosesOkWindow(KeyCode key, const Control* ok, const Control* closeBox) {
    switch (key) {
        case KEY_RETURN:
        case KEY_ESC:
        case KEY_SPACE:
        case 'O':
        case 'o':
        case KEY_ALT_F4:
        case KEY_QUIT: return true;
        case KEY_CLICK:
        // Controls are compared by address, so the caller passes the very controls whose click
        // areas it has set.
        case KEY_CHOOSE: return mouseControl == ok || mouseControl == closeBox;
        default: return false;
    }
}

ResultCode ShowHelpText(const char* title, HelpTextFile& file) {
    const Surroundings before = Remember();
    ScreenCopy copy;
    const ResultCode rc = OpenHelpWindow(copy);
    if (rc != RC_OK) return rc;
    DrawTitle(title);
    // A text that cannot be read to its end has said so: the window shows what it has.
    AlreadyShown(DrawText(file));
    RunOkButton();
    RestoreScreenRect(WINDOW_X1, WINDOW_Y1, WINDOW_X2, WINDOW_Y2, copy);
    PutBack(before);
    return RC_OK;
}

ResultCode ShowHelpFor(int helpTopic) {
    if (helpTopic == NO_HELP_TOPIC) return RC_OK;
    HelpTextFile file;
    if (LoadHelpTextFile(HelpFilePath(HELP_TEXT_FILE_NAME), file) != RC_OK)
        return ReportHelpFileMissing();
    const TopicSearch search = FindHelpTopic(file, helpTopic);
    if (search == TopicSearch::MISSING) {
        FormatMessage(
            "Help-Text-Message #%d is missing from file %s. Please note what you were doing, "
            "write down this message, and contact Halvern Software Inc. at %s.",
            helpTopic, HELP_TEXT_FILE_NAME, SUPPORT_TELEPHONE);
        return ShowErrorAndFail(RC_DATA_NOT_AS_EXPECTED);
    }
    std::string titleLine, skipped;
    if (search == TopicSearch::UNREADABLE || ReadHelpLine(file, titleLine) != HelpLine::GOOD ||
        ReadHelpLine(file, skipped) != HelpLine::GOOD) {
        return ReportHelpFileUnreadable();
    }
    const std::string title = "Help for " + (titleLine.empty() ? "" : titleLine.substr(1));
    const ResultCode rc = ShowHelpText(title.c_str(), file);
    Pause(AFTER_HELP_PAUSE_MS);
    return rc;
}

ResultCode ShowHelp() {
    // With no control focused this asks for NO_HELP_TOPIC, which shows nothing and gives RC_OK.
    return ShowHelpFor(focusedControl != nullptr ? focusedControl->helpTopic : NO_HELP_TOPIC);
}

void InstallHelp() { SetHelpPresenter(ShowHelpOfTopic); }
