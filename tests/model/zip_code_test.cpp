/*
 * Checks how the ZIP Code is taken from the last line of an address and what follows from it: the
 * delivery point digits, the displayed form, and the bars with their check digit. The address
 * tests fill the global working lines, run the check, and read back the return code, the global
 * mailpiece and the messages recorded. An ambiguous street line stops the check until a breakdown
 * supplies the number, so those two steps run in that order. Other tests call the helpers directly
 * with tables of inputs and results.
 */
#include "model/zip_code.h"

#include <algorithm>

#include "model/mp_type.h"
#include "tests/model/model_fixture.h"

namespace {

class ZipCodeTest : public ModelTest {
protected:
    // Ask is a static function with no object to reach, so the answer it gives and the text it was
    // given are static too. SetUp resets both, or they would carry over into the next test.
    static int answer;
    static std::string asked;
    static int Ask(const char* text) {
        asked = text;
        return answer;
    }
    void SetUp() override {
        ModelTest::SetUp();
        asked.clear();
        answer = 0;
        SetYesNoQuestion(Ask);
    }
    // The check works in place on the working lines. They are refilled first, so a ZIP rewritten
    // by one call does not reach the next.
    ResultCode Analyse(int kind, bool messages, const std::vector<std::string>& lines) {
        SetWorkingLines(lines);
        return AnalyseAddress(kind, messages, addressWorkingLines, count);
    }
    int count = -1;
};
int ZipCodeTest::answer = 0;
std::string ZipCodeTest::asked;

std::string Invalid(const std::string& zip) { return zip + " is not a valid ZIP Code."; }

TEST_F(ZipCodeTest, ZipFormsWithMessages) {
    struct Case {
        const char* name;
        int kind;
        std::vector<std::string> lines;
        ResultCode rc;
        const char* digits;   // after the check
        int deliveryLine;     // after the check
        std::string shown;    // "" none
    } cases[] = {
        {"nine digits with hyphen", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST 12345-6789"},
         RC_OK, "123456789", 1, ""},
        {"ZIP on a line of its own", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST", "12345-6789"},
         RC_OK, "123456789", 1, ""},
        {"nine digits without hyphen", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST 123456789"},
         RC_OK, "123456789", 1, ""},
        {"all zeros, ten characters", REPLY_COURTESY, {"ACME", "1 MAIN ST", "TOWN ST 00000-0000"},
         RC_ZIP_REFUSED, "", -1, Invalid("00000-0000")},
        {"all zeros, nine digits", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST 000000000"},
         RC_ZIP_REFUSED, "", -1, Invalid("000000000")},
        {"four digits", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST 1234"}, RC_ZIP_REFUSED, "",
         -1, Invalid("1234")},
        {"nine characters with a hyphen", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST 12345-678"},
         RC_ZIP_REFUSED, "", -1, Invalid("12345-678")},
        {"seven digits", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST 1234567"}, RC_ZIP_REFUSED,
         "", -1, Invalid("1234567")},
        {"ten characters without the hyphen in place", REPLY_BUSINESS,
         {"ACME", "1 MAIN ST", "TOWN ST 1234A-6789"}, RC_ZIP_REFUSED, "", -1, Invalid("1234A-6789")},
        {"five characters not digits", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST 1A345"},
         RC_ZIP_REFUSED, "", -1, Invalid("1A345")},
        {"eleven or more characters", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST 123456789012"},
         RC_ZIP_REFUSED, "", -1, Invalid("123456789012")},
        {"last line ends in a letter", REPLY_BUSINESS, {"ACME", "1 MAIN ST", "TOWN ST"},
         RC_ZIP_REFUSED, "", -1,
         "You typed \"TOWN ST\" for the last line of the address. The last thing on the last line "
         "of the address must be the ZIP Code. Please try again."},
        {"five digits on a Courtesy Reply piece", REPLY_COURTESY, {"ACME", "1 MAIN ST", "TOWN ST 12345"},
         RC_ZIP_REFUSED, "", -1,
         "You typed a 5-digit ZIP Code (12345), but a 9-digit ZIP Code is required for Courtesy "
         "Reply Mailpieces. Please type a 9-digit ZIP Code in the LAYOUT - Mailing Address box."},
        {"Courtesy Reply delivery point", REPLY_COURTESY, {"JANE DOE", "123 MAIN ST", "TOWN ST 12345-6789"},
         RC_OK, "12345678923", 1, ""},
        {"Courtesy Reply APO", REPLY_COURTESY, {"SGT DOE", "PSC 1234 BOX 5678", "APO AE 09012-3456"},
         RC_OK, "09012345699", 1, ""},
        {"Courtesy Reply two numeric words", REPLY_COURTESY, {"JANE DOE", "123 45 AVE", "TOWN ST 12345-6789"},
         RC_MUST_BREAK_DOWN, "123456789", 1, ""},
        {"no lines at all", REPLY_COURTESY, {}, RC_OK, "", -1, ""},
    };
    for (const Case& c : cases) {
        Shown().clear();
        // Both are set to values that mean nothing was stored; otherwise a refusal would show the
        // digits and line of the case before it.
        mailpiece.postnet.zipDigits[0] = '\0';
        mailpiece.address.deliveryLine = -1;
        EXPECT_EQ(Analyse(c.kind, true, c.lines), c.rc) << c.name;
        EXPECT_STREQ(mailpiece.postnet.zipDigits, c.digits) << c.name;
        EXPECT_EQ(mailpiece.address.deliveryLine, c.deliveryLine) << c.name;
        EXPECT_EQ(count, static_cast<int>(c.lines.size())) << c.name;
        if (c.shown.empty()) {
            EXPECT_TRUE(Shown().empty()) << c.name << ": " << (Shown().empty() ? "" : Shown()[0]);
        } else {
            ASSERT_EQ(Shown().size(), 1u) << c.name;
            EXPECT_EQ(Shown()[0], c.shown) << c.name;
        }
        EXPECT_TRUE(asked.empty()) << c.name;
    }
}

// The hyphen goes in after the fifth digit, in the working line itself. In the second address the
// ZIP stands alone, so TOWN ST is the city line and the delivery line is the one above it, index
// 0.
TEST_F(ZipCodeTest, NineDigitsAreRewrittenWithTheHyphen) {
    ASSERT_EQ(Analyse(REPLY_BUSINESS, true, {"ACME", "1 MAIN ST", "TOWN ST 123456789"}), RC_OK);
    EXPECT_STREQ(addressWorkingLines[2], "TOWN ST 12345-6789");
    ASSERT_EQ(Analyse(REPLY_BUSINESS, false, {"ACME", "TOWN ST", "987654321"}), RC_OK);
    EXPECT_STREQ(addressWorkingLines[2], "98765-4321");
    EXPECT_EQ(mailpiece.address.deliveryLine, 0);
}

TEST_F(ZipCodeTest, FiveDigitBusinessReplyAsksTheBrmasQuestion) {
    const std::string question =
        "You typed a 5-digit ZIP Code (62704). To be distributed under BRMAS, a mailpiece must "
        "have a 9-digit ZIP Code. Do you want to use this 5-digit ZIP Code anyway? (Answer YES to "
        "use this 5-digit ZIP; answer NO for a chance to type a new ZIP.)";
    // Ask returns this as the user's answer: 1 for Yes, 0 for No.
    answer = 1;
    EXPECT_EQ(Analyse(REPLY_BUSINESS, true, {"ACME", "PO BOX 1", "TOWN ST 62704"}), RC_OK);
    EXPECT_EQ(asked, question);
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "62704");

