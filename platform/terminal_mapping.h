// The translations between the PC screen and keyboard and a curses
// terminal, kept free of curses state so that they can be tested alone.
#pragma once

#include <cstdint>
#include <string>

// Curses key codes this program registers itself (with define_key) for the
// xterm sequences that terminfo may not name.
constexpr int TERMINAL_KEY_BASE = 01000;  // above every curses KEY_ code
constexpr int TERMINAL_KEY_CTRL_LEFT = TERMINAL_KEY_BASE + 1;
constexpr int TERMINAL_KEY_CTRL_RIGHT = TERMINAL_KEY_BASE + 2;
constexpr int TERMINAL_KEY_CTRL_HOME = TERMINAL_KEY_BASE + 3;
constexpr int TERMINAL_KEY_CTRL_END = TERMINAL_KEY_BASE + 4;
constexpr int TERMINAL_KEY_ALT_F4 = TERMINAL_KEY_BASE + 5;

// The KeyCode of a curses key (ASCII, or 256 + PC scan code), or -1 for a
// key the program has no use for (bytes beyond ASCII among them).
int KeyCodeOfCursesKey(int key);
// The KeyCode of a key that followed Esc at once: the terminal's way of
// sending Alt with it (Alt+letter, Alt+digit, Alt+F1 to Alt+F10); -1 when
// the pair means no Alt key.
int AltKeyCodeOfCursesKey(int key);
// The letter ('A' to 'Z') of an Alt+letter KeyCode, or 0 for any other key.
int LetterOfAltKeyCode(int keyCode);

// Whether the bytes that came right after Esc make a whole terminal control
// sequence: "O" and one byte, or "[", any parameter bytes and a final byte
// from "@" to "~". Curses hands on the bytes of a sequence it does not know
// one by one; read whole, they are dropped as one key of no use instead of
// an Esc followed by typed characters.
bool IsCompleteEscapeSequence(const std::string& afterEsc);

// PC colour numbers 0-7 (blue 1, green 2, cyan 3, red 4, magenta 5,
// brown 6, grey 7) in the curses order (red 1, green 2, yellow 3, blue 4...).
int CursesColorOfPcColor(int pcColor);

// How a PC attribute byte shows on a terminal.
struct TerminalStyle {
    int foreground = 7;  // curses colour number
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;  // monochrome only
};
// colorCount is the terminal's COLORS; monochrome ignores the colours and
// shows a light background as reverse video and a bright foreground as bold.
TerminalStyle TerminalStyleOf(std::uint8_t attr, int colorCount, bool monochrome);

// The letter of the curses alternate-character-set glyph (ACS_HLINE is 'q',
// ACS_BLOCK '0'...) that stands in for a code page 437 byte on a terminal
// without UTF-8; 0 when none fits.
char AcsLetterOfCp437(std::uint8_t ch);
// A plain ASCII stand-in for any other byte ("?" when nothing is close).
char AsciiOfCp437(std::uint8_t ch);

// Where the 80 x 25 screen stands in a terminal of `columns` x `rows`: its
// top-left cell, 0-based, centred in a larger terminal.
struct ScreenOrigin {
    int column = 0;
    int row = 0;
};
ScreenOrigin CentredOrigin(int columns, int rows);
