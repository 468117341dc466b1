/*
 * Checks how message text is wrapped into a rectangle of the screen grid, and where a message goes
 * before and after the screen is ready. The WrapText tests clear the grid, draw and read the cells
 * back row by row. The report tests switch between standard output and a presenter through
 * screenReady and SetErrorPresenter, and take their numbered messages from a KVX.MSG written to a
 * scratch directory. Grid, flag and presenter are shared state, so they are set anew before use.
 */
#include "messages/message_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/program_directory.h"
#include "tests/support/test_support.h"
#include "messages/message_file.h"

namespace {

void ClearGrid() { FillCells(1, 1, SCREEN_COLUMNS, SCREEN_ROWS, ' ', 0x07); }

// The cells of one row between two columns, as text.
std::string RowText(int row, int x1, int x2) { return ScreenRowText(row).substr(x1 - 1, x2 - x1 + 1); }

std::string Repeat(const std::string& word, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += word;
    return text;
}

// The message box's text rectangle.
constexpr int X1 = 23, Y1 = 10, X2 = 72, Y2 = 15;

// The rectangle is 72 - 23 + 1 = 50 columns wide and six rows high. Text of up to 50 characters
// goes on the second row, centred: "Hello" gets (50 - 5) / 2 = 22 blanks. Longer text starts on
// the first row. In the case of the break characters, 45 + 3 = 48 columns are used, so the nine
// characters up to the comma move down.
TEST(WrapText, LaysTextOutInTheRectangle) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> rows;  // rows Y1 onward, columns X1 to X2
    } cases[] = {
        {"short text centred on the second row",
         "Hello",
         {"", "                      Hello"}},
        {"fifty characters fill the second row",
         std::string(50, 'a'),
         {"", std::string(50, 'a')}},
        {"fifty-one characters wrap from the first row",
         Repeat("abcd ", 10) + "z",
         {Repeat("abcd ", 10), "z"}},
        {"a word that does not fit starts the next row without its blanks",
         Repeat("word ", 9) + "  longerword",
         {Repeat("word ", 9) + " ", "longerword"}},
        {"break characters end words",
         std::string(45, 'a') + " a-bcdefg/h," + std::string(41, 'c') + "xx.yy",
         {std::string(45, 'a') + " a-", "bcdefg/h,", std::string(41, 'c') + "xx.yy"}},
        {"a line feed is a blank",
         std::string(45, 'b') + "\nxy\nzzzzzzz",
         {std::string(45, 'b') + " xy ", "zzzzzzz"}},
    };
    for (const Case& c : cases) {
        ClearGrid();
        ASSERT_EQ(WrapText(c.text.c_str(), X1, Y1, X2, Y2), RC_OK);
        for (int row = Y1; row <= Y2; ++row) {
            std::size_t index = row - Y1;
            std::string expected = index < c.rows.size() ? c.rows[index] : "";
            expected.resize(X2 - X1 + 1, ' ');
            EXPECT_EQ(RowText(row, X1, X2), expected) << c.name << ", row " << row;
        }
        // The cells on both sides of the rectangle must stay untouched.
        EXPECT_EQ(RowText(Y1, 1, X1 - 1), std::string(X1 - 1, ' ')) << c.name;
        EXPECT_EQ(RowText(Y1, X2 + 1, 80), std::string(80 - X2, ' ')) << c.name;
    }
}

TEST(WrapText, OverflowEndsTheLastRowWithDots) {
    ClearGrid();
    // Five words of ten characters fill a row and six rows hold 30, so the 31st does not fit. The
    // dots then replace the last three of the 50 characters.
    std::string text = Repeat("abcdefghi ", 31);  // 5 words a row, one word too many
    static_cast<void>(WrapText(text.c_str(), X1, Y1, X2, Y2));
    for (int row = Y1; row < Y2; ++row) EXPECT_EQ(RowText(row, X1, X2), Repeat("abcdefghi ", 5));
    EXPECT_EQ(RowText(Y2, X1, X2), Repeat("abcdefghi ", 5).substr(0, 47) + "...");
    EXPECT_EQ(RowText(Y2 + 1, X1, X2), std::string(50, ' '));

    ClearGrid();
    // Five words of nine characters take 45 columns, so the dots fit behind them without cutting a
    // word: 45 + 3 + 2 blanks = 50.
    text = Repeat("abcdefgh ", 40);
    static_cast<void>(WrapText(text.c_str(), X1, Y1, X2, Y2));
    EXPECT_EQ(RowText(Y2, X1, X2), Repeat("abcdefgh ", 5) + "...  ");
}

