/*
 * Checks the Intelligent Mail encoder, the rules for its fields, the choice of routing digits and
 * the bar geometry. Rows of input and expected result are run through a loop in the larger tests.
 * The encoder answers in three places, its return code, the caller's states and the reason left in
 * the shared messageBuffer, and the refusal test checks them together.
 */
#include "model/imb_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "messages/message_buffer.h"
#include "model/mp_type.h"

namespace {

struct VectorCase {
    const char* routing;
    const char* bars;
};

// The published test vectors of the Intelligent Mail barcode specification,
// all for the tracking code 01234567094987654321.
TEST(ImbCodeTest, EncodesThePublishedVectors) {
    // The rows cover the four accepted routing lengths, 0, 5, 9 and 11 digits.
    const VectorCase cases[] = {
        {"", "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {"01234", "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
        {"012345678", "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
        {"01234567891", "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
    };
    for (const VectorCase& c : cases) {
        ImbStates states;
        ASSERT_EQ(EncodeImb("01234567094987654321", c.routing, states), RC_OK) << c.routing;
        EXPECT_STREQ(states.letters, c.bars) << c.routing;
    }
}

TEST(ImbCodeTest, RefusesCodesItCannotEncode) {
    // A row breaks a single rule, so the piece of text shows which check caught it: 19 digits, a
    // letter in the 20th place, a routing length between the accepted ones, or a letter among 5
    // routing characters.
    const struct {
        const char* tracking;
        const char* routing;
        const char* problem;  // a piece of the reason
    } cases[] = {
        {"05234567094987654321", "", "second digit of the barcode identifier"},
        {"0123456709498765432", "", "20 digits"},
        {"0123456709498765432A", "", "20 digits"},
        {"01234567094987654321", "1", "routing code"},
        {"01234567094987654321", "1234", "routing code"},
        {"01234567094987654321", "123456", "routing code"},
        {"01234567094987654321", "12345678", "routing code"},
        {"01234567094987654321", "1234567890", "routing code"},
        {"01234567094987654321", "1234A", "routing code"},
    };
    for (const auto& c : cases) {
        ImbStates states;
        EXPECT_EQ(EncodeImb(c.tracking, c.routing, states), RC_INVALID) << c.tracking << " " << c.routing;
        EXPECT_NE(std::string(messageBuffer).find(c.problem), std::string::npos) << messageBuffer;
        // A refusal must leave an empty string, so that no bars can be drawn from the code.
        EXPECT_EQ(states.letters[0], '\0');
    }
}

// strcpy does not check lengths, so even a deliberately wrong value must fit its ImbFields array
// with the closing null.
ImbFields Fields(const char* id, const char* service, const char* mailer, const char* serial) {
    ImbFields fields;
    std::strcpy(fields.barcodeId, id);
    std::strcpy(fields.serviceType, service);
    std::strcpy(fields.mailerId, mailer);
    std::strcpy(fields.serialNumber, serial);
    return fields;
}

TEST(ImbCodeTest, EachFieldHasItsRuleAndItsMessage) {
    // The Mailer ID decides the serial length, to keep 20 digits in all: 2+3+6+9 or 2+3+9+6. A
    // 9-digit ID must start with 9, hence the refusal of 812345678.
    const struct {
        ImbFields fields;
        const char* problem;  // empty for a good set
    } cases[] = {
        {Fields("00", "708", "123456", "123456789"), ""},
        {Fields("00", "703", "912345678", "123456"), ""},
        {Fields("05", "708", "123456", "123456789"), "barcode identifier"},
        {Fields("0", "708", "123456", "123456789"), "barcode identifier"},
        {Fields("00", "78", "123456", "123456789"), "service type"},
        {Fields("00", "708", "1234567", "123456789"), "Mailer ID"},
        {Fields("00", "708", "812345678", "123456"), "Mailer ID"},
        {Fields("00", "708", "123456", "123456"), "serial number must be 9"},
        {Fields("00", "708", "912345678", "123456789"), "serial number must be 6"},
        {Fields("00", "708", "12345A", "123456789"), "Mailer ID"},
    };
    for (const auto& c : cases) {
        const std::string problem = ImbFieldsProblem(c.fields);
        // Searching for an empty text succeeds in every string, so a good set needs an exact
        // comparison.
        if (c.problem[0] == '\0') {
            EXPECT_EQ(problem, "") << c.fields.mailerId;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST(ImbCodeTest, ABusinessReplyPieceRoutesOnItsZipPlusFourAlone) {
    Mailpiece mp;
    std::strcpy(mp.postnet.zipDigits, "01234567891");
    mp.layout.type = MP_BUSINESS_ENVELOPE;
    EXPECT_EQ(ImbRoutingCode(mp), "012345678");
    mp.layout.type = MP_COURTESY_CARD;
    EXPECT_EQ(ImbRoutingCode(mp), "01234567891");
    std::strcpy(mp.postnet.zipDigits, "01234");
    mp.layout.type = MP_BUSINESS_ENVELOPE;
    EXPECT_EQ(ImbRoutingCode(mp), "01234");
}

TEST(ImbCodeTest, BarsStandTwentyTwoToTheInchWithinTheTolerances) {
    // 65 bars: 64 pitches of 1/22 in and one bar width.
    EXPECT_EQ(IMB_WIDTH, 2909 + IMB_BAR_WIDTH);
    // 1000/22 is about 45.45, so rounded offsets step by 45 or 46; a fixed step of 45 would reach
    // only 2880 after 64 pitches.
    for (int bar = 1; bar < IMB_BAR_COUNT; ++bar) {
        const int pitch = ImbBarOffset(bar) - ImbBarOffset(bar - 1);
        EXPECT_TRUE(pitch == 45 || pitch == 46) << bar;
    }
    const struct {
        char state;
        // The four states share the band from 48 to 96; A extends it up to 145, D down to 0, and F
        // both ways.
        Inch1000 bottom, top;
    } extents[] = {{'F', 0, 145}, {'A', 48, 145}, {'D', 0, 96}, {'T', 48, 96}};
    for (const auto& e : extents) {
        // No row expects -1, so an output left unwritten fails.
        Inch1000 bottom = -1, top = -1;
        ImbBarExtent(e.state, bottom, top);
        EXPECT_EQ(bottom, e.bottom) << e.state;
        EXPECT_EQ(top, e.top) << e.state;
    }
}

}  // namespace
