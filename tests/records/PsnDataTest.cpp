// The PSN record, the PSN pages record and its plan: keys and values of the shared "PSN Pages"
// section and of "PSN Plan", the three list-size questions, and the frames on the scripted coder.
#include <functional>
#include <gtest/gtest.h>

#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/IniManagement.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PinData.h"
#include "records/RtData.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PtynData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"
#include "records/RecordFiles.h"
#include "records/Records.h"
#include "SendOutcome.h"

namespace {
const std::string Blank8(8, ' ');

// Reloads the settings object from the file with the given [RDS Setup] lines, then puts the link
// into Local mode with the coder reachable.
void LocalWith(const std::string& rdsSetup) {
    WriteIni("RDS Setup", "PSN Pages Enable", "On");
    for (std::size_t at = 0; at < rdsSetup.size();) {
        std::size_t eq = rdsSetup.find('=', at), end = rdsSetup.find('\n', at);
        WriteIni("RDS Setup", rdsSetup.substr(at, eq - at), rdsSetup.substr(eq + 1, end - eq - 1));
        at = end + 1;
    }
    TheConfigData->GetIni();
    TheConfigData->SetSatellite(false);
    LinkOk = true;
}
}  // namespace

TEST(PsnDataFile, WithoutTheSectionLoadsDefaultsAndSavesEveryKey) {
    RecordFiles files;
    PsnData psn;
    ASSERT_EQ(psn.MaxPsnNum(), 50);
    EXPECT_EQ(psn.Data(49), Blank8);
    EXPECT_FALSE(psn.Active(0));
    EXPECT_EQ(psn.RotationTime(0), 0);
    EXPECT_EQ(psn.ScrollFrom(), 10);
    EXPECT_EQ(psn.ScrollTo(), 49);
    EXPECT_EQ(psn.ScrollTime(), 3);
    ASSERT_TRUE(psn.SetIni());
    EXPECT_EQ(files.key("PSN Pages", "MaxPsnNum"), "50");
    EXPECT_EQ(files.key("PSN Pages", "Psn00.49"), "00;Off;        ;");
    EXPECT_EQ(files.key("PSN Pages", "Psn00.50"), "<missing>");
}

// A name the file does not give is a name of blanks as long as the name field: saved, opened and
// saved again, the program's own file keeps the same bytes, for the list and for the pages that
// share its section.
TEST(PsnDataFile, TheDefaultNameSavesTheSameBytesEveryTime) {
    RecordFiles files;
    std::string saved;
    {
        PsnData psn;
        EXPECT_EQ(psn.Data(0), psn::BlankName());
        ASSERT_TRUE(psn.SetIni());
        saved = files.contents();
    }
    {
        PsnData psn;
        EXPECT_EQ(psn.Data(0), psn::BlankName());
        ASSERT_TRUE(psn.SetIni());
        EXPECT_EQ(files.contents(), saved);
    }
    PsnPageData pages;
    EXPECT_EQ(pages.Data(0, 0), psn::BlankName());
    EXPECT_EQ(pages.Data(3, 0), psn::BlankName());
    ASSERT_TRUE(pages.SetIni());
    const std::string withPages = files.contents();
    PsnPageData again;
    ASSERT_TRUE(again.SetIni());
    EXPECT_EQ(files.contents(), withPages);
}

TEST(PsnDataFile, NonDefaultValuesSurviveSaveAndLoad) {
    RecordFiles files;
    files.write("[PSN Pages]\nMaxPsnNum=101\n");
    PsnData psn;
    ASSERT_EQ(psn.MaxPsnNum(), 101);
    psn.SetData(7, "RADIO");
    psn.SetActive(7, true);
    psn.SetRotationTime(7, 5);
    psn.SetData(100, "A;B");  // a ";" inside the name comes back whole
    psn.SetRotationTime(100, 255);
    psn.SetData(3, "TOOLONGNAME");
    psn.SetScrollFrom(2);
    psn.SetScrollTo(100);  // the last name of the list
    psn.SetScrollTime(0);
    ASSERT_TRUE(psn.SetIni());
    EXPECT_EQ(files.key("PSN Pages", "Psn00.07"), "05;On;RADIO   ;");
    EXPECT_EQ(files.key("PSN Pages", "Psn00.100"), "255;Off;A;B     ;");
    EXPECT_EQ(files.key("PSN Pages", "ScrollTo"), "100");

    PsnData again;
    EXPECT_EQ(again.Data(7), "RADIO   ");
    EXPECT_TRUE(again.Active(7));
    EXPECT_EQ(again.RotationTime(7), 5);
    EXPECT_EQ(again.Data(100), "A;B     ");
    EXPECT_EQ(again.RotationTime(100), 255);
    EXPECT_EQ(again.Data(3), "TOOLONGN");
    EXPECT_EQ(again.ScrollFrom(), 2);
    EXPECT_EQ(again.ScrollTo(), 100);
    EXPECT_EQ(again.ScrollTime(), 0);
}

TEST(PsnDataFile, NameValuesAndScrollSettingsAreReadFieldByField) {
    struct Case {
        const char* value;
        int rotation;
        bool active;
        const char* name;
    } cases[] = {
        {"5;on;RADIO", 5, true, "RADIO   "},
        {"xx;On;RADIO", 0, true, "RADIO   "},
        {"300;ON;X;", 0, true, "X       "},
        {"12;Of;NAME;", 12, false, "NAME    "},
        {"7", 7, false, "        "},
        {"", 0, false, "        "},
    };
    for (const auto& c : cases) {
        RecordFiles files;
        files.write(std::string("[PSN Pages]\nScrollFrom=abc\nScrollTo=256\nPsn00.00=") + c.value + "\n");
        PsnData psn;
        EXPECT_EQ(psn.RotationTime(0), c.rotation) << c.value;
        EXPECT_EQ(psn.Active(0), c.active) << c.value;
        EXPECT_EQ(psn.Data(0), c.name) << c.value;
        // A setting that is no number 0-255 keeps what the new record held.
        EXPECT_EQ(psn.ScrollFrom(), 0);
        EXPECT_EQ(psn.ScrollTo(), 0);
        EXPECT_EQ(psn.ScrollTime(), 3);
    }
}

