/*
 * Turns curses keys into the PC key codes the program works with, and PC attributes, colours and
 * characters into what a curses terminal can show. Each function works only from its arguments and
 * constant tables, so calls may come in any order. KeyCodeOfCursesKey takes a key that arrives
 * alone and AltKeyCodeOfCursesKey the key after Esc; LetterOfAltKeyCode undoes the letter part of
 * the latter through the same scan-code table. For output, AsciiOfCp437 covers the bytes for which
 * AcsLetterOfCp437 finds no glyph.
 */
#include "platform/terminal_mapping.h"

#include <curses.h>

#include "platform/console.h"

namespace {

constexpr int EXTENDED = 256;  // KeyCode of an extended key: 256 + scan code

struct KeyPair {
    int cursesKey;
    int keyCode;
};

// Several curses keys may share one code: KEY_HOME and KEY_A1 both give 256 + 71 = 327. Backspace
// and Enter get plain ASCII codes, without EXTENDED.
constexpr KeyPair NAMED_KEYS[] = {
    {KEY_HOME, EXTENDED + 71},  {KEY_UP, EXTENDED + 72},    {KEY_PPAGE, EXTENDED + 73},
    {KEY_LEFT, EXTENDED + 75},  {KEY_RIGHT, EXTENDED + 77}, {KEY_END, EXTENDED + 79},
    {KEY_DOWN, EXTENDED + 80},  {KEY_NPAGE, EXTENDED + 81}, {KEY_IC, EXTENDED + 82},
    {KEY_DC, EXTENDED + 83},    {KEY_BTAB, EXTENDED + 15},  {KEY_BACKSPACE, 8},
    {KEY_ENTER, 13},            {KEY_A1, EXTENDED + 71},    {KEY_A3, EXTENDED + 73},
    {KEY_C1, EXTENDED + 79},    {KEY_C3, EXTENDED + 81},    {KEY_B2, EXTENDED + 76},
    {TERMINAL_KEY_CTRL_LEFT, EXTENDED + 115}, {TERMINAL_KEY_CTRL_RIGHT, EXTENDED + 116},
    {TERMINAL_KEY_CTRL_END, EXTENDED + 117},  {TERMINAL_KEY_CTRL_HOME, EXTENDED + 119},
    {TERMINAL_KEY_ALT_F4, EXTENDED + 107},
};

// F1-F10 and their Shift, Ctrl and Alt forms (xterm numbers the function
// keys on: 13-24 with Shift, 25-36 with Ctrl, 49-60 with Alt).
int FunctionKeyCode(int number) {
    struct Bank {
        int first;     // curses F-key number of F1 in this bank
        int scanCode;  // PC scan code of F1 in this bank
    } banks[] = {{1, 59}, {13, 84}, {25, 94}, {49, 104}};
    for (const Bank& bank : banks) {
        // Shift+F3 arrives as 15, in the bank that starts at 13, and gives 256 + 84 + 15 - 13 =
        // 342. A bank covers ten keys, so numbers between the banks, such as 23 for Shift+F11, end
        // in -1.
        if (number >= bank.first && number < bank.first + 10) return EXTENDED + bank.scanCode + number - bank.first;
    }
    if (number == 11) return EXTENDED + 133;
    if (number == 12) return EXTENDED + 134;
    return -1;
}

// Scan codes of the letter keys A to Z on the PC keyboard.
constexpr int LETTER_SCAN_CODES[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

int KeyCodeOfCursesKey(int key) {
    // Line feed and carriage return both count as Enter. This test and the next must precede the
    // ASCII pass-through, which would return 10 and 127 unchanged.
    if (key == 10 || key == 13) return 13;
    if (key == 127 || key == 8) return 8;
    if (key >= 0 && key < 128) return key;
    if (key >= KEY_F(1) && key <= KEY_F(60)) return FunctionKeyCode(key - KEY_F(0));
    for (const KeyPair& pair : NAMED_KEYS) {
        if (pair.cursesKey == key) return pair.keyCode;
    }
    return -1;
}

int AltKeyCodeOfCursesKey(int key) {
    if (key >= 'a' && key <= 'z') return EXTENDED + LETTER_SCAN_CODES[key - 'a'];
    if (key >= 'A' && key <= 'Z') return EXTENDED + LETTER_SCAN_CODES[key - 'A'];
    if (key >= '1' && key <= '9') return EXTENDED + 120 + key - '1';
    if (key == '0') return EXTENDED + 129;
    // Gives the same codes as the Alt bank of FunctionKeyCode, so Alt+F4 is 256 + 107 = 363
    // whether it comes as Esc and F4, as F52 or as TERMINAL_KEY_ALT_F4.
    if (key >= KEY_F(1) && key <= KEY_F(10)) return EXTENDED + 104 + key - KEY_F(1);
    return -1;
}

int LetterOfAltKeyCode(int keyCode) {
    for (int i = 0; i < 26; ++i)
        if (keyCode == EXTENDED + LETTER_SCAN_CODES[i]) return 'A' + i;
    return 0;
}

bool IsCompleteEscapeSequence(const std::string& afterEsc) {
    // A lone "[" must be refused here, since "[" itself lies between "@" and "~" and would pass as
    // its own final byte. With more bytes, "[1;5" is still incomplete and "[1;5C" is whole.
    if (afterEsc.size() < 2) return false;
    if (afterEsc[0] == 'O') return true;
    if (afterEsc[0] != '[') return false;
    const char last = afterEsc.back();
    return last >= '@' && last <= '~';
}

int CursesColorOfPcColor(int pcColor) {
    constexpr int CURSES_ORDER[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    // The mask drops the intensity bit, so 12 and 4 both give COLOR_RED and the index stays within
    // the table.
    return CURSES_ORDER[pcColor & 7];
}

// Attribute 0x1E has foreground 14 and background 1: with 16 colours that gives yellow 3 + 8 = 11
// on blue 4, with 8 colours yellow 3 in bold on blue. Bit 7 means blink, so a background has no
// bright form.
TerminalStyle TerminalStyleOf(std::uint8_t attr, int colorCount, bool monochrome) {
    TerminalStyle style;
    int foreground = attr & 0x0F;
    int background = (attr >> 4) & 0x07;
    style.blink = (attr & 0x80) != 0;
    if (monochrome) {
        style.reverse = background != 0;
        style.bold = (foreground & 8) != 0;
        return style;
    }
    style.foreground = CursesColorOfPcColor(foreground);
    style.background = CursesColorOfPcColor(background);
    if (foreground & 8) {
        if (colorCount >= 16) {
            style.foreground += 8;
        } else {
            style.bold = true;
        }
    }
    return style;
}

char AcsLetterOfCp437(std::uint8_t ch) {
    struct Glyph {
        std::uint8_t ch;
        char letter;
    };
    // Double and mixed lines fall back to the single ones.
    static constexpr Glyph GLYPHS[] = {
        {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},
        {0xBF, 'k'}, {0xBB, 'k'}, {0xB8, 'k'}, {0xB7, 'k'}, {0xC0, 'm'}, {0xC8, 'm'}, {0xD4, 'm'}, {0xD3, 'm'},
        {0xD9, 'j'}, {0xBC, 'j'}, {0xBE, 'j'}, {0xBD, 'j'}, {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},
        {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},
        {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xD8, 'n'}, {0xD7, 'n'},
        {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xDB, '0'}, {0xDC, '0'}, {0xDD, '0'}, {0xDE, '0'}, {0xDF, '0'},
        {0xFE, '~'}, {0xF9, '~'}, {0xFA, '~'}, {0x07, '~'}, {0x1B, ','}, {0x11, ','}, {0x1A, '+'}, {0x10, '+'},
        {0x18, '-'}, {0x1E, '-'}, {0x19, '.'}, {0x1F, '.'}, {0xF8, 'f'}, {0xF1, 'g'}, {0xF3, 'y'}, {0xF2, 'z'},
        {0xE3, '{'}, {0x9C, '}'},
    };
    for (const Glyph& glyph : GLYPHS) {
        if (glyph.ch == ch) return glyph.letter;
    }
    return 0;
}

char AsciiOfCp437(std::uint8_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<char>(ch);
    if (ch == 0x00 || ch == 0xFF) return ' ';
    // The accented letters of 0x80-0xA5 by their base letter.
    static constexpr char LETTERS[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounN";
    // The table has 38 letters, one for each byte from 0x80 to 0xA5; 0x81 gives the second, 'u'.
    if (ch >= 0x80 && ch <= 0xA5) return LETTERS[ch - 0x80];
    return '?';
}

ScreenOrigin CentredOrigin(int columns, int rows) {
    ScreenOrigin origin;
    // A terminal of 100 x 30 gives column 10 and row 2, as the division rounds down; one smaller
    // than the screen keeps origin 0 instead of a negative one.
    if (columns > SCREEN_COLUMNS) origin.column = (columns - SCREEN_COLUMNS) / 2;
    if (rows > SCREEN_ROWS) origin.row = (rows - SCREEN_ROWS) / 2;
    return origin;
}
