/*
 * Supplies calendar time, interval time and pauses to the program. FixClock replaces only what
 * CurrentDateTime returns; UtcDateTime and MonotonicMilliseconds go on as before, and Pause leaves
 * the waiting to the active console.
 */
#include "platform/clock.h"

#include <time.h>

#include "platform/console.h"

namespace {

bool clockFixed = false;
LocalDateTime fixedTime;

LocalDateTime FromParts(const struct tm& parts) {
    LocalDateTime at;
    // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    at.year = parts.tm_year + 1900;
    at.month = parts.tm_mon + 1;
    at.day = parts.tm_mday;
    at.hour = parts.tm_hour;
    at.minute = parts.tm_min;
    at.second = parts.tm_sec;
    return at;
}

}  // namespace

LocalDateTime CurrentDateTime() {
    if (clockFixed) return fixedTime;
    time_t now = time(nullptr);
    struct tm local = {};
    // A failed conversion gives an all-zero date, recognisable by month 0.
    if (localtime_r(&now, &local) == nullptr) return LocalDateTime{};
    return FromParts(local);
}

bool UtcDateTime(long long secondsSince1970, LocalDateTime& at) {
    const time_t moment = static_cast<time_t>(secondsSince1970);
    struct tm parts = {};
    if (gmtime_r(&moment, &parts) == nullptr) return false;
    at = FromParts(parts);
    return true;
}

void FixClock(const LocalDateTime& at) {
    clockFixed = true;
    fixedTime = at;
}

void UnfixClock() { clockFixed = false; }

long long MonotonicMilliseconds() {
    struct timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Whole milliseconds, the rest cut off: 2 s and 345678901 ns give 2345.
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void Pause(int milliseconds) {
    if (milliseconds > 0) ActiveConsole().Pause(milliseconds);
}
