// The Mailing Address dialog and the delivery-address breakdown on the
// headless screen.
#include "layout/mailing_address_dialog.h"

#include "files/mailpiece_file.h"
#include "model/geometry.h"
#include "model/mp_type.h"
#include "preview/preview.h"
#include "preview/preview_colors.h"
#include "tests/layout/layout_fixture.h"
#include "tests/support/test_support.h"
#include "ui/key_hints.h"

namespace {

constexpr int OK_COLUMN = 26, OK_ROW = 17;  // a cell of the OK button

// Runs the dialog on queued input: a test first queues keys and clicks, then calls
// MailingAddressDialog(), which takes them in order and returns once OK, Esc or Alt+F4 closes it.
// F1 serves as the probe: it adds a picture of the screen to snaps() and the focused row to
// focusRows(), so counting the F1 keys in a queue gives the index to look at. What OK stored is
// then read from mailpiece, and isClean tells whether the design counts as changed.
class MailingAddressTest : public LayoutTest {
protected:
    // Down keeps the cursor's column, so Home has to follow it, or a line would start where the
    // one above ended. The text is inserted, not written over what is there, so a test that wants
    // just these lines starts from empty ones.
    void TypeLines(const std::vector<std::string>& lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) Keys({KEY_DOWN});
            Keys({KEY_HOME});
            Type(lines[i]);
        }
    }
    // The click is queued like a key and needs no Tabs, so it works from whichever control has the
    // focus.
    void PressOk() { ClickAt(OK_COLUMN, OK_ROW); }
    std::string Line(int i) const { return mailpiece.address.lines[i].text; }
};

TEST_F(MailingAddressTest, ThreeLinesAreStoredWithTheZipCodeHyphen) {
    ScratchDirectory directory;
    TypeLines({"ACME WIDGETS", "PO BOX 123", "ANYTOWN ST 123456789"});
    PressOk();
    EXPECT_EQ(MailingAddressDialog(), RC_OK);
    EXPECT_EQ(Line(0), "ACME WIDGETS");
    EXPECT_EQ(Line(2), "ANYTOWN ST 12345-6789");
    EXPECT_EQ(mailpiece.address.lineCount, 3);
    // The hyphen belongs to the address line; the digits for the bar code are kept without it.
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "123456789");
    EXPECT_FALSE(isClean);
    // The preview shows the address after OK.
    std::string paper;
    // The rows of the preview are joined into one string, so the check does not depend on the row
    // where the address lands.
    for (int row = 5; row <= 22; ++row) paper += Cells(row, 19, 76);
    EXPECT_NE(paper.find("ANYTOWN ST 12345-6789"), std::string::npos);
    ASSERT_EQ(SaveMailpiece(directory.File("A.KVX"), false), RC_OK);
    EXPECT_NE(ReadWholeFile(directory.File("A.KVX")).find("ANYTOWN ST 12345-6789\n"), std::string::npos);
}

struct RefusalCase {
    const char* name;
    MPType type;
    std::vector<std::string> lines;
    std::string shown;  // the start of the message
    int focusRow;       // where the focus is after the message
};

