// A coder that holds, in every field of an item of the station and network records, a value the
// field does not take: a number beyond its range (as far as the line's digits carry one), a
// character that is no digit, a flag other than 0 and 1. After the item is read (as Read All reads
// it), the value the record holds is the one Send then puts on the line, and either it is what the
// coder held, or a message of the read names the item, the field and what it is read as (or the
// read took nothing and said why); the send that follows is accepted whole. The cases come from
// the records' field tables: the test knows only where each field stands on the line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/FieldRules.h"
#include "records/LiData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

namespace {

using record::FieldKind;
using record::FieldRule;

// How the line writes a field.
enum class Form { Hex, DecimalPair, FlagChar };

// A field of an item's reply (and of its send, which has the same layout): its rule from the
// record's table, where it stands in the frame and how many characters it takes there.
struct LineField {
    const FieldRule* rule;
    std::size_t at;  // index in the frame: STX, code and sub-index come first
    int width;
    Form form;
    long lineOffset = 0;  // what the line adds to the value (the CT offset goes out + 24)
};

// One item of a record as the coder holds it.
struct CoderItem {
    std::string name;  // how the read's messages name it ("message 06")
    uint8_t code, sub;
    std::string payload;  // a reply every field of which its rule takes
    std::vector<LineField> fields;
    std::function<void()> read, send;
};

// The largest value the line's characters of a field carry.
long LineCarries(const LineField& f) {
    if (f.form == Form::FlagChar) return 1;
    if (f.form == Form::DecimalPair) return 255;  // "?0" is 150, "O9" 255
    long most = 1;
    for (int i = 0; i < f.width; ++i) most *= 16;
    return most - 1;
}

std::string OnLine(const LineField& f, long value) {
    const long v = value + f.lineOffset;
    if (f.form == Form::DecimalPair) {
        std::string pair(2, '0');
        pair[0] = char('0' + v / 10);
        pair[1] = char('0' + v % 10);
        return pair;
    }
    return IntToHex(v, f.width).substr(0, std::size_t(f.width));
}

long FromLine(const LineField& f, const std::string& text) {
    if (f.form == Form::FlagChar) return text == "1" ? 1 : 0;
    if (f.form == Form::DecimalPair) return (text[0] - '0') * 10 + (text[1] - '0') - f.lineOffset;
    return HexToInt(text) - f.lineOffset;
}

// What the coder may hold in a field that its rule does not take, generated from the rule.
std::vector<std::string> HostileValues(const LineField& f) {
    std::vector<std::string> values;
    if (f.rule->kind == FieldKind::Flag) return {"7", "x", " "};
    const long most = LineCarries(f) - f.lineOffset;
    if (f.rule->max < most) {
        values.push_back(OnLine(f, f.rule->max + 1));
        values.push_back(OnLine(f, most));
    }
    if (f.rule->min > 0 || (f.lineOffset > 0 && f.rule->min + f.lineOffset > 0)) values.push_back(OnLine(f, f.rule->min - 1));
    std::string letter(std::size_t(f.width), '0');
    letter.back() = 'G';
    values.push_back(letter);
    letter.back() = '0';
    letter.front() = 'x';
    values.push_back(letter);
    return values;
}

std::string Shown(const LineField& f, long value) {
    if (f.rule->kind == FieldKind::Flag) return std::to_string(value);
    return f.rule->Written(value);
}

// The frame of the last send of `code`.
Bytes LastSent(const ScriptedCoder& coder, uint8_t code) {
    for (auto it = coder.frames.rbegin(); it != coder.frames.rend(); ++it)
        if (it->size() > 1 && (*it)[1] == code) return *it;
    return {};
}

void CheckItem(CoderBench& bench, const CoderItem& item) {
    for (const LineField& f : item.fields) {
        for (const std::string& held : HostileValues(f)) {
            const std::string label = item.name + " " + f.rule->name + " \"" + held + "\"";
            std::string payload = item.payload;
            for (std::size_t k = 0; k < held.size(); ++k) payload.at(f.at - 3 + k) = held[k];
            bench.messages().clear();
            LastError = 0;
            bench.coder.reply(Frame(item.code, item.sub, payload));
            item.read();
            const int16_t readError = LastError;
            std::vector<ShownMessage> said = bench.messages();
            bench.messages().clear();
            LastError = 0;
            item.send();
            EXPECT_EQ(LastError, 0) << label << ": the send after the read is refused";
            EXPECT_TRUE(bench.messages().empty()) << label << ": " << (bench.messages().empty() ? "" : bench.messages()[0].text);
            const Bytes sent = LastSent(bench.coder, item.code);
            ASSERT_GE(sent.size(), f.at + std::size_t(f.width)) << label;
            const std::string onLine(sent.begin() + long(f.at), sent.begin() + long(f.at + std::size_t(f.width)));
            const long goesOut = FromLine(f, onLine);
            if (readError != 0) {
                // Nothing taken: the read said so, and what goes out is what was held before.
                EXPECT_FALSE(said.empty()) << label << ": a read that takes nothing says so";
                continue;
            }
            if (onLine == held) {
                EXPECT_TRUE(said.empty()) << label << ": taken as the coder holds it, yet said";
                continue;
            }
            // Read as another value: a message names the item, the field and that value.
            ASSERT_EQ(said.size(), 1u) << label << ": read as " << Shown(f, goesOut) << " without a word";
            const std::string& text = said[0].text;
            EXPECT_NE(text.find(item.name), std::string::npos) << label << ": " << text;
            EXPECT_NE(text.find(f.rule->name), std::string::npos) << label << ": " << text;
            EXPECT_NE(text.find("read as " + Shown(f, goesOut) + "."), std::string::npos) << label << ": " << text;
        }
    }
}

LineField Hex(const FieldRule& rule, std::size_t at, int width) { return {&rule, at, width, Form::Hex}; }
LineField Flag(const FieldRule& rule, std::size_t at) { return {&rule, at, 1, Form::FlagChar}; }
LineField Pair(const FieldRule& rule, std::size_t at, long offset = 0) { return {&rule, at, 2, Form::DecimalPair, offset}; }

}  // namespace

