/*
 * Composes the clock text and draws it after the design's file name, taking the time and the
 * identification line from function pointers installed by setters. RefreshIdTextClock draws when
 * the minute differs from shownMinute or when forced; it ignores the line's shown flag, which
 * IdleWork tests before calling it. Presenting the screen is left to the caller, told by the true
 * result.
 */
#include "ui/id_clock.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/file_io.h"
#include "ui/screen.h"

namespace {
ClockSource clockSource = nullptr;
IdLineSource idLineSource = nullptr;
// No real minute is -1, so the first refresh draws.
int shownMinute = -1;

int IdClockColumn(const IdLine& line) {
    const auto length = static_cast<int>(NamePart(line.fileName).size());
    return ID_TEXT_NAME_COLUMN + (length < ID_TEXT_NAME_CELLS ? length : ID_TEXT_NAME_CELLS) + 1;
}
}  // namespace

void SetIdLineSource(IdLineSource source) { idLineSource = source; }

IdLine CurrentIdLine() { return idLineSource != nullptr ? idLineSource() : IdLine{}; }

void FormatClockText(const LocalDateTime& time, char* out, std::size_t size) {
    char hours[4];
    if (time.hour == 0) {
        std::snprintf(hours, sizeof hours, "00");
    } else {
        // Hour 12 stays 12 and 13 becomes 1, so 13:05 reads "1:05pm".
        std::snprintf(hours, sizeof hours, "%d", time.hour > 12 ? time.hour - 12 : time.hour);
    }
    // The year as its last two digits: the year less 1900 would read 126
    // after 1999.
    std::snprintf(out, size, "%s:%02d%cm %d/%d/%02d", hours, time.minute,
                  time.hour < 12 ? 'a' : 'p', time.month, time.day, time.year % 100);
}

bool RefreshIdTextClock(bool force) {
    const LocalDateTime now = clockSource != nullptr ? clockSource() : CurrentDateTime();
    if (!force && now.minute == shownMinute) return false;
    shownMinute = now.minute;
    char text[32];
    FormatClockText(now, text, sizeof text);
    ScreenGrid& grid = Screen();
    // The clock is drawn while a key is awaited, so colours and cursor must be put back
    // afterwards.
    const std::uint8_t text0 = grid.textColor, back0 = grid.backColor;
    const int column0 = grid.cursorColumn, row0 = grid.cursorRow;
    const IdLine line = CurrentIdLine();
    const int column = IdClockColumn(line), row = line.row;
    // Clears the remains of a longer text, as when 12:59pm becomes 1:00pm.
    if (column <= ID_CLOCK_BLANK_TO) {
        FillRect(column, row, ID_CLOCK_BLANK_TO, row, SlotColor(SLOT_SURROUND_TEXT),
                 SlotColor(SLOT_SURROUND_BACK));
    }
    WriteAt(column, row, text, SlotColor(SLOT_SURROUND_TEXT), SlotColor(SLOT_SURROUND_BACK));
    SetColors(text0, back0);
    GotoXY(column0, row0);
    return true;
}

void ForgetShownMinute() { shownMinute = -1; }

void SetClockSource(ClockSource source) { clockSource = source; }
