// The time and date at the end of the preview's identification line,
// refreshed by GetKey's idle work once a minute while the ID-text option
// is on.
#pragma once

#include <cstddef>

#include "platform/clock.h"

// Where the clock stands: row 23 (24 with a bleed), one column after the
// design's file name, which starts at column 46.
constexpr int ID_TEXT_NAME_COLUMN = 46;
constexpr int ID_CLOCK_BLANK_TO = 74;
// The line shows at most the twelve characters of an 8.3 name, so that the
// clock after it always ends by column 74.
constexpr int ID_TEXT_NAME_CELLS = 12;

// "9:05am 12/21/26": 12-hour hours (0 as "00"), two-digit minutes, am/pm,
// month/day/two-digit year.
void FormatClockText(const LocalDateTime& time, char* out, std::size_t size);

// Redraws the clock when the minute differs from the one last shown (or
// always with force), keeping the colours and cursor position as they were.
// True when it drew.
bool RefreshIdTextClock(bool force);
// The next refresh draws whatever the minute.
void ForgetShownMinute();

// What the clock needs of the design: whether its ID text is shown, the row
// of the ID line and the design's file name. The application installs the
// source at start-up; without one the line is not shown.
struct IdLine {
    bool shown = false;
    int row = 23;
    const char* fileName = "";
};
using IdLineSource = IdLine (*)();
void SetIdLineSource(IdLineSource source);
IdLine CurrentIdLine();

// Where the time comes from: the local clock, or a fixed one in tests.
using ClockSource = LocalDateTime (*)();
void SetClockSource(ClockSource source);  // nullptr: the local clock
