// The preview on the headless screen, cell by cell.
#include "app/startup.h"
#include "preview/preview.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "files/configuration.h"
#include "model/imb_code.h"
#include "model/elements.h"
#include "model/geometry.h"
#include "model/mailpiece.h"
#include "platform/console.h"
#include "platform/program_directory.h"
#include "preview/perimeter.h"
#include "preview/preview_colors.h"
#include "preview/side_panel.h"
#include "preview/zoom_views.h"
#include "tests/support/shown_errors.h"
#include "ui/toolkit.h"
#include "ui/id_clock.h"
#include "ui/screen.h"

namespace {

// These are UTF-8 strings of three bytes each, although one stands for a single screen cell. The
// number after each is the cell's CP437 code, which Cells converts before the comparison, so the
// expected text has to be built from these strings and not from raw codes.
const std::string V = "\u2502";   // 179
const std::string H = "\u2500";   // 196
const std::string UP = "\u2580";  // 223
const std::string LO = "\u2584";  // 220

// Repeats a whole string, because a bar or line glyph is several bytes long and the count
// constructor of std::string takes only a single char. A count of zero gives an empty string.
std::string Repeat(const std::string& s, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += s;
    return out;
}

// The count must not be negative: converted to a string size it would become huge and the
// constructor would throw.
std::string Blanks(int count) {
    return std::string(count, ' ');
}

// The characters of `count` cells from (column, row), as UTF-8.
std::string Cells(int column, int row, int count) {
    // One cell can add several bytes, so the result may be longer than count; compare it with
    // strings built from the same glyphs, not by its size.
    std::string text;
    for (int c = column; c < column + count; ++c) text += Cp437ToUtf8(CellAt(c, row).ch);
    return text;
}

// The attribute holds the background in its high four bits and the foreground in its low four, so
// 0x71 is colour 1 on background 7.
std::uint8_t Attr(int column, int row) {
    return CellAt(column, row).attr;
}

// A fixed time makes the ID line predictable: hour 14, minute 7 and the date below appear there as
// "2:07pm 12/23/26".
LocalDateTime FixedClock() {
    LocalDateTime time;
    time.hour = 14;
    time.minute = 7;
    time.day = 23;
    time.month = 12;
    time.year = 2026;
    return time;
}

// The tests work on global state: the mailpiece, the printer setup, the colour scheme and the
// headless screen. SetUp rebuilds the display and the design before each test, so a test changes
// just the fields it is about and then draws.
class PreviewTest : public ::testing::Test {
   protected:
    void SetUp() override {
        UseDisplay(true);
        // The slash is added here because KVX_DATA_DIR is passed without relying on one at its
        // end; files are then named by appending to this prefix.
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s/", KVX_DATA_DIR);
        SetClockSource(FixedClock);
        ResetDesign();
    }
    // Takes the fixed clock out again, so that it does not stay installed for tests outside this
    // fixture.
    void TearDown() override { SetClockSource(nullptr); }

    // Sets up a colour or monochrome display. Tests also call it halfway through to change
    // displays: it leaves the design in mailpiece alone, so inks and digits set earlier still
    // apply to the next drawing.
    static void UseDisplay(bool color) {
        UseHeadlessConsole(color);
        ScreenStartInfo info;
        InitToolkit(info);
        InstallDesignHooks();
        FillInkPreviewColors();
    }

    // The untitled design: a 9.5 x 4.125 inch Business Reply envelope with
    // POSTNET, no perimeter options, a box outline and thin bars.
    static void ResetDesign() {
        // Clears the whole design first, since the calls and assignments below fill in only some
        // of its fields. Tests that loop over cases call ResetDesign again so that no setting
        // carries over from the case before.
        mailpiece = Mailpiece{};
        std::snprintf(printerSetup.printerType, sizeof printerSetup.printerType, "PS1");
        ResetMailpieceContent();
        SetElementIdsAndLabels();
        SetDefaultInks();
        SetDefaultFonts("PS1");
        MailpieceSettings& s = mailpiece.settings;
        // Sizes are in thousandths of an inch: 9500 is shown in the side panel as 09.500. The card
        // size is set as well, because a test that switches to a card type takes its length from
        // there.
        s.envelopeLength = 9500;
        s.envelopeHeight = 4125;
        s.cardLength = 6000;
        s.cardHeight = 4250;
        s.form3Length = s.form4Length = 6000;
        s.form3Height = s.form4Height = 4000;
        s.returnAddressLineWeight = 7;
        s.fimPosition = 1;
        s.postnetPosition = 1;
        s.BRMBlockType = 1;
        s.horizBarThickness = 63;
    }

    // The reference to an array of three makes the compiler refuse any other number of lines.
    // Lines after the third keep their old text, so a test that shortens a longer address has to
    // empty them itself.
    static void SetAddress(const char* const (&lines)[3], const char* zipDigits) {
        for (int i = 0; i < 3; ++i) {
            std::snprintf(mailpiece.address.lines[i].text, TEXT_LINE_SIZE, "%s", lines[i]);
        }
        mailpiece.address.lineCount = 3;
        std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "%s", zipDigits);
    }

    // The assertion sits in a void function, as ASSERT_EQ requires, and on failure it leaves only
    // Draw. The calling test goes on to its own checks.
    static void Draw() { ASSERT_EQ(DrawPreview(), RC_OK); }
};

// The last line is 25 characters long, which is the cell count used wherever a test reads it back.
const char* const ADDRESS[3] = {"ACME WIDGETS", "123 MAIN ST", "SPRINGFIELD IL 62701-1234"};

