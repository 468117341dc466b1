/*
 * Draws a blinking notice over the current dialog and later removes it. Opening saves the dialog
 * context, then the screen beneath, in one shared record; closing puts them back in reverse order.
 * The open flag pairs the two calls.
 */
#include "ui/wait_window.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/console.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

constexpr std::uint8_t BLINK = 0x80;

// The open window: the dialog it covers and the screen under it.
struct WaitWindow {
    bool open = false;
    DialogContext outer;
    ScreenCopy under;
};
WaitWindow waitWindow;

void WriteBlinking(int column, int row, const char* text, int textColor, int backColor) {
    const std::uint8_t attr = CellAttribute(textColor, backColor) | BLINK;
    for (const char* p = text; *p != 0 && column <= WAIT_WINDOW_X2 - 1; ++p, ++column)
        PutCellAt(column, row, static_cast<std::uint8_t>(*p), attr);
}

}  // namespace

void OpenWaitWindow(const char* text) {
    // A second open would overwrite the saved context and screen, so it is ignored.
    if (waitWindow.open) return;
    SaveDialogContext(waitWindow.outer);
    const int textColor = SlotColor(SLOT_BOX_TEXT), backColor = SlotColor(SLOT_BOX_BACK);
    // Without the memory to save the screen the job still runs, unannounced.
    if (OpenWindow(WAIT_WINDOW_X1, WAIT_WINDOW_Y1, WAIT_WINDOW_X2, WAIT_WINDOW_Y2, textColor, backColor,
                   textColor, FRAME_BLOCK, waitWindow.under) != RC_OK) {
        // The open flag stays false here, so the later close neither pauses nor restores anything.
        RestoreDialogContext(waitWindow.outer);
        return;
    }
    waitWindow.open = true;
    const int length = static_cast<int>(std::strlen(text));
    // Centres between the frame columns: 25 characters start at 30 + (33 - 25) / 2 = 34.
    WriteBlinking(WAIT_WINDOW_X1 + (WAIT_WINDOW_X2 - WAIT_WINDOW_X1 - length) / 2, WAIT_WINDOW_TEXT_ROW, text,
                  textColor, backColor);
    SetCursor(CURSOR_HIDDEN);
    PresentScreen();
}

void CloseWaitWindow(bool succeeded) {
    if (!waitWindow.open) return;
    // After a failure the window goes at once.
    if (succeeded) Pause(WAIT_WINDOW_LINGER_MS);
    CloseWindow(WAIT_WINDOW_X1, WAIT_WINDOW_Y1, WAIT_WINDOW_X2, WAIT_WINDOW_Y2, waitWindow.under);
    waitWindow.open = false;
    RestoreDialogContext(waitWindow.outer);
    PresentScreen();
}
