#include "records/PinData.h"

#include <algorithm>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"

std::unique_ptr<PinData> ThePinData;

namespace {
const char* const Section = "PIN";
const record::ListSizeKey SizeKey{Section, "MaxPinNum", PinData::DefaultCount};

DateTime TimeOfDay(int hour, int minute) {
    DateTime t = TimeOnlyDate;
    t.hour = hour;
    t.minute = minute;
    return t;
}

// The time of day as the file keeps it: "hh:mm".
std::string TimeText(const DateTime& t) { return PinFields::TimeOfDay.Text(t.hour, t.minute); }
}  // namespace

PinData::PinData() {
    defaultItem_.MonthDay = 0;
    defaultItem_.Time = TimeOfDay(0, 0);
    defaultItem_.ProgramType = 0;
    defaultItem_.Issued = false;
    GetIni();
}

PinData::~PinData() { items_.Shrink(); }

int16_t PinData::MonthDay(int16_t index) const { return items_.at(index).MonthDay; }
void PinData::SetMonthDay(int16_t index, int16_t value) { items_.Edit(index).MonthDay = value; }
DateTime PinData::Time(int16_t index) const { return items_.at(index).Time; }
void PinData::SetTime(int16_t index, const DateTime& value) { items_.Edit(index).Time = value; }
int32_t PinData::ProgramType(int16_t index) const { return items_.at(index).ProgramType; }
void PinData::SetProgramType(int16_t index, int32_t value) { items_.Edit(index).ProgramType = value; }
bool PinData::Issued(int16_t index) const { return items_.at(index).Issued; }
void PinData::SetIssued(int16_t index, bool value) { items_.Edit(index).Issued = value; }

void PinData::GetOneRds(int16_t index) {
    record::CheckIndex(index, std::size_t(items_.size()));
    int16_t monthDay = 0, programType = 0;
    DateTime time = TimeOfDay(0, 0);
    bool issued = false;
    ReadAsReport report;  // what the reply holds beyond its fields, in one message
    ReadPin(index, monthDay, time, programType, issued, ItemName(index));
    if (LastError != 0) return;
    const std::string what = "PIN: " + ItemName(index) + " of the coder";
    // An hour and a minute that are no time of day (FFFF among them) are read as the empty entry,
    // day 0 at 00:00, and said.
    if (!PinFields::TimeOfDay.Holds(time.hour, time.minute)) {
        const std::string held = TimeText(time) + " (PIN code " + PinToHex(monthDay, time) + ")";
        report.ReadAs(what, "the time", held, PinFields::TimeOfDay.Range(), "day 0, " + TimeText(TimeOfDay(0, 0)));
        monthDay = 0;
        time = TimeOfDay(0, 0);
    }
    // A day or programme type beyond its field is read as the empty entry's, and said.
    SetMonthDay(index, int16_t(record::FieldFromCoder(report, PinFields::Day, monthDay, 0, what)));
    SetTime(index, time);
    SetProgramType(index, int32_t(record::FieldFromCoder(report, PinFields::ProgramType, programType, 0, what)));
    SetIssued(index, issued);
}

void PinData::SetOneRds(int16_t index) {
    const PinItem& item = items_.at(index);
    // Only a hand-edited file holds values beyond these: the day has five bits on the line and
    // a programme type is one of the 32 of RDS. Refused by name rather than sent as another
    // value (or failing the whole command list).
    const std::string what = ItemName(index);
    record::LineGate gate("PIN", what);
    const auto day = gate.Number(PinFields::Day, item.MonthDay);
    const auto hour = gate.Number(PinFields::Hour, item.Time.hour);
    const auto minute = gate.Number(PinFields::Minute, item.Time.minute);
    const auto programType = gate.Number(PinFields::ProgramType, long(item.ProgramType));
    const auto issued = gate.Flag(PinFields::Issued, item.Issued);
    record::SendPin(index, day, hour, minute, programType, issued);
}

void PinData::GetIni() {
    const int16_t count = record::NegotiateListSize(size_, SizeKey, record::CoderCanAnswer(), &ReadPinNum);
    items_.Recreate(count, defaultItem_);
    record::UnfitValues unfit(CurrentConfigFile());
    for (int16_t i = 0; i < count; ++i) {
        const std::string key = record::ItemKey("Pin", i, 3);
        const std::string value = ReadIni(Section, key);
        if (value.empty()) continue;
        PinItem& item = items_.at(i);
        // The day has five bits on the line and a programme type is one of the 32 of RDS: a value
        // beyond them, which the send would refuse, loads as the empty entry's, and is said.
        auto field = [&](const record::FieldRule& rule) { return key + " field " + std::to_string(rule.fileField + 1); };
        record::LoadNumber(PinFields::Day, GetField(value, PinFields::Day.fileField), item.MonthDay, unfit, Section,
                           field(PinFields::Day));
        // A time that is none keeps 00:00 and seconds are dropped: either is said with the time
        // the entry holds ("9:05" is 09:05 and is not).
        const std::string time = GetField(value, PinFields::Time.fileField);
        const record::TimeForm::Reading parsed = PinFields::TimeOfDay.Parse(time);
        if (parsed) item.Time = TimeOfDay(parsed.hour, parsed.minute);
        if (!time.empty() && (!parsed || parsed.seconds != 0))
            unfit.Note(Section, field(PinFields::Time), time, PinFields::TimeOfDay.Takes(),
                       "loaded as " + TimeText(item.Time));
        record::LoadNumber(PinFields::ProgramType, GetField(value, PinFields::ProgramType.fileField), item.ProgramType,
                           unfit, Section, field(PinFields::ProgramType));
        item.Issued = record::LoadFlag(GetField(value, PinFields::Issued.fileField), record::FlagRule::AnyCase, unfit,
                                       Section, field(PinFields::Issued));
    }
    unfit.Report();
}

bool PinData::SetIni() {
    record::Saver saver;
    saver.Put(Section, SizeKey.key, {record::FieldKind::Number, record::Picture(size_.size, 3)});
    for (int16_t i = 0; i < size_.size; ++i) {
        const PinItem& item = items_.at(i);
        saver.Put(Section, record::ItemKey("Pin", i, 3),
                  record::SavedValue(PinFields::Day, item.MonthDay)
                      .Add(PinFields::Time, TimeText(item.Time))
                      .Add(PinFields::ProgramType, item.ProgramType)
                      .Add(PinFields::Issued, item.Issued));
    }
    return saver.Commit(items_);
}

std::vector<std::string> PinData::EditsDroppedBy(const PinData& loaded) const {
    return record::EditsFrom(items_, loaded.size_.size, ItemName);
}

bool PinData::ResizeFrom(const PinData& loaded) {
    return record::ResizeList(size_, items_, loaded.size_, loaded.items_);
}

void PinData::LendCoderCounts() const { record::CoderCountsInUse::Lend(SizeKey, size_); }