TEST(PsnDataFile, AccessorsCheckIndexAndRange) {
    RecordFiles files;
    PsnData psn;
    EXPECT_THROW(psn.Data(50), SubscriptError);
    EXPECT_THROW(psn.SetActive(-1, true), SubscriptError);
    EXPECT_THROW(psn.SetRotationTime(0, 256), OverflowError);
    EXPECT_EQ(psn.RotationTime(0), 0);
}

TEST(PsnPageDataFile, PagesShareSectionWithTheList) {
    RecordFiles files;
    files.write(
        "[PSN Pages]\nMaxPsnNum=12\nMaxPsnPagesNum=4\nPsn00.03=09;On;LIST    ;\nPsn03.07=11;on;PAGE3   ;\n"
        "Psn04.00=01;On;BEYOND  ;\n");
    PsnData list;
    PsnPageData pages;
    EXPECT_EQ(list.MaxPsnNum(), 12);
    EXPECT_EQ(pages.MaxPsnNum(), 12);
    EXPECT_EQ(pages.MaxPsnPageNum(), 4);
    EXPECT_EQ(pages.MaxPsnPlanNum(), 20);
    EXPECT_EQ(list.Data(3), "LIST    ");
    EXPECT_EQ(pages.Data(0, 3), "LIST    ");
    EXPECT_EQ(pages.Data(3, 7), "PAGE3   ");
    EXPECT_TRUE(pages.Active(3, 7));
    EXPECT_THROW(pages.Data(4, 0), SubscriptError);
    EXPECT_THROW(pages.Data(0, 12), SubscriptError);

    // The two copies are separate; a page-mode save writes page 00 over the list's keys.
    list.SetData(3, "EDITED");
    pages.SetData(0, 3, "PAGEMODE");
    pages.SetRotationTime(2, 11, 99);
    ASSERT_TRUE(pages.SetIni());
    EXPECT_EQ(files.key("PSN Pages", "Psn00.03"), "09;On;PAGEMODE;");
    EXPECT_EQ(files.key("PSN Pages", "Psn02.11"), "99;Off;        ;");
    EXPECT_EQ(files.key("PSN Pages", "MaxPsnPagesNum"), "4");
    EXPECT_EQ(files.key("PSN Pages", "Psn04.00"), "01;On;BEYOND  ;");  // beyond the pages: untouched
    EXPECT_EQ(files.key("PSN Plan", "MaxPsnPlanNum"), "20");
    ASSERT_TRUE(list.SetIni());
    EXPECT_EQ(files.key("PSN Pages", "Psn00.03"), "09;On;EDITED  ;");
    EXPECT_EQ(files.key("PSN Pages", "Psn02.11"), "99;Off;        ;");  // not the list's key
}

TEST(PsnPageDataFile, PageCountIsBoundedToThePageField) {
    struct Case {
        const char* stored;
        int pages;
    } cases[] = {{"16", 16}, {"17", 16}, {"255", 16}, {"0", 10}, {"-3", 10}, {"x", 10}, {"3", 3}};
    for (const auto& c : cases) {
        RecordFiles files;
        files.write(std::string("[PSN Pages]\nMaxPsnNum=2\nMaxPsnPagesNum=") + c.stored + "\n");
        PsnPageData pages;
        EXPECT_EQ(pages.MaxPsnPageNum(), c.pages) << c.stored;
    }
}

TEST(PsnPlanFile, ClearedEntriesKeysAndRoundTrip) {
    RecordFiles files;
    files.write("[PSN Plan]\nMaxPsnPlanNum=121\n");
    PsnPageData pages;
    ASSERT_EQ(pages.MaxPsnPlanNum(), 121);
    EXPECT_EQ(pages.Time(5), "00:00");
    EXPECT_EQ(pages.TimeDate(5), "00-00-0000");
    pages.SetTime(5, "07:30");
    pages.SetTimedate(5, "01-02-2026");
    pages.SetMonday(5, true);
    pages.SetFriday(5, true);
    pages.SetPage(5, 9);  // the last of the ten pages
    pages.SetEnable(5, true);
    pages.SetDay(120, 0);
    pages.SetMonth(120, 5);
    pages.SetYear(120, 2031);
    pages.SetSunday(120, true);
    EXPECT_EQ(pages.TimeDate(120), "00-00-0000");
    ASSERT_TRUE(pages.SetIni());
    EXPECT_EQ(files.key("PSN Plan", "Plan005"), "07:30;01-02-2026;On;Off;Off;Off;On;Off;Off;9;On;");
    EXPECT_EQ(files.key("PSN Plan", "Plan000"), "00:00;00-00-0000;Off;Off;Off;Off;Off;Off;Off;0;Off;");
    EXPECT_EQ(files.key("PSN Plan", "Plan120"), "00:00;00-05-2031;Off;Off;Off;Off;Off;Off;On;0;Off;");

    PsnPageData again;
    EXPECT_EQ(again.Time(5), "07:30");
    EXPECT_EQ(again.TimeDate(5), "01-02-2026");
    EXPECT_TRUE(again.Monday(5));
    EXPECT_FALSE(again.Tuesday(5));
    EXPECT_TRUE(again.Friday(5));
    EXPECT_EQ(again.Page(5), 9);
    EXPECT_TRUE(again.Enable(5));
    // Without a day there is no date: the plan shows "00-00-0000", while the month and year load
    // as saved (the line carries them, and a read brings them back so).
    EXPECT_EQ(again.TimeDate(120), "00-00-0000");
    EXPECT_EQ(again.Month(120), 5);
    EXPECT_EQ(again.Year(120), 2031);
    EXPECT_TRUE(again.Sunday(120));
}

