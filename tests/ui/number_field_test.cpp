/*
 * Runs the editor for one number part on the headless screen and checks the key that ended it, the
 * text left in the buffer and the cells shown. The editing cases go through one helper, which
 * queues the inputs first and then edits the caller's buffer in place. Two further tests cover a
 * refused digit and a failed allocation. The last group needs no screen: it checks how a double is
 * split into the texts of an integer and a decimal part.
 */
#include "ui/number_field.h"

#include <cmath>
#include <limits>

#include "tests/support/shown_errors.h"
#include "tests/ui/toolkit_fixture.h"

namespace {

constexpr int X = 30, Y = 12;

// The option fields stand in the order in which LetUserEditIntStr takes them. The inputs must end
// the editing themselves, since no Esc is added behind them.
struct NumberCase {
    const char* name;
    const char* text;
    int width;
    int autoAdvance, dotExits, isSigned, leftExits, padKind, cursorStart;
    std::vector<Input> inputs;
    KeyCode endKey;
    const char* expected;
};

class IntFieldTest : public ToolkitTest {
protected:
    // The buffer must hold c.width characters and the terminating null. "OC" gives the hot
    // letters: a typed o ends the editing and is returned as typed, while x is ignored.
    KeyCode Edit(const NumberCase& c, char* text) {
        Queue(c.inputs);
        std::strcpy(text, c.text);
        return LetUserEditIntStr(X, Y, text, c.width, c.autoAdvance, c.dotExits, c.isSigned,
                                 c.leftExits, c.padKind, c.cursorStart, "OC", 15, 2);
    }
};

constexpr int F = CURSOR_FIRST_CELL, L = CURSOR_LAST_CELL;

TEST_F(IntFieldTest, EditingEndsAndNormalisesAsTheOptionsSay) {
    // Del closes the gap: "12" becomes "2", then empty, and a typed 5 is filled up to "05". A
    // signed part keeps its first cell for the sign, so a typed 123 loses the 1 and ends as "+23".
    // Decimals are filled on the right: "250" without its last two digits ends as "200". A blank
    // inside the number, as in "1 3", makes the first Tab go back to the first cell instead of
    // leaving; two fives then give "553".
    const std::vector<NumberCase> cases = {
        {"two digits of a width-2 part advance", "00", 2, 1, 1, 0, 0, PAD_INTEGER, F,
         {{'4'}, {'7'}}, KEY_NEXT_PART, "47"},
        {"a dot after one digit keeps the second cell", "05", 2, 1, 1, 0, 0, PAD_INTEGER, F,
         {{'3'}, {'.'}}, KEY_NEXT_PART, "35"},
        {"without auto-advance a full part takes no more", "00", 2, 0, 0, 0, 0,
         PAD_INTEGER, F, {{'1'}, {'2'}, {'3'}, {KEY_TAB}}, KEY_TAB, "12"},
        {"Del after the last cell changes nothing", "00", 2, 0, 0, 0, 0, PAD_INTEGER, F,
         {{'1'}, {'2'}, {KEY_DEL}, {KEY_TAB}}, KEY_TAB, "12"},
        {"Backspace after the last cell blanks it", "00", 2, 0, 0, 0, 0, PAD_INTEGER, F,
         {{'1'}, {'2'}, {KEY_BACK_SPACE}, {'7'}, {KEY_TAB}}, KEY_TAB, "17"},
        {"an integer part is zero-filled on the left", "12", 2, 1, 1, 0, 0, PAD_INTEGER, F,
         {{KEY_DEL}, {KEY_DEL}, {'5'}, {KEY_RETURN}}, KEY_RETURN, "05"},
        {"a signed part left as 5 becomes +05", "   ", 3, 1, 1, 1, 0, PAD_INTEGER, F,
         {{'5'}, {KEY_TAB}}, KEY_TAB, "+05"},
        {"a full signed part typed 123 becomes +23", "000", 3, 1, 1, 1, 0, PAD_INTEGER, F,
         {{'1'}, {'2'}, {'3'}}, KEY_NEXT_PART, "+23"},
        {"a negative part keeps its sign", "   ", 3, 0, 0, 1, 0, PAD_INTEGER, F,
         {{'-'}, {'4'}, {KEY_TAB}}, KEY_TAB, "-04"},
        {"signs are ignored unless signed", "   ", 3, 0, 0, 0, 0, PAD_INTEGER, F,
         {{'-'}, {'4'}, {KEY_TAB}}, KEY_TAB, "004"},
        {"a decimal part is zero-filled on the right", "250", 3, 0, 0, 0, 1, PAD_DECIMAL, L,
         {{KEY_DEL}, {KEY_LEFT}, {KEY_DEL}, {KEY_TAB}}, KEY_TAB, "200"},
        {"Left on the first cell leaves with 331", "250", 3, 0, 0, 0, 1, PAD_DECIMAL, F,
         {{KEY_LEFT}}, KEY_LEFT, "250"},
        {"Backspace on the first cell leaves with 331", "250", 3, 0, 0, 0, 1, PAD_DECIMAL, F,
         {{KEY_BACK_SPACE}}, KEY_LEFT, "250"},
        {"Left on the first cell stays without leftExits", "250", 3, 0, 0, 0, 0, PAD_DECIMAL, F,
         {{KEY_LEFT}, {'9'}, {KEY_RETURN}}, KEY_RETURN, "950"},
        {"Backspace blanks the cell before", "250", 3, 0, 0, 0, 1, PAD_DECIMAL, L,
         {{KEY_BACK_SPACE}, {'7'}, {KEY_TAB}}, KEY_TAB, "270"},
        {"Right on the last cell leaves with 333", "12", 2, 0, 0, 0, 0, PAD_INTEGER, L,
         {{KEY_RIGHT}}, KEY_RIGHT, "12"},
        {"a dialog's hot letter leaves with the key typed", "12", 2, 0, 0, 0, 0, PAD_INTEGER, F,
         {{'x'}, {'o'}}, 'o', "12"},
        {"a click leaves", "12", 2, 0, 0, 0, 0, PAD_INTEGER, F, {Click(1, 1)}, KEY_CLICK, "12"},
        {"Esc leaves the text as it was", "12", 2, 0, 0, 0, 0, PAD_INTEGER, F,
         {{'9'}, {KEY_ESC}}, KEY_ESC, "12"},
        {"Alt+F4 leaves the text as it was", "12", 2, 0, 0, 0, 0, PAD_INTEGER, F,
         {{'9'}, {KEY_ALT_F4}}, KEY_ALT_F4, "12"},
        {"a request to quit leaves the text as it was", "12", 2, 0, 0, 0, 0, PAD_INTEGER, F,
         {{'9'}, {KEY_QUIT}}, KEY_QUIT, "12"},
        {"a typed blank keeps the editing going from the first cell", "123", 3, 0, 0, 0, 0,
         PAD_INTEGER, F, {{KEY_RIGHT}, {' '}, {KEY_TAB}, {'5'}, {'5'}, {KEY_TAB}}, KEY_TAB,
         "553"},
        {"other padding leaves a short text short", "12", 2, 0, 0, 0, 0, PAD_NONE, F,
         {{KEY_DEL}, {KEY_TAB}}, KEY_TAB, "2"},
    };
    char text[16];
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Edit(c, text), c.endKey) << c.name;
        EXPECT_STREQ(text, c.expected) << c.name;
        // An input left over would mean that the editing ended too early, and it would also reach
        // the next case.
        EXPECT_EQ(console_->PendingInput(), 0u) << c.name;
        // The PAD_NONE case ends with "2" in a part two cells wide, and two cells read back could
        // not equal one character. The other cases fill their width.
        if (std::strlen(c.expected) == static_cast<std::size_t>(c.width)) {
            EXPECT_EQ(Cells(Y, X, X + c.width - 1), c.expected) << c.name;
        }
    }
}