TEST_F(MailingAddressTest, RefusedAddressesShowTheirMessageAndLeaveTheDesign) {
    // The design type decides some cases: Courtesy Reply refuses five digits, where Business Reply
    // asks a question, as the next test shows. The case with ten characters has its ZIP Code on a
    // fourth line, hence row 9. In the last case the street line starts with two numbers, but the
    // missing line is reported before any breakdown is opened.
    const std::vector<RefusalCase> cases = {
        {"four digits", MP_BUSINESS_ENVELOPE, {"ACME", "1 MAIN ST", "TOWN ST 4540"},
         "4540 is not a valid ZIP Code.", 8},
        {"a letter last", MP_BUSINESS_ENVELOPE, {"ACME", "1 MAIN ST", "TOWN ST 1234X"},
         "You typed \"TOWN ST 1234X\" for the last line of the address. The last thing on the last "
         "line of the address must be the ZIP Code.", 8},
        {"ten characters ending in a letter", MP_BUSINESS_ENVELOPE,
         {"ACME", "1 MAIN ST", "TOWN 12345-678A", "12345-678A"}, "You typed \"12345-678A\"", 9},
        {"a hyphen out of place", MP_BUSINESS_ENVELOPE, {"ACME", "1 MAIN ST", "TOWN 1234-56789"},
         "1234-56789 is not a valid ZIP Code.", 8},
        {"all zeros on Courtesy Reply", MP_COURTESY_ENVELOPE, {"ACME", "1 MAIN ST", "TOWN 00000-0000"},
         "00000-0000 is not a valid ZIP Code.", 8},
        {"five digits on Courtesy Reply", MP_COURTESY_ENVELOPE, {"ACME", "1 MAIN ST", "TOWN 12345"},
         "You typed a 5-digit ZIP Code (12345), but a 9-", 8},
        {"two lines", MP_BUSINESS_ENVELOPE, {"ACME", "TOWN ST 12345-6789"},
         "A mailing address must have at least three lines", 16},
        {"no line above the city on Courtesy Reply: no breakdown", MP_COURTESY_ENVELOPE,
         {"123 45 MAIN ST", "TOWN ST 12345-6789"}, "A mailing address must have at least three lines", 16},
    };
    for (const RefusalCase& c : cases) {
        mailpiece.layout.type = c.type;
        // An address unlike the typed ones, so that anything a refused OK stored would show in the
        // comparison with the copy.
        SetAddress({"OLD NAME", "9 OLD ST", "OLDTOWN ST 54321-9876"});
        std::strcpy(mailpiece.postnet.zipDigits, "543219876");
        ASSERT_EQ(ComputeLayout(false), RC_OK);
        isClean = true;
        // Copied after ComputeLayout, so that whatever the layout sets is part of the design the
        // refusal has to keep.
        const Mailpiece before = mailpiece;
        // Both lists grow with each F1, so they are emptied for every case; otherwise the indexes
        // below would point at an earlier case.
        snaps().clear();
        focusRows().clear();
        for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) Keys({KEY_HOME, KEY_CTRL_HOME});
        // Clear the old lines, type the new ones.
        for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
            Keys({KEY_HOME});
            // At the end of a line Del pulls the next line up, so these keys also eat into the
            // lines below.
            for (int k = 0; k < 30; ++k) Keys({KEY_DEL});
            Keys({KEY_DOWN});
        }
        TypeLines(c.lines);
        PressOk();
        // F1 records the message and Return closes it; the second F1 records where the focus went,
        // and Esc leaves the dialog without storing.
        Keys({KEY_F1, KEY_RETURN, KEY_F1, KEY_ESC});
        EXPECT_EQ(MailingAddressDialog(), RC_OK) << c.name;
        ASSERT_EQ(snaps().size(), 2u) << c.name;
        // Compared as a prefix, so a case needs to give just enough of the message to recognise
        // it.
        EXPECT_EQ(BoxText(snaps()[0]).substr(0, c.shown.size()), c.shown) << c.name;
        EXPECT_EQ(focusRows()[1], c.focusRow) << c.name;
        EXPECT_TRUE(SameDesign(mailpiece, before)) << c.name;
        EXPECT_TRUE(isClean) << c.name;
    }
}

TEST_F(MailingAddressTest, FiveDigitsOnBusinessReplyAskTheBrmasQuestion) {
    // No returns to the ZIP line; Yes keeps the five digits.
    TypeLines({"ACME", "1 MAIN ST", "TOWN ST 12345"});
    PressOk();
    Keys({KEY_F1, KEY_RETURN, KEY_F1});
    PressOk();
    Keys({'y', KEY_RETURN});
    EXPECT_EQ(MailingAddressDialog(), RC_OK);
    ASSERT_EQ(snaps().size(), 2u);
    EXPECT_EQ(BoxText(snaps()[0]).substr(0, 60),
              "You typed a 5-digit ZIP Code (12345). To be distributed unde");
    EXPECT_EQ(focusRows()[1], 8);
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "12345");
    EXPECT_EQ(Line(2), "TOWN ST 12345");
}

