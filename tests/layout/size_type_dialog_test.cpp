// The Size & Type dialog on the headless screen, and the rules of its
// size choices.
#include "layout/size_type_dialog.h"

#include "layout/size_choice.h"
#include "model/geometry.h"
#include "model/mp_type.h"
#include "tests/layout/layout_fixture.h"

namespace {

constexpr int LIST_FIRST_ROW = 10;

// Every test starts from a design whose layout has been computed, because the dialog takes its
// opening state from the design. In these tests each F1 adds one screen to snaps() and one row to
// focusRows(), so the keys queued before an F1 decide what that entry shows.
class SizeTypeTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        ASSERT_EQ(ComputeLayout(false), RC_OK);
    }
    // The type is set first because its form decides which pair of sizes is written. A type that
    // is not a card, a label form included, writes the envelope pair. A failing ASSERT here leaves
    // only this helper, so the calling test goes on after it.
    void Size(MPType type, Inch1000 length, Inch1000 height) {
        mailpiece.layout.type = type;
        if (FormCode(type) == FORM_CARD) {
            mailpiece.settings.cardLength = length;
            mailpiece.settings.cardHeight = height;
        } else {
            mailpiece.settings.envelopeLength = length;
            mailpiece.settings.envelopeHeight = height;
        }
        ASSERT_EQ(ComputeLayout(false), RC_OK);
    }
    // The mark stands one cell to the right of the given column: Mark(snap, 23, 6) reads column 24
    // of row 6. The arguments go column first, while SnapCells takes the row first.
    static std::string Mark(const std::vector<Cell>& snap, int column, int row) {
        return SnapCells(snap, row, column + 1, column + 1);
    }
    // The custom fields as shown: "05.500 03.500".
    static std::string CustomShown(const std::vector<Cell>& snap) {
        return SnapCells(snap, 10, 68, 73) + " " + SnapCells(snap, 12, 68, 73);
    }
    // The colour of the selected list entry while the focus is on another control: the focus
    // background serves as the text colour on the plain dialog background.
    static std::uint8_t Selected() {
        return Attr(SlotColor(SLOT_DIALOG_FOCUS_BACK), SlotColor(SLOT_DIALOG_BACK));
    }
};

// One design to open the dialog on, and what the screen must show before a key changes anything.
// For the kind, row 6 is Business Reply and row 7 Courtesy Reply; for the form, row 6 is Card and
// row 7 Envelope.
struct OpeningCase {
    const char* name;
    MPType type;
    Inch1000 length, height;
    int kindRow, formRow;  // the marked items (0: none)
    std::string selected;  // the selected list entry, shown on its row
    // The screen row after scrolling. Envelope-#10 is expected on the list's top row, 10, although
    // Envelope-#6 1/4 is the first entry of that list.
    int selectedRow;
    // The custom fields carry the design's size only when it is not in the list; a listed size
    // leaves them at zero.
    std::string custom;
};

TEST_F(SizeTypeTest, OpeningShowsTheDesign) {
    const std::vector<OpeningCase> cases = {
        {"a listed envelope", MP_BUSINESS_ENVELOPE, 9500, 4125, 6, 7, "Envelope-#10", 10, "00.000 00.000"},
        {"an unlisted envelope", MP_BUSINESS_ENVELOPE_NO_POSTNET, 9000, 4000, 6, 7, "Custom", 15,
         "09.000 04.000"},
        {"a Courtesy Reply card", MP_COURTESY_CARD, 5500, 3500, 7, 6, "Custom", 14, "05.500 03.500"},
        {"a listed card", MP_BUSINESS_CARD, 5250, 4000, 6, 6, "Card-5 1/4 x 4", 11, "00.000 00.000"},
    };
    for (const OpeningCase& c : cases) {
        // The lists are shared by all cases, and opening the dialog writes an unlisted size into
        // their Custom entry. Without a rebuild the third case's 5.5 by 3.5 would still be in the
        // card list when the fourth expects zeros.
        BuildSizeLists();
        Size(c.type, c.length, c.height);
        snaps().clear();
        focusRows().clear();
        Keys({KEY_F1, KEY_ESC});
        EXPECT_EQ(SizeTypeDialog(), RC_OK) << c.name;
        ASSERT_EQ(snaps().size(), 1u) << c.name;
        const std::vector<Cell>& snap = snaps()[0];
        EXPECT_NE(SnapCells(snap, 4, 20, 77).find("LAYOUT - Size & Type"), std::string::npos);
        EXPECT_EQ(Mark(snap, 23, c.kindRow), "■") << c.name;
        // The two kinds stand on rows 6 and 7, so 13 minus the marked row is the other one: 13 - 6
        // = 7.
        EXPECT_EQ(Mark(snap, 23, 13 - c.kindRow), " ") << c.name;
        EXPECT_EQ(Mark(snap, 45, c.formRow), "■") << c.name;
        // The text starts in column 22, so its last column is 21 plus its length: the 12
        // characters of "Envelope-#10" fill columns 22 to 33.
        EXPECT_EQ(SnapCells(snap, c.selectedRow, 22, 21 + static_cast<int>(c.selected.size())), c.selected)
            << c.name;
        EXPECT_EQ(SnapAttr(snap, 22, c.selectedRow), Selected()) << c.name;
        EXPECT_EQ(CustomShown(snap), c.custom) << c.name;
        // The focus starts on the selected kind.
        EXPECT_EQ(focusRows()[0], c.kindRow) << c.name;
    }
}

