// The limits the coder's protocol fixes, written out as the numbers the protocol gives, against
// the tables of fields every path takes its rules from and against the forms the link's frames
// use. Every other test of the boxes, the file and the coder computes its limits from the tables,
// so a wrong table passes them all: here it fails.
#include <gtest/gtest.h>

#include <string>

#include "link/CommandTable.h"
#include "link/LineForms.h"
#include "link/LinkCodes.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/FieldRules.h"
#include "records/FieldTables.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

namespace {

using record::FieldKind;
using record::FieldRule;

struct Limit {
    const char* field;
    const FieldRule& rule;
    FieldKind kind;
    long min, max;  // a number's range; a text's shortest and longest length
    int width;      // a number's digits, a text's characters
};

// Each field of each record's table: what the coder takes.
const Limit Limits[] = {
    // Radiotext: a rotation time of one byte, 64 characters.
    {"RT rotation time", RtFields::RotationTime, FieldKind::Number, 0, 255, 3},
    {"RT text", RtFields::Text, FieldKind::Tail, 64, 64, 64},
    // Programme service names (the list and the pages): the same byte, 8 characters.
    {"PSN rotation time", psn::Fields::RotationTime, FieldKind::Number, 0, 255, 3},
    {"PSN name", psn::Fields::Name, FieldKind::Tail, 8, 8, 8},
    {"PTYN name", PtynFields::Name, FieldKind::Text, 0, 8, 8},
    // The PI code's four hexadecimal digits: the country code one (1 to F), the coverage one,
    // the programme number two; ECC and LIC two each.
    {"PI country code", StationFields::Country, FieldKind::Hex, 1, 0xF, 1},
    {"PI coverage", StationFields::Coverage, FieldKind::Hex, 0, 0xF, 1},
    {"PI programme number", StationFields::ProgramNumber, FieldKind::Hex, 0, 0xFF, 2},
    {"ECC", StationFields::Ecc, FieldKind::Hex, 0, 0xFF, 2},
    {"LIC", StationFields::Lic, FieldKind::Hex, 0, 0xFF, 2},
    // The clock time: the PSN numbers as two decimal digits, the offset in half hours.
    {"CT date PSN", StationFields::DatePsn, FieldKind::Number, 0, 99, 2},
    {"CT hour PSN", StationFields::HourPsn, FieldKind::Number, 0, 99, 2},
    {"CT offset", StationFields::CtOffset, FieldKind::Number, -24, 24, 3},
    // The 32 programme types of RDS.
    {"PTY", StationFields::Pty, FieldKind::Number, 0, 31, 2},
    {"coder address", StationFields::Address, FieldKind::Text, 0, 5, 5},
    // PIN: day in five bits, hour, minute, programme type.
    {"PIN day", PinFields::Day, FieldKind::Number, 0, 31, 2},
    {"PIN given day", PinFields::GivenDay, FieldKind::Number, 1, 31, 2},
    {"PIN hour", PinFields::Hour, FieldKind::Number, 0, 23, 2},
    {"PIN minute", PinFields::Minute, FieldKind::Number, 0, 59, 2},
    {"PIN programme type", PinFields::ProgramType, FieldKind::Number, 0, 31, 2},
    // The PSN plan entry.
    {"plan hour", psnplan::Fields::Hour, FieldKind::Number, 0, 23, 2},
    {"plan minute", psnplan::Fields::Minute, FieldKind::Number, 0, 59, 2},
    {"plan day", psnplan::Fields::Day, FieldKind::Number, 0, 31, 2},
    {"plan month", psnplan::Fields::Month, FieldKind::Number, 0, 12, 2},
    {"plan year on the line", psnplan::Fields::LineYear, FieldKind::Number, 0, 99, 2},
    {"plan page (four bits)", psnplan::Fields::Page, FieldKind::Number, 0, 15, 2},
    {"active page", PsnPageData::ActivePage, FieldKind::Number, 0, 15, 2},
    // AF codes: FM channels 1 to 204 (87.6 to 107.9 MHz), LF/MF 1 to 135.
    {"AF A FM code", AfAFields::FmCode, FieldKind::Number, 1, 204, 3},
    {"AF A LF/MF code", AfAFields::LfMfCode, FieldKind::Number, 1, 135, 3},
    {"AF B main code", AfBFields::Main, FieldKind::Number, 1, 204, 3},
    {"AF B code", AfBFields::Frequency, FieldKind::Number, 1, 204, 3},
    // EON: the name, PI and PIN of four hexadecimal digits, the programme type, the codes.
    {"EON name", EonFields::Psn, FieldKind::Text, 0, 8, 8},
    {"EON PI", EonFields::Pi, FieldKind::Hex, 0, 0xFFFF, 4},
    {"EON PIN", EonFields::Pin, FieldKind::Hex, 0, 0xFFFF, 4},
    {"EON programme type", EonFields::Pty, FieldKind::Number, 0, 31, 2},
    {"EON FM code", EonFields::FmCode, FieldKind::Number, 0, 204, 3},
    {"EON LF/MF code", EonFields::LfMfCode, FieldKind::Number, 1, 135, 3},
    // LI: the linkage set number in three hexadecimal digits.
    {"LI set number", LiFields::Lsn, FieldKind::Hex, 0, 0xFFF, 3},
    {"LI LA flag", LiFields::La, FieldKind::Flag, 0, 1, 1},
    // Groups: repetitions in two hexadecimal digits.
    {"group repetitions", GroupsFields::Repetitions, FieldKind::Number, 0, 255, 3},
    // TDC: a sub-channel address of 12 bits, commands of 20 and 32 bits.
    {"TDC address", Tdc0Fields::Address, FieldKind::Hex, 0, 0xFFF, 3},
    {"TDC sub-channel command", Tdc0Fields::Command, FieldKind::Text, 20, 20, 20},
    {"TDC channel command", TdcFields::Command, FieldKind::Text, 32, 32, 32},
    // IH: a rotation time of four decimal digits, a page of 2048 characters.
    {"IH rotation time", IhFields::RotationTime, FieldKind::Number, 0, 9999, 4},
    {"IH page", IhFields::Page, FieldKind::Text, 2048, 2048, 2048},
    // TMC messages: location 16 bits, event 11 bits, duration and extent 3 bits, repetition 4.
    {"TMC location", TmcFields::Location, FieldKind::Number, 0, 65535, 5},
    {"TMC event", TmcFields::Events, FieldKind::Number, 0, 2047, 4},
    {"TMC duration", TmcFields::Duration, FieldKind::Number, 0, 7, 1},
    {"TMC extent", TmcFields::Extent, FieldKind::Number, 0, 7, 1},
    {"TMC repetition", TmcFields::Repetition, FieldKind::Number, 0, 15, 2},
    // TMC system: location table number and service identifier, six bits each.
    {"TMC location table number", TmcSystemFields::Ltn, FieldKind::Number, 0, 63, 2},
    {"TMC service identifier", TmcSystemFields::Sid, FieldKind::Number, 0, 63, 2},
};

TEST(ProtocolLimits, EachTableStatesWhatTheCoderTakes) {
    for (const Limit& l : Limits) {
        SCOPED_TRACE(l.field);
        EXPECT_EQ(l.rule.kind, l.kind);
        EXPECT_EQ(l.rule.min, l.min);
        EXPECT_EQ(l.rule.max, l.max);
        EXPECT_EQ(l.rule.width, l.width);
    }
}

// The forms the link's frames give the fields, and that the frame sizes leave room for exactly:
// STX, code and sub-index, the payload, ETX and the check byte.
TEST(ProtocolLimits, TheLinkFormsFillTheFrames) {
    struct Form {
        const char* name;
        const line::Form& form;
        std::size_t width;
        long min, max;  // a number's values; 0 and 0 for a text
        bool filled;    // a shorter text is filled with blanks
    } forms[] = {
        {"decimal pair", line::DecimalPair, 2, 0, 255, false},
        {"IH rotation time", line::IhRotation, 4, 0, 9999, false},
        {"RT text", line::RtText, 64, 0, 0, true},
        {"PSN name", line::PsnName, 8, 0, 0, true},
        {"PTYN name", line::PtynName, 8, 0, 0, true},
        {"coder address", line::Address, 5, 0, 0, true},
        {"IH page", line::IhPage, 2048, 0, 0, true},
        {"TDC data", line::TdcData, 8, 0, 0, false},
        {"EON entry", line::EonEntry, 45, 0, 0, false},
        {"TMC system", line::TmcSystem, 8, 0, 0, false},
        {"TMC message", line::TmcMessage, 12, 0, 0, false},
        {"EON name", line::EonName, 8, 0, 0, true},
        {"IH block", line::IhBlock, 128, 0, 0, true},
        {"sub-index", line::SubIndex, 1, 0, 255, false},
        {"flag", line::Flag, 1, 0, 1, false},
        {"digit", line::Digit, 1, 0, 9, false},
        {"two digits", line::TwoDigits, 2, 0, 99, false},
        {"CT offset: half hours + 24 as a decimal pair", line::CtOffset, 2, -24, 231, false},
        {"IH page number", line::IhPageNumber, 3, 0, 0xFFF, false},
        {"PSN page character", line::PageCharacter, 1, 0, 15, false},
        {"LI set number", line::LiSetNumber, 3, 0, 0xFFF, false},
        {"PIN index: sub-index and one hexadecimal digit", line::PinIndex, 2, 0, 0xFFF, false},
        {"PIN code", line::PinCode, 4, 0, 0xFFFF, false},
        {"PIN day: five bits", line::PinDay, 4, 0, 31, false},
        {"PIN hour: five bits", line::PinHour, 4, 0, 31, false},
        {"PIN minute: six bits", line::PinMinute, 4, 0, 63, false},
        {"PIN index: the digit above the sub-index", line::PinIndexHigh, 1, 0, 0xF, false},
        {"list size: two hexadecimal digits", line::ListSize, 2, 0, 0xFF, false},
        {"IH list size: three hexadecimal digits", line::IhListSize, 3, 0, 0xFFF, false},
        {"PSN page list size: one hexadecimal digit", line::PageListSize, 1, 0, 0xF, false},
        {"PI country code", line::PiCountry, 1, 0, 0xF, false},
        {"PI coverage", line::PiCoverage, 1, 0, 0xF, false},
        {"PI programme number", line::PiProgramme, 2, 0, 0xFF, false},
        {"DI", line::DiCode, 1, 0, 0xF, false},
        {"ECC", line::EccCode, 2, 0, 0xFF, false},
        {"LIC", line::LicCode, 2, 0, 0xFF, false},
        {"PTY (and the PIN's programme type)", line::PtyCode, 2, 0, 0xFF, false},
        {"PTYN sub-index: the 32 programme types", line::PtynIndex, 1, 0, 31, false},
        {"AF code", line::AfCode, 2, 0, 0xFF, false},
        {"group repetitions", line::Repetitions, 2, 0, 0xFF, false},
        {"plan page", line::PlanPage, 2, 0, 0xFF, false},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.form.width, f.width);
        EXPECT_EQ(f.form.min, f.min);
        EXPECT_EQ(f.form.max, f.max);
        EXPECT_EQ(f.form.Filled(), f.filled);
        if (f.filled) {
            EXPECT_EQ(f.form.fill, ' ');
        }
    }
    struct Frame {
        const char* name;
        int code;
        std::size_t payload;
        int size;
    } frames[] = {
        {"RT: rotation time and text", command::Rt, line::DecimalPair.width + line::RtText.width, 71},
        {"PSN: rotation time and name", command::Psn, line::DecimalPair.width + line::PsnName.width, 15},
        {"PSN page: page, rotation time and name", command::PsnPage, 1 + line::DecimalPair.width + line::PsnName.width, 16},
        {"PTYN", command::Ptyn, line::PtynName.width, 13},
        {"address", command::Address, line::Address.width, 10},
        {"TDC: flag and data", command::Tdc, 1 + line::TdcData.width, 14},
        {"IH block: page number and 128 characters", command::Ih, 3 + line::IhPage.width / 16, 136},
        {"EON", command::Eon, line::EonEntry.width, 50},
        {"TMC system", command::TmcSystem, line::TmcSystem.width, 13},
        {"TMC message", command::Tmc, line::TmcMessage.width, 17},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(ReplySize(f.code), f.size);
        EXPECT_EQ(3 + f.payload + 2, std::size_t(f.size));
    }
    EXPECT_EQ(command::IhClosingFrameSize, 3 + 3 + int(line::IhRotation.width) + 2);
    // The programme item number: day * 2048 + hour * 64 + minute.
    EXPECT_EQ(line::PinDay.shift, 11);
    EXPECT_EQ(line::PinHour.shift, 6);
    EXPECT_EQ(line::PinMinute.shift, 0);
    EXPECT_EQ(line::Packed(line::PinDay, 31) + line::Packed(line::PinHour, 23) + line::Packed(line::PinMinute, 59), 0xFDFB);
    EXPECT_EQ(line::Unpacked(line::PinDay, 0xFDFB), 31);
    EXPECT_EQ(line::Unpacked(line::PinHour, 0xFDFB), 23);
    EXPECT_EQ(line::Unpacked(line::PinMinute, 0xFDFB), 59);
    EXPECT_FALSE(line::NotOnLine.onLine);
}

