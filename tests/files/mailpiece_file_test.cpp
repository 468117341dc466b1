/*
 * Checks how designs are saved and opened: the exact lines written, round trips, older versions,
 * damaged files and failed writes. SaveMailpiece and OpenMailpiece work on the global mailpiece
 * and leave their texts in messageBuffer, so the fixture resets the globals before each test.
 * MakeRichDesign fills the design, GoodLines saves it and returns the lines, and tests alter lines
 * by index and write them back with Joined. SavedFields turns the design into text, taken before
 * and after a call to show that everything came back or that nothing changed.
 */
#include "files/mailpiece_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "model/mailpiece.h"
#include "platform/file_io.h"
#include "platform/program_directory.h"
#include "tests/support/fresh_design.h"
#include "tests/support/test_support.h"
#include "messages/message_file.h"

namespace {

// Every field that the file saves, one per line, so that a difference names
// the field.
std::string SavedFields(const Mailpiece& m) {
    // The int casts print small integer fields as numbers even where their type is a character
    // type, and the brackets make an empty text or trailing blanks visible in a failure. A field
    // added to the file has to be added here too, or the round trips won't notice its loss.
    std::ostringstream out;
    const MailpieceSettings& s = m.settings;
    out << "type " << m.layout.type << "\n"
        << "envelope " << s.envelopeLength << " " << s.envelopeHeight << "\n"
        << "card " << s.cardLength << " " << s.cardHeight << "\n"
        << "marks " << int(s.trimMarks) << int(s.cornerMarks) << int(s.registrationMarks)
        << int(s.reservedMarks) << int(s.idText) << "\n"
        << "choices " << s.bleed << " " << s.mailAddressPosition[0] << " "
        << s.mailAddressPosition[1] << " " << s.returnAddressLines << " "
        << s.returnAddressLineWeight << " " << s.fimPosition << " " << s.postnetPosition << " "
        << s.BRMBlockType << " " << s.horizBarThickness << "\n";
    for (int i = 0; i < INK_COUNT; ++i) out << "ink name " << i << " [" << s.inkNames[i].data() << "]\n";
    out << "permit [" << m.permit.permitNumber << "][" << m.permit.permitCity << "]["
        << m.permit.permitState << "]\n";
    for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
        const TextLine& line = m.address.lines[i];
        out << "address " << i << " [" << line.text << "] " << int(line.font) << " "
            << int(line.style) << "\n";
    }
    out << "street number [" << m.address.streetNumber << "] delivery line "
        << m.address.deliveryLine << " line count " << m.address.lineCount << "\n"
        << "postage text [" << m.postageBlock.chosenText << "]\n"
        << "inks " << int(m.address.line1Ink) << int(m.address.otherLinesInk)
        << int(m.outline.ink) << int(m.brmText.ink) << int(m.permit.ink) << int(m.fim.ink)
        << int(m.horizBars.ink) << int(m.postageBlock.boxInk) << int(m.postageBlock.textInk)
        << int(m.postnet.ink) << int(m.postagePaid.ink) << int(m.returnAddress.ink) << "\n";
    auto font = [&out](const char* name, const TextLine& line) {
        out << name << " font " << int(line.font) << " style " << int(line.style) << "\n";
    };
    font("brm", m.brmText.line);
    font("permit", m.permit.line);
    font("paid", m.postagePaid.line);
    for (int i = 0; i < POSTAGE_TEXT_LINES; ++i) font("postage", m.postageBlock.lines[i]);
    out << "zip [" << m.postnet.zipDigits << "]\n";
    return out.str();
}

// Cuts the text to size - 1 characters and always ends it with a zero, so size has to be that of
// the whole field.
void SetText(char* field, std::size_t size, const char* text) {
    std::snprintf(field, size, "%s", text);
}

void SetInkName(int ink, const char* name) {
    SetText(mailpiece.settings.inkNames[ink].data(), INK_NAME_SIZE, name);
}

// The numbers are cast without a check. A font number has a meaning only for one printer type, so
// the same number stands for different fonts under PS1 and PCL5.
void SetFont(TextLine& line, int font, int style) {
    line.font = static_cast<FontIndex>(font);
    line.style = static_cast<FontStyle>(style);
}

