// The colour and font choosers on the headless screen, and what the
// layout dialogs' Colors... and Fonts... buttons take from them.
#include "layout/color_chooser.h"
#include "layout/element_choice.h"
#include "layout/font_chooser.h"

#include "layout/address_targets.h"
#include "layout/reply_block_targets.h"
#include "layout/chooser_elements.h"
#include "tests/layout/layout_fixture.h"
#include "ui/key_hints.h"

namespace {

constexpr InkTarget FIM_INK[] = {{ELEMENT_FIM, &mailpiece.fim.ink}};

class ChooserTest : public LayoutTest {
protected:
    DialogRun caller;  // the layout dialog a chooser is opened from
};

// The colour chooser at (22, 7) with three elements: the Elements frame
// (23, 8)-(54, 12), the Colors frame (57, 8)-(68, 13), buttons on row 14.
TEST_F(ChooserTest, TheColorsListFollowsTheSelectedElement) {
    mailpiece.permit.ink = 2;
    mailpiece.outline.ink = 4;
    ElementEntries entries = InkEntries(REPLY_BLOCK_INK_TARGETS);
    Keys({KEY_F1, KEY_DOWN, KEY_F1, KEY_DOWN, KEY_F1, KEY_TAB, KEY_DOWN, KEY_F1, KEY_RETURN});
    EXPECT_EQ(AssignColors(22, 7, entries), RC_OK);
    ASSERT_EQ(snaps().size(), 4u);
    const std::vector<Cell>& first = snaps()[0];
    EXPECT_NE(SnapCells(first, 7, 22, 71).find("Assign Colors"), std::string::npos);
    EXPECT_EQ(SnapCells(first, 8, 24, 31), "Elements");
    EXPECT_EQ(SnapAttr(first, 24, 8), Attr(SlotColor(SLOT_DIALOG_HOT), SlotColor(SLOT_DIALOG_BACK)));
    EXPECT_EQ(SnapCells(first, 8, 58, 63), "Colors");
    EXPECT_EQ(SnapAttr(first, 62, 8), Attr(SlotColor(SLOT_DIALOG_HOT), SlotColor(SLOT_DIALOG_BACK)));
    EXPECT_EQ(SnapCells(first, 9, 24, 47), "BUSINESS REPLY MAIL text");
    // Each element's ink stands selected on the Colors list's top row.
    const char* shown[] = {"Black", "Blue ", "Brown"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SnapCells(snaps()[i], 9, 58, 62), shown[i]) << i;
    EXPECT_EQ(SnapAttr(snaps()[2], 58, 9), Attr(SlotColor(SLOT_DIALOG_FOCUS_BACK), SlotColor(SLOT_DIALOG_BACK)));
    // Down in the Colors list moves the selection without scrolling.
    EXPECT_EQ(SnapCells(snaps()[3], 10, 58, 61), "Gray");
    EXPECT_EQ(SnapAttr(snaps()[3], 58, 10),
              Attr(SlotColor(SLOT_DIALOG_FOCUS_TEXT), SlotColor(SLOT_DIALOG_FOCUS_BACK)));
    EXPECT_EQ(entries.entries[0].ink, 0);
    EXPECT_EQ(entries.entries[1].ink, 2);
    EXPECT_EQ(entries.entries[2].ink, 5);
}

TEST_F(ChooserTest, TabAndShiftTabGoRoundBothChoosers) {
    // Colours at (22, 7): Elements 23, Colors 57, OK 25, Cancel 41, Help 57
    // (the buttons' columns); Tab round and back with Shift+Tab.
    ElementEntries inks = InkEntries(REPLY_BLOCK_INK_TARGETS);
    for (int i = 0; i < 5; ++i) Keys({KEY_F1, KEY_TAB});
    Keys({KEY_F1, KEY_SHIFT_TAB, KEY_F1, KEY_ESC});
    EXPECT_EQ(AssignColors(22, 7, inks), RC_NESTED_CANCELLED);
    const std::vector<int> colorStops = {23, 57, 25, 41, 57, 23, 57};
    EXPECT_EQ(focusColumns(), colorStops);
    // Fonts at (24, 6): Elements 25, Fonts 26, Styles 48, OK 26, Cancel 40,
    // Help 54; the lists stand on rows 7 and 11, the buttons on row 17.
    focusRows().clear();
    focusColumns().clear();
    ElementEntries fonts = FontEntries(ADDRESS_FONT_TARGETS);
    for (int i = 0; i < 6; ++i) Keys({KEY_F1, KEY_TAB});
    Keys({KEY_F1, KEY_SHIFT_TAB, KEY_F1, KEY_ESC});
    EXPECT_EQ(AssignFonts(24, 6, STYLES_IN_USE, fonts), RC_NESTED_CANCELLED);
    const std::vector<int> fontStops = {25, 26, 48, 26, 40, 54, 25, 54};
    const std::vector<int> fontRows = {7, 11, 11, 17, 17, 17, 7, 17};
    EXPECT_EQ(focusColumns(), fontStops);
    EXPECT_EQ(focusRows(), fontRows);
}

TEST_F(ChooserTest, AClickOnAnotherListFocusesItAndSelects) {
    // The second element, then a click on Green (row 12) in the Colors list.
    ElementEntries entries = InkEntries(REPLY_BLOCK_INK_TARGETS);
    ClickAt(30, 10);
    ClickAt(60, 12);
    Keys({KEY_F1, KEY_RETURN});
    EXPECT_EQ(AssignColors(22, 7, entries), RC_OK);
    ASSERT_EQ(focusColumns().size(), 1u);
    EXPECT_EQ(focusColumns()[0], 57);
    EXPECT_EQ(entries.entries[0].ink, 0);
    EXPECT_EQ(entries.entries[1].ink, 3);
}

TEST_F(ChooserTest, OneElementCannotBeReached) {
    ElementEntries entries = InkEntries(FIM_INK);
    // Colors first; Tab goes round Colors, OK, Cancel, Help; "E" and a
    // click on the element do nothing; the focus is still on Colors.
    Keys({KEY_F1, KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, 'e'});
    console_->QueueClick(30, 12);
    Keys({KEY_DOWN, KEY_F1, KEY_ESC});
    EXPECT_EQ(AssignColors(24, 10, entries), RC_NESTED_CANCELLED);
    ASSERT_EQ(snaps().size(), 2u);
    EXPECT_NE(SnapCells(snaps()[0], 10, 24, 73).find("Assign Color "), std::string::npos);
    EXPECT_EQ(SnapCells(snaps()[0], 11, 26, 32), "Element");
    EXPECT_EQ(SnapAttr(snaps()[0], 26, 11), Attr(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK)));
    // Down acted on the Colors list: Red is selected in its focused look.
    EXPECT_EQ(SnapCells(snaps()[1], 13, 60, 62), "Red");
    EXPECT_EQ(SnapAttr(snaps()[1], 60, 13),
              Attr(SlotColor(SLOT_DIALOG_FOCUS_TEXT), SlotColor(SLOT_DIALOG_FOCUS_BACK)));
}