struct EditingCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<Input> keys;
    std::vector<std::string> after;
};

TEST_F(MailingAddressTest, EditingKeysAcrossTheLines) {
    const std::string b30(30, 'B');
    // A line holds 40 characters, which decides what Enter and Del do. Enter before "MAIN ST" puts
    // it in front of "TOWN", 7 + 4 = 11 characters; "WIDGETS COMPANY" and thirty B's would be 45,
    // so a new line is opened instead. Del joins 30 + 16 = 46 characters by moving the 10 that fit
    // and leaving "ABCDEF" below. The clicked cell, column 35, is the fourth of a line that starts
    // at column 32, so the hyphen lands after "TOW".
    const std::vector<EditingCase> cases = {
        {"Enter in the middle of line 2", {"ACME", "123 MAIN ST", "TOWN"},
         {{KEY_DOWN}, {KEY_HOME}, {KEY_RIGHT}, {KEY_RIGHT}, {KEY_RIGHT}, {KEY_RIGHT}, {KEY_RETURN}, {'X'}},
         {"ACME", "123 ", "XMAIN STTOWN", "", "", ""}},
        {"Enter that does not fit opens a line", {"ACME WIDGETS COMPANY", b30, "TOWN"},
         {{KEY_HOME}, {KEY_CTRL_RIGHT}, {KEY_RETURN}},
         {"ACME ", "WIDGETS COMPANY", b30, "TOWN", "", ""}},
        {"Enter on line 6 goes to Fonts...", {"1", "2", "3", "4", "5", "6"},
         {{KEY_CTRL_END}, {KEY_RETURN}, {'X'}}, {"1", "2", "3", "4", "5", "6"}},
        {"Del at the end joins the next line", {"ACME ", "WIDGETS", "TOWN"},
         {{KEY_END}, {KEY_DEL}, {'!'}}, {"ACME !WIDGETS", "TOWN", "", "", "", ""}},
        {"Del that does not fit keeps the rest", {b30, "0123456789ABCDEF"},
         {{KEY_END}, {KEY_DEL}}, {b30 + "0123456789", "ABCDEF", "", "", "", ""}},
        {"Down keeps the column", {"ABCDEFGH", "12345678"},
         {{KEY_HOME}, {KEY_RIGHT}, {KEY_RIGHT}, {KEY_RIGHT}, {KEY_DOWN}, {'X'}},
         {"ABCDEFGH", "123X45678", "", "", "", ""}},
        {"Down onto a shorter line appends a blank", {"ABCDEFGH", "12"},
         {{KEY_END}, {KEY_DOWN}, {'X'}}, {"ABCDEFGH", "12 X", "", "", "", ""}},
        {"Up from line 1 wraps to line 6", {"AB"}, {{KEY_END}, {KEY_UP}, {'Z'}}, {"AB", "", "", "", "", " Z"}},
        {"Ctrl+End and Ctrl+Home", {"ONE", "", "", "", "", "SIX"},
         {{KEY_CTRL_END}, {'!'}, {KEY_CTRL_HOME}, {'>'}}, {">ONE", "", "", "", "", "SIX!"}},
        {"a click puts the cursor on the clicked cell", {"ACME", "", "TOWNSVILLE"},
         {Click(35, 8), {'-'}}, {"ACME", "", "TOW-NSVILLE", "", "", ""}},
        {"a longer line from a file loses nothing", {std::string(45, 'L')},
         {{KEY_DOWN}, {KEY_UP}, {KEY_END}, {KEY_LEFT}, {KEY_DEL}, {KEY_DOWN}},
         {std::string(44, 'L'), " ", "", "", "", ""}},
        {"no bar in a line", {""}, {{'A'}, {'|'}, {'B'}}, {"AB", "", "", "", "", ""}},
    };
    for (const EditingCase& c : cases) {
        SetAddress(c.before);
        Queue(c.keys);
        Keys({KEY_ESC});
        EXPECT_EQ(MailingAddressDialog(), RC_OK) << c.name;
        std::vector<std::string> expected = c.after;
        // Filled up with empty lines, so that a case may list fewer than ADDRESS_LINE_COUNT.
        expected.resize(ADDRESS_LINE_COUNT);
        EXPECT_EQ(WorkingLines(), expected) << c.name;
        // Esc drops the edits: the design still has its old first line while the working lines
        // show the new one.
        EXPECT_EQ(Line(0), c.before[0]) << c.name;
    }
}

