// A value whose rule depends on another value is judged again at every change of that other value:
// the scroll range on the list's size, a plan entry's page on the page count, a plan date's parts
// together, and a name of the list the PSN tab shows. At a load, a read from the coder, the setup
// window's close (larger, smaller, unanswered), the PAGES switch and the Satellite switch, a value
// is kept, or brought to one its rule takes and named (a change not saved before it goes); nothing
// changes without a word.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fakes/ScriptedCoder.h"
#include "link/LinkState.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/Records.h"

namespace {

enum class Change { Load, CoderRead, SetupLarger, SetupSmaller, SetupUnanswered, PagesSwitch, SatelliteSwitch };
constexpr Change Changes[] = {Change::Load,         Change::CoderRead,   Change::SetupLarger,    Change::SetupSmaller,
                              Change::SetupUnanswered, Change::PagesSwitch, Change::SatelliteSwitch};

const char* NameOf(Change c) {
    switch (c) {
    case Change::Load: return "Load";
    case Change::CoderRead: return "ReadFromCoder";
    case Change::SetupLarger: return "SetupClosedLarger";
    case Change::SetupSmaller: return "SetupClosedSmaller";
    case Change::SetupUnanswered: return "SetupClosedUnanswered";
    case Change::PagesSwitch: return "PagesSwitch";
    case Change::SatelliteSwitch: return "SatelliteSwitch";
    }
    return "?";
}

// The list the PSN tab shows now.
bool Pages() { return TheConfigData->PsnPagesEnable(); }

// What a cell expects: the value after the change, and whether the change names it.
struct Expect {
    long after;
    bool named;
};

// One dependency: how the test sets its value before a change (a change that loads takes it from
// the file), how it reads it, the names a message may give it, and per change (in the order of
// Changes) what it holds afterwards. The counts are the coder's: names, pages and plan entries.
struct Dependency {
    const char* id;
    bool pages;  // the mode the test starts in
    std::function<void()> file;  // its keys in the file, before the records load
    std::function<void(long)> set;
    std::function<long()> value;
    std::vector<std::string> names;
    long planted[7];
    Expect expect[7];
};

// A plan date as one number (ddmmyyyy), 0 for none.
long DateNumber(const std::string& date) {
    return std::stol(date.substr(0, 2)) * 1000000 + std::stol(date.substr(3, 2)) * 10000 + std::stol(date.substr(6, 4));
}
// A name is 1 when the shown list's name 03 holds the edit, 0 otherwise.
const char* const EditedName = "EDITED03";

std::vector<Dependency> Dependencies() {
    auto to = [](long v) { Pages() ? ThePsnPageData->SetScrollTo(uint8_t(v)) : ThePsnData->SetScrollTo(uint8_t(v)); };
    auto toNow = [] { return long(Pages() ? ThePsnPageData->ScrollTo() : ThePsnData->ScrollTo()); };
    auto inFile = [] { WriteIni("PSN Pages", "ScrollTo", "45"); };
    const std::vector<std::string> toNames{"ScrollTo", "To PSN"};
    // Start and end sizes of each change (names / pages): Load and the coder's read find 20 / 2;
    // the larger close goes from 30 / 2 to 50 / 4; the smaller from 50 / 4 to 20 / 2; the
    // unanswered one keeps 50 / 4; the PAGES switch goes from 50 names to the other record's 20;
    // the Satellite switch from the coder's 50 / 4 to the file's 20 / 2.
    std::vector<Dependency> deps;
    for (const bool pages : {false, true}) {
        // A range the file or the operator gave.
        deps.push_back({pages ? "ScrollToOnPageNameCount" : "ScrollToOnListSize", pages, inFile, to, toNow, toNames,
                        {45, 45, 29, 45, 45, 45, 45},
                        {{19, true}, {19, true}, {29, false}, {19, true}, {45, false}, {19, true}, {19, true}}});
        // The file has no scroll keys: the default To (49) is the last name of a shorter list, and
        // a value once held is judged as any other.
        deps.push_back({pages ? "DefaultScrollToOnPageNameCount" : "DefaultScrollToOnListSize", pages, [] {},
                        [](long) {}, toNow, toNames,
                        {49, 49, 29, 49, 49, 19, 49},
                        {{19, false}, {19, false}, {29, false}, {19, true}, {49, false}, {19, false}, {19, true}}});
    }
    deps.push_back({"PlanPageOnPageCount",
                    true,
                    [] {},
                    [](long v) { ThePsnPageData->SetPage(3, uint8_t(v)); },
                    [] { return long(ThePsnPageData->Page(3)); },
                    {"Plan003 field 10", "Plan 003"},
                    {3, 3, 1, 3, 3, 3, 3},
                    {{0, true}, {0, true}, {1, false}, {0, true}, {3, false}, {3, false}, {0, true}}});
    deps.push_back({"PlanDateParts",
                    true,
                    [] {},
                    [](long) { ThePsnPageData->SetTimedate(4, "15-06-2026"); },
                    [] { return DateNumber(ThePsnPageData->TimeDate(4)); },
                    {"Plan004", "Plan 004"},
                    {15062026, 15062026, 15062026, 15062026, 15062026, 15062026, 15062026},
                    {{15062026, false}, {15062026, false}, {15062026, false}, {15062026, false}, {15062026, false},
                     {15062026, false}, {15062026, false}}});
    for (const bool pages : {false, true})
        deps.push_back({pages ? "PageNameOfTheShownList" : "ListNameOfTheShownList",
                        pages,
                        [] {},
                        [](long) { Pages() ? ThePsnPageData->SetData(0, 3, EditedName) : ThePsnData->SetData(3, EditedName); },
                        [] { return long((Pages() ? ThePsnPageData->Data(0, 3) : ThePsnData->Data(3)) == EditedName); },
                        {"Psn00.03", "PSN 03", "name 03"},
                        {1, 1, 1, 1, 1, 1, 1},
                        {{1, false}, {1, false}, {1, false}, {1, false}, {1, false}, {1, false}, {1, false}}});
    return deps;
}

std::string Hex(int value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The coder's answers to the three PSN count questions from now on (-1: none).
void Counts(ScriptedCoder& coder, int names, int pages, int plan) {
    const struct {
        uint8_t code;
        int digits;
        int count;
    } questions[] = {{20, 2, names}, {30, 1, pages}, {32, 2, plan}};
    for (const auto& q : questions)
        coder.replyTo(Request(q.code, 0), q.count < 0 ? Bytes{} : Frame(q.code, 0, Hex(q.count, q.digits)));
}

struct RecordsReleased {
    RecordsReleased() = default;
    RecordsReleased(const RecordsReleased&) = delete;
    RecordsReleased& operator=(const RecordsReleased&) = delete;
    ~RecordsReleased() { ReleaseRecords(); }
};

const char* const PlanEntry = "10:30;00-00-0000;Off;Off;Off;Off;Off;Off;Off;3;On;";
const char* const DatedEntry = "08:00;15-06-2026;Off;Off;Off;Off;Off;Off;Off;1;On;";

}  // namespace

class DependentValues : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(DependentValues, AreKeptOrBroughtWithinTheirRuleAndNamedAtEveryChange) {
    const Dependency dep = Dependencies()[std::size_t(std::get<0>(GetParam()))];
    const int c = std::get<1>(GetParam());
    const Change change = Changes[c];
    const long planted = dep.planted[c];
    const Expect expect = dep.expect[c];

