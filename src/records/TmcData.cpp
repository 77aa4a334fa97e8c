#include "records/TmcData.h"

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
        const std::string value = ReadIni(Section, key);
        if (value.empty()) {
            *field = 0;
        } else if (auto number = record::LoadWhole(value, 0, 255, unfit, Section, key, "0 to 63", *field)) {
            *field = uint8_t(*number) & 63;
            // Six bits: the rest is dropped.
            if (*field != *number) unfit.Note(Section, key, value, "0 to 63", "loaded as " + std::to_string(*field));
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
        auto whole = [&](int field, long lo, long hi, auto& target) {
            record::LoadWhole(GetField(value, field), lo, hi, target, unfit, Section, key + " field " + std::to_string(field + 1),
                              hi == 255 ? "0 to 255" : "a whole number");
        };
        whole(0, INT32_MIN, INT32_MAX, m.Location);
        whole(1, -32768, 32767, m.Events);
        whole(2, 0, 255, m.Duration);
        m.Direction = flag(GetField(value, 3), key + " field 4");
        whole(4, 0, 255, m.Extent);
        m.Diversion = flag(GetField(value, 5), key + " field 6");
        whole(6, 0, 255, m.Repetition);
    }
    unfit.Report();
}

bool TmcData::SetIni() {
    record::Saver saver;
    using record::FieldKind;
    saver.Put(Section, SizeKey.key, {FieldKind::Number, std::to_string(size_.size)});
    saver.Put(Section, "Ltn", {FieldKind::Number, record::Picture(ltn_, 2)});
    saver.Put(Section, "Sid", {FieldKind::Number, record::Picture(sid_, 2)});
    saver.Put(Section, "International", {FieldKind::Flag, record::OnOff(international_)});
    saver.Put(Section, "National", {FieldKind::Flag, record::OnOff(national_)});
    saver.Put(Section, "Regional", {FieldKind::Flag, record::OnOff(regional_)});
    saver.Put(Section, "Urban", {FieldKind::Flag, record::OnOff(urban_)});
    for (int16_t i = 0; i < size_.size; ++i) {
        const TmcItem& m = items_.at(i);
        saver.Put(Section, MsgKey(i),
                  record::SavedValue(FieldKind::Number, record::Picture(m.Location, 4))
                      .Add(FieldKind::Number, record::Picture(m.Events, 3))
                      .Add(FieldKind::Number, record::Picture(m.Duration, 1))
                      .Add(FieldKind::Flag, record::OnOff(m.Direction))
                      .Add(FieldKind::Number, record::Picture(m.Extent, 1))
                      .Add(FieldKind::Flag, record::OnOff(m.Diversion))
                      .Add(FieldKind::Number, record::Picture(m.Repetition, 1))
                      .Close());
    }
    return saver.Commit();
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
    if (m.Events < 0 || m.Events > 0xFFF || m.Location < 0 || m.Location > 0xFFFF || m.Extent > 0xF ||
        m.Duration > 0xF || m.Repetition > 0xF)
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
    const std::string payload = MessagePayload(i);
    // A value without its form in the digits: nothing goes on the line.
    if (payload.empty()) return record::RefuseSend("TMC");
    SendTmc(i, payload);
}

void TmcData::GetOneSystemRds() {
    std::string d;
    ReadTmcSystem(d);
    if (LastError != 0) return;
    if (d.size() < 8) return record::RejectReply("TMC System");
    const int32_t ltn = record::HexAt(d, 0, 2), sid = record::HexAt(d, 2, 2);
    if (ltn < 0 || sid < 0) return record::RejectReply("TMC System");
    SetLtn(uint8_t(ltn));
    SetSid(uint8_t(sid));
    international_ = d[4] == '1';
    national_ = d[5] == '1';
    regional_ = d[6] == '1';
    urban_ = d[7] == '1';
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
    TmcItem& m = items_.at(i);
    m.Events = int16_t(events);
    m.Location = location;
    m.Direction = d[7] == '1';
    m.Extent = uint8_t(extent);
    m.Diversion = d[9] == '1';
    m.Duration = uint8_t(duration);
    m.Repetition = uint8_t(repetition);
}