// A Business Reply card with every saved field set to something other than
// its initial value.
void MakeRichDesign() {
    // Starting from a blank record drops whatever an earlier open or UseImb left, so the result
    // doesn't depend on what ran before. The printer type is not part of the record and stays as
    // the test set it.
    mailpiece = Mailpiece{};
    MailpieceSettings& s = mailpiece.settings;
    mailpiece.layout.type = MP_BUSINESS_CARD;
    s.cardLength = 6000;
    s.cardHeight = 4250;
    // The form is a card, so the envelope size never reaches the file. Tests that compare all of
    // SavedFields after a reset put these same two values back by hand.
    s.envelopeLength = 9500;
    s.envelopeHeight = 4125;
    s.trimMarks = 1;
    s.registrationMarks = 1;
    s.idText = 1;
    s.bleed = 250;
    s.mailAddressPosition[0] = 22;
    s.mailAddressPosition[1] = 33;
    s.returnAddressLines = 4;
    s.returnAddressLineWeight = 17;
    s.fimPosition = 2;
    s.postnetPosition = 3;
    s.BRMBlockType = 3;
    s.horizBarThickness = 188;
    // "PMS 286 Blue 15" and "Process Cyan 15" have 15 characters, the longest name that is
    // accepted; the damage table refuses one of 16. The fourth name is empty and is saved as an
    // empty line, not as "(null)".
    const char* names[] = {"Black", "PMS 286 Blue 15", "Warm Red", "", "Green", "Process Cyan 15"};
    for (int i = 0; i < 6; ++i) SetInkName(i, names[i]);
    SetText(mailpiece.permit.permitNumber, PERMIT_NUMBER_SIZE, "123456789012345");
    SetText(mailpiece.permit.permitCity, PERMIT_CITY_SIZE, "SPRINGFIELD");
    SetText(mailpiece.permit.permitState, PERMIT_STATE_SIZE, "IL");
    // Four lines are used and two are empty; the empty ones are saved as "(null)". The delivery
    // line set below is an index from 0, so 2 means "123 45TH ST", while the line count of 4 is a
    // plain count.
    const char* lines[] = {"ACME WIDGETS INC", "ATTN ORDER DEPT", "123 45TH ST",
                           "SPRINGFIELD IL 62704-1234", "", ""};
    for (int i = 0; i < ADDRESS_LINE_COUNT; ++i) {
        SetText(mailpiece.address.lines[i].text, TEXT_LINE_SIZE, lines[i]);
    }
    mailpiece.address.lineCount = 4;
    mailpiece.address.deliveryLine = 2;
    // Kept apart from the line's text because the street itself begins with a number. The file
    // joins the two with a bar: "123 45TH ST|123".
    SetText(mailpiece.address.streetNumber, STREET_NUMBER_SIZE, "123");
    SetText(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE,
            "NO POSTAGE NECESSARY IF MAILED IN THE UNITED STATES");
    mailpiece.address.line1Ink = 1;
    mailpiece.address.otherLinesInk = 2;
    mailpiece.outline.ink = 3;
    mailpiece.brmText.ink = 4;
    mailpiece.permit.ink = 5;
    mailpiece.fim.ink = 6;
    mailpiece.horizBars.ink = 7;
    mailpiece.postageBlock.boxInk = 1;
    mailpiece.postageBlock.textInk = 2;
    mailpiece.postnet.ink = 3;
    mailpiece.postagePaid.ink = 4;
    mailpiece.returnAddress.ink = 5;
    SetFont(mailpiece.address.lines[0], 3, 1);
    for (int i = 1; i < ADDRESS_LINE_COUNT; ++i) SetFont(mailpiece.address.lines[i], 4, 2);
    SetFont(mailpiece.brmText.line, 5, 1);
    SetFont(mailpiece.permit.line, 6, 3);
    SetFont(mailpiece.postagePaid.line, 1, 2);
    for (int i = 0; i < POSTAGE_TEXT_LINES; ++i) SetFont(mailpiece.postageBlock.lines[i], 0, 3);
    // The file has no line for these digits. Opening works them out from the address, here
    // "62704-1234", so the value has to agree with the address text above for the round trips to
    // match.
    SetText(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "627041234");
}

class MailpieceFileTest : public testing::Test {
protected:
    // The code under test keeps its state in globals, so each one used here is put back. A blank
    // PrinterSetup stands for PS1, which is why the files of GoodLines end in "PS1". The -1 turns
    // injected write failures off.
    void SetUp() override {
        mailpiece = Mailpiece{};
        DefaultSettings = MailpieceSettings{};
        printerSetup = PrinterSetup{};
        printOptions = PrintOptions{};
        epsOptions = EpsOptions{};
        isClean = false;
        messageBuffer[0] = '\0';
        InjectWriteFailure(-1);
    }
    // Switches the injected failure off even when a test ends early, so that later tests in the
    // same process can write.
    void TearDown() override { InjectWriteFailure(-1); }

    std::string Path(const std::string& name) const { return scratch.File(name); }

    // The lines of a file, without their line ends.
    static std::vector<std::string> FileLines(const std::string& path) {
        std::vector<std::string> lines;
        std::istringstream in(ReadWholeFile(path));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // The lines of a good 4.32 file of the rich design.
    std::vector<std::string> GoodLines() {
        // Besides returning the lines, this leaves the global mailpiece holding the rich design.
        // Some tests take their expected fields from it right afterwards; others have to reset it
        // before they open anything.
        MakeRichDesign();
        std::string path = Path("good.kvx");
        EXPECT_EQ(SaveMailpiece(path, false), RC_OK);
        return FileLines(path);
    }

    // The reverse of FileLines: each line gets its line end back, and an empty list gives an empty
    // file.
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    ScratchDirectory scratch;
};

TEST_F(MailpieceFileTest, WritesTheFortySevenLinesOfVersion432) {
    std::vector<std::string> lines = GoodLines();
    // One title, one type, two sizes, five marks, nine layout numbers, six ink names, three permit
    // fields, six address lines, the postage text, twelve element records and the printer type
    // make 47. The indexes below count from 0, while the damage table counts lines from 1.
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[0], "KESTROVA MAILPIECE FILE FOR VERSION  Version 4.32");
    EXPECT_EQ(lines[1], "12");
    EXPECT_EQ(lines[2], "6000");
    EXPECT_EQ(lines[3], "4250");
    EXPECT_EQ(lines[4] + lines[5] + lines[6] + lines[7] + lines[8], "YNYNY");
    EXPECT_EQ(lines[9], "250");
    EXPECT_EQ(lines[17], "188");
    EXPECT_EQ(lines[19], "PMS 286 Blue 15");
    EXPECT_EQ(lines[21], "");
    EXPECT_EQ(lines[24], "123456789012345");
    EXPECT_EQ(lines[29], "123 45TH ST|123");
    EXPECT_EQ(lines[31], "(null)");
    EXPECT_EQ(lines[33], "NO POSTAGE NECESSARY IF MAILED IN THE UNITED STATES");
    // An element with text has four numbers, element, ink, font and style: first address line, ink
    // 1, font 3, style 1. An element without a font of its own, such as 103, has just the element
    // and its ink.
    EXPECT_EQ(lines[34], "101 1 3 1");
    EXPECT_EQ(lines[35], "102 2 4 2");
    EXPECT_EQ(lines[36], "103 3");
    EXPECT_EQ(lines[42], "109 2 0 3");
    EXPECT_EQ(lines[45], "112 5");
    EXPECT_EQ(lines[46], "PS1");
}