TEST_F(PreviewTest, UntitledDesignShowsEveryBusinessReplyElement) {
    Draw();
    // FIM C on both rows.
    EXPECT_EQ(Cells(57, 5, 9), V + V + " " + V + " " + V + " " + V + V);
    EXPECT_EQ(Cells(57, 6, 9), V + V + " " + V + " " + V + " " + V + V);
    // Postage block.
    EXPECT_EQ(Cells(69, 5, 7), "\u250c" + Repeat(H, 5) + "\u2510");
    EXPECT_EQ(Cells(69, 6, 7), V + ":::::" + V);
    EXPECT_EQ(Cells(69, 7, 7), V + ":::::" + V);
    EXPECT_EQ(Cells(69, 8, 7), "\u2514" + Repeat(H, 5) + "\u2518");
    // Thin bars on rows 9-14.
    for (int row = 9; row <= 14; ++row) EXPECT_EQ(Cells(69, row, 7), Repeat(UP, 7)) << row;
    // Thin bars stop at row 14. Row 15 matters because the thick bars do fill it, as
    // BarThicknessesAndTheirRedraw shows.
    EXPECT_EQ(Cells(69, 15, 7), Blanks(7));
    // Business-reply box with its two text rows.
    EXPECT_EQ(Cells(22, 9, 42), "\u250c" + Repeat(H, 40) + "\u2510");
    EXPECT_EQ(Cells(22, 10, 42), V + "BUSINESS REPLY MAIL" + Blanks(21) + V);
    // The permit number, city and state are empty here, and the three blanks after "NO." are the
    // separators around them. The text is 30 cells and the padding 10, which fills the 40 cells
    // between the sides of the box.
    EXPECT_EQ(Cells(22, 11, 42), V + "FIRST-CLASS MAIL PERMIT NO.   " + Blanks(10) + V);
    EXPECT_EQ(Cells(22, 12, 42), "\u2514" + Repeat(H, 40) + "\u2518");
    EXPECT_EQ(Cells(23, 13, 38), "POSTAGE WILL BE PAID BY ADDRESSEE" + Blanks(5));
    // POSTNET in the lower-right corner.
    EXPECT_EQ(Cells(44, 21, 28), " " + Repeat(V, 26) + " ");
    // Side panel and file-name field.
    EXPECT_EQ(Cells(3, 19, 11), "Len 09.500\"");
    EXPECT_EQ(Cells(3, 20, 11), "Ht  04.125\"");
    EXPECT_EQ(Cells(3, 23, 11), "Bus Reply  ");
    EXPECT_EQ(Cells(3, 24, 11), "Envelope   ");
    EXPECT_EQ(Cells(2, 16, 12), "UNTITLED.KVX");
    // The preview is only looked at, so drawing it must leave no cursor showing.
    EXPECT_EQ(Screen().cursorShape, CURSOR_HIDDEN);
}

TEST_F(PreviewTest, ColoursFollowTheInkAndTheScreenAreas) {
    mailpiece.fim.ink = 1;               // blue
    mailpiece.postageBlock.textInk = 2;  // cyan
    mailpiece.horizBars.ink = 5;         // red
    Draw();
    const std::uint8_t paper = 0x70, surround = 0x30, panel = 0x3B;
    // This cell and the next are opposite corners of the paper, which covers columns 19 to 76 and
    // rows 5 to 22. The perimeter tests count their marks outwards from these edges.
    EXPECT_EQ(Attr(19, 5), paper);
    EXPECT_EQ(Attr(76, 22), paper);
    EXPECT_EQ(Attr(57, 5), 0x71);
    // Ink numbers are not screen colours: ink 2 shows as colour 3, and ink 5 on the bars below as
    // colour 4.
    EXPECT_EQ(Attr(70, 6), 0x73);
    EXPECT_EQ(Attr(69, 5), paper);  // the box keeps ink 0, black
    EXPECT_EQ(Attr(69, 9), 0x74);
    EXPECT_EQ(Attr(15, 3), surround);
    EXPECT_EQ(Attr(79, 24), surround);
    EXPECT_EQ(Attr(3, 19), panel);
    EXPECT_EQ(Attr(2, 16), 0x3B);  // slot 8 on slot 9
}

// Each ink shows in its own screen colour on the grey paper; white ink is
// the paper's own grey.
TEST_F(PreviewTest, EveryInkHasItsPreviewColour) {
    // Indexed by ink number, giving the foreground colour expected on background 7. The last
    // entry, 7, is white ink, which equals the paper.
    const std::uint8_t colours[7] = {0, 1, 3, 2, 5, 4, 7};
    for (InkIndex ink = 0; ink < 7; ++ink) {
        mailpiece.fim.ink = ink;
        // Only the FIM is drawn, with no full preview before it, so this also checks that the
        // element can be drawn on its own.
        ASSERT_EQ(DrawFimPreview(), RC_OK);
        EXPECT_EQ(Cells(57, 5, 1), V) << int(ink);
        EXPECT_EQ(Attr(57, 5), 0x70 | colours[ink]) << int(ink);
    }
    // Monochrome: every ink is the paper's text colour; white is not shown.
    UseDisplay(false);
    Draw();
    for (InkIndex ink = 0; ink < 7; ++ink) {
        mailpiece.fim.ink = ink;
        ASSERT_EQ(DrawFimPreview(), RC_OK);
        // The monochrome paper attribute is read from the blank cell just left of the FIM, so the
        // test does not depend on its value. White ink then differs from the others by its missing
        // glyph and not by its attribute.
        const std::uint8_t paper = Attr(56, 5);
        EXPECT_EQ(Cells(57, 5, 1), ink == INK_WHITE ? " " : V) << int(ink);
        EXPECT_EQ(Attr(57, 5), paper) << int(ink);
    }
}