TEST_F(ChooserTest, WhiteIsConfirmedNamingTheFirstWhiteElement) {
    // The permit text and the outline both white: only the permit text is
    // named. No goes back with the choices kept; Yes accepts.
    Keys({KEY_DOWN, KEY_TAB});
    for (int i = 0; i < 6; ++i) Keys({KEY_DOWN});
    Keys({KEY_SHIFT_TAB, KEY_DOWN, KEY_TAB});
    for (int i = 0; i < 6; ++i) Keys({KEY_DOWN});
    Keys({KEY_RETURN, KEY_F1, 'n', KEY_RETURN, KEY_RETURN, KEY_F1, KEY_RETURN});
    bool applied = false;
    EXPECT_EQ(ChooseColors(caller, {22, 7, REPLY_BLOCK_INK_TARGETS}, applied), RC_OK);
    EXPECT_TRUE(applied);
    ASSERT_EQ(snaps().size(), 2u);
    const std::string question =
        "You've specified the color \"white\" for the element \"Permit-information text.\" This "
        "will make this element invisible (it won't print on your printout). Are you sure you "
        "want to specify \"white\" for the Permit-information text?";
    EXPECT_EQ(BoxText(snaps()[0]).substr(0, question.size()), question);
    EXPECT_EQ(BoxText(snaps()[1]).substr(0, question.size()), question);
    EXPECT_EQ(mailpiece.brmText.ink, 0);
    EXPECT_EQ(mailpiece.permit.ink, INK_WHITE);
    EXPECT_EQ(mailpiece.outline.ink, INK_WHITE);
    EXPECT_FALSE(isClean);
}

TEST_F(ChooserTest, CancelLeavesEveryElementAsItWas) {
    printOptions.separations[0] = 3;
    mailpiece.outline.ink = 1;
    Keys({KEY_TAB, KEY_DOWN, KEY_DOWN, KEY_SHIFT_TAB, KEY_DOWN, KEY_DOWN, KEY_TAB, KEY_DOWN,
          KEY_ESC});
    bool applied = true;
    DrawKeyHintLine();
    const std::vector<Cell> before = AllCells();
    EXPECT_EQ(ChooseColors(caller, {22, 7, REPLY_BLOCK_INK_TARGETS}, applied), RC_OK);
    EXPECT_FALSE(applied);
    EXPECT_FALSE(caller.finished);
    EXPECT_EQ(mailpiece.brmText.ink, 0);
    EXPECT_EQ(mailpiece.permit.ink, 0);
    EXPECT_EQ(mailpiece.outline.ink, 1);
    EXPECT_EQ(printOptions.separations[0], 3);
    EXPECT_TRUE(isClean);
    EXPECT_EQ(FirstDifference(before, AllCells()), "");
}

