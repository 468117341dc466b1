// The Return Address and POSTAGE WILL BE PAID dialogs over the headless
// screen, opened from the layout menu.
#include <gtest/gtest.h>

#include "layout/postage_paid_dialog.h"
#include "layout/return_address_dialog.h"
#include "tests/layout/layout_fixture.h"
#include "tests/support/shown_errors.h"

namespace {

// The first three are item numbers, not line counts: THREE is item 1 and stores 3, FOUR is item 2
// and stores 4.
enum { NONE, THREE, FOUR, COLORS, OK, CANCEL, HELP };
// The paid-line dialog counts its own items from 0, so PAID_OK is 2 where OK is 4.
enum { PAID_FONTS, PAID_COLORS, PAID_OK, PAID_CANCEL, PAID_HELP };

// Adds no setup: the tests name the menu entry themselves, since two dialogs share this fixture,
// and they start from a design without return address lines.
class ReturnAndPaidTest : public LayoutDialogTest {};

TEST_F(ReturnAndPaidTest, WithNoLinesColorsCannotBeReached) {
    // With None selected, Tab and Shift+Tab pass over Colors... and its letter does nothing. Once
    // 3 is pressed, r reaches it, and Shift+Tab from OK stops there before going on to THREE. Up
    // from None wraps to FOUR.
    ExpectLinks(LAYOUT_RET_ADDRESS, {
        {"None focused; Tab to OK", {KEY_F1, KEY_TAB, KEY_F1, KEY_SHIFT_TAB, KEY_F1},
         {NONE, OK, NONE}},
        {"no hot letter", {'r', KEY_F1}, {NONE}},
        {"Help's Tab goes to the selection", {KEY_SHIFT_TAB, KEY_TAB, KEY_F1}, {NONE}},
        {"three lines make it available at once",
         {'3', 'r', KEY_F1, KEY_TAB, KEY_F1, KEY_SHIFT_TAB, KEY_F1, KEY_SHIFT_TAB, KEY_F1},
         {COLORS, OK, COLORS, THREE}},
        {"Up and Down cycle", {KEY_UP, KEY_F1, KEY_UP, KEY_F1, KEY_UP, KEY_F1}, {FOUR, THREE, NONE}},
    });
    FocusTrail().clear();
    OpenWith(LAYOUT_RET_ADDRESS, {Click(60, 12), {KEY_F1}, {KEY_ESC}});
    EXPECT_EQ(FocusTrail(), std::vector<int>{NONE}) << "a click on Colors... does nothing";
    snaps().clear();
    // One snapshot with None and one after 4 is pressed, so the same cell is seen greyed and then
    // available without an OK between.
    OpenWithKeys(LAYOUT_RET_ADDRESS, {KEY_F1, '4', KEY_F1, KEY_ESC});
    const std::uint8_t dim = Attr(SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_BACK));
    EXPECT_EQ(SnapAttr(snaps()[0], 58, 12), dim);
    EXPECT_NE(SnapAttr(snaps()[1], 58, 12), dim);
}

TEST_F(ReturnAndPaidTest, ReturnLinesOkDrawsTheLines) {
    OpenWithKeys(LAYOUT_RET_ADDRESS, {KEY_UP, KEY_RETURN});
    EXPECT_EQ(mailpiece.settings.returnAddressLines, 4);
    EXPECT_FALSE(isClean);
    // One row for each of the four lines. Columns 20 and 21 lie left of the dialog.
    for (int row = 5; row <= 8; ++row) EXPECT_EQ(Cells(row, 20, 21), "──") << row;
    EXPECT_EQ(Cells(8, 20, 22), "───") << "the fourth line, partly under the dialog";
    ExpectScreenShowsDesign();
    // From 4 back to None; Cancel after a change of the selection keeps 4.
    OpenWithKeys(LAYOUT_RET_ADDRESS, {'n', KEY_ESC});
    // The selection had moved to None, but Escape stores nothing; the next opening stores 0
    // through Return.
    EXPECT_EQ(mailpiece.settings.returnAddressLines, 4);
    OpenWithKeys(LAYOUT_RET_ADDRESS, {'n', KEY_RETURN});
    EXPECT_EQ(mailpiece.settings.returnAddressLines, 0);
    EXPECT_EQ(Cells(5, 20, 38), std::string(19, ' '));
    ExpectScreenShowsDesign();
}