// The postage box and its text have inks of their own: on a monochrome
// display a white one leaves its cells blank and the other is still drawn.
TEST_F(PreviewTest, MonochromePostageBlockHidesOnlyItsWhitePart) {
    UseDisplay(false);
    mailpiece.postageBlock.boxInk = INK_WHITE;
    Draw();
    EXPECT_EQ(Cells(69, 5, 7), Blanks(7));
    EXPECT_EQ(Cells(69, 6, 7), " ::::: ");
    EXPECT_EQ(Cells(69, 8, 7), Blanks(7));
    mailpiece.postageBlock.boxInk = 0;
    mailpiece.postageBlock.textInk = INK_WHITE;
    // The cast drops the return code on purpose; the cell checks that follow judge the result. The
    // block is redrawn over its earlier picture, so the colons have to be wiped and not merely
    // left out.
    static_cast<void>(DrawPostageBlockPreview());
    EXPECT_EQ(Cells(69, 6, 7), V + Blanks(5) + V);
    EXPECT_EQ(Cells(69, 7, 7), V + Blanks(5) + V);
    EXPECT_EQ(Cells(69, 5, 7), "\u250c" + Repeat(H, 5) + "\u2510");
}

// An address placed right of the BUSINESS REPLY MAIL text starts two cells
// further right; redrawn in line with the text again, it leaves no trace.
TEST_F(PreviewTest, BusinessAddressColumnFollowsItsPlacement) {
    SetAddress(ADDRESS, "627011234");
    Draw();
    // The lines and the left bound are moved together, and the address is drawn without
    // ComputeLayout, which would put it back under the text as it does further down.
    for (TextLine& line : mailpiece.address.lines) line.x = mailpiece.brmText.line.x + 200;
    mailpiece.address.bounds.left = mailpiece.brmText.line.x + 200;
    static_cast<void>(DrawAddressPreview());
    EXPECT_EQ(Cells(22, 15, 16), "   ACME WIDGETS ");
    EXPECT_EQ(Cells(25, 17, 25), "SPRINGFIELD IL 62701-1234");
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    static_cast<void>(DrawAddressPreview());
    EXPECT_EQ(Cells(22, 15, 16), " ACME WIDGETS   ");
    // The shifted line covered columns 25 to 49, the line in place covers 23 to 47. Reading 29
    // cells from column 22 includes columns 48 and 49, where its old end would otherwise remain.
    EXPECT_EQ(Cells(22, 17, 29), " SPRINGFIELD IL 62701-1234   ");
}

// A Courtesy Reply address that loses lines takes the POSTNET code below it
// up with it, leaving no bars on the rows it left.
TEST_F(PreviewTest, CourtesyPostnetBelowFollowsTheLineCount) {
    mailpiece.layout.type = MP_COURTESY_ENVELOPE;
    // Position 1 puts the bars in the lower-right corner, 2 above the address and 3 below it.
    mailpiece.settings.postnetPosition = 3;
    const char* lines[5] = {"ACME WIDGETS", "ATTN ORDERS", "SUITE 100", "123 MAIN ST",
                            "SPRINGFIELD IL 62701-1234"};
    for (int i = 0; i < 5; ++i) {
        std::snprintf(mailpiece.address.lines[i].text, TEXT_LINE_SIZE, "%s", lines[i]);
    }
    mailpiece.address.lineCount = 5;
    std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "627011234");
    Draw();
    // The address starts on row 12, so five lines end on row 16 and the bars follow on row 17.
    // With three lines the bars move up to row 15.
    EXPECT_EQ(Cells(27, 17, 26), Repeat(V, 26));
    SetAddress(ADDRESS, "627011234");
    // SetAddress rewrites just the first three lines; the texts left in the others are emptied
    // here to match the new line count.
    for (int i = 3; i < 6; ++i) mailpiece.address.lines[i].text[0] = '\0';
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    // Both elements are redrawn after the new layout, because the place of the bars depends on the
    // address. Rows 16 to 18 are then checked for remains of the fifth line and the old bars.
    static_cast<void>(DrawAddressPreview());
    static_cast<void>(DrawPostnetPreview());
    EXPECT_EQ(Cells(27, 15, 26), Repeat(V, 26));
    for (int row : {16, 17, 18}) EXPECT_EQ(Cells(23, row, 45), Blanks(45)) << row;
}

TEST_F(PreviewTest, BusinessAddressStartsUnderTheReplyMailText) {
    SetAddress(ADDRESS, "627011234");
    Draw();
    // Column 23 is also where BUSINESS REPLY MAIL starts inside its box; the leading blank shows
    // that the address begins no further left.
    EXPECT_EQ(Cells(22, 15, 14), " ACME WIDGETS ");
    EXPECT_EQ(Cells(23, 16, 11), "123 MAIN ST");
    EXPECT_EQ(Cells(23, 17, 25), "SPRINGFIELD IL 62701-1234");
}

TEST_F(PreviewTest, SixLineAddressKeepsItsLastLineBesideThePostnetCode) {
    const char* lines[6] = {"ACME WIDGETS", "ATTN ORDERS", "BUILDING 4", "SUITE 100",
                            "123 MAIN ST", "SPRINGFIELD IL 62701-1234"};
    for (int i = 0; i < 6; ++i) {
        std::snprintf(mailpiece.address.lines[i].text, TEXT_LINE_SIZE, "%s", lines[i]);
    }
    mailpiece.address.lineCount = 6;
    std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "627011234");
    Draw();
    // Six lines from row 15 end on row 20. The line reaches column 47 while the bars begin at
    // column 45, so the two share columns and stay readable only because the bars are on row 21.
    EXPECT_EQ(Cells(23, 20, 25), "SPRINGFIELD IL 62701-1234");
    EXPECT_EQ(Cells(45, 21, 26), Repeat(V, 26));
}

