/*
 * Draws push buttons on the headless screen and reads back their outline, caption, colours and
 * cursor position. The table gives the expected picture of each face, and the loop asks the button
 * functions for the columns to read, so drawing and measuring are checked against each other. A
 * second test works out the default button's colours, with and without focus, on a colour and on a
 * monochrome display.
 */
#include "ui/push_button.h"

#include "tests/ui/toolkit_fixture.h"

namespace {

using PushButtonTest = ToolkitTest;

// Both columns are screen columns, not offsets into the strings. For Paper..., whose picture
// starts at column 9, the P is at 12, where the cursor goes, and the hot r is at 16.
struct FaceCase {
    ButtonFace face;
    const char* top;
    const char* middle;
    const char* bottom;
    int hotColumn;
    int cursorColumn;
};

// Every face drawn at (10, 5): the three rows from column 9 (standard
// buttons) or 10 (small ones).
TEST_F(PushButtonTest, EveryFaceAsDrawn) {
    // The outline shared by the standard buttons, 14 cells from column 9 to 22 with a blank on
    // either side. Position... is one cell wider and brings its own.
    const char* top = " ┌──────────┐ ";
    const char* bottom = " └──────────┘ ";
    const FaceCase cases[] = {
        {BUTTON_OK, top, " │    OK    │ ", bottom, 15, 15},
        {BUTTON_CANCEL, top, " │  Cancel  │ ", bottom, 13, 13},
        {BUTTON_HELP, top, " │   Help   │ ", bottom, 14, 14},
        {BUTTON_PAPER, top, " │ Paper... │ ", bottom, 16, 12},
        {BUTTON_POSITION, " ┌───────────┐ ", " │Position...│ ", " └───────────┘ ", 14, 11},
        {BUTTON_NEW, top, " │  New...  │ ", bottom, 15, 13},
        {BUTTON_OPEN, top, " │ Open...  │ ", bottom, 15, 12},
        {BUTTON_SAVE, top, " │ Save...  │ ", bottom, 12, 12},
        {BUTTON_SAVE_AS, top, " │Save as...│ ", bottom, 16, 11},
        {BUTTON_COLORS, top, " │ Colors...│ ", bottom, 16, 12},
        {BUTTON_FONTS, top, " │ Fonts... │ ", bottom, 12, 12},
        {BUTTON_ZOOM, top, " │ Zoom...  │ ", bottom, 12, 12},
        {BUTTON_DECIMALS, top, " │ Decimals │ ", bottom, 12, 12},
        {BUTTON_MORE, top, " │  More... │ ", bottom, 13, 13},
        {BUTTON_GO_BACK, top, " │Go back...│ ", bottom, 14, 11},
        {BUTTON_DONE, top, " │   Done   │ ", bottom, 14, 14},
        {BUTTON_YES, "┌────────┐", "│  Yes   │", "└────────┘", 13, 13},
        {BUTTON_NO, "┌────────┐", "│   No   │", "└────────┘", 14, 14},
        {BUTTON_DONT_QUIT, "┌──────────┐", "│Don't Quit│", "└──────────┘", 11, 12},
    };
    for (const FaceCase& c : cases) {
        // The faces land on the same cells, so without this an outline left by the button before
        // could hide one that was not drawn.
        FillRect(1, 1, 80, 25, 0, 0);
        DrawButton(c.face, 10, 5, 14, 3, 11);
        const int first = ButtonFirstColumn(c.face, 10);
        const int last = ButtonLastColumn(c.face, 10);
        EXPECT_EQ(Cells(5, first, last), c.top) << c.middle;
        EXPECT_EQ(Cells(6, first, last), c.middle) << c.middle;
        EXPECT_EQ(Cells(7, first, last), c.bottom) << c.middle;
        EXPECT_EQ(ButtonHotColumn(c.face, 10), c.hotColumn) << c.middle;
        EXPECT_EQ(AttrAt(c.hotColumn, 6), Attr(11, 3)) << c.middle;
        // Column 11 is the first cell inside the frame and normally shows the plain text colour.
        // In Don't Quit the hot D stands there, so column 12 is looked at instead.
        EXPECT_EQ(AttrAt(c.hotColumn == 11 ? 12 : 11, 6), Attr(14, 3)) << c.middle;
        EXPECT_EQ(Screen().cursorColumn, c.cursorColumn) << c.middle;
        EXPECT_EQ(Screen().cursorRow, 6) << c.middle;
    }
    // Save as... shows its hot letter in lower case, and answers to A.
    EXPECT_EQ(ButtonHotKey(BUTTON_SAVE_AS), 'A');
}

TEST_F(PushButtonTest, DefaultButtonColoursByDisplay) {
    // The colours are read from the scheme that the set-up made for a colour display.
    Control ok;
    ok.textColor = SlotColor(SLOT_DIALOG_TEXT);
    ok.focusBackColor = SlotColor(SLOT_DIALOG_FOCUS_BACK);
    ok.hotColor = SlotColor(SLOT_DIALOG_HOT);
    int text = 0, back = 0, hot = 0;
    DefaultButtonColors(ok, true, text, back, hot);
    EXPECT_EQ((std::vector<int>{text, back, hot}), (std::vector<int>{14, 4, 14}));
    DefaultButtonColors(ok, false, text, back, hot);
    EXPECT_EQ((std::vector<int>{text, back, hot}), (std::vector<int>{4, 7, 11}));
    // The control is not refilled after the switch and still holds its colour values, such as 14
    // for the text. The 0 and 7 expected below therefore cannot be copied from it; focus just
    // swaps the two.
    SetUpScreen(false);
    DefaultButtonColors(ok, true, text, back, hot);
    EXPECT_EQ((std::vector<int>{text, back, hot}), (std::vector<int>{0, 7, 0}));
    DefaultButtonColors(ok, false, text, back, hot);
    EXPECT_EQ((std::vector<int>{text, back, hot}), (std::vector<int>{7, 0, 7}));
}

}  // namespace
