#include "records/AfBData.h"

#include <algorithm>
#include <functional>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/AfAData.h"
#include "records/FrequencyChannels.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"

std::unique_ptr<AfBData> TheAfBData;

namespace {
const char* const Section = "AF Method B";
const record::ListSizeKey SizeKey{Section, "MaxAfBListNum", AfBData::DefaultCount};

constexpr uint8_t Filler = 205;
constexpr uint8_t CountBase = 224;
constexpr int MaxPairs = 12;

// A frequency a method B list can carry: in the band of its codes and with a code the rule takes
// (87.5 MHz would be code 0, which RDS does not use).
bool IsValid(float f) {
    return f >= AfBData::GetMinFreq() && f <= record::AfBFrequency.FmHigh() &&
           AfBFields::Frequency.Holds(AfAData::FmCode(f));
}
bool IsFmCode(int code) { return AfBFields::Frequency.Holds(code); }
float FromCode(int code) { return record::FmChannelOfCode(code); }
}  // namespace

AfBData::AfBData() { GetIni(); }

std::optional<float> AfBData::Channel(float f) {
    if (f == 0.0f) return 0.0f;
    if (!IsValid(f)) return std::nullopt;
    return FromCode(int(AfAData::FmCode(f)));
}

AfBData::~AfBData() { items_.Shrink(); }

float AfBData::MainFreq(int16_t list) const { return items_.at(list).MainFreq; }
void AfBData::SetMainFreq(int16_t list, float value) { items_.Edit(list).MainFreq = value; }
std::string AfBData::Descr(int16_t list) const { return items_.at(list).Descr; }
void AfBData::SetDescr(int16_t list, const std::string& text) { items_.Edit(list).Descr = text; }

float AfBData::ListFreq(int16_t list, int16_t k) const {
    const AfBItem& item = items_.at(list);
    record::CheckIndex(k, item.ListFreq.size());
    return item.ListFreq[std::size_t(k)];
}

void AfBData::SetListFreq(int16_t list, int16_t k, float value) {
    AfBItem& item = items_.Edit(list);
    record::CheckIndex(k, item.ListFreq.size());
    item.ListFreq[std::size_t(k)] = value;
}

Bytes AfBData::BuildCodes(const AfBItem& list) {
    Bytes codes(CodeCount, Filler);
    const float main = list.MainFreq;
    int pairs = 0;
    if (IsValid(main)) {
        const uint8_t mainCode = uint8_t(AfAData::FmCode(main));
        for (float f : list.ListFreq) {
            if (pairs == MaxPairs) break;  // the list has room for 12 pairs only
            if (!IsValid(f)) continue;
            const uint8_t code = uint8_t(AfAData::FmCode(f));
            const bool below = f < main;
            codes[std::size_t(2 * pairs + 2)] = below ? code : mainCode;
            codes[std::size_t(2 * pairs + 3)] = below ? mainCode : code;
            ++pairs;
        }
        codes[1] = mainCode;
    }
    if (pairs > 0) {
        codes[0] = uint8_t(CountBase + 2 * pairs + 1);
    } else {
        codes[0] = CountBase;
        codes[1] = Filler;
    }
    return codes;
}

