/*
 * Checks the mailpiece types, the sizes that go with them and the change from one type to another.
 * The tests set fields of the global design directly, call the model, then read the result from
 * the design, the size lists and the recorded messages. StoreMPDiemnsions and GetMPHorzVert both
 * pick the size pair by the current type, so one serves to check the other. Later tests go through
 * ApplyTypeChange, which takes over type, size, texts and inks together or, when the size is
 * refused, leaves the design as it was.
 */
#include <cstdio>
#include <cstring>

#include "model/mp_type.h"
#include "model/type_change.h"

#include "model/geometry.h"
#include "tests/model/model_fixture.h"

namespace {

class MPTypeTest : public ModelTest {};

// The tens digit carries the reply kind and the POSTNET choice: 1 is kind 70 with POSTNET, 2 is
// kind 70 without, 3 is kind 71 with. The units digit carries the form: 1 is 80, 2 is 81, and 3
// and 4 are valid only under kind 70 and have form code 0. A type is therefore valid when its kind
// is nonzero; a form of 0 does not make it invalid.
TEST(MPTypeCodes, KindFormAndPostnet) {
    struct Case {
        MPType type;
        int kind, form;
        bool postnet;
    } cases[] = {
        {11, 70, 80, true},  {12, 70, 81, true},  {13, 70, 0, true},   {14, 70, 0, true},
        {21, 70, 80, false}, {22, 70, 81, false}, {23, 70, 0, false},  {24, 70, 0, false},
        {31, 71, 80, true},  {32, 71, 81, true},  {15, 0, 0, false},   {33, 0, 0, false},
        {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyKind(c.type), c.kind) << c.type;
        EXPECT_EQ(FormCode(c.type), c.form) << c.type;
        EXPECT_EQ(HasPostnet(c.type), c.postnet) << c.type;
        EXPECT_EQ(IsValidMPType(c.type), c.kind != 0) << c.type;
    }
}

// Between Business Reply types the tens digit stays, so 21 with a card gives 22 and 24 with an
// envelope gives 21. A Courtesy Reply type holds no such choice, so going back to Business Reply
// gives 11 or 12.
TEST_F(MPTypeTest, TypeFromChoicesKeepsThePostnetChoiceOfBusinessReply) {
    struct Case {
        MPType current;
        int kind, form;
        MPType result;
    } cases[] = {
        {11, REPLY_BUSINESS, FORM_CARD, 12},    {12, REPLY_BUSINESS, FORM_ENVELOPE, 11},
        {13, REPLY_BUSINESS, FORM_CARD, 12},    {21, REPLY_BUSINESS, FORM_CARD, 22},
        {22, REPLY_BUSINESS, FORM_ENVELOPE, 21}, {24, REPLY_BUSINESS, FORM_ENVELOPE, 21},
        {21, REPLY_COURTESY, FORM_ENVELOPE, 31}, {21, REPLY_COURTESY, FORM_CARD, 32},
        {31, REPLY_BUSINESS, FORM_ENVELOPE, 11}, {32, REPLY_BUSINESS, FORM_CARD, 12},
        {32, REPLY_COURTESY, FORM_ENVELOPE, 31},
    };
    for (const Case& c : cases) {
        // The current type is no argument of TypeFromChoices, which reads it from the design, so
        // it must be set before each call.
        mailpiece.layout.type = c.current;
        EXPECT_EQ(TypeFromChoices(c.kind, c.form), c.result) << c.current;
    }
}

TEST_F(MPTypeTest, SizePairOfTheCurrentForm) {
    MailpieceSettings& s = mailpiece.settings;
    // Eight different values, so that a pair taken from the wrong form or a swapped length and
    // height shows up in the checks.
    s.envelopeLength = 1, s.envelopeHeight = 2, s.cardLength = 3, s.cardHeight = 4;
    s.form3Length = 5, s.form3Height = 6, s.form4Length = 7, s.form4Height = 8;
    struct Case {
        MPType type;
        int length, height;
    } cases[] = {{11, 1, 2}, {21, 1, 2}, {31, 1, 2}, {12, 3, 4}, {22, 3, 4},
                 {32, 3, 4}, {13, 5, 6}, {23, 5, 6}, {14, 7, 8}, {24, 7, 8}};
    for (const Case& c : cases) {
        mailpiece.layout.type = c.type;
        Inch1000 length = 0, height = 0;
        ASSERT_EQ(GetMPHorzVert(length, height), RC_OK);
        EXPECT_EQ(length, c.length) << c.type;
        EXPECT_EQ(height, c.height) << c.type;
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MPTypeTest, InvalidTypesAreInternalErrors) {
    mailpiece.layout.type = 41;
    Inch1000 length = 0, height = 0;
    EXPECT_EQ(GetMPHorzVert(length, height), RC_DATA_NOT_AS_EXPECTED);
    EXPECT_EQ(StoreMPDiemnsions(CardSizes.entries[0], {}), RC_DATA_NOT_AS_EXPECTED);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0],
              "Invalid MPType in GetMPHorzVert(). Please note what you were doing, write down "
              "this message, and call Tech Support.");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the last "at" is left open, except that the message has to end with a full
    // stop.
    EXPECT_EQ(Shown()[1].rfind("Invalid MPType in StoreMPDiemnsions(). Please note what you were "
                               "doing, write down this message, and contact Halvern Software Inc. at ",
                               0),
              0u);
    EXPECT_EQ(Shown()[1].back(), '.');
}