TEST_F(MailpieceFileTest, ReadsBackTheSameRecordsForBothPrinterTypes) {
    // Each type writes and reads its own files here, so the font numbers have to come back
    // unconverted. FontsFollowTheCurrentPrinterType covers the change from one type to the other.
    for (const char* printerType : {"PS1", "PCL5"}) {
        SCOPED_TRACE(printerType);
        SetText(printerSetup.printerType, sizeof printerSetup.printerType, printerType);
        MakeRichDesign();
        std::string written = SavedFields(mailpiece);
        ASSERT_EQ(SaveMailpiece(Path("card.kvx"), false), RC_OK);
        mailpiece = Mailpiece{};
        // Only the size of the current form is saved.
        mailpiece.settings.envelopeLength = 9500;
        mailpiece.settings.envelopeHeight = 4125;
        ASSERT_EQ(OpenMailpiece(Path("card.kvx")), RC_OK) << messageBuffer;
        EXPECT_EQ(SavedFields(mailpiece), written);
        EXPECT_TRUE(isClean);
    }
}

TEST_F(MailpieceFileTest, EmptyPermitFieldsComeBackEmpty) {
    MakeRichDesign();
    for (char* field : {mailpiece.permit.permitNumber, mailpiece.permit.permitCity, mailpiece.permit.permitState})
        field[0] = '\0';
    ASSERT_EQ(SaveMailpiece(Path("blank.kvx"), false), RC_OK);
    std::vector<std::string> lines = FileLines(Path("blank.kvx"));
    ASSERT_GE(lines.size(), 27u);
    EXPECT_EQ(lines[24] + lines[25] + lines[26], "(null)(null)(null)");
    // Opening has to clear this. Without a value put in first, a reader that skipped "(null)" and
    // left the old field standing would pass as well.
    std::strcpy(mailpiece.permit.permitState, "IL");
    ASSERT_EQ(OpenMailpiece(Path("blank.kvx")), RC_OK) << messageBuffer;
    EXPECT_STREQ(mailpiece.permit.permitState, "");
    EXPECT_STREQ(mailpiece.permit.permitCity, "");
}

TEST_F(MailpieceFileTest, CourtesyReplyPaddedPostageTextSurvives) {
    MakeRichDesign();
    // The form is now an envelope, so the file carries the envelope size. It is the card size that
    // has to be put back by hand before the comparison.
    mailpiece.layout.type = MP_COURTESY_ENVELOPE;
    SetText(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE,
            "PLACE STAMP HERE                     ");
    // A street number followed by a numbered street: the stored street
    // number gives the delivery-point digits.
    SetText(mailpiece.address.lines[2].text, TEXT_LINE_SIZE, "123 45 AVE");
    ASSERT_EQ(SaveMailpiece(Path("reply.kvx"), false), RC_OK);
    // Changes the expected fields only, since the file is already written. Opening should arrive
    // at 11 digits: 62704 and 1234 from the address, then 23, the last two digits of the street
    // number 123.
    SetText(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "62704123423");
    std::string expected = SavedFields(mailpiece);
    mailpiece = Mailpiece{};
    mailpiece.settings.cardLength = 6000;
    mailpiece.settings.cardHeight = 4250;
    ASSERT_EQ(OpenMailpiece(Path("reply.kvx")), RC_OK) << messageBuffer;
    // The 16 characters of the text and the 21 blanks after it: trailing blanks in this line
    // belong to the value.
    EXPECT_EQ(std::strlen(mailpiece.postageBlock.chosenText), 37u);
    EXPECT_EQ(SavedFields(mailpiece), expected);
}