namespace {
// What the decoding of a list leaves out of the codes, told as the list holds it ("the pair 10, 11
// at positions 2 and 3, ...", `several` for more than one code); none for a list that has to be
// decoded without a word.
using LeftOut = std::function<void(const std::string& held, bool several)>;

std::string PairAt(const Bytes& codes, int k) {
    return "the pair " + std::to_string(codes[std::size_t(k)]) + ", " + std::to_string(codes[std::size_t(k + 1)]) +
           " at positions " + std::to_string(k) + " and " + std::to_string(k + 1);
}

bool Decode(const Bytes& codes, AfBItem& list, const LeftOut& leftOut) {
    if (codes.size() < std::size_t(AfBData::CodeCount)) return false;
    const int main = codes[1];
    AfBItem decoded = list;
    decoded.ListFreq.fill(0.0f);
    if (main == Filler) {
        decoded.MainFreq = 0.0f;
        // A list without a main frequency has no pairs: whatever stands behind it is left out.
        int first = 0, last = 0;
        for (int k = 2; k < AfBData::CodeCount; ++k)
            if (codes[std::size_t(k)] != Filler) {
                if (first == 0) first = k;
                last = k;
            }
        if (leftOut && first != 0) {
            std::string held;
            for (int k = first; k <= last; ++k) held += (k == first ? "" : ", ") + std::to_string(codes[std::size_t(k)]);
            leftOut("no main frequency (the " + std::string(AfBFields::Main.name) + " " + std::to_string(Filler) +
                    ", where one of " + AfBFields::Main.Takes() + " gives one) and behind it " +
                    (first == last ? "the code " + held + " at position " + std::to_string(first)
                                   : "the codes " + held + " at positions " + std::to_string(first) + " to " +
                                         std::to_string(last)),
                    first != last);
        }
    } else {
        if (!IsFmCode(main)) return false;
        decoded.MainFreq = FromCode(main);
        int p = 0;
        int endsAt = 0;  // the filler pair that ends the list
        for (int k = 2; k <= 24 && p < AfBData::FreqCount; k += 2) {
            const int a = codes[std::size_t(k)], b = codes[std::size_t(k + 1)];
            if (endsAt != 0) {
                if (leftOut && (a != Filler || b != Filler))
                    leftOut(PairAt(codes, k) + ", behind the filler pair that ends the list at positions " +
                            std::to_string(endsAt) + " and " + std::to_string(endsAt + 1),
                            false);
            } else if (a == main && IsFmCode(b)) {
                decoded.ListFreq[std::size_t(p++)] = FromCode(b);
            } else if (b == main && IsFmCode(a)) {
                decoded.ListFreq[std::size_t(p++)] = FromCode(a);
            } else if (a == Filler && b == Filler) {
                endsAt = k;
            } else if (leftOut) {
                // A pair that does not belong to this transmitter, or one whose frequency is none.
                if (a == main || b == main)
                    leftOut(PairAt(codes, k) + ", whose " + AfBFields::Frequency.name + " " +
                            std::to_string(a == main ? b : a) + " is none of " + AfBFields::Frequency.Takes(),
                            false);
                else
                    leftOut(PairAt(codes, k) + ", which has the " + AfBFields::Main.name + " " + std::to_string(main) +
                            " in neither place",
                            false);
            }
        }
    }
    list = decoded;
    return true;
}
}  // namespace

bool AfBData::DecodeCodes(const Bytes& codes, AfBItem& list) { return Decode(codes, list, nullptr); }

bool AfBData::DecodeReply(ReadAsReport& report, const std::string& what, const Bytes& codes, AfBItem& list) {
    const bool decoded = Decode(codes, list, [&](const std::string& held, bool several) {
        const char* them = several ? "them" : "it";
        report.Line(what + " holds " + held + "; read without " + them + ", and Send puts the list out without " + them +
                    ".");
    });
    if (!decoded || list.MainFreq == 0.0f) return decoded;
    // The main frequency is kept, for the alternatives still to come, but a send without one
    // carries none of it.
    bool alternatives = false;
    for (float f : list.ListFreq) alternatives = alternatives || f != 0.0f;
    if (!alternatives)
        report.Line(what + " holds the main frequency " + record::AfBFrequency.Text(list.MainFreq) +
                    " and no alternative frequency; read as it stands, which Send puts out as an empty list, without "
                    "the main frequency: a list is sent only with a valid main frequency and at least one valid "
                    "alternative frequency.");
    return true;
}

void AfBData::GetOneRds(int16_t list) {
    record::CheckIndex(list, std::size_t(items_.size()));
    Bytes codes(CodeCount, 0);
    ReadAsReport report;
    ReadAf(list, codes, ItemName(list));
    if (LastError != 0) return;
    const std::string what = "AF: " + ItemName(list) + " of the coder";
    AfBItem decoded = items_.at(list);
    if (!DecodeReply(report, what, codes, decoded)) {
        // A main frequency code the field does not take: the list is read as the empty list's
        // (no main frequency, no entries; the description stays), and said.
        report.ReadAs(what, std::string("the ") + AfBFields::Main.name, std::to_string(codes[1]), AfBFields::Main.Takes(),
                      "none, an empty list");
        decoded.MainFreq = 0.0f;
        decoded.ListFreq.fill(0.0f);
    }
    items_.Edit(list) = decoded;
}

