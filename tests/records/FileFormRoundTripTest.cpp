// The file's form of each number of the records' tables: a value at either end of its field's rule,
// saved as the rule writes it and opened again, comes back as the same value, and the open names
// nothing. A width or a kind changed in a table reaches the save and the load alike, or this fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordFiles.h"
#include "link/Commands.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

namespace {

// One number of a table: the rule the save writes it by, the ends it is tried at (the rule's own,
// unless the load brings the value into a narrower range), and how the record holds it.
struct Number {
    std::string name;
    record::FieldRule written;
    record::FieldRule ends;
    std::function<void(long)> set;
    std::function<long()> get;
};

std::vector<Number> TableNumbers(RecordFiles& files) {
    ConfigData& c = *TheConfigData;
    PsnPageData& pages = *ThePsnPageData;
    using Psn = psn::Fields;
    using Plan = psnplan::Fields;
    auto pinTime = [](long hour, long minute) {
        DateTime t = TimeOnlyDate;
        t.hour = int(hour);
        t.minute = int(minute);
        return t;
    };
    // The date of plan entry 0 as the load keeps one: a day 0 is no date (month and year 0), and
    // the year of a date comes back as the plan frame's two digits bring it (the years ShownYear
    // takes).
    auto date = [&pages](long day, long month, long year) {
        pages.SetDay(0, uint8_t(day));
        pages.SetMonth(0, uint8_t(month));
        pages.SetYear(0, int16_t(year));
    };
    const record::FieldRule page = psnplan::PageRule(pages.MaxPsnPageNum());
    return {
        {"TMC location", TmcFields::Location, TmcFields::Location, [](long v) { TheTmcData->SetLocation(0, int32_t(v)); },
         [] { return long(TheTmcData->Location(0)); }},
        {"TMC event", TmcFields::Events, TmcFields::Events, [](long v) { TheTmcData->SetEvents(0, int16_t(v)); },
         [] { return long(TheTmcData->Events(0)); }},
        {"TMC duration", TmcFields::Duration, TmcFields::Duration, [](long v) { TheTmcData->SetDuration(0, uint8_t(v)); },
         [] { return long(TheTmcData->Duration(0)); }},
        {"TMC extent", TmcFields::Extent, TmcFields::Extent, [](long v) { TheTmcData->SetExtent(0, uint8_t(v)); },
         [] { return long(TheTmcData->Extent(0)); }},
        {"TMC repetition", TmcFields::Repetition, TmcFields::Repetition,
         [](long v) { TheTmcData->SetRepetition(0, uint8_t(v)); }, [] { return long(TheTmcData->Repetition(0)); }},
        {"TMC LTN", TmcSystemFields::Ltn, TmcSystemFields::Ltn, [](long v) { TheTmcData->SetLtn(uint8_t(v)); },
         [] { return long(TheTmcData->Ltn()); }},
        {"TMC SID", TmcSystemFields::Sid, TmcSystemFields::Sid, [](long v) { TheTmcData->SetSid(uint8_t(v)); },
         [] { return long(TheTmcData->Sid()); }},
        {"RT rotation time", RtFields::RotationTime, RtFields::RotationTime,
         [](long v) { TheRtData->SetRotationTime(0, int16_t(v)); }, [] { return long(TheRtData->RotationTime(0)); }},
        {"PSN rotation time", Psn::RotationTime, Psn::RotationTime,
         [&pages](long v) { pages.SetRotationTime(0, 0, int16_t(v)); }, [&pages] { return long(pages.RotationTime(0, 0)); }},
        {"PSN scroll", Psn::Scroll, Psn::Scroll, [&pages](long v) { pages.SetScrollTime(uint8_t(v)); },
         [&pages] { return long(pages.ScrollTime()); }},
        {"PSN plan hour", Plan::Hour, Plan::Hour, [&pages](long v) { pages.SetHour(0, uint8_t(v)); },
         [&pages] { return long(pages.Hour(0)); }},
        {"PSN plan minute", Plan::Minute, Plan::Minute, [&pages](long v) { pages.SetMinute(0, uint8_t(v)); },
         [&pages] { return long(pages.Minute(0)); }},
        {"PSN plan day", Plan::Day, Plan::Day, [date](long v) { date(v, v ? 1 : 0, v ? 2000 : 0); },
         [&pages] { return long(pages.Day(0)); }},
        // A date has its day and its month, or neither (month 0 is a date without a day).
        {"PSN plan month", Plan::Month, Plan::Month, [date](long v) { date(v ? 1 : 0, v, 2000); },
         [&pages] { return long(pages.Month(0)); }},
        {"PSN plan year", Plan::Year, Plan::ShownYear, [date](long v) { date(1, 1, v); },
         [&pages] { return long(pages.Year(0)); }},
        {"PSN plan page", Plan::Page, page, [&pages](long v) { pages.SetPage(0, uint8_t(v)); },
         [&pages] { return long(pages.Page(0)); }},
        {"PIN day", PinFields::Day, PinFields::Day, [](long v) { ThePinData->SetMonthDay(0, int16_t(v)); },
         [] { return long(ThePinData->MonthDay(0)); }},
        {"PIN hour", PinFields::Hour, PinFields::Hour, [pinTime](long v) { ThePinData->SetTime(0, pinTime(v, 0)); },
         [] { return long(ThePinData->Time(0).hour); }},
        {"PIN minute", PinFields::Minute, PinFields::Minute, [pinTime](long v) { ThePinData->SetTime(0, pinTime(0, v)); },
         [] { return long(ThePinData->Time(0).minute); }},
        {"PIN programme type", PinFields::ProgramType, PinFields::ProgramType,
         [](long v) { ThePinData->SetProgramType(0, int32_t(v)); }, [] { return long(ThePinData->ProgramType(0)); }},
        // No setter: the rotation time comes into the record from a file, written plainly.
        {"IH rotation time", IhFields::RotationTime, IhFields::RotationTime,
         [&files](long v) {
             files.write("[Ih Pages]\nPage00=" + std::to_string(v) + ";;;Page00.txt\n");
             OpenAsTheMainWindowDoes();
         },
         [] { return long(TheIhData->RotationTime(0)); }},
        {"group repetitions", GroupsFields::Repetitions, GroupsFields::Repetitions,
         [](long v) { TheGroupsData->SetRepetitions(0, int16_t(v)); }, [] { return long(TheGroupsData->Repetitions(0)); }},
        {"EON PI", EonFields::Pi, EonFields::Pi, [](long v) { TheEonData->SetPi(int32_t(v), 0); },
         [] { return long(TheEonData->Pi(0)); }},
        {"EON PIN", EonFields::Pin, EonFields::Pin, [](long v) { TheEonData->SetPin(int32_t(v), 0); },
         [] { return long(TheEonData->Pin(0)); }},
        {"EON programme type", EonFields::Pty, EonFields::Pty, [](long v) { TheEonData->SetPty(uint8_t(v), 0); },
         [] { return long(TheEonData->Pty(0)); }},
        {"LI set number", LiFields::Lsn, LiFields::Lsn, [](long v) { TheLiData->SetLsn(int16_t(v)); },
         [] { return long(TheLiData->Lsn()); }},
        {"TDC0 address", Tdc0Fields::Address, Tdc0Fields::Address, [](long v) { TheTdc0Data->SetAddress(0, int16_t(v)); },
         [] { return long(TheTdc0Data->Address(0)); }},
        {"Date PSN", StationFields::DatePsn, StationFields::DatePsn, [&c](long v) { c.SetDatePsn(int16_t(v)); },
         [&c] { return long(c.DatePsn()); }},
        {"Hour PSN", StationFields::HourPsn, StationFields::HourPsn, [&c](long v) { c.SetHourPsn(int16_t(v)); },
         [&c] { return long(c.HourPsn()); }},
        {"CT offset", StationFields::CtOffset, StationFields::CtOffset, [&c](long v) { c.SetCtOffset(int16_t(v)); },
         [&c] { return long(c.CtOffset()); }},
        {"PTY", StationFields::Pty, StationFields::Pty, [&c](long v) { c.SetPty(int16_t(v)); },
         [&c] { return long(c.Pty()); }},
        {"country", StationFields::Country, StationFields::Country, [&c](long v) { c.SetCountry(uint8_t(v)); },
         [&c] { return long(c.Country()); }},
        {"coverage", StationFields::Coverage, StationFields::Coverage, [&c](long v) { c.SetCoverage(int16_t(v)); },
         [&c] { return long(c.Coverage()); }},
        {"programme number", StationFields::ProgramNumber, StationFields::ProgramNumber,
         [&c](long v) { c.SetProgramNum(int16_t(v)); }, [&c] { return long(c.ProgramNum()); }},
        {"ECC", StationFields::Ecc, StationFields::Ecc, [&c](long v) { c.SetEcc(uint8_t(v)); },
         [&c] { return long(c.Ecc()); }},
        {"LIC", StationFields::Lic, StationFields::Lic, [&c](long v) { c.SetLic(uint8_t(v)); },
         [&c] { return long(c.Lic()); }},
    };
}

TEST(FileForm, EachNumberOfTheTablesAtTheEndsOfItsRuleComesBackFromTheFileAsItWent) {
    RecordFiles files;
    CreateRecords();
    for (const Number& n : TableNumbers(files)) {
        for (const long value : {n.ends.min, n.ends.max}) {
            SCOPED_TRACE(n.name + " " + std::to_string(value));
            n.set(value);
            ASSERT_TRUE(SaveAsTheMainWindowDoes());
            files.platform.dialogs.messages.clear();
            OpenAsTheMainWindowDoes();
            EXPECT_EQ(n.get(), value);
            EXPECT_TRUE(files.platform.dialogs.messages.empty())
                << files.platform.dialogs.messages.front().text << "\nsaved as " << n.written.InFile(value);
        }
    }
}

}  // namespace
