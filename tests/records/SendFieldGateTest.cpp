// Every field a send puts on the line, with a value just inside its rule and one just outside
// (below and above its range; a control byte in a text): the inside value goes out exactly in the
// characters the protocol gives it, the outside one is refused by name and nothing goes on the
// line. The limits and the characters are written out here from the protocol, not taken from the
// tables; the walk over every table then makes sure no field the line carries is left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SendOutcome.h"
#include "fakes/ScriptedCoder.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/FieldTables.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/LineGate.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

namespace {

// The protocol's characters: a decimal pair ('0' + v / 10, '0' + v % 10), hexadecimal digits in
// capitals, one decimal digit.
std::string Pair(long v) { return {char('0' + v / 10), char('0' + v % 10)}; }
std::string Hex(long v, int digits) {
    std::string s;
    for (; v > 0 || int(s.size()) < digits; v /= 16) s.insert(s.begin(), "0123456789ABCDEF"[v % 16]);
    return s;
}
std::string Digit(long v) { return std::string(1, char('0' + v)); }

// The records the sends take their values from, made afresh for each value.
struct Station {
    std::unique_ptr<CoderBench> bench = std::make_unique<CoderBench>();
    Station() {
        LinkOk = false;
        CreateRecords();
        LinkOk = true;
        SatelliteLink = false;
        bench->coder.frames.clear();
        bench->messages().clear();
        LastError = 0;
    }
    ~Station() {
        ReleaseRecords();
        bench.reset();
    }
};

// A number field: the protocol's range, where its characters stand in the frame and what they
// are, and how the refusal names it (everything before the value, and what the field takes).
struct NumberCase {
    const char* field;
    const record::FieldRule* rule;  // the table's rule it goes out by (for the walk below)
    long lo, hi;
    bool outsideHeld;  // the record can hold a value beyond the range (a byte's field cannot)
    std::function<void(long)> set;
    std::function<void()> send;
    uint8_t code;
    std::size_t at;
    std::function<std::string(long)> characters;
    const char* named;  // "RT: RT 01 rotation time"
    bool hex;
    const char* takes;  // "0 to 255"
    bool belowHeld = true;  // the record can hold a value below 0 (a byte's field cannot)
};

// A text field: a text it takes and its characters on the line, one holding a control byte and
// the refusal's message.
struct TextCase {
    const char* field;
    const record::FieldRule* rule;
    std::function<void(const std::string&)> set;
    std::function<void()> send;
    uint8_t code;
    std::size_t at;
    std::string inside, onLine, outside;
    const char* refusal;
};

ConfigData& C() { return *TheConfigData; }

// The page the active-page send is asked to make active.
long& PageToActivate() {
    static long page = 0;
    return page;
}

std::vector<NumberCase> Numbers() {
    auto rt = [](long v) { TheRtData->SetRotationTime(1, int16_t(v)); };
    auto psnName = [](long v) {
        ThePsnData->SetActive(1, true);
        ThePsnData->SetRotationTime(1, int16_t(v));
    };
    auto pageName = [](long v) {
        ThePsnPageData->SetActive(1, 1, true);
        ThePsnPageData->SetRotationTime(1, 1, int16_t(v));
    };
    // The programme item number: day * 2048 + hour * 64 + minute in four hexadecimal digits.
    auto pinCode = [](long day, long hour, long minute) { return Hex(day * 2048 + hour * 64 + minute, 4); };
    return {
        // The setters of the rotation times throw for a value beyond the byte: none can be held.
        {"RT rotation time", &RtFields::RotationTime, 0, 255, false, rt, [] { TheRtData->SetOneRds(1); }, command::Rt, 3, Pair,
         "RT: RT 01 rotation time", false, "0 to 255"},
        // A name's rotation time 0 goes out for a name not active: from 1 up for an active one.
        {"PSN rotation time", &psn::Fields::RotationTime, 1, 255, false, psnName, [] { ThePsnData->SetOneRds(1); }, command::Psn, 3,
         Pair, "PSN: PSN 01 rotation time", false, "0 to 255"},
        {"PSN page rotation time", &psn::Fields::RotationTime, 1, 255, false, pageName,
         [] { ThePsnPageData->SetOneRds(1, 1); }, command::PsnPage, 4, Pair, "PSNPage: page 1 PSN 01 rotation time", false,
         "0 to 255"},
        {"active page", &PsnPageData::ActivePage, 0, 15, true, [](long v) { PageToActivate() = v; },
         [] { ThePsnPageData->SetOnePageActive(uint8_t(PageToActivate())); }, command::PsnPageActive, 3, [](long v) { return std::string(1, char('0' + v)); },
         "PSNPageActive: active page", false, "0 to 15"},
        {"plan hour", &psnplan::Fields::Hour, 0, 23, true, [](long v) { ThePsnPageData->SetHour(1, uint8_t(v)); },
         [] { ThePsnPageData->SetOneRdsPlan(1); }, command::PsnPlan, 4, Pair, "PSNPlan: Plan 001 hour", false, "0 to 23", false},
        {"plan minute", &psnplan::Fields::Minute, 0, 59, true, [](long v) { ThePsnPageData->SetMinute(1, uint8_t(v)); },
         [] { ThePsnPageData->SetOneRdsPlan(1); }, command::PsnPlan, 6, Pair, "PSNPlan: Plan 001 minute", false, "0 to 59", false},
        {"plan day", &psnplan::Fields::Day, 0, 31, true, [](long v) {
             ThePsnPageData->SetMonth(1, 1);
             ThePsnPageData->SetDay(1, uint8_t(v));
         },
         [] { ThePsnPageData->SetOneRdsPlan(1); }, command::PsnPlan, 8, Pair, "PSNPlan: Plan 001 day", false, "0 to 31", false},
        {"plan month", &psnplan::Fields::Month, 0, 12, true, [](long v) { ThePsnPageData->SetMonth(1, uint8_t(v)); },
         [] { ThePsnPageData->SetOneRdsPlan(1); }, command::PsnPlan, 10, Pair, "PSNPlan: Plan 001 month", false, "0 to 12", false},
        {"PIN day", &PinFields::Day, 0, 31, true, [](long v) { ThePinData->SetMonthDay(1, int16_t(v)); },
         [] { ThePinData->SetOneRds(1); }, command::Pin, 7,
         [pinCode](long v) { return pinCode(v, ThePinData->Time(1).hour, ThePinData->Time(1).minute); }, "PIN: PIN 01 day",
         false, "0 to 31"},
        {"PIN hour", &PinFields::Hour, 0, 23, true,
         [](long v) { ThePinData->SetTime(1, DateTime{1899, 12, 30, int(v), 7, 0}); }, [] { ThePinData->SetOneRds(1); },
         command::Pin, 7, [pinCode](long v) { return pinCode(ThePinData->MonthDay(1), v, 7); }, "PIN: PIN 01 hour", false,
         "0 to 23"},
        {"PIN minute", &PinFields::Minute, 0, 59, true,
         [](long v) { ThePinData->SetTime(1, DateTime{1899, 12, 30, 5, int(v), 0}); }, [] { ThePinData->SetOneRds(1); },
         command::Pin, 7, [pinCode](long v) { return pinCode(ThePinData->MonthDay(1), 5, v); }, "PIN: PIN 01 minute", false,
         "0 to 59"},
        {"PIN programme type", &PinFields::ProgramType, 0, 31, true, [](long v) { ThePinData->SetProgramType(1, int32_t(v)); },
         [] { ThePinData->SetOneRds(1); }, command::Pin, 5, [](long v) { return Hex(v, 2); },
         "PIN: PIN 01 Program Type", false, "0 to 31"},
        // A country code 0, which the load keeps, goes out as it is.
        {"PI country code", &StationFields::Country, 0, 0xF, true, [](long v) { C().SetCountry(int16_t(v)); },
         [] { C().SetPiRds(); }, command::Pi, 3, [](long v) { return Hex(v, 1); }, "PI: the country code", true, "1 to F", false},
        {"PI coverage", &StationFields::Coverage, 0, 0xF, true, [](long v) { C().SetCoverage(int16_t(v)); },
         [] { C().SetPiRds(); }, command::Pi, 4, [](long v) { return Hex(v, 1); }, "PI: the coverage", true, "0 to F"},
        {"PI programme number", &StationFields::ProgramNumber, 0, 0xFF, true, [](long v) { C().SetProgramNum(int16_t(v)); },
         [] { C().SetPiRds(); }, command::Pi, 5, [](long v) { return Hex(v, 2); }, "PI: the programme number", true, "0 to FF"},
        {"ECC", &StationFields::Ecc, 0, 0xFF, false, [](long v) { C().SetEcc(uint8_t(v)); }, [] { C().SetEccRds(); },
         command::Ecc, 3, [](long v) { return Hex(v, 2); }, "ECC: the ECC", true, "0 to FF"},
        {"LIC", &StationFields::Lic, 0, 0xFF, false, [](long v) { C().SetLic(uint8_t(v)); }, [] { C().SetLicRds(); },
         command::Lic, 3, [](long v) { return Hex(v, 2); }, "LIC: the LIC", true, "0 to FF"},
        {"CT weekday", &StationFields::Weekday, 1, 7, true, [](long v) { C().SetDayOfWeek(int16_t(v)); },
         [] { C().SetCtRds(); }, command::Ct, 9, Digit, "CT: weekday", false, "1 to 7"},
        {"CT Date PSN", &StationFields::DatePsn, 0, 99, true, [](long v) { C().SetDatePsn(int16_t(v)); },
         [] { C().SetCtRds(); }, command::Ct, 14, Pair, "CT: Date PSN", false, "0 to 99"},
        {"CT Hour PSN", &StationFields::HourPsn, 0, 99, true, [](long v) { C().SetHourPsn(int16_t(v)); },
         [] { C().SetCtRds(); }, command::Ct, 16, Pair, "CT: Hour PSN", false, "0 to 99"},
        {"CT offset", &StationFields::CtOffset, -24, 24, true, [](long v) { C().SetCtOffset(int16_t(v)); },
         [] { C().SetCtRds(); }, command::Ct, 18, [](long v) { return Pair(v + 24); }, "CT: CT Offset in half hours", false,
         "-24 to 24"},
        {"LI set number", &LiFields::Lsn, 0, 0xFFF, true, [](long v) { TheLiData->SetLsn(int16_t(v)); },
         [] { TheLiData->SetOneRds(); }, command::Li, 6, [](long v) { return Hex(v, 3); }, "LI: the linkage set number", true,
         "0 to FFF"},
        {"EON programme type", &EonFields::Pty, 0, 31, true, [](long v) { TheEonData->SetPty(uint8_t(v), 1); },
         [] { TheEonData->SetOneRds(1); }, command::Eon, 13, [](long v) { return Hex(v, 2); },
         "EON: EON network 1 programme type", false, "0 to 31", false},
        {"EON PIN", &EonFields::Pin, 0, 0xFFFF, true, [](long v) { TheEonData->SetPin(int32_t(v), 1); },
         [] { TheEonData->SetOneRds(1); }, command::Eon, 15, [](long v) { return Hex(v, 4); }, "EON: EON network 1 PIN", true,
         "0 to FFFF"},
        {"EON PI", &EonFields::Pi, 0, 0xFFFF, true, [](long v) { TheEonData->SetPi(int32_t(v), 1); },
         [] { TheEonData->SetOneRds(1); }, command::Eon, 43, [](long v) { return Hex(v, 4); }, "EON: EON network 1 PI", true,
         "0 to FFFF"},
        {"TMC event", &TmcFields::Events, 0, 2047, true, [](long v) { TheTmcData->SetEvents(1, int16_t(v)); },
         [] { TheTmcData->SetOneRds(1); }, command::Tmc, 3, [](long v) { return Hex(v, 3); }, "TMC: TMC message 01 event",
         false, "0 to 2047"},
        {"TMC location", &TmcFields::Location, 0, 65535, true, [](long v) { TheTmcData->SetLocation(1, int32_t(v)); },
         [] { TheTmcData->SetOneRds(1); }, command::Tmc, 6, [](long v) { return Hex(v, 4); },
         "TMC: TMC message 01 location", false, "0 to 65535"},
        {"TMC extent", &TmcFields::Extent, 0, 7, true, [](long v) { TheTmcData->SetExtent(1, uint8_t(v)); },
         [] { TheTmcData->SetOneRds(1); }, command::Tmc, 11, [](long v) { return Hex(v, 1); }, "TMC: TMC message 01 extent",
         false, "0 to 7", false},
        {"TMC duration", &TmcFields::Duration, 0, 7, true, [](long v) { TheTmcData->SetDuration(1, uint8_t(v)); },
         [] { TheTmcData->SetOneRds(1); }, command::Tmc, 13, [](long v) { return Hex(v, 1); },
         "TMC: TMC message 01 duration", false, "0 to 7", false},
        {"TMC repetition", &TmcFields::Repetition, 0, 15, true, [](long v) { TheTmcData->SetRepetition(1, uint8_t(v)); },
         [] { TheTmcData->SetOneRds(1); }, command::Tmc, 14, [](long v) { return Hex(v, 1); },
         "TMC: TMC message 01 repetition", false, "0 to 15", false},
        // The setters keep these to their six bits: a value beyond them cannot be held.
        {"TMC location table number", &TmcSystemFields::Ltn, 0, 63, false, [](long v) { TheTmcData->SetLtn(uint8_t(v)); },
         [] { TheTmcData->SetOneSystemRds(); }, command::TmcSystem, 3, [](long v) { return Hex(v, 2); }, "", false, ""},
        {"TMC service identifier", &TmcSystemFields::Sid, 0, 63, false, [](long v) { TheTmcData->SetSid(uint8_t(v)); },
         [] { TheTmcData->SetOneSystemRds(); }, command::TmcSystem, 5, [](long v) { return Hex(v, 2); }, "", false, ""},
    };
}

TEST(SendFieldGate, EachNumberGoesOutInsideItsRuleAndIsRefusedByNameOutside) {
    for (const NumberCase& c : Numbers()) {
        for (long v : {c.lo - 1, c.lo, c.hi, c.hi + 1}) {
            const bool inside = v >= c.lo && v <= c.hi;
            if (!inside && !c.outsideHeld) continue;
            if (v < 0 && !c.belowHeld) continue;
            if (v < 0 && c.rule == &PsnPageData::ActivePage) continue;  // the page asked for is a byte
            SCOPED_TRACE(std::string(c.field) + " " + std::to_string(v));
            Station s;
            CoderBench& bench = *s.bench;
            c.set(v);
            c.send();
            if (inside) {
                ExpectSentOrRefusedByName(bench, nullptr);
                if (bench.coder.frames.size() != 1u) continue;
                const Bytes& f = bench.coder.frames[0];
                EXPECT_EQ(f[1], c.code);
                const std::string chars = c.characters(v);
                ASSERT_LE(c.at + chars.size(), f.size());
                EXPECT_EQ(std::string(f.begin() + long(c.at), f.begin() + long(c.at + chars.size())), chars);
            } else {
                std::string written = c.hex ? (v < 0 ? "-" + Hex(-v, 1) : Hex(v, 1)) : std::to_string(v);
                const std::string said = std::string(c.named) + " " + written + " is outside " + c.takes + ", nothing sent.";
                ExpectSentOrRefusedByName(bench, said.c_str());
            }
        }
    }
}

std::vector<TextCase> Texts() {
    const std::string control = "AB\x01" "CD";
    return {
        {"RT text", &RtFields::Text, [](const std::string& t) { TheRtData->SetData(1, t); }, [] { TheRtData->SetOneRds(1); },
         command::Rt, 5, std::string(63, 'R') + "\xE9", std::string(63, 'R') + "\xE9", std::string(63, 'R') + "\x7F",
         "RT: RT 01 text \"RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR<127>\" holds the character 7F at 64; "
         "the field takes 64 characters of the line's code page, no control characters, nothing sent."},
        {"PSN name", &psn::Fields::Name,
         [](const std::string& t) {
             ThePsnData->SetActive(1, true);
             ThePsnData->SetData(1, t);
         },
         [] { ThePsnData->SetOneRds(1); }, command::Psn, 5, "RADIO 1 ", "RADIO 1 ", "RADIO\x1B" "1 ",
         "PSN: PSN 01 name \"RADIO<27>1 \" holds the character 1B at 6; the field takes 8 characters of the line's code page, no control characters, "
         "nothing sent."},
        {"PTYN name", &PtynFields::Name, [](const std::string& t) { ThePtynData->SetPtyn(t, 3); },
         [] { ThePtynData->SetOneRds(3); }, command::Ptyn, 3, "NEWS", "NEWS    ", "NE\x81WS",
         "PTYN: PTY 03 name \"NE\x81WS   \" holds the character 81 at 3; the field takes at most 8 characters of the line's code page, no control characters, "
         "nothing sent."},
        {"EON name", &EonFields::Psn, [](const std::string& t) { TheEonData->SetPsn(t, 1); },
         [] { TheEonData->SetOneRds(1); }, command::Eon, 3, "OTHER FM", "OTHER FM", "OTHER\tFM",
         "EON: EON network 1 name \"OTHER<TAB>FM\" holds the character 09 at 6; the field takes at most 8 characters of the line's code page, no "
         "control characters, nothing sent."},
        {"coder address", &StationFields::Address,
         [](const std::string& t) { C().SetPresetPassword(t); },
         [] {
             record::LineGate gate("Address", "the");
             record::SendAddress(gate.Text(StationFields::Address, C().AddressCode(false)), false);
         },
         command::Address, 3, "AB", "AB   ", control,
         "Address: the address \"AB<1>CD\" holds the character 01 at 3; the field takes at most 5 characters of the line's "
         "code page, no control characters, nothing sent."},
    };
}

TEST(SendFieldGate, EachTextGoesOutInItsFormAndOneWithAControlByteIsRefusedByName) {
    for (const TextCase& c : Texts()) {
        for (bool inside : {true, false}) {
            SCOPED_TRACE(std::string(c.field) + (inside ? " inside" : " with a control byte"));
            Station s;
            CoderBench& bench = *s.bench;
            c.set(inside ? c.inside : c.outside);
            c.send();
            if (!inside) {
                ExpectSentOrRefusedByName(bench, c.refusal);
                continue;
            }
            ExpectSentOrRefusedByName(bench, nullptr);
            if (bench.coder.frames.size() != 1u) continue;
            const Bytes& f = bench.coder.frames[0];
            EXPECT_EQ(f[1], c.code);
            EXPECT_EQ(std::string(f.begin() + long(c.at), f.begin() + long(c.at + c.onLine.size())), c.onLine);
        }
    }
}

// Every field of every table that the line carries is among the cases above, or carried by
// another field that is (said below), or by a frame the record builds by its own rules.
TEST(SendFieldGate, EveryFieldTheLineCarriesIsSentInsideAndOutsideItsRule) {
    std::set<const record::FieldRule*> covered;
    for (const NumberCase& c : Numbers()) covered.insert(c.rule);
    for (const TextCase& c : Texts()) covered.insert(c.rule);
    const std::set<std::string> elsewhere = {
        // Flags: on or off is all a flag holds, and every value of it goes out.
        // (Listed by the walk below by their kind.)
        // The plan's year goes out as the last two digits of any year; the page by the plan's
        // page count (PlanPageTakesThePagesOfTheList).
        "psnplan::Fields year", "psnplan::Fields PSN Page",
        // A plan date's day and month as its date holds them go out as the entry's day and month.
        "psnplan::Fields day", "psnplan::Fields month",
        // A PIN's given day is a day within a month, one of the days the day field carries.
        "PinFields day",
        // The AF lists go out as codes their records build by the frequencies' rules, leaving out
        // and saying what has no code (SendShortfall); the EON entry's codes likewise.
        "AfAFields FM frequency code", "AfAFields offset frequency code", "AfAFields LF/MF frequency code",
        "AfBFields main frequency code", "AfBFields frequency code", "EonFields FM frequency code",
        "EonFields LF/MF frequency code",
        // The TDC payloads, refused whole by RefuseValue (TdcDataTest); the in-house page and its
        // rotation time go out in 17 frames (IhDataTest).
        "Tdc0Fields address", "Tdc0Fields command", "TdcFields command", "IhFields rotation time", "IhFields page",
        // The immediate commands and the groups, sent by their windows (TaPtyMsFormTest, EditGroupsFormTest).
        "StationFields PTY", "GroupsFields repetitions", "StationFields DI"};
    for (const record::FieldTable& table : record::EveryTable)
        for (const record::FieldRule* f : table.fields) {
            if (!f->line.onLine || f->kind == record::FieldKind::Flag || covered.count(f)) continue;
            const std::string name = std::string(table.name) + " " + f->name;
            EXPECT_TRUE(elsewhere.count(name)) << name << " goes on the line but no case sends it";
        }
}

}  // namespace