TEST_F(PreviewTest, CourtesyReplyCardHasNoBusinessReplyElements) {
    Draw();  // first the Business Reply design, so that removed elements must be blanked
    mailpiece.layout.type = MP_COURTESY_CARD;
    SetAddress(ADDRESS, "62701123423");
    Draw();
    for (int row = 9; row <= 15; ++row) EXPECT_EQ(Cells(69, row, 7), Blanks(7)) << row;
    EXPECT_EQ(Cells(22, 9, 47), Blanks(47));
    EXPECT_EQ(Cells(22, 10, 47), Blanks(47));
    // This row held the "POSTAGE WILL BE PAID" text, which was longer than the address line now on
    // it. The blanks on both sides show that the old text was cleared.
    EXPECT_EQ(Cells(22, 13, 38), Blanks(5) + "123 MAIN ST" + Blanks(22));
    EXPECT_EQ(Cells(23, 12, 18), "    ACME WIDGETS  ");
    EXPECT_EQ(Cells(27, 13, 11), "123 MAIN ST");
    EXPECT_EQ(Cells(27, 14, 25), "SPRINGFIELD IL 62701-1234");
    // FIM A and the POSTNET bars in the corner.
    EXPECT_EQ(Cells(57, 5, 9), V + V + "  " + V + "  " + V + V);
    EXPECT_EQ(Cells(45, 21, 26), Repeat(V, 26));
    EXPECT_EQ(Cells(3, 23, 11), "Cour Reply ");
    EXPECT_EQ(Cells(3, 24, 11), "Card       ");
    // The length now comes from cardLength and not envelopeLength. The FIM and the bars keep the
    // cells they have for the envelope, although the piece is shorter.
    EXPECT_EQ(Cells(3, 19, 11), "Len 06.000\"");
}

TEST_F(PreviewTest, CourtesyPostnetAboveOrBelowTheAddress) {
    mailpiece.layout.type = MP_COURTESY_ENVELOPE;
    SetAddress(ADDRESS, "62701123423");
    struct Case {
        int position, row;
    };
    for (Case c : {Case{2, 11}, Case{3, 15}}) {
        mailpiece.settings.postnetPosition = static_cast<std::int16_t>(c.position);
        Draw();
        EXPECT_EQ(Cells(26, c.row, 28), " " + Repeat(V, 26) + " ") << c.position;
        // With the bars at the address, the corner they use for position 1 must stay empty.
        EXPECT_EQ(Cells(45, 21, 26), Blanks(26)) << c.position;
    }
}

TEST_F(PreviewTest, BusinessReplyWithoutPostnetShowsNoBarCode) {
    // The design with bars is drawn first, so the second drawing has to remove them and not simply
    // leave them out.
    mailpiece.layout.type = MP_BUSINESS_ENVELOPE;
    Draw();
    mailpiece.layout.type = MP_BUSINESS_ENVELOPE_NO_POSTNET;
    Draw();
    for (int row = 5; row <= 22; ++row) {
        // Three bars side by side can only be the POSTNET code here: the FIM has at most two
        // adjacent bars, and the box sides are single ones.
        EXPECT_EQ(Cells(45, row, 26).find(V + V + V), std::string::npos) << row;
    }
    EXPECT_EQ(Cells(57, 5, 9), V + " " + V + V + " " + V + V + " " + V);  // FIM B
}

TEST_F(PreviewTest, LongPermitLineEndsWithDots) {
    std::snprintf(mailpiece.permit.permitNumber, PERMIT_NUMBER_SIZE, "1234567");
    std::snprintf(mailpiece.permit.permitCity, PERMIT_CITY_SIZE, "SPRINGFIELD");
    std::snprintf(mailpiece.permit.permitState, PERMIT_STATE_SIZE, "IL");
    Draw();
    // The box has room for 40 cells. The full line would be 28 for the opening words, 7 for the
    // number, then " SPRINGFIELD IL" with 15, or 50 in all; it is cut to 37 and three dots fill
    // the rest.
    EXPECT_EQ(Cells(23, 11, 41), "FIRST-CLASS MAIL PERMIT NO. 1234567 S..." + V);
    EXPECT_EQ(Cells(60, 11, 3), "...");
}

TEST_F(PreviewTest, OutlineKinds) {
    struct Case {
        std::int16_t type;
        std::string top;
    };
    // Type 2 is as wide as the box of type 1, and its five trailing blanks check that it ends
    // there. Type 3 is 47 cells from column 22, ending at column 68, right against the horizontal
    // bars at 69.
    const Case cases[] = {
        {2, Repeat(UP, 42) + Blanks(5)},
        {3, Repeat(UP, 47)},
    };
    for (const Case& c : cases) {
        mailpiece.settings.BRMBlockType = c.type;
        Draw();
        EXPECT_EQ(Cells(22, 9, 47), c.top) << c.type;
        EXPECT_EQ(Cells(22, 12, 47), c.top) << c.type;
        // These kinds have a line above and below but no sides, so the cell that holds the left
        // side of the box in type 1 is blank.
        EXPECT_EQ(Cells(22, 10, 1), " ") << c.type;
    }
}

TEST_F(PreviewTest, BarThicknessesAndTheirRedraw) {
    Draw();
    mailpiece.settings.horizBarThickness = 188;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    static_cast<void>(DrawBarsPreview());
    // Thick bars take the odd rows 9 to 15 and leave paper between them. Their cells hold blanks,
    // so the bar shows only in the background half of the attribute: 0 for black ink, 7 for paper.
    for (int row = 9; row <= 15; ++row) {
        EXPECT_EQ(Cells(69, row, 7), Blanks(7)) << row;
        // Thick bars are whole cells in the ink's colour.
        EXPECT_EQ(Attr(72, row) >> 4, row % 2 == 1 ? 0 : 7) << row;
    }
    mailpiece.settings.horizBarThickness = 125;
    static_cast<void>(DrawBarsPreview());
    for (int row = 9; row <= 14; ++row) EXPECT_EQ(Cells(69, row, 7), Repeat(LO, 7)) << row;
    // The thick bar that filled row 15 has to be turned back into paper, since the medium bars end
    // at row 14.
    EXPECT_EQ(Attr(72, 15), 0x70);
}