// The wide word does not start beside "a" but on a row of its own, with 50 characters there and 10
// on the next, where "end" follows. Reading one column past X2 shows that nothing spills over the
// edge.
TEST(WrapText, WordWiderThanTheRectangleGoesOnInTheNextRow) {
    ClearGrid();
    std::string text = "a " + std::string(60, 'w') + " end";
    static_cast<void>(WrapText(text.c_str(), X1, Y1, X2, Y2));
    EXPECT_EQ(RowText(Y1, X1, X2 + 1), "a" + std::string(50, ' '));
    EXPECT_EQ(RowText(Y1 + 1, X1, X2 + 1), std::string(50, 'w') + " ");
    EXPECT_EQ(RowText(Y1 + 2, X1, X2), std::string(10, 'w') + " end" + std::string(36, ' '));
}

// Showing before the screen is ready: plain text on standard output.
class PlainReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(ProgramDirectory, directory.path().c_str());
        // Without a ready screen and a presenter, messages go to standard output. Both settings
        // outlast a test, so each one starts by setting them back.
        screenReady = false;
        SetErrorPresenter(nullptr);
        ClearGrid();
    }
    ScratchDirectory directory;
};

TEST_F(PlainReportTest, ShowErrorWrapsToSeventySevenColumns) {
    // Seven words of eleven characters make exactly 77; the blank in the last column is dropped at
    // the break and "tail end" goes on a new line.
    FormatMessage("%s", (Repeat("abcdefghij ", 7) + "tail end").c_str());
    testing::internal::CaptureStdout();
    EXPECT_EQ(ShowError(), RC_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              Repeat("abcdefghij ", 6) + "abcdefghij\ntail end\n");
}

TEST_F(PlainReportTest, ShowMessageNumberWritesTheGridAndTheTerminal) {
    WriteWholeFile(directory.File("KVX.MSG"), ":6\nThe configuration file is wrong.\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(ShowMessageNumber(MessageId{6}), RC_OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "The configuration file is wrong.\n");
    std::string text = "The configuration file is wrong.";
    // The text is centred on row 3 in columns 2 to 78, which are 77 wide: its 32 characters leave
    // (77 - 32) / 2 = 22 blanks before it.
    EXPECT_EQ(RowText(3, 2, 78).substr((77 - text.size()) / 2, text.size()), text);
}

TEST_F(PlainReportTest, MissingMessageFileGivesTheRuntimeFilesNotice) {
    testing::internal::CaptureStdout();
    // The code is that of the failed load, although two notices are printed: the one about the
    // message file and the general one about the runtime files.
    EXPECT_EQ(ShowMessageNumber(MessageId{6}), RC_CANNOT_OPEN);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("The Kestrova message file, KVX.MSG, is missing"), std::string::npos);
    EXPECT_NE(output.find("The Kestrova runtime data files are missing\nor corrupted. Refer to the "
                          "Kestrova User's Guide and Reference\nManual to find out how to fix "
                          "this problem.\n\n"),
              std::string::npos);
}

// Once the screen is ready the toolkit's presenter shows the text.
std::string presented;
// The presenter is a plain function, so it hands the text to the test through a variable outside
// both.
ResultCode Present(const char* text) {
    presented = text;
    return RC_OK;
}

TEST_F(PlainReportTest, ReadyScreenUsesThePresenter) {
    WriteWholeFile(directory.File("KVX.MSG"), ":72\nA new mailpiece.\n");
    screenReady = true;
    SetErrorPresenter(Present);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ShowMessageNumber(MessageId{72}), RC_OK);
    // Nothing may reach the terminal once the presenter has taken over.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(presented, "A new mailpiece.");
    screenReady = false;
    SetErrorPresenter(nullptr);
}

}  // namespace