    CoderBench bench;
    const RecordsReleased released;
    TheConfigData->SetPsnPageEnable(dep.pages);
    WriteIni("PSN Plan", "MaxPsnPlanNum", "10");
    WriteIni("PSN Plan", "Plan003", PlanEntry);
    dep.file();
    // Everything said: the messages shown and what each change hands its naming, with the value as
    // it was while it was named.
    std::string said;
    bool namedBeforeItChanged = true;
    auto naming = [&](const std::vector<DroppedEdits>& named) {
        for (const DroppedEdits& each : named)
            for (const auto* texts : {&each.items, &each.brought})
                for (const std::string& t : *texts) said += t + "\n";
        namedBeforeItChanged = namedBeforeItChanged && dep.value() == planted;
    };

    if (change == Change::Load || change == Change::CoderRead) {
        // The edit is already in the file.
        WriteIni("PSN Pages", "Psn00.03", std::string("05;On;") + EditedName + ";");
        WriteIni("PSN Plan", "Plan004", DatedEntry);
        if (change == Change::Load) {
            WriteIni("PSN Pages", "MaxPsnNum", "20");
            WriteIni("PSN Pages", "MaxPsnPagesNum", "2");
            LinkOk = false;
        } else {
            WriteIni("PSN Pages", "MaxPsnNum", "50");
            WriteIni("PSN Pages", "MaxPsnPagesNum", "4");
            Counts(bench.coder, 20, 2, 10);
        }
        CreateRecords();
        if (change == Change::CoderRead) {
            // Plan entries read from the coder: 003 with page 3 of two pages, 004 with its date.
            bench.coder.reply(Frame(31, 3, "1" "10" "30" "00" "00" "00" "0000000" "03"));
            ThePsnPageData->GetOneRdsPlan(3);
            bench.coder.reply(Frame(31, 4, "1" "08" "00" "15" "06" "26" "0000000" "01"));
            ThePsnPageData->GetOneRdsPlan(4);
        }
    } else {
        int startNames = 50, startPages = 4;
        if (change == Change::SetupLarger) startNames = 30, startPages = 2;
        if (change == Change::PagesSwitch) startNames = 20;
        if (change == Change::SatelliteSwitch) {
            WriteIni("PSN Pages", "MaxPsnNum", "20");
            WriteIni("PSN Pages", "MaxPsnPagesNum", "2");
        }
        Counts(bench.coder, startNames, startPages, 10);
        CreateRecords();
        if (change == Change::PagesSwitch) {
            // The setup window closed in this mode with 50 names: the other record keeps its 20.
            Counts(bench.coder, 50, startPages, 10);
            ReloadListSizes(CoderSizedRecords(), nullptr);
        }
        dep.set(planted);
        ASSERT_EQ(dep.value(), planted);
        switch (change) {
        case Change::SetupLarger: Counts(bench.coder, 50, 4, 10); break;
        case Change::SetupSmaller: Counts(bench.coder, 20, 2, 10); break;
        case Change::SetupUnanswered: Counts(bench.coder, -1, -1, -1); break;
        case Change::SatelliteSwitch: TheConfigData->SetSatellite(true); break;
        default: break;
        }
        bench.messages().clear();
        if (change == Change::PagesSwitch)
            SwitchPsnPages(!dep.pages, naming);
        else
            ReloadListSizes(CoderSizedRecords(), naming);
    }
    for (const ShownMessage& m : bench.messages()) said += m.text + "\n" + m.details + "\n";