    asked.clear();
    answer = 0;
    EXPECT_EQ(Analyse(REPLY_BUSINESS, true, {"ACME", "PO BOX 1", "TOWN ST 11111"}), RC_ZIP_REFUSED);
    EXPECT_EQ(asked.substr(0, 36), "You typed a 5-digit ZIP Code (11111)");
    // The refusal leaves the address that was in force.
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "62704");
    EXPECT_TRUE(Shown().empty());

    // An all-zero ZIP is refused even after Yes.
    answer = 1;
    EXPECT_EQ(Analyse(REPLY_BUSINESS, true, {"ACME", "PO BOX 1", "TOWN ST 00000"}), RC_ZIP_REFUSED);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], Invalid("00000"));
}

// With messages off, a five-digit ZIP passes for both kinds, Courtesy Reply included, and no
// question is put. Bad forms are still refused, and an ambiguous delivery line still returns
// RC_MUST_BREAK_DOWN with its nine digits stored.
TEST_F(ZipCodeTest, WithoutMessagesFiveDigitsStayAndNothingIsShown) {
    struct Case {
        int kind;
        std::vector<std::string> lines;
        ResultCode rc;
        const char* digits;
    } cases[] = {
        {REPLY_BUSINESS, {"A", "B", "TOWN ST 12345"}, RC_OK, "12345"},
        {REPLY_COURTESY, {"A", "B", "TOWN ST 12345"}, RC_OK, "12345"},
        {REPLY_BUSINESS, {"A", "B", "TOWN ST 12345-6789X"}, RC_ZIP_REFUSED, ""},
        {REPLY_BUSINESS, {"A", "B", "TOWN ST"}, RC_ZIP_REFUSED, ""},
        {REPLY_BUSINESS, {"A", "B", "TOWN ST 00000"}, RC_ZIP_REFUSED, ""},
        {REPLY_COURTESY, {"A", "12 34 ST", "TOWN ST 12345-6789"}, RC_MUST_BREAK_DOWN, "123456789"},
    };
    for (const Case& c : cases) {
        mailpiece.postnet.zipDigits[0] = '\0';
        EXPECT_EQ(Analyse(c.kind, false, c.lines), c.rc) << c.lines[2];
        EXPECT_STREQ(mailpiece.postnet.zipDigits, c.digits) << c.lines[2];
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(asked.empty());
}

// The two blank lines at the end are not counted, so last becomes 3 and the ZIP is found on the
// third line. House number 7 is padded to 07, giving 12345678907.
TEST_F(ZipCodeTest, CheckAddressWorksOnTheWorkingLines) {
    SetWorkingLines({"JANE DOE", "7 ELM ST", "TOWN ST 123456789", "", ""});
    int last = 0;
    EXPECT_EQ(CheckAddress(REPLY_COURTESY, last, true), RC_OK);
    EXPECT_EQ(last, 3);
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "12345678907");
    EXPECT_STREQ(addressWorkingLines[2], "TOWN ST 12345-6789");
}

