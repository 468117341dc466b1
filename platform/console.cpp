/*
 * Keeps the one screen grid and the one active console that the whole program shares. Drawing
 * calls change cells of the grid only, and the user sees nothing until PresentScreen hands the
 * grid to the active console. Single writes and fills go through PutCellAt, which drops whatever
 * lies off the screen, so callers may draw past the edges. The headless console replays queued
 * events in order and counts presents and bells instead of showing anything.
 */
#include "platform/console.h"

#include <cstdio>
#include <cstdlib>

#include "platform/code_page_437.h"

namespace {

ScreenGrid screenGrid;
std::unique_ptr<Console> activeConsole;

// Takes 1-based positions and checks nothing: callers must test IsOnScreen first, or the index
// leaves the array.
Cell& GridCell(int column, int row) { return screenGrid.cells[row - 1][column - 1]; }

// Text colour 14 on background 1 gives 0x1E. The background keeps three bits, so 9 is drawn as 1
// and the top bit stays clear.
std::uint8_t CurrentAttribute() {
    return static_cast<std::uint8_t>((screenGrid.textColor & 0x0F) |
                                     ((screenGrid.backColor & 0x07) << 4));
}

}  // namespace

ScreenGrid& Screen() { return screenGrid; }

// The reference holds only until SetActiveConsole replaces or removes the console.
Console& ActiveConsole() {
    if (!activeConsole) activeConsole = std::make_unique<HeadlessConsole>(true);
    return *activeConsole;
}

void SetActiveConsole(std::unique_ptr<Console> console) { activeConsole = std::move(console); }

bool HasActiveConsole() { return activeConsole != nullptr; }

void ResetScreen() { screenGrid = ScreenGrid{}; }

HeadlessConsole& UseHeadlessConsole(bool color) {
    ResetScreen();
    auto console = std::make_unique<HeadlessConsole>(color);
    // Taken before the move: ownership changes hands but the object stays where it is, so the
    // reference remains good until another console is set.
    HeadlessConsole& headless = *console;
    SetActiveConsole(std::move(console));
    return headless;
}

void SetColors(std::uint8_t textColor, std::uint8_t backColor) {
    screenGrid.textColor = textColor;
    screenGrid.backColor = backColor;
}

void GotoXY(int column, int row) {
    screenGrid.cursorColumn = column;
    screenGrid.cursorRow = row;
}

void PutChar(std::uint8_t ch) {
    if (ch == '\n') {
        GotoXY(1, screenGrid.cursorRow + 1);
        return;
    }
    if (ch == '\r') {
        GotoXY(1, screenGrid.cursorRow);
        return;
    }
    PutCellAt(screenGrid.cursorColumn, screenGrid.cursorRow, ch, CurrentAttribute());
    // There is no scrolling. After column 80 of row 25 the cursor stands on row 26, where further
    // characters are dropped until GotoXY brings it back.
    if (screenGrid.cursorColumn >= SCREEN_COLUMNS) {
        GotoXY(1, screenGrid.cursorRow + 1);
    } else {
        GotoXY(screenGrid.cursorColumn + 1, screenGrid.cursorRow);
    }
}

void PutString(const std::string& text) {
    // Each byte is one cell, so UTF-8 text must be converted before it comes here. The cast keeps
    // codes from 128 up from turning negative.
    for (char ch : text) PutChar(static_cast<std::uint8_t>(ch));
}

bool IsOnScreen(int column, int row) {
    return column >= 1 && column <= SCREEN_COLUMNS && row >= 1 && row <= SCREEN_ROWS;
}

void PutCellAt(int column, int row, std::uint8_t ch, std::uint8_t attr) {
    if (IsOnScreen(column, row)) GridCell(column, row) = Cell{ch, attr};
}

Cell CellAt(int column, int row) { return IsOnScreen(column, row) ? GridCell(column, row) : Cell{}; }

void FillCells(int left, int top, int right, int bottom, std::uint8_t ch, std::uint8_t attr) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) PutCellAt(column, row, ch, attr);
    }
}

void SetCursorShape(CursorShape shape) { screenGrid.cursorShape = shape; }

std::vector<Cell> ReadCells(int left, int top, int right, int bottom) {
    std::vector<Cell> cells;
    for (int row = top; row <= bottom; ++row) {
        // Positions off the screen are read as default blanks, so the result has a cell for each
        // position and WriteCells with the same rectangle lines up.
        for (int column = left; column <= right; ++column) cells.push_back(CellAt(column, row));
    }
    return cells;
}

void WriteCells(int left, int top, int right, int bottom, const std::vector<Cell>& cells) {
    std::size_t index = 0;
    for (int row = top; row <= bottom; ++row) {
        // The index also advances over clipped positions: for columns 79 to 82, two cells are
        // written and two skipped, and the next row still starts at its own cell. A vector that is
        // too short ends the writing early.
        for (int column = left; column <= right && index < cells.size(); ++column, ++index) {
            if (IsOnScreen(column, row)) GridCell(column, row) = cells[index];
        }
    }
}

void PresentScreen() { ActiveConsole().Present(screenGrid); }

void RingBell() { ActiveConsole().Bell(); }

std::string Cp437ToUtf8(std::uint8_t ch) { return Utf8Encode(Cp437ToUnicode(ch)); }

std::string ScreenRowText(int row) {
    std::string text;
    // Yields 80 characters but often more bytes, since box drawing takes three bytes each in
    // UTF-8.
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) text += Cp437ToUtf8(CellAt(column, row).ch);
    return text;
}

std::string ScreenText() {
    std::string text;
    for (int row = 1; row <= SCREEN_ROWS; ++row) text += ScreenRowText(row) + "\n";
    return text;
}

void HeadlessConsole::QueueKey(int key) {
    InputEvent event;
    event.kind = InputEvent::KEY;
    event.key = key;
    queue_.push_back(event);
}

void HeadlessConsole::QueueKeys(const std::string& text) {
    for (char ch : text) QueueKey(static_cast<std::uint8_t>(ch));
}

void HeadlessConsole::QueueClick(int column, int row) {
    InputEvent event;
    event.kind = InputEvent::CLICK;
    event.column = column;
    event.row = row;
    queue_.push_back(event);
}

void HeadlessConsole::Present(const ScreenGrid&) { ++presentCount; }

bool HeadlessConsole::TakeNext(InputEvent& event) {
    if (next_ < queue_.size()) {
        event = queue_[next_++];
        emptyPolls_ = 0;
        return true;
    }
    constexpr long STUCK_AFTER = 100000;
    // Only empty calls in a row count, because each delivered event sets the counter back to 0.
    if (++emptyPolls_ >= STUCK_AFTER) {
        std::fputs("headless console: key script exhausted\n", stderr);
        std::abort();
    }
    event = InputEvent{};
    return false;
}

bool HeadlessConsole::PollInput(InputEvent& event) { return TakeNext(event); }

// The time is ignored, even a negative one that asks to wait for ever, so a test never blocks
// here.
bool HeadlessConsole::WaitInput(InputEvent& event, int) { return TakeNext(event); }