    EXPECT_EQ(dep.value(), expect.after) << said;
    bool named = false;
    for (const std::string& name : dep.names) named = named || said.find(name) != std::string::npos;
    EXPECT_EQ(named, expect.named) << said;
    EXPECT_TRUE(namedBeforeItChanged) << said;
}

INSTANTIATE_TEST_SUITE_P(EveryDependencyAtEveryChange, DependentValues,
                         ::testing::Combine(::testing::Range(0, int(Dependencies().size())), ::testing::Range(0, 7)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(Dependencies()[std::size_t(std::get<0>(info.param))].id) + "_" +
                                    NameOf(Changes[std::get<1>(info.param)]);
                         });

// The PAGES switch hands the shown list over both ways; a change not saved beyond the other
// record's name count stays behind and is named before the switch.
TEST(PagesSwitch, CarriesTheShownListAndNamesWhatStaysBehind) {
    for (const bool toPages : {false, true}) {
        SCOPED_TRACE(toPages ? "to pages" : "to the list");
        CoderBench bench;
        const RecordsReleased released;
        TheConfigData->SetPsnPageEnable(!toPages);
        Counts(bench.coder, 20, 4, 10);
        CreateRecords();
        Counts(bench.coder, 30, 4, 10);
        ReloadListSizes(CoderSizedRecords(), nullptr);  // the record in use now has 30 names
        auto set = [&](int16_t n, const char* text) {
            toPages ? ThePsnData->SetData(n, text) : ThePsnPageData->SetData(0, n, text);
        };
        set(3, "INSIDE");
        set(25, "BEYOND");
        std::vector<DroppedEdits> named;
        SwitchPsnPages(toPages, [&](const std::vector<DroppedEdits>& n) { named = n; });
        EXPECT_EQ(TheConfigData->PsnPagesEnable(), toPages);
        EXPECT_EQ(toPages ? ThePsnPageData->Data(0, 3) : ThePsnData->Data(3), "INSIDE  ");
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0].items, std::vector<std::string>{toPages ? "PSN 25" : "page 0 PSN 25"});
        // What stays behind is still there when the switch goes back.
        SwitchPsnPages(!toPages, nullptr);
        EXPECT_EQ(toPages ? ThePsnData->Data(25) : ThePsnPageData->Data(0, 25), "BEYOND  ");
    }
}
