// The zoom windows: what each shows for the design, over the preview's
// background, how they close, and the messages in place of a mark that
// cannot be shown.
#include "layout/zoom_windows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "preview/zoom_views.h"
#include "tests/layout/layout_fixture.h"
#include "tests/support/shown_errors.h"
#include "ui/key_hints.h"

namespace {

// Adds to the layout fixture a helper that opens a zoom, records it and checks that closing it
// restores everything, so each test that uses the helper also covers the clean-up.
class ZoomWindowTest : public LayoutDesignTest {
protected:
    // Opens a zoom with F1 (to see it) and a key that closes it; the
    // screen is back as it was and the dialog colours too.
    template <typename Zoom>
    const std::vector<Cell>& Shown(Zoom zoom, int closeKey = KEY_ESC) {
        // Older snapshots are dropped so that the last one can only come from this zoom.
        snaps().clear();
        DrawKeyHints();  // as the zoom leaves them for the mode it returns to
        const std::vector<Cell> before = AllCells();
        const std::uint8_t dialogBack = ColorScheme[SLOT_DIALOG_BACK];
        Keys({KEY_F1, closeKey});
        EXPECT_EQ(zoom(), RC_OK);
        EXPECT_EQ(FirstDifference(before, AllCells()), "");
        EXPECT_EQ(ColorScheme[SLOT_DIALOG_BACK], dialogBack);
        EXPECT_EQ(snaps().size(), 1u);
        // A zoom that recorded nothing has already failed the check above, but the caller still
        // indexes the result. A blank screen of full size keeps that within bounds, and being
        // static it outlives the call.
        static const std::vector<Cell> none(SCREEN_COLUMNS * SCREEN_ROWS);
        // The reference points into the fixture's list and is good only until the next call clears
        // it, so each snapshot must be examined first.
        return snaps().empty() ? none : snaps().back();
    }
    // Rows and columns count from 1 while the cells lie in one flat array, hence the two
    // subtractions in the index.
    static int CountOf(const std::vector<Cell>& snap, int row, std::uint8_t ch) {
        int count = 0;
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            count += snap[(row - 1) * SCREEN_COLUMNS + column - 1].ch == ch;
        return count;
    }
};

TEST_F(ZoomWindowTest, FimZoomShowsEachLetterWidenedOverThePaperColour) {
    struct Case {
        MPType type;
        const char* title;
        const char* pattern;
    };
    const Case cases[] = {
        {MP_BUSINESS_ENVELOPE, "The FIM type is \"FIM C\"", "││  │  │  ││"},
        {MP_BUSINESS_ENVELOPE_NO_POSTNET, "The FIM type is \"FIM B\"", "│  ││  ││  │"},
        {MP_COURTESY_ENVELOPE, "The FIM type is \"FIM A\"", "││   │   ││"},
    };
    for (const Case& c : cases) {
        mailpiece.layout.type = c.type;
        // Set to a colour that can be told apart in the attribute check further down.
        mailpiece.fim.ink = 1;  // blue
        const std::vector<Cell>& snap = Shown(FimZoom);
        EXPECT_NE(SnapCells(snap, 5, 5, 53).find("FIM Bar Code - Zoom"), std::string::npos);
        EXPECT_NE(SnapCells(snap, 7, 6, 52).find(c.title), std::string::npos) << c.type;
        int length = 0;  // in cells: a bar is three bytes of UTF-8
        // UTF-8 continuation bytes have 10 as their top bits and are not counted. FIM A has five
        // bars and six blanks: 21 bytes, but 11 cells.
        for (const char* p = c.pattern; *p != '\0'; ++p) length += (*p & 0xC0) != 0x80;
        // The pattern starts in column 24, so the 11 cells of FIM A end in column 34.
        const int last = 24 + length - 1;
        // The bars are five rows tall and every row must show the same pattern.
        for (int row = 9; row <= 13; ++row) {
            const std::string cells = SnapCells(snap, row, 24, last);
            std::string expected = c.pattern;
            EXPECT_EQ(cells, expected) << c.type << " row " << row;
        }
        // The upper half of an attribute is the background. Its colour has three bits, so the
        // slot's colour is masked with 7 before comparing.
        EXPECT_EQ(SnapAttr(snap, 24, 9) >> 4, SlotColor(SLOT_PIECE_BACK) & 7) << "paper colour";
        // The lower four bits are the colour of the bars themselves.
        EXPECT_EQ(SnapAttr(snap, 24, 9) & 15, 1) << "in the FIM's ink";
        EXPECT_EQ(SnapCells(snap, 16, 24, 35), "│    OK    │");
    }
}

TEST_F(ZoomWindowTest, EveryWayOfClosingAZoomIsANormalClose) {
    // Each key goes through the helper, so the restored screen and colours are checked for every
    // one of them.
    for (int key : {KEY_RETURN, KEY_SPACE, KEY_ESC, KEY_ALT_F4}) Shown(FimZoom, key);
    // Other keys do nothing: the window is still open for the F1 after them.
    snaps().clear();
    Keys({'x', KEY_TAB, 'o', KEY_DOWN, KEY_F1, KEY_RETURN});
    EXPECT_EQ(FimZoom(), RC_OK);
    ASSERT_EQ(snaps().size(), 1u);
    EXPECT_NE(SnapCells(snaps()[0], 5, 5, 53).find("FIM Bar Code - Zoom"), std::string::npos);
    // A click on OK, and one on the close box.
    for (Input click : {Click(28, 16), Click(6, 5)}) {
        Queue({click});
        EXPECT_EQ(FimZoom(), RC_OK);
    }
}

TEST_F(ZoomWindowTest, WhiteInkShowsItsMessageInPlaceOfTheMark) {
    mailpiece.fim.ink = INK_WHITE;
    EXPECT_NE(Words(Shown(FimZoom), 7, 9, 51, 15).find("The FIM is set to print in white"),
              std::string::npos);
    mailpiece.postnet.ink = INK_WHITE;
    const std::vector<Cell>& postnet = Shown(PostnetZoom);
    EXPECT_NE(Words(postnet, 8, 9, 69, 15).find("The POSTNET bar code is set to print in white"),
              std::string::npos);
    // 179 is the vertical line in the PC character set that the cells hold.
    EXPECT_EQ(CountOf(postnet, 11, 179), 0) << "no bars";
    // Both inks are made white, since the message speaks of the box and the text together.
    mailpiece.postageBlock.boxInk = mailpiece.postageBlock.textInk = INK_WHITE;
    // The helper calls a zoom without arguments, so the lambda supplies the kind.
    EXPECT_NE(Words(Shown([] { return PostageBlockZoom(0); }), 20, 6, 53, 15)
                  .find("The postage block box and its text are both set to print in white"),
              std::string::npos);
}

// A POSTNET digit has five bars, a check digit follows the ZIP digits, and a frame bar stands at
// each end. Five digits give 6 x 5 + 2 = 32 bars, nine give 52 and eleven give 62.
TEST_F(ZoomWindowTest, PostnetZoomOfFiveNineAndElevenDigits) {
    struct Case {
        const char* digits;
        const char* zip;
        const char* addOn;  // "" for none
        int bars;
    };
    const Case cases[] = {
        {"62708", "The ZIP Code is 62708", "", 32},
        {"627084411", "The ZIP Code is 62708-4411", "", 52},
        {"62708441111", "The ZIP Code is 62708-4411", "The 2-digit delivery-point add-on is 11", 62},
    };
    for (const Case& c : cases) {
        std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "%s", c.digits);
        const std::vector<Cell>& snap = Shown(PostnetZoom);
        EXPECT_NE(SnapCells(snap, 5, 6, 71).find("POSTNET Bar Code - Zoom"), std::string::npos);
        EXPECT_NE(SnapCells(snap, 7, 7, 70).find(c.zip), std::string::npos) << c.digits;
        if (c.addOn[0] != '\0') {
            EXPECT_NE(SnapCells(snap, 8, 7, 70).find(c.addOn), std::string::npos) << c.digits;
        } else {
            EXPECT_EQ(SnapCells(snap, 8, 7, 70).find("add-on"), std::string::npos) << c.digits;
        }
        EXPECT_EQ(CountOf(snap, 11, 179), c.bars) << c.digits;
        const std::string labels = SnapCells(snap, 14, 7, 70);
        // Takes the last six characters before the trailing blanks, that is the rightmost label,
        // whose column shifts with the number of digits.
        EXPECT_EQ(labels.substr(labels.find_last_not_of(' ') - 5, 6), "CORREC") << c.digits;
    }
}

