#include "platform/clock.h"

#include <time.h>

#include "platform/console.h"

namespace {

bool clockFixed = false;
LocalDateTime fixedTime;

}  // namespace

LocalDateTime CurrentDateTime() {
    if (clockFixed) return fixedTime;
    time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    LocalDateTime at;
    at.year = local.tm_year + 1900;
    at.month = local.tm_mon + 1;
    at.day = local.tm_mday;
    at.hour = local.tm_hour;
    at.minute = local.tm_min;
    at.second = local.tm_sec;
    return at;
}

void FixClock(const LocalDateTime& at) {
    clockFixed = true;
    fixedTime = at;
}

void UnfixClock() { clockFixed = false; }

long long MonotonicMilliseconds() {
    struct timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void Pause(int milliseconds) {
    if (milliseconds > 0) ActiveConsole().Pause(milliseconds);
}