// The places of the fields in the frames: STX, code and sub-index before them, ETX and the check
// byte behind; an AF list of 26 codes; a plan entry of an enable flag, five values of two digits,
// seven weekday flags and a page; the EON entry's fields at the characters the coder reads them.
TEST(ProtocolLimits, TheFieldsStandWhereTheCoderReadsThem) {
    EXPECT_EQ(line::StxAt, 0u);
    EXPECT_EQ(line::CodeAt, 1u);
    EXPECT_EQ(line::SubIndexAt, 2u);
    EXPECT_EQ(line::FrameHeader, 3u);
    EXPECT_EQ(line::FrameTrailer, 2u);
    EXPECT_EQ(line::EtxFromEnd, 2u);
    // The error frame after a NAK: STX, 0, the error number, ETX, the check byte.
    EXPECT_EQ(line::ErrorFrameSize, 5u);
    EXPECT_EQ(line::ErrorNumberAt, 2u);
    // An in-house page's closing frame: sub-index 1 when sent, 0 when asked for.
    EXPECT_EQ(line::IhClosingSend, 1);
    EXPECT_EQ(line::IhClosingRequest, 0);
    // The groups: 0A to 15A, then 0B to 15B.
    EXPECT_EQ(line::GroupTypes, 16);
    EXPECT_EQ(line::After(line::FrameHeader), 3u);
    // The PIN frame: high digit at 3, issued flag at 4, programme type at 5, code at 7 to 10.
    EXPECT_EQ(line::After(line::FrameHeader, line::PinIndexHigh), 4u);
    EXPECT_EQ(line::After(line::FrameHeader, line::PinIndexHigh, line::Flag), 5u);
    EXPECT_EQ(line::After(line::FrameHeader, line::PinIndexHigh, line::Flag, line::PtyCode), 7u);
    EXPECT_EQ(line::AfCodeCount, 26u);
    EXPECT_EQ(AfAData::CodeCount, 26);
    EXPECT_EQ(AfBData::CodeCount, 26);
    EXPECT_EQ(line::PlanTwoDigitValues, 5u);
    EXPECT_EQ(line::PlanWeekdays, 7u);
    EXPECT_EQ(line::PlanValues, 14u);
    EXPECT_EQ(ReplySize(command::Af), 3 + 26 * 2 + 2);
    EXPECT_EQ(ReplySize(command::PsnPlan), 3 + 1 + 5 * 2 + 7 + 2 + 2);
    EXPECT_EQ(ReplySize(command::Pin), 3 + 1 + 1 + 2 + 4 + 2);
    EXPECT_EQ(ReplySize(command::Li), 3 + 3 + 3 + 2);
    // The EON entry: name 0-7, TP 8, TA 9, programme type 10-11, PIN 12-15, eleven FM codes and
    // one LF/MF code 16-39, PI 40-43, enable 44.
    EXPECT_EQ(EonFields::AfACodes, 2u);
    EXPECT_EQ(EonFields::AfBFmCodes, 9u);
    EXPECT_EQ(EonFields::FmCodes, 11u);
    EXPECT_EQ(EonFields::TpAt, 8u);
    EXPECT_EQ(EonFields::TaAt, 9u);
    EXPECT_EQ(EonFields::PtyAt, 10u);
    EXPECT_EQ(EonFields::PinAt, 12u);
    EXPECT_EQ(EonFields::CodesAt, 16u);
    EXPECT_EQ(EonFields::PiAt, 40u);
    EXPECT_EQ(EonFields::EnableAt, 44u);
}

