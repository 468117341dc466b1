// The time of day and date, and the pauses the program asks for.
#pragma once

struct LocalDateTime {
    int year = 0;  // four digits
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
};

// Local time from the C library, or the fixed time a test set.
LocalDateTime CurrentDateTime();
// A moment in seconds since 1970 as UTC; false when it lies beyond what the
// C library's calendar can break down.
bool UtcDateTime(long long secondsSince1970, LocalDateTime& at);
void FixClock(const LocalDateTime& at);
void UnfixClock();

// Milliseconds from an arbitrary start that never goes back (for "once a
// minute" and similar intervals).
long long MonotonicMilliseconds();

// A real wait on the terminal, none on the headless console of the tests.
void Pause(int milliseconds);
