#include "output/date_time_text.h"

#include <cstdio>
#include <cstdlib>

void FormatDateTimeText(const LocalDateTime& time, char buffer[DATE_TIME_TEXT_SIZE]) {
    char hour[4];
    int hour12 = time.hour > 12 ? time.hour - 12 : time.hour;
    if (hour12 == 0)
        std::snprintf(hour, sizeof hour, "00");
    else
        std::snprintf(hour, sizeof hour, "%d", hour12);
    char minutes[4], seconds[4];
    std::snprintf(minutes, sizeof minutes, "%02d", time.minute);
    std::snprintf(seconds, sizeof seconds, "%02d", time.second);
    char halfDay = time.hour < 12 ? 'a' : 'p';
    std::snprintf(buffer, DATE_TIME_TEXT_SIZE, "%s:%s:%s%cm %d/%d/%d", hour, minutes, seconds,
                  halfDay, time.month, time.day, time.year % 100);
}

void DateTimeText(char buffer[DATE_TIME_TEXT_SIZE]) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    LocalDateTime moment;
    // A moment the C library cannot break down (far beyond its calendar)
    // is passed over for the clock.
    if (epoch == nullptr || *epoch == 0 || !UtcDateTime(std::strtoll(epoch, nullptr, 10), moment))
        moment = CurrentDateTime();
    FormatDateTimeText(moment, buffer);
}