TEST_F(MailpieceFileTest, FontsFollowTheCurrentPrinterType) {
    MakeRichDesign();
    ASSERT_EQ(SaveMailpiece(Path("ps.kvx"), false), RC_OK);  // written for PS1
    // Changed between saving and opening: the file says PS1, so its font numbers have to be
    // converted to those of the printer now set.
    SetText(printerSetup.printerType, sizeof printerSetup.printerType, "PCL5");
    ASSERT_EQ(OpenMailpiece(Path("ps.kvx")), RC_OK) << messageBuffer;
    // PostScript 3, 4, 5, 6, 1, 0 in PCL 5 numbering.
    EXPECT_EQ(mailpiece.address.lines[0].font, 0);
    EXPECT_EQ(mailpiece.address.lines[5].font, 1);
    EXPECT_EQ(mailpiece.brmText.line.font, 1);
    EXPECT_EQ(mailpiece.permit.line.font, 1);
    EXPECT_EQ(mailpiece.postagePaid.line.font, 1);
    EXPECT_EQ(mailpiece.postageBlock.lines[7].font, 0);
    // Only the font number is converted. Style 3 was saved and comes back as the same bold italic.
    EXPECT_EQ(mailpiece.permit.line.style, STYLE_BOLD_ITALIC);
}

TEST_F(MailpieceFileTest, Version421FileTakesTheRestFromTheDefaults) {
    // These defaults differ from the values in the file, so each check below shows which of the
    // two sources a field came from.
    DefaultSettings.postnetPosition = 2;
    DefaultSettings.horizBarThickness = 125;
    DefaultSettings.mailAddressPosition[0] = 23;
    std::snprintf(DefaultSettings.inkNames[0].data(), INK_NAME_SIZE, "Default Black");
    std::snprintf(DefaultSettings.inkNames[7].data(), INK_NAME_SIZE, "All");
    // This older form has no title: the type comes first, then two sizes, five marks, five
    // numbers, six ink names, three permit fields and six address lines. It ends there, without
    // postage text, element records or printer type, so those parts of the design have to be
    // filled in otherwise.
    std::string text =
        "32\n1500\n1050\nY\nN\nN\nN\nY\n99\n3\n2\n3\n99\n"
        "a\nb\nc\nd\ne\nf\n"
        "(null)\n(null)\n(null)\n"
        "JANE DOE\n12 MAIN ST\nSPRINGFIELD IL 62704\n(null)\n(null)\n(null)\n";
    WriteWholeFile(Path("old.kvx"), text);
    // Left over from an earlier design. The file has no ink records, so the 0 expected below shows
    // that opening resets the ink and doesn't keep the old one.
    mailpiece.address.line1Ink = 3;
    ASSERT_EQ(OpenMailpiece(Path("old.kvx")), RC_OK) << messageBuffer;
    const MailpieceSettings& s = mailpiece.settings;
    EXPECT_EQ(mailpiece.layout.type, MP_COURTESY_CARD);
    // The old sizes count 300 to the inch and are converted to thousandths: 1500 / 300 is 5
    // inches, or 5000, and 1050 / 300 is 3.5 inches, or 3500.
    EXPECT_EQ(s.cardLength, 5000);
    EXPECT_EQ(s.cardHeight, 3500);
    EXPECT_EQ(s.trimMarks, 1);
    EXPECT_EQ(s.idText, 1);
    EXPECT_EQ(s.bleed, 0);
    EXPECT_EQ(s.fimPosition, 3);
    EXPECT_EQ(s.BRMBlockType, 2);
    EXPECT_EQ(s.returnAddressLines, 3);
    EXPECT_EQ(s.returnAddressLineWeight, 10);
    EXPECT_EQ(s.postnetPosition, 2);
    EXPECT_EQ(s.horizBarThickness, 125);
    EXPECT_EQ(s.mailAddressPosition[0], 23);
    // The file's first ink name, "a", is passed over in favour of the default.
    EXPECT_STREQ(s.inkNames[0].data(), "Default Black");
    EXPECT_STREQ(s.inkNames[7].data(), "All");
    EXPECT_EQ(mailpiece.address.line1Ink, 0);
    EXPECT_EQ(mailpiece.layout.trimMarkInk, INK_EVERY_SEPARATION);
    EXPECT_EQ(mailpiece.brmText.line.style, STYLE_BOLD);
    EXPECT_EQ(mailpiece.address.lines[0].font, 2);
    EXPECT_STREQ(mailpiece.postageBlock.chosenText, "PLACE STAMP HERE                     ");
    EXPECT_STREQ(mailpiece.address.lines[1].text, "12 MAIN ST");
    EXPECT_EQ(mailpiece.address.lineCount, 3);
}

TEST_F(MailpieceFileTest, Version431InkNameZeroBecomesBlack) {
    std::vector<std::string> lines = GoodLines();
    lines[0] = "KESTROVA MAILPIECE FILE FOR VERSION  Version 4.31";
    // Index 18 is the first of the six ink names, ink 0. Under 4.31 its name is replaced by
    // "Black", while ink 1 keeps the name in the file.
    lines[18] = "Dark Green";
    WriteWholeFile(Path("v431.kvx"), Joined(lines));
    ASSERT_EQ(OpenMailpiece(Path("v431.kvx")), RC_OK) << messageBuffer;
    EXPECT_STREQ(mailpiece.settings.inkNames[0].data(), "Black");
    EXPECT_STREQ(mailpiece.settings.inkNames[1].data(), "PMS 286 Blue 15");

    // The same lines with only the title changed, so the different result for ink 0 can come from
    // nothing but the version.
    lines[0] = "KESTROVA MAILPIECE FILE FOR VERSION  Version 4.32";
    WriteWholeFile(Path("v432.kvx"), Joined(lines));
    ASSERT_EQ(OpenMailpiece(Path("v432.kvx")), RC_OK) << messageBuffer;
    EXPECT_STREQ(mailpiece.settings.inkNames[0].data(), "Dark Green");
}

