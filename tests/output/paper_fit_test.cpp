// A print whose block of mailpieces runs off its paper is refused before
// anything is sent; the refusal gives both sizes and what would hold it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "messages/message_buffer.h"
#include "model/size_lists.h"
#include "output/paper_fit.h"
#include "output/postal_rules.h"
#include "tests/output/postscript_fixture.h"

namespace {

// Place puts a paper and a block into the global paperPosition, and Refusal then returns what the
// fit check says about the global mailpiece, so a test makes its design and places it before it
// asks.
class PaperFitTest : public PostScriptTest {
protected:
    void SetUp() override {
        PostScriptTest::SetUp();
        BuildSizeLists();
    }
    // The block of `across` x `down` pieces on a paper and orientation.
    void Place(const char* entry, char orientation, int across = 1, int down = 1) {
        // Only the entry, the orientation and the two counts are written here: a test that turns
        // centring off or sets offsets keeps them through a later Place.
        std::snprintf(paperPosition.paperEntry, sizeof paperPosition.paperEntry, "%s", entry);
        paperPosition.orientation = orientation;
        paperPosition.across = static_cast<std::int16_t>(across);
        paperPosition.down = static_cast<std::int16_t>(down);
    }
    // The letter in brackets is the orientation in which the same paper would hold the block, or -
    // when turning it is not offered. An empty string means that nothing was refused.
    std::string Refusal() {
        char turned = 0;
        return FormatPaperRefusal(turned) ? std::string(messageBuffer) + " [" + (turned ? turned : '-') + "]" : "";
    }
};

constexpr const char* LETTER = "Letter|           8500  11000";

TEST_F(PaperFitTest, TheRefusalGivesBothSizesAndWhatWouldHoldTheBlock) {
    struct FitCase {
        MPType type;
        const char* entry;
        char orientation;
        int across, down;
        const char* refusal;  // "" when the block fits
    };
    // A business card is 6 x 4.25 in here, so 2 x 3 of them take 12 x 12.75 in. A 2 x 2 block is
    // 12 x 8.5 in and just fits Legal Landscape, 14 x 8.5 in, since equal sizes count as fitting;
    // the letter stays - because the help is another paper, not a turn.
    const FitCase cases[] = {
        {MP_BUSINESS_ENVELOPE, LETTER, 'P', 1, 1,
         "The mailpiece (9.5 x 4.125 in) does not fit on Letter Portrait (8.5 x 11 in). It fits on Letter "
         "Landscape. [L]"},
        {MP_BUSINESS_ENVELOPE, LETTER, 'L', 1, 1, ""},
        {MP_BUSINESS_ENVELOPE, LETTER, 'C', 1, 2, ""},
        {MP_BUSINESS_ENVELOPE, LETTER, 'R', 1, 1,
         "The mailpiece (9.5 x 4.125 in) does not fit on Letter Reverse Portrait (8.5 x 11 in). It fits on "
         "Letter Reverse Landscape. [C]"},
        {MP_BUSINESS_ENVELOPE, "Envelope-#10|     4125  9500", 'L', 1, 1, ""},
        {MP_BUSINESS_ENVELOPE, "Envelope-#10|     4125  9500", 'P', 1, 1,
         "The mailpiece (9.5 x 4.125 in) does not fit on Envelope-#10 Portrait (4.125 x 9.5 in). It fits on "
         "Envelope-#10 Landscape. [L]"},
        {MP_BUSINESS_CARD, LETTER, 'P', 2, 3,
         "The block of 2 x 3 mailpieces (12 x 12.75 in) does not fit on Letter Portrait (8.5 x 11 in). No paper "
         "of the list holds it: print fewer across or down. [-]"},
        {MP_BUSINESS_CARD, LETTER, 'P', 2, 2,
         "The block of 2 x 2 mailpieces (12 x 8.5 in) does not fit on Letter Portrait (8.5 x 11 in). It fits on "
         "Legal Landscape. [-]"},
        {MP_BUSINESS_CARD, LETTER, 'P', 1, 2, ""},
    };
    for (const FitCase& c : cases) {
        MakeDesign({c.type, 1, 1, false});
        Place(c.entry, c.orientation, c.across, c.down);
        EXPECT_EQ(Refusal(), c.refusal) << c.entry << " " << c.orientation << " " << c.across << "x" << c.down;
        // BlockFitsPaper must agree with the message: it is true exactly when the expected refusal
        // is empty.
        EXPECT_EQ(BlockFitsPaper(paperPosition), c.refusal[0] == 0);
    }
}

// The pieces must lie on the paper; their printer's marks past the trim
// may fall off it, and an offset block is measured from its offsets.
TEST_F(PaperFitTest, ThePiecesTrimEdgesAndTheOffsetsDecide) {
    MakeDesign({MP_BUSINESS_ENVELOPE, 1, 1, true});
    // The next check depends on this: the trim is 9.5 in, just as long as the paper, so a measure
    // that took in the wider sheet with its marks would refuse it.
    ASSERT_GT(mailpiece.layout.sheetWidth, mailpiece.layout.X1 - mailpiece.layout.X0);
    Place("Envelope-#10|     4125  9500", 'L');
    EXPECT_TRUE(BlockFitsPaper(paperPosition));

    MakeDesign({MP_BUSINESS_ENVELOPE, 1, 1, false});
    Place(LETTER, 'L');
    paperPosition.centered = 0;
    // Offsets are digits in thousandths of an inch. 1500 + 9500 = 11000 is exactly the width of
    // Letter Landscape, so 01501 runs off by one. Downwards 4375 + 4125 = 8500 is the last that
    // fits, so 04376 is refused.
    std::strcpy(paperPosition.fromLeft, "01500");
    std::strcpy(paperPosition.fromTop, "04000");
    EXPECT_TRUE(BlockFitsPaper(paperPosition));
    std::strcpy(paperPosition.fromLeft, "01501");
    EXPECT_FALSE(BlockFitsPaper(paperPosition));
    std::strcpy(paperPosition.fromLeft, "01500");
    std::strcpy(paperPosition.fromTop, "04376");
    EXPECT_FALSE(BlockFitsPaper(paperPosition));
}

// Answer receives nothing but the question's text, so the reply it gives and the text it saw pass
// through these two variables.
bool yes = false;
std::string question;
bool Answer(const char* text) {
    question = text;
    return yes;
}

TEST_F(PaperFitTest, TheScreenAsksToPrintItTurned) {
    MakeDesign({MP_BUSINESS_ENVELOPE, 1, 1, false});
    JobScreen screen;
    screen.askYesNo = Answer;
    const std::string refusal =
        "The mailpiece (9.5 x 4.125 in) does not fit on Letter Portrait (8.5 x 11 in). It fits on Letter Landscape.";
    for (bool answer : {false, true}) {
        // Placed again in each round, because a yes changes the orientation in paperPosition
        // itself to L.
        Place(LETTER, 'P');
        yes = answer;
        question.clear();
        ShownErrors shown;
        EXPECT_EQ(CheckPaperFit(screen), answer ? RC_OK : RC_USER_STOPPED);
        EXPECT_EQ(question, refusal + " Print it turned, on Letter Landscape?");
        EXPECT_TRUE(shown.empty()) << shown.Joined();
        EXPECT_EQ(paperPosition.orientation, answer ? 'L' : 'P');
    }
    // Nothing to ask when it fits; no question without a screen, or when
    // turning would not help.
    question.clear();
    // The last round answered yes, so the paper is still turned to Landscape and the envelope fits
    // as it stands.
    EXPECT_EQ(CheckPaperFit(screen), RC_OK);
    EXPECT_EQ(question, "");
    Place(LETTER, 'P');
    {
        ShownErrors shown;
        EXPECT_EQ(CheckPaperFit(JobScreen{}), RC_DOES_NOT_FIT);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], refusal);
    }
    // Two across are 19 in wide, more than the 11 in of Letter Landscape, so the refusal is shown
    // as an error although Answer would still say yes.
    Place(LETTER, 'P', 2, 1);
    {
        ShownErrors shown;
        EXPECT_EQ(CheckPaperFit(screen), RC_DOES_NOT_FIT);
        EXPECT_EQ(question, "");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("(19 x 4.125 in) does not fit on Letter Portrait"), std::string::npos) << shown[0];
    }
}

TEST_F(PaperFitTest, TheCheckReportsWhetherTheBlockFitsThePaper) {
    MakeDesign({MP_BUSINESS_ENVELOPE, 1, 1, false});
    for (char orientation : {'P', 'L'}) {
        Place(LETTER, orientation);
        const RuleResult* fit = nullptr;
        // The pointer fit refers into this vector, so the vector has to be a local that outlives
        // the checks below.
        std::vector<RuleResult> results = CheckPostalRules(JOB_PS_PRINT);
        for (const RuleResult& rule : results)
            if (std::strcmp(rule.id, "paper.fit") == 0) fit = &rule;
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(fit->verdict, orientation == 'L' ? RULE_PASS : RULE_FAIL);
        EXPECT_EQ(fit->measured, orientation == 'L' ? "fits" : "9.5 x 4.125 in on Letter Portrait (8.5 x 11 in)");
        EXPECT_EQ(fit->allowed, "fits");
    }
}

}  // namespace