TEST_F(PreviewTest, ReturnAddressLines) {
    mailpiece.settings.returnAddressLines = 4;
    Draw();
    for (int row = 5; row <= 8; ++row) EXPECT_EQ(Cells(20, row, 19), Repeat(H, 19)) << row;
    mailpiece.settings.returnAddressLines = 3;
    static_cast<void>(DrawReturnLinesPreview());
    EXPECT_EQ(Cells(20, 7, 19), Repeat(H, 19));
    // The fourth line was on this row, so the redraw must also clear rows that the new count no
    // longer uses.
    EXPECT_EQ(Cells(20, 8, 19), Blanks(19));
}

// Bleed 0 and 250: the trim marks are two or four cells long and one or two
// rows high, the targets and the ID texts stand one step further out.
TEST_F(PreviewTest, PerimeterMarksWithAndWithoutBleed) {
    struct Case {
        Inch1000 bleed;
        int cells, rows, idTop, idBottom;
    };
    // The second case has twice the reach of the first: marks of 4 cells instead of 2 and 2 rows
    // instead of 1. The ID rows follow from this, 5 - rows at the top and 22 + rows at the bottom.
    for (Case c : {Case{0, 2, 1, 4, 23}, Case{250, 4, 2, 3, 24}}) {
        ResetDesign();
        MailpieceSettings& s = mailpiece.settings;
        s.bleed = c.bleed;
        s.trimMarks = s.registrationMarks = s.idText = 1;
        Draw();
        SCOPED_TRACE(c.bleed);
        // The mark ends at column 18, and the extra cell read at column 19 must be blank because
        // marks stay off the paper.
        EXPECT_EQ(Cells(19 - c.cells, 5, c.cells + 1), Repeat(H, c.cells) + " ");
        EXPECT_EQ(Cells(77, 5, c.cells), Repeat(H, c.cells));
        // At the bottom edge the horizontal marks are underscores, which lie low in the cell and
        // so line up with the lower edge of row 22.
        EXPECT_EQ(Cells(19 - c.cells, 22, c.cells), std::string(c.cells, '_'));
        EXPECT_EQ(Cells(77, 22, c.cells), std::string(c.cells, '_'));
        for (int i = 1; i <= c.rows; ++i) {
            EXPECT_EQ(Cells(19, 5 - i, 1), V);
            EXPECT_EQ(Cells(76, 5 - i, 1), V);
            EXPECT_EQ(Cells(19, 22 + i, 1), V);
            EXPECT_EQ(Cells(76, 22 + i, 1), V);
        }
        EXPECT_EQ(Cells(46, 5 - c.rows, 1), "+");
        EXPECT_EQ(Cells(44, 22 + c.rows, 1), "+");
        // Sideways a step is two columns for each row of marks, giving column 78 without bleed and
        // 80 with it; on the left the same step gives 17 and 15.
        EXPECT_EQ(Cells(76 + 2 * c.rows, 13, 1), "+");
        EXPECT_EQ(Cells(19 - 2 * c.rows, 13, 1), "+");
        EXPECT_EQ(Cells(21, c.idTop, 25), "Trim to 09.500\" x 04.125\"");
        EXPECT_EQ(Cells(53, c.idTop, 13), "DO NOT RESIZE");
        EXPECT_EQ(Cells(22, c.idBottom, 10), "Color Name");
        EXPECT_EQ(Cells(46, c.idBottom, 29), "UNTITLED.KVX 2:07pm 12/23/26 ");
    }
    // The bleed: shading above and below the paper and beside it, short of
    // the rows of the trim marks.
    const std::string shade = "\u2591";
    // The screen still shows the last case, with bleed 250. The shading runs from column 20 to 75
    // because the trim marks occupy columns 19 and 76 on these rows.
    EXPECT_EQ(Cells(20, 4, 56), Repeat(shade, 56));
    EXPECT_EQ(Cells(20, 23, 56), Repeat(shade, 56));
    EXPECT_EQ(Cells(17, 6, 2), Repeat(shade, 2));
    EXPECT_EQ(Cells(77, 21, 2), Repeat(shade, 2));
    EXPECT_EQ(Cells(17, 22, 2), "__");
}

TEST_F(PreviewTest, BleedAloneShadesTheWholeSides) {
    mailpiece.settings.bleed = 250;
    Draw();
    const std::string shade = "\u2591";
    // Without trim marks nothing interrupts the shading, so it covers the full width of 58 cells
    // and the edge rows 5 and 22, still going only two columns out from the paper.
    EXPECT_EQ(Cells(19, 4, 58), Repeat(shade, 58));
    EXPECT_EQ(Cells(17, 5, 2), Repeat(shade, 2));
    EXPECT_EQ(Cells(77, 22, 2), Repeat(shade, 2));
    EXPECT_EQ(Cells(15, 5, 2), Blanks(2));
}

TEST_F(PreviewTest, CornerMarksKeepTheTrimLine) {
    struct Case {
        std::uint8_t trim;
        std::string top, bottom;
    };
    // The corner marks frame the paper one cell outside it. With trim marks on, the vertical trim
    // line at column 19 replaces the corner's horizontal stroke in that cell.
    const Case cases[] = {
        {0, "\u250c" + H + H, "\u2514" + H + H},
        {1, "\u250c" + V + H, "\u2514" + V + H},
    };
    for (const Case& c : cases) {
        ResetDesign();
        mailpiece.settings.cornerMarks = 1;
        mailpiece.settings.trimMarks = c.trim;
        Draw();
        SCOPED_TRACE(c.trim);
        EXPECT_EQ(Cells(18, 4, 3), c.top);
        EXPECT_EQ(Cells(18, 23, 3), c.bottom);
        const std::string right = c.trim ? V : H;
        EXPECT_EQ(Cells(75, 4, 3), H + right + "\u2510");
        EXPECT_EQ(Cells(74, 23, 4), H + H + right + "\u2518");
        // Beside the paper the precedence is the other way round: the horizontal trim mark would
        // also use column 18 on this row, but the corner's vertical stroke is expected with and
        // without trim marks.
        EXPECT_EQ(Cells(18, 5, 1), V);
        EXPECT_EQ(Cells(77, 5, 1), V);
        EXPECT_EQ(Cells(18, 22, 1), V);
        EXPECT_EQ(Cells(77, 22, 1), V);
    }
}