TEST(PsnPlanFile, FlagsCountOnlyWhenExactlyOn) {
    RecordFiles files;
    files.write(
        "[PSN Plan]\nPlan000=7:3;1-2-26;ON;on;On;Off;Off;Off;On;3;ON;\n"
        "[PSN Pages]\nPsn00.00=01;ON;X;\n");
    PsnPageData pages;
    EXPECT_FALSE(pages.Monday(0));
    EXPECT_FALSE(pages.Tuesday(0));
    EXPECT_TRUE(pages.Wednesday(0));
    EXPECT_TRUE(pages.Sunday(0));
    EXPECT_FALSE(pages.Enable(0));
    EXPECT_TRUE(pages.Active(0, 0));  // a name's flag reads "ON" in any case
    // Characters 1-2 and 4-5 of "7:3": hour from "7:" (no number), minute from "" (none).
    EXPECT_EQ(pages.Hour(0), 0);
    EXPECT_EQ(pages.Minute(0), 0);
    EXPECT_EQ(pages.Page(0), 3);
}

TEST(PsnPlanFile, TextSettersTakeFixedCharacterPositions) {
    RecordFiles files;
    PsnPageData pages;
    pages.SetTime(0, "23x59");
    EXPECT_EQ(pages.Time(0), "23:59");
    pages.SetTimedate(1, "31/12/1999");
    EXPECT_EQ(pages.TimeDate(1), "31-12-1999");
    // A part that is no number is refused after the parts before it were stored.
    EXPECT_THROW(pages.SetTime(2, "12:ab"), std::invalid_argument);
    EXPECT_EQ(pages.Hour(2), 12);
    EXPECT_EQ(pages.Minute(2), 0);
    EXPECT_THROW(pages.SetTimedate(3, "01-02-yyyy"), std::invalid_argument);
    EXPECT_EQ(pages.Month(3), 2);
    EXPECT_THROW(pages.SetTime(20, "00:00"), SubscriptError);
}

