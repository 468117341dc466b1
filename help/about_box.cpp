/*
 * Shows a modal box with one OK button and puts the screen back afterwards. The product line is
 * read first, so a failure there is reported before anything is drawn. Once the dialog opens, the
 * button is created under the opener's owner, the texts are drawn, and a key loop runs until the
 * box is dismissed. The globals for focus and mode are taken over meanwhile, so every path past
 * the first check runs through the same restoring steps.
 */
#include "help/about_box.h"


#include "help/help_text_file.h"
#include "help/help_window.h"
#include "messages/message_report.h"
#include "messages/product.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "ui/allocation.h"
#include "ui/control.h"
#include "ui/dialog.h"
#include "ui/dialog_window.h"
#include "ui/key_hints.h"
#include "ui/push_button.h"
#include "ui/screen.h"

namespace {

constexpr int BOX_X1 = 21, BOX_Y1 = 6, BOX_X2 = 75, BOX_Y2 = 18;
constexpr int OK_X = 43, OK_Y = 15;
constexpr int ABOUT_HELP_TOPIC = 193;
constexpr MessageId MESSAGE_NO_MEMORY{1};
constexpr MessageId MESSAGE_NO_PRODUCT_LINE{80};
constexpr int CLOSE_PAUSE_MS = 200;
// The box's inside: a text is cut to it rather than drawn over its edges.
constexpr int INSIDE_WIDTH = BOX_X2 - BOX_X1 - 1;

// Centres the lines by hand. A product line cut to 53 characters starts at column 49 - 27 = 22,
// just inside the left edge at 21, and ends at 74, just before the right edge.
void DrawTexts(const std::string& productLine) {
    const int text = SlotColor(SLOT_DIALOG_FRAME), back = SlotColor(SLOT_DIALOG_BACK);
    const std::string titleLine = std::string(PROGRAM_TITLE) + PROGRAM_VERSION_TEXT;
    WriteAt(23 + (52 - static_cast<int>(titleLine.size())) / 2, 8, titleLine.c_str(), text, back);
    const std::string lines[] = {RIGHTS_NOTICE, productLine.substr(0, INSIDE_WIDTH)};
    for (int i = 0; i < 2; ++i) {
        const int length = static_cast<int>(lines[i].size());
        WriteAt(49 - (length + 1) / 2, 10 + 2 * i, lines[i].c_str(), text, back);
    }
}

// Gives null when there is no memory. All four actions do nothing, because the key loop in RunBox
// decides when the box closes.
Control* CreateOkButton(Control* owner) {
    Control* ok = AllocateRecord<Control>();
    if (ok == nullptr) return nullptr;
    InitControl(*ok, {.x = OK_X,
                      .y = OK_Y,
                      .hotKey = ButtonHotKey(BUTTON_OK),
                      .colors = SlotColors(DIALOG_SLOTS),
                      .hit = {OK_X, OK_Y, OK_X + 13, OK_Y + 2},
                      .helpTopic = ABOUT_HELP_TOPIC,
                      .actions = {.onFocus = NoAction,
                                  .onBlur = NoAction,
                                  .onActivate = NoAction,
                                  .onCancel = NoAction},
                      .owner = owner,
                      .kind = CONTROL_BUTTON,
                      .face = BUTTON_OK});
    return ok;
}

void DrawOkFocused(const Control& ok) {
    int text = 0, back = 0, hot = 0;
    DefaultButtonColors(ok, true, text, back, hot);
    DrawButton(BUTTON_OK, ok.x, ok.y, text, back, hot);
    SetCursor(CURSOR_UNDERLINE);
}

// Runs the open box with its one control until it is dismissed.
void RunBox(Control* ok) {
    DialogRun run;
    run.controls[0] = ok;
    // The pointer is to a local, so it must be cleared before this function returns.
    activeDialog = &run;
    focusedControl = ok;
    SetUiMode(UI_DIALOG);
    DrawKeyHints();
    DrawOkFocused(*ok);
    while (!ClosesOkWindow(GetKey(), ok, &dialogCloseBox)) {
    }
    // focusedControl still holds the button here; AboutBox must point it back at the opener.
    FreeDialogControls(run);
    activeDialog = nullptr;
}

}  // namespace

ResultCode ReadProductLine(std::string& line) {
    HelpTextFile file;
    if (LoadHelpTextFile(HelpFilePath(HELP_TEXT_FILE_NAME), file) != RC_OK) return RC_CANNOT_OPEN;
    if (FindHelpTopic(file, PRODUCT_LINE_TOPIC) != TopicSearch::FOUND ||
        ReadHelpLine(file, line) != HelpLine::GOOD)
        return RC_CANNOT_READ;
    // Trimming comes before the shift, so only plain blanks go. A stored byte of 193 becomes 65,
    // the letter A.
    line = TrimmedLine(line);
    for (char& c : line) c = static_cast<char>(static_cast<unsigned char>(c) - 128);
    return RC_OK;
}

ResultCode AboutBox() {
    std::string productLine;
    if (ReadProductLine(productLine) != RC_OK)
        return RefuseWithMessage(MESSAGE_NO_PRODUCT_LINE, RC_CANNOT_OPEN);
    // Focus must already be on a control: the opener is dereferenced here and again when it is
    // redrawn.
    Control* opener = focusedControl;
    const int openerMode = uiMode;
    SetCursor(CURSOR_HIDDEN);
    DrawNormalItem(*opener);
    ScreenCopy window;
    ResultCode rc = OpenDialog(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2, ABOUT_TITLE, window);
    Control* ok = rc == RC_OK ? CreateOkButton(opener->owner) : nullptr;
    if (rc == RC_OK && ok == nullptr) rc = RefuseWithMessage(MESSAGE_NO_MEMORY, RC_OUT_OF_MEMORY);
    if (rc == RC_OK) {
        DrawTexts(productLine);
        RunBox(ok);
        Pause(CLOSE_PAUSE_MS);
    }
    CloseDialog(BOX_X1, BOX_Y1, BOX_X2, BOX_Y2, window);
    focusedControl = opener;
    DrawFocusedItem(*opener);
    SetUiMode(openerMode);
    DrawKeyHints();
    insertMode = 1;
    SetCursor(CURSOR_HIDDEN);
    return rc;
}