TEST_F(PreviewTest, PerimeterRedrawClearsMarksThatWereTurnedOff) {
    MailpieceSettings& s = mailpiece.settings;
    // The larger bleed pushes the marks as far out as these tests go, to rows 3 and 24 and columns
    // 15 and 80, so the checks below cover the whole margin around the paper.
    s.bleed = 250;
    s.trimMarks = s.cornerMarks = s.registrationMarks = s.idText = 1;
    Draw();
    s.bleed = 0;
    s.trimMarks = s.cornerMarks = s.registrationMarks = s.idText = 0;
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    static_cast<void>(DrawPerimeterMarks());
    for (int row : {3, 4, 23, 24}) EXPECT_EQ(Cells(15, row, 66), Blanks(66)) << row;
    for (int row = 5; row <= 22; ++row) {
        EXPECT_EQ(Cells(15, row, 4), Blanks(4)) << row;
        EXPECT_EQ(Cells(77, row, 4), Blanks(4)) << row;
    }
}

TEST_F(PreviewTest, FileNameChangeRedrawsFieldAndIdLine) {
    mailpiece.settings.idText = 1;
    Draw();
    // The directory part must not be shown: only CARD.KVX appears, padded to the 12 cells of the
    // field.
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "designs/CARD.KVX");
    static_cast<void>(DrawIdFileLine());
    EXPECT_EQ(Cells(2, 16, 12), "CARD.KVX    ");
    // The new line is four characters shorter than the one with UNTITLED.KVX, so the trailing
    // blanks show that the end of the old line was cleared.
    EXPECT_EQ(Cells(46, 23, 29), "CARD.KVX 2:07pm 12/23/26" + Blanks(5));
}

TEST_F(PreviewTest, LongFileNameIsCutSoTheClockStaysOnItsLine) {
    mailpiece.settings.idText = 1;
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "spring-reply-envelope-2027.KVX");
    Draw();
    EXPECT_EQ(Cells(2, 16, 12), "spring-reply");
    EXPECT_EQ(Cells(46, 23, 35), "spring-reply 2:07pm 12/23/26" + Blanks(7));
    EXPECT_EQ(Cells(75, 23, 6), Blanks(6));
    const std::string screen = ScreenText();
    // The two searches agree when there is a single occurrence; the check of row 23 above has
    // already shown that there is one.
    EXPECT_EQ(screen.find("12/23/26"), screen.rfind("12/23/26"));  // written once, in its place
}

TEST_F(PreviewTest, WhiteInkOnMonochromeLeavesBlankPaperButMarksTheAddress) {
    UseDisplay(false);
    SetAddress(ADDRESS, "627011234");
    mailpiece.fim.ink = INK_WHITE;
    mailpiece.outline.ink = INK_WHITE;
    mailpiece.postnet.ink = INK_WHITE;
    // This ink applies to the lines after the first, so ACME WIDGETS is still written while the
    // lines below it turn white.
    mailpiece.address.otherLinesInk = INK_WHITE;
    Draw();
    const std::uint8_t paper = CellAt(19, 5).attr;
    EXPECT_EQ(Cells(57, 5, 9), Blanks(9));
    EXPECT_EQ(Cells(22, 9, 42), Blanks(42));
    EXPECT_EQ(Cells(45, 21, 26), Blanks(26));
    EXPECT_EQ(Cells(23, 15, 12), "ACME WIDGETS");
    // The white lines: blanks as long as the line, in a colour that differs
    // from the paper's.
    EXPECT_EQ(Cells(23, 16, 11), Blanks(11));
    EXPECT_NE(Attr(23, 16), paper);
    EXPECT_NE(Attr(33, 16), paper);
    // The second line is 11 characters, columns 23 to 33; its marking must stop there and give way
    // to paper in the next cell.
    EXPECT_EQ(Attr(34, 16), paper);
    EXPECT_EQ(Cells(23, 10, 19), "BUSINESS REPLY MAIL");  // its own ink is 0
}

TEST_F(PreviewTest, WhiteInkInColourIsGreyOnGrey) {
    mailpiece.fim.ink = INK_WHITE;
    Draw();
    // Unlike on a monochrome display, the glyphs are still written; they cannot be seen because
    // foreground and background are both colour 7.
    EXPECT_EQ(Cells(57, 5, 2), V + V);
    EXPECT_EQ(Attr(57, 5), 0x77);
}

TEST_F(PreviewTest, RefusedGeometryLeavesTheSurroundBlank) {
    // A valid preview is put on the screen first, so the refused one has something to blank.
    Draw();
    ShownErrors errors;
    // The ratio is 5000 / 4125, about 1.21. The design is refused as a whole: nothing of the old
    // picture may remain, and the former paper area takes the surround colour 0x30.
    mailpiece.settings.envelopeLength = 5000;  // ratio 1.21
    EXPECT_EQ(DrawPreview(), RC_BAD_RATIO);
    EXPECT_EQ(errors.size(), 1u);
    for (int row = 3; row <= 24; ++row) {
        EXPECT_EQ(Cells(15, row, 65), Blanks(65)) << row;
        EXPECT_EQ(Attr(40, row), 0x30) << row;
    }
    EXPECT_EQ(Cells(3, 19, 11), "Len 09.500\"");  // the side panel is not the preview's to blank
}