TEST_F(MailpieceFileTest, RefusedZipCodeStillOpensTheDesignWithoutZipDigits) {
    std::vector<std::string> lines = GoodLines();
    // Index 30 is the fourth address line, the one with the ZIP Code. The letter spoils the code
    // but not the line, which is a valid text and is kept as it stands.
    lines[30] = "SPRINGFIELD IL 6270X";
    WriteWholeFile(Path("zip.kvx"), Joined(lines));
    // Stale digits from an earlier design: they have to be emptied, or the opened design would
    // carry a ZIP Code that is not in its address.
    SetText(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "99999");
    ASSERT_EQ(OpenMailpiece(Path("zip.kvx")), RC_OK) << messageBuffer;
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "");
    EXPECT_STREQ(mailpiece.address.lines[3].text, "SPRINGFIELD IL 6270X");
    EXPECT_EQ(mailpiece.address.lineCount, 4);
}

TEST_F(MailpieceFileTest, ReadsFilesWithCarriageReturnsAndWithoutPrinterType) {
    std::vector<std::string> lines = GoodLines();
    std::string expected = SavedFields(mailpiece);
    std::string text;
    // Stopping one short leaves out the last line, the printer type; the fonts are then expected
    // to come back unchanged under the current type. Each line also gets two blanks and a carriage
    // return, none of which may end up in a field.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) text += lines[i] + "  \r\n";
    WriteWholeFile(Path("dos.kvx"), text);
    mailpiece = Mailpiece{};
    mailpiece.settings.envelopeLength = 9500;
    mailpiece.settings.envelopeHeight = 4125;
    ASSERT_EQ(OpenMailpiece(Path("dos.kvx")), RC_OK) << messageBuffer;
    EXPECT_EQ(SavedFields(mailpiece), expected);
}

// A damaged copy of a good file: which line, what it holds (or "" with
// `remove` to end the file before it), the code and the text.
struct DamageCase {
    const char* what;
    int line;  // 1-based
    // Used only when truncate is false.
    const char* replacement;
    bool truncate;
    ResultCode code;
    // A printf format whose single %s takes the path of the damaged file. The result is compared
    // with the whole message, so punctuation counts too.
    const char* text;
};

// Builds on the file fixture, so each row of the table runs as a test of its own with fresh
// globals and a fresh scratch directory.
class MailpieceDamageTest : public MailpieceFileTest,
                            public testing::WithParamInterface<DamageCase> {};

TEST_P(MailpieceDamageTest, IsRefusedWithItsTextAndChangesNothing) {
    const DamageCase& c = GetParam();
    std::vector<std::string> lines = GoodLines();
    if (c.truncate) {
        lines.resize(static_cast<std::size_t>(c.line - 1));
    } else {
        lines[static_cast<std::size_t>(c.line - 1)] = c.replacement;
    }
    std::string path = Path("damaged.kvx");
    WriteWholeFile(path, Joined(lines));
    // GoodLines left the rich design in place, and most lines of the damaged file hold the same
    // values. Against a blank design, a field stored before the damage was met shows up as a
    // difference.
    mailpiece = Mailpiece{};
    isClean = false;
    std::string before = SavedFields(mailpiece);
    EXPECT_EQ(OpenMailpiece(path), c.code);
    char expected[400];
    std::snprintf(expected, sizeof expected, c.text, path.c_str());
    EXPECT_STREQ(messageBuffer, expected);
    EXPECT_EQ(SavedFields(mailpiece), before);
    EXPECT_FALSE(isClean);
}

// Has to stand before the table and live as long as it does, because a row keeps only the pointer
// from c_str(). Objects in one source file are initialized in the order in which they are defined.
const std::string farTooLong(5000, '2');

// Lets a row give its code as a plain number. In this table 502 goes with a replaced line and 532
// with a file that ends too soon.
#define CASE(what, line, replacement, truncate, code, tail) \
    DamageCase { what, line, replacement, truncate, ResultCode{code}, tail }

