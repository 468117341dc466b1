/*
 * Chooses the colour scheme at start-up and gives the rest of the program its windows, frames,
 * text output and cursor control. InitScreen must run before colours are looked up, as it fills
 * ColorScheme from the console's abilities and start-up attribute. OpenWindow saves the cells
 * below before it draws, and CloseWindow puts them back from the same copy. The cursor state is
 * kept in a slot of ColorScheme, so that a pen can be recorded and restored with it.
 */
#include "ui/screen.h"

#include <cstring>

#include "ui/allocation.h"
#include "messages/message_file.h"
#include "messages/message_report.h"

std::uint8_t ColorScheme[COLOR_SCHEME_SIZE];

namespace {

// 'N' takes the foreground of the start-up attribute, 'R' its background.
struct SchemeEntry {
    std::uint8_t color;
    char mono;
};

constexpr SchemeEntry SCHEME[COLOR_SCHEME_SIZE] = {
    {0, 0},    {0, 0},    {0, 'N'},  {3, 'R'},  {15, 'R'}, {3, 'N'},  {14, 'N'}, {15, 'R'},
    {11, 'N'}, {3, 'R'},  {11, 'N'}, {11, 'N'}, {3, 'R'},  {0, 'N'},  {3, 'R'},  {0, 'R'},
    {7, 'N'},  {11, 'N'}, {3, 'R'},  {14, 'N'}, {1, 'R'},  {14, 'R'}, {4, 'N'},  {7, 'N'},
    {11, 'N'}, {14, 'N'}, {3, 'R'},  {14, 'R'}, {4, 'N'},  {1, 'N'},  {11, 'N'}, {7, 'N'},
    {4, 'R'},  {14, 'N'}, {3, 'R'},  {1, 'N'},  {1, 'R'},  {14, 'N'}, {14, 'N'}, {14, 'R'},
    {4, 'N'},  {11, 'N'}, {7, 'R'},  {0, 'R'},  {15, 'R'}, {2, 'N'},  {0, 'N'},  {7, 'R'},
    {0, 'N'},  {1, 'N'},  {2, 'R'},
};

void FillScheme(bool color, std::uint8_t attribute) {
    // The low four bits are the text colour and the high four the background: attribute 112 gives
    // 0 as normal and 7 as reversed.
    const std::uint8_t normal = attribute & 15;
    const std::uint8_t reversed = attribute >> 4;
    ColorScheme[SLOT_DISPLAY_KIND] = color ? DISPLAY_COLOR : DISPLAY_MONOCHROME;
    for (int slot = SLOT_MAIN_TEXT; slot < COLOR_SCHEME_SIZE; ++slot) {
        if (color) {
            ColorScheme[slot] = SCHEME[slot].color;
        } else {
            ColorScheme[slot] = SCHEME[slot].mono == 'N' ? normal : reversed;
        }
    }
    // Without colours a hot letter stands out by intensity, which the
    // terminal shows as underline or bold.
    if (!color) {
        // Setting bit 8 turns 7 into 15 and leaves a colour that already has the bit unchanged.
        for (int slot : {SLOT_MENU_HOT, SLOT_LAYOUT_HOT, SLOT_DIALOG_HOT})
            ColorScheme[slot] = static_cast<std::uint8_t>(ColorScheme[slot] | 8);
    }
}

struct FrameChars {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, top, bottom, left, right;
};

constexpr FrameChars SINGLE_FRAME = {218, 191, 192, 217, 196, 196, 179, 179};
constexpr FrameChars DOUBLE_FRAME = {201, 187, 200, 188, 205, 205, 186, 186};
constexpr FrameChars BLOCK_FRAME = {219, 219, 219, 219, 223, 220, 219, 219};

// The tests are made in this order and a later match wins.
const FrameChars* FrameFor(int style) {
    const FrameChars* frame = nullptr;
    // Comparing with the whole mask, not just testing for a nonzero result, keeps a style from
    // matching on a part of its bits. With no match the result is null and no lines are drawn.
    if ((style & FRAME_SINGLE) == FRAME_SINGLE) frame = &SINGLE_FRAME;
    if ((style & FRAME_DOUBLE) == FRAME_DOUBLE) frame = &DOUBLE_FRAME;
    if ((style & FRAME_BLOCK) == FRAME_BLOCK) frame = &BLOCK_FRAME;
    return frame;
}

// Goes clockwise from the top left. The sides leave out the corners, which have characters of
// their own.
void DrawFrameLines(int x1, int y1, int x2, int y2, std::uint8_t attr, const FrameChars& f) {
    PutCellAt(x1, y1, f.topLeft, attr);
    for (int x = x1 + 1; x <= x2 - 1; ++x) PutCellAt(x, y1, f.top, attr);
    PutCellAt(x2, y1, f.topRight, attr);
    for (int y = y1 + 1; y <= y2 - 1; ++y) PutCellAt(x2, y, f.right, attr);
    PutCellAt(x2, y2, f.bottomRight, attr);
    for (int x = x2 - 1; x >= x1 + 1; --x) PutCellAt(x, y2, f.bottom, attr);
    PutCellAt(x1, y2, f.bottomLeft, attr);
    for (int y = y2 - 1; y >= y1 + 1; --y) PutCellAt(x1, y, f.left, attr);
}

// An out-of-memory report opens a message box, which saves the screen in
// its turn; a failure there must not be reported again.
bool reportingSaveFailure = false;

}  // namespace