// Each field the link carries goes out in the form the protocol gives it, and takes no more than
// the form carries: a text no longer than its form (an RT text of fewer characters would be
// filled with blanks), a number within the values its characters carry.
TEST(ProtocolLimits, EachFieldGoesOutInItsForm) {
    struct Goes {
        const char* field;
        const FieldRule& rule;
        const line::Form& form;
    } goes[] = {
        {"RT rotation time", RtFields::RotationTime, line::DecimalPair},
        {"RT text", RtFields::Text, line::RtText},
        {"PSN rotation time", psn::Fields::RotationTime, line::DecimalPair},
        {"PSN name", psn::Fields::Name, line::PsnName},
        {"PTYN name", PtynFields::Name, line::PtynName},
        {"coder address", StationFields::Address, line::Address},
        {"CT date PSN", StationFields::DatePsn, line::DecimalPair},
        {"CT hour PSN", StationFields::HourPsn, line::DecimalPair},
        {"IH rotation time", IhFields::RotationTime, line::IhRotation},
        {"IH page", IhFields::Page, line::IhPage},
        {"CT offset", StationFields::CtOffset, line::CtOffset},
        {"PIN day", PinFields::Day, line::PinDay},
        {"PIN given day", PinFields::GivenDay, line::PinDay},
        {"PIN hour", PinFields::Hour, line::PinHour},
        {"PIN minute", PinFields::Minute, line::PinMinute},
        {"LI set number", LiFields::Lsn, line::LiSetNumber},
        {"EON name", EonFields::Psn, line::EonName},
        {"active page", PsnPageData::ActivePage, line::PageCharacter},
        {"plan hour", psnplan::Fields::Hour, line::TwoDigits},
        {"plan minute", psnplan::Fields::Minute, line::TwoDigits},
        {"plan day", psnplan::Fields::Day, line::TwoDigits},
        {"plan month", psnplan::Fields::Month, line::TwoDigits},
        {"plan year on the line", psnplan::Fields::LineYear, line::TwoDigits},
    };
    for (const auto& g : goes) {
        SCOPED_TRACE(g.field);
        EXPECT_EQ(g.rule.line.width, g.form.width);
        EXPECT_EQ(g.rule.line.fill, g.form.fill);
        EXPECT_EQ(g.rule.line.min, g.form.min);
        EXPECT_EQ(g.rule.line.max, g.form.max);
        EXPECT_EQ(g.rule.line.shift, g.form.shift);
        EXPECT_TRUE(record::FitsLine(g.rule));
    }
    // The frames the TMC record builds: the digits of each field, in the frame's order.
    const std::size_t messageDigits[] = {3, 4, 1, 1, 1, 1, 1};  // event, location, direction, extent, diversion, duration, repetition
    for (std::size_t i = 0; i < std::size(TmcFields::Line); ++i) EXPECT_EQ(TmcFields::Line[i]->line.width, messageDigits[i]) << i;
    // The EON entry the record builds: PI and PIN four hexadecimal digits, the programme type two.
    EXPECT_EQ(EonFields::Pi.line.width, 4u);
    EXPECT_EQ(EonFields::Pin.line.width, 4u);
    EXPECT_EQ(EonFields::Pty.line.width, 2u);
    const std::size_t systemDigits[] = {2, 2, 1, 1, 1, 1};  // LTN, SID, the four flags
    for (std::size_t i = 0; i < std::size(TmcSystemFields::All); ++i)
        EXPECT_EQ(TmcSystemFields::All[i]->line.width, systemDigits[i]) << i;
    // The TDC payloads: a sub-channel's address in three hexadecimal digits and its 20 bits in
    // five; a channel's 32 bits in eight.
    EXPECT_EQ(Tdc0Fields::Address.line.width, 3u);
    EXPECT_EQ(Tdc0Fields::Command.line.width, 5u);
    EXPECT_EQ(TdcFields::Command.line.width, 8u);
}