// A year loads as the one its two digits on the line come back as: a year below zero (its sign
// would take one of the four places) or of more digits is refused like any unconvertible field,
// so what is loaded is saved as itself and loads the same again.
TEST(PsnPlanFile, AYearIsLoadedAsTheLineCarriesIt) {
    struct Case {
        const char* date;
        int year;
    } cases[] = {
        {"01-02-2031", 2031}, {"01-02-0000", 2000}, {"01-02-9999", 1999}, {"01-02-0202", 2002},
        {"01-02--0202", 2000}, {"01-02--202", 2000}, {"01-02--020", 2000}, {"01-02- 1999", 2009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        RecordFiles files;
        files.write(std::string("[PSN Plan]\nPlan000=07:30;") + c.date + ";Off;Off;Off;Off;Off;Off;Off;0;On;\n");
        PsnPageData first;
        EXPECT_EQ(first.Year(0), c.year);
        EXPECT_EQ(first.Month(0), 2);
        ASSERT_TRUE(first.SetIni());
        const std::string saved = files.key("PSN Plan", "Plan000");
        PsnPageData second;
        EXPECT_EQ(second.Year(0), c.year);
        ASSERT_TRUE(second.SetIni());
        EXPECT_EQ(files.key("PSN Plan", "Plan000"), saved);
    }
    RecordFiles files;
    PsnPageData pages;
    for (int16_t year : {int16_t(-1), int16_t(-202), int16_t(10000)})
        EXPECT_THROW(pages.SetYear(0, year), std::invalid_argument) << year;
    for (const char* date : {"01-02--1", "01-02--202"})
        EXPECT_THROW(pages.SetTimedate(0, date), std::invalid_argument) << date;
    EXPECT_EQ(pages.Year(0), 0);
    pages.SetYear(0, 9999);
    EXPECT_EQ(pages.Year(0), 9999);
}

TEST(PsnPlanYears, TwoDigitsOnTheLine) {
    struct Case {
        int year, twoDigits;
    } cases[] = {{2007, 7}, {2026, 26}, {1999, 99}, {0, 0}, {99, 0}, {123, 3}, {12345, 34}};
    for (const auto& c : cases) EXPECT_EQ(psnplan::TwoDigitYear(int16_t(c.year)), c.twoDigits) << c.year;
    EXPECT_EQ(psnplan::FullYear(89), 2089);
    EXPECT_EQ(psnplan::FullYear(90), 1990);
    EXPECT_EQ(psnplan::FullYear(0), 2000);
}

// ---- negotiation ----

TEST(PsnNegotiation, EachCountIsAskedUnderItsOwnCondition) {
    struct Case {
        const char* setup;
        bool planAsked, pagesAsked;
        int plan, pages, names;
    } cases[] = {
        {"PSN Plan Enable=On\n", true, true, 7, 5, 30},
        {"PSN Plan Enable=Off\n", false, true, 20, 5, 30},
        {"PSN Pages Enable=Off\nPSN Plan Enable=On\n", false, false, 20, 10, 30},
    };
    for (const auto& c : cases) {
        CoderBench bench;
        LocalWith(c.setup);
        bench.coder.replyTo(Request(32, 0), Frame(32, 0, "07"));
        bench.coder.replyTo(Request(30, 0), Frame(30, 0, "5"));
        bench.coder.replyTo(Request(20, 0), Frame(20, 0, "1E"));
        bench.coder.frames.clear();
        PsnPageData pages;
        std::vector<int> asked;
        for (const Bytes& f : bench.coder.frames) asked.push_back(f[1]);
        std::vector<int> expected;
        if (c.planAsked) expected.push_back(32);
        if (c.pagesAsked) expected.push_back(30);
        expected.push_back(20);
        EXPECT_EQ(asked, expected) << c.setup;
        EXPECT_EQ(pages.MaxPsnPlanNum(), c.plan) << c.setup;
        EXPECT_EQ(pages.MaxPsnPageNum(), c.pages) << c.setup;
        EXPECT_EQ(pages.MaxPsnNum(), c.names) << c.setup;
        EXPECT_EQ(pages.CurrentPage(), 0);

        PsnData list;  // asks for the name count whatever the page mode
        EXPECT_EQ(bench.coder.frames.back()[1], 20);
        EXPECT_EQ(list.MaxPsnNum(), 30);
    }
}

// The three count questions are one step of the start-up: when one fails (the device has gone,
// the coder refuses), that failure is shown once and the rest are not asked.
TEST(PsnNegotiation, AFailedCountQuestionIsShownOnceAndEndsTheAsking) {
    struct Case {
        const char* what;
        const char* setup;
        std::function<void(CoderBench&)> fail;
        std::vector<int> asked;
        const char* label;
    } cases[] = {
        {"device gone, plan asked first", "PSN Plan Enable=On\n", [](CoderBench& b) { b.port.unplug(); }, {},
         "PSNPlanNumber:"},
        {"device gone, pages asked first", "PSN Plan Enable=Off\n", [](CoderBench& b) { b.port.unplug(); }, {},
         "PSNPageNumber:"},
        {"coder refuses the plan count", "PSN Plan Enable=On\n", [](CoderBench& b) { b.coder.nak(3); }, {32},
         "PSNPlanNumber:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoderBench bench;
        LocalWith(c.setup);
        bench.coder.replyTo(Request(32, 0), Frame(32, 0, "07"));
        bench.coder.replyTo(Request(30, 0), Frame(30, 0, "5"));
        bench.coder.replyTo(Request(20, 0), Frame(20, 0, "1E"));
        c.fail(bench);
        bench.coder.frames.clear();
        bench.messages().clear();
        PsnPageData pages;
        std::vector<int> asked;
        for (const Bytes& f : bench.coder.frames) asked.push_back(f[1]);
        EXPECT_EQ(asked, c.asked);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text.rfind(c.label, 0), 0u) << bench.messages()[0].text;
        EXPECT_EQ(pages.MaxPsnNum(), PsnPageData::DefaultNameCount);
    }
}

// The list and the pages both size their names by the coder's name count: a start-up (and an
// OPEN, which loads the records again) asks it once, so a failure is said once and a time-out
// waits through its tries once; both take the one answer.
TEST(PsnNegotiation, AStartUpAsksTheNameCountOnceAndSaysItsFailureOnce) {
    struct Case {
        const char* what;
        bool answers;     // the name count answers "1E" (30)
        bool timesOut;    // else: no reply at all (three tries), or a reply that is no number
        int questions;    // frames with code 20
        int messages;
        int16_t names;    // both records' name count
    } cases[] = {
        {"answered", true, false, 1, 0, 30},
        {"no reply", false, true, 3, 1, 50},
        {"no number", false, false, 1, 1, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoderBench bench;
        LocalWith("PSN Plan Enable=On\n");
        bench.coder.replyTo(Request(32, 0), Frame(32, 0, "07"));  // plan count
        bench.coder.replyTo(Request(30, 0), Frame(30, 0, "5"));   // page count
        if (c.answers) bench.coder.replyTo(Request(20, 0), Frame(20, 0, "1E"));
        else if (!c.timesOut) bench.coder.replyTo(Request(20, 0), Frame(20, 0, "ZZ"));
        // The other lists' counts: twenty each.
        for (const uint8_t code : {10, 11, 21, 35}) bench.coder.replyTo(Request(code, 0), Frame(code, 0, "14"));
        bench.coder.frames.clear();
        bench.messages().clear();
        for (const auto& [reload, label] : {std::pair{false, "start-up"}, std::pair{true, "OPEN"}}) {
            SCOPED_TRACE(label);
            bench.coder.frames.clear();
            bench.messages().clear();
            if (reload)
                ReloadRecords(FileRecords());
            else
                CreateRecords();
            int questions = 0;
            for (const Bytes& f : bench.coder.frames) questions += f[1] == 20;
            EXPECT_EQ(questions, c.questions);
            int said = 0;
            for (const ShownMessage& m : bench.messages()) said += m.text.find("PSN") != std::string::npos;
            EXPECT_EQ(said, c.messages);
            EXPECT_EQ(ThePsnData->MaxPsnNum(), c.names);
            EXPECT_EQ(ThePsnPageData->MaxPsnNum(), c.names);
        }
        ReleaseRecords();
    }
}

TEST(PsnNegotiation, ALoadWithoutTheCoderForgetsEarlierCoderCounts) {
    CoderBench bench;
    LocalWith("PSN Plan Enable=On\n");
    WriteIni("PSN Pages", "MaxPsnNum", "40");
    bench.coder.replyTo(Request(32, 0), Frame(32, 0, "07"));
    bench.coder.replyTo(Request(30, 0), Frame(30, 0, "5"));
    bench.coder.replyTo(Request(20, 0), Frame(20, 0, "1E"));
    PsnPageData pages;
    ASSERT_EQ(pages.MaxPsnNum(), 30);
    // A failed name-count read keeps the count of the last answer.
    bench.coder.nak(3).nak(3).nak(3);
    pages.GetIni();
    EXPECT_EQ(pages.MaxPsnPlanNum(), 7);
    EXPECT_EQ(pages.MaxPsnNum(), 30);
    LinkOk = false;
    pages.GetIni();
    EXPECT_EQ(pages.MaxPsnPlanNum(), 20);
    EXPECT_EQ(pages.MaxPsnPageNum(), 10);
    EXPECT_EQ(pages.MaxPsnNum(), 40);
}

// ---- the coder ----

TEST(PsnDataCoder, SendsActiveNamesWithTheirRotationTimeAndReadsBack) {
    CoderBench bench;
    bench.coder.replyTo(Request(20, 0), Frame(20, 0, "0A"));
    PsnData psn;
    ASSERT_EQ(psn.MaxPsnNum(), 10);
    psn.SetData(2, "RADIO");
    psn.SetRotationTime(2, 5);
    psn.SetActive(2, true);
    psn.SetOneRds(2);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(3, 2, "05RADIO   "));
    psn.SetActive(2, false);
    psn.SetRotationTime(2, 12);
    psn.SetOneRds(2);
    EXPECT_EQ(bench.coder.frames.back(), Frame(3, 2, "00RADIO   "));
    EXPECT_EQ(psn.RotationTime(2), 12);

    struct Case {
        std::string pair;
        int rotation;
        bool active;
    } cases[] = {{"00", 0, false}, {"07", 7, true}, {"?0", 150, true}, {"=5", 135, true}};
    for (const auto& c : cases) {
        bench.coder.reply(Frame(3, 4, c.pair + "NEWS \xC4  "));
        psn.GetOneRds(4);
        ASSERT_EQ(LastError, 0) << c.pair;
        EXPECT_EQ(psn.Data(4), "NEWS \xC4  ");
        EXPECT_EQ(psn.RotationTime(4), c.rotation) << c.pair;
        EXPECT_EQ(psn.Active(4), c.active) << c.pair;
    }
}

TEST(PsnDataCoder, FailedOrMalformedReadLeavesTheName) {
    CoderBench bench;
    bench.coder.replyTo(Request(20, 0), Frame(20, 0, "0A"));
    PsnData psn;
    psn.SetData(1, "KEEP");
    psn.SetRotationTime(1, 9);
    psn.SetActive(1, true);
    for (const Bytes& answer : {Frame(3, 1, "x5CHANGED!"), Frame(3, 1, "\x7F""0CHANGED!")}) {
        bench.coder.reply(answer);
        psn.GetOneRds(1);
        EXPECT_EQ(LastError, 21);
    }
    bench.coder.nak(4);
    psn.GetOneRds(1);
    EXPECT_EQ(LastError, 4);
    EXPECT_EQ(psn.Data(1), "KEEP    ");
    EXPECT_EQ(psn.RotationTime(1), 9);
    EXPECT_TRUE(psn.Active(1));
    const auto frames = bench.coder.frames.size();
    EXPECT_THROW(psn.GetOneRds(10), SubscriptError);
    EXPECT_EQ(bench.coder.frames.size(), frames);
}

TEST(PsnPageDataCoder, NamesOfAPageAndTheActivePage) {
    CoderBench bench;
    LocalWith("PSN Plan Enable=Off\n");
    bench.coder.replyTo(Request(30, 0), Frame(30, 0, "A"));
    bench.coder.replyTo(Request(20, 0), Frame(20, 0, "08"));
    PsnPageData pages;
    ASSERT_EQ(pages.MaxPsnPageNum(), 10);
    pages.SetData(2, 5, "PAGE2");
    pages.SetRotationTime(2, 5, 4);
    pages.SetActive(2, 5, true);
    pages.SetData(0, 5, "PAGE0");
    pages.SetOneRds(2, 5);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(28, 5, "204PAGE2   "));

    bench.coder.replyTo(Request(28, 6, "3"), Frame(28, 6, "3" "12" "FROM P3 "));
    pages.GetOneRds(3, 6);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(pages.Data(3, 6), "FROM P3 ");
    EXPECT_EQ(pages.RotationTime(3, 6), 12);
    EXPECT_TRUE(pages.Active(3, 6));

    pages.SetOnePageActive(9);
    EXPECT_EQ(bench.coder.frames.back(), Frame(29, 0, "9"));
    pages.SetOnePageActive(15);
    EXPECT_EQ(bench.coder.frames.back(), Frame(29, 0, "?"));
    const auto frames = bench.coder.frames.size();
    pages.SetOnePageActive(16);  // would arrive as page 0
    EXPECT_EQ(LastError, RefusedValueError);
    EXPECT_EQ(bench.coder.frames.size(), frames);
    EXPECT_EQ(pages.CurrentPage(), 0);
    struct Case {
        std::string page;
        int error, current;
        const char* said;  // the read's message: a page the list of ten lacks
    } cases[] = {{"7", 0, 7, nullptr},
                 {"<", 0, 2, "PSNPageActive: the coder holds the active page 12, which is none of 0 to 9; read as 2."},
                 {"?", 0, 5, "PSNPageActive: the coder holds the active page 15, which is none of 0 to 9; read as 5."},
                 {"@", 21, 5, nullptr}};
    for (const auto& c : cases) {
        bench.messages().clear();
        LastError = 0;
        bench.coder.reply(Frame(29, 0, c.page));
        pages.GetOnePageActive();
        EXPECT_EQ(LastError, c.error) << c.page;
        EXPECT_EQ(pages.CurrentPage(), c.current) << c.page;
        if (c.said) {
            ASSERT_EQ(bench.messages().size(), 1u) << c.page;
            EXPECT_NE(bench.messages()[0].text.find(c.said), std::string::npos) << bench.messages()[0].text;
        } else if (c.error == 0) {
            EXPECT_TRUE(bench.messages().empty()) << c.page;
        }
    }
    pages.GetIni();
    EXPECT_EQ(pages.CurrentPage(), 0);
}

