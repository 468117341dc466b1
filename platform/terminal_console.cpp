// The console on a curses terminal. The grid is copied into the curses
// screen on every Present; curses itself sends only the cells that changed.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <curses.h>
#include <string>

#include "platform/clock.h"
#include "platform/code_page_437.h"
#include "platform/console.h"
#include "platform/file_io.h"
#include "platform/signals.h"
#include "platform/terminal_mapping.h"

namespace {

bool cursesActive = false;

void EndCurses() {
    if (!cursesActive) return;
    cursesActive = false;
    endwin();
}

// The xterm sequences of the keys terminfo often leaves unnamed; tmux sends
// the same ones.
void DefineExtraKeys() {
    struct Sequence {
        const char* text;
        int key;
    } sequences[] = {
        {"\033[1;5D", TERMINAL_KEY_CTRL_LEFT}, {"\033[1;5C", TERMINAL_KEY_CTRL_RIGHT},
        {"\033[1;5H", TERMINAL_KEY_CTRL_HOME}, {"\033[1;5F", TERMINAL_KEY_CTRL_END},
        {"\033[1;3S", TERMINAL_KEY_ALT_F4},    {"\033Od", TERMINAL_KEY_CTRL_LEFT},
        {"\033Oc", TERMINAL_KEY_CTRL_RIGHT},   {"\033[7^", TERMINAL_KEY_CTRL_HOME},
        {"\033[8^", TERMINAL_KEY_CTRL_END},    {"\033[5D", TERMINAL_KEY_CTRL_LEFT},
        {"\033[5C", TERMINAL_KEY_CTRL_RIGHT},   {"\033[1~", KEY_HOME},
        {"\033[4~", KEY_END},
    };
    for (const Sequence& sequence : sequences) define_key(sequence.text, sequence.key);
}

class TerminalConsole : public Console {
public:
    bool Start();
    void Present(const ScreenGrid& grid) override;
    bool PollInput(InputEvent& event) override { return ReadInput(event, 0); }
    bool WaitInput(InputEvent& event, int milliseconds) override { return ReadInput(event, milliseconds); }
    // What was drawn stays in view for the pause: a menu that opens shows
    // at once, a pressed button is seen before its dialog closes.
    void Pause(int milliseconds) override {
        Present(Screen());
        napms(milliseconds);
    }
    bool HasColor() const override { return color_; }
    std::uint8_t StartupAttribute() const override { return 0x07; }
    bool HasMouse() const override { return mouse_; }
    void Bell() override {
        if (cursesActive) beep();
    }
    void Restore() override { EndCurses(); }
    ~TerminalConsole() override {
        EndCurses();
        SetTerminalRestore(nullptr);
    }

private:
    bool ReadInput(InputEvent& event, int milliseconds);
    bool Translate(int key, InputEvent& event);
    int KeyCodeAfterEsc();
    int AltKeyCodeOrEsc(int next);
    bool TooSmall() const { return LINES < SCREEN_ROWS || COLS < SCREEN_COLUMNS; }
    void ShowSizeNotice();
    void DrawCell(int row, int column, const Cell& cell);
    int PairOf(int foreground, int background);
    void PlaceCursor(const ScreenGrid& grid);

    SCREEN* screen_ = nullptr;
    bool color_ = false;
    bool mouse_ = false;
    bool utf8_ = false;
    bool underline_ = false;
    ScreenOrigin origin_;  // of the screen centred in a larger terminal
    int pairs_[16][16] = {};
    int nextPair_ = 1;
    ScreenGrid shown_;  // redrawn after the terminal was resized
};

bool TerminalConsole::Start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    // Only the character type: numbers written into print jobs keep the
    // decimal point whatever the user's locale says.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    set_escdelay(25);
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) return false;
    cursesActive = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    DefineExtraKeys();
    color_ = has_colors() && GetEnvironment("NO_COLOR").empty();
    if (color_) color_ = start_color() == OK && COLORS >= 8;
    underline_ = (term_attrs() & WA_UNDERLINE) != 0;
    mouseinterval(0);
    mouse_ = mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr) != 0;
    SetTerminalRestore(EndCurses);
    return true;
}

// Pair 0 is white on black already: with it, all 64 pairs of eight colours
// fit the 64 pairs of an eight-colour terminal.
int TerminalConsole::PairOf(int foreground, int background) {
    if (foreground == COLOR_WHITE && background == COLOR_BLACK) return 0;
    int& pair = pairs_[foreground][background];
    if (pair == 0 && nextPair_ < COLOR_PAIRS) {
        init_pair(static_cast<short>(nextPair_), static_cast<short>(foreground), static_cast<short>(background));
        pair = nextPair_++;
    }
    return pair;
}