// The one check of the tables goes over every record's table, and each table there holds every
// field above: a field listed here but left out of its table's list would escape the check.
TEST(ProtocolLimits, TheOneCheckOfTheTablesHoldsEveryField) {
    auto checked = [](const FieldRule* rule) {
        for (const record::FieldTable& table : record::EveryTable)
            for (const FieldRule* f : table.fields)
                if (f == rule) return true;
        return false;
    };
    for (const Limit& l : Limits) EXPECT_TRUE(checked(&l.rule)) << l.field;
    for (const FieldRule* rule : {&TmcFields::Direction, &TmcFields::Diversion, &TmcSystemFields::Urban, &EonFields::Ta,
                                  &psn::Fields::ScrollFrom, &psn::Fields::ScrollText, &IhFields::FileName,
                                  &AfBFields::Description, &StationFields::Burst, &PinFields::Time, &psnplan::Fields::Date})
        EXPECT_TRUE(checked(rule)) << rule->name;
    // Every field there states its form on the line and fits it (the build already refuses
    // anything else; here a failure names the field).
    for (const record::FieldTable& table : record::EveryTable)
        for (const FieldRule* f : table.fields) {
            EXPECT_TRUE(record::StatesLine(*f)) << table.name << " " << f->name;
            EXPECT_TRUE(record::FitsLine(*f)) << table.name << " " << f->name;
        }
}