TEST_F(MPTypeTest, StoreSizeFromTheSelectedEntryOrTheCustomTexts) {
    // An entry other than Custom gives its own two numbers and the texts are ignored, as the card
    // with 99 and 999 shows. For Custom, the inch and thousandths texts are joined and read as one
    // number: 05 and 500 give 5500, but 05 and 0 give 050, which is 50 and not 5000. A text that
    // is no number, such as x, gives 0. Anything above 15000 is cut to it, so 20000 and 99999 are
    // both stored as 15000.
    struct Case {
        MPType type;
        const char* entry;
        CustomSizeTexts custom;
        int length, height;
    } cases[] = {
        {11, "Envelope-#10|     9500  4125", {}, 9500, 4125},
        {11, "Envelope-#11|     10375 4500", {}, 10375, 4500},
        {32, "Card-5 x 3 1/2|   5000  3500", {"99", "999", "01", "000"}, 5000, 3500},
        {32, "Custom| 05500 03500", {"05", "500", "03", "500"}, 5500, 3500},
        {11, "Custom|           0000  0000", {"20", "000", "04", "000"}, 15000, 4000},
        {11, "Custom|           0000  0000", {"99", "999", "99", "999"}, 15000, 15000},
        {12, "Custom|           0000  0000", {"x", "", "05", "0"}, 0, 50},
    };
    for (const Case& c : cases) {
        mailpiece.layout.type = c.type;
        ASSERT_EQ(StoreMPDiemnsions(c.entry, c.custom), RC_OK);
        Inch1000 length = 0, height = 0;
        ASSERT_EQ(GetMPHorzVert(length, height), RC_OK);
        EXPECT_EQ(length, c.length) << c.entry;
        EXPECT_EQ(height, c.height) << c.entry;
    }
}