TEST_F(PreviewTest, InvalidTypeLeavesTheSidePanelBlank) {
    Draw();
    ShownErrors errors;
    mailpiece.layout.type = 99;
    EXPECT_EQ(DrawSizePanel(), RC_DATA_NOT_AS_EXPECTED);
    // The type label also goes blank for the invalid type, but returns RC_OK and shows no error.
    // The two errors counted at the end come from the size panel and the FIM.
    EXPECT_EQ(DrawTypeLabel(), RC_OK);
    for (int row : {19, 20, 23, 24}) EXPECT_EQ(Cells(3, row, 11), Blanks(11)) << row;
    EXPECT_EQ(DrawFimPreview(), RC_DATA_NOT_AS_EXPECTED);
    EXPECT_EQ(errors.size(), 2u);
}

// Zoom windows paint on "paper": slot 34 takes the value of slot 16.
class ZoomTest : public PreviewTest {
   protected:
    // The base SetUp has to run first, because it sets up the display whose colour scheme is
    // adjusted here.
    void SetUp() override {
        PreviewTest::SetUp();
        ColorScheme[SLOT_DIALOG_BACK] = ColorScheme[SLOT_PIECE_BACK];
    }
    // Joins the rows with line ends, so a searched phrase must stand within one row and cannot
    // match across two.
    static std::string Rows(int column, int top, int bottom, int count) {
        std::string text;
        for (int row = top; row <= bottom; ++row) text += Cells(column, row, count) + "\n";
        return text;
    }
};

TEST_F(ZoomTest, FimZoomShowsTheWidePattern) {
    ASSERT_EQ(DrawFimZoom(), RC_OK);
    EXPECT_EQ(Cells(17, 7, 23), "The FIM type is \"FIM C\"");
    for (int row = 9; row <= 13; ++row) {
        // The zoom has the same bars as the preview's FIM C, but with gaps of two cells instead of
        // one.
        EXPECT_EQ(Cells(23, row, 14), " " + V + V + "  " + V + "  " + V + "  " + V + V + " ");
    }
    EXPECT_EQ(Attr(24, 9), 0x70);

    // Monochrome: the dialog's own colours, slot 33 on slot 34.
    UseDisplay(false);
    ASSERT_EQ(DrawFimZoom(), RC_OK);
    EXPECT_EQ(Cells(24, 9, 2), V + V);
    EXPECT_EQ(Attr(24, 9), 0x07);
}

TEST_F(ZoomTest, PostnetZoomOfElevenDigits) {
    std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "12345678901");
    ASSERT_EQ(DrawPostnetZoom(), RC_OK);
    EXPECT_EQ(Cells(25, 7, 26), "The ZIP Code is 12345-6789");
    EXPECT_EQ(Cells(19, 8, 39), "The 2-digit delivery-point add-on is 01");
    EXPECT_EQ(Cells(7, 11, 64), " " + Repeat(V, 62) + " ");
    // Row 10 holds the full bars: the two frame bars and two of every five.
    int full = 0;
    // Eleven digits and a check digit make 12 groups of five bars, 60 in all, and the two frame
    // bars make 62, in columns 8 to 69. Row 11 has a glyph for each bar, row 10 just for the full
    // ones.
    for (int column = 8; column <= 69; ++column) full += CellAt(column, 10).ch == 179;
    EXPECT_EQ(full, 2 + 2 * 12);
    EXPECT_EQ(Cells(8, 10, 6), V + "   " + V + V);  // frame, then digit 1: 0 0 0 1 1
    EXPECT_EQ(Cells(9, 13, 60), Repeat("\u2514" + Repeat(H, 3) + "\u2518", 12));
    EXPECT_EQ(Cells(9, 14, 10), "  1    2  ");
    // The eleventh group starts at column 9 + 10 * 5 = 59 and is labelled with the last digit, 1.
    // The check digit's group follows at column 64, under a label instead of its number.
    EXPECT_EQ(Cells(59, 14, 11), "  1  CORREC");
}

TEST_F(ZoomTest, PostnetZoomOfFiveDigitsIsCentred) {
    std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "62701");
    ASSERT_EQ(DrawPostnetZoom(), RC_OK);
    EXPECT_EQ(Cells(28, 7, 21), "The ZIP Code is 62701");
    EXPECT_EQ(Cells(6, 8, 65), Blanks(65));
    // Five digits and the check digit give 6 * 5 + 2 = 32 bars. They start at column 23, 15
    // further right than the 62 bars of the longer code, which is half the difference in width.
    EXPECT_EQ(Cells(22, 11, 34), " " + Repeat(V, 32) + " ");
    EXPECT_EQ(Cells(49, 14, 6), "CORREC");
}

// A design whose bar code is the Intelligent Mail barcode, of the ZIP+4
// 12345-6789 and the tracking code 00 708 123456 000000042.
void ChooseImb() {
    // Sets only the routing digits, the mailer ID and the serial number. The 00 and 708 of the
    // tracking code are already in the design after ResetDesign.
    PostnetElement& code = mailpiece.postnet;
    std::snprintf(code.zipDigits, ZIP_DIGITS_SIZE, "123456789");
    code.barCode = BAR_CODE_IMB;
    std::strcpy(code.imb.mailerId, "123456");
    std::strcpy(code.imb.serialNumber, "000000042");
}

std::string Letters() {
    ImbStates states;
    // The 20 digits are the barcode ID, service, mailer ID and serial number of ChooseImb joined
    // together, and must be changed along with it. EXPECT_EQ is used because ASSERT_EQ cannot
    // stand in a function that returns a value.
    EXPECT_EQ(EncodeImb("00708123456000000042", "123456789", states), RC_OK);
    return states.letters;
}

