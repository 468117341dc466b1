// The Postage Block dialog over the headless screen, opened from the
// layout menu: the eight Courtesy Reply texts, and the fixed Business
// Reply text.
#include "layout/postage_block_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/layout/layout_fixture.h"
#include "tests/support/shown_errors.h"

namespace {

// FONTS starts at 8 because the eight texts are items 0 to 7, which the tests write as plain
// numbers. This numbering holds for Courtesy Reply; the Business Reply dialog has no choice of
// texts and counts from Fonts... as 0.
enum { FONTS = 8, COLORS, ZOOM, OK, CANCEL, HELP };

class PostageBlockDialogTest : public LayoutDialogTest {
protected:
    void Open(const std::vector<int>& keys) { OpenWithKeys(LAYOUT_POSTAGE_BLOCK, keys); }
    // Sets the type first and then writes the text straight into the design, bypassing the dialog.
    // A text too long for POSTAGE_CHOICE_SIZE is cut to fit with its terminator. The layout is not
    // computed again after the text is written, just drawn.
    void MakeCourtesy(MPType type, const char* text) {
        MakeCourtesyReply(type);
        std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%s", text);
        ShowDesign();
    }
    // Fills the text with blanks to 37 characters, the length of the longest one, "PLEASE PLACE
    // FIRST-CLASS POSTAGE HERE"; "PLACE STAMP HERE" gets 21 blanks. With the four cells of the
    // mark this makes the 41 cells from column 23 to 63. A longer text would be cut.
    static std::string Padded(const std::string& text) {
        std::string padded = text;
        padded.resize(37, ' ');
        return padded;
    }
};

TEST_F(PostageBlockDialogTest, ACardOpensOnItsTextAndStoresItemSevenPadded) {
    MakeCourtesy(MP_COURTESY_CARD, "PLEASE PLACE POSTCARD POSTAGE HERE   ");
    Open({KEY_F1, KEY_UP, KEY_RETURN});
    // F1 comes before Up, so this is the item the dialog opened on. Up then selects item 6, the
    // seventh text, which Return stores.
    EXPECT_EQ(FocusTrail(), std::vector<int>{7});
    const std::vector<Cell>& snap = snaps()[0];
    EXPECT_NE(SnapCells(snap, 4, 21, 66).find("LAYOUT - Postage Block (Cour Reply)"),
              std::string::npos);
    EXPECT_EQ(SnapCells(snap, 5, 23, 43), "Text in Postage Block");
    EXPECT_EQ(SnapAttr(snap, 23, 5), Attr(SlotColor(SLOT_DIALOG_HOT), SlotColor(SLOT_DIALOG_BACK)));
    EXPECT_EQ(SnapCells(snap, 6, 23, 63), "( ) " + Padded("PLACE STAMP HERE"));
    // Item n stands on row 6 + n, so item 6 is on row 12 and the selected item 7 on row 13.
    EXPECT_EQ(SnapCells(snap, 12, 23, 63), "( ) " + Padded("PLACE POSTCARD POSTAGE HERE"));
    EXPECT_EQ(SnapCells(snap, 13, 23, 26), "(■) ");
    // The stored text keeps its padding, here 27 characters and 10 blanks, so a comparison with
    // the bare text would fail.
    EXPECT_EQ(std::string(mailpiece.postageBlock.chosenText), Padded("PLACE POSTCARD POSTAGE HERE"));
    EXPECT_FALSE(isClean);
    EXPECT_NE(DesignText().find(Padded("PLACE POSTCARD POSTAGE HERE") + "\n"), std::string::npos);
    ExpectScreenShowsDesign();
}

TEST_F(PostageBlockDialogTest, AnEnvelopeOffersAndStoresTheFirstClassTexts) {
    MakeCourtesy(MP_COURTESY_ENVELOPE, "PLACE STAMP HERE");
    // The text is item 0, so the first Up wraps to item 7 and the second reaches item 6. The last
    // two texts depend on the type: an envelope names first-class postage where a card names
    // postcard postage.
    Open({KEY_F1, KEY_UP, KEY_UP, KEY_RETURN});
    const std::vector<Cell>& snap = snaps()[0];
    EXPECT_EQ(SnapCells(snap, 12, 23, 63), "( ) " + Padded("PLACE FIRST-CLASS POSTAGE HERE"));
    EXPECT_EQ(SnapCells(snap, 13, 23, 63), "( ) " + Padded("PLEASE PLACE FIRST-CLASS POSTAGE HERE"));
    EXPECT_EQ(std::string(mailpiece.postageBlock.chosenText),
              Padded("PLACE FIRST-CLASS POSTAGE HERE"));
}

// The layout keeps the text trimmed: the dialog still finds its item, and
// a text it does not offer selects the first.
TEST_F(PostageBlockDialogTest, ATrimmedOrUnknownTextStillSelectsAnItem) {
    const std::pair<const char*, int> cases[] = {
        {"PLEASE POST STAMP HERE", 5},
        {"PLACE FIRST-CLASS POSTAGE HERE", 6},
        {"NOTHING THE DIALOG OFFERS", 0},
    };
    for (const auto& [text, item] : cases) {
        // The second text is one that an envelope offers, yet on a card it still selects item 6,
        // the same place in the list.
        MakeCourtesy(MP_COURTESY_CARD, text);
        // Emptied for each case, so the trail holds the single F1 of this opening.
        FocusTrail().clear();
        Open({KEY_F1, KEY_ESC});
        EXPECT_EQ(FocusTrail(), std::vector<int>{item}) << text;
    }
}

TEST_F(PostageBlockDialogTest, LinksAndTheOneHotLetterOfTheChoice) {
    MakeCourtesy(MP_COURTESY_ENVELOPE, "PLACE POSTAGE HERE");
    // The text is item 2, so that is where Tab returns after Help. In the third case the selection
    // goes 2, 3, 4, then back to 1 and on to 0. In the last, T returns from OK to item 3 and from
    // Cancel to item 4: it follows the current selection, not the stored text.
    ExpectLinks(LAYOUT_POSTAGE_BLOCK, {
        {"Tab round", {KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_TAB,
                       KEY_F1, KEY_TAB, KEY_F1},
         {FONTS, COLORS, ZOOM, HELP, 2}},
        {"Shift+Tab from an item to Help, from Fonts... to the item",
         {KEY_SHIFT_TAB, KEY_F1, 'f', KEY_SHIFT_TAB, KEY_F1}, {HELP, 2}},
        {"Up and Down cycle, wrapping", {KEY_DOWN, KEY_DOWN, KEY_F1, KEY_UP, KEY_UP, KEY_UP, KEY_F1,
                                         KEY_UP, KEY_F1},
         {4, 1, 0}},
        {"T goes to the item chosen", {KEY_DOWN, 'o', 't', KEY_F1, KEY_DOWN, 'c', 't', KEY_F1},
         {3, 4}},
    });
}

TEST_F(PostageBlockDialogTest, CancelAndARefusalLeaveTheText) {
    MakeCourtesy(MP_COURTESY_CARD, "PLACE STAMP HERE");
    const std::string before = DesignText();
    const std::vector<Cell> screen = AllCells();
    Open({KEY_DOWN, KEY_DOWN, 'c', KEY_RETURN});
    EXPECT_EQ(DesignText(), before);
    MakeTooLong();
    // The design is a card here, so the card's own length is set too, before the text to compare
    // with is taken.
    mailpiece.settings.cardLength = 7000;
    const std::string tooLong = DesignText();
    ShownErrors shown;
    Open({KEY_DOWN, KEY_RETURN, KEY_F1, KEY_ESC});
    EXPECT_EQ(shown.size(), 1u);
    // Down had moved the selection from item 0 to item 1, and the refusal does not move it back.
    EXPECT_EQ(FocusTrail().back(), 1) << "still open";
    EXPECT_EQ(DesignText(), tooLong);
}

TEST_F(PostageBlockDialogTest, BusinessReplyShowsItsTextAndStoresNothing) {
    const std::string before = DesignText();
    Open({KEY_F1, KEY_TAB, KEY_TAB, KEY_F1, 'o', KEY_RETURN});
    // An ASSERT, since the snapshot is indexed below and a missing one must end the test first.
    ASSERT_EQ(snaps().size(), 2u);
    const std::vector<Cell>& snap = snaps()[0];
    EXPECT_NE(SnapCells(snap, 4, 21, 66).find("LAYOUT - Postage Block (Bus Reply)"),
              std::string::npos);
    // Compared as running words over rows 6 to 14, so the places where the dialog breaks its lines
    // do not matter.
    EXPECT_EQ(Words(snap, 23, 6, 64, 14), "The postage block of a Business Reply mailpiece "
                                             "always reads NO POSTAGE NECESSARY IF MAILED IN THE "
                                             "UNITED STATES. You can choose its font and its "
                                             "colors. ");
    EXPECT_EQ(FocusTrail(), (std::vector<int>{0, 2})) << "Fonts..., then Zoom...";
    EXPECT_EQ(DesignText(), before);
    EXPECT_TRUE(isClean) << "OK stores nothing";
}

TEST_F(PostageBlockDialogTest, ZoomShowsTheSelectedText) {
    MakeCourtesy(MP_COURTESY_CARD, "PLACE STAMP HERE");
    // Item 7 selected, then Zoom... without OK.
    Open({KEY_UP, KEY_UP, 'z', KEY_RETURN, KEY_F1, KEY_ESC, KEY_ESC});
    // The design still says "PLACE STAMP HERE", so the word POSTCARD can come just from the
    // selection. The first Escape closes the zoom and the second the dialog.
    ASSERT_EQ(snaps().size(), 1u);
    EXPECT_EQ(SnapCells(snaps()[0], 9, 33, 40), "POSTCARD");
    // Business Reply: the five lines of its text.
    MakeBusinessEnvelope();
    ShowDesign();
    // Emptied so that index 0 is the Business Reply zoom and not the card's.
    snaps().clear();
    Open({'z', KEY_RETURN, KEY_F1, KEY_ESC, KEY_ESC});
    ASSERT_EQ(snaps().size(), 1u);
    EXPECT_EQ(SnapCells(snaps()[0], 9, 32, 40), "NECESSARY");
}

TEST_F(PostageBlockDialogTest, ColorsRedrawsTheBlockAtOnce) {
    // Colors..., the text's ink Down once (Red), OK; then Cancel.
    Open({'r', KEY_RETURN, KEY_TAB, KEY_DOWN, KEY_RETURN, KEY_ESC});
    // The ink stays although the dialog was left with Escape: Colors... writes to the design on
    // its own OK, without waiting for the dialog's.
    EXPECT_EQ(mailpiece.postageBlock.textInk, 1);
    // The low four bits of a cell's attribute are its foreground, so the background has no part in
    // the comparison.
    EXPECT_EQ(AttrAt(70, 6) & 15, 1) << "the text's cells in ink 1's colour";
    ExpectScreenShowsDesign();
}

TEST_F(PostageBlockDialogTest, BusinessReplyWithoutItsMessageDoesNotOpen) {
    // A message file that lacks message 55.
    ScratchDirectory directory;
    std::string messages = ReadWholeFile(std::string(KVX_DATA_DIR) + "/KVX.MSG");
    // The newlines on both sides match the line that is exactly :55, not a longer number that
    // begins the same way.
    const std::size_t at = messages.find("\n:55\n");
    ASSERT_NE(at, std::string::npos);
    // Starts one past the newline and turns :55 into :955. Message 55 can then no longer be found,
    // while the rest of the file stays as it was.
    messages.replace(at + 1, 3, ":955");
    WriteWholeFile(directory.File("KVX.MSG"), messages);
    std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s", directory.path().c_str());
    DispatchSurfaceKey(Press(KEY_F10));
    DispatchSurfaceKey(Press('p'));
    // Taken after the two key presses, because the failed opening must leave the screen as they
    // left it.
    const std::vector<Cell> screen = AllCells();
    ShownErrors shown;
    OpenWithKeys(LAYOUT_POSTAGE_BLOCK, {});
    EXPECT_EQ(shown.size(), 1u) << "the message file's failure";
    EXPECT_EQ(FirstDifference(screen, AllCells()), "");
    EXPECT_TRUE(isClean);
}

}  // namespace