// Plan dates the plan grid or the line cannot hold as the file gives them: a day without its
// month (the grid takes a date with both, or none) loads as no date, the year kept as the line
// carries it; a year the line's two digits bring back as another (1985 comes back as 2085) loads as
// that one, a date without a day too. Each is named with what it loads as, and that is what goes
// out, what SAVE writes and what the saved file opens as, without a word.
TEST(PsnPlanFile, DatesTheGridOrTheLineCannotHoldAreNamedAsWhatGoesOut) {
    CoderBench bench;
    struct Case {
        const char* given;
        const char* loaded;
        const char* onLine;  // day, month and year as the plan frame carries them
    } cases[] = {
        {"15-00-2026", "00-00-2026", "00" "00" "26"},
        {"01-00-0000", "00-00-0000", "00" "00" "00"},
        {"00-05-1985", "00-05-2085", "00" "05" "85"},
        {"31-00-1989", "00-00-2089", "00" "00" "89"},
        {"12-13-2030", "00-00-2030", "00" "00" "30"},
    };
    const int count = int(std::size(cases));
    for (int i = 0; i < count; ++i)
        WriteIni("PSN Plan", psnplan::Key(i), std::string("07:30;") + cases[i].given + ";On;Off;Off;Off;Off;Off;Off;0;On;");
    LocalWith("PSN Plan Enable=On\n");
    bench.coder.replyTo(Request(32, 0), Frame(32, 0, "05"));
    bench.coder.replyTo(Request(30, 0), Frame(30, 0, "F"));
    bench.coder.replyTo(Request(20, 0), Frame(20, 0, "02"));
    bench.messages().clear();
    auto sendsAsLoaded = [&](PsnPageData& pages) {
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(cases[i].given);
            EXPECT_EQ(pages.TimeDate(int16_t(i)), "00-00-0000");  // the grid shows no date
            bench.coder.frames.clear();
            pages.SetOneRdsPlan(int16_t(i));
            ASSERT_EQ(LastError, 0);
            ASSERT_FALSE(bench.coder.frames.empty());
            EXPECT_EQ(bench.coder.frames.back(), Frame(31, i, std::string("1" "07" "30") + cases[i].onLine + "1000000" "00"));
        }
    };
    {
        PsnPageData pages;
        ASSERT_EQ(bench.messages().size(), 1u);
        const std::string& text = bench.messages()[0].text;
        for (int i = 0; i < count; ++i)
            EXPECT_NE(text.find("[PSN Plan] " + psnplan::Key(i) + " field 2=" + cases[i].given +
                                ": the windows take a date dd-mm-yyyy; loaded as " + cases[i].loaded + "."),
                      std::string::npos)
                << text;
        sendsAsLoaded(pages);
        ASSERT_TRUE(pages.SetIni());
    }
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(ReadIni("PSN Plan", psnplan::Key(i)), std::string("07:30;") + cases[i].loaded + ";On;Off;Off;Off;Off;Off;Off;0;On;");
    bench.messages().clear();
    PsnPageData again;
    EXPECT_TRUE(bench.messages().empty()) << bench.messages()[0].text;
    sendsAsLoaded(again);
}

