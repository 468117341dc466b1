// The FIM dialog over the headless screen, opened from the layout menu.
#include "layout/fim_dialog.h"

#include <gtest/gtest.h>

#include "tests/layout/layout_fixture.h"
#include "tests/support/shown_errors.h"

namespace {

// Drives the FIM dialog with inputs queued before the Enter that opens it, so a list of inputs has
// to end with something that closes the dialog. F1 stores the screen in snaps() and the focused
// control's index in FocusTrail(). The enumerators here are those indexes, so their order must
// match the dialog's control list. Tests then compare the trail, the snapshots, the stored design
// and the screen left behind.
enum { AT_TOP, ABOVE_TOP, BELOW_TOP, COLORS, ZOOM, OK, CANCEL, HELP };

class FimDialogTest : public LayoutDialogTest {
protected:
    void Open(const std::vector<int>& keys) { OpenWithKeys(LAYOUT_FIM, keys); }
};

TEST_F(FimDialogTest, OpensOnThePositionOfTheDesign) {
    // A position other than the first row, so that the focus and the mark can only come from the
    // design.
    mailpiece.settings.fimPosition = FIM_BELOW_TOP;
    Open({KEY_F1, KEY_ESC});
    ASSERT_EQ(snaps().size(), 1u);
    const std::vector<Cell>& snap = snaps()[0];
    EXPECT_NE(SnapCells(snap, 8, 22, 70).find("LAYOUT - FIM Bar Code"), std::string::npos);
    EXPECT_EQ(SnapCells(snap, 10, 24, 50), "┌ Position of FIM bar code ");
    EXPECT_EQ(SnapCells(snap, 11, 26, 51), "( ) At top of mailpiece   ");
    EXPECT_EQ(SnapCells(snap, 13, 26, 51), "(■) Below top of mailpiece");
    EXPECT_EQ(FocusTrail(), std::vector<int>{BELOW_TOP});
}

TEST_F(FimDialogTest, Links) {
    // Each case opens the dialog anew with the design still at the top position, so the trails
    // start from AT_TOP. The three positions are one Tab stop: six Tabs visit the five buttons and
    // return to AT_TOP, while Up from AT_TOP wraps to BELOW_TOP.
    ExpectLinks(LAYOUT_FIM, {
        {"Tab goes round from the selected position",
         {KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1,
          KEY_TAB, KEY_F1},
         {COLORS, ZOOM, OK, CANCEL, HELP, AT_TOP}},
        {"Shift+Tab from a position goes to Help", {KEY_DOWN, KEY_SHIFT_TAB, KEY_F1}, {HELP}},
        {"Up and Down cycle, wrapping",
         {KEY_UP, KEY_F1, KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1},
         {BELOW_TOP, AT_TOP, ABOVE_TOP}},
        {"Tab comes back to the selection", {KEY_DOWN, KEY_TAB, KEY_SHIFT_TAB, KEY_F1}, {ABOVE_TOP}},
        {"hot letters", {'b', KEY_F1, 'a', KEY_F1, 'z', KEY_F1, 't', KEY_F1, 'r', KEY_F1},
         {BELOW_TOP, ABOVE_TOP, ZOOM, AT_TOP, COLORS}},
    });
}

TEST_F(FimDialogTest, OkStoresThePositionAndCancelNothing) {
    Open({KEY_DOWN, KEY_DOWN, KEY_ESC});
    EXPECT_EQ(mailpiece.settings.fimPosition, FIM_AT_TOP);
    EXPECT_TRUE(isClean);
    // One Down gives ABOVE_TOP only if the dialog starts at AT_TOP again; had the cancelled
    // BELOW_TOP survived, Down would have wrapped to AT_TOP.
    Open({KEY_DOWN, KEY_RETURN});
    EXPECT_EQ(mailpiece.settings.fimPosition, FIM_ABOVE_TOP);
    EXPECT_FALSE(isClean);
    ExpectScreenShowsDesign();
    // A click on an item's row beyond its label chooses it; OK by a click.
    OpenWith(LAYOUT_FIM, {Click(50, 13), Click(28, 18)});
    EXPECT_EQ(mailpiece.settings.fimPosition, FIM_BELOW_TOP);
}

TEST_F(FimDialogTest, ARefusalKeepsTheDialogOpenAndTheDesign) {
    MakeTooLong();
    // Taken after the length is made too long, so that length is part of what the refusal must
    // leave alone.
    const std::string before = DesignText();
    ShownErrors shown;
    // The F1 after Enter is recorded only if the refused OK left the dialog running; Esc then
    // closes it.
    Open({KEY_DOWN, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(FocusTrail(), std::vector<int>{ABOVE_TOP}) << "still open";
    EXPECT_EQ(DesignText(), before);
}

TEST_F(FimDialogTest, ZoomOpensOverTheDialogAndComesBackToIt) {
    // The first F1 and Esc go to the zoom, the second pair to the dialog under it.
    Open({'z', KEY_RETURN, KEY_F1, KEY_ESC, KEY_F1, KEY_ESC});
    ASSERT_EQ(snaps().size(), 2u);
    EXPECT_NE(SnapCells(snaps()[0], 5, 5, 53).find("FIM Bar Code - Zoom"), std::string::npos);
    EXPECT_NE(SnapCells(snaps()[0], 7, 6, 52).find("\"FIM C\""), std::string::npos);
    EXPECT_EQ(FocusTrail()[1], ZOOM) << "back in the dialog on Zoom...";
    EXPECT_NE(SnapCells(snaps()[1], 8, 22, 70).find("LAYOUT - FIM Bar Code"), std::string::npos);
    // Columns 5 to 20 lie left of the dialog, so its second snapshot must already match the screen
    // seen after everything has closed.
    EXPECT_EQ(SnapCells(snaps()[1], 7, 5, 20), Cells(7, 5, 20)) << "the zoom's cells are gone";
}

TEST_F(FimDialogTest, ColorsChangesTheInkAtOnceAndCancelKeepsIt) {
    // Colors..., then Down twice in the Colors list (Black, Red, Blue), OK.
    Open({'r', KEY_RETURN, KEY_DOWN, KEY_DOWN, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(mailpiece.fim.ink, 2);
    ASSERT_EQ(snaps().size(), 1u);
    // The low four bits of an attribute are the text colour. Row 5 is above the dialog's window,
    // so the preview can be read there while the dialog is still open.
    EXPECT_EQ(SnapAttr(snaps()[0], 57, 5) & 15, 3) << "the FIM in ink 2's colour at once";
    EXPECT_EQ(AttrAt(57, 5) & 15, 3) << "kept after Cancel";
    ExpectScreenShowsDesign();
}

TEST_F(FimDialogTest, OutOfMemoryOpeningCloseItOrItsZoomAsCancel) {
    // The item gets the focus before the screen is copied, because OpenWith leaves it focused and
    // the two screens are compared at the end.
    DispatchSurfaceKey(Press(KEY_F10));
    DispatchSurfaceKey(Press('f'));
    const std::vector<Cell> screen = AllCells();
    const std::string before = DesignText();
    {
        // The window is saved, then the first control cannot be made.
        ShownErrors shown;
        // One allocation passes and the next one fails; the call with 0, 0 ends the failures.
        FailAllocationsForTesting(1, 1);
        // No inputs are queued, because the dialog fails before it would read one and leftover
        // keys would reach the next dialog.
        Open({});
        FailAllocationsForTesting(0, 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], MessageText(1));
    }
    {
        // The dialog's window and eight controls, then the zoom's window
        // fails: the dialog closes as after Cancel, with a position chosen.
        ShownErrors shown;
        FailAllocationsForTesting(9, 1);
        // No Esc follows: the zoom's failure has to close the dialog itself, and the ABOVE_TOP
        // chosen by Down must not be stored.
        Open({KEY_DOWN, 'z', KEY_RETURN});
        FailAllocationsForTesting(0, 0);
        EXPECT_EQ(shown.size(), 1u) << "the zoom's failure";
    }
    EXPECT_EQ(DesignText(), before);
    EXPECT_TRUE(isClean);
    EXPECT_EQ(FirstDifference(screen, AllCells()), "") << "nothing of either window is left";
}

}  // namespace