const DamageCase damageCases[] = {
    CASE("invalid type", 2, "15", false, 502,
         "File %s is not a valid mailpiece file - it contains an invalid mailpiece type."),
    CASE("ends after the type", 3, "", true, 532,
         "File %s is not a valid mailpiece file - it contains an invalid mailpiece type."),
    CASE("size not a number", 4, "4x25", false, 502,
         "File %s is not a valid mailpiece file - it contains an invalid mailpiece type."),
    CASE("mark neither Y nor N", 6, "X", false, 502,
         "File %s is not a valid mailpiece file - it contains an invalid printer's-mark "
         "selection."),
    CASE("ends at a mark", 7, "", true, 532,
         "File %s is not a valid mailpiece file - it contains an invalid printer's-mark "
         "selection"),
    CASE("bleed empty", 10, "", false, 502,
         "File %s is not a valid mailpiece file - it contains an invalid bleed-area size."),
    CASE("ends at the address position", 12, "", true, 532,
         "File %s is not a valid mailpiece file - it contains an invalid mail-address pos."),
    CASE("ends at the return-address count", 13, "", true, 532,
         "File %s is not a valid mailpiece file - it contains an invalid return-address "
         "information."),
    CASE("return-address count 2", 13, "2", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid return-address "
         "information."),
    CASE("line weight 16", 14, "16", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid return-address "
         "information."),
    CASE("FIM position 4", 15, "4", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid FIM-Position "
         "information."),
    CASE("POSTNET line missing", 16, "", true, 532,
         "File %s is not a valid mailpiece file - it contains invalid POSTNET-Position "
         "information."),
    CASE("BRMBlockType 0", 17, "0", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid BRMBlockType "
         "information."),
    CASE("bar thickness 62", 18, "62", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid horiz.-bars-width "
         "information."),
    CASE("ink name of 16 characters", 20, "PMS 286 Blue 16x", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid color-name information."),
    CASE("ends in the ink names", 22, "", true, 532,
         "File %s is not a valid mailpiece file - it contains invalid color-name information."),
    CASE("permit number of 16", 25, "1234567890123456", false, 502,
         "File %s is not a valid mailpiece file - the permit number is invalid."),
    CASE("ends at the permit city", 26, "", true, 532,
         "File %s is not a valid mailpiece file - the permit number is invalid."),
    CASE("permit city of 40", 26, "SPRINGFIELD SPRINGFIELD SPRINGFIELD SPRI", false, 502,
         "File %s is not a valid mailpiece file - the permit city is invalid."),
    CASE("permit state of 3", 27, "ILL", false, 502,
         "File %s is not a valid mailpiece file - the permit state is invalid."),
    CASE("address line of 48", 28, "ACME WIDGETS INCORPORATED AND ALL ITS SUBSIDIARY", false,
         502,
         "File %s is not a valid mailpiece file - one of the lines of text for the address is "
         "invalid."),
    CASE("street number of 16", 30, "123 45TH ST|1234567890123456", false, 502,
         "File %s is not a valid mailpiece file - one of the lines of text for the address is "
         "invalid."),
    CASE("two street numbers", 31, "SPRINGFIELD|7 IL 62704-1234", false, 502,
         "File %s is not a valid mailpiece file - the address information is invalid."),
    CASE("control character in an address line", 29, "ATTN\x1b[2J", false, 502,
         "File %s is not a valid mailpiece file - one of the lines of text for the address is "
         "invalid."),
    CASE("ends in the address", 33, "", true, 532,
         "File %s is not a valid mailpiece file - one of the lines of text for the address is "
         "invalid."),
    CASE("postage text of 60", 34,
         "NO POSTAGE NECESSARY IF MAILED IN THE UNITED STATES OF AMERI", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid Postage-Block-text "
         "information."),
    CASE("ends before the postage text", 34, "", true, 532,
         "File %s is not a valid mailpiece file - it contains invalid Postage-Block-text "
         "information."),
    CASE("wrong element id", 37, "104 3", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid color information or "
         "font information."),
    CASE("ink token too long", 35, "101 10 3 1", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid color information or "
         "font information."),
    CASE("ink 8", 40, "106 8", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid color information or "
         "font information."),
    CASE("style 4", 38, "104 4 5 4", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid color information or "
         "font information."),
    CASE("font token missing", 45, "111 4 1", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid color information or "
         "font information."),
    CASE("ends in the element lines", 41, "", true, 532,
         "File %s is not a valid mailpiece file - it contains invalid color information or "
         "font information."),
    CASE("unknown printer type", 47, "PCL4", false, 502,
         "File %s is not a valid mailpiece file - it contains invalid color information or "
         "font information."),
    CASE("line far too long", 11, farTooLong.c_str(), false, 502,
         "File %s is not a valid mailpiece file - it contains an invalid mail-address pos."),
    CASE("empty file", 1, "", true, 532,
         "File %s is not a valid mailpiece file - it contains an invalid mailpiece type."),
};

#undef CASE

INSTANTIATE_TEST_SUITE_P(Cases, MailpieceDamageTest, testing::ValuesIn(damageCases));

TEST_F(MailpieceFileTest, OpeningRefusesMissingFilesAndEmptyNames) {
    // An empty name gives the same code as a missing file, and only the text tells them apart.
    // Saving with an empty name has a code of its own, RC_EMPTY_NAME.
    EXPECT_EQ(OpenMailpiece(""), RC_CANNOT_OPEN);
    EXPECT_STREQ(messageBuffer, "Please supply the File name for the file that you want to open.");
    std::string missing = Path("nowhere.kvx");
    EXPECT_EQ(OpenMailpiece(missing), RC_CANNOT_OPEN);
    EXPECT_EQ(std::string(messageBuffer), "Can't open file " + missing);
    EXPECT_EQ(OpenMailpiece(scratch.path()), RC_CANNOT_OPEN);  // a directory
}

TEST_F(MailpieceFileTest, BinaryFileIsRefused) {
    std::string binary;
    // A fixed seed gives the same 3000 bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>(random() & 0xff);
    WriteWholeFile(Path("binary.kvx"), binary);
    std::string before = SavedFields(mailpiece);
    ResultCode rc = OpenMailpiece(Path("binary.kvx"));
    // Both codes are accepted, since what the random bytes look like decides whether a bad value
    // or the end of the file is met first.
    EXPECT_TRUE(rc == RC_INVALID || rc == RC_CANNOT_READ) << rc;
    EXPECT_NE(messageBuffer[0], '\0');
    EXPECT_EQ(SavedFields(mailpiece), before);
}

// Many damaged copies of a good file: each is either read completely or
// refused with a message, and a refusal leaves the design as it was.
TEST_F(MailpieceFileTest, MutatedAndTruncatedCopiesAreReadOrRefusedCleanly) {
    std::string good = Joined(GoodLines());
    std::mt19937 random(20261223);
    std::string path = Path("mutant.kvx");
    int refused = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text = good;
        int mutations = 1 + static_cast<int>(random() % 3);
        // One to three changes are made to a copy. Cutting at position 0 leaves it empty, and the
        // loop has to stop then because the next position is taken modulo the size.
        for (int m = 0; m < mutations && !text.empty(); ++m) {
            std::size_t at = random() % text.size();
            switch (random() % 5) {
                case 0: text.resize(at); break;
                case 1: text[at] = static_cast<char>(random() & 0xff); break;
                case 2: text.erase(at, 1 + random() % 40); break;
                case 3: text.insert(at, std::string(1 + random() % 200, static_cast<char>(random() & 0xff))); break;
                // A bar followed by a number is how an address line carries its street number, so
                // this puts such a mark, and a line break, in places where they don't belong.
                default: text.insert(at, "|7\n"); break;
            }
        }
        WriteWholeFile(path, text);
        MakeRichDesign();
        // Makes the design in memory differ from the file. Otherwise a refused file that had
        // already stored its first address line would look as if it had changed nothing.
        SetText(mailpiece.address.lines[0].text, TEXT_LINE_SIZE, "BEFORE");
        isClean = false;
        std::string before = SavedFields(mailpiece);
        messageBuffer[0] = '\0';
        ResultCode rc = OpenMailpiece(path);
        if (rc == RC_OK) {
            // The fields are not compared here: a change may have left a valid file with other
            // values, so only a completed open can be asked for.
            EXPECT_TRUE(isClean);
            continue;
        }
        ++refused;
        ASSERT_TRUE(rc == RC_INVALID || rc == RC_CANNOT_READ) << rc << "\n" << text;
        // A refusal has to come from the file's content, whose texts begin with "File "; a failure
        // to open would begin with "Can't open file".
        ASSERT_EQ(std::strncmp(messageBuffer, "File ", 5), 0) << messageBuffer;
        ASSERT_EQ(SavedFields(mailpiece), before) << text;
        ASSERT_FALSE(isClean);
    }
    // Guards the test itself: if nearly all copies were readable, the checks on refusals above
    // would hardly run.
    EXPECT_GT(refused, 500);
}