TEST_F(SizeTypeTest, AnUnlistedSizeRewritesTheCustomEntry) {
    Size(MP_BUSINESS_ENVELOPE, 9000, 4000);
    Keys({KEY_ESC});
    static_cast<void>(SizeTypeDialog());
    // Esc is the only key, so the entry was rewritten by the opening itself and cancelling does
    // not take that back. The sizes follow the bar as five-digit thousandths of an inch: 9000
    // becomes 09000.
    EXPECT_STREQ(EnvelopeSizes.entries[CustomEntryIndex(EnvelopeSizes)], "Custom| 09000 04000");
}

TEST_F(SizeTypeTest, ALabelFormOpensWithoutAFormAndAsksForOne) {
    Size(MP_BUSINESS_FORM3, 6000, 4000);
    const Mailpiece before = mailpiece;
    // OK at once: the message, the focus on Card; Card loads its list.
    Keys({KEY_F1, KEY_RETURN, KEY_F1, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(SizeTypeDialog(), RC_INVALID);
    ASSERT_EQ(snaps().size(), 3u);
    EXPECT_EQ(Mark(snaps()[0], 23, 6), "■");
    EXPECT_EQ(Mark(snaps()[0], 45, 6), " ");
    EXPECT_EQ(Mark(snaps()[0], 45, 7), " ");
    // With no form chosen there is no list to load, so its first row is blank.
    EXPECT_EQ(SnapCells(snaps()[0], 10, 22, 27), "      ");
    EXPECT_EQ(BoxText(snaps()[1]).substr(0, 40), "Please choose the physical form of the m");
    EXPECT_EQ(focusRows()[2], 6);
    EXPECT_EQ(SnapCells(snaps()[2], 10, 22, 35), "Card-5 x 3 1/2");
    EXPECT_TRUE(SameDesign(mailpiece, before));
}

// The first Enter presses OK and is refused for want of a form, the second closes the message,
// which leaves Card chosen with its first entry selected, and the third presses OK again. That is
// how 5 by 3.5 inches gets stored without a size being picked.
TEST_F(SizeTypeTest, ALabelFormTakesTheFormChosen) {
    Size(MP_BUSINESS_FORM3, 6000, 4000);
    Keys({KEY_RETURN, KEY_RETURN, KEY_RETURN});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    EXPECT_EQ(mailpiece.layout.type, MP_BUSINESS_CARD);
    EXPECT_EQ(mailpiece.settings.cardLength, 5000);
    EXPECT_EQ(mailpiece.settings.cardHeight, 3500);
}

// A selection survives a change of form only if it was Custom and both numbers lie within the new
// form's bounds, limits included; otherwise the first entry, index 0, is selected. A custom size
// that does not fit also sets the new Custom entry to zeros, while a listed size leaves that entry
// as it was built.
TEST(SizeChoice, FormChangeRules) {
    struct Case {
        const char* name;
        bool custom;
        // Inches and decimals of the length, then of the height: {"06", "000", "04", "251"} is
        // 6.000 by 4.251, one thousandth above the highest card.
        CustomTexts texts;
        int form;
        bool staysCustom;
        const char* entry;  // the new form's Custom entry afterwards
    } cases[] = {
        {"a listed size gives the first entry", false, {"09", "500", "04", "125"}, FORM_CARD, false,
         "Custom|           0000  0000"},
        {"a custom size too large for a card", true, {"09", "500", "04", "125"}, FORM_CARD, false,
         "Custom| 00000 00000"},
        {"a custom size that fits a card", true, {"05", "500", "03", "500"}, FORM_CARD, true,
         "Custom| 05500 03500"},
        {"the card bounds are included", true, {"06", "000", "04", "250"}, FORM_CARD, true,
         "Custom| 06000 04250"},
        {"a custom height just too high", true, {"06", "000", "04", "251"}, FORM_CARD, false,
         "Custom| 00000 00000"},
        {"the envelope bounds are included", true, {"11", "500", "06", "125"}, FORM_ENVELOPE, true,
         "Custom| 11500 06125"},
        {"an envelope too short", true, {"04", "999", "04", "000"}, FORM_ENVELOPE, false,
         "Custom| 00000 00000"},
    };
    for (const Case& c : cases) {
        // A rebuild for each case makes sure the Custom entry compared below is the work of that
        // case and not of the one before it.
        BuildSizeLists();
        SizeList& list = *SizeListForForm(c.form);
        const int selected = SelectionAfterFormChange(c.custom, list, c.form, c.texts);
        EXPECT_EQ(selected, c.staysCustom ? CustomEntryIndex(list) : 0) << c.name;
        EXPECT_STREQ(list.entries[CustomEntryIndex(list)], c.entry) << c.name;
    }
}

TEST_F(SizeTypeTest, ChangingTheFormReloadsTheList) {
    // Envelope -> Card with Custom 09.600 by 04.125: the first card, 00.000.
    Size(MP_BUSINESS_ENVELOPE, 9600, 4125);
    // Tab goes from the kinds to the forms, where Envelope is marked. Up and Down mark the other
    // form and reload the list at once, with no Enter needed.
    Keys({KEY_TAB, KEY_UP, KEY_F1, KEY_DOWN, KEY_F1, KEY_ESC});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    ASSERT_EQ(snaps().size(), 2u);
    EXPECT_EQ(SnapCells(snaps()[0], 10, 22, 35), "Card-5 x 3 1/2");
    EXPECT_EQ(SnapAttr(snaps()[0], 22, 10), Selected());
    EXPECT_EQ(CustomShown(snaps()[0]), "00.000 00.000");
    // The ranges beside the fields belong to the form and must change together with the list.
    EXPECT_EQ(SnapCells(snaps()[0], 11, 61, 74), "05.000-06.000\"");
    EXPECT_EQ(SnapCells(snaps()[0], 13, 61, 74), "03.500-04.250\"");
    // Back to Envelope: a listed entry was selected, so the first envelope.
    EXPECT_EQ(SnapCells(snaps()[1], 10, 22, 36), "Envelope-#6 1/4");
    EXPECT_EQ(SnapCells(snaps()[1], 11, 61, 74), "05.000-11.500\"");
    EXPECT_EQ(mailpiece.layout.type, MP_BUSINESS_ENVELOPE);
}

// 5.5 by 3.5 lies within both the envelope and the card bounds, so the change of form carries the
// numbers over into the Custom entry of the separate card list. Esc does not undo that entry.
TEST_F(SizeTypeTest, ACustomSizeThatFitsTheNewFormStaysCustom) {
    Size(MP_COURTESY_ENVELOPE, 5500, 3500);
    Keys({KEY_TAB, KEY_UP, KEY_F1, KEY_ESC});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    ASSERT_EQ(snaps().size(), 1u);
    EXPECT_EQ(SnapAttr(snaps()[0], 22, 14), Selected());
    EXPECT_EQ(SnapCells(snaps()[0], 14, 22, 27), "Custom");
    EXPECT_EQ(CustomShown(snaps()[0]), "05.500 03.500");
    EXPECT_STREQ(CardSizes.entries[CustomEntryIndex(CardSizes)], "Custom| 05500 03500");
}

TEST_F(SizeTypeTest, TheCustomBoxIsPassedOverUnlessCustomIsSelected) {
    // A listed size: the box is dimmed, L does nothing, Tab from the list
    // goes to OK.
    Keys({KEY_TAB, KEY_TAB, 'l', KEY_F1, KEY_TAB, KEY_F1, KEY_ESC});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    ASSERT_EQ(snaps().size(), 2u);
    const std::uint8_t dim = Attr(SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_BACK));
    EXPECT_EQ(SnapAttr(snaps()[0], 60, 10), dim);
    EXPECT_EQ(SnapAttr(snaps()[0], 59, 9), dim);
    // The list reports row 9 as a whole, whichever entry is selected, and row 17 is OK. The 9 here
    // proves that L did not move the focus.
    EXPECT_EQ(focusRows()[0], 9);
    EXPECT_EQ(focusRows()[1], 17);
}

TEST_F(SizeTypeTest, NumberFieldNavigation) {
    // Custom selected: Tab from the list to the length, Enter to the
    // height, Enter to OK; L and T; Up and Down between the rows; Shift+Tab
    // back to the list; Tab from a field to OK.
    Size(MP_BUSINESS_ENVELOPE, 9600, 4125);
    const std::vector<int> keys = {KEY_TAB, KEY_TAB, KEY_TAB, KEY_F1, KEY_RETURN, KEY_F1,
                                   KEY_RETURN, KEY_F1, 'l', KEY_F1, KEY_DOWN, KEY_F1,
                                   KEY_UP, KEY_F1, 't', KEY_F1, KEY_SHIFT_TAB, KEY_F1,
                                   't', KEY_TAB, KEY_F1, KEY_ESC};
    Keys(keys);
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    // One row for each F1 above: 10 is the length, 12 the height, 9 the list and 17 OK. The 9
    // after the last 12 shows that Shift+Tab leaves the height for the list and not for the length
    // above it.
    const std::vector<int> rows = {10, 12, 17, 10, 12, 10, 12, 9, 17};
    EXPECT_EQ(focusRows(), rows);
    const std::uint8_t text = Attr(SlotColor(SLOT_DIALOG_TEXT), SlotColor(SLOT_DIALOG_BACK));
    const std::uint8_t hot = Attr(SlotColor(SLOT_DIALOG_HOT), SlotColor(SLOT_DIALOG_BACK));
    EXPECT_EQ(SnapAttr(snaps()[0], 61, 10), text);
    EXPECT_EQ(SnapAttr(snaps()[0], 60, 10), hot);
    // The height answers to T, in column 65 of its row, because H is the key of the Help button.
    EXPECT_EQ(SnapAttr(snaps()[0], 65, 12), hot);
}

TEST_F(SizeTypeTest, TypedCustomSizeIsStored) {
    // From a listed size to Custom (00.000), then 05 (on to the decimals)
    // 5, and 03 5: the decimals keep their zeros.
    Keys({KEY_TAB, KEY_TAB, KEY_END, 'l', '0', '5', '5', KEY_RETURN, '0', '3', '5', KEY_RETURN,
          KEY_RETURN});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    EXPECT_EQ(mailpiece.settings.envelopeLength, 5500);
    EXPECT_EQ(mailpiece.settings.envelopeHeight, 3500);
    EXPECT_STREQ(EnvelopeSizes.entries[CustomEntryIndex(EnvelopeSizes)], "Custom| 05500 03500");
    EXPECT_FALSE(isClean);
    // The closing redraws the side panel's size.
    EXPECT_EQ(Cells(19, 3, 12), "Len 05.500");
}

TEST_F(SizeTypeTest, ARefusedSizeKeepsTheDesignAndFocusesItsField) {
    Size(MP_BUSINESS_ENVELOPE, 9600, 4125);
    const Mailpiece before = mailpiece;
    // Five nines make the length 99.999, far above 11.5. Tab leads from the field to OK, Enter
    // presses it, and the Enter between the two F1 keys closes the message, so the second F1
    // records where the focus was put.
    Keys({'l', '9', '9', '9', '9', '9', KEY_TAB, KEY_RETURN, KEY_F1, KEY_RETURN, KEY_F1});
    // The height too low: 523/524 go to the height.
    Keys({'0', '9', KEY_RETURN, '0', '1', KEY_TAB, KEY_RETURN, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(SizeTypeDialog(), RC_TOO_LOW);
    ASSERT_EQ(snaps().size(), 3u);
    EXPECT_EQ(BoxText(snaps()[0]).substr(0, 56), "A Business Reply envelope can be at most 11.5 inches lon");
    EXPECT_EQ(focusRows()[1], 10);
    EXPECT_EQ(focusRows()[2], 12);
    EXPECT_TRUE(SameDesign(mailpiece, before));
    EXPECT_TRUE(isClean);
}

TEST_F(SizeTypeTest, CourtesyReplyWithAFiveDigitZipIsRefusedUntilTheCauseIsGone) {
    SetAddress({"ACME", "1 MAIN ST", "TOWN ST 12345"});
    // The digits of the bar code are kept apart from the address lines, so the test sets both to
    // the same ZIP Code.
    std::strcpy(mailpiece.postnet.zipDigits, "12345");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    const Mailpiece before = mailpiece;
    // Courtesy Reply, OK: refused; Business Reply again, OK: honoured.
    Keys({KEY_DOWN, KEY_RETURN, KEY_F1, KEY_RETURN, KEY_F1, KEY_UP, KEY_RETURN});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    ASSERT_EQ(snaps().size(), 2u);
    EXPECT_EQ(BoxText(snaps()[0]).substr(0, 46), "You typed a 5-digit ZIP Code (12345), but a 9-");
    EXPECT_EQ(mailpiece.layout.type, MP_BUSINESS_ENVELOPE);
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "12345");
    EXPECT_STREQ(mailpiece.address.lines[2].text, before.address.lines[2].text);
}

TEST_F(SizeTypeTest, CancelAfterARefusedCourtesyReplyLeavesTheDesign) {
    SetAddress({"ACME", "1 MAIN ST", "TOWN ST 12345"});
    std::strcpy(mailpiece.postnet.zipDigits, "12345");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    const Mailpiece before = mailpiece;
    Keys({KEY_DOWN, KEY_RETURN, KEY_RETURN, KEY_ESC});
    // The dialog gives the code of its last OK.
    EXPECT_EQ(SizeTypeDialog(), RC_ZIP_REFUSED);
    EXPECT_TRUE(SameDesign(mailpiece, before));
}

TEST_F(SizeTypeTest, CourtesyReplyTakesTheDeliveryPoint) {
    SetAddress({"ACME", "PO BOX 123", "TOWN ST 12345-6789"});
    std::strcpy(mailpiece.postnet.zipDigits, "123456789");
    Keys({KEY_DOWN, KEY_RETURN});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    EXPECT_EQ(mailpiece.layout.type, MP_COURTESY_ENVELOPE);
    // The delivery point is the last two digits of the box number 123, put behind the nine digits:
    // 123456789 and 23 give eleven digits.
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "12345678923");
    EXPECT_EQ(Cells(23, 3, 12), "Cour Reply");
    EXPECT_EQ(Cells(24, 3, 10), "Envelope");
}

// In "123 45 MAIN ST" the street number could be 123 or 123 45, so the user has to split the line
// before a delivery point can be formed. The keys type 123 as the number and the rest as the
// street.
TEST_F(SizeTypeTest, CourtesyReplyThroughTheBreakdownNeedsASecondOk) {
    SetAddress({"ACME", "123 45 MAIN ST", "TOWN ST 12345-6789"});
    std::strcpy(mailpiece.postnet.zipDigits, "123456789");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    const Mailpiece before = mailpiece;
    // The breakdown's OK keeps the dialog open and changes nothing yet;
    // Cancel then leaves the design as it was.
    Keys({KEY_DOWN, KEY_RETURN, '1', '2', '3', KEY_RETURN});
    Type("45 MAIN ST");
    Keys({KEY_RETURN, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(SizeTypeDialog(), RC_MUST_BREAK_DOWN);
    // The F1 after the breakdown was still answered, which shows that the dialog had stayed open.
    EXPECT_EQ(snaps().size(), 1u);
    EXPECT_TRUE(SameDesign(mailpiece, before));
    // Again, with the second OK.
    Keys({KEY_DOWN, KEY_RETURN, '1', '2', '3', KEY_RETURN});
    Type("45 MAIN ST");
    Keys({KEY_RETURN, KEY_RETURN, KEY_RETURN});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    EXPECT_EQ(mailpiece.layout.type, MP_COURTESY_ENVELOPE);
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "12345678923");
    EXPECT_STREQ(mailpiece.address.streetNumber, "123");
}

TEST_F(SizeTypeTest, ABreakdownThatCannotOpenChangesNothing) {
    SetAddress({"ACME", "123 45 MAIN ST", "TOWN ST 12345-6789"});
    std::strcpy(mailpiece.postnet.zipDigits, "123456789");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    const Mailpiece before = mailpiece;
    // Courtesy Reply, then no memory for the breakdown's window when OK asks for it.
    SetHelpPresenter([](int) { FailAllocationsForTesting(0, 1000); });
    Keys({KEY_DOWN, KEY_F1, KEY_RETURN});
    static_cast<void>(SizeTypeDialog());
    // Allocation must work again before the checks, and for the tests that follow.
    FailAllocationsForTesting(0, 0);
    EXPECT_TRUE(SameDesign(mailpiece, before));
    EXPECT_EQ(ActiveControls()[0], nullptr);
}

// Kind and form alone would fit two types; whether there is a POSTNET code has to be taken over
// from the old type. The length of 9.5 is too long for a card, so the size changes while that
// choice stays.
TEST_F(SizeTypeTest, TheFormKeepsTheChoiceOfPostnet) {
    Size(MP_BUSINESS_ENVELOPE_NO_POSTNET, 9500, 4125);
    Keys({KEY_TAB, KEY_UP, KEY_RETURN});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    EXPECT_EQ(mailpiece.layout.type, MP_BUSINESS_CARD_NO_POSTNET);
}

TEST_F(SizeTypeTest, LeavingInTheMiddleOfAFieldCancelsEverything) {
    Size(MP_BUSINESS_ENVELOPE, 9600, 4125);
    const Mailpiece before = mailpiece;
    // Esc, Alt+F4 and the close box while a number is being typed.
    for (const Input& leave : {Input{KEY_ESC}, Input{KEY_ALT_F4}, Click(21, 4)}) {
        // Down also changes the kind to Courtesy Reply, so each way of leaving must drop a changed
        // choice as well as a half-typed length.
        Keys({KEY_DOWN, 'l', '0', '7', '1'});
        Queue({leave});
        EXPECT_EQ(SizeTypeDialog(), RC_OK);
        EXPECT_TRUE(SameDesign(mailpiece, before));
        EXPECT_STREQ(EnvelopeSizes.entries[CustomEntryIndex(EnvelopeSizes)], "Custom| 09600 04125");
    }
}

TEST_F(SizeTypeTest, AClickSelectsASizeAndPressesOk) {
    // The list's fourth row (Envelope-#14 below #10), then OK.
    Size(MP_BUSINESS_ENVELOPE, 9500, 4125);
    // Which size stands on row 13 depends on the scrolling: opened on #10, the list has that entry
    // on row 10 and #14 three rows below.
    ClickAt(30, 13);
    Keys({KEY_F1});
    ClickAt(26, 18);
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    ASSERT_EQ(focusRows().size(), 1u);
    EXPECT_EQ(focusRows()[0], 9);
    EXPECT_EQ(mailpiece.settings.envelopeLength, 11500);
    EXPECT_EQ(mailpiece.settings.envelopeHeight, 5000);
}

// Enter in a number field only moves on to the next control, but on the list it presses OK with
// the entry just selected.
TEST_F(SizeTypeTest, EnterOnTheListPressesOk) {
    Keys({KEY_TAB, KEY_TAB, KEY_DOWN, KEY_RETURN});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    EXPECT_EQ(mailpiece.settings.envelopeLength, 10375);
    EXPECT_EQ(mailpiece.settings.envelopeHeight, 4500);
}

TEST_F(SizeTypeTest, DecimalsShowsItsOwnHelp) {
    std::vector<int> topics;
    // The presenter is a lambda without captures, so it can reach the local vector only through a
    // static pointer.
    static std::vector<int>* seen = nullptr;
    seen = &topics;
    SetHelpPresenter([](int topic) { seen->push_back(topic); });
    // Decimals pressed, F1 on it, Help pressed, F1 on the size list.
    Keys({'d', KEY_RETURN, KEY_F1, 'h', KEY_RETURN, 'z', KEY_F1, KEY_ESC});
    EXPECT_EQ(SizeTypeDialog(), RC_OK);
    // D and H only move the focus and the Enter after each presses the button, so there are four
    // topics: Decimals pressed, F1 on Decimals, Help pressed, and F1 on the list, which gives the
    // same topic as Help.
    const std::vector<int> expected = {299, 299, 161, 161};
    EXPECT_EQ(topics, expected);
}

}  // namespace