// The font chooser at (24, 6) with the two address elements: Elements
// (25, 7)-(66, 10), Fonts (26, 11)-(45, 16), Styles (48, 11)-(61, 16),
// buttons on row 17.
TEST_F(ChooserTest, BoldItalicForTheOtherLinesOfTheAddress) {
    Keys({KEY_F1, KEY_DOWN, KEY_TAB, KEY_TAB, KEY_END, KEY_F1, KEY_RETURN});
    bool applied = false;
    EXPECT_EQ(ChooseFonts(caller, {24, 6, ADDRESS_FONT_TARGETS}, applied), RC_OK);
    EXPECT_TRUE(applied);
    ASSERT_EQ(snaps().size(), 2u);
    EXPECT_NE(SnapCells(snaps()[0], 6, 24, 67).find("Assign Fonts"), std::string::npos);
    EXPECT_EQ(SnapCells(snaps()[0], 11, 27, 31), "Fonts");
    EXPECT_EQ(SnapCells(snaps()[0], 11, 49, 54), "Styles");
    // The default font (2) is scrolled as near the top as the five fonts
    // in four rows allow; Normal stands on the top row.
    EXPECT_EQ(SnapCells(snaps()[0], 12, 27, 31), "Times");
    EXPECT_EQ(SnapCells(snaps()[0], 13, 27, 35), "Helvetica");
    EXPECT_EQ(SnapCells(snaps()[0], 12, 49, 54), "Normal");
    EXPECT_EQ(SnapCells(snaps()[1], 15, 49, 59), "Bold-Italic");
    EXPECT_EQ(mailpiece.address.lines[0].style, STYLE_NORMAL);
    for (int i = 1; i < ADDRESS_LINE_COUNT; ++i)
        EXPECT_EQ(mailpiece.address.lines[i].style, STYLE_BOLD_ITALIC) << i;
}

TEST_F(ChooserTest, AFontTheTableDoesNotOfferShowsNoSelection) {
    SetFonts({"Univers", "CG Times"});
    mailpiece.address.lines[0].font = 5;
    // Three fonts or fewer: the Fonts frame is two rows higher than they are.
    // The Fonts list selects its first font when it gets the focus.
    Keys({KEY_F1, KEY_TAB, KEY_F1, KEY_DOWN, KEY_TAB, KEY_DOWN, KEY_F1, KEY_RETURN});
    bool applied = false;
    EXPECT_EQ(ChooseFonts(caller, {24, 6, ADDRESS_FONT_TARGETS}, applied), RC_OK);
    ASSERT_EQ(snaps().size(), 3u);
    const std::uint8_t plain = Attr(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK));
    for (int row : {12, 13}) EXPECT_EQ(SnapAttr(snaps()[0], 27, row), plain) << row;
    EXPECT_EQ(SnapCells(snaps()[0], 14, 26, 26), "└");
    EXPECT_EQ(SnapAttr(snaps()[1], 27, 12),
              Attr(SlotColor(SLOT_DIALOG_FOCUS_TEXT), SlotColor(SLOT_DIALOG_FOCUS_BACK)));
    EXPECT_EQ(SnapAttr(snaps()[2], 27, 13),
              Attr(SlotColor(SLOT_DIALOG_FOCUS_BACK), SlotColor(SLOT_DIALOG_BACK)));
    EXPECT_EQ(mailpiece.address.lines[0].style, STYLE_BOLD);
    EXPECT_EQ(mailpiece.address.lines[0].font, 1);
}

TEST_F(ChooserTest, AChooserThatCannotOpenEndsTheLayoutDialog) {
    FailAllocationsForTesting(0, 100);
    bool applied = true;
    // The ink list could not be filled (message 1 shown).
    EXPECT_EQ(ChooseColors(caller, {22, 7, REPLY_BLOCK_INK_TARGETS}, applied), RC_DATA_NOT_AS_EXPECTED);
    FailAllocationsForTesting(0, 0);
    EXPECT_FALSE(applied);
    EXPECT_TRUE(caller.finished);
    EXPECT_EQ(caller.result, RC_USER_STOPPED);
}

}  // namespace