TEST_F(MailpieceFileTest, SavingRefusesPortAndProgramNamesAndAsksBeforeOverwriting) {
    MakeRichDesign();
    // The start of the name decides, with or without an extension: COM3X is refused although more
    // follows the port name.
    for (const char* name : {"LPT1.KVX", "LPT4", "COM3X.KVX", "COM1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SaveMailpiece(Path(name), false), RC_PORT_NAME_AS_FILE);
        EXPECT_FALSE(FileExists(Path(name)));
    }
    EXPECT_EQ(SaveMailpiece(Path("LPT5.KVX"), false), RC_OK);
    // The port names are matched in capitals only, and LPT5 above is already outside the refused
    // range, so both names save normally.
    EXPECT_EQ(SaveMailpiece(Path("lpt1.kvx"), false), RC_OK);
    EXPECT_EQ(SaveMailpiece("", false), RC_EMPTY_NAME);

    WriteWholeFile(Path("old.kvx"), "precious\n");
    // With true as the second argument an existing file is reported and left alone; with false, as
    // below, it is replaced.
    EXPECT_EQ(SaveMailpiece(Path("old.kvx"), true), RC_TARGET_EXISTS);
    EXPECT_EQ(ReadWholeFile(Path("old.kvx")), "precious\n");
    EXPECT_EQ(SaveMailpiece(Path("old.kvx"), false), RC_OK);
    EXPECT_NE(ReadWholeFile(Path("old.kvx")), "precious\n");
}

TEST_F(MailpieceFileTest, FailedSaveLeavesTheOldFileAsItWas) {
    MakeRichDesign();
    std::string path = Path("keep.kvx");
    ASSERT_EQ(SaveMailpiece(path, false), RC_OK);
    std::string old = ReadWholeFile(path);
    // Makes the new content differ from the old, so that a partly replaced file can't pass for the
    // untouched one.
    SetText(mailpiece.address.lines[0].text, TEXT_LINE_SIZE, "CHANGED");
    ASSERT_EQ(SaveMailpiece(Path("new.kvx"), false), RC_OK);
    // Measured on a separate file holding the same design, so that the last failure can be placed
    // just before the end of the output.
    long newSize = static_cast<long>(ReadWholeFile(Path("new.kvx")).size());
    // The writes fail at once, within the title line, in the middle, and two bytes before the end,
    // when nearly everything has been written. The old file has to survive each of them, so the
    // new content can't be written straight over it.
    for (long after : {0L, 10L, 400L, newSize - 2}) {
        SCOPED_TRACE(after);
        InjectWriteFailure(after);
        EXPECT_EQ(SaveMailpiece(path, false), RC_WRITE_FAILED);
        // Switched off before the next step, or the failure would still be set for whatever is
        // written next.
        InjectWriteFailure(-1);
        EXPECT_EQ(ReadWholeFile(path), old);
        EXPECT_EQ(std::string(messageBuffer), "Kestrova can't write to " + path);
    }
}

TEST_F(MailpieceFileTest, InvalidTypeIsNotSaved) {
    SetText(ProgramDirectory, sizeof ProgramDirectory, scratch.path().c_str());
    CopyRuntimeFile("KVX.MSG", scratch.path());
    MakeRichDesign();
    std::string path = Path("bad.kvx");
    WriteWholeFile(path, "old\n");
    // The same type that opening refuses in the damage table. It has to be noticed before the
    // target is touched, as the old content is expected to remain.
    mailpiece.layout.type = 15;
    EXPECT_EQ(SaveMailpiece(path, false), RC_DATA_NOT_AS_EXPECTED);
    EXPECT_EQ(ReadWholeFile(path), "old\n");
}

TEST_F(MailpieceFileTest, ProgramFilesAreNotOverwritten) {
    // Makes the scratch directory the program's own, so the KVX.MSG in it counts as a program
    // file. The refusal comes even though the call allows overwriting.
    SetText(ProgramDirectory, sizeof ProgramDirectory, scratch.path().c_str());
    CopyRuntimeFile("KVX.MSG", scratch.path());
    std::string before = ReadWholeFile(Path("KVX.MSG"));
    MakeRichDesign();
    EXPECT_EQ(SaveMailpiece(Path("KVX.MSG"), false), RC_PROGRAM_FILE);
    EXPECT_EQ(ReadWholeFile(Path("KVX.MSG")), before);
}

}  // namespace

