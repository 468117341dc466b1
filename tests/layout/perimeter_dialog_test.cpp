// The Perimeter Options dialog over the headless screen, opened from the
// layout menu: five Yes/No rows, each answering its question's letter.
#include "layout/perimeter_dialog.h"

#include <gtest/gtest.h>

#include "tests/layout/layout_fixture.h"
#include "tests/support/shown_errors.h"

namespace {

// Item numbers as the focus trail reports them. The answers come in pairs, so row r has Yes at 2r
// and No at 2r + 1 (BLEED_NO is 9), and the buttons follow from OK = 10. The order has to match
// the dialog's items.
enum {
    TRIM_YES, TRIM_NO, CORNER_YES, CORNER_NO, REGISTRATION_YES, REGISTRATION_NO,
    ID_YES, ID_NO, BLEED_YES, BLEED_NO, OK, CANCEL, HELP,
};

class PerimeterDialogTest : public LayoutDialogTest {
protected:
    // Starts from a mix of Yes and No, which the expected answers and focus items below depend on.
    // The layout is computed before the design is shown, so the screen agrees with the settings;
    // if that fails, the ASSERT keeps the test body from running.
    void SetUp() override {
        LayoutDialogTest::SetUp();
        MailpieceSettings& s = mailpiece.settings;
        s.trimMarks = 1;
        s.cornerMarks = 0;
        s.registrationMarks = 1;
        s.idText = 0;
        s.bleed = 0;
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        ShowDesign();
    }
    void Open(const std::vector<int>& keys) { OpenWithKeys(LAYOUT_PERIM_OPTS, keys); }
};

TEST_F(PerimeterDialogTest, OpensWithTheAnswersOfTheDesign) {
    Open({KEY_F1, KEY_ESC});
    // KEY_F1 among the keys takes a snapshot and notes the focused item, so this is the screen
    // while the dialog was still open.
    const std::vector<Cell>& snap = snaps()[0];
    EXPECT_NE(SnapCells(snap, 5, 22, 71).find("LAYOUT - Perimeter Options"), std::string::npos);
    const char* questions[] = {"Create trim marks?", "Create corner marks?",
                               "Create registration marks?", "Create ID text?",
                               "Create 1/4-inch bleed area?"};
    const char* answers[] = {"(■) Yes   ( ) No", "( ) Yes   (■) No", "(■) Yes   ( ) No",
                             "( ) Yes   (■) No", "( ) Yes   (■) No"};
    // The questions start at column 24 and "Create " takes seven cells, so 31 is the letter after
    // it. Corner marks answer to the n at 24 + 10, since c belongs to Cancel, and the b of "bleed"
    // is at 24 + 16.
    const int hotColumns[] = {31, 34, 31, 31, 40};
    for (int row = 0; row < 5; ++row) {
        const std::string question = questions[row];
        EXPECT_EQ(SnapCells(snap, 7 + row, 24, 23 + static_cast<int>(question.size())), question);
        EXPECT_EQ(SnapCells(snap, 7 + row, 54, 69), answers[row]) << row;
        // SnapAttr takes the column before the row, the reverse of SnapCells.
        EXPECT_EQ(SnapAttr(snap, hotColumns[row], 7 + row),
                  Attr(SlotColor(SLOT_DIALOG_HOT), SlotColor(SLOT_DIALOG_BACK)))
            << row;
    }
    EXPECT_EQ(FocusTrail(), std::vector<int>{TRIM_YES});
}

TEST_F(PerimeterDialogTest, Links) {
    // A case gives its name, its keys and the item expected at each F1. In the first, Down passes
    // CORNER_NO, REGISTRATION_YES, ID_NO and BLEED_NO, then wraps to TRIM_YES. Shift+Tab from OK
    // lands on the trim row, even when Tab left from another.
    ExpectLinks(LAYOUT_PERIM_OPTS, {
        {"Up and Down go to the current answer of the next row, wrapping",
         {KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1, KEY_DOWN, KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1, KEY_UP,
          KEY_F1},
         {CORNER_NO, REGISTRATION_YES, BLEED_NO, TRIM_YES, BLEED_NO}},
        {"Tab from any item to OK, Shift+Tab to Help",
         {KEY_DOWN, KEY_TAB, KEY_F1, KEY_SHIFT_TAB, KEY_F1, KEY_DOWN, KEY_SHIFT_TAB, KEY_F1},
         {OK, TRIM_YES, HELP}},
        {"Help's Tab goes to the trim row", {KEY_SHIFT_TAB, KEY_TAB, KEY_F1}, {TRIM_YES}},
        {"a hot letter goes to its row's current answer",
         {'b', KEY_F1, 'n', KEY_F1, 'i', KEY_F1, 'r', KEY_F1, 't', KEY_F1},
         {BLEED_NO, CORNER_NO, ID_NO, REGISTRATION_YES, TRIM_YES}},
        {"Left and Right toggle, and the letter follows the answer",
         {'b', KEY_RIGHT, KEY_F1, KEY_RIGHT, KEY_F1, KEY_LEFT, 't', 'b', KEY_F1},
         {BLEED_YES, BLEED_NO, BLEED_YES}},
        {"buttons' letters", {'o', KEY_F1, 'c', KEY_F1, 'h', KEY_F1}, {OK, CANCEL, HELP}},
    });
}

TEST_F(PerimeterDialogTest, BleedYesStores250AndDrawsTheBleed) {
    // Blank beforehand, so the shading found there later must come from the bleed.
    ASSERT_EQ(Cells(4, 30, 33), "    ");
    Open({'b', KEY_RIGHT, KEY_RETURN});
    EXPECT_EQ(mailpiece.settings.bleed, 250);
    EXPECT_EQ(mailpiece.settings.trimMarks, 1);
    EXPECT_EQ(mailpiece.settings.cornerMarks, 0);
    EXPECT_FALSE(isClean);
    EXPECT_EQ(Cells(4, 30, 33), "░░░░") << "the bleed round the paper";
    // The newlines make 250 a whole line of the design, so a longer number containing it does not
    // match.
    EXPECT_NE(DesignText().find("\n250\n"), std::string::npos);
    ExpectScreenShowsDesign();
    // And No takes it away again, with every other answer swapped by mouse.
    OpenWith(LAYOUT_PERIM_OPTS, {Click(66, 7), Click(56, 8), Click(66, 9), Click(56, 10),
                                 Click(66, 11), Click(27, 15)});
    // Column 56 lies in the Yes mark and 66 in the No mark, so trim, corner, registration and ID
    // go from 1, 0, 1, 0 to 0, 1, 0, 1.
    const MailpieceSettings& s = mailpiece.settings;
    EXPECT_EQ(s.trimMarks, 0);
    EXPECT_EQ(s.cornerMarks, 1);
    EXPECT_EQ(s.registrationMarks, 0);
    EXPECT_EQ(s.idText, 1);
    EXPECT_EQ(s.bleed, 0);
    ExpectScreenShowsDesign();
}

TEST_F(PerimeterDialogTest, CancelAndRefusalChangeNothing) {
    const std::string before = DesignText();
    const std::vector<Cell> screen = AllCells();
    Open({'b', KEY_RIGHT, 'n', KEY_LEFT, 'c', KEY_RETURN});
    EXPECT_EQ(DesignText(), before);
    EXPECT_TRUE(isClean);
    MakeTooLong();
    // Taken after MakeTooLong, because the refused OK must leave the design as that call left it.
    const std::string tooLong = DesignText();
    ShownErrors shown;
    Open({'b', KEY_RIGHT, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(shown.size(), 1u);
    // The one F1 comes after the refused Return, and the focus is still on the new answer.
    EXPECT_EQ(FocusTrail(), std::vector<int>{BLEED_YES}) << "still open";
    EXPECT_EQ(DesignText(), tooLong);
}

}  // namespace
