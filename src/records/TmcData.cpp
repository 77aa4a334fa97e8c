#include "records/TmcData.h"

#include <algorithm>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/RecordFields.h"

std::unique_ptr<TmcData> TheTmcData;

namespace {

const char* const Section = "TMC";
const record::ListSizeKey SizeKey{Section, "MaxListNum", TmcData::DefaultCount};

std::string MsgKey(int i) { return record::ItemKey("Msg", i, 2); }

char Flag(bool value) { return value ? '1' : '0'; }

}  // namespace

TmcData::TmcData() { GetIni(); }

TmcData::~TmcData() { items_.Shrink(); }

void TmcData::GetIni() {
    // On a direct line the coder is asked only while TMC is enabled; a dialled modem is always asked.
    const int16_t count = record::NegotiateListSize(size_, SizeKey, record::CoderCanAnswer(TheConfigData->TmcEnable()),
                                                    &ReadTmcNum);
    items_.Recreate(count, TmcItem{});

    record::UnfitValues unfit(CurrentConfigFile());
    for (uint8_t* field : {&ltn_, &sid_}) {
        const char* key = field == &ltn_ ? "Ltn" : "Sid";
        const record::FieldRule& rule = field == &ltn_ ? TmcSystemFields::Ltn : TmcSystemFields::Sid;
        const std::string value = ReadIni(Section, key);
        if (value.empty()) {
            *field = 0;
        } else if (auto number = record::LoadWhole(value, 0, 255, unfit, Section, key, rule.Takes(), *field)) {
            *field = uint8_t(*number & rule.max);
            // Six bits: the rest is dropped.
            if (*field != *number) unfit.Note(Section, key, value, rule.Takes(), "loaded as " + std::to_string(*field));
        }
    }
    // The flags count only when written exactly "On".
    auto flag = [&](const std::string& text, const std::string& key) {
        return record::LoadFlag(text, record::FlagRule::ExactlyOn, unfit, Section, key);
    };
    international_ = flag(ReadIni(Section, "International"), "International");
    national_ = flag(ReadIni(Section, "National"), "National");
    regional_ = flag(ReadIni(Section, "Regional"), "Regional");
    urban_ = flag(ReadIni(Section, "Urban"), "Urban");

    for (int16_t i = 0; i < count; ++i) {
        const std::string key = MsgKey(i);
        const std::string value = ReadIni(Section, key);
        if (value.empty()) continue;
        TmcItem& m = items_.at(i);
        // The file's field order: location, events, duration, direction, extent, diversion,
        // repetition.
        // A number outside its rule, which the send would refuse and the grid not take back,
        // loads as the empty message's.
        auto number = [&](const record::FieldRule& rule, auto& target) {
            record::LoadNumber(rule, GetField(value, rule.fileField), target, unfit, Section,
                               key + " field " + std::to_string(rule.fileField + 1));
        };
        auto flagField = [&](const record::FieldRule& rule) {
            return flag(GetField(value, rule.fileField), key + " field " + std::to_string(rule.fileField + 1));
        };
        number(TmcFields::Location, m.Location);
        number(TmcFields::Events, m.Events);
        number(TmcFields::Duration, m.Duration);
        m.Direction = flagField(TmcFields::Direction);
        number(TmcFields::Extent, m.Extent);
        m.Diversion = flagField(TmcFields::Diversion);
        number(TmcFields::Repetition, m.Repetition);
    }
    unfit.Report();
}

bool TmcData::SetIni() {
    record::Saver saver;
    using S = TmcSystemFields;
    using F = TmcFields;
    saver.Put(Section, SizeKey.key, {record::FieldKind::Number, std::to_string(size_.size)});
    saver.Put(Section, "Ltn", {S::Ltn, ltn_});
    saver.Put(Section, "Sid", {S::Sid, sid_});
    saver.Put(Section, "International", {S::International, international_});
    saver.Put(Section, "National", {S::National, national_});
    saver.Put(Section, "Regional", {S::Regional, regional_});
    saver.Put(Section, "Urban", {S::Urban, urban_});
    for (int16_t i = 0; i < size_.size; ++i) {
        const TmcItem& m = items_.at(i);
        saver.Put(Section, MsgKey(i),
                  record::SavedValue(F::Location, m.Location)
                      .Add(F::Events, m.Events)
                      .Add(F::Duration, m.Duration)
                      .Add(F::Direction, m.Direction)
                      .Add(F::Extent, m.Extent)
                      .Add(F::Diversion, m.Diversion)
                      .Add(F::Repetition, m.Repetition)
                      .Close());
    }
    return saver.Commit(items_);
}

std::vector<std::string> TmcData::EditsDroppedBy(const TmcData& loaded) const {
    return record::EditsFrom(items_, loaded.size_.size, "TMC message", 2);
}

bool TmcData::ResizeFrom(const TmcData& loaded) {
    return record::ResizeList(size_, items_, loaded.size_, loaded.items_);
}