TEST_F(ZoomWindowTest, PostnetZoomWithoutDigitsShowsOnlyItsMessage) {
    // An empty digit string stands for a design without a ZIP Code.
    mailpiece.postnet.zipDigits[0] = '\0';
    ShownErrors shown;
    const std::vector<Cell> before = AllCells();
    // No keys are queued, because no window opens that would need closing.
    EXPECT_EQ(PostnetZoom(), RC_OK);
    // The count is asserted so that the next line cannot index an empty list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], MessageText(51));
    EXPECT_EQ(FirstDifference(before, AllCells()), "") << "no window";
}

// Each case names one word and the exact cells where it must stand, which pins the text's place as
// well as its wording. The same type appears with different kinds because the kind passed in
// chooses the text.
TEST_F(ZoomWindowTest, PostageZoomShowsTheWordsOfTheText) {
    struct Case {
        MPType type;
        int kind;
        int row;
        int column;
        const char* word;
    };
    const Case cases[] = {
        {MP_BUSINESS_ENVELOPE, POSTAGE_ZOOM_BUSINESS, 8, 32, "NO POSTAGE"},
        {MP_BUSINESS_ENVELOPE, POSTAGE_ZOOM_BUSINESS, 12, 30, "UNITED STATES"},
        {MP_COURTESY_CARD, 6, 9, 33, "POSTCARD"},
        {MP_COURTESY_ENVELOPE, 7, 10, 31, "FIRST-CLASS"},
        {MP_COURTESY_ENVELOPE, 0, 10, 34, "STAMP"},
    };
    for (const Case& c : cases) {
        mailpiece.layout.type = c.type;
        const std::vector<Cell>& snap = Shown([&c] { return PostageBlockZoom(c.kind); });
        EXPECT_NE(SnapCells(snap, 5, 18, 55).find("Postage Block - Zoom"), std::string::npos);
        // The end column follows from the word: STAMP starts in column 34 and its five letters end
        // in 38.
        const int last = c.column + static_cast<int>(std::strlen(c.word)) - 1;
        EXPECT_EQ(SnapCells(snap, c.row, c.column, last), c.word) << c.kind;
        EXPECT_EQ(SnapCells(snap, 6, 27, 27), "┌");
    }
}

}  // namespace