TEST_F(ReturnAndPaidTest, ReturnLinesColorsRedrawUnderTheDialog) {
    // Set directly, because Colors... cannot be reached while the design has no lines.
    mailpiece.settings.returnAddressLines = 4;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    ShowDesign();
    // Colors... (chooser at 23,10), Down to Red, OK; then Cancel.
    OpenWithKeys(LAYOUT_RET_ADDRESS, {'r', KEY_RETURN, KEY_DOWN, KEY_RETURN, KEY_F1, KEY_ESC});
    // Escape closed the dialog afterwards, yet the ink stays: the chooser's own OK puts it into
    // the design.
    EXPECT_EQ(mailpiece.returnAddress.ink, 1);
    ASSERT_EQ(snaps().size(), 1u);
    // Column 20 is outside the dialog, so the new colour can be seen while the dialog is still
    // open.
    EXPECT_EQ(SnapAttr(snaps()[0], 20, 5) & 15, 1) << "redrawn at once";
    EXPECT_NE(SnapCells(snaps()[0], 8, 26, 69).find("LAYOUT - Return Address"), std::string::npos)
        << "the dialog stays whole over the redraw";
    // This cell was covered during the redraw. Closing the dialog must bring up the redrawn line,
    // not the cells as they were when it opened.
    EXPECT_EQ(AttrAt(30, 8) & 15, 1) << "the line under the dialog after it closed";
    ExpectScreenShowsDesign();
}

TEST_F(ReturnAndPaidTest, ReturnLinesRefusal) {
    MakeTooLong();
    const std::string before = DesignText();
    ShownErrors shown;
    OpenWithKeys(LAYOUT_RET_ADDRESS, {'3', KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(shown.size(), 1u);
    // The F1 follows the refused Return, so the dialog is still open with three lines selected,
    // though the design keeps its old count.
    EXPECT_EQ(FocusTrail(), std::vector<int>{THREE});
    EXPECT_EQ(DesignText(), before);
}

TEST_F(ReturnAndPaidTest, PaidLineLinksAndItsOkAndCancelJustClose) {
    // Five items make the round: after OK, two more Tabs pass Cancel and Help and a third is back
    // at Fonts....
    ExpectLinks(LAYOUT_PAID_LINE, {
        {"Fonts... first, Tab round",
         {KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_TAB, KEY_F1},
         {PAID_FONTS, PAID_COLORS, PAID_OK, PAID_FONTS}},
        {"Shift+Tab back", {KEY_SHIFT_TAB, KEY_F1, KEY_SHIFT_TAB, KEY_F1}, {PAID_HELP, PAID_CANCEL}},
    });
    const std::string before = DesignText();
    OpenWithKeys(LAYOUT_PAID_LINE, {'o', KEY_RETURN});
    EXPECT_EQ(DesignText(), before);
    EXPECT_TRUE(isClean);
    ExpectScreenShowsDesign();
}

TEST_F(ReturnAndPaidTest, PaidLineColorsAndFontsGoIntoTheDesignAtOnce) {
    // Colors... at 23,7: Down twice (Blue), OK; the dialog is then cancelled.
    OpenWithKeys(LAYOUT_PAID_LINE, {'r', KEY_RETURN, KEY_DOWN, KEY_DOWN, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(mailpiece.postagePaid.ink, 2);
    EXPECT_FALSE(isClean);
    ASSERT_EQ(snaps().size(), 1u);
    // An ink's number is not its screen colour: ink 2 is drawn in colour 3, while ink 1 in the
    // tests above was drawn in colour 1.
    EXPECT_EQ(SnapAttr(snaps()[0], 23, 13) & 15, 3) << "the line in blue's colour at once";
    EXPECT_NE(SnapCells(snaps()[0], 5, 28, 73).find("LAYOUT - POSTAGE WILL BE PAID..."),
              std::string::npos);
    EXPECT_EQ(AttrAt(30, 13) & 15, 3) << "and after the dialog closed";
    ExpectScreenShowsDesign();
    // Fonts... at 26,7: the font list Down once, Styles Down once, OK.
    OpenWithKeys(LAYOUT_PAID_LINE, {KEY_RETURN, KEY_DOWN, KEY_TAB, KEY_DOWN, KEY_RETURN, KEY_ESC});
    // Fonts... has the focus when the dialog opens, so the first Return opened it. The style is
    // kept although the dialog itself was then left with Escape.
    EXPECT_EQ(mailpiece.postagePaid.line.style, STYLE_BOLD);
}

}  // namespace
