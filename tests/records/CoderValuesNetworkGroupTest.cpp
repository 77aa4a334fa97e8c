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
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"

namespace {

using record::FieldKind;
using record::FieldRule;

// How the line writes a field: a number in hexadecimal or as a decimal pair, a flag's character,
// or bits as hexadecimal digits (a TDC command: every digit carries four bits the field takes).
enum class Form { Hex, DecimalPair, FlagChar, HexBits };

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
    if (f.form == Form::HexBits) {
        // Every value of the digits is bits the field takes: only characters that are no digit.
        std::string digits(std::size_t(f.width), '0');
        digits.back() = 'G';
        std::string first(std::size_t(f.width), '1');
        first.front() = 'x';
        return {digits, first};
    }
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
LineField Bits(const FieldRule& rule, std::size_t at, int digits) { return {&rule, at, digits, Form::HexBits}; }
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
                      {Flag(Tdc0Fields::Active, 3), Hex(Tdc0Fields::Address, 4, 3), Bits(Tdc0Fields::Command, 7, 5)},
                      [&] { tdc0.GetOneRds(5); }, [&] { tdc0.SendOneRds(5); }});
    CheckItem(bench, {"channel 01", command::Tdc, uint8_t(tdc::ChannelByte(0)), "012345678",
                      {Flag(TdcFields::Active, 3), Bits(TdcFields::Command, 4, 8)}, [&] { tdc.GetOneRds(0); },
                      [&] { tdc.SendOneRds(0); }});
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

// An IH page comes in sixteen blocks and a closing frame with the rotation time in four decimal
// digits: every number four digits carry is one the field takes, so what the coder can hold
// beyond the field is a character that is no digit there, or a page character without a form on
// the line. Either the page goes out as the coder held it, or the read said why it took another.
TEST(CoderValuesNetworkGroup, IhPages) {
    CoderBench bench;
    bench.coder.replyTo(Request(command::IhCount, 0), Frame(command::IhCount, 0, "00E"));
    IhData ih;
    const FieldRule& rule = IhFields::RotationTime;
    const std::string plain(2048, 'p');
    std::string control = plain;
    control[700] = '\x01';
    struct Case {
        std::string rotation;  // the closing frame's four characters
        const std::string* page;
    } cases[] = {{rule.Written(rule.min), &plain}, {std::to_string(rule.max), &plain}, {"00x5", &plain},
                 {"G000", &plain}, {"0012", &control}};
    for (const Case& c : cases) {
        const std::string label = "page 002 rotation time \"" + c.rotation + "\"" + (c.page == &control ? ", a control character" : "");
        for (uint8_t b = 0; b < 16; ++b) bench.coder.reply(Frame(command::Ih, b, "002" + c.page->substr(b * 128u, 128)));
        bench.coder.reply(Frame(command::Ih, 0, "002" + c.rotation));
        bench.messages().clear();
        LastError = 0;
        ih.GetOneRds(2);
        const int16_t readError = LastError;
        const std::vector<ShownMessage> said = bench.messages();
        bench.messages().clear();
        bench.coder.frames.clear();
        LastError = 0;
        ih.SetOneRds(2);
        EXPECT_EQ(LastError, 0) << label << ": the send after the read is refused";
        EXPECT_TRUE(bench.messages().empty()) << label;
        ASSERT_EQ(bench.coder.frames.size(), 17u) << label;
        std::string page;
        for (std::size_t b = 0; b < 16; ++b) page.append(bench.coder.frames[b].begin() + 6, bench.coder.frames[b].begin() + 134);
        const Bytes& closing = bench.coder.frames[16];
        const std::string rotation(closing.begin() + 6, closing.begin() + 10);
        if (readError != 0) {
            EXPECT_FALSE(said.empty()) << label << ": a read that takes nothing says so";
            continue;
        }
        if (rotation == c.rotation && page == *c.page) {
            EXPECT_TRUE(said.empty()) << label << ": taken as the coder holds it, yet said";
            continue;
        }
        ASSERT_FALSE(said.empty()) << label << ": read as another page without a word";
    }
}

