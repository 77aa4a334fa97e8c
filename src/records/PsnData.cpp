/*
 * Keeps the single-list programme service names and the shared psn helpers that both PSN records
 * use to key, format, parse and range-check page 00 of "PSN Pages". GetIni settles the name count
 * with the coder and rebuilds the list from the default item. It then loads the scroll settings
 * and each name key, brings the scroll range within the count, and reports every unfit value in
 * one message. SetIni writes the count, the scroll settings and every name, then commits.
 * SetOneRds and GetOneRds move one name over the link through LineRotation and StoreRead.
 */
#include "records/PsnData.h"

#include <algorithm>
#include <tuple>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"

std::unique_ptr<PsnData> ThePsnData;

namespace psn {

const char* const Section = "PSN Pages";

std::string NameKey(int page, int name) { return record::ItemKey("Psn", page, 2) + "." + record::Picture(name, 2); }

record::SavedValue FormatName(const PsnItem& item) {
    return record::SavedValue(Fields::RotationTime, item.RotationTime)
        .Add(Fields::Active, item.Active)
        .Add(Fields::Name, item.Data)
        .Close();
}

void ParseName(const std::string& value, PsnItem& item, record::UnfitValues& unfit, const std::string& key) {
    // Labels a field by its 1-based position, so the rotation time (fileField 0) of key "Psn00.05"
    // is named "Psn00.05 field 1".
    auto field = [&](const record::FieldRule& rule) { return key + " field " + std::to_string(rule.fileField + 1); };
    record::LoadNumber(Fields::RotationTime, GetField(value, Fields::RotationTime.fileField), item.RotationTime, unfit,
                       Section, field(Fields::RotationTime));
    item.Active = record::LoadFlag(GetField(value, Fields::Active.fileField), record::FlagRule::AnyCase, unfit, Section,
                                   field(Fields::Active));
    // The name is the last field: taken whole, so a ";" inside it survives a save and a load.
    item.Data = record::LoadText(Fields::Name, record::TailFrom(value, Fields::Name.fileField, true), unfit, Section,
                                 field(Fields::Name));
}

namespace {
// A text that is no number 0 to 255 leaves the setting as it was, and is said.
void LoadSetting(const char* key, uint8_t& setting, const record::FieldDefault& builtIn, record::UnfitValues& unfit) {
    // An absent key takes the built-in default. A present one is checked only against Scroll's
    // 0-255; the range against the list's size is judged later by JudgeScroll.
    const std::string value = ReadIni(Section, key);
    if (value.empty())
        setting = uint8_t(builtIn.Value());
    else
        record::LoadNumber(Fields::Scroll, value, setting, unfit, Section, key);
}
}  // namespace

void LoadScroll(uint8_t& from, uint8_t& to, uint8_t& time, record::UnfitValues& unfit) {
    LoadSetting("ScrollFrom", from, Fields::ScrollFromDefault, unfit);
    LoadSetting("ScrollTo", to, Fields::ScrollToDefault, unfit);
    LoadSetting("ScrollTime", time, Fields::ScrollTimeDefault, unfit);
}

void SaveScroll(record::Saver& saver, uint8_t from, uint8_t to, uint8_t time) {
    saver.Put(Section, "ScrollFrom", {Fields::Scroll, from});
    saver.Put(Section, "ScrollTo", {Fields::Scroll, to});
    saver.Put(Section, "ScrollTime", {Fields::Scroll, time});
}

// Judges only From and To against a list of `names`; ScrollTime is not size-dependent. For 20
// names each end's rule tops at 19, so a ScrollTo of 49 gives a Refit whose bring writes 19
// through the captured pointer into the variable passed in.
void JudgeScroll(std::vector<record::Refit>& found, uint8_t& from, uint8_t& to, int names) {
    for (auto [end, value, key] : {std::tuple{&Fields::ScrollFrom, &from, "ScrollFrom"}, {&Fields::ScrollTo, &to, "ScrollTo"}}) {
        const record::FieldRule rule = ScrollRule(*end, names);
        record::Judge(found, "", rule, *value, rule.max, Section, key,
                      [target = value, last = uint8_t(rule.max)] { *target = last; });
    }
}

void SetRotation(PsnItem& item, int16_t value) {
    // The check comes before the store, so an out-of-range value leaves the item's rotation time
    // as it was.
    if (!Fields::RotationTime.Holds(value)) throw OverflowError();
    item.RotationTime = uint8_t(value);
}

// An inactive name with a stored rotation time of 5 still goes out as 0; the stored 5 is kept for
// when it is made active again.
int16_t LineRotation(const PsnItem& item) { return item.Active ? item.RotationTime : 0; }

void StoreRead(ReadAsReport& report, PsnItem& item, int16_t rotation, const std::string& data, const std::string& label) {
    // A rotation time the field does not hold is read as 0 (an inactive name) and said.
    // A character the name does not take is read as a blank, and said.
    const std::string what = label + " of the coder";
    rotation = int16_t(record::FieldFromCoder(report, Fields::RotationTime, rotation, 0, what));
    SetRotation(item, rotation);
    item.Data = record::FitText(record::TextFromCoder(report, Fields::Name, data, what), NameLength);
    // Active is taken from the rotation after it was fitted, so a rotation read as 0 also makes
    // the name inactive.
    item.Active = rotation != 0;
}

}  // namespace psn

