#pragma once
// The programme item numbers: for each entry the day of the month and the time of day of the
// programme item, its programme type and whether it is issued. Section "PIN" of the
// configuration file; the list size is negotiated with the coder.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "records/FieldRules.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"
#include "records/TimeForm.h"
#include "records/Records.h"

// The fields of a PIN entry ("PinNNN=day;hh:mm;programme type;issued"), each stated once: the
// load, the send, the reading of the coder's reply and the grid take them from here. The day, the
// hour and the minute go out packed in the programme item number (the day in five bits, 0 being
// the empty entry's); a programme type is one of the 32 of RDS, as two hexadecimal digits.
struct PinFields {
    static constexpr record::FieldRule Day =
        record::FieldRule{"day", record::FieldKind::Number, 0, 31, 2, nullptr, 0}.PaddedInFile(2).GoesAs(line::PinDay);
    // The time of day, one field "hh:mm" in the file and the grid ("hh:mm", five characters), of
    // an Hour and a Minute.
    static constexpr record::FieldRule Time =
        record::FieldRule{"time", record::FieldKind::Clock, 0, 0, 5, nullptr, 1}.GoesAs(line::NotOnLine);
    static constexpr record::FieldRule ProgramType =
        record::FieldRule{"Program Type", record::FieldKind::Number, 0, record::HighestPty, 2, nullptr, 2}.PaddedInFile(2).OnLineIn(2);
    static constexpr record::FieldRule Issued = record::FieldRule{"issued", record::FieldKind::Flag, 0, 1, 0, nullptr, 3}.OnLineIn(1);
    // A day typed into an entry is one of a month (0 is the empty entry's, never typed).
    static constexpr record::FieldRule GivenDay = record::FieldRule{"day", record::FieldKind::Number, 1, Day.max, Day.width}.GoesAs(Day.line);
    static constexpr record::FieldRule Hour =
        record::FieldRule{"hour", record::FieldKind::Number, 0, 23, 2}.PaddedInFile(2).GoesAs(line::PinHour);
    static constexpr record::FieldRule Minute =
        record::FieldRule{"minute", record::FieldKind::Number, 0, 59, 2}.PaddedInFile(2).GoesAs(line::PinMinute);
    static constexpr const record::FieldRule* All[] = {&Day, &Time, &ProgramType, &Issued, &GivenDay, &Hour, &Minute};
    // The time as one form of its Hour and Minute: its text, its reading and what it takes.
    static constexpr record::TimeForm TimeOfDay{Hour, Minute};
};

struct PinItem {
    int16_t MonthDay = 0;   // 1-31 in use, 0 in an empty entry
    DateTime Time{};        // only hour and minute count
    int32_t ProgramType = 0;
    bool Issued = false;
    bool operator==(const PinItem&) const = default;
};

class PinData {
public:
    // An entry as the PIN grid labels it: "PIN 02", "PIN 254".
    static constexpr record::ItemNames ItemName{"PIN", 2};
    static constexpr int16_t DefaultCount = 255;

    // Sets the default item (day 0, 00:00, programme type 0, not issued) and loads.
    PinData();
    ~PinData();
    PinData(const PinData&) = delete;
    PinData& operator=(const PinData&) = delete;

    int16_t MaxPinNum() const { return size_.size; }
    int16_t MonthDay(int16_t index) const;
    void SetMonthDay(int16_t index, int16_t value);
    DateTime Time(int16_t index) const;
    void SetTime(int16_t index, const DateTime& value);
    int32_t ProgramType(int16_t index) const;
    void SetProgramType(int16_t index, int32_t value);
    bool Issued(int16_t index) const;
    void SetIssued(int16_t index, bool value);

    // Reads entry index from the coder; stores it only when the read succeeded.
    void GetOneRds(int16_t index);
    // Sends entry index. OverflowError (nothing sent) for a programme type beyond 16 bits.
    void SetOneRds(int16_t index);

    // Negotiates the list size and loads section "PIN".
    void GetIni();
    // Saves section "PIN"; false when the file could not be written.
    bool SetIni();

    // Closing the setup window (ReloadListSizes), with `loaded` a load of the same file beside this
    // record that asked the coder again: EditsDroppedBy names the items holding changes not saved
    // that the list sizes found leave out (before anything changes); ResizeFrom takes those sizes
    // in place, the items below both keeping their values and changes, the items a larger size
    // adds as `loaded` holds them. False when the sizes are those in use.
    std::vector<std::string> EditsDroppedBy(const PinData& loaded) const;
    bool ResizeFrom(const PinData& loaded);
    // A load beside this record starts from its coder counts (record::CoderCountsInUse).
    void LendCoderCounts() const;

private:
    record::ListSize size_;
    record::ItemList<PinItem> items_;
    PinItem defaultItem_;
};
