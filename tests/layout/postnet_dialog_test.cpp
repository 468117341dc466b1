// The POSTNET dialog over the headless screen, opened from the layout
// menu: Yes or No for Business Reply, the position for Courtesy Reply.
#include "layout/postnet_dialog.h"

#include <gtest/gtest.h>

#include "files/mailer_id_file.h"
#include "tests/layout/layout_fixture.h"
#include "tests/support/shown_errors.h"
#include "tests/support/test_support.h"

namespace {

// The numbers FocusTrail() records for the controls, so the order here has to match the dialog's
// own. It is not the Tab order: IMB is last, yet Tab reaches it between Zoom... and OK.
enum { YES, NO, LOWER_RIGHT, ABOVE_ADDRESS, BELOW_ADDRESS, COLORS, ZOOM, OK, CANCEL, HELP, IMB };

// Opens the POSTNET dialog from the layout menu with a list of keys and checks where the focus
// went, what was drawn and what the design holds afterwards. Each F1 adds an entry to FocusTrail()
// and a picture to snaps(), so expected focus lists have one entry per F1. Tests that need another
// design set it up and draw it before opening the dialog, because the screen is compared with the
// design at the end.
class PostnetDialogTest : public LayoutDialogTest {
protected:
    // The Mailer ID an accepted code keeps goes to a settings folder of the test's own.
    ScratchDirectory config_;
    // Built from the path of config_, so it has to be declared after it; it is also destroyed
    // first, while the folder still exists.
    TemporaryConfigHome configHome_{config_.path()};

    void Open(const std::vector<int>& keys) { OpenWithKeys(LAYOUT_POSTNET, keys); }
    void SetType(MPType type) {
        if (type >= MP_COURTESY_ENVELOPE) {
            MakeCourtesyReply(type);
        } else {
            mailpiece.layout.type = type;
            // A failed ASSERT returns from this helper alone: the drawing below is skipped, but
            // the calling test goes on.
            ASSERT_EQ(ComputeLayout(false), RC_OK);
        }
        ShowDesign();
    }
};

TEST_F(PostnetDialogTest, BusinessReplyWithACode) {
    // Each entry gives a name, the keys and the control focused at each F1. In the first, three
    // Tabs from OK pass Cancel and Help and come round to Yes.
    ExpectLinks(LAYOUT_POSTNET, {
        {"Yes focused; Tab round", {KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1,
                                    KEY_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_TAB, KEY_F1},
         {YES, COLORS, ZOOM, IMB, OK, YES}},
        {"Shift+Tab", {KEY_SHIFT_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_SHIFT_TAB, KEY_F1, KEY_SHIFT_TAB,
                       KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_F1},
         {HELP, YES, IMB}},
        {"the positions cannot be reached", {'l', 'a', 'b', KEY_F1}, {YES}},
        {"Right and Left toggle", {KEY_RIGHT, KEY_F1, KEY_LEFT, KEY_F1}, {NO, YES}},
    });
    // The links above took pictures too; without this, index 0 would be one of theirs.
    snaps().clear();
    Open({KEY_F1, KEY_ESC});
    EXPECT_EQ(SnapCells(snaps()[0], 7, 24, 27), "(■) ");
    EXPECT_EQ(SnapCells(snaps()[0], 10, 24, 27), "(■) ") << "the lower-right corner's mark";
    const std::uint8_t dim = Attr(SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_BACK));
    // Business Reply has a fixed place for the code: its mark is shown, but the positions are
    // greyed and cannot be chosen.
    EXPECT_EQ(SnapAttr(snaps()[0], 30, 11), dim);
}

TEST_F(PostnetDialogTest, NoGreysColorsAndZoomAndTabGoesToOk) {
    // With No selected, Tab goes straight to OK, past the IMb box as well as the two greyed
    // buttons. From Help it returns to the selected No, not to Yes, the first of the pair.
    ExpectLinks(LAYOUT_POSTNET, {
        {"No: Tab to OK, Shift+Tab back",
         {KEY_RIGHT, KEY_TAB, KEY_F1, KEY_SHIFT_TAB, KEY_F1}, {OK, NO}},
        {"Colors... and Zoom... cannot be reached", {KEY_RIGHT, 'r', 'z', KEY_F1}, {NO}},
        {"Help's Tab goes to No", {KEY_RIGHT, KEY_SHIFT_TAB, KEY_TAB, KEY_F1}, {NO}},
        {"Yes again brings them back", {KEY_RIGHT, KEY_LEFT, 'r', KEY_F1}, {COLORS}},
    });
    snaps().clear();
    Open({KEY_RIGHT, KEY_F1, KEY_ESC});
    const std::uint8_t dim = Attr(SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_BACK));
    EXPECT_EQ(SnapAttr(snaps()[0], 66, 7), dim) << "Colors... greyed";
    EXPECT_EQ(SnapAttr(snaps()[0], 66, 11), dim) << "Zoom... greyed";
    EXPECT_EQ(SnapCells(snaps()[0], 10, 24, 27), "( ) ") << "no code, no place";
}