TEST_F(MPTypeTest, SizeListsEndWithTheirOwnCustomEntry) {
    EXPECT_EQ(CardSizes.count, 5);
    EXPECT_EQ(EnvelopeSizes.count, 13);
    EXPECT_EQ(PaperSizes.count, 21);
    for (SizeList* list : {&CardSizes, &EnvelopeSizes, &PaperSizes}) {
        EXPECT_STREQ(list->entries[list->count - 1], "Custom|           0000  0000");
        EXPECT_TRUE(IsCustomEntry(list->entries[CustomEntryIndex(*list)]));
        EXPECT_FALSE(IsCustomEntry(list->entries[0]));
    }
    EXPECT_STREQ(EnvelopeSizes.entries[11], "Envelope-6 x 9|   9000 6000");
    EXPECT_STREQ(PaperSizes.entries[2], "A4|               8267  11690");
    int first = 0, second = 0;
    EntryNumbers(PaperSizes.entries[12], first, second);
    EXPECT_EQ(first, 4500);
    EXPECT_EQ(second, 10375);
    RewriteCustomEntry(CardSizes, "05", "500", "03", "500");
    EXPECT_STREQ(CardSizes.entries[4], "Custom| 05500 03500");
    SetCustomEntryValues(EnvelopeSizes, 9500, 4125);
    EXPECT_STREQ(EnvelopeSizes.entries[12], "Custom| 09500 04125");
    EXPECT_STREQ(CardSizes.entries[4], "Custom| 05500 03500");  // each list has its own
    // The Custom entry at index 12 now holds the same 9500 by 4125, yet the search has to give the
    // named entry at 7.
    EXPECT_EQ(FindSizeEntry(EnvelopeSizes, 9500, 4125), 7);
    EXPECT_EQ(FindSizeEntry(CardSizes, 5000, 3500), 0);
    EXPECT_EQ(FindSizeEntry(CardSizes, 5500, 3500), -1);  // only the Custom entry holds it
    EXPECT_EQ(SizeListForForm(FORM_CARD), &CardSizes);
    EXPECT_EQ(SizeListForForm(FORM_ENVELOPE), &EnvelopeSizes);
    EXPECT_EQ(SizeListForForm(0), nullptr);
}

void SetPostageText(const char* text) {
    // Pads with blanks to 37 characters, the length of the longest FIRST-CLASS wording. The width
    // is a minimum, so the longer NO POSTAGE text goes in without padding.
    std::snprintf(mailpiece.postageBlock.chosenText, POSTAGE_CHOICE_SIZE, "%-37s", text);
}

std::string PostageText() {
    std::string text = mailpiece.postageBlock.chosenText;
    // On a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the result is
    // an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_F(MPTypeTest, TypeChangeAdjustsThePostageText) {
    // Within Courtesy Reply a new form swaps POSTCARD and FIRST-CLASS and keeps the rest, with or
    // without PLEASE. A text that has neither word, or a form that stays the same, leaves the text
    // alone. A new reply kind replaces the whole text with one that suits that kind.
    struct Case {
        MPType from;
        int kind, form;
        const char* before;
        const char* after;
    } cases[] = {
        {32, REPLY_COURTESY, FORM_ENVELOPE, "PLEASE PLACE POSTCARD POSTAGE HERE",
         "PLEASE PLACE FIRST-CLASS POSTAGE HERE"},
        {32, REPLY_COURTESY, FORM_ENVELOPE, "PLACE POSTCARD POSTAGE HERE",
         "PLACE FIRST-CLASS POSTAGE HERE"},
        {31, REPLY_COURTESY, FORM_CARD, "PLEASE PLACE FIRST-CLASS POSTAGE HERE",
         "PLEASE PLACE POSTCARD POSTAGE HERE"},
        {31, REPLY_COURTESY, FORM_CARD, "PLACE FIRST-CLASS POSTAGE HERE", "PLACE POSTCARD POSTAGE HERE"},
        {32, REPLY_COURTESY, FORM_ENVELOPE, "POST STAMP HERE", "POST STAMP HERE"},
        {32, REPLY_COURTESY, FORM_CARD, "PLACE POSTCARD POSTAGE HERE", "PLACE POSTCARD POSTAGE HERE"},
        {32, REPLY_BUSINESS, FORM_CARD, "PLEASE PLACE POSTCARD POSTAGE HERE",
         "NO POSTAGE NECESSARY IF MAILED IN THE UNITED STATES"},
        {11, REPLY_COURTESY, FORM_ENVELOPE, "NO POSTAGE NECESSARY IF MAILED IN THE UNITED STATES",
         "PLACE STAMP HERE"},
    };
    mailpiece.settings.cardLength = 5500;
    mailpiece.settings.cardHeight = 3500;
    for (const Case& c : cases) {
        mailpiece.layout.type = c.from;
        SetPostageText(c.before);
        const char* entry = c.form == FORM_CARD ? CardSizes.entries[0] : EnvelopeSizes.entries[7];
        ASSERT_EQ(ApplyTypeChange(c.kind, c.form, entry, {}), RC_OK) << c.before;
        EXPECT_EQ(PostageText(), c.after) << c.before;
        // Only the last case, from 11 to Courtesy Reply, gets here. PLACE STAMP HERE is 16
        // characters, so the length proves that no padding follows it.
        if (ReplyKind(mailpiece.layout.type) == REPLY_COURTESY && c.from < 30) {
            EXPECT_EQ(std::strlen(mailpiece.postageBlock.chosenText), 16u);  // trimmed by the layout
        }
    }
}