TEST(CoderValuesNetworkGroup, TmcMessages) {
    CoderBench bench;
    bench.coder.replyTo(Request(command::TmcCount, 0), Frame(command::TmcCount, 0, "0A"));
    TmcData tmc;
    // Events, location, direction, extent, diversion, duration, repetition: the frame's order.
    const CoderItem item{"message 06", command::Tmc, 6, "03804D21302C",
                         {Hex(TmcFields::Events, 3, 3), Hex(TmcFields::Location, 6, 4), Flag(TmcFields::Direction, 10),
                          Hex(TmcFields::Extent, 11, 1), Flag(TmcFields::Diversion, 12), Hex(TmcFields::Duration, 13, 1),
                          Hex(TmcFields::Repetition, 14, 1)},
                         [&] { tmc.GetOneRds(6); }, [&] { tmc.SetOneRds(6); }};
    CheckItem(bench, item);
    CheckItem(bench, {"TMC System: the coder", command::TmcSystem, 0, "05211010",
                      {Hex(TmcSystemFields::Ltn, 3, 2), Hex(TmcSystemFields::Sid, 5, 2),
                       Flag(TmcSystemFields::International, 7), Flag(TmcSystemFields::National, 8),
                       Flag(TmcSystemFields::Regional, 9), Flag(TmcSystemFields::Urban, 10)},
                      [&] { tmc.GetOneSystemRds(); }, [&] { tmc.SetOneSystemRds(); }});
}

TEST(CoderValuesNetworkGroup, TdcChannels) {
    CoderBench bench;
    Tdc0Data tdc0;
    TdcData tdc;
    CheckItem(bench, {"sub-channel 05", command::Tdc, uint8_t(tdc::SubChannelByte(5)), "11A3B000F",
                      {Flag(Tdc0Fields::Active, 3), Hex(Tdc0Fields::Address, 4, 3)},
                      [&] { tdc0.GetOneRds(5); }, [&] { tdc0.SendOneRds(5); }});
    CheckItem(bench, {"channel 01", command::Tdc, uint8_t(tdc::ChannelByte(0)), "012345678",
                      {Flag(TdcFields::Active, 3)}, [&] { tdc.GetOneRds(0); }, [&] { tdc.SendOneRds(0); }});
}

TEST(CoderValuesNetworkGroup, Linkage) {
    CoderBench bench;
    LiData li;
    CheckItem(bench, {"LI: the coder", command::Li, 0, "101ABC",
                      {Flag(LiFields::La, 3), Flag(LiFields::Egi, 4), Flag(LiFields::Il, 5), Hex(LiFields::Lsn, 6, 3)},
                      [&] { li.GetOneRds(); }, [&] { li.SetOneRds(); }});
}

TEST(CoderValuesNetworkGroup, OtherNetworks) {
    CoderBench bench;
    bench.coder.replyTo(Request(command::EonCount, 0), Frame(command::EonCount, 0, "0C"));
    EonData eon;
    // Name, TP, TA, PTY, PIN, eleven FM codes, the LF/MF code, PI, enable.
    const std::string entry = "RADIO ON" "10" "0A" "1234" + std::string(22, '0') + "01" "5158" "1";
    CheckItem(bench, {"network 3", command::Eon, 3, entry,
                      {Flag(EonFields::Tp, 11), Flag(EonFields::Ta, 12), Hex(EonFields::Pty, 13, 2), Hex(EonFields::Pin, 15, 4),
                       Hex(EonFields::FmCode, 19, 2), Hex(EonFields::FmCode, 39, 2), Hex(EonFields::LfMfCode, 41, 2),
                       Hex(EonFields::Pi, 43, 4), Flag(EonFields::Enable, 47)},
                      [&] { eon.GetOneRds(3); }, [&] { eon.SetOneRds(3); }});
}

TEST(CoderValuesNetworkGroup, StationValues) {
    CoderBench bench;
    ConfigData& c = *TheConfigData;
    CheckItem(bench, {"PI", command::Pi, 0, "D3A7",
                      {Hex(StationFields::Country, 3, 1), Hex(StationFields::Coverage, 4, 1),
                       Hex(StationFields::ProgramNumber, 5, 2)},
                      [&] { c.GetPiRds(); }, [&] { c.SetPiRds(); }});
    CheckItem(bench, {"ECC", command::Ecc, 0, "E1", {Hex(StationFields::Ecc, 3, 2)}, [&] { c.GetEccRds(); },
                      [&] { c.SetEccRds(); }});
    CheckItem(bench, {"LIC", command::Lic, 0, "0A", {Hex(StationFields::Lic, 3, 2)}, [&] { c.GetLicRds(); },
                      [&] { c.SetLicRds(); }});
    CheckItem(bench, {"TP", command::Tp, 0, "1", {Flag(StationFields::Tp, 3)}, [&] { c.GetTpRds(); }, [&] { c.SetTpRds(); }});
    // Year, month, day, weekday, hour, minute, then the fields of the table.
    CheckItem(bench, {"CT: the coder", command::Ct, 0, "08123172359122120",
                      {Pair(StationFields::DatePsn, 14), Pair(StationFields::HourPsn, 16),
                       Pair(StationFields::CtOffset, 18, 24)},
                      [&] { c.GetCtRds(); }, [&] { c.SetCtRds(); }});
}
