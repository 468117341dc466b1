/*
 * Breaks the system clock down to local time, with the month made 1-based and the year full; a
 * failed conversion returns LocalTime's defaults.
 */
#include "platform/wall_clock.h"

#include <ctime>

LocalTime ReadLocalTime() {
    LocalTime now;
    const std::time_t seconds = std::time(nullptr);
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) return now;
    now.hour = parts.tm_hour;
    now.minute = parts.tm_min;
    now.second = parts.tm_sec;
    now.day = parts.tm_mday;
    now.month = parts.tm_mon + 1;
    now.year = parts.tm_year + 1900;
    return now;
}