TEST_F(MPTypeTest, SwitchingToCourtesyReplyClearsBusinessInksAndResetsFonts) {
    Mailpiece& mp = mailpiece;
    mp.layout.type = 21;
    mp.settings.postnetPosition = 1;
    // These five inks belong to Business Reply elements and have to go back to 0. The FIM gets an
    // ink of its own because it is used by both kinds and must keep the 5.
    mp.outline.ink = mp.brmText.ink = mp.permit.ink = mp.horizBars.ink = mp.postagePaid.ink = 3;
    mp.returnAddress.ink = 4;
    mp.fim.ink = 5;
    mp.brmText.line.font = mp.permit.line.font = mp.postagePaid.line.font = 5;
    mp.brmText.line.style = mp.permit.line.style = mp.postagePaid.line.style = STYLE_ITALIC;
    ASSERT_EQ(ApplyTypeChange(REPLY_COURTESY, FORM_ENVELOPE, EnvelopeSizes.entries[7], {}), RC_OK);
    EXPECT_EQ(mp.layout.type, 31);
    EXPECT_EQ(mp.outline.ink, 0);
    EXPECT_EQ(mp.brmText.ink, 0);
    EXPECT_EQ(mp.permit.ink, 0);
    EXPECT_EQ(mp.horizBars.ink, 0);
    EXPECT_EQ(mp.postagePaid.ink, 0);
    EXPECT_EQ(mp.returnAddress.ink, 0);  // no return-address lines
    EXPECT_EQ(mp.fim.ink, 5);
    EXPECT_EQ(mp.brmText.line.font, 2);
    EXPECT_EQ(mp.brmText.line.style, STYLE_BOLD);
    EXPECT_EQ(mp.permit.line.font, 2);
    EXPECT_EQ(mp.permit.line.style, STYLE_NORMAL);
    EXPECT_EQ(mp.postagePaid.line.style, STYLE_NORMAL);
    EXPECT_FALSE(isClean);
    // Business Reply again gives 11, not 21, and the corner POSTNET.
    mp.settings.postnetPosition = 3;
    ASSERT_EQ(ApplyTypeChange(REPLY_BUSINESS, FORM_ENVELOPE, EnvelopeSizes.entries[7], {}), RC_OK);
    EXPECT_EQ(mp.layout.type, 11);
    EXPECT_EQ(mp.settings.postnetPosition, 1);
}

TEST_F(MPTypeTest, TheServiceTypeFollowsTheReplyKindUnlessTyped) {
    Mailpiece& mp = mailpiece;
    // 708 goes with Business Reply and 703 with Courtesy Reply. The value moves only if it is the
    // one that goes with the old kind, so 502 and 700 count as typed and stay. In the last case
    // the kind does not change, so even 703 stays under Business Reply.
    struct Case {
        MPType from;
        const char* before;
        int kind;
        const char* after;
    } cases[] = {
        {MP_BUSINESS_ENVELOPE, "708", REPLY_COURTESY, "703"}, {31, "703", REPLY_BUSINESS, "708"},
        {MP_BUSINESS_ENVELOPE, "502", REPLY_COURTESY, "502"}, {31, "700", REPLY_BUSINESS, "700"},
        {MP_BUSINESS_ENVELOPE, "703", REPLY_BUSINESS, "703"},
    };
    for (const Case& c : cases) {
        mp.layout.type = c.from;
        std::snprintf(mp.postnet.imb.serviceType, sizeof mp.postnet.imb.serviceType, "%s", c.before);
        ASSERT_EQ(ApplyTypeChange(c.kind, FORM_ENVELOPE, EnvelopeSizes.entries[7], {}), RC_OK) << c.before;
        EXPECT_STREQ(mp.postnet.imb.serviceType, c.after) << c.before;
    }
}