TEST(PsnPlanCoder, EntriesGoOutAndComeBackWhole) {
    CoderBench bench;
    LocalWith("PSN Plan Enable=On\n");
    bench.coder.replyTo(Request(32, 0), Frame(32, 0, "05"));
    bench.coder.replyTo(Request(30, 0), Frame(30, 0, "F"));
    bench.coder.replyTo(Request(20, 0), Frame(20, 0, "02"));
    PsnPageData pages;
    ASSERT_EQ(pages.MaxPsnPlanNum(), 5);
    pages.SetEnable(1, true);
    pages.SetTime(1, "07:30");
    pages.SetTimedate(1, "15-06-2007");
    pages.SetMonday(1, true);
    pages.SetThursday(1, true);
    pages.SetSunday(1, true);
    pages.SetPage(1, 12);
    pages.SetOneRdsPlan(1);
    ASSERT_EQ(LastError, 0);
    const Bytes sent = bench.coder.frames.back();
    EXPECT_EQ(sent, Frame(31, 1, "1" "07" "30" "15" "06" "07" "1001001" "0C"));

    // The coder gives the entry back as it was sent, with the page in either form.
    for (const std::string page : {"0C", "0<"}) {
        bench.coder.reply(Frame(31, 2, "1" "07" "30" "15" "06" "07" "1001001" + page));
        pages.GetOneRdsPlan(2);
        ASSERT_EQ(LastError, 0) << page;
        EXPECT_EQ(pages.Page(2), 12);
        EXPECT_EQ(pages.Time(2), "07:30");
        EXPECT_EQ(pages.TimeDate(2), "15-06-2007");
        EXPECT_TRUE(pages.Enable(2));
        EXPECT_TRUE(pages.Monday(2));
        EXPECT_FALSE(pages.Tuesday(2));
        EXPECT_TRUE(pages.Thursday(2));
        EXPECT_TRUE(pages.Sunday(2));
    }
    // The last page of the list (of 15) goes out and comes back.
    pages.SetPage(3, 14);
    pages.SetOneRdsPlan(3);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(31, 3, "0" "00" "00" "00" "00" "00" "0000000" "0E"));
    bench.coder.reply(Frame(31, 3, "0" "00" "00" "00" "00" "00" "0000000" "0E"));
    pages.GetOneRdsPlan(3);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(pages.Page(3), 14);
    // A value without a two-digit form, or a page beyond the page field (which no reply could
    // give back), is not sent.
    struct Unfit {
        void (*set)(PsnPageData&);
    } unfit[] = {{[](PsnPageData& p) { p.SetHour(4, 150); }}, {[](PsnPageData& p) { p.SetPage(4, 16); }}};
    for (const auto& c : unfit) {
        pages.SetHour(4, 0);
        pages.SetPage(4, 0);
        c.set(pages);
        const auto frames = bench.coder.frames.size();
        bench.messages().clear();
        pages.SetOneRdsPlan(4);
        EXPECT_EQ(LastError, RefusedValueError);
        EXPECT_EQ(bench.coder.frames.size(), frames);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text.substr(0, 8), "PSNPlan:");
    }

    bench.coder.reply(Frame(31, 3, "0" "00" "00" "01" "00" "90" "0000000" "00"));
    pages.GetOneRdsPlan(3);
    EXPECT_EQ(pages.Year(3), 1990);
    bench.coder.reply(Frame(31, 3, "0" "00" "00" "01" "00" "89" "0000000" "00"));
    pages.GetOneRdsPlan(3);
    EXPECT_EQ(pages.Year(3), 2089);
}

