/*
 * Checks that DateTime::dayOfWeek counts Monday as 1 through Sunday as 7, leap day included.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"

TEST(DateTimeTest, WeekdayCountsMondayAsOne) {
    struct Case { DateTime d; int weekday; } cases[] = {
        {{2026, 12, 14, 0, 0, 0}, 1},  // a Monday
        {{2026, 12, 12, 0, 0, 0}, 6},
        {{2026, 12, 13, 0, 0, 0}, 7},
        {{2000, 2, 29, 0, 0, 0}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.d.dayOfWeek(), c.weekday) << c.d.year << "-" << c.d.month << "-" << c.d.day;
}