TEST_F(PostnetDialogTest, NoAsksAndYesRemovesTheCodeAndChangesTheFim) {
    // Kept to prove that the preview itself changes; the letter in the design could be right while
    // the old bars stayed on the screen.
    const std::string fimBefore = Cells(5, 57, 65);
    // No, OK: the question; its No keeps the dialog open on No.
    Open({KEY_RIGHT, KEY_RETURN, KEY_F1, KEY_RETURN, KEY_F1, KEY_ESC});
    ASSERT_EQ(snaps().size(), 2u);
    EXPECT_NE(BoxText(snaps()[0]).find(MessageText(11).substr(0, 30)), std::string::npos)
        << BoxText(snaps()[0]);
    // Entry 0 was taken while the question was open, entry 1 after its No.
    EXPECT_EQ(FocusTrail()[1], NO);
    EXPECT_EQ(mailpiece.layout.type, MP_BUSINESS_ENVELOPE);
    EXPECT_TRUE(isClean);
    // Now Yes to the question.
    Open({KEY_RIGHT, KEY_RETURN, 'y', KEY_RETURN});
    EXPECT_EQ(mailpiece.layout.type, MP_BUSINESS_ENVELOPE_NO_POSTNET);
    EXPECT_FALSE(isClean);
    EXPECT_EQ(mailpiece.fim.fimLetter, 'B');
    EXPECT_NE(Cells(5, 57, 65), fimBefore) << "the FIM redrawn with its new letter";
    EXPECT_EQ(Cells(21, 45, 70), std::string(26, ' ')) << "no code in the preview";
    ExpectScreenShowsDesign();
}

TEST_F(PostnetDialogTest, WithoutACodeYesPutsItBack) {
    SetType(MP_BUSINESS_CARD_NO_POSTNET);
    // Return closes the dialog at once: putting a code back asks no question, unlike removing one.
    Open({KEY_F1, KEY_LEFT, KEY_RETURN});
    EXPECT_EQ(FocusTrail(), std::vector<int>{NO}) << "No selected for type 22";
    EXPECT_EQ(mailpiece.layout.type, MP_BUSINESS_CARD);
    EXPECT_EQ(mailpiece.fim.fimLetter, 'C');
    ExpectScreenShowsDesign();
}

TEST_F(PostnetDialogTest, CourtesyReplyChoosesOnlyThePosition) {
    SetType(MP_COURTESY_CARD);
    // Yes and No are skipped here, so the selected position takes their place as the first stop of
    // Tab. Up from the first position wraps to the last, BELOW_ADDRESS.
    ExpectLinks(LAYOUT_POSTNET, {
        {"the position focused; Tab round",
         {KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_TAB, KEY_F1,
          KEY_TAB, KEY_F1},
         {LOWER_RIGHT, COLORS, IMB, HELP, LOWER_RIGHT}},
        {"Shift+Tab from a position goes to Help", {KEY_DOWN, KEY_SHIFT_TAB, KEY_F1}, {HELP}},
        {"Yes and No cannot be reached", {'y', 'n', KEY_F1}, {LOWER_RIGHT}},
        {"positions cycle and answer their letters",
         {KEY_UP, KEY_F1, 'a', KEY_F1, 'l', KEY_F1}, {BELOW_ADDRESS, ABOVE_ADDRESS, LOWER_RIGHT}},
    });
    FocusTrail().clear();
    // OpenWith takes clicks as well as keys, which Open cannot.
    OpenWith(LAYOUT_POSTNET, {Click(25, 7), Click(38, 7), {KEY_F1}, {KEY_ESC}});
    EXPECT_EQ(FocusTrail(), std::vector<int>{LOWER_RIGHT}) << "clicks on Yes and No do nothing";
    snaps().clear();
    Open({KEY_F1, KEY_DOWN, KEY_RETURN});
    const std::uint8_t dim = Attr(SlotColor(SLOT_DIALOG_DIM), SlotColor(SLOT_DIALOG_BACK));
    EXPECT_EQ(SnapAttr(snaps()[0], 29, 7), dim) << "Yes greyed";
    EXPECT_EQ(SnapAttr(snaps()[0], 40, 7), dim) << "No greyed";
    EXPECT_EQ(SnapCells(snaps()[0], 7, 24, 27), "(■) ") << "Yes shows its mark";
    // Down moved from the lower-right corner to the next position and Return stored it; the type
    // stays as it was.
    EXPECT_EQ(mailpiece.settings.postnetPosition, POSTNET_ABOVE_ADDRESS);
    EXPECT_EQ(mailpiece.layout.type, MP_COURTESY_CARD);
    ExpectScreenShowsDesign();
}

