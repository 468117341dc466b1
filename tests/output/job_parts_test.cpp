// The pieces of the print and export job that need no output: the n-up
// block on the page, the separations, the date-and-time text and the
// fitting of the business-reply block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "model/mailpiece.h"
#include "output/block_placement.h"
#include "output/brm_block_fit.h"
#include "output/date_time_text.h"
#include "output/separation_list.h"

namespace {

// Checks the calculations behind a print or export job by filling the global design and option
// structures, calling one function and comparing plain numbers or text. Nothing is printed, so the
// expected values can be worked out by hand. Because the structures are shared by the whole
// program, both fixtures rebuild what they use in SetUp. The date tests need no design, but two of
// them change an environment variable and remove it again before they check the result.
class JobPartsTest : public ::testing::Test {
protected:
    // Fresh structures keep one test's settings out of the next. The defaults matter too: tests
    // that do not mention centring or the number of blocks down rely on them.
    void SetUp() override {
        mailpiece = Mailpiece{};
        paperPosition = PaperPosition{};
        printOptions = PrintOptions{};
        epsOptions = EpsOptions{};
        // Gives the Letter page of 8500 by 11000 thousandths that the block placement tests
        // expect.
        std::strcpy(paperPosition.paperEntry, "Letter|           8500  11000");
        for (int ink = 0; ink < INK_COUNT; ++ink)
            std::snprintf(mailpiece.settings.inkNames[ink].data(), INK_NAME_SIZE, "Ink%d", ink);
    }

    // A Courtesy Reply card whose every element is in ink 0, but for the
    // inks given to the address and the postage block.
    void UseInks(InkIndex address, InkIndex postageBox) {
        mailpiece.layout.type = MP_COURTESY_CARD;
        std::strcpy(mailpiece.address.lines[0].text, "ACME");
        mailpiece.address.line1Ink = address;
        mailpiece.postageBlock.boxInk = postageBox;
    }

