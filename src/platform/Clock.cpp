/*
 * Implements the two clocks: the monotonic seconds from the steady clock, and the local date and
 * time with its ISO weekday.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

int DateTime::dayOfWeek() const {
    // Zeller-style computation on the proleptic Gregorian calendar; 1 = Monday.
    std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                    std::chrono::day{unsigned(day)}};
    std::chrono::weekday wd{std::chrono::sys_days{ymd}};
    return int(wd.iso_encoding());
}

double SystemClock::seconds() {
    using namespace std::chrono;
    // steady_clock never goes back when the wall clock is set or passes midnight.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    // tm counts years from 1900 and months from 0, hence the offsets.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    return d;
}
