// The date-and-time text of the output header and the ID text,
// "3:07:05pm 12/31/94".
#pragma once

#include "platform/clock.h"

constexpr int DATE_TIME_TEXT_SIZE = 32;

// The text for a date and time: the hour on the 12-hour clock (0 as
// "00"), minutes and seconds with two digits, "am" or "pm", then month,
// day and the year's last two digits without leading zeros.
void FormatDateTimeText(const LocalDateTime& time, char buffer[DATE_TIME_TEXT_SIZE]);

// The text for now, in local time; when SOURCE_DATE_EPOCH is set (seconds
// since 1970), for that moment read as UTC instead, so that a build or a
// test can make the same bytes twice. A moment beyond the calendar falls
// back to the clock.
void DateTimeText(char buffer[DATE_TIME_TEXT_SIZE]);