// A rule that takes more than its form carries, or that states none, is refused by FitsLine, which
// the one check of every record's table asks of each field when the program compiles.
TEST(ProtocolLimits, ARuleBeyondItsFormDoesNotFit) {
    EXPECT_FALSE(record::FitsLine(RtFields::RotationTime.UpTo(256)));
    EXPECT_TRUE(record::FitsLine(RtFields::RotationTime.UpTo(200)));
    FieldRule longer = RtFields::Text;
    longer.max = 65;
    EXPECT_FALSE(record::FitsLine(longer));
    FieldRule shorter = RtFields::Text;
    shorter.min = shorter.max = 32;
    EXPECT_TRUE(record::FitsLine(shorter));
    auto name = [](long length) {
        FieldRule r = psn::Fields::Name;
        r.min = r.max = length;
        r.width = int(length);
        return r;
    };
    FieldRule bits21 = Tdc0Fields::Command;
    bits21.min = bits21.max = bits21.width = 21;
    const struct {
        const char* rule;
        FieldRule changed;
        bool fits;
    } cases[] = {
        {"PIN day 0 to 40 in five bits", PinFields::Day.UpTo(40), false},
        {"PIN day 0 to 32", PinFields::Day.UpTo(32), false},
        {"PIN day 0 to 28", PinFields::Day.UpTo(28), true},
        {"PIN hour 0 to 32", PinFields::Hour.UpTo(32), false},
        {"PIN minute 0 to 64", PinFields::Minute.UpTo(64), false},
        {"LI set number 0 to 1000", LiFields::Lsn.UpTo(0x1000), false},
        {"LI set number 0 to 7FF", LiFields::Lsn.UpTo(0x7FF), true},
        {"PS name of 9 characters", name(9), false},
        {"PS name of 6 characters, filled to 8", name(6), true},
        {"TDC command of 21 bits in five hexadecimal digits", bits21, false},
        {"plan hour 0 to 100 in two digits", psnplan::Fields::Hour.UpTo(100), false},
        {"a rule stating no form", FieldRule{"unstated", FieldKind::Number, 0, 1, 1}, false},
        {"a rule the line does not carry", FieldRule{"own", FieldKind::Number, 0, 100000, 6}.GoesAs(line::NotOnLine), true},
    };
    for (const auto& c : cases) EXPECT_EQ(record::FitsLine(c.changed), c.fits) << c.rule;
}

}  // namespace
