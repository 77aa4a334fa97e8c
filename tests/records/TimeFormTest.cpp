// A time of day is one form of its hour's and minute's rules: one reading of a text for the PIN
// and the plan alike (the load, the grid's cells), one text and one "what it takes", and a part
// its rule does not take named with that rule.
#include <gtest/gtest.h>

#include <string>

#include "records/PinData.h"
#include "records/PsnPageData.h"
#include "records/TimeForm.h"

TEST(TimeForm, OneReadingOfATimeForThePinAndThePlan) {
    struct Case {
        const char* text;
        int hour, minute, seconds;  // when taken
        const char* refused;        // the part's field refused, or nullptr
        const char* part;
    } cases[] = {
        {"09:05", 9, 5, 0, nullptr, ""},
        {"9:05", 9, 5, 0, nullptr, ""},
        {" 12:30 ", 12, 30, 0, nullptr, ""},
        {"23:59", 23, 59, 0, nullptr, ""},
        {"00:00", 0, 0, 0, nullptr, ""},
        {"20:15:30", 20, 15, 30, nullptr, ""},
        {"24:00", 0, 0, 0, "hour", "24"},
        {"12:60", 0, 0, 0, "minute", "60"},
        {"12:3x", 0, 0, 0, "minute", "3x"},
        {"123:00", 0, 0, 0, "hour", "123"},
        {"ab:cd", 0, 0, 0, "hour", "ab"},
        {"12:00:60", 0, 0, 0, "hour", "12:00:60"},
        {"1230", 0, 0, 0, "hour", "1230"},
        {"", 0, 0, 0, "hour", ""},
        {"12:00:00:00", 0, 0, 0, "hour", "12:00:00:00"},
    };
    for (const record::TimeForm* form : {&PinFields::TimeOfDay, &psnplan::Fields::TimeOfDay}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const record::TimeForm::Reading r = form->Parse(c.text);
            ASSERT_EQ(bool(r), c.refused == nullptr);
            if (c.refused) {
                EXPECT_EQ(std::string(r.refused->name), c.refused);
                EXPECT_EQ(r.part, c.part);
                continue;
            }
            EXPECT_EQ(r.hour, c.hour);
            EXPECT_EQ(r.minute, c.minute);
            EXPECT_EQ(r.seconds, c.seconds);
        }
        EXPECT_EQ(form->Text(9, 5), "09:05");
        EXPECT_EQ(form->Range(), "00:00 to 23:59");
        EXPECT_EQ(form->Takes(), "a time of day hh:mm, 00:00 to 23:59");
        EXPECT_EQ(form->Refused("PIN 02", form->Parse("24:00")), "PIN 02 hour 24: the field takes 0 to 23.");
        EXPECT_EQ(form->Refused("PIN 02", form->Parse("7:75")), "PIN 02 minute 75: the field takes 0 to 59.");
        EXPECT_TRUE(form->Holds(23, 59));
        EXPECT_FALSE(form->Holds(24, 0));
        EXPECT_FALSE(form->Holds(0, 60));
    }
}
