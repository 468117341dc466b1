/*
 * Checks the translation between curses and the PC's conventions: keys on the way in, colours,
 * glyphs and screen position on the way out. The functions are plain mappings from argument to
 * result, so the tests start no curses screen. Keys without a code give -1, and characters without
 * a line-drawing letter give 0.
 */
#include "platform/terminal_mapping.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cctype>

namespace {

TEST(TerminalKeys, CursesKeysBecomeTheKeyCodesOfThePcKeyboard) {
    // Keys without a character have the code 256 plus their PC scan code: F1 has scan code 59 and
    // gives 315. Several curses values may share a code, as the three forms of Backspace do. Bytes
    // above 127 and KEY_RESIZE are no keys here and give -1.
    struct Case {
        int cursesKey;
        int keyCode;
    } cases[] = {
        {KEY_F(1), 315},      {KEY_F(10), 324},     {KEY_F(4), 318},
        {KEY_HOME, 327},      {KEY_UP, 328},        {KEY_PPAGE, 329},
        {KEY_LEFT, 331},      {KEY_RIGHT, 333},     {KEY_END, 335},
        {KEY_DOWN, 336},      {KEY_NPAGE, 337},     {KEY_IC, 338},
        {KEY_DC, 339},        {KEY_BTAB, 271},      {TERMINAL_KEY_CTRL_LEFT, 371},
        {TERMINAL_KEY_CTRL_RIGHT, 372}, {TERMINAL_KEY_CTRL_END, 373}, {TERMINAL_KEY_CTRL_HOME, 375},
        {TERMINAL_KEY_ALT_F4, 363}, {KEY_F(52), 363}, // xterm's own name of Alt+F4
        {KEY_BACKSPACE, 8},   {8, 8},               {127, 8},
        {KEY_ENTER, 13},      {10, 13},             {13, 13},
        {27, 27},             {9, 9},               {'a', 'a'},
        {'~', '~'},           {3, 3},               {26, 26},  // Ctrl+C, Ctrl+Z are plain keys
        {0xC3, -1},           {0xE9, -1},           {KEY_RESIZE, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeOfCursesKey(c.cursesKey), c.keyCode) << c.cursesKey;
}

TEST(TerminalKeys, EscBeforeAKeyIsTheAltKey) {
    // The codes follow the rows of the keyboard, not the alphabet: q to p is 272 to 281, a to l
    // 286 to 294, z to m 300 to 306. Case makes no difference, so f and F both give 289. '[' gives
    // -1 because after Esc it opens an escape sequence.
    struct Case {
        int cursesKey;
        int keyCode;
    } cases[] = {
        {'q', 272}, {'w', 273}, {'e', 274}, {'r', 275}, {'t', 276}, {'y', 277}, {'u', 278},
        {'i', 279}, {'o', 280}, {'p', 281}, {'a', 286}, {'s', 287}, {'d', 288}, {'f', 289},
        {'g', 290}, {'h', 291}, {'j', 292}, {'k', 293}, {'l', 294}, {'z', 300}, {'x', 301},
        {'c', 302}, {'v', 303}, {'b', 304}, {'n', 305}, {'m', 306}, {'F', 289}, {'X', 301},
        {KEY_F(4), 363}, {KEY_F(1), 360}, {'1', 376}, {'0', 385},
        {27, -1},   {'[', -1},  {KEY_UP, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(AltKeyCodeOfCursesKey(c.cursesKey), c.keyCode) << c.cursesKey;
}

// Every Alt+letter gives its letter back; other keys give none.
TEST(TerminalKeys, AnAltLetterKeyCodeNamesItsLetter) {
    for (int letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_EQ(LetterOfAltKeyCode(AltKeyCodeOfCursesKey(letter)), std::toupper(letter)) << letter;
    // A plain 'f' is no Alt code, and Alt+F4, Alt+1 and F1 carry no letter, so all of them give 0.
    for (int keyCode : {int{'f'}, int{'F'}, 363, 376, 315, 0}) EXPECT_EQ(LetterOfAltKeyCode(keyCode), 0) << keyCode;
}

// What follows Esc is read until the sequence is whole; an unfinished one
// is not yet a key, and bytes that start no sequence are none.
TEST(TerminalKeys, EscapeSequencesAreWholeAtTheirFinalByte) {
    // After "[", digits, ";" and "<" are parameters and a letter or "~" ends the sequence: "[1;5"
    // is still open, "[1;6A" is whole at the A. After "O" one more byte is enough. False covers
    // both an unfinished sequence and text that starts none.
    struct Case {
        const char* afterEsc;
        bool complete;
    } cases[] = {
        {"[1~", true},   {"[4~", true},      {"[1;6A", true}, {"[<0;5;3M", true}, {"[Z", true},
        {"OP", true},    {"Ox", true},       {"[", false},    {"[1", false},      {"[1;5", false},
        {"O", false},    {"", false},        {"a", false},    {"ab", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsCompleteEscapeSequence(c.afterEsc), c.complete) << c.afterEsc;
}

TEST(TerminalColors, PcColoursTakeTheirCursesNumbers) {
    const int expected[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(CursesColorOfPcColor(pc), expected[pc]) << pc;
    // The two numberings swap the red and blue bits, so 1 and 4 trade places, as do 3 and 6. Plain
    // numbers here pin that swap without the curses names.
    EXPECT_EQ(CursesColorOfPcColor(1), 4);
    EXPECT_EQ(CursesColorOfPcColor(4), 1);
    EXPECT_EQ(CursesColorOfPcColor(6), 3);
}

TEST(TerminalColors, BrightForegroundsUseHighColoursOrBold) {
    // The low four bits are the foreground and the next three the background. 0x1E is 14 on 1: 14
    // is 8 for bright plus 6 for yellow, which becomes curses colour 3 + 8 = 11. With only 8
    // colours there is no 11, so bold carries the brightness.
    TerminalStyle sixteen = TerminalStyleOf(0x1E, 256, false);  // yellow on blue
    EXPECT_EQ(sixteen.foreground, COLOR_YELLOW + 8);
    EXPECT_EQ(sixteen.background, COLOR_BLUE);
    EXPECT_FALSE(sixteen.bold);

    TerminalStyle eight = TerminalStyleOf(0x1E, 8, false);
    EXPECT_EQ(eight.foreground, COLOR_YELLOW);
    EXPECT_TRUE(eight.bold);

    // The top bit is blink and not a brighter background: 0xCF is blink, background 4 and
    // foreground 15.
    TerminalStyle blinking = TerminalStyleOf(0xCF, 16, false);  // white on red, blinking
    EXPECT_TRUE(blinking.blink);
    EXPECT_EQ(blinking.background, COLOR_RED);
    EXPECT_EQ(blinking.foreground, COLOR_WHITE + 8);
}

TEST(TerminalColors, MonochromeShowsLightBackgroundsReversed) {
    TerminalStyle normal = TerminalStyleOf(0x07, 0, true);
    EXPECT_FALSE(normal.reverse);
    EXPECT_FALSE(normal.bold);
    TerminalStyle reversed = TerminalStyleOf(0x70, 0, true);
    EXPECT_TRUE(reversed.reverse);
    TerminalStyle bright = TerminalStyleOf(0x0F, 0, true);
    EXPECT_TRUE(bright.bold);
    EXPECT_FALSE(bright.reverse);
}

TEST(TerminalGlyphs, BoxesBlocksAndArrowsHaveAlternateCharacters) {
    // Single and double lines share a letter, so 0xC4 and 0xCD both give 'q' and the difference
    // between them is lost.
    struct Case {
        std::uint8_t ch;
        char letter;
    } cases[] = {
        {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xBF, 'k'},
        {0xBB, 'k'}, {0xC0, 'm'}, {0xC8, 'm'}, {0xD9, 'j'}, {0xBC, 'j'}, {0xC3, 't'}, {0xB4, 'u'},
        {0xC5, 'n'}, {0xDB, '0'}, {0xB1, 'a'}, {0xFE, '~'}, {0x18, '-'}, {0x19, '.'}, {0x1A, '+'},
        {0x1B, ','}, {'A', 0},    {0x82, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(AcsLetterOfCp437(c.ch), c.letter) << int(c.ch);
    EXPECT_EQ(AsciiOfCp437('K'), 'K');
    // Accented letters fall back to their base letter, é to 'e' and Ñ to 'N'; the Greek alpha at
    // 0xE0 has none and becomes '?'.
    EXPECT_EQ(AsciiOfCp437(0x82), 'e');
    EXPECT_EQ(AsciiOfCp437(0xA5), 'N');
    EXPECT_EQ(AsciiOfCp437(0xE0), '?');
}

// A larger terminal shows the screen in its middle; an odd cell over goes
// to the right and the bottom.
TEST(TerminalScreen, TheScreenIsCentredInALargerTerminal) {
    // The screen is 80 by 25 and the margin is halved rounding down: 200 x 60 gives 120 / 2 = 60
    // and 35 / 2 = 17. A terminal that is too small gets 0, 0, not a negative origin.
    struct Case {
        int columns, rows;
        int column, row;
    } cases[] = {
        {80, 25, 0, 0}, {100, 30, 10, 2}, {81, 26, 0, 0}, {200, 60, 60, 17}, {79, 24, 0, 0},
    };
    for (const Case& c : cases) {
        const ScreenOrigin origin = CentredOrigin(c.columns, c.rows);
        EXPECT_EQ(origin.column, c.column) << c.columns << " x " << c.rows;
        EXPECT_EQ(origin.row, c.row) << c.columns << " x " << c.rows;
    }
}

}  // namespace