TEST_F(PreviewTest, AnImbDesignShowsTheFirstBarsOfItsCodeInThePostnetRow) {
    ChooseImb();
    Draw();
    const std::string letters = Letters();
    std::string expected;
    const std::map<char, std::string> glyphs = {
        {'F', V}, {'A', "\u2580"}, {'D', "\u2584"}, {'T', "\u25a0"}};
    // The row has space for 26 of the 65 bars. A letter other than the four in the map would make
    // at() throw and so fail the test.
    for (int bar = 0; bar < 26; ++bar) expected += glyphs.at(letters[static_cast<std::size_t>(bar)]);
    EXPECT_EQ(Cells(44, 21, 28), " " + expected + " ");
}

TEST_F(ZoomTest, ImbZoomShowsTheSixtyFiveBarsInThreeRowsWithTheirFields) {
    ChooseImb();
    ASSERT_EQ(DrawPostnetZoom(), RC_OK);
    const std::string letters = Letters();
    EXPECT_EQ(Cells(21, 7, 34), "The routing ZIP Code is 12345-6789");
    EXPECT_EQ(Cells(7, 8, 62), "Barcode ID 00  Service 708  Mailer ID 123456  Serial 000000042");
    for (int bar = 0; bar < IMB_BAR_COUNT; ++bar) {
        const char state = letters[static_cast<std::size_t>(bar)];
        const int column = 6 + bar;
        // The middle row has a glyph for each bar. F adds the upper and lower rows, A the upper, D
        // the lower, and T neither, so the three checks together identify the state.
        EXPECT_EQ(CellAt(column, 10).ch == 179, state == 'F' || state == 'A') << bar;
        EXPECT_EQ(CellAt(column, 11).ch, 179) << bar;
        EXPECT_EQ(CellAt(column, 12).ch == 179, state == 'F' || state == 'D') << bar;
    }
    EXPECT_EQ(Cells(6, 14, 65), letters);

    // A field that breaks its rule is said instead of the bars.
    std::strcpy(mailpiece.postnet.imb.mailerId, "1234567");
    // The zoom still returns RC_OK for the seven-digit ID: a bad field is reported as text inside
    // the window and not as a failed drawing.
    ASSERT_EQ(DrawPostnetZoom(), RC_OK);
    EXPECT_NE(Rows(6, 10, 14, 65).find("Mailer ID must be 6 digits"), std::string::npos);
}

TEST_F(ZoomTest, PostageZoomWords) {
    ASSERT_EQ(DrawPostageZoom(POSTAGE_ZOOM_BUSINESS), RC_OK);
    EXPECT_EQ(Cells(27, 6, 19), "\u250c" + Repeat(H, 17) + "\u2510");
    EXPECT_EQ(Cells(27, 14, 19), "\u2514" + Repeat(H, 17) + "\u2518");
    EXPECT_EQ(Cells(32, 8, 10), "NO POSTAGE");
    EXPECT_EQ(Cells(30, 12, 13), "UNITED STATES");

    struct Case {
        MPType type;
        int kind;
        int column, row;
        std::string word;
    };
    // Kind 6 appears with both a card and an envelope because its wording depends on the mailpiece
    // type as well as on the kind.
    const Case cases[] = {
        {MP_COURTESY_CARD, 6, 33, 9, "POSTCARD"},
        {MP_COURTESY_ENVELOPE, 6, 31, 9, "FIRST-CLASS"},
        {MP_COURTESY_ENVELOPE, 7, 31, 10, "FIRST-CLASS"},
        {MP_COURTESY_ENVELOPE, 7, 35, 12, "HERE"},
        {MP_COURTESY_ENVELOPE, 0, 34, 10, "STAMP"},
        {MP_COURTESY_ENVELOPE, 3, 33, 8, "PLEASE"},
    };
    for (const Case& c : cases) {
        // Each case gets its display set up again, and the paper colour is put back into the
        // dialog slot afterwards, in the same order as in SetUp.
        UseDisplay(true);
        ColorScheme[SLOT_DIALOG_BACK] = ColorScheme[SLOT_PIECE_BACK];
        mailpiece.layout.type = c.type;
        ASSERT_EQ(DrawPostageZoom(c.kind), RC_OK);
        EXPECT_EQ(Cells(c.column, c.row, static_cast<int>(c.word.size())), c.word) << c.kind;
    }
}

TEST_F(ZoomTest, WhiteInkShowsAMessageInstead) {
    mailpiece.fim.ink = INK_WHITE;
    mailpiece.postnet.ink = INK_WHITE;
    std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "627011234");
    ASSERT_EQ(DrawFimZoom(), RC_OK);
    EXPECT_NE(Rows(7, 9, 15, 45).find("The FIM is set"), std::string::npos);
    // Even on a colour display the zoom draws no bars in white ink, whereas the small preview
    // draws them grey on grey.
    EXPECT_EQ(Rows(7, 9, 15, 45).find(V), std::string::npos);

    UseDisplay(true);
    ASSERT_EQ(DrawPostnetZoom(), RC_OK);
    EXPECT_NE(Rows(8, 9, 15, 62).find("The POSTNET bar"), std::string::npos);
    // The heading with the ZIP Code stays; the message replaces only the bars.
    EXPECT_EQ(Cells(25, 7, 26), "The ZIP Code is 62701-1234");
    EXPECT_EQ(Rows(8, 9, 15, 62).find(V), std::string::npos);

    UseDisplay(true);
    // The box and its words have separate inks, so both are made white here before the message is
    // expected in place of the whole block.
    mailpiece.postageBlock.boxInk = INK_WHITE;
    mailpiece.postageBlock.textInk = INK_WHITE;
    ASSERT_EQ(DrawPostageZoom(POSTAGE_ZOOM_BUSINESS), RC_OK);
    const std::string text = Rows(20, 6, 15, 34);
    EXPECT_NE(text.find("The postage block"), std::string::npos);
    EXPECT_EQ(text.find("NO POSTAGE"), std::string::npos);
}

}  // namespace