TEST_F(MailingAddressTest, TabOrderAndHotLetters) {
    // Line 3 -> Fonts... -> Colors... -> OK -> Cancel -> Help -> Line 1;
    // Shift+Tab from a line to Help, from Fonts... to Line 1; on a button
    // T goes to Line 1 and O only moves to OK.
    Keys({KEY_DOWN, KEY_DOWN, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_F1, KEY_TAB, KEY_TAB,
          KEY_TAB, KEY_F1, KEY_SHIFT_TAB, KEY_F1, KEY_TAB, KEY_TAB, KEY_SHIFT_TAB, KEY_F1, 't',
          KEY_F1, KEY_TAB, 'o', KEY_F1, KEY_ESC});
    EXPECT_EQ(MailingAddressDialog(), RC_OK);
    const std::vector<int> rows = {13, 13, 16, 6, 16, 6, 6, 16};
    EXPECT_EQ(focusRows(), rows);
    EXPECT_TRUE(isClean);
}

TEST_F(MailingAddressTest, NoMemoryForTheControlsShowsMessageOne) {
    PaintPattern();
    // The opener and the hint line are drawn before the screen is copied, because they belong to
    // what has to be there again when the dialog returns.
    DrawFocusedItem(opener_);
    DrawKeyHintLine();
    const std::vector<Cell> screen = AllCells();
    FailAllocationsForTesting(1, 1);
    Keys({KEY_F1, KEY_RETURN});
    EXPECT_EQ(MailingAddressDialog(), RC_OUT_OF_MEMORY);
    // Ends the forced failure before the checks, so that it cannot reach into anything that runs
    // later.
    FailAllocationsForTesting(0, 0);
    ASSERT_EQ(snaps().size(), 1u);
    // The message box can still be shown and taken away again although the dialog's own controls
    // could not be made.
    EXPECT_EQ(BoxText(snaps()[0]).substr(0, 40), "There is not enough memory to do this. C");
    EXPECT_EQ(FirstDifference(screen, AllCells()), "");
}

TEST_F(MailingAddressTest, CancelLeavesTheScreenAndTheDesign) {
    PaintPattern();
    DrawFocusedItem(opener_);
    DrawKeyHintLine();
    SetAddress({"ACME", "1 MAIN ST", "TOWN ST 12345-6789"});
    const Mailpiece before = mailpiece;
    const std::vector<Cell> screen = AllCells();
    TypeLines({"OTHER", "2 MAIN ST", "CITY ST 54321-1234"});
    Keys({KEY_TAB, KEY_TAB, KEY_ALT_F4});
    EXPECT_EQ(MailingAddressDialog(), RC_OK);
    EXPECT_EQ(FirstDifference(screen, AllCells()), "");
    EXPECT_TRUE(SameDesign(mailpiece, before));
    // Closing also gives the focus and the screen mode back to the menu item that opened the
    // dialog.
    EXPECT_EQ(focusedControl, &opener_);
    EXPECT_EQ(uiMode, UI_LAYOUT_MENU);
}

// The two digits added to the nine of the ZIP Code come from the end of the street number: "1234"
// gives 34, "7" is filled up to 07, and "12 5" gives 05 because the blank cuts off what is before
// it.
struct BreakdownCase {
    const char* name;
    const char* number;
    const char* digits;  // the ZIP digits stored
};

