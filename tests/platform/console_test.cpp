/*
 * Drives the text-screen functions and the code page 437 tables through a headless console, so no
 * real terminal is needed. The fixture makes that console the active one; free functions such as
 * PutString and FillCells then change a shared screen, which the tests read back with CellAt,
 * ScreenRowText or ScreenText. Input runs the other way: a test queues events on the headless
 * console and takes them out through ActiveConsole(). Columns and rows count from 1, up to 80 and
 * 25.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/code_page_437.h"

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { console = &UseHeadlessConsole(); }
    // Clears the active console so that the next test cannot pick up this one's; the pointer is
    // fetched anew in SetUp.
    void TearDown() override { SetActiveConsole(nullptr); }
    HeadlessConsole* console = nullptr;
};

TEST_F(ConsoleTest, PutStringWritesInCurrentColoursAndAdvancesTheCursor) {
    SetColors(14, 1);
    GotoXY(3, 2);
    PutString("Hi");
    EXPECT_EQ(CellAt(3, 2).ch, 'H');
    // The attribute holds the background in the high four bits and the foreground in the low four:
    // 1 * 16 + 14 = 0x1E.
    EXPECT_EQ(CellAt(4, 2).attr, 0x1E);
    EXPECT_EQ(Screen().cursorColumn, 5);
    EXPECT_EQ(ScreenRowText(2).substr(0, 6), "  Hi  ");
}

TEST_F(ConsoleTest, WritingPastTheLastColumnGoesOnAtTheNextRow) {
    GotoXY(79, 1);
    PutString("abc");
    EXPECT_EQ(CellAt(80, 1).ch, 'b');
    EXPECT_EQ(CellAt(1, 2).ch, 'c');
    GotoXY(80, 25);
    PutString("xy");  // the rest falls off the screen
    EXPECT_EQ(CellAt(80, 25).ch, 'x');
    GotoXY(5, 3);
    PutString("a\nb");
    EXPECT_EQ(CellAt(1, 4).ch, 'b');
}

TEST_F(ConsoleTest, DrawingOutsideTheScreenIsClipped) {
    PutCellAt(0, 1, 'X', 0x70);
    PutCellAt(81, 1, 'X', 0x70);
    PutCellAt(1, 26, 'X', 0x70);
    // Only columns 78 to 80 of rows 24 and 25 lie on the screen; column 77 must stay blank, which
    // shows that clipping does not shift the rectangle.
    FillCells(78, 24, 83, 27, '#', 0x1F);
    EXPECT_EQ(CellAt(80, 25).ch, '#');
    EXPECT_EQ(CellAt(77, 25).ch, ' ');
    EXPECT_EQ(CellAt(0, 0).ch, ' ');
    EXPECT_EQ(ScreenText().find('X'), std::string::npos);
}

TEST_F(ConsoleTest, ReadAndWriteCellsRestoreARectangleCellForCell) {
    FillCells(1, 1, 80, 25, 0xB0, 0x17);
    std::vector<Cell> saved = ReadCells(10, 5, 30, 12);
    // Both corners are included: 30 - 10 + 1 = 21 columns and 12 - 5 + 1 = 8 rows.
    ASSERT_EQ(saved.size(), 21u * 8u);
    FillCells(10, 5, 30, 12, ' ', 0x70);
    PutCellAt(12, 6, 'Q', 0x4F);
    WriteCells(10, 5, 30, 12, saved);
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            ASSERT_EQ(CellAt(column, row).ch, 0xB0);
            ASSERT_EQ(CellAt(column, row).attr, 0x17);
        }
    }
}

TEST_F(ConsoleTest, ReadingAcrossTheEdgeKeepsTheRectangleShape) {
    PutCellAt(80, 25, 'Z', 0x07);
    std::vector<Cell> saved = ReadCells(79, 24, 82, 26);
    ASSERT_EQ(saved.size(), 12u);
    // Cells outside the screen still take their places, row by row, in the 4 by 3 block, so (80,
    // 25) is at 1 * 4 + 1 = 5.
    EXPECT_EQ(saved[5].ch, 'Z');
    PutCellAt(80, 25, ' ', 0x07);
    WriteCells(79, 24, 82, 26, saved);
    EXPECT_EQ(CellAt(80, 25).ch, 'Z');
}

TEST_F(ConsoleTest, ScreenTextIsTwentyFiveRowsOfEightyCharacters) {
    std::string text = ScreenText();
    EXPECT_EQ(text.size(), 25u * 81u);
    PutCellAt(1, 1, 0xC9, 0x07);
    PutCellAt(2, 1, 0xCD, 0x07);
    PutCellAt(3, 1, 0xBB, 0x07);
    // The length is in bytes: each of these three glyphs takes three bytes in UTF-8, hence 9 for
    // three cells.
    EXPECT_EQ(ScreenRowText(1).substr(0, 9), "╔═╗");
}

TEST(CodePage437, ScreenGlyphsMapToTheirUnicodeForms) {
    struct Case {
        std::uint8_t ch;
        const char* text;
    } cases[] = {
        {'A', "A"},   {0x00, " "},  {0x10, "►"}, {0x11, "◄"}, {0x18, "↑"}, {0x19, "↓"},
        {0x1A, "→"},  {0x1B, "←"},  {0x1E, "▲"}, {0x1F, "▼"}, {0x7F, "⌂"}, {0xB0, "░"},
        {0xB1, "▒"},  {0xB2, "▓"},  {0xB3, "│"}, {0xC4, "─"}, {0xDA, "┌"}, {0xBF, "┐"},
        {0xC0, "└"},  {0xD9, "┘"},  {0xC9, "╔"}, {0xBB, "╗"}, {0xC8, "╚"}, {0xBC, "╝"},
        {0xCD, "═"},  {0xBA, "║"},  {0xDB, "█"}, {0xDC, "▄"}, {0xDF, "▀"}, {0xFE, "■"},
        {0xFA, "·"},  {0xF9, "∙"},  {0x07, "•"}, {0xFB, "√"}, {0x81, "ü"}, {0xE1, "ß"},
        {0x9C, "£"},  {0xF8, "°"},  {0xFF, "\u00A0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp437ToUtf8(c.ch), c.text) << int(c.ch);
}

TEST(CodePage437, EveryByteIsOneDistinctCharacter) {
    // Starts at 1 because byte 0 shows as a blank, just as the space character does.
    for (int a = 1; a < 256; ++a) {
        for (int b = a + 1; b < 256; ++b) {
            ASSERT_NE(Cp437ToUnicode(static_cast<std::uint8_t>(a)), Cp437ToUnicode(static_cast<std::uint8_t>(b)))
                << a << " " << b;
        }
    }
}

TEST_F(ConsoleTest, HeadlessConsolePlaysItsScriptThenReportsNoInput) {
    console->QueueKeys("ab");
    // A key code may exceed 255, so it cannot go through the string form used above.
    console->QueueKey(324);
    console->QueueClick(7, 9);
    EXPECT_EQ(console->PendingInput(), 4u);
    InputEvent event;
    ASSERT_TRUE(ActiveConsole().PollInput(event));
    EXPECT_EQ(event.kind, InputEvent::KEY);
    EXPECT_EQ(event.key, 'a');
    ASSERT_TRUE(ActiveConsole().WaitInput(event, 1000));
    EXPECT_EQ(event.key, 'b');
    ASSERT_TRUE(ActiveConsole().PollInput(event));
    EXPECT_EQ(event.key, 324);
    ASSERT_TRUE(ActiveConsole().PollInput(event));
    EXPECT_EQ(event.kind, InputEvent::CLICK);
    EXPECT_EQ(event.column, 7);
    EXPECT_EQ(event.row, 9);
    EXPECT_FALSE(ActiveConsole().PollInput(event));
    // Polling and waiting draw on the same queue, and once it is empty both return false.
    EXPECT_FALSE(ActiveConsole().WaitInput(event, 100000));
    EXPECT_EQ(console->PendingInput(), 0u);
}

TEST_F(ConsoleTest, PresentScreenIsCounted) {
    PresentScreen();
    PresentScreen();
    EXPECT_EQ(console->presentCount, 2);
}

TEST(HeadlessConsoleDeathTest, EndlessPollingAfterTheScriptAborts) {
    // The threadsafe style runs the statement in a freshly started copy of the test program; the
    // loop there has no exit of its own, so only the abort ends it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            HeadlessConsole console(true);
            InputEvent event;
            for (;;) console.PollInput(event);
        },
        "headless console: key script exhausted");
}

TEST(ActiveConsoleTest, WithoutAConsoleAHeadlessOneAnswers) {
    SetActiveConsole(nullptr);
    EXPECT_FALSE(HasActiveConsole());
    InputEvent event;
    EXPECT_FALSE(ActiveConsole().PollInput(event));
    PresentScreen();
    EXPECT_TRUE(ActiveConsole().HasColor());
    // Leaves no active console behind for tests that run later in the same process.
    SetActiveConsole(nullptr);
}

}  // namespace