void InitScreen(ScreenStartInfo& startInfo) {
    const ScreenGrid& grid = Screen();
    // The start-up state is recorded before the screen is cleared, since GotoXY below would
    // overwrite the cursor position being saved.
    startInfo.color = ActiveConsole().HasColor();
    startInfo.attribute = ActiveConsole().StartupAttribute();
    startInfo.cursorColumn = grid.cursorColumn;
    startInfo.cursorRow = grid.cursorRow;
    startInfo.cursorShape = grid.cursorShape;
    FillScheme(startInfo.color, startInfo.attribute);
    ColorScheme[SLOT_CURSOR_STATE] = startInfo.cursorShape;
    FillCells(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, ' ', startInfo.attribute);
    GotoXY(1, 1);
}

void RestoreScreen(const ScreenStartInfo& startInfo) {
    SetColors(startInfo.attribute & 15, startInfo.attribute >> 4);
    FillCells(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, ' ', startInfo.attribute);
    GotoXY(1, 1);
    SetCursorForInsertMode(1);
    PresentScreen();
}

void SetCursor(int state) {
    // A state outside the range is ignored, so neither the recorded slot nor the cursor shape
    // changes.
    if (state < CURSOR_HIDDEN || state > CURSOR_BLOCK) return;
    ColorScheme[SLOT_CURSOR_STATE] = static_cast<std::uint8_t>(state);
    SetCursorShape(static_cast<CursorShape>(state));
}

// Copies the values out of the grid, so later drawing does not alter the pen. RestorePen takes the
// same structure back.
ScreenPen CurrentPen() {
    const ScreenGrid& grid = Screen();
    return {grid.textColor, grid.backColor, grid.cursorColumn, grid.cursorRow,
            ColorScheme[SLOT_CURSOR_STATE]};
}

void RestorePen(const ScreenPen& pen) {
    SetColors(pen.textColor, pen.backColor);
    GotoXY(pen.cursorColumn, pen.cursorRow);
    SetCursor(pen.cursorState);
}

int insertMode = 1;

void SetCursorForInsertMode(int on) {
    // Only 0 and 1 have an effect. With 1 the shape follows insertMode: underline while it is on,
    // block while it is off.
    if (on == 0) SetCursor(CURSOR_HIDDEN);
    if (on == 1) SetCursor(insertMode ? CURSOR_UNDERLINE : CURSOR_BLOCK);
}