// "123 45 MAIN ST" starts with two numbers: the street number must be
// told apart before the delivery point is known.
TEST_F(MailingAddressTest, TheBreakdownAppendsTheDeliveryPoint) {
    const std::vector<BreakdownCase> cases = {
        {"four digits", "1234", "12345678934"},
        {"one digit", "7", "12345678907"},
        {"a blank before the last", "12 5", "12345678905"},
    };
    for (const BreakdownCase& c : cases) {
        mailpiece.layout.type = MP_COURTESY_ENVELOPE;
        SetAddress({"ACME", "123 45 MAIN ST", "TOWN ST 12345-6789"});
        // Emptied so that each case starts without a known street number and the dialog has to
        // ask, whatever the case before it stored.
        mailpiece.address.streetNumber[0] = '\0';
        snaps().clear();
        PressOk();
        Keys({KEY_F1});
        Type(c.number);
        // Return moves from the number to the name; after the name, one Return moves on to OK and
        // the next presses it.
        Keys({KEY_RETURN});
        Type("45 MAIN ST");
        Keys({KEY_RETURN, KEY_RETURN});
        EXPECT_EQ(MailingAddressDialog(), RC_OK) << c.name;
        ASSERT_EQ(snaps().size(), 1u);
        EXPECT_NE(SnapCells(snaps()[0], 4, 20, 77).find("Delivery-Address Breakdown "), std::string::npos);
        EXPECT_EQ(SnapCells(snaps()[0], 6, 21, 46), "You typed:  123 45 MAIN ST");
        // No default button: OK looks like Cancel while a field is edited.
        EXPECT_EQ(SnapAttr(snaps()[0], 28, 19), SnapAttr(snaps()[0], 47, 19));
        EXPECT_STREQ(mailpiece.postnet.zipDigits, c.digits) << c.name;
        // The address line is put together again from the two fields, so a corrected number
        // replaces the typed one: "7" gives "7 45 MAIN ST".
        EXPECT_EQ(Line(1), std::string(c.number) + " 45 MAIN ST") << c.name;
    }
}

TEST_F(MailingAddressTest, TheBreakdownRefusesWhatGivesNoDeliveryPoint) {
    mailpiece.layout.type = MP_COURTESY_ENVELOPE;
    SetAddress({"ACME", "123 45 MAIN ST", "TOWN ST 12345-6789"});
    const Mailpiece before = mailpiece;
    // Both parts missing, then a number ending in a letter, then Cancel of
    // the breakdown and of the dialog.
    PressOk();
    // With both fields empty the three Returns pass the number and the name and press OK. F1 then
    // records the message, and after Return closes it, the focus.
    Keys({KEY_RETURN, KEY_RETURN, KEY_RETURN, KEY_F1, KEY_RETURN, KEY_F1});
    // The name first, then a click on the street number's last cell.
    Keys({KEY_DOWN});
    Type("MAIN ST");
    ClickAt(52, 15);
    Keys({KEY_F1});
    Type("12A");
    // Two Tabs and two Shift+Tabs end on the number again, Down goes to the name, and the next two
    // Returns reach OK and press it. The number must survive this walk for its message to appear.
    Keys({KEY_TAB, KEY_TAB, KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_DOWN, KEY_END});
    Keys({KEY_RETURN, KEY_RETURN, KEY_F1, KEY_RETURN, KEY_F1, KEY_ESC, KEY_ESC});
    EXPECT_EQ(MailingAddressDialog(), RC_OK);
    ASSERT_EQ(snaps().size(), 5u);
    EXPECT_EQ(BoxText(snaps()[0]), "Please type both the street number and the street name.");
    EXPECT_EQ(focusRows()[1], 15);
    EXPECT_EQ(focusRows()[2], 15);
    EXPECT_EQ(BoxText(snaps()[3]).substr(0, 50), "The last two characters of the street number must ");
    EXPECT_EQ(focusRows()[4], 15);
    EXPECT_TRUE(SameDesign(mailpiece, before));
}