// Read All, then Send All, over every item of the records: each item's reply holds in every field
// a value that field does not take (the first of its generated values, then the last); after all
// items are read, each goes out, and every send is accepted, with no message. Each field goes out
// as the coder held it, or its item's read named the item and the field.
TEST(CoderValuesNetworkGroup, ReadAllThenSendAll) {
    CoderBench bench;
    bench.coder.replyTo(Request(command::TmcCount, 0), Frame(command::TmcCount, 0, "0A"));
    bench.coder.replyTo(Request(command::EonCount, 0), Frame(command::EonCount, 0, "0C"));
    TmcData tmc;
    Tdc0Data tdc0;
    TdcData tdc;
    LiData li;
    EonData eon;
    ConfigData& c = *TheConfigData;
    const std::vector<CoderItem> items = {
        {"message 06", command::Tmc, 6, "03804D21302C",
         {Hex(TmcFields::Events, 3, 3), Hex(TmcFields::Location, 6, 4), Flag(TmcFields::Direction, 10),
          Hex(TmcFields::Extent, 11, 1), Flag(TmcFields::Diversion, 12), Hex(TmcFields::Duration, 13, 1),
          Hex(TmcFields::Repetition, 14, 1)},
         [&] { tmc.GetOneRds(6); }, [&] { tmc.SetOneRds(6); }},
        {"TMC System: the coder", command::TmcSystem, 0, "05211010",
         {Hex(TmcSystemFields::Ltn, 3, 2), Hex(TmcSystemFields::Sid, 5, 2), Flag(TmcSystemFields::International, 7),
          Flag(TmcSystemFields::National, 8), Flag(TmcSystemFields::Regional, 9), Flag(TmcSystemFields::Urban, 10)},
         [&] { tmc.GetOneSystemRds(); }, [&] { tmc.SetOneSystemRds(); }},
        {"sub-channel 05", command::Tdc, uint8_t(tdc::SubChannelByte(5)), "11A3B000F",
         {Flag(Tdc0Fields::Active, 3), Hex(Tdc0Fields::Address, 4, 3), Bits(Tdc0Fields::Command, 7, 5)},
         [&] { tdc0.GetOneRds(5); }, [&] { tdc0.SendOneRds(5); }},
        {"channel 01", command::Tdc, uint8_t(tdc::ChannelByte(0)), "012345678",
         {Flag(TdcFields::Active, 3), Bits(TdcFields::Command, 4, 8)}, [&] { tdc.GetOneRds(0); },
         [&] { tdc.SendOneRds(0); }},
        {"LI: the coder", command::Li, 0, "101ABC",
         {Flag(LiFields::La, 3), Flag(LiFields::Egi, 4), Flag(LiFields::Il, 5), Hex(LiFields::Lsn, 6, 3)},
         [&] { li.GetOneRds(); }, [&] { li.SetOneRds(); }},
        {"network 3", command::Eon, 3, "RADIO ON" "10" "0A" "1234" + std::string(22, '0') + "01" "5158" "1",
         {Flag(EonFields::Tp, 11), Flag(EonFields::Ta, 12), Hex(EonFields::Pty, 13, 2), Hex(EonFields::Pin, 15, 4),
          Hex(EonFields::FmCode, 19, 2), Hex(EonFields::FmCode, 39, 2), Hex(EonFields::LfMfCode, 41, 2),
          Hex(EonFields::Pi, 43, 4), Flag(EonFields::Enable, 47)},
         [&] { eon.GetOneRds(3); }, [&] { eon.SetOneRds(3); }},
        {"PI", command::Pi, 0, "D3A7",
         {Hex(StationFields::Country, 3, 1), Hex(StationFields::Coverage, 4, 1), Hex(StationFields::ProgramNumber, 5, 2)},
         [&] { c.GetPiRds(); }, [&] { c.SetPiRds(); }},
        {"ECC", command::Ecc, 0, "E1", {Hex(StationFields::Ecc, 3, 2)}, [&] { c.GetEccRds(); }, [&] { c.SetEccRds(); }},
        {"LIC", command::Lic, 0, "0A", {Hex(StationFields::Lic, 3, 2)}, [&] { c.GetLicRds(); }, [&] { c.SetLicRds(); }},
        {"TP", command::Tp, 0, "1", {Flag(StationFields::Tp, 3)}, [&] { c.GetTpRds(); }, [&] { c.SetTpRds(); }},
        {"CT: the coder", command::Ct, 0, "08123172359122120",
         {Pair(StationFields::DatePsn, 14), Pair(StationFields::HourPsn, 16), Pair(StationFields::CtOffset, 18, 24)},
         [&] { c.GetCtRds(); }, [&] { c.SetCtRds(); }},
    };
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "the first value beyond each field" : "the last value beyond each field");
        std::vector<std::string> held;
        std::vector<std::vector<std::string>> said;
        std::vector<bool> readFailed;
        for (const CoderItem& item : items) {
            std::string payload = item.payload;
            for (const LineField& f : item.fields) {
                const std::vector<std::string> values = HostileValues(f);
                const std::string& v = first ? values.front() : values.back();
                for (std::size_t k = 0; k < v.size(); ++k) payload.at(f.at - 3 + k) = v[k];
            }
            held.push_back(payload);
            bench.messages().clear();
            LastError = 0;
            bench.coder.reply(Frame(item.code, item.sub, payload));
            item.read();
            readFailed.push_back(LastError != 0);
            said.emplace_back();
            for (const ShownMessage& m : bench.messages()) said.back().push_back(m.text);
        }
        bench.messages().clear();
        bench.coder.frames.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const CoderItem& item = items[i];
            LastError = 0;
            item.send();
            EXPECT_EQ(LastError, 0) << item.name << ": Send All is refused at this item";
        }
        EXPECT_TRUE(bench.messages().empty()) << bench.messages()[0].text;
        // The sends in order: the last frame of each item's code and sub-index.
        for (std::size_t i = 0; i < items.size(); ++i) {
            const CoderItem& item = items[i];
            if (readFailed[i]) {
                EXPECT_FALSE(said[i].empty()) << item.name << ": a read that takes nothing says so";
                continue;
            }
            Bytes sent;
            for (const Bytes& f : bench.coder.frames)
                if (f.size() > 2 && f[1] == item.code && f[2] == item.sub) sent = f;
            ASSERT_FALSE(sent.empty()) << item.name;
            std::string all;
            for (const std::string& t : said[i]) all += t + "\n";
            for (const LineField& f : item.fields) {
                const std::string wasHeld = held[i].substr(f.at - 3, std::size_t(f.width));
                const std::string onLine(sent.begin() + long(f.at), sent.begin() + long(f.at + std::size_t(f.width)));
                if (onLine == wasHeld) continue;
                EXPECT_NE(all.find(f.rule->name), std::string::npos)
                    << item.name << " " << f.rule->name << " \"" << wasHeld << "\" goes out as \"" << onLine
                    << "\" without a word: " << all;
                EXPECT_NE(all.find(item.name), std::string::npos) << item.name << ": " << all;
            }
        }
    }
}