// Two lines with text are too few and three are enough. Blanks round a line are trimmed even when
// the address is refused, and the empty middle line keeps its place, so the ZIP line is still at
// index 2.
TEST_F(ZipCodeTest, TooFewLinesAreRefused) {
    SetWorkingLines({"  ACME  ", "", "TOWN ST 12345-6789 "});
    EXPECT_EQ(AcceptAddressLines(addressWorkingLines), RC_INVALID);
    EXPECT_TRUE(ShownOnly(79));
    EXPECT_STREQ(addressWorkingLines[0], "ACME");
    EXPECT_STREQ(addressWorkingLines[2], "TOWN ST 12345-6789");
    Shown().clear();
    SetWorkingLines({"ACME", "1 MAIN ST", "TOWN ST 12345-6789"});
    EXPECT_EQ(AcceptAddressLines(addressWorkingLines), RC_OK);
    EXPECT_TRUE(Shown().empty());
}

// The result is the last two digits of the number, padded with a zero, or 99 if none can be taken.
// Letters after the digits are passed over, so 123A gives 23, while A1B2 gives 02. A hyphen before
// final digits cuts off what is left of it, 12-3 giving 03, yet 1-2A gives 12. A fraction or a
// trailing sign, as in 1/2 and 12#, gives 99.
TEST(DigitsFromPrimaryNumber, ScanningRules) {
    struct Case {
        const char* primary;
        const char* digits;
    } cases[] = {
        {"123", "23"}, {"7", "07"},     {"123A", "23"}, {"A12", "12"},  {"12-34", "34"},
        {"12-3", "03"}, {"1/2", "99"},  {"123-A", "99"}, {"1234", "34"}, {"12AB", "12"},
        {"A1B2", "02"}, {"1-2A", "12"}, {"#12", "12"},   {"12#", "99"},  {"", "99"},
        {"ABC", "99"},  {"1-", "99"},   {"1½", "99"},
    };
    for (const Case& c : cases) {
        char digits[3] = {};
        DigitsFromPrimaryNumber(c.primary, digits);
        EXPECT_STREQ(digits, c.digits) << c.primary;
    }
}