ResultCode SaveScreenRect(int x1, int y1, int x2, int y2, ScreenCopy& copy) {
    // Both corners are included: columns 1 to 80 and rows 1 to 25 make 2000 cells.
    const int count = (y2 - y1 + 1) * (x2 - x1 + 1);
    copy.reset(AllocateRecords<Cell>(count));
    if (!copy) {
        if (!reportingSaveFailure) {
            reportingSaveFailure = true;
            FormatMessage("Out of memory in SaveScreenRect()");
            const ResultCode shown = ShowErrorAndFail(RC_OUT_OF_MEMORY);
            reportingSaveFailure = false;
            return shown;
        }
        return RC_OUT_OF_MEMORY;
    }
    int index = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (IsOnScreen(x, y)) copy[index] = CellAt(x, y);
            // The index moves on for cells off the screen too, so each saved cell keeps its place
            // and RestoreScreenRect can walk the copy in the same order.
            ++index;
        }
    }
    return RC_OK;
}

void RestoreScreenRect(int x1, int y1, int x2, int y2, ScreenCopy& copy) {
    // An empty copy means nothing was saved, or that it has been restored already. The rectangle
    // must be the one given to SaveScreenRect, since the copy does not record its size.
    if (!copy) return;
    int index = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (IsOnScreen(x, y)) PutCellAt(x, y, copy[index].ch, copy[index].attr);
            ++index;
        }
    }
    // Gives the memory back and leaves the copy empty, so a second call does nothing.
    copy.reset();
}

void FillRect(int x1, int y1, int x2, int y2, int textColor, int backColor) {
    FillCells(x1, y1, x2, y2, ' ', CellAttribute(textColor, backColor));
    // The colours stay set after the fill, so text put out next without its own colours matches
    // the rectangle.
    SetColors(static_cast<std::uint8_t>(textColor), static_cast<std::uint8_t>(backColor));
}

void DrawFrame(int x1, int y1, int x2, int y2, int textColor, int backColor, int frameColor,
               int style) {
    const FrameChars* frame = FrameFor(style);
    if (frame != nullptr) DrawFrameLines(x1, y1, x2, y2, CellAttribute(frameColor, backColor), *frame);
    if (style & FRAME_TITLE_BAR) {
        // Drawn after the frame because it replaces the whole top row, corners included, with the
        // title bar's background.
        FillCells(x1, y1, x2, y1, ' ', CellAttribute(textColor, SlotColor(SLOT_TITLE_BAR)));
        SetColors(static_cast<std::uint8_t>(textColor), SlotColor(SLOT_TITLE_BAR));
    }
}

ResultCode OpenWindow(int x1, int y1, int x2, int y2, int textColor, int backColor,
                      int frameColor, int style, ScreenCopy& copy) {
    const ResultCode rc = SaveScreenRect(x1, y1, x2, y2, copy);
    // On failure nothing has been drawn, and the caller has no window to close.
    if (rc != RC_OK) return rc;
    FillRect(x1, y1, x2, y2, textColor, backColor);
    DrawFrame(x1, y1, x2, y2, textColor, backColor, frameColor, style);
    return RC_OK;
}

void CloseWindow(int x1, int y1, int x2, int y2, ScreenCopy& copy) {
    // Brings back what lay there when the window opened, so overlapping windows must be closed in
    // the reverse order of opening.
    RestoreScreenRect(x1, y1, x2, y2, copy);
}

void DrawGroupBox(int x1, int y1, int x2, int y2, int textColor, int backColor,
                  const char* caption) {
    DrawFrame(x1, y1, x2, y2, textColor, backColor, textColor, FRAME_SINGLE);
    // The caption overwrites the top line just right of the corner, so it must come after the
    // frame.
    WriteAt(x1 + 1, y1, caption, textColor, backColor);
}

void WriteAt(int column, int row, const char* text, int textColor, int backColor) {
    // PutString is given neither place nor colours, so both are set first; the colours remain in
    // force afterwards.
    SetColors(static_cast<std::uint8_t>(textColor), static_cast<std::uint8_t>(backColor));
    GotoXY(column, row);
    PutString(text);
}