AfBData::Sent AfBData::WhatIsSent(int16_t list) const {
    const AfBItem& item = items_.at(list);
    AfBItem sent = item;
    DecodeCodes(BuildCodes(item), sent);
    auto held = [](const AfBItem& each) {
        int n = each.MainFreq != 0.0f ? 1 : 0;
        for (float f : each.ListFreq) n += f != 0.0f ? 1 : 0;
        return n;
    };
    if (held(sent) == held(item)) return Sent::Whole;
    return sent.MainFreq == 0.0f ? Sent::Empty : Sent::Fewer;
}

void AfBData::SetOneRds(int16_t list) {
    // BuildCodes takes the main frequency and each alternative by its rule into a code; a list it
    // cannot carry goes out empty or shorter and is said (SendShortfall).
    record::LineGate gate("AF", ItemName(list));
    record::SendAf(list, gate.Built(BuildCodes(items_.at(list)), "codes of its frequencies"));
}

void AfBData::GetIni() {
    const int16_t count = record::NegotiateListSize(size_, SizeKey, record::CoderCanAnswer(), &ReadAfNum,
                                                    record::FailedCountRead::MeansNoAnswer);
    items_.Recreate(count, AfBItem{});
    record::UnfitValues unfit(CurrentConfigFile());
    for (int16_t i = 0; i < count; ++i) {
        const std::string key = record::ItemKey("List", i, 2);
        const std::string value = ReadIni(Section, key);
        if (value.empty()) continue;
        AfBItem& item = items_.at(i);
        auto load = [&](int field, float& target) {
            if (auto f = record::AfBFrequency.Load(GetField(value, field), unfit, Section, key + " field " + std::to_string(field + 1)))
                target = *f;
        };
        load(0, item.MainFreq);
        for (int k = 0; k < FreqCount; ++k) load(k + 1, item.ListFreq[std::size_t(k)]);
        item.Descr = record::LoadText(AfBFields::Description, record::TailFrom(value, FreqCount + 1, false), unfit, Section,
                                      key + " field " + std::to_string(AfBFields::Description.fileField + 1),
                                      record::TextFit::KeyEnd);
        // The list loads as the codes of its send carry it back: its frequencies in the order of
        // their pairs, without gaps, at most twelve. What that changes the load's review names.
        // A main frequency whose list has no alternative yet goes out as none, but it is one its
        // field takes: it is kept for the entries still to come (the window says, at Send, that
        // such a list goes out empty).
        const float main = item.MainFreq;
        DecodeCodes(BuildCodes(item), item);
        if (item.MainFreq == 0.0f) item.MainFreq = main;
    }
    unfit.Report();
    current_ = 0;
}

bool AfBData::SetIni() {
    record::Saver saver;
    using record::FieldKind;
    saver.Put(Section, SizeKey.key, {FieldKind::Number, std::to_string(size_.size)});
    for (int16_t i = 0; i < size_.size; ++i) {
        const AfBItem& item = items_.at(i);
        record::SavedValue value(FieldKind::Number, record::AfBFrequency.Text(item.MainFreq));
        for (float f : item.ListFreq) value.Add(FieldKind::Number, record::AfBFrequency.Text(f));
        value.Add(AfBFields::Description, item.Descr);
        saver.Put(Section, record::ItemKey("List", i, 2), value);
        // The description ends the key, whose value the file gives back trimmed.
        if (!item.Descr.empty() && (item.Descr.back() == ' ' || item.Descr.back() == '\t'))
            record::NotKeptBySave(Section,
                                  record::ItemKey("List", i, 2) + " field " +
                                      std::to_string(AfBFields::Description.fileField + 1),
                                  item.Descr, "ends with a blank",
                                  item.Descr.substr(0, item.Descr.find_last_not_of(" \t") + 1));
    }
    return saver.Commit(items_);
}

std::vector<std::string> AfBData::EditsDroppedBy(const AfBData& loaded) const {
    return record::EditsFrom(items_, loaded.size_.size, ItemName);
}

bool AfBData::ResizeFrom(const AfBData& loaded) {
    const bool resized = record::ResizeList(size_, items_, loaded.size_, loaded.items_);
    if (current_ >= size_.size) current_ = 0;
    return resized;
}