// The box number counts and not the route number, so RR 2 BOX 152 gives 52. A military city line
// gives 99 whatever the street number is, and Boxer 12 ST is not taken for a box. A stored 123
// settles the ambiguous 123 45 AVE and is kept.
TEST_F(ZipCodeTest, DeliveryPointRules) {
    struct Case {
        const char* delivery;
        const char* city;
        const char* stored;
        ResultCode rc;
        const char* digits;
        const char* storedAfter;
    } cases[] = {
        {"123 MAIN ST", "TOWN ST", "", RC_OK, "23", ""},
        {"PO Box 45", "TOWN ST", "", RC_OK, "45", ""},
        {"RR 2 BOX 152", "TOWN ST", "", RC_OK, "52", ""},
        {"PO BOX A", "TOWN ST", "", RC_OK, "99", ""},
        {"MAIN ST", "TOWN ST", "", RC_OK, "99", ""},
        {"123 MAIN ST", "APO AE", "", RC_OK, "99", ""},
        {"123 MAIN ST", "F.P.O. AP", "", RC_OK, "99", ""},
        {"123 MAIN ST", "A P O AA", "", RC_OK, "99", ""},
        {"123 45 AVE", "TOWN ST", "", RC_MUST_BREAK_DOWN, "", ""},
        {"123 45 AVE", "TOWN ST", "123", RC_OK, "23", "123"},
        {"12 MAIN ST", "TOWN ST", "99", RC_OK, "12", ""},  // a stale number is dropped
        {"Boxer 12 ST", "TOWN ST", "", RC_OK, "99", ""},
    };
    for (const Case& c : cases) {
        std::snprintf(mailpiece.address.streetNumber, STREET_NUMBER_SIZE, "%s", c.stored);
        char digits[3] = {};
        EXPECT_EQ(DeliveryPointDigits(c.delivery, c.city, digits), c.rc) << c.delivery;
        if (c.rc == RC_OK) {
            EXPECT_STREQ(digits, c.digits) << c.delivery;
        }
        EXPECT_STREQ(mailpiece.address.streetNumber, c.storedAfter) << c.delivery;
    }
}

// Number and name are trimmed and joined with one blank, and the last two digits of the number
// join the nine already stored: 1234 adds 34, X adds 99. The number is remembered where the new
// line alone would be ambiguous, as with 7 and 45 AVE, and not for 1234 and 45TH AVE.
TEST_F(ZipCodeTest, BreakdownRebuildsTheLineAndAppendsTheDeliveryPoint) {
    const std::string longName(60, 'N');
    struct Case {
        const char* number;
        const char* name;
        const char* line;
        const char* stored;
        const char* digits;
    } cases[] = {
        {" 123 ", " 45 AVE ", "123 45 AVE", "123", "12345678923"},
        {"1234", "45TH AVE", "1234 45TH AVE", "", "12345678934"},
        {"7", "45 AVE", "7 45 AVE", "7", "12345678907"},
        {"1 2", "MAIN ST", "1 2 MAIN ST", "1 2", "12345678902"},
        {"12A", "MAIN ST", "12A MAIN ST", "", "12345678912"},
        {"X", "MAIN ST", "X MAIN ST", "", "12345678999"},
        {"123", longName.c_str(), nullptr, "", "12345678923"},
    };
    for (const Case& c : cases) {
        // The 123 stored by the first case would settle 123 45 AVE, and the check below would
        // return RC_OK instead of asking for a breakdown.
        mailpiece.address.streetNumber[0] = '\0';  // as after an edit of the lines
        ASSERT_EQ(Analyse(REPLY_COURTESY, true, {"JANE DOE", "123 45 AVE", "TOWN ST 12345-6789"}),
                  RC_MUST_BREAK_DOWN);
        EXPECT_EQ(ApplyBreakdown(addressWorkingLines, c.number, c.name), RC_OK);
        if (c.line != nullptr) {
            EXPECT_STREQ(addressWorkingLines[1], c.line) << c.number;
        } else {
            // The joined line would be 3 + 1 + 60 = 64 characters; it is cut to 40.
            EXPECT_EQ(std::strlen(addressWorkingLines[1]), 40u);
        }
        EXPECT_STREQ(mailpiece.address.streetNumber, c.stored) << c.number;
        EXPECT_STREQ(mailpiece.postnet.zipDigits, c.digits) << c.number;
    }
    // A dialog that gives up after the check puts the design back.
    std::snprintf(mailpiece.postnet.zipDigits, ZIP_DIGITS_SIZE, "%s", "98765");
    mailpiece.address.deliveryLine = -1;
    // Must be taken before the check, which overwrites both the digits and the delivery line.
    AddressCheckMemory memory = RememberAddressCheck();
    ASSERT_EQ(Analyse(REPLY_COURTESY, true, {"JANE DOE", "123 45 AVE", "TOWN ST 12345-6789"}),
              RC_MUST_BREAK_DOWN);
    PutBackAddressCheck(memory);
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "98765");
    EXPECT_EQ(mailpiece.address.deliveryLine, -1);
    // A later check of the same line uses the stored street number.
    mailpiece.address.streetNumber[0] = '\0';
    ASSERT_EQ(Analyse(REPLY_COURTESY, true, {"JANE DOE", "123 45 AVE", "TOWN ST 12345-6789"}),
              RC_MUST_BREAK_DOWN);
    ASSERT_EQ(ApplyBreakdown(addressWorkingLines, "123", "45 AVE"), RC_OK);
    EXPECT_EQ(Analyse(REPLY_COURTESY, true, {"JANE DOE", "123 45 AVE", "TOWN ST 12345-6789"}), RC_OK);
    EXPECT_STREQ(mailpiece.postnet.zipDigits, "12345678923");
}

