#include "output/date_time_text.h"

#include <cstdio>
#include <cstdlib>

void FormatDateTimeText(const LocalDateTime& time, char buffer[DATE_TIME_TEXT_SIZE]) {
    // Midnight's hour shows as "00", every other hour without a leading zero.
    char hour[4] = "00";
    int hour12 = time.hour > 12 ? time.hour - 12 : time.hour;
    if (hour12 != 0) std::snprintf(hour, sizeof hour, "%d", hour12);
    char halfDay = time.hour < 12 ? 'a' : 'p';
    std::snprintf(buffer, DATE_TIME_TEXT_SIZE, "%s:%02d:%02d%cm %d/%d/%d", hour, time.minute,
                  time.second, halfDay, time.month, time.day, time.year % 100);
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
