/*
 * Shows a blinking notice over the current surface while a job runs, keeping the pen, focus, mode
 * and covered cells in one static record from which closing puts them back.
 */
#include "ui/wait_window.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/console.h"
#include "ui/control.h"
#include "ui/screen.h"

namespace {

// CellAttribute leaves this top bit clear, so it has to be ORed in afterwards.
constexpr std::uint8_t BLINK = 0x80;

// The open window: the screen under it and how the surface it covers
// stood (the job it announces may move the focus).
struct WaitWindow {
    bool open = false;
    ScreenPen pen;
    Control* focused = nullptr;
    int mode = UI_DIALOG;
    ScreenCopy under;
};
WaitWindow waitWindow;

void WriteBlinking(int column, int row, const char* text, int textColor, int backColor) {
    const std::uint8_t attr = CellAttribute(textColor, backColor) | BLINK;
    // Stops at column 62, so long text can't overwrite the right frame at 63.
    for (const char* p = text; *p != 0 && column <= WAIT_WINDOW_X2 - 1; ++p, ++column)
        PutCellAt(column, row, static_cast<std::uint8_t>(*p), attr);
}

void PutBackTheSurface() {
    RestorePen(waitWindow.pen);
    focusedControl = waitWindow.focused;
    SetUiMode(waitWindow.mode);
}

}  // namespace

void OpenWaitWindow(const char* text) {
    // A second open would replace the saved surface with the notice's own state.
    if (waitWindow.open) return;
    waitWindow.pen = CurrentPen();
    waitWindow.focused = focusedControl;
    waitWindow.mode = uiMode;
    const int textColor = SlotColor(SLOT_BOX_TEXT), backColor = SlotColor(SLOT_BOX_BACK);
    // Without the memory to save the screen the job still runs, unannounced.
    if (OpenWindow(WAIT_WINDOW_X1, WAIT_WINDOW_Y1, WAIT_WINDOW_X2, WAIT_WINDOW_Y2, textColor, backColor,
                   textColor, FRAME_BLOCK, waitWindow.under) != RC_OK) {
        // The open flag stays false, so a later CloseWaitWindow neither pauses nor restores.
        PutBackTheSurface();
        return;
    }
    waitWindow.open = true;
    const int length = static_cast<int>(std::strlen(text));
    // A 25-character text starts at 30 + (33 - 25) / 2 = 34 and ends at 58.
    WriteBlinking(WAIT_WINDOW_X1 + (WAIT_WINDOW_X2 - WAIT_WINDOW_X1 - length) / 2, WAIT_WINDOW_TEXT_ROW, text,
                  textColor, backColor);
    SetCursor(CURSOR_HIDDEN);
    PresentScreen();
}

void CloseWaitWindow(bool succeeded) {
    if (!waitWindow.open) return;
    if (succeeded) Pause(WAIT_WINDOW_LINGER_MS);
    CloseWindow(WAIT_WINDOW_X1, WAIT_WINDOW_Y1, WAIT_WINDOW_X2, WAIT_WINDOW_Y2, waitWindow.under);
    waitWindow.open = false;
    PutBackTheSurface();
    PresentScreen();
}