std::string TmcData::SystemPayload() const {
    std::string d;
    record::AppendHex(d, ltn_, 2);
    record::AppendHex(d, sid_, 2);
    for (bool flag : {international_, national_, regional_, urban_}) d += Flag(flag);
    return d;
}

std::string TmcData::MessagePayload(int16_t i) const {
    const TmcItem& m = items_.at(i);
    if (!TmcFields::Events.Holds(m.Events) || !TmcFields::Location.Holds(m.Location) ||
        !TmcFields::Extent.Holds(m.Extent) || !TmcFields::Duration.Holds(m.Duration) ||
        !TmcFields::Repetition.Holds(m.Repetition))
        return "";
    // The line's field order differs from the file's.
    std::string d;
    record::AppendHex(d, m.Events, 3);
    record::AppendHex(d, m.Location, 4);
    d += Flag(m.Direction);
    record::AppendHex(d, m.Extent, 1);
    d += Flag(m.Diversion);
    record::AppendHex(d, m.Duration, 1);
    record::AppendHex(d, m.Repetition, 1);
    return d;
}

void TmcData::SetOneSystemRds() { SendTmcSystem(SystemPayload()); }

void TmcData::SetOneRds(int16_t i) {
    const TmcItem& m = items_.at(i);
    // A value outside its rule (set otherwise than by the load or the grid) is refused by name.
    const std::string what = "message " + record::Picture(i, 2);
    if (!record::SendsField("TMC", what, TmcFields::Location, m.Location) ||
        !record::SendsField("TMC", what, TmcFields::Events, m.Events) ||
        !record::SendsField("TMC", what, TmcFields::Duration, m.Duration) ||
        !record::SendsField("TMC", what, TmcFields::Extent, m.Extent) ||
        !record::SendsField("TMC", what, TmcFields::Repetition, m.Repetition))
        return;
    SendTmc(i, MessagePayload(i));
}

void TmcData::GetOneSystemRds() {
    std::string d;
    ReadTmcSystem(d);
    if (LastError != 0) return;
    if (d.size() < 8) return record::RejectReply("TMC System");
    const int32_t ltn = record::HexAt(d, 0, 2), sid = record::HexAt(d, 2, 2);
    if (ltn < 0 || sid < 0) return record::RejectReply("TMC System");
    // Six bits each: a number beyond them keeps its low six bits, and the operator is told.
    const std::string what = "TMC System: the coder";
    ReadAsReport report;
    const record::FieldRule &ltnRule = TmcSystemFields::Ltn, &sidRule = TmcSystemFields::Sid;
    SetLtn(uint8_t(record::FieldFromCoder(ltnRule, ltn, ltn & ltnRule.max, what)));
    SetSid(uint8_t(record::FieldFromCoder(sidRule, sid, sid & sidRule.max, what)));
    auto flag = [&](std::size_t at, const record::FieldRule& rule) {
        return FlagFromCoder(uint8_t(d[at]), what, std::string("the ") + rule.name);
    };
    international_ = flag(4, TmcSystemFields::International);
    national_ = flag(5, TmcSystemFields::National);
    regional_ = flag(6, TmcSystemFields::Regional);
    urban_ = flag(7, TmcSystemFields::Urban);
}

void TmcData::GetOneRds(int16_t i) {
    record::CheckIndex(i, std::size_t(items_.size()));
    std::string d;
    ReadTmc(i, d);
    if (LastError != 0) return;
    if (d.size() < 12) return record::RejectReply("TMC");
    const int32_t events = record::HexAt(d, 0, 3), location = record::HexAt(d, 3, 4), extent = record::HexAt(d, 8, 1),
                  duration = record::HexAt(d, 10, 1), repetition = record::HexAt(d, 11, 1);
    if (events < 0 || location < 0 || extent < 0 || duration < 0 || repetition < 0) return record::RejectReply("TMC");
    TmcItem& m = items_.Edit(i);
    const std::string what = "TMC: message " + record::Picture(i, 2) + " of the coder";
    ReadAsReport report;
    // A number beyond its field, which Send would refuse, is read as the empty message's and said.
    m.Events = int16_t(record::FieldFromCoder(TmcFields::Events, events, 0, what));
    m.Location = int32_t(record::FieldFromCoder(TmcFields::Location, location, 0, what));
    m.Direction = FlagFromCoder(uint8_t(d[7]), what, "the direction flag");
    m.Extent = uint8_t(record::FieldFromCoder(TmcFields::Extent, extent, 0, what));
    m.Diversion = FlagFromCoder(uint8_t(d[9]), what, "the diversion flag");
    m.Duration = uint8_t(record::FieldFromCoder(TmcFields::Duration, duration, 0, what));
    m.Repetition = uint8_t(record::FieldFromCoder(TmcFields::Repetition, repetition, 0, what));
}

void TmcData::LendCoderCounts() const { record::CoderCountsInUse::Lend(SizeKey, size_); }