TEST_F(MPTypeTest, RefusedSizePutsTheDesignBack) {
    Mailpiece& mp = mailpiece;
    mp.layout.type = 32;
    mp.settings.postnetPosition = 3;
    mp.settings.cardLength = 5500;
    mp.settings.cardHeight = 3500;
    mp.settings.envelopeLength = 9500;
    mp.settings.envelopeHeight = 4125;
    SetPostageText("PLEASE PLACE POSTCARD POSTAGE HERE");
    std::strcpy(mp.postnet.imb.serviceType, "703");
    // The layout has to come before the copies below, because it trims the postage text and places
    // the FIM; copies taken earlier would differ from the design even after a correct restore.
    ASSERT_EQ(ComputeLayout(false), RC_OK);
    std::string postage = mp.postageBlock.chosenText;
    Rect fim = mp.fim.bounds;
    // A custom 20.000 x 4.000 envelope is stored as 15,000 and refused.
    EXPECT_EQ(ApplyTypeChange(REPLY_BUSINESS, FORM_ENVELOPE, EnvelopeSizes.entries[12],
                              {"20", "000", "04", "000"}),
              RC_TOO_LONG);
    // The refusal is told exactly once, with the envelope's message; a refused card gives number
    // 24 instead.
    EXPECT_TRUE(ShownOnly(21));
    EXPECT_EQ(mp.layout.type, 32);
    EXPECT_EQ(mp.settings.postnetPosition, 3);
    EXPECT_EQ(mp.settings.envelopeLength, 9500);
    EXPECT_EQ(mp.settings.envelopeHeight, 4125);
    EXPECT_EQ(mp.settings.cardLength, 5500);
    EXPECT_EQ(mp.settings.cardHeight, 3500);
    EXPECT_EQ(std::string(mp.postageBlock.chosenText), postage);
    EXPECT_STREQ(mp.postnet.imb.serviceType, "703");  // not moved to the Business Reply kind's
    EXPECT_EQ(mp.fim.bounds.left, fim.left);  // the placement is the old one
    // The typed numbers reach the Custom entry only when the size is accepted, so after a refusal
    // it still holds zeros.
    EXPECT_STREQ(EnvelopeSizes.entries[12], "Custom|           0000  0000");
    EXPECT_TRUE(isClean);
}

TEST_F(MPTypeTest, RefusedChangeToCourtesyReplyKeepsTheBusinessReplyInks) {
    Mailpiece& mp = mailpiece;
    mp.layout.type = MP_BUSINESS_ENVELOPE;
    // An accepted change to Courtesy Reply would set all of these to 0, the return address too as
    // it has no lines. The five Business Reply inks differ from each other, so values put back
    // into the wrong element are noticed.
    mp.outline.ink = 1;
    mp.brmText.ink = 2;
    mp.permit.ink = 3;
    mp.horizBars.ink = 4;
    mp.postagePaid.ink = 5;
    mp.returnAddress.ink = 2;
    // A custom card 20.000 inches long is stored as 15,000 and refused.
    EXPECT_EQ(ApplyTypeChange(REPLY_COURTESY, FORM_CARD, CardSizes.entries[4],
                              {"20", "000", "04", "000"}),
              RC_TOO_LONG);
    EXPECT_TRUE(ShownOnly(24));
    EXPECT_EQ(mp.layout.type, MP_BUSINESS_ENVELOPE);
    EXPECT_EQ(mp.outline.ink, 1);
    EXPECT_EQ(mp.brmText.ink, 2);
    EXPECT_EQ(mp.permit.ink, 3);
    EXPECT_EQ(mp.horizBars.ink, 4);
    EXPECT_EQ(mp.postagePaid.ink, 5);
    EXPECT_EQ(mp.returnAddress.ink, 2);
    EXPECT_TRUE(isClean);
}