TEST_F(MailingAddressTest, ColorsAreAppliedAtOnceAndKeptAfterCancel) {
    SetAddress({"ACME", "1 MAIN ST", "TOWN ST 12345-6789"});
    // A value for the Yes answer to replace: choosing white sets it to SEPARATION_ALL.
    printOptions.separations[0] = 2;
    // Colors..., the second element, ink 6 (white): the question; Yes.
    Keys({KEY_TAB, KEY_TAB, KEY_RETURN, KEY_DOWN, KEY_TAB});
    for (int i = 0; i < 6; ++i) Keys({KEY_DOWN});
    // Yes also closes the colour dialog, so the one Esc cancels the address dialog itself; the
    // inks stay and the design counts as changed.
    Keys({KEY_RETURN, KEY_F1, 'y', KEY_RETURN, KEY_ESC});
    EXPECT_EQ(MailingAddressDialog(), RC_OK);
    ASSERT_EQ(snaps().size(), 1u);
    EXPECT_NE(BoxText(snaps()[0]).find("for the element \"Other lines of address.\""), std::string::npos);
    EXPECT_EQ(mailpiece.address.line1Ink, 0);
    EXPECT_EQ(mailpiece.address.otherLinesInk, INK_WHITE);
    EXPECT_EQ(printOptions.separations[0], SEPARATION_ALL);
    EXPECT_FALSE(isClean);
}

TEST_F(MailingAddressTest, AChosenInkIsShownEvenAfterCancel) {
    FillInkPreviewColors();
    SetAddress({"ACME", "1 MAIN ST", "TOWN ST 12345-6789"});
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    // Colors..., Line 1 takes ink 1; then the dialog is cancelled.
    Keys({KEY_TAB, KEY_TAB, KEY_RETURN, KEY_TAB, KEY_DOWN, KEY_RETURN, KEY_ESC});
    EXPECT_EQ(MailingAddressDialog(), RC_OK);
    EXPECT_EQ(mailpiece.address.line1Ink, 1);
    int column = 0, row = 0;
    // A column of 0 means not found yet, as screen columns start at 1; find() counts from 0, hence
    // the added 1.
    for (int r = PAPER_TOP; r <= PAPER_BOTTOM && column == 0; ++r) {
        const std::size_t at = Cells(r, 1, 80).find("ACME");
        if (at != std::string::npos) column = static_cast<int>(at) + 1, row = r;
    }
    ASSERT_NE(column, 0);
    // The low four bits of an attribute are the text colour; the background is left out of the
    // comparison.
    EXPECT_EQ(AttrAt(column, row) & 15, InkPreviewColor[1] & 15);
}

}  // namespace

namespace {

// A full line refuses what is typed past its end, and Enter there moves
// nothing to the next line: the next line holds just what was typed on it.
TEST_F(MailingAddressTest, AFullLineRefusesMoreAndEnterAfterItCarriesNothing) {
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789KLMN";
    ASSERT_EQ(full.size(), 40u);
    Keys({KEY_HOME});
    Type(full + "Z");
    Keys({KEY_RETURN});
    Type("PO BOX 1");
    Keys({KEY_RETURN});
    Type("DAYTON OH 45401-1234");
    PressOk();
    EXPECT_EQ(MailingAddressDialog(), RC_OK);
    EXPECT_EQ(Line(0), full);
    EXPECT_EQ(Line(1), "PO BOX 1");
    EXPECT_EQ(Line(2), "DAYTON OH 45401-1234");
    // The one bell is for the refused "Z"; neither Enter rings it.
    EXPECT_EQ(console_->bellCount, 1);
    // The design now differs from its file: the side panel says so.
    EXPECT_NE(Cells(16, 2, 14).find('*'), std::string::npos) << Cells(16, 2, 14);
}

// While a line is edited, row 25 names the keys that act across the lines.
TEST_F(MailingAddressTest, Row25NamesTheLinesKeys) {
    // Static because the presenter below captures nothing and could not reach an ordinary local
    // variable.
    static std::string row;
    // The row is read inside the F1 call, while the line still has the focus; once the dialog has
    // closed, row 25 need not show these keys any more.
    SetHelpPresenter([](int) { row = Cells(25, 16, 43); });
    Keys({KEY_F1, KEY_ESC});
    (void)MailingAddressDialog();
    EXPECT_EQ(row, "Up/Down:line  Enter:new line");
}

}  // namespace