TEST_F(PostnetDialogTest, ARefusalPutsTypeAndPositionBack) {
    MakeTooLong();
    const std::string before = DesignText();
    // Has to exist before the dialog opens, since it collects the messages shown from then on.
    ShownErrors shown;
    // The question is answered with Yes, but the changed design is refused. F1 then proves that
    // the dialog is still open, and Esc leaves it.
    Open({KEY_RIGHT, KEY_RETURN, 'y', KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(shown.size(), 1u) << shown.Joined();
    EXPECT_EQ(FocusTrail().size(), 1u) << "still open";
    EXPECT_EQ(DesignText(), before);
}

TEST_F(PostnetDialogTest, ZoomShowsTheCodeOfTheDesign) {
    // The letter just moves to Zoom..., so Return is needed to open it; the second Return closes
    // the zoom and Esc the dialog.
    Open({'z', KEY_RETURN, KEY_F1, KEY_RETURN, KEY_ESC});
    ASSERT_EQ(snaps().size(), 1u);
    EXPECT_NE(SnapCells(snaps()[0], 7, 7, 70).find("The ZIP Code is 62708-4411"),
              std::string::npos);
}

}  // namespace

namespace {

TEST_F(PostnetDialogTest, TheIntelligentMailBarcodeIsChosenWithItsTrackingFields) {
    std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "123456789");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    ShowDesign();
    // The box, Space: the fields dialog; the Mailer ID and serial, OK, OK.
    Open(Joined({{'i', KEY_SPACE, KEY_TAB, KEY_TAB}, Typed("123456"), {KEY_TAB}, Typed("000000042"),
                 {KEY_RETURN, KEY_RETURN}}));
    // A reference to the live design, so the last check below sees what the second opening stored.
    const PostnetElement& code = mailpiece.postnet;
    EXPECT_EQ(code.barCode, BAR_CODE_IMB);
    // Neither this nor the service type was typed: the two Tabs passed both fields, which keep the
    // values the dialog offers.
    EXPECT_STREQ(code.imb.barcodeId, "00");
    EXPECT_STREQ(code.imb.serviceType, "708");
    EXPECT_STREQ(code.imb.mailerId, "123456");
    EXPECT_STREQ(code.imb.serialNumber, "000000042");
    EXPECT_FALSE(isClean);
    // The preview's bar-code row shows the code's states, not POSTNET's bars.
    EXPECT_NE(Cells(21, 45, 70), std::string(26, '\xB3'));
    ExpectScreenShowsDesign();

    // Clearing the box goes back to POSTNET.
    Open({'i', KEY_SPACE, KEY_RETURN});
    EXPECT_EQ(code.barCode, BAR_CODE_POSTNET);
}

// A new design carries the IMb before the user has a Mailer ID: OK asks
// for the fields, and what is typed there is kept for the next design.
TEST_F(PostnetDialogTest, OkWithoutAMailerIdAsksForItAndKeepsIt) {
    std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "123456789");
    mailpiece.postnet.barCode = BAR_CODE_IMB;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    ShowDesign();
    // Enter (OK): the fields dialog, the Mailer ID two fields on; OK, and the
    // POSTNET dialog closes.
    Open(Joined({{KEY_RETURN, KEY_TAB, KEY_TAB}, Typed("123456"), {KEY_TAB}, Typed("000000042"), {KEY_RETURN}}));
    EXPECT_EQ(mailpiece.postnet.barCode, BAR_CODE_IMB);
    EXPECT_STREQ(mailpiece.postnet.imb.mailerId, "123456");
    EXPECT_FALSE(isClean);
    ImbFields next;
    // Reads back what the accepted fields left for the next design; the serial number comes back
    // as typed, not counted up.
    TakeLastMailerId(next);
    EXPECT_STREQ(next.mailerId, "123456");
    EXPECT_STREQ(next.serialNumber, "000000042");

    // Cancel in the fields dialog keeps the POSTNET dialog open; Esc leaves it.
    mailpiece.postnet.imb = ImbFields{};
    const std::string before = DesignText();
    // Return presses OK, which opens the fields dialog as the Mailer ID is empty again. The first
    // Esc cancels that one and the second the POSTNET dialog.
    Open({KEY_RETURN, KEY_ESC, KEY_ESC});
    EXPECT_EQ(DesignText(), before);
    EXPECT_STREQ(mailpiece.postnet.imb.mailerId, "");
}

TEST_F(PostnetDialogTest, AMailerIdOfSevenDigitsIsRefusedOnItsField) {
    ShownErrors errors;
    const std::string before = DesignText();
    // Return is refused because of the seventh digit. The first F1 records the focus in the fields
    // dialog, and Esc closes it; the second records the POSTNET dialog behind it.
    Open(Joined({{'i', KEY_SPACE, KEY_TAB, KEY_TAB}, Typed("1234567"), {KEY_TAB}, Typed("000000042"),
                 {KEY_RETURN, KEY_F1, KEY_ESC, KEY_F1, KEY_ESC}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Mailer ID must be 6 digits"), std::string::npos) << errors[0];
    // Stops the test here if a probe is missing, before the indexes below are used.
    ASSERT_EQ(focusRows().size(), 2u);
    EXPECT_EQ(focusRows()[0], 12) << "the focus on the Mailer ID";
    // Cancelled, the box is clear again and the design as it was.
    EXPECT_EQ(SnapCells(snaps()[1], 14, 24, 26), "[ ]");
    EXPECT_EQ(DesignText(), before);
    EXPECT_EQ(mailpiece.postnet.barCode, BAR_CODE_POSTNET);
}

}  // namespace
