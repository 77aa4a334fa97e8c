#pragma once
// Two clocks: a monotonic one in seconds with a fraction for every wait and pause (it never
// goes back, also not at midnight), and the wall clock for the PC's date, time and weekday.
#include <cstdint>

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek() const;  // 1 = Monday .. 7 = Sunday
    bool operator==(const DateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual double seconds() = 0;   // monotonic
    virtual DateTime now() = 0;     // local wall-clock time
};

// The real clocks of the machine.
class SystemClock : public Clock {
public:
    double seconds() override;
    DateTime now() override;
};
