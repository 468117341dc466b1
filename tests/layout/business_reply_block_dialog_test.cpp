// The Business Reply Block dialog over the headless screen: opening from
// the design, its links, the permit fields' rules, OK, refusal and Cancel.
#include "layout/business_reply_block_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/layout/layout_fixture.h"
#include "tests/support/shown_errors.h"

namespace {

// The dialog's controls by position. The navigation test lists them as the focus expected at each
// F1.
enum { NUMBER, CITY, STATE, BOX, LINES, LONG_LINES, FONTS, COLORS, OK, CANCEL, HELP };

class BusinessReplyBlockDialogTest : public LayoutDialogTest {
protected:
    void SetUp() override {
        LayoutDialogTest::SetUp();
        std::strcpy(mailpiece.permit.permitNumber, "4410");
        std::strcpy(mailpiece.permit.permitCity, "SPRINGFIELD");
        std::strcpy(mailpiece.permit.permitState, "IL");
        // Selects the middle outline, so Tab from a field has to go to the selected item and not
        // simply to the first one.
        mailpiece.settings.BRMBlockType = BRM_BLOCK_LINES;
        // The layout is computed after the permit data is set and before the design is shown, so
        // the screen starts out matching the mailpiece.
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        ShowDesign();
    }
    void Open(const std::vector<int>& keys) { OpenWithKeys(LAYOUT_REPLY_BLOCK, keys); }
    void OpenInputs(const std::vector<Input>& inputs) { OpenWith(LAYOUT_REPLY_BLOCK, inputs); }
};

TEST_F(BusinessReplyBlockDialogTest, OpensWithThePermitDataAndTheOutlineOfTheDesign) {
    // The help presenter is a lambda without captures, so what it notes has to be static. F1
    // serves as the moment to look at the screen while the dialog is still open.
    static std::string shown;
    static CursorShape cursor;
    static int cursorColumn, cursorRow;
    SetHelpPresenter([](int) {
        shown.clear();
        // Each row ends with a newline, so an expected text is found only if it lies within one
        // row.
        for (int row = 5; row <= 20; ++row) shown += Cells(row, 21, 76) + "\n";
        cursor = Screen().cursorShape;
        cursorColumn = Screen().cursorColumn;
        cursorRow = Screen().cursorRow;
    });
    Open({KEY_F1, KEY_ESC});
    const std::vector<std::string> expected = {
        "LAYOUT - Business Reply Block",
        "Permit Number: 4410   ",
        "Permit City: SPRINGFIELD    ",
        "Permit State: IL",
        "Permit information",
        "Type of outline",
        "( ) │ Box │",
        "(■)  Lines ",
        "( )  Long Lines   ─►",
        "┌─────┐",
        "└─────┘",
        "────────────────",
    };
    for (const std::string& text : expected) EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    EXPECT_EQ(cursor, CURSOR_UNDERLINE);
    // Column 38 is the first cell of the permit number; the click test counts its cells from here.
    EXPECT_EQ(cursorColumn, 38);
    EXPECT_EQ(cursorRow, 7);
}

TEST_F(BusinessReplyBlockDialogTest, EveryKeyOfTheNavigationRules) {
    // Each entry gives its name, the keys pressed and the control that has the focus at each F1
    // among them. Letters typed in a permit field are text, so the entries leave the fields with
    // Tab before they use a hot letter.
    ExpectLinks(LAYOUT_REPLY_BLOCK, {
        {"the focus starts on the number", {KEY_F1}, {NUMBER}},
        {"Tab from a field goes to the selected outline, then round the buttons",
         {KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1,
          KEY_TAB, KEY_F1, KEY_TAB, KEY_F1},
         {LINES, FONTS, COLORS, OK, CANCEL, HELP, NUMBER}},
        {"Tab from the city and the state", {KEY_DOWN, KEY_TAB, KEY_F1, 'y', KEY_DOWN, KEY_TAB, KEY_F1},
         {LINES, LINES}},
        {"Shift+Tab from a field goes to Help",
         {KEY_SHIFT_TAB, KEY_F1, KEY_TAB, KEY_DOWN, KEY_SHIFT_TAB, KEY_F1},
         {HELP, HELP}},
        {"Up and Down cycle through the fields",
         {KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1, KEY_UP, KEY_F1},
         {CITY, STATE, NUMBER, STATE}},
        {"Enter moves through the fields to the outline",
         {KEY_RETURN, KEY_F1, KEY_RETURN, KEY_F1, KEY_RETURN, KEY_F1},
         {CITY, STATE, LINES}},
        {"Ctrl+End goes to the city, Ctrl+Home to the number",
         {KEY_CTRL_END, KEY_F1, KEY_DOWN, KEY_CTRL_HOME, KEY_F1},
         {CITY, NUMBER}},
        {"Up and Down cycle through the outline items",
         {KEY_TAB, KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1, KEY_UP, KEY_F1, KEY_UP, KEY_F1},
         {LONG_LINES, BOX, LONG_LINES, LINES}},
        {"Shift+Tab from an outline item goes to the number",
         {KEY_TAB, KEY_DOWN, KEY_SHIFT_TAB, KEY_F1},
         {NUMBER}},
        {"Shift+Tab from Fonts... goes to the selected outline",
         {KEY_TAB, KEY_DOWN, KEY_TAB, KEY_SHIFT_TAB, KEY_F1},
         {LONG_LINES}},
        {"hot letters only move the focus",
         {KEY_TAB, 'b', KEY_F1, 'y', KEY_TAB, 'g', KEY_F1, 's', KEY_TAB, 'o', KEY_F1, 'o', KEY_F1,
          'r', KEY_F1, 'f', KEY_F1, 'l', KEY_F1, 'n', KEY_F1},
         {BOX, LONG_LINES, OK, OK, COLORS, FONTS, LINES, NUMBER}},
    });
}

TEST_F(BusinessReplyBlockDialogTest, OkStoresWhatWasTypedInUpperCaseAndRedrawsTheBlock) {
    // Del clears each field from its first column; Enter goes on.
    const std::vector<int> clear = {KEY_DEL, KEY_DEL, KEY_DEL, KEY_DEL, KEY_DEL, KEY_DEL,
                                    KEY_DEL, KEY_DEL, KEY_DEL, KEY_DEL, KEY_DEL, KEY_DEL};
    // Enter leads from number to city to state and on to the Lines item. Up then selects Box, o
    // moves the focus to OK and the last Enter presses it.
    Open(Joined({clear, Typed("12345"), {KEY_RETURN}, clear, Typed("new york"), {KEY_RETURN}, clear,
                 Typed("ny"), {KEY_RETURN, KEY_UP, 'o', KEY_RETURN}}));
    EXPECT_STREQ(mailpiece.permit.permitNumber, "12345");
    EXPECT_STREQ(mailpiece.permit.permitCity, "NEW YORK");
    EXPECT_STREQ(mailpiece.permit.permitState, "NY");
    EXPECT_EQ(mailpiece.settings.BRMBlockType, BRM_BLOCK_BOX);
    EXPECT_FALSE(isClean);
    // The line has 40 cells here, so the city is cut after NEW and three dots fill the rest.
    EXPECT_EQ(Cells(11, 23, 62), "FIRST-CLASS MAIL PERMIT NO. 12345 NEW...");
    EXPECT_EQ(Cells(9, 22, 23), "┌─") << "the box outline in the preview";
    ExpectScreenShowsDesign();
}

TEST_F(BusinessReplyBlockDialogTest, LongLinesMakeTheBarsThin) {
    // Starts with thick bars so that the change made by the long lines shows: OK takes the
    // thickness from 188 to 63.
    mailpiece.settings.horizBarThickness = 188;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    ShowDesign();
    ShownErrors shown;
    // Enter on an outline item accepts the dialog at once, without going to OK first.
    Open({KEY_TAB, KEY_DOWN, KEY_RETURN});
    EXPECT_TRUE(shown.empty()) << shown.Joined();
    EXPECT_EQ(mailpiece.settings.BRMBlockType, BRM_BLOCK_LONG_LINES);
    EXPECT_EQ(mailpiece.settings.horizBarThickness, 63);
    EXPECT_EQ(Cells(9, 64, 68), "▀▀▀▀▀") << "the long lines";
    EXPECT_EQ(Cells(10, 69, 75), "▀▀▀▀▀▀▀") << "thin bars";
    ExpectScreenShowsDesign();
}

// What the screen showed at each F1.
std::vector<std::string>& Seen() {
    // Shared by several tests, so each one clears it before it opens the dialog.
    static std::vector<std::string> seen;
    return seen;
}

TEST_F(BusinessReplyBlockDialogTest, TheCityScrollsFifteenOfTwentyCharacters) {
    Seen().clear();
    // The field shows 15 cells, columns 36 to 50, of a text that can be longer.
    SetHelpPresenter([](int) { Seen().push_back(Cells(8, 36, 50)); });
    const std::vector<int> clear(12, KEY_DEL);
    Open(Joined({{KEY_CTRL_END}, clear, Typed("abcdefghijklmnopqrstuvwxyz"),
                 {KEY_F1, KEY_HOME, KEY_F1, KEY_RETURN, KEY_RETURN, 'o', KEY_RETURN}}));
    // Twenty characters at the most: the ones typed after them are refused,
    // and the cursor stands after the twentieth.
    EXPECT_STREQ(mailpiece.permit.permitCity, "ABCDEFGHIJKLMNOPQRST");
    // With the cursor after the twentieth letter the window shows letters 7 to 20, G to T, and the
    // blank cell under the cursor. Home scrolls back to the first 15.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"GHIJKLMNOPQRST ", "ABCDEFGHIJKLMNO"}));
    // 26 letters typed less 20 kept makes six refusals. The twelfth Del finds the eleven letters
    // of SPRINGFIELD already gone and rings no bell.
    EXPECT_EQ(console_->bellCount, 6);
}

// The permit fields name their own keys on row 25; the outline its kind's.
TEST_F(BusinessReplyBlockDialogTest, Row25NamesThePermitFieldsKeys) {
    Seen().clear();
    SetHelpPresenter([](int) { Seen().push_back(Cells(25, 16, 43)); });
    // Three Enters pass through city and state to the outline, so the hints are read once in a
    // field and once on an outline item.
    Open({KEY_F1, KEY_RETURN, KEY_RETURN, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Up/Down:field  Enter:next   ", "Up/Down:choose  Tab:next    "}));
}

TEST_F(BusinessReplyBlockDialogTest, TheStateHasNoInsertModeAndKeepsItsUnderline) {
    struct Seen {
        int insert;
        CursorShape cursor;
    };
    static std::vector<Seen> seen;
    seen.clear();
    SetHelpPresenter([](int) { seen.push_back({insertMode, Screen().cursorShape}); });
    // The first two F1s follow Ins in the number field. Up goes round to the state, where two more
    // follow. The first w meets a full IL and is refused, the two Dels empty the field, w and i go
    // in, and x is refused.
    Open({KEY_INS, KEY_F1, KEY_INS, KEY_F1, KEY_UP, KEY_INS, KEY_F1, KEY_INS, KEY_F1, 'w', KEY_DEL,
          KEY_DEL, 'w', 'i', 'x', KEY_RETURN, 'o', KEY_RETURN});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].insert, 0) << "Ins in the number switches to overwrite";
    EXPECT_EQ(seen[0].cursor, CURSOR_BLOCK);
    EXPECT_EQ(seen[1].insert, 1);
    EXPECT_EQ(seen[1].cursor, CURSOR_UNDERLINE);
    for (int i : {2, 3}) {
        EXPECT_EQ(seen[i].insert, 1) << "Ins does nothing in the state";
        EXPECT_EQ(seen[i].cursor, CURSOR_UNDERLINE);
    }
    // Full, the state refuses a letter until one is deleted.
    EXPECT_STREQ(mailpiece.permit.permitState, "WI");
    // One bell for the first w and one for the x; Ins in the state rings none.
    EXPECT_EQ(console_->bellCount, 2);
}

TEST_F(BusinessReplyBlockDialogTest, ClicksPlaceTheCursorAndChooseTheOutlineByItsPicture) {
    // A click on the number's third cell, a typed 9 there, a click on the
    // long lines' picture, then OK by a click.
    OpenInputs({Click(40, 7), {'9'}, Click(60, 15), Click(27, 18)});
    // Column 40 is two cells past the start of the field, so the 9 is inserted between 44 and 10.
    EXPECT_STREQ(mailpiece.permit.permitNumber, "44910");
    EXPECT_EQ(mailpiece.settings.BRMBlockType, BRM_BLOCK_LONG_LINES);
    ExpectScreenShowsDesign();
}

TEST_F(BusinessReplyBlockDialogTest, ARefusedOkKeepsTheDialogOpenAndTheDesignAsItWas) {
    // Gives the mailpiece a design that the layout refuses, so that OK fails. The text to compare
    // with is taken after this, not before.
    MakeTooLong();
    const std::string before = DesignText();
    isClean = true;
    ShownErrors shown;
    static int refusalsSeen = 0;
    // The initializer of a static runs just once in the process, so the value is set again for a
    // repeated run.
    refusalsSeen = 0;
    // Not a count: it becomes 1 if a dialog's controls are still active when F1 is pressed.
    SetHelpPresenter([](int) { refusalsSeen = static_cast<int>(ActiveControls()[0] != nullptr); });
    // Changes the number to 8410 and the outline to Long Lines before OK, so a refusal that kept
    // either change would show in the design text.
    Open({KEY_DEL, '8', KEY_TAB, KEY_DOWN, 'o', KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(shown.size(), 1u) << "the layout's refusal";
    EXPECT_EQ(refusalsSeen, 1) << "still open after the refusal";
    EXPECT_EQ(DesignText(), before);
    EXPECT_TRUE(isClean);
}

TEST_F(BusinessReplyBlockDialogTest, CancelAndEscChangeNothingAndLeaveTheScreenAsItWas) {
    // Each way makes an edit before it leaves, so there is something to discard. The first one
    // tabs out of the field before c, which would otherwise be typed into the number.
    const std::vector<std::vector<Input>> ways = {
        {{KEY_DEL}, {'9'}, {KEY_TAB}, {KEY_DOWN}, {'c'}, {KEY_RETURN}},
        {{KEY_DEL}, {'9'}, {KEY_ESC}},
        {{KEY_DEL}, {'9'}, {KEY_ALT_F4}},
        {{KEY_DOWN}, {'x'}, Click(21, 5)},  // the close box
    };
    for (const std::vector<Input>& inputs : ways) {
        FocusControl(FileTitle());
        SetUiMode(UI_MENU_BAR);
        const std::string design = DesignText();
        DispatchSurfaceKey(Press(KEY_F10));
        // Taken just before the dialog opens, after the focus and menu mode are set again, so that
        // each round compares with its own starting screen.
        const std::vector<Cell> screen = AllCells();
        OpenWith(LAYOUT_REPLY_BLOCK, inputs);
        EXPECT_EQ(DesignText(), design);
        EXPECT_TRUE(isClean);
        EXPECT_EQ(FirstDifference(screen, AllCells()), "");
    }
}

TEST_F(BusinessReplyBlockDialogTest, ColorsAndFontsStayAfterCancel) {
    // Colors...: the third element (the outline), its ink Down once, OK;
    // Fonts...: the permit text (the second element) Bold; then Esc.
    Open({KEY_TAB, 'r', KEY_RETURN, KEY_DOWN, KEY_DOWN, KEY_TAB, KEY_DOWN, KEY_RETURN, 'f',
          KEY_RETURN, KEY_DOWN, KEY_TAB, KEY_TAB, KEY_DOWN, KEY_RETURN, KEY_ESC});
    EXPECT_EQ(mailpiece.outline.ink, 1);
    // The element before the outline in the list must keep its ink; this catches a change made to
    // the wrong one.
    EXPECT_EQ(mailpiece.brmText.ink, 0);
    EXPECT_EQ(mailpiece.permit.line.style, STYLE_BOLD);
    EXPECT_FALSE(isClean);
    // The low four bits of a cell's attribute hold its ink.
    EXPECT_EQ(AttrAt(22, 9) & 15, 1) << "the outline redrawn in its new ink";
    ExpectScreenShowsDesign();
}

TEST_F(BusinessReplyBlockDialogTest, APictureTakesTheLookOfItsItem) {
    Open({KEY_F1, KEY_TAB, KEY_F1, KEY_DOWN, KEY_F1, KEY_ESC});
    // Three F1s make three snapshots; without them all, the loop below would read past the end.
    ASSERT_EQ(snaps().size(), 3u);
    const std::uint8_t normal = Attr(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK));
    // The focused look uses the focus background colour as the ink, on the dialog's ordinary
    // background.
    const std::uint8_t focused = Attr(SlotColor(SLOT_DIALOG_FOCUS_BACK), SlotColor(SLOT_DIALOG_BACK));
    // Box (58,7), Lines (58,10), Long Lines (58,13) at each F1: the focus
    // on the number, then on Lines, then on Long Lines.
    const std::uint8_t expected[3][3] = {
        {normal, normal, normal}, {normal, focused, normal}, {normal, normal, focused}};
    // The row of the expected table is the F1 and the column is the picture, so at most one
    // picture has the focused look at a time.
    for (int snap = 0; snap < 3; ++snap) {
        EXPECT_EQ(SnapAttr(snaps()[snap], 58, 7), expected[snap][0]) << snap;
        EXPECT_EQ(SnapAttr(snaps()[snap], 58, 10), expected[snap][1]) << snap;
        EXPECT_EQ(SnapAttr(snaps()[snap], 58, 13), expected[snap][2]) << snap;
        EXPECT_EQ(SnapCells(snaps()[snap], 8, 58, 58), "│") << "the label leaves the box whole";
    }
}

}  // namespace