TEST_F(MPTypeTest, AcceptedCustomSizeRewritesTheCustomEntry) {
    ASSERT_EQ(ApplyTypeChange(REPLY_BUSINESS, FORM_CARD, CardSizes.entries[4], {"05", "500", "03", "500"}),
              RC_OK);
    EXPECT_EQ(mailpiece.layout.type, 12);
    EXPECT_EQ(mailpiece.settings.cardLength, 5500);
    EXPECT_EQ(mailpiece.settings.cardHeight, 3500);
    EXPECT_STREQ(CardSizes.entries[4], "Custom| 05500 03500");
    EXPECT_STREQ(EnvelopeSizes.entries[12], "Custom|           0000  0000");
}

TEST_F(MPTypeTest, StartUpDefaults) {
    Mailpiece& mp = mailpiece;
    EXPECT_EQ(mp.address.ids[0], 101);
    EXPECT_EQ(mp.address.ids[1], 102);
    EXPECT_STREQ(mp.address.labels[0].data(), "Line 1 of address");
    EXPECT_STREQ(mp.address.labels[1].data(), "Other lines of address");
    EXPECT_STREQ(mp.outline.label.data(), "Outline (Box or Lines)");
    EXPECT_STREQ(mp.postagePaid.label.data(), "POSTAGE WILL BE PAID... text");
    EXPECT_STREQ(mp.returnAddress.label.data(), "Blank lines for ret address");
    EXPECT_EQ(mp.postageBlock.ids[1], 109);
    EXPECT_STREQ(mp.postageBlock.labels[1].data(), "Postage-block text");
    EXPECT_EQ(mp.postnet.id, 110);
    EXPECT_EQ(mp.brmText.line.style, STYLE_BOLD);
    EXPECT_EQ(mp.address.lines[3].font, 2);
    // Changing the printer type moves the fonts from 2 to 0 but must leave the styles alone, so
    // the bold text stays bold.
    SetDefaultFonts("PCL5");
    EXPECT_EQ(mp.address.lines[3].font, 0);
    EXPECT_EQ(mp.postageBlock.lines[7].font, 0);
    EXPECT_EQ(mp.brmText.line.style, STYLE_BOLD);
    EXPECT_EQ(mp.permit.line.style, STYLE_NORMAL);
    EXPECT_EQ(DefaultFont("PS1"), 2);
    EXPECT_EQ(DefaultFont("PCL5"), 0);

    // Values in several parts of the design and the file name are changed first, so the checks
    // after the reset cannot pass on values that were there from the start.
    mp.layout.type = 32;
    std::snprintf(mp.address.lines[0].text, TEXT_LINE_SIZE, "X");
    std::snprintf(mp.permit.permitNumber, PERMIT_NUMBER_SIZE, "12");
    mp.address.deliveryLine = 1;
    std::snprintf(mailpieceFileName, sizeof mailpieceFileName, "CARD.KVX");
    ResetMailpieceContent();
    EXPECT_EQ(mp.layout.type, 11);
    EXPECT_STREQ(mp.address.lines[0].text, "");
    EXPECT_STREQ(mp.permit.permitNumber, "");
    EXPECT_EQ(mp.address.deliveryLine, -1);
    EXPECT_STREQ(mailpieceFileName, "UNTITLED.KVX");
    EXPECT_STREQ(mp.postageBlock.chosenText, "NO POSTAGE NECESSARY IF MAILED IN THE UNITED STATES");
}

}  // namespace
