// A PSN plan entry's date as the coder holds it: read, kept and sent back. A day of 0 is an entry
// without a date, whose month and year stay as the coder holds them; a day or month beyond its
// field is read as 0 and said; a day without its month (0, or read as 0) is no date the plan grid
// takes, and is read as no date, its year as the line carries it, and said; nothing else of the
// date changes, and the send gives the coder back what it held wherever the read changed nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fakes/ScriptedCoder.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "records/PsnPageData.h"

namespace {

struct PlanDateRead : ::testing::Test {
    std::unique_ptr<CoderBench> bench;
    std::unique_ptr<PsnPageData> pages;

    void SetUp() override {
        bench = std::make_unique<CoderBench>();
        const bool linkOk = LinkOk;
        LinkOk = false;  // the list sizes of the file's defaults: 20 entries, 10 pages
        pages = std::make_unique<PsnPageData>();
        LinkOk = linkOk;
    }
    void TearDown() override {
        pages.reset();
        bench.reset();
    }
};

// The plan frame's payload: enable, hour, minute, then the date's day, month and two-digit year
// as decimal pairs, the seven weekday flags and the page in two hexadecimal digits.
std::string Entry(const std::string& date) { return "1" "07" "30" + date + "0000000" "03"; }

TEST_F(PlanDateRead, TheDateIsKeptAsTheCoderHoldsItAndWhatTheReadChangesIsNamed) {
    const struct {
        const char* held;  // day, month and two-digit year on the line
        int day, month, year;
        const char* sentBack;  // the date characters the send puts on the line afterwards
        const char* message;   // "" for none
    } cases[] = {
        {"00" "05" "26", 0, 5, 2026, "00" "05" "26", ""},
        {"00" "00" "00", 0, 0, 2000, "00" "00" "00", ""},
        {"32" "05" "26", 0, 5, 2026, "00" "05" "26",
         "PSNPlan: Plan 002 of the coder holds the day 32, which is none of 0 to 31; read as 0."},
        {"99" "12" "89", 0, 12, 2089, "00" "12" "89",
         "PSNPlan: Plan 002 of the coder holds the day 99, which is none of 0 to 31; read as 0."},
        {"15" "13" "90", 0, 0, 1990, "00" "00" "90",
         "PSNPlan: Plan 002 of the coder holds the month 13, which is none of 0 to 12; read as 0.\n"
         "PSNPlan: Plan 002 of the coder holds the day 15, which is none of 0 in a date without a month; read as 0 "
         "(no date)."},
        {"31" "12" "99", 31, 12, 1999, "31" "12" "99", ""},
        {"01" "00" "07", 0, 0, 2007, "00" "00" "07",
         "PSNPlan: Plan 002 of the coder holds the day 1, which is none of 0 in a date without a month; read as 0 "
         "(no date)."},
        {"31" "00" "95", 0, 0, 1995, "00" "00" "95",
         "PSNPlan: Plan 002 of the coder holds the day 31, which is none of 0 in a date without a month; read as 0 "
         "(no date)."},
        {"01" "99" "89", 0, 0, 2089, "00" "00" "89",
         "PSNPlan: Plan 002 of the coder holds the month 99, which is none of 0 to 12; read as 0.\n"
         "PSNPlan: Plan 002 of the coder holds the day 1, which is none of 0 in a date without a month; read as 0 "
         "(no date)."},
        {"01" "01" "90", 1, 1, 1990, "01" "01" "90", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        // What the entry held before is of no account: the read replaces the whole date.
        pages->SetDay(2, 9);
        pages->SetMonth(2, 9);
        pages->SetYear(2, 2009);
        bench->messages().clear();
        bench->coder.frames.clear();
        bench->coder.reply(Frame(command::PsnPlan, 2, Entry(c.held)));
        pages->GetOneRdsPlan(2);
        ASSERT_EQ(LastError, 0);
        EXPECT_EQ(pages->Day(2), c.day);
        EXPECT_EQ(pages->Month(2), c.month);
        EXPECT_EQ(pages->Year(2), c.year);
        if (*c.message == '\0') {
            EXPECT_TRUE(bench->messages().empty()) << bench->messages()[0].text;
        } else {
            ASSERT_EQ(bench->messages().size(), 1u);
            EXPECT_EQ(bench->messages()[0].text, c.message);
        }
        bench->messages().clear();
        bench->coder.frames.clear();
        pages->SetOneRdsPlan(2);
        EXPECT_TRUE(bench->messages().empty()) << bench->messages()[0].text;
        ASSERT_EQ(bench->coder.frames.size(), 1u);
        EXPECT_EQ(bench->coder.frames[0], Frame(command::PsnPlan, 2, Entry(c.sentBack)));
    }
}

}  // namespace
