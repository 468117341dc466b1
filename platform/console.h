// The 80 x 25 text screen as an in-memory grid of code page 437 cells, and
// the console that presents it and delivers keys and clicks. The grid is
// the one truth: every drawing operation writes into it, and a backend
// (curses terminal, or the headless one of the tests) only shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

struct Cell {
    std::uint8_t ch = ' ';     // code page 437
    std::uint8_t attr = 0x07;  // foreground + 16 x background
};

enum CursorShape : std::uint8_t { CURSOR_HIDDEN = 0, CURSOR_UNDERLINE = 1, CURSOR_BLOCK = 2 };

struct ScreenGrid {
    Cell cells[SCREEN_ROWS][SCREEN_COLUMNS];
    int cursorColumn = 1;  // 1-based
    int cursorRow = 1;
    CursorShape cursorShape = CURSOR_UNDERLINE;
    // Console drawing state: the colours of the next write.
    std::uint8_t textColor = 7;
    std::uint8_t backColor = 0;
};

// One input event: a key (KeyCode of the toolkit: ASCII, or 256 + scan code
// for extended keys such as F10 = 324) or a left-button press on a cell.
struct InputEvent {
    enum Kind { NONE, KEY, CLICK } kind = NONE;
    int key = 0;
    int column = 0;  // 1-based cell of a click
    int row = 0;
};

class Console {
public:
    virtual ~Console() = default;
    // Shows the grid (only what changed need be sent).
    virtual void Present(const ScreenGrid& grid) = 0;
    // Takes the next waiting event without blocking; false when none waits.
    virtual bool PollInput(InputEvent& event) = 0;
    // Waits up to the given time (a negative time: until one comes) for an
    // event; false when none came or a termination signal arrived.
    virtual bool WaitInput(InputEvent& event, int milliseconds) = 0;
    // A pause the program asks for (real on a terminal, skipped headless).
    virtual void Pause(int milliseconds) = 0;
    // At least 8 colours and colour not turned off (NO_COLOR).
    virtual bool HasColor() const = 0;
    // Attribute found on the screen at start-up (0x07 for monochrome).
    virtual std::uint8_t StartupAttribute() const = 0;
    virtual bool HasMouse() const = 0;
    // Sounds the terminal bell: a key the focused field cannot take.
    virtual void Bell() = 0;
    // Gives the terminal back to its normal state (idempotent).
    virtual void Restore() = 0;
};

// The grid every drawing operation writes into, and the console showing it.
// Until a console is set, ActiveConsole gives a headless one with no keys,
// so drawing and polling code never finds itself without a console.
ScreenGrid& Screen();
Console& ActiveConsole();
void SetActiveConsole(std::unique_ptr<Console> console);  // nullptr removes it
bool HasActiveConsole();
// Blanks every cell in light grey on black and puts the cursor and the
// colours back to their start (a fresh screen for each test).
void ResetScreen();

// Backends.
// The curses terminal (ncursesw); nullptr when standard input and output
// are not a terminal that curses can drive.
std::unique_ptr<Console> MakeTerminalConsole();
class HeadlessConsole;
// Resets the screen, makes a new headless console the active one and
// returns it for queueing keys.
HeadlessConsole& UseHeadlessConsole(bool color = true);

// Console primitives on the grid (1-based columns and rows; drawing is
// clipped to the screen).
void SetColors(std::uint8_t textColor, std::uint8_t backColor);
void GotoXY(int column, int row);
// At the cursor in the current colours, advancing it; past column 80 the
// cursor goes on at column 1 of the next row. "\n" moves to the start of
// the next row and "\r" to the start of the row.
void PutChar(std::uint8_t ch);
void PutString(const std::string& text);
bool IsOnScreen(int column, int row);
void PutCellAt(int column, int row, std::uint8_t ch, std::uint8_t attr);
Cell CellAt(int column, int row);
void FillCells(int left, int top, int right, int bottom, std::uint8_t ch, std::uint8_t attr);
void SetCursorShape(CursorShape shape);
// Copies the cells of a rectangle away and back (row by row).
std::vector<Cell> ReadCells(int left, int top, int right, int bottom);
void WriteCells(int left, int top, int right, int bottom, const std::vector<Cell>& cells);
void PresentScreen();  // ActiveConsole().Present(Screen())
void RingBell();       // ActiveConsole().Bell()

// The grid as text for tests: 25 lines of 80 characters, code page 437
// mapped to UTF-8 (box drawing, blocks, arrows).
std::string ScreenText();
std::string ScreenRowText(int row);
std::string Cp437ToUtf8(std::uint8_t ch);

// The headless backend: scripted keys and clicks in, grid out. Once the
// script is used up, PollInput and WaitInput return false at once; a
// program still asking after 100000 such calls is stuck in a loop the
// script cannot end, and the test process is aborted with a notice
// instead of hanging.
class HeadlessConsole : public Console {
public:
    explicit HeadlessConsole(bool color) : color_(color) {}
    void QueueKey(int key);
    void QueueKeys(const std::string& text);  // each character one key
    void QueueClick(int column, int row);
    std::size_t PendingInput() const { return queue_.size() - next_; }
    int presentCount = 0;
    int bellCount = 0;

    void Present(const ScreenGrid& grid) override;
    bool PollInput(InputEvent& event) override;
    bool WaitInput(InputEvent& event, int milliseconds) override;
    void Pause(int) override {}
    bool HasColor() const override { return color_; }
    std::uint8_t StartupAttribute() const override { return 0x07; }
    bool HasMouse() const override { return true; }
    void Bell() override { ++bellCount; }
    void Restore() override {}

private:
    bool color_;
    bool TakeNext(InputEvent& event);

    std::vector<InputEvent> queue_;
    std::size_t next_ = 0;
    long emptyPolls_ = 0;
};
