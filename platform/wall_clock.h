// The local time of day and date.
#pragma once

struct LocalTime {
    int hour = 0;    // 0-23
    int minute = 0;  // 0-59
    int second = 0;
    int day = 1;     // 1-31
    int month = 1;   // 1-12
    int year = 1970; // full year, e.g. 2026
};

LocalTime ReadLocalTime();