void TerminalConsole::DrawCell(int row, int column, const Cell& cell) {
    TerminalStyle style = TerminalStyleOf(cell.attr, COLORS, !color_);
    attr_t attributes = A_NORMAL;
    // Without colours, intensity marks the hot letters: underlined where
    // the terminal can.
    if (style.bold) attributes |= !color_ && underline_ ? A_UNDERLINE : A_BOLD;
    if (style.blink) attributes |= A_BLINK;
    if (style.reverse) attributes |= A_REVERSE;
    short pair = color_ ? static_cast<short>(PairOf(style.foreground, style.background)) : 0;
    if (utf8_) {
        wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
        cchar_t glyph;
        setcchar(&glyph, text, attributes, pair, nullptr);
        mvadd_wch(origin_.row + row, origin_.column + column, &glyph);
        return;
    }
    char letter = AcsLetterOfCp437(cell.ch);
    chtype ch = letter != 0 ? NCURSES_ACS(letter) : static_cast<chtype>(static_cast<unsigned char>(AsciiOfCp437(cell.ch)));
    mvaddch(origin_.row + row, origin_.column + column, ch | attributes | COLOR_PAIR(pair));
}

void TerminalConsole::PlaceCursor(const ScreenGrid& grid) {
    bool onScreen = IsOnScreen(grid.cursorColumn, grid.cursorRow);
    CursorShape shape = onScreen ? grid.cursorShape : CURSOR_HIDDEN;
    curs_set(shape == CURSOR_HIDDEN ? 0 : (shape == CURSOR_BLOCK ? 2 : 1));
    if (onScreen) move(origin_.row + grid.cursorRow - 1, origin_.column + grid.cursorColumn - 1);
}

void TerminalConsole::ShowSizeNotice() {
    erase();
    origin_ = {-1, -1};  // the notice goes with the next whole screen
    curs_set(0);
    std::string notice = "Please make the terminal at least 80 x 25 characters.";
    if (COLS > 0) mvaddnstr(0, 0, notice.c_str(), COLS);
    refresh();
}

void TerminalConsole::Present(const ScreenGrid& grid) {
    shown_ = grid;
    if (!cursesActive) return;
    if (TooSmall()) {
        ShowSizeNotice();
        return;
    }
    const ScreenOrigin origin = CentredOrigin(COLS, LINES);
    if (origin.column != origin_.column || origin.row != origin_.row) {
        // Moved by a resize: what stood around the old place goes.
        origin_ = origin;
        erase();
    }
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        for (int column = 0; column < SCREEN_COLUMNS; ++column) DrawCell(row, column, grid.cells[row][column]);
    }
    PlaceCursor(grid);
    refresh();
}

bool TerminalConsole::Translate(int key, InputEvent& event) {
    event = InputEvent{};
    if (key == KEY_MOUSE) {
        MEVENT mouse;
        if (getmouse(&mouse) != OK || !(mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED))) return false;
        event.kind = InputEvent::CLICK;
        event.column = mouse.x - origin_.column + 1;
        event.row = mouse.y - origin_.row + 1;
        return IsOnScreen(event.column, event.row);
    }
    int code = key == 27 ? KeyCodeAfterEsc() : KeyCodeOfCursesKey(key);
    if (code < 0) return false;
    event.kind = InputEvent::KEY;
    event.key = code;
    return true;
}

// Alt arrives as Esc with the key right behind it (a lone Esc has nothing
// behind it), and so do the bytes of a control sequence that curses did not
// recognise: those are read to their end and give no key (-1).
int TerminalConsole::KeyCodeAfterEsc() {
    timeout(0);
    int next = getch();
    if (next != '[' && next != 'O') return AltKeyCodeOrEsc(next);
    std::string sequence(1, static_cast<char>(next));
    int more = getch();
    if (more == ERR) return AltKeyCodeOrEsc(next);
    constexpr std::size_t LONGEST_SEQUENCE = 32;
    while (more != ERR && more < 0x80 && sequence.size() < LONGEST_SEQUENCE) {
        sequence += static_cast<char>(more);
        if (IsCompleteEscapeSequence(sequence)) return -1;
        more = getch();
    }
    // Cut short: what came is dropped, what follows is a key of its own.
    if (more != ERR) ungetch(more);
    return -1;
}

int TerminalConsole::AltKeyCodeOrEsc(int next) {
    if (next == ERR) return 27;
    int alt = AltKeyCodeOfCursesKey(next);
    if (alt >= 0) return alt;
    ungetch(next);
    return 27;
}

bool TerminalConsole::ReadInput(InputEvent& event, int milliseconds) {
    if (!cursesActive) return false;
    long long deadline = MonotonicMilliseconds() + (milliseconds > 0 ? milliseconds : 0);
    for (;;) {
        long long left = deadline - MonotonicMilliseconds();
        timeout(milliseconds < 0 ? -1 : static_cast<int>(left > 0 ? left : 0));
        int key = getch();
        if (key == ERR || PendingTerminationSignal() != 0) return false;
        if (key == KEY_RESIZE) {
            clearok(curscr, TRUE);
            Present(shown_);
        } else if (!TooSmall() && Translate(key, event)) {
            return true;
        }
        // Keys typed while the terminal is too small reach nothing.
        if (milliseconds >= 0 && MonotonicMilliseconds() >= deadline) return false;
    }
}

}  // namespace

std::unique_ptr<Console> MakeTerminalConsole() {
    auto console = std::make_unique<TerminalConsole>();
    if (!console->Start()) return nullptr;
    return console;
}
