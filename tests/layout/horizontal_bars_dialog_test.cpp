// The Horizontal Bars dialog over the headless screen, opened from the
// layout menu: the thickness of the design, and the greyed items under
// long lines.
#include "layout/horizontal_bars_dialog.h"

#include <gtest/gtest.h>

#include "tests/layout/layout_fixture.h"
#include "tests/support/shown_errors.h"

namespace {

// Drives the Horizontal Bars dialog from the layout menu for two kinds of reply block: with a box
// the three thicknesses can be chosen, with long lines they are greyed and the focus starts on
// Colors. SetDesign puts block type and thickness into the design before the dialog opens. The
// enumerators are the control indexes that F1 records in FocusTrail(), so they must follow the
// dialog's control order. Thickness is in thousandths of an inch, so 1/8 is 125.
enum { THIN, MEDIUM, THICK, COLORS, OK, CANCEL, HELP };

class HorizontalBarsDialogTest : public LayoutDialogTest {
protected:
    void Open(const std::vector<int>& keys) { OpenWithKeys(LAYOUT_HORIZ_BARS, keys); }
    void SetDesign(int blockType, Inch1000 thickness) {
        mailpiece.settings.BRMBlockType = static_cast<std::int16_t>(blockType);
        mailpiece.settings.horizBarThickness = thickness;
        // The layout is computed first because ShowDesign draws the preview from the design as
        // laid out.
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        ShowDesign();
    }
};

TEST_F(HorizontalBarsDialogTest, OpensOnTheThicknessOfTheDesignAndItsLinks) {
    SetDesign(BRM_BLOCK_BOX, 125);
    snaps().clear();
    // Each case starts again on MEDIUM, since Esc stores nothing. Two Tabs without an F1 between
    // them pass over Cancel, which is why it is absent from the second trail.
    ExpectLinks(LAYOUT_HORIZ_BARS, {
        {"the focus on the design's thickness", {KEY_F1}, {MEDIUM}},
        {"Tab round", {KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1},
         {COLORS, OK, HELP, MEDIUM}},
        {"Shift+Tab from an item to Help", {KEY_SHIFT_TAB, KEY_F1}, {HELP}},
        {"Up and Down cycle", {KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1, KEY_UP, KEY_F1}, {THICK, THIN, THICK}},
        {"hot letters", {'n', KEY_F1, 'k', KEY_F1, 'm', KEY_F1}, {THIN, THICK, MEDIUM}},
    });
    ASSERT_FALSE(snaps().empty());
    EXPECT_EQ(SnapCells(snaps()[0], 8, 25, 44), "(■) Medium  (1/8)\"  ");
}

TEST_F(HorizontalBarsDialogTest, OkStoresTheThicknessAndRedrawsTheBars) {
    SetDesign(BRM_BLOCK_BOX, 63);
    // The design is thin, the first item, so Up wraps round to THICK.
    Open({KEY_UP, KEY_RETURN});
    EXPECT_EQ(mailpiece.settings.horizBarThickness, 188);
    EXPECT_FALSE(isClean);
    // Thick bars: every other row, drawn as blanks on the ink's colour.
    EXPECT_EQ(Cells(10, 69, 75), "       ");
    // The high four bits of an attribute are the background colour, which is what shows where a
    // bar is drawn as blanks.
    EXPECT_EQ(AttrAt(69, 9) >> 4, 0) << "ink 0 as the background";
    ExpectScreenShowsDesign();
}

TEST_F(HorizontalBarsDialogTest, LongLinesGreyTheItemsAndFocusColors) {
    SetDesign(BRM_BLOCK_LONG_LINES, 63);
    // The greyed items are no Tab stops: from Colors, four Tabs pass OK, Cancel and Help and
    // arrive at Colors again.
    ExpectLinks(LAYOUT_HORIZ_BARS, {
        {"the focus on Colors...", {KEY_F1}, {COLORS}},
        {"Colors... and Help lead to each other",
         {KEY_SHIFT_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_F1},
         {HELP, COLORS, COLORS}},
        {"the items' hot letters are gone", {'n', 'm', 'k', KEY_F1}, {COLORS}},
    });
    // Clicks on the items do nothing either.
    FocusTrail().clear();
    // The F1 after the clicks records the focus they left; a click that took effect would have
    // moved it to an item.
    OpenWith(LAYOUT_HORIZ_BARS, {Click(30, 8), Click(30, 9), {KEY_F1}, {KEY_ESC}});
    EXPECT_EQ(FocusTrail(), std::vector<int>{COLORS});
    snaps().clear();
    Open({KEY_F1, KEY_ESC});
    ASSERT_EQ(snaps().size(), 1u);
    const std::uint8_t dim = Attr(SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_BACK));
    for (int row = 7; row <= 9; ++row) EXPECT_EQ(SnapAttr(snaps()[0], 33, row), dim) << row;
    EXPECT_EQ(SnapCells(snaps()[0], 7, 25, 28), "(■) ") << "Thin shows its mark";
    // OK keeps the bars thin.
    mailpiece.settings.horizBarThickness = 125;
    Open({KEY_TAB, KEY_RETURN});
    EXPECT_EQ(mailpiece.settings.horizBarThickness, 63);
}

TEST_F(HorizontalBarsDialogTest, ARefusalKeepsTheDialogOpenAndTheDesign) {
    MakeTooLong();
    const std::string before = DesignText();
    ShownErrors shown;
    // Down moves from THIN to MEDIUM before the refused Enter, so the trail shows both that the
    // dialog is still open and that the choice was kept.
    Open({KEY_DOWN, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(FocusTrail(), std::vector<int>{MEDIUM});
    EXPECT_EQ(DesignText(), before);
}

}  // namespace
