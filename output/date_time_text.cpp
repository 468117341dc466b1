#include "output/date_time_text.h"

#include <cstdio>
#include <cstdlib>

void FormatDateTimeText(const std::tm& time, char buffer[DATE_TIME_TEXT_SIZE]) {
    char hour[4];
    int hour12 = time.tm_hour > 12 ? time.tm_hour - 12 : time.tm_hour;
    if (hour12 == 0)
        std::snprintf(hour, sizeof hour, "00");
    else
        std::snprintf(hour, sizeof hour, "%d", hour12);
    char minutes[4], seconds[4];
    std::snprintf(minutes, sizeof minutes, "%02d", time.tm_min);
    std::snprintf(seconds, sizeof seconds, "%02d", time.tm_sec);
    char halfDay = time.tm_hour < 12 ? 'a' : 'p';
    std::snprintf(buffer, DATE_TIME_TEXT_SIZE, "%s:%s:%s%cm %d/%d/%d", hour, minutes, seconds,
                  halfDay, time.tm_mon + 1, time.tm_mday, (time.tm_year + 1900) % 100);
}

void DateTimeText(char buffer[DATE_TIME_TEXT_SIZE]) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    std::tm broken{};
    const std::tm* moment = nullptr;
    if (epoch != nullptr && *epoch != 0) {
        std::time_t fixed = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
        moment = std::gmtime(&fixed);
    }
    // A moment the C library cannot break down (far beyond its calendar)
    // is passed over for the clock.
    if (moment == nullptr) {
        std::time_t now = std::time(nullptr);
        moment = std::localtime(&now);
    }
    if (moment != nullptr) broken = *moment;
    FormatDateTimeText(broken, buffer);
}