TEST(FormatZip, DisplayedForms) {
    EXPECT_EQ(FormatZip(""), "");
    EXPECT_EQ(FormatZip("12345"), "12345");
    EXPECT_EQ(FormatZip("123456789"), "12345-6789");
    EXPECT_EQ(FormatZip("12345678901"), "12345-6789 01");
}

// Types 33 and 0 have no letter and give 0. The checked variant reports type 25 as an error and
// clears the letter passed in, so the 'x' does not survive.
TEST_F(ZipCodeTest, FimLetterByType) {
    struct Case {
        MPType type;
        char letter;
    } cases[] = {{11, 'C'}, {12, 'C'}, {13, 'C'}, {14, 'C'}, {21, 'B'}, {22, 'B'},
                 {23, 'B'}, {24, 'B'}, {31, 'A'}, {32, 'A'}, {33, 0},   {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(FimLetter(c.type), c.letter) << c.type;
    char letter = 'x';
    EXPECT_EQ(FimLetterChecked(25, letter), RC_DATA_NOT_AS_EXPECTED);
    EXPECT_EQ(letter, 0);
    EXPECT_TRUE(ShownOnly(39));
}

// The bars as text: F full, h half.
std::string BarText(const PostnetBarList& bars) {
    std::string text;
    for (int i = 0; i < bars.count; ++i) text += bars.full[i] ? 'F' : 'h';
    return text;
}

// Each digit takes five bars, two of them full, between two full frame bars. An added check digit
// brings the digit sum to a multiple of 10: 12345 gives 2 + 5 x 6 = 32 bars, and its sum of 15
// needs a 5. A count of 0 in the table marks digits that must be refused.
TEST_F(ZipCodeTest, PostnetBarsCarryTheCheckDigit) {
    struct Case {
        const char* digits;
        int count;
        int check;
    } cases[] = {{"12345", 32, 5}, {"627041234", 52, 1}, {"12345678923", 62, 0}, {"00001", 32, 9},
                 {"55555", 32, 5}, {"19", 0, 0}};
    for (const Case& c : cases) {
        PostnetBarList bars;
        if (c.count == 0) {
            EXPECT_EQ(PostnetBars(c.digits, bars), RC_DATA_NOT_AS_EXPECTED);
            continue;
        }
        ASSERT_EQ(PostnetBars(c.digits, bars), RC_OK) << c.digits;
        EXPECT_EQ(bars.count, c.count);
        EXPECT_EQ(PostnetCheckDigit(c.digits), c.check) << c.digits;
        EXPECT_EQ(std::count(bars.full, bars.full + bars.count, true), 2 + 2 * (c.count - 2) / 5);
    }
    PostnetBarList bars;
    ASSERT_EQ(PostnetBars("12345", bars), RC_OK);
    // Frame, 1 2 3 4 5, check digit 5, frame.
    EXPECT_EQ(BarText(bars), "F" "hhhFF" "hhFhF" "hhFFh" "hFhhF" "hFhFh" "hFhFh" "F");
    ASSERT_EQ(PostnetBars("12345678901", bars), RC_OK);
    // One frame bar and eight digits of five bars come first, so the ninth digit begins at bar 41.
    // The check digit follows eleven digits, at 1 + 55 = 56, and the digit sum of 46 makes it 4.
    EXPECT_EQ(BarText(bars).substr(41, 15), "FhFhh" "FFhhh" "hhhFF");  // 9, 0, 1
    EXPECT_EQ(BarText(bars).substr(56, 5), "hFhhF");                     // check digit 4
    Shown().clear();
    EXPECT_EQ(PostnetBars("00000", bars), RC_DATA_NOT_AS_EXPECTED);
    EXPECT_TRUE(ShownOnly(35));
}

}  // namespace
