// The 80 x 25 screen: colour or monochrome, the colour scheme every part of
// the program draws with, the cursor shape, saved screen areas, frames,
// windows, dialog windows and group boxes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/result_code.h"
#include "platform/console.h"

// Index into ColorScheme.
enum ColorSlot : int {
    SLOT_DISPLAY_KIND = 0,  // 2 colour, 1 monochrome
    SLOT_CURSOR_STATE = 1,  // 0 hidden, 1 underline, 2 block
    SLOT_MAIN_TEXT = 2,
    SLOT_MAIN_BACK = 3,
    SLOT_TITLE_TEXT = 4,
    SLOT_TITLE_BACK = 5,
    SLOT_CLOSE_MARK = 6,
    SLOT_FILE_NAME_TEXT = 8,
    SLOT_FILE_NAME_BACK = 9,
    SLOT_HINT_WORDS = 10,
    SLOT_HINT_KEYS = 11,
    SLOT_HINT_BACK = 12,
    SLOT_SURROUND_TEXT = 13,
    SLOT_SURROUND_BACK = 14,
    SLOT_PIECE_TEXT = 15,
    SLOT_PIECE_BACK = 16,
    SLOT_PANEL_TEXT = 17,
    SLOT_PANEL_BACK = 18,
    SLOT_MENU_TEXT = 19,
    SLOT_MENU_BACK = 20,
    SLOT_MENU_FOCUS_TEXT = 21,
    SLOT_MENU_FOCUS_BACK = 22,
    SLOT_MENU_DIM = 23,
    SLOT_MENU_HOT = 24,
    SLOT_LAYOUT_TEXT = 25,
    SLOT_LAYOUT_BACK = 26,
    SLOT_LAYOUT_FOCUS_TEXT = 27,
    SLOT_LAYOUT_FOCUS_BACK = 28,
    SLOT_LAYOUT_DIM = 29,
    SLOT_LAYOUT_HOT = 30,
    SLOT_BOX_TEXT = 31,
    SLOT_BOX_BACK = 32,
    SLOT_DIALOG_TEXT = 33,
    SLOT_DIALOG_BACK = 34,
    SLOT_DIALOG_DIM = 35,
    SLOT_TITLE_BAR = 36,
    SLOT_DIALOG_FRAME = 37,
    SLOT_DIALOG_TITLE = 38,
    SLOT_DIALOG_FOCUS_TEXT = 39,
    SLOT_DIALOG_FOCUS_BACK = 40,
    SLOT_DIALOG_HOT = 41,
    SLOT_DEFAULT_BUTTON_BACK = 42,
    SLOT_SHADOW = 43,
    SLOT_FIELD_TEXT = 44,
    SLOT_FIELD_BACK = 45,
    SLOT_HELP_TEXT = 46,
    SLOT_HELP_BACK = 47,
    SLOT_HELP_FRAME = 48,
};

constexpr int COLOR_SCHEME_SIZE = 51;
constexpr std::uint8_t DISPLAY_COLOR = 2;
constexpr std::uint8_t DISPLAY_MONOCHROME = 1;

extern std::uint8_t ColorScheme[COLOR_SCHEME_SIZE];

inline std::uint8_t SlotColor(int slot) { return ColorScheme[slot]; }
inline bool IsMonochrome() { return ColorScheme[SLOT_DISPLAY_KIND] == DISPLAY_MONOCHROME; }

// The attribute of a cell drawn in these colours. Only the low three bits
// of the background count: the fourth would make the cell blink.
inline std::uint8_t CellAttribute(int textColor, int backColor) {
    return static_cast<std::uint8_t>((textColor & 15) | ((backColor & 7) << 4));
}

// Frame styles.
constexpr std::uint8_t FRAME_NONE = 0x3C;
constexpr std::uint8_t FRAME_SINGLE = 0x3D;
constexpr std::uint8_t FRAME_DOUBLE = 0x3E;
constexpr std::uint8_t FRAME_BLOCK = 0x3F;
constexpr std::uint8_t FRAME_TITLE_BAR = 0x40;

// What the screen looked like when the program started, for RestoreScreen.
struct ScreenStartInfo {
    bool color = false;
    std::uint8_t attribute = 0x07;
    int cursorColumn = 1;
    int cursorRow = 1;
    CursorShape cursorShape = CURSOR_UNDERLINE;
};

// Records the start-up state, chooses colour or monochrome, fills the
// colour scheme, clears the screen and installs the message box as the
// presenter of errors.
void InitScreen(ScreenStartInfo& startInfo);
// At exit: the start-up attribute again, a cleared screen, the cursor shown.
void RestoreScreen(const ScreenStartInfo& startInfo);

void SetCursor(int state);  // 0 hidden, 1 underline, 2 block
void SetCursorForInsertMode(int on);
// The pen the screen draws with and the cursor: what a window drawn over a
// surface disturbs and puts back when it goes.
struct ScreenPen {
    std::uint8_t textColor = 7, backColor = 0;
    int cursorColumn = 1, cursorRow = 1;
    int cursorState = 0;
};
ScreenPen CurrentPen();
void RestorePen(const ScreenPen& pen);

// 1 insert, 0 overwrite: the field editors' mode, which the cursor shows.
// It starts at 1 and every dialog sets it back to 1 when it closes.
extern int insertMode;

// A saved screen area: the cells of its rectangle, row by row.
using ScreenCopy = std::unique_ptr<Cell[]>;

// RC_OK, or RC_OUT_OF_MEMORY after showing "Out of memory in SaveScreenRect()".
ResultCode SaveScreenRect(int x1, int y1, int x2, int y2, ScreenCopy& copy);
// Writes the saved cells back and frees the copy.
void RestoreScreenRect(int x1, int y1, int x2, int y2, ScreenCopy& copy);

void FillRect(int x1, int y1, int x2, int y2, int textColor, int backColor);
void DrawFrame(int x1, int y1, int x2, int y2, int textColor, int backColor, int frameColor,
               int style);
ResultCode OpenWindow(int x1, int y1, int x2, int y2, int textColor, int backColor,
                      int frameColor, int style, ScreenCopy& copy);
void CloseWindow(int x1, int y1, int x2, int y2, ScreenCopy& copy);
void DrawGroupBox(int x1, int y1, int x2, int y2, int textColor, int backColor,
                  const char* caption);

// Writes text at a cell in the given colours (the usual way to put a label
// on the screen).
void WriteAt(int column, int row, const char* text, int textColor, int backColor);