namespace {

class ImbDesignFileTest : public MailpieceFileTest {
protected:
    std::vector<std::string> ImbLines() {
        MakeRichDesign();
        // Has to follow MakeRichDesign, which blanks the whole record and with it the bar code
        // fields. The arguments are the service type, the Mailer ID and the serial number.
        UseImb("703", "912345678", "000042");
        std::string path = Path("imb.kvx");
        EXPECT_EQ(SaveMailpiece(path, false), RC_OK);
        return FileLines(path);
    }
};

TEST_F(ImbDesignFileTest, TheCodesFieldsFollowTheFortySevenLinesAndComeBack) {
    const std::vector<std::string> lines = ImbLines();
    // The usual 47 lines and five more: a heading, the barcode identifier, the service type, the
    // Mailer ID and the serial number.
    ASSERT_EQ(lines.size(), 52u);
    // The added lines come after the printer type and alter nothing before it. GoodLines puts the
    // design back to one with POSTNET, which does no harm here because the lines under test were
    // read earlier.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 47), GoodLines());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 47, lines.end()),
              (std::vector<std::string>{"INTELLIGENT MAIL BARCODE", "00", "703", "912345678", "000042"}));
    WriteWholeFile(Path("imb.kvx"), Joined(lines));
    mailpiece = Mailpiece{};
    ASSERT_EQ(OpenMailpiece(Path("imb.kvx")), RC_OK) << messageBuffer;
    EXPECT_EQ(mailpiece.postnet.barCode, BAR_CODE_IMB);
    EXPECT_STREQ(mailpiece.postnet.imb.serviceType, "703");
    EXPECT_STREQ(mailpiece.postnet.imb.mailerId, "912345678");
    EXPECT_STREQ(mailpiece.postnet.imb.serialNumber, "000042");
    // A design with POSTNET opened over it has POSTNET again.
    WriteWholeFile(Path("postnet.kvx"), Joined(GoodLines()));
    ASSERT_EQ(OpenMailpiece(Path("postnet.kvx")), RC_OK) << messageBuffer;
    EXPECT_EQ(mailpiece.postnet.barCode, BAR_CODE_POSTNET);
    EXPECT_STREQ(mailpiece.postnet.imb.mailerId, "");
}

TEST_F(ImbDesignFileTest, ADamagedCodeLineIsRefusedAndChangesNothing) {
    const struct {
        const char* what;
        int line;  // 1-based; 0 cuts the file after line 49
        const char* replacement;
        ResultCode code;
    } cases[] = {
        {"a Mailer ID of seven digits", 51, "1234567", RC_INVALID},
        {"a barcode identifier of 05", 49, "05", RC_INVALID},
        {"a serial number of letters", 52, "00004A", RC_INVALID},
        {"a field too long for its record", 50, "7030", RC_INVALID},
        {"the fields cut short", 0, "", RC_CANNOT_READ},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = ImbLines();
        if (c.line == 0) {
            // Keeps the heading and the barcode identifier. Once the heading is there the other
            // fields are required, so their absence is reported as a file that can't be read to
            // its end.
            lines.resize(49);
        } else {
            lines[static_cast<std::size_t>(c.line - 1)] = c.replacement;
        }
        const std::string path = Path("damaged.kvx");
        WriteWholeFile(path, Joined(lines));
        // A blank design has POSTNET, so a bar code taken over from the refused file would show in
        // the check below.
        mailpiece = Mailpiece{};
        isClean = false;
        EXPECT_EQ(OpenMailpiece(path), c.code) << c.what;
        EXPECT_NE(std::string(messageBuffer).find("invalid Intelligent Mail barcode information"),
                  std::string::npos)
            << c.what << ": " << messageBuffer;
        EXPECT_EQ(mailpiece.postnet.barCode, BAR_CODE_POSTNET) << c.what;
        EXPECT_FALSE(isClean) << c.what;
    }
}

}  // namespace
