#include "records/TmcData.h"

#include <algorithm>
#include <limits>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"

std::unique_ptr<TmcData> TheTmcData;

namespace {

const char* const Section = "TMC";
const record::ListSizeKey SizeKey{Section, "MaxListNum", TmcData::DefaultCount};

std::string MsgKey(int i) { return record::ItemKey("Msg", i, 2); }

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
        } else if (auto number = record::LoadWhole(value, 0, std::numeric_limits<uint8_t>::max(), unfit, Section, key,
                                                   rule.Takes(), *field)) {
            // Read as the byte the record keeps, of which the field's bits stay.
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
    return record::EditsFrom(items_, loaded.size_.size, ItemName);
}

bool TmcData::ResizeFrom(const TmcData& loaded) {
    return record::ResizeList(size_, items_, loaded.size_, loaded.items_);
}

namespace {
// A message's field by its rule: the one place where the table's fields meet TmcItem's members.
long FieldOf(const TmcItem& m, const record::FieldRule* f) {
    if (f == &TmcFields::Location) return m.Location;
    if (f == &TmcFields::Events) return m.Events;
    if (f == &TmcFields::Duration) return m.Duration;
    if (f == &TmcFields::Direction) return m.Direction;
    if (f == &TmcFields::Extent) return m.Extent;
    if (f == &TmcFields::Diversion) return m.Diversion;
    return m.Repetition;
}
void SetFieldOf(TmcItem& m, const record::FieldRule* f, long v) {
    if (f == &TmcFields::Location) m.Location = int32_t(v);
    else if (f == &TmcFields::Events) m.Events = int16_t(v);
    else if (f == &TmcFields::Duration) m.Duration = uint8_t(v);
    else if (f == &TmcFields::Direction) m.Direction = v != 0;
    else if (f == &TmcFields::Extent) m.Extent = uint8_t(v);
    else if (f == &TmcFields::Diversion) m.Diversion = v != 0;
    else m.Repetition = uint8_t(v);
}
// A flag as the read's messages name it: "the direction flag", "the urban flag".
std::string FlagCalled(const record::FieldRule& f) {
    const std::string name = f.name;
    return "the " + (name.ends_with(" flag") ? name : name + " flag");
}
// True when every number field of the reply is a number (FieldsOnLine gives -1 for characters that
// are no hexadecimal digits); otherwise the reply is not taken and each such field is named.
template <std::size_t N>
bool AllNumbers(ReadAsReport& report, const std::string& d, const record::FieldRule* const (&fields)[N],
                const std::vector<long>& v, const std::string& what) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < N; ++k) {
        const record::FieldRule& f = *fields[k];
        if (f.kind != record::FieldKind::Flag && v[k] < 0) record::NoNumberFromCoder(report, f, d.substr(at, f.line.width), what);
        at += f.line.width;
    }
    return LastError == 0;
}
}  // namespace

std::string TmcData::SystemPayload() const {
    using S = TmcSystemFields;
    std::string d;
    const long values[] = {ltn_, sid_, international_, national_, regional_, urban_};  // in S::All's order
    for (std::size_t k = 0; k < std::size(S::All); ++k) S::All[k]->PutOnLine(d, values[k]);
    return d;
}

std::string TmcData::MessagePayload(int16_t i) const {
    const TmcItem& m = items_.at(i);
    // A value its rule does not hold puts no frame together (Send names it first).
    std::string d;
    for (const record::FieldRule* f : TmcFields::Line)
        if (!f->PutOnLine(d, FieldOf(m, f))) return "";
    return d;
}

void TmcData::SetOneSystemRds() {
    // A setting outside its rule (set otherwise than by the load or the tab) is refused by name.
    using S = TmcSystemFields;
    const long values[] = {ltn_, sid_, international_, national_, regional_, urban_};  // in S::All's order
    record::LineGate gate("TMC System", "the");
    for (std::size_t k = 0; k < std::size(S::All); ++k) gate.Number(*S::All[k], values[k]);
    record::SendTmcSystem(gate.Built(gate ? SystemPayload() : std::string(), "the settings within their rules"));
}

void TmcData::SetOneRds(int16_t i) {
    const TmcItem& m = items_.at(i);
    // A value outside its rule (set otherwise than by the load or the grid) is refused by name.
    const std::string what = ItemName(i);
    record::LineGate gate("TMC", what);
    gate.Number(TmcFields::Location, m.Location);
    gate.Number(TmcFields::Events, m.Events);
    gate.Number(TmcFields::Duration, m.Duration);
    gate.Number(TmcFields::Extent, m.Extent);
    gate.Number(TmcFields::Repetition, m.Repetition);
    // The message's other fields (the direction and diversion flags) go through their rules in
    // the build: a value one does not hold builds nothing.
    record::SendTmc(i, gate.Built(gate ? MessagePayload(i) : std::string(), "the message's values within their rules"));
}

void TmcData::GetOneSystemRds() {
    std::string d;
    ReadAsReport report;  // everything the settings hold beyond their fields, in one message
    ReadTmcSystem(d);
    if (LastError != 0) return;
    using S = TmcSystemFields;
    if (d.size() < record::LineLength(S::All)) return record::RejectReply("TMC System");
    const std::string what = "TMC System: the coder";
    const std::vector<long> v = record::FieldsOnLine(d, S::All);
    if (!AllNumbers(report, d, S::All, v, what)) return;
    // Six bits each: a number beyond them keeps its low six bits, and the operator is told.
    SetLtn(uint8_t(record::FieldFromCoder(report, S::Ltn, v[0], v[0] & S::Ltn.max, what)));
    SetSid(uint8_t(record::FieldFromCoder(report, S::Sid, v[1], v[1] & S::Sid.max, what)));
    bool* const flags[] = {&international_, &national_, &regional_, &urban_};
    for (std::size_t k = 0; k < 4; ++k)
        *flags[k] = FlagFromCoder(report, uint8_t(v[2 + k]), what, FlagCalled(*S::All[2 + k]));
}

void TmcData::GetOneRds(int16_t i) {
    record::CheckIndex(i, std::size_t(items_.size()));
    std::string d;
    ReadAsReport report;  // everything the message holds beyond its fields, in one message
    ReadTmc(i, d);
    if (LastError != 0) return;
    if (d.size() < record::LineLength(TmcFields::Line)) return record::RejectReply("TMC");
    const std::string what = "TMC: " + ItemName(i) + " of the coder";
    const std::vector<long> v = record::FieldsOnLine(d, TmcFields::Line);
    if (!AllNumbers(report, d, TmcFields::Line, v, what)) return;
    TmcItem& m = items_.Edit(i);
    // A number beyond its field, which Send would refuse, is read as the empty message's and said.
    for (std::size_t k = 0; k < v.size(); ++k) {
        const record::FieldRule& f = *TmcFields::Line[k];
        SetFieldOf(m, &f,
                   f.kind == record::FieldKind::Flag ? long(FlagFromCoder(report, uint8_t(v[k]), what, FlagCalled(f)))
                                                     : record::FieldFromCoder(report, f, v[k], 0, what));
    }
}

void TmcData::LendCoderCounts() const { record::CoderCountsInUse::Lend(SizeKey, size_); }
