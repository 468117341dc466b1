/*
 * Checks the clock text by itself and then as GetKey draws it on the status row while idle.
 * IdClockTest puts FixedClock in place of the real time, so a test moves time by changing
 * fixedTime. Each GetKey call gives the idle work one chance to draw, and the remembered minute
 * decides whether it does.
 */
#include "ui/id_clock.h"

#include "tests/ui/toolkit_fixture.h"

namespace {

LocalDateTime fixedTime;
LocalDateTime FixedClock() { return fixedTime; }

LocalDateTime At(int hour, int minute, int month, int day, int year) {
    LocalDateTime t;
    t.hour = hour;
    t.minute = minute;
    t.month = month;
    t.day = day;
    t.year = year;
    return t;
}

TEST(ClockTextTest, TwelveHourTimeAndTwoDigitYear) {
    // Midnight is written 00 although other hours have no leading zero, noon stays 12, and 13
    // becomes 1. The year keeps its last two digits, so 2000 gives 00.
    const std::pair<LocalDateTime, const char*> cases[] = {
        {At(9, 5, 12, 21, 1994), "9:05am 12/21/94"},
        {At(0, 5, 12, 23, 2026), "00:05am 12/23/26"},
        {At(12, 0, 1, 1, 2000), "12:00pm 1/1/00"},
        {At(13, 7, 12, 31, 1994), "1:07pm 12/31/94"},
        {At(23, 59, 7, 4, 2005), "11:59pm 7/4/05"},
    };
    for (const auto& [time, expected] : cases) {
        char text[32];
        FormatClockText(time, text, sizeof text);
        EXPECT_STREQ(text, expected);
    }
}

class IdClockTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        SetClockSource(FixedClock);
        // Without this, a minute already shown by an earlier test would count as drawn.
        ForgetShownMinute();
        fixedTime = At(15, 7, 12, 23, 2026);
    }
    void TearDown() override {
        SetClockSource(nullptr);
        ToolkitTest::TearDown();
    }
};

TEST_F(IdClockTest, IdleWorkDrawsTheClockAfterTheFileNameOnceAMinute) {
    mailpiece.settings.idText = 1;
    FillRect(1, 1, 80, 25, 7, 0);
    // Marks the cells from column 60, to show where drawing stops: 15 characters from 59, one
    // blank at 74, and the x at 75 untouched.
    WriteAt(60, 23, "xxxxxxxxxxxxxxxxxxxx", 7, 0);
    // The cursor and colours set here must come back unchanged after the idle drawing.
    GotoXY(5, 6);
    SetColors(12, 1);
    console_->QueueKey('a');
    EXPECT_EQ(GetKey(), 'a');
    // "UNTITLED.KVX" from column 46, a blank, then the time; blanks to 74.
    EXPECT_EQ(Cells(23, 59, 75), "3:07pm 12/23/26 x");
    EXPECT_EQ(AttrAt(59, 23), Attr(SlotColor(SLOT_SURROUND_TEXT), SlotColor(SLOT_SURROUND_BACK)));
    EXPECT_EQ(Screen().cursorColumn, 5);
    EXPECT_EQ(Screen().cursorRow, 6);
    EXPECT_EQ(Screen().textColor, 12);
    // The same minute is not drawn again; the next one is.
    WriteAt(59, 23, "zz", 7, 0);
    console_->QueueKey('b');
    GetKey();
    EXPECT_EQ(Cells(23, 59, 60), "zz");
    fixedTime.minute = 8;
    console_->QueueKey('c');
    GetKey();
    EXPECT_EQ(Cells(23, 59, 64), "3:08pm");
}

TEST_F(IdClockTest, NoClockWithoutTheIdTextOptionAndOneRowLowerWithABleed) {
    FillRect(1, 1, 80, 25, 7, 0);
    console_->QueueKey('a');
    GetKey();
    EXPECT_EQ(Cells(23, 59, 64), "      ");
    mailpiece.settings.idText = 1;
    mailpiece.settings.bleed = 250;
    // Only CARD.KVX is shown, in columns 46 to 53, so the time moves left to column 55.
    std::strcpy(mailpieceFileName, "/home/user/CARD.KVX");
    console_->QueueKey('a');
    GetKey();
    EXPECT_EQ(Cells(24, 55, 60), "3:07pm");
}

}  // namespace