// The third digit of a full part rings the bell; while it is refused the
// cursor stands in the cell after the part.
TEST_F(IntFieldTest, AFullPartRefusesADigitWithTheBell) {
    char text[16] = "00";
    static int cursorAtRefusal;
    // The F1 behind the refused 3 calls the presenter while the editing is still going on, which
    // is the moment to read the cursor. The part covers columns 30 and 31, so the cursor must be
    // at 32.
    Queue({{'1'}, {'2'}, {'3'}, {KEY_F1}, {KEY_TAB}});
    SetHelpPresenter([](int) { cursorAtRefusal = Screen().cursorColumn; });
    EXPECT_EQ(LetUserEditIntStr(X, Y, text, 2, 0, 0, 0, 0, PAD_INTEGER, F, "", 15, 2), KEY_TAB);
    SetHelpPresenter(nullptr);
    EXPECT_STREQ(text, "12");
    EXPECT_EQ(console_->bellCount, 1);
    EXPECT_EQ(cursorAtRefusal, X + 2);
    EXPECT_EQ(Cells(Y, X, X + 1), "12");
}

// The editor works on a copy of the text. If that copy cannot be had, the error code comes back in
// place of a key, the caller's text stays as it was and one message is shown.
TEST_F(IntFieldTest, NoMemoryForTheWorkCopyLeavesTheTextAlone) {
    ShownErrors errors;
    FailAllocationsForTesting(0, 1);
    char text[4] = "12";
    EXPECT_EQ(LetUserEditIntStr(X, Y, text, 2, 1, 1, 0, 0, PAD_INTEGER, F, "", 15, 2),
              CodeNumber(RC_OUT_OF_MEMORY));
    EXPECT_STREQ(text, "12");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Out of memory in LetUserEditIntStr()");
}

struct SplitCase {
    double value;
    const char* integerPart;
    const char* decimalPart;
};

TEST(SplitNumberTest, PartsOfALength) {
    // The value is rounded to three decimals before it is split, so 9.9996 carries over into "10"
    // and "000". The minus sign comes on top of the two digits, as in "-03".
    const SplitCase cases[] = {
        {5.25, "05", "250"}, {-3.5, "-03", "500"}, {12, "12", "000"},
        {0, "00", "000"},    {9.9996, "10", "000"}, {1.5, "01", "500"},
        // Out of any length's range: cut to the parts' room, never past it.
        {1e300, "1000000", "000"}, {std::nan(""), "00", "000"},
        {-std::numeric_limits<double>::infinity(), "00", "000"},
    };
    for (const SplitCase& c : cases) {
        // Room for seven characters and three digits, each with a terminating null; 1e300 is cut
        // to exactly seven characters.
        char integerPart[8], decimalPart[4];
        SplitNumber(c.value, integerPart, decimalPart);
        EXPECT_STREQ(integerPart, c.integerPart) << c.value;
        EXPECT_STREQ(decimalPart, c.decimalPart) << c.value;
    }
}

}  // namespace