TEST(PsnPlanCoder, ValuesACoderCannotMeanAreReadAsTheEmptyEntrysAndSaid) {
    CoderBench bench;
    LocalWith("PSN Plan Enable=On\n");
    bench.coder.replyTo(Request(32, 0), Frame(32, 0, "05"));
    bench.coder.replyTo(Request(30, 0), Frame(30, 0, "F"));
    bench.coder.replyTo(Request(20, 0), Frame(20, 0, "02"));
    PsnPageData pages;
    pages.SetTime(0, "11:11");
    // A value beyond its field is read as the empty entry's (0) and said with the field's name;
    // the rest of the entry is read as the coder holds it.
    struct Held {
        const char* reply;
        const char* said;
        const char* time;
        const char* date;
    } held[] = {
        {"1" "24" "05" "01" "01" "26" "0000000" "00", "the hour 24, which is none of 0 to 23; read as 0.", "00:05",
         "01-01-2026"},
        {"1" "10" "60" "01" "01" "26" "0000000" "00", "the minute 60, which is none of 0 to 59; read as 0.", "10:00",
         "01-01-2026"},
        {"1" "10" "00" "32" "01" "26" "0000000" "00", "the day 32, which is none of 0 to 31; read as 0.", "10:00",
         "00-00-0000"},
        // The day 1 then has no month: the entry has no date, as the grid takes it.
        {"1" "10" "00" "01" "13" "26" "0000000" "00", "the month 13, which is none of 0 to 12; read as 0.", "10:00",
         "00-00-0000"},
        {"2" "10" "00" "01" "01" "26" "0000000" "00", "the enable 2, which is none of 0 to 1; read as 0.", "10:00",
         "01-01-2026"},
        {"1" "10" "00" "01" "01" "26" "0020000" "00", "the We 2, which is none of 0 to 1; read as 0.", "10:00",
         "01-01-2026"},
    };
    for (const Held& h : held) {
        SCOPED_TRACE(h.reply);
        LastError = 0;
        bench.messages().clear();
        bench.coder.reply(Frame(31, 0, h.reply));
        pages.GetOneRdsPlan(0);
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(pages.Time(0), h.time);
        EXPECT_EQ(pages.TimeDate(0), h.date);
        EXPECT_FALSE(pages.Wednesday(0));
        EXPECT_EQ(pages.Enable(0), h.reply[0] == '1');
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_NE(bench.messages()[0].text.find(std::string("PSNPlan: Plan 000 of the coder holds ") + h.said),
                  std::string::npos)
            << bench.messages()[0].text;
    }
    // A page the list of 15 does not have (the last is 14) is read as the first, and said.
    for (const char* page : {"0F", "10"}) {
        SCOPED_TRACE(page);
        LastError = 0;
        bench.messages().clear();
        pages.SetPage(0, 3);
        bench.coder.reply(Frame(31, 0, std::string("1" "10" "00" "01" "01" "26" "0000000") + page));
        pages.GetOneRdsPlan(0);
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(pages.Page(0), 0);
        EXPECT_EQ(pages.Time(0), "10:00");
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_NE(bench.messages()[0].text.find("PSNPlan: Plan 000 of the coder holds the PSN Page " +
                                                std::to_string(std::stoi(page, nullptr, 16)) +
                                                ", which is none of 0 to 14; read as 0."),
                  std::string::npos)
            << bench.messages()[0].text;
    }
}

TEST(RecordSet, ListSizesAreAskedInCreationOrder) {
    CoderBench bench;
    const std::vector<std::pair<int, std::string>> counts = {
        {12, "08"}, {20, "1E"}, {32, "07"}, {30, "5"}, {10, "14"}, {11, "1F"}, {19, "009"}, {21, "0C"}, {35, "0B"}};
    for (const auto& [code, reply] : counts) bench.coder.replyTo(Request(uint8_t(code), 0), Frame(uint8_t(code), 0, reply));
    CreateRecords();
    std::vector<int> order;
    for (const Bytes& f : bench.coder.frames) order.push_back(f[1]);
    // AF method B, PSN, PSN pages (plan, pages; the names take the PSN list's answer), RT, PIN,
    // IH, EON, TMC.
    EXPECT_EQ(order, (std::vector<int>{12, 20, 32, 30, 10, 11, 19, 21, 35}));
    EXPECT_EQ(ThePsnData->MaxPsnNum(), 30);
    EXPECT_EQ(ThePsnPageData->MaxPsnPlanNum(), 7);
    EXPECT_EQ(ThePsnPageData->MaxPsnPageNum(), 5);
    EXPECT_EQ(TheIhData->PagesCount(), 9);
    EXPECT_EQ(TheEonData->MaxListNum(), 12);
    EXPECT_EQ(TheTmcData->MaxListNum(), 11);
    EXPECT_TRUE(TheTdc0Data && TheTdcData && TheGroupsData && TheLiData && ThePtynData);
    ReleaseRecords();
    EXPECT_FALSE(ThePsnData || ThePsnPageData || TheTdc0Data || TheTdcData || TheGroupsData || TheIhData ||
                 TheEonData || TheLiData || ThePtynData || TheTmcData);
}