    // Copies the list up to its end mark, so that a test can compare the contents and the order in
    // one step.
    std::vector<int> Separations(JobKind kind) {
        std::int16_t list[SEPARATION_LIST_SIZE];
        BuildSeparationList(kind, list);
        std::vector<int> result;
        for (int i = 0; list[i] != LIST_END; ++i) result.push_back(list[i]);
        return result;
    }
};

// Two sheets of 4000 with a gap of 500 make 8500 high. The spare width of 3000 is halved to give
// left 1500. The top counts up from the bottom of the page: 11000 less half of the spare 2500 is
// 9750.
TEST_F(JobPartsTest, BlockIsCentredOnThePage) {
    mailpiece.layout.sheetWidth = 5500;
    mailpiece.layout.sheetHeight = 4000;
    paperPosition.across = 1;
    paperPosition.down = 2;
    std::strcpy(paperPosition.verticalSpacing, "000500");
    std::strcpy(paperPosition.horizontalSpacing, "000000");
    BlockPlacement block = ComputeBlockPlacement();
    EXPECT_EQ(block.width, 5500);
    EXPECT_EQ(block.height, 8500);
    EXPECT_EQ(block.left, 1500);
    EXPECT_EQ(block.top, 9750);
    EXPECT_EQ(block.pageWidth, 8500);
    EXPECT_EQ(block.pageHeight, 11000);
}

// Orientation C swaps the page's width and height. Without centring, the offsets from the left and
// top become part of the block's own size, so two sheets of 5000, the gap of 125 and the offset of
// 250 give 10375. The top is 8500 - 750 = 7750, again from the bottom of the page.
TEST_F(JobPartsTest, LandscapeExchangesThePageAndOffsetsCountWhenNotCentred) {
    mailpiece.layout.sheetWidth = 5000;
    mailpiece.layout.sheetHeight = 3000;
    paperPosition.orientation = 'C';
    paperPosition.across = 2;
    paperPosition.centered = 0;
    std::strcpy(paperPosition.fromLeft, "00250");
    std::strcpy(paperPosition.fromTop, "00750");
    std::strcpy(paperPosition.horizontalSpacing, "00125");
    BlockPlacement block = ComputeBlockPlacement();
    EXPECT_EQ(block.pageWidth, 11000);
    EXPECT_EQ(block.pageHeight, 8500);
    EXPECT_EQ(block.width, 2 * 5000 + 125 + 250);
    EXPECT_EQ(block.height, 3000 + 750);
    EXPECT_EQ(block.left, 250);
    EXPECT_EQ(block.top, 8500 - 750);
}

TEST_F(JobPartsTest, PaperEntryGivesWidthThenHeight) {
    Inch1000 width = 0, height = 0;
    // The digits in the paper's name must not be taken for a size; the numbers start after the
    // bar, with a varying count of blanks before them.
    PaperEntrySize("Envelope-#11|     4500 10375", width, height);
    EXPECT_EQ(width, 4500);
    EXPECT_EQ(height, 10375);
}

TEST_F(JobPartsTest, InkSeparationTest) {
    EXPECT_TRUE(InSeparation(3, 3));
    EXPECT_FALSE(InSeparation(3, 2));
    EXPECT_TRUE(InSeparation(3, SEPARATION_COMPOSITE));
    EXPECT_TRUE(InSeparation(INK_EVERY_SEPARATION, 0));
    EXPECT_FALSE(InSeparation(INK_WHITE, 0));
}

// With all separations chosen, each ink in use appears once in rising order, although the address
// has 4 and the postage box 2. An explicit choice keeps the order given, so 4 comes before 0, and
// stops at the end mark.
TEST_F(JobPartsTest, PrintSeparationsFollowTheChoice) {
    UseInks(4, 2);  // inks 0 (FIM, POSTNET), 2 and 4
    printOptions.separations[0] = SEPARATION_ALL;
    EXPECT_EQ(Separations(JOB_PS_PRINT), (std::vector<int>{0, 2, 4}));
    printOptions.separations[0] = SEPARATION_COMPOSITE;
    EXPECT_EQ(Separations(JOB_PS_PRINT), (std::vector<int>{SEPARATION_COMPOSITE}));
    printOptions.separations[0] = 4;
    printOptions.separations[1] = 0;
    printOptions.separations[2] = LIST_END;
    EXPECT_EQ(Separations(JOB_PCL_PRINT), (std::vector<int>{4, 0}));
}

TEST_F(JobPartsTest, EpsOfASingleInkIsMadeForThatInk) {
    UseInks(2, 2);
    // These elements would otherwise stay in ink 0 and make the design one of several inks.
    mailpiece.fim.ink = 2;
    mailpiece.postnet.ink = 2;
    mailpiece.postageBlock.textInk = 2;
    mailpiece.returnAddress.ink = 5;  // no return-address lines: not in use
    epsOptions.separation = SEPARATION_COMPOSITE;
    EXPECT_EQ(Separations(JOB_EPS_FILE), (std::vector<int>{2}));
    // A second ink is now in use, and the list holds the one separation that was asked for.
    mailpiece.fim.ink = 1;
    epsOptions.separation = 1;
    EXPECT_EQ(Separations(JOB_EPS_FILE), (std::vector<int>{1}));
}

TEST_F(JobPartsTest, WhiteCountsAsAnInkButEverySeparationDoesNot) {
    UseInks(INK_WHITE, INK_EVERY_SEPARATION);
    std::int16_t inks[SEPARATION_LIST_SIZE];
    // The count leaves out the address's and box's special meaning: ink 0 comes from the remaining
    // elements and white from the address, while the box adds no entry.
    EXPECT_EQ(InksInUse(inks), 2);
    EXPECT_EQ(inks[0], 0);
    EXPECT_EQ(inks[1], INK_WHITE);
    EXPECT_STREQ(SeparationName(2), "Ink2");
    EXPECT_STREQ(SeparationName(SEPARATION_COMPOSITE), "COMPOSITE");
}

TEST_F(JobPartsTest, ThePostnetInkCountsWhereThereIsABarCode) {
    const struct {
        MPType type;
        bool counted;
    } cases[] = {{MP_BUSINESS_ENVELOPE, true}, {MP_BUSINESS_FORM4, true}, {MP_BUSINESS_ENVELOPE_NO_POSTNET, false},
                 {MP_BUSINESS_CARD_NO_POSTNET, false}, {MP_COURTESY_CARD, true}};
    for (const auto& c : cases) {
        mailpiece.layout.type = c.type;
        // No other element has ink 5, so finding it in the list shows that the POSTNET was
        // counted.
        mailpiece.postnet.ink = 5;
        std::int16_t inks[SEPARATION_LIST_SIZE];
        int count = InksInUse(inks);
        // The search ends at the returned count, so leftover values beyond it cannot give a false
        // match.
        EXPECT_EQ(std::find(inks, inks + count, 5) != inks + count, c.counted) << c.type;
    }
}

struct DateCase {
    int year, month, day, hour, minute, second;
    const char* text;
};

TEST(DateTimeTextTest, TwelveHourClockAndShortYear) {
    // Hour 15 becomes 3 with pm, but hour 0 stays 00 with am instead of turning into 12. Minutes
    // and seconds are padded to two digits, while month, day and year are not: the year 2000 is a
    // single 0.
    const DateCase cases[] = {
        {1994, 12, 31, 15, 7, 5, "3:07:05pm 12/31/94"},
        {1995, 1, 2, 0, 15, 9, "00:15:09am 1/2/95"},
        {2026, 12, 23, 12, 0, 0, "12:00:00pm 12/23/26"},
        {2000, 7, 4, 11, 59, 59, "11:59:59am 7/4/0"},
    };
    for (const DateCase& c : cases) {
        LocalDateTime time;
        time.year = c.year;
        time.month = c.month;
        time.day = c.day;
        time.hour = c.hour;
        time.minute = c.minute;
        time.second = c.second;
        char text[DATE_TIME_TEXT_SIZE];
        FormatDateTimeText(time, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(DateTimeTextTest, SourceDateEpochFixesTheMoment) {
    setenv("SOURCE_DATE_EPOCH", "1798038425", 1);  // 2026-12-23 15:07:05 UTC
    char text[DATE_TIME_TEXT_SIZE];
    DateTimeText(text);
    // Removed before the check, so that later tests read the clock again even if this one fails.
    unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_STREQ(text, "3:07:05pm 12/23/26");
}

TEST(DateTimeTextTest, AMomentBeyondTheCalendarGivesTheTimeNow) {
    // The C library cannot break these down; the clock is used instead.
    for (const char* epoch : {"99999999999999999999", "-99999999999999999999"}) {
        setenv("SOURCE_DATE_EPOCH", epoch, 1);
        // The starting text does not match the pattern, so a call that wrote nothing would be
        // noticed.
        char text[DATE_TIME_TEXT_SIZE] = "unset";
        DateTimeText(text);
        unsetenv("SOURCE_DATE_EPOCH");
        // The present time cannot be known in advance, so only its form is checked.
        EXPECT_TRUE(std::regex_match(text, std::regex("[0-9]{1,2}:[0-5][0-9]:[0-5][0-9][ap]m [0-9]+/[0-9]+/[0-9]+")))
            << epoch << ": " << text;
    }
}

// A Business Reply envelope of 9.5 inches with its block laid out for a
// narrow estimate of the text.
class BrmFitTest : public ::testing::Test {
protected:
    // The text starts 100 inside the outline, which is the margin, and the bounds lie 11 outside
    // it, half the line weight of 22. The fit has to keep these relations while it moves the
    // block.
    void SetUp() override {
        mailpiece = Mailpiece{};
        Mailpiece& m = mailpiece;
        m.layout.type = MP_BUSINESS_ENVELOPE;
        m.layout.X0 = 0;
        m.settings.BRMBlockType = 1;
        m.horizBars.bounds.left = 8240;  // bars left
        m.outline.weight = 22;
        m.outline.outline = Rect{1000, 2000, 4520, 2563};
        m.outline.bounds = Rect{989, 1989, 4531, 2574};
        m.brmText.line.x = 1100;
        m.permit.line.x = 1100;
        m.postagePaid.line.x = 1100;
        for (TextLine& line : m.address.lines) line.x = 1100;
    }
};

TEST_F(BrmFitTest, BoxIsCentredInTheBand) {
    ASSERT_EQ(FitBusinessReplyBlock(3000), RC_OK);
    const Mailpiece& m = mailpiece;
    // The outline then runs from 2520 to 5720, the text of 3000 with a margin of 100 at each side.
    int x = (8240 - 3000) / 2;  // 2620
    EXPECT_EQ(m.brmText.line.x, x);
    EXPECT_EQ(m.outline.outline.left, x - 100);
    EXPECT_EQ(m.outline.outline.right, x - 100 + 200 + 3000);
    EXPECT_EQ(m.outline.bounds.left, x - 100 - 11);
    EXPECT_EQ(m.outline.bounds.right, x + 3100 + 11);
    EXPECT_EQ(m.permit.line.x, x);
    EXPECT_EQ(m.postagePaid.line.x, x);
    EXPECT_EQ(m.address.lines[3].x, x);  // right of the address area's limit 1050
}

TEST_F(BrmFitTest, NarrowBandShrinksTheMarginThenRefuses) {
    // The box needs 3000 of text, two margins of 100 and the line weight of 22. It is 22 too wide,
    // so each margin gives up 11 and becomes 89.
    mailpiece.horizBars.bounds.left = 3400;
    ASSERT_EQ(FitBusinessReplyBlock(3000), RC_OK);
    // Room 3200 for 3222 of box: the margin loses 11 and the block starts
    // at the clearance.
    EXPECT_EQ(mailpiece.outline.outline.left, 100 + 11 - 5);
    EXPECT_EQ(mailpiece.brmText.line.x, 106 + 89);
    // The block's text now starts at 195, left of the address area, so the address stops at its
    // limit of 1050 and does not follow.
    EXPECT_EQ(mailpiece.address.lines[0].x, 1050);

    // The first fit has moved the shared block, so it is laid out afresh before the second.
    SetUp();
    // The same clearance leaves room for 3000, less than the text of 3100 even with no margin at
    // all.
    mailpiece.horizBars.bounds.left = 3200;
    EXPECT_EQ(FitBusinessReplyBlock(3100), RC_DOES_NOT_FIT);
}

TEST_F(BrmFitTest, LongLinesKeepTheirRightEnd) {
    mailpiece.settings.BRMBlockType = 3;
    // The right end lies far beyond the bars and must come through the fit unchanged.
    mailpiece.outline.outline.right = 9300;
    mailpiece.horizBars.bounds.left = 3300;
    ASSERT_EQ(FitBusinessReplyBlock(2950), RC_OK);
    // x + w passes the bars: the text is centred and the margin halved.
    EXPECT_EQ(mailpiece.brmText.line.x, (3300 - 2950) / 2);
    // The text starts at 175 and half of the margin of 100 puts the outline at 125. The bounds
    // start at the same place here, with no half line weight added.
    EXPECT_EQ(mailpiece.outline.outline.left, 175 - 50);
    EXPECT_EQ(mailpiece.outline.bounds.left, 175 - 50);
    EXPECT_EQ(mailpiece.outline.outline.right, 9300);

    SetUp();
    mailpiece.settings.BRMBlockType = 3;
    mailpiece.horizBars.bounds.left = 3300;
    // Centred, this text would start at 75, and the fit refuses it.
    EXPECT_EQ(FitBusinessReplyBlock(3150), RC_DOES_NOT_FIT);
}

}  // namespace