namespace {
const record::ListSizeKey SizeKey{psn::Section, "MaxPsnNum", PsnData::DefaultCount};
}  // namespace

PsnData::PsnData() {
    // Recreate fills every slot from this item, so it must be set before GetIni runs.
    defaultItem_ = PsnItem{};
    GetIni();
}

PsnData::~PsnData() { items_.Shrink(); }

std::string PsnData::Data(int16_t index) const { return items_.at(index).Data; }

void PsnData::SetData(int16_t index, const std::string& text) {
    // Fitting here keeps every stored name exactly NameLength characters, which is what FormatName
    // saves and LineGate judges.
    items_.Edit(index).Data = record::FitText(text, psn::NameLength);
}

int16_t PsnData::RotationTime(int16_t index) const { return items_.at(index).RotationTime; }

void PsnData::SetRotationTime(int16_t index, int16_t value) { psn::SetRotation(items_.Edit(index), value); }

bool PsnData::Active(int16_t index) const { return items_.at(index).Active; }

void PsnData::SetActive(int16_t index, bool value) { items_.Edit(index).Active = value; }

void PsnData::GetOneRds(int16_t index) {
    record::CheckIndex(index, std::size_t(items_.size()));
    int16_t rotationTime = 0;
    std::string data;
    ReadAsReport report;  // what the reply holds beyond its fields, in one message
    ReadPsn(index, rotationTime, data, ItemName(index));
    // The entry is touched only when LastError is 0, so a failed read leaves the held name and its
    // edit state alone.
    if (LastError == 0) psn::StoreRead(report, items_.Edit(index), rotationTime, data, "PSN: " + ItemName(index));
}

void PsnData::SetOneRds(int16_t index) {
    const PsnItem& item = items_.at(index);
    // The link carries every byte; what the field takes is judged here, by its name.
    record::LineGate gate("PSN", ItemName(index));
    // The gate judges the rotation the coder will get, not the stored one: an inactive name is
    // judged as 0.
    const auto rotationTime = gate.Number(psn::Fields::RotationTime, psn::LineRotation(item));
    const auto name = gate.Text(psn::Fields::Name, item.Data);
    record::SendPsn(index, rotationTime, name);
}

void PsnData::GetIni() {
    const int16_t count = record::NegotiateListSize(size_, SizeKey, record::CoderCanAnswer(), &ReadPsnNum);
    items_.Recreate(count, defaultItem_);
    record::UnfitValues unfit(CurrentConfigFile());
    // The scroll settings are loaded before the names, but they are judged only at BringAtLoad,
    // once the negotiated count is known.
    psn::LoadScroll(scrollFrom_, scrollTo_, scrollTime_, unfit);
    for (int16_t i = 0; i < count; ++i) {
        const std::string key = psn::NameKey(0, i);
        const std::string value = ReadIni(psn::Section, key);
        if (!value.empty()) psn::ParseName(value, items_.at(i), unfit, key);
    }
    // With 20 names and a file holding ScrollTo=49, this brings the value to 19 and notes it among
    // the unfit values.
    record::BringAtLoad(RefitsFor(*this), unfit);
    unfit.Report();
}

bool PsnData::SetIni() {
    record::Saver saver;
    // The count is written unpadded, unlike the two-digit pictures of the name keys.
    saver.Put(psn::Section, SizeKey.key, {record::FieldKind::Number, std::to_string(size_.size)});
    psn::SaveScroll(saver, scrollFrom_, scrollTo_, scrollTime_);
    for (int16_t i = 0; i < size_.size; ++i) saver.Put(psn::Section, psn::NameKey(0, i), psn::FormatName(items_.at(i)));
    return saver.Commit(items_);
}

std::vector<std::string> PsnData::EditsDroppedBy(const PsnData& loaded) const {
    return record::EditsFrom(items_, loaded.size_.size, ItemName);
}

bool PsnData::ResizeFrom(const PsnData& loaded) {
    const bool resized = record::ResizeList(size_, items_, loaded.size_, loaded.items_);
    // The refits run after the resize, so the scroll range is judged against the new size. This
    // holds whether or not the size changed.
    for (const record::Refit& r : RefitsFor(*this)) r.bring();
    return resized;
}

// The rule comes from `sized`'s count, but each Refit points at this record's scroll values, so
// bring changes this record only.
std::vector<record::Refit> PsnData::RefitsFor(const PsnData& sized) {
    std::vector<record::Refit> found;
    psn::JudgeScroll(found, scrollFrom_, scrollTo_, sized.size_.size);
    return found;
}

void PsnData::LendCoderCounts() const { record::CoderCountsInUse::Lend(SizeKey, size_); }