// A value beyond what its control in the service-name window allows (from a hand-edited file)
// never reaches the line in a form the coder does not expect: the send is refused with a message
// that names the value. The highest value each control allows still goes out.
TEST(ServiceNameRanges, ValuesBeyondTheirControlAreRefusedByName) {
    struct Records {
        PsnData psn;
        PsnPageData pages;
        RtData rt;
        PinData pin;
    };
    struct Case {
        const char* name;
        std::function<void(Records&)> send;
        const char* message;  // nullptr: sent
    } cases[] = {
        // Rotation times are bytes, and the line carries 100 to 255 in its own form ("?0" is 150,
        // as the coder itself answers): they go out.
        {"PSN at 150", [](Records& r) { r.psn.SetRotationTime(2, 150), r.psn.SetActive(2, true), r.psn.SetOneRds(2); }, nullptr},
        {"RT at 255", [](Records& r) { r.rt.SetRotationTime(3, 255), r.rt.SetOneRds(3); }, nullptr},
        {"PIN at its tops", [](Records& r) { r.pin.SetMonthDay(1, 31), r.pin.SetProgramType(1, 31), r.pin.SetOneRds(1); }, nullptr},
        {"PIN day 32", [](Records& r) { r.pin.SetMonthDay(1, 32), r.pin.SetOneRds(1); },
         "PIN: PIN 01 day 32 is outside 0 to 31, nothing sent."},
        {"PIN type 40", [](Records& r) { r.pin.SetProgramType(1, 40), r.pin.SetOneRds(1); },
         "PIN: PIN 01 Program Type 40 is outside 0 to 31, nothing sent."},
        {"PIN type 40000", [](Records& r) { r.pin.SetProgramType(1, 40000), r.pin.SetOneRds(1); },
         "PIN: PIN 01 Program Type 40000 is outside 0 to 31, nothing sent."},
        // The hour and the minute are judged as the day is, each in its bits of the item number.
        {"PIN at 23:59", [](Records& r) { r.pin.SetMonthDay(1, 5), r.pin.SetTime(1, DateTime{2000, 1, 1, 23, 59, 0}), r.pin.SetOneRds(1); },
         nullptr},
        {"PIN hour 24", [](Records& r) { r.pin.SetMonthDay(1, 5), r.pin.SetTime(1, DateTime{2000, 1, 1, 24, 0, 0}), r.pin.SetOneRds(1); },
         "PIN: PIN 01 hour 24 is outside 0 to 23, nothing sent."},
        {"PIN minute 60", [](Records& r) { r.pin.SetMonthDay(1, 5), r.pin.SetTime(1, DateTime{2000, 1, 1, 7, 60, 0}), r.pin.SetOneRds(1); },
         "PIN: PIN 01 minute 60 is outside 0 to 59, nothing sent."},
        {"plan at its tops",
         [](Records& r) {
             r.pages.SetHour(1, 23), r.pages.SetMinute(1, 59), r.pages.SetDay(1, 31), r.pages.SetMonth(1, 12);
             r.pages.SetPage(1, 9), r.pages.SetOneRdsPlan(1);
         },
         nullptr},
        {"plan hour 24", [](Records& r) { r.pages.SetHour(1, 24), r.pages.SetOneRdsPlan(1); },
         "PSNPlan: Plan 001 hour 24 is outside 0 to 23, nothing sent."},
        {"plan minute 60", [](Records& r) { r.pages.SetMinute(1, 60), r.pages.SetOneRdsPlan(1); },
         "PSNPlan: Plan 001 minute 60 is outside 0 to 59, nothing sent."},
        {"plan day 32", [](Records& r) { r.pages.SetDay(1, 32), r.pages.SetOneRdsPlan(1); },
         "PSNPlan: Plan 001 day 32 is outside 0 to 31, nothing sent."},
        {"plan month 13", [](Records& r) { r.pages.SetMonth(1, 13), r.pages.SetOneRdsPlan(1); },
         "PSNPlan: Plan 001 month 13 is outside 0 to 12, nothing sent."},
        // The plan's page is one of the list's ten pages.
        {"plan page 10", [](Records& r) { r.pages.SetPage(1, 10), r.pages.SetOneRdsPlan(1); },
         "PSNPlan: Plan 001 PSN Page 10 is outside 0 to 9, nothing sent."},
        {"plan page 16", [](Records& r) { r.pages.SetPage(1, 16), r.pages.SetOneRdsPlan(1); },
         "PSNPlan: Plan 001 PSN Page 16 is outside 0 to 9, nothing sent."},
        {"active page 15", [](Records& r) { r.pages.SetOnePageActive(15); }, nullptr},
        {"active page 16", [](Records& r) { r.pages.SetOnePageActive(16); },
         "PSNPageActive: active page 16 is outside 0 to 15, nothing sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        LinkOk = false;  // no list sizes asked
        Records records;
        LinkOk = true;
        LastError = 0;
        c.send(records);
        ExpectSentOrRefusedByName(bench, c.message);
    }
}

// A text set otherwise than by the load, a box or a read (a control character, a code the code
// page has no character for) is judged by its field's rule as a number is: the send names the
// item, the field, the text and what is wrong with it, and nothing goes out. A name of the
// field's characters still goes out.
TEST(ServiceNameRanges, TextsTheirRuleDoesNotTakeAreRefusedByName) {
    struct Records {
        PsnData psn;
        PsnPageData pages;
        RtData rt;
        PtynData ptyn;
    };
    const std::string rtBlanks(60, ' ');
    struct Case {
        const char* name;
        std::function<void(Records&)> send;
        std::string message;  // empty: sent
    } cases[] = {
        {"PSN name", [](Records& r) { r.psn.SetData(2, "RADIO 1!"), r.psn.SetOneRds(2); }, ""},
        {"PSN name with a line break", [](Records& r) { r.psn.SetData(2, "RADIO\n12"), r.psn.SetOneRds(2); },
         "PSN: PSN 02 name \"RADIO<LF>12\" holds the character 0A at 6; the field takes 8 characters of the line's "
         "code page, no control characters, nothing sent."},
        {"PSN page name with a code without a character",
         [](Records& r) { r.pages.SetData(1, 3, "AB\x81" "CDEFG"), r.pages.SetOneRds(1, 3); },
         "PSNPage: page 1 PSN 03 name \"AB\x81" "CDEFG\" holds the character 81 at 3; the field takes 8 characters "
         "of the line's code page, no control characters, nothing sent."},
        {"RT text", [](Records& r) { r.rt.SetData(4, "NEWS"), r.rt.SetOneRds(4); }, ""},
        {"RT text with a tab", [](Records& r) { r.rt.SetData(4, "A\tBC"), r.rt.SetOneRds(4); },
         "RT: RT 04 text \"A<TAB>BC" + rtBlanks + "\" holds the character 09 at 2; the field takes 64 characters of the line's "
         "code page, no control characters, nothing sent."},
        {"PTY name", [](Records& r) { r.ptyn.SetPtyn("JAZZ", 5), r.ptyn.SetOneRds(5); }, ""},
        {"PTY name with a DEL", [](Records& r) { r.ptyn.SetPtyn("JA\x7FZ", 5), r.ptyn.SetOneRds(5); },
         "PTYN: PTY 05 name \"JA<127>Z    \" holds the character 7F at 3; the field takes at most 8 characters of the line's "
         "code page, no control characters, nothing sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        LinkOk = false;  // no list sizes asked
        Records records;
        LinkOk = true;
        LastError = 0;
        c.send(records);
        ExpectSentOrRefusedByName(bench, c.message.empty() ? nullptr : c.message.c_str());
    }
}
