#pragma once
// Traffic message channel: the system settings (location table number, service identifier and
// the four scope flags) and a list of messages.
#include <cstdint>
#include <string>
#include <vector>

#include "records/FieldRules.h"
#include "records/RecordBase.h"
#include "records/Records.h"

// The fields of a TMC message, in the order of its key in the file: what RDS-TMC gives each (an
// event code of 11 bits, a duration and an extent of 3), each within the hexadecimal digits the
// message frame carries it in. The load, the TMC grid, the send and the read of the coder's reply
// all take a field's rule from here.
struct TmcFields {
    using Rule = record::FieldRule;
    using Kind = record::FieldKind;
    static constexpr Rule Location = Rule{"location", Kind::Number, 0, 0xFFFF, 5, nullptr, 0}.PaddedInFile(4).OnLineIn(4);
    static constexpr Rule Events = Rule{"event", Kind::Number, 0, 2047, 4, nullptr, 1}.PaddedInFile(3).OnLineIn(3);
    static constexpr Rule Duration = Rule{"duration", Kind::Number, 0, 7, 1, nullptr, 2}.OnLineIn(1);
    static constexpr Rule Direction = Rule{"direction", Kind::Flag, 0, 1, 1, nullptr, 3}.OnLineIn(1);
    static constexpr Rule Extent = Rule{"extent", Kind::Number, 0, 7, 1, nullptr, 4}.OnLineIn(1);
    static constexpr Rule Diversion = Rule{"diversion", Kind::Flag, 0, 1, 1, nullptr, 5}.OnLineIn(1);
    static constexpr Rule Repetition = Rule{"repetition", Kind::Number, 0, 15, 2, nullptr, 6}.OnLineIn(1);
    // In the file's order.
    static constexpr const Rule* All[] = {&Location, &Events, &Duration, &Direction, &Extent, &Diversion, &Repetition};
    // In the message frame's order (the send's and the coder's reply).
    static constexpr const Rule* Line[] = {&Events, &Location, &Direction, &Extent, &Diversion, &Duration, &Repetition};
};

// The TMC system settings, each a key of its own in the file: the location table number and the
// service identifier take six bits each (two hexadecimal digits on the line), and the four
// flags. The load, the setters (which keep the low six bits), the TMC system tab and the read of
// the coder's reply take a field's rule from here.
struct TmcSystemFields {
    using Rule = record::FieldRule;
    using Kind = record::FieldKind;
    static constexpr Rule Ltn =
        Rule{"location table number", Kind::Number, 0, 63, 2, nullptr, -1}.PaddedInFile(2).OnLineIn(2);
    static constexpr Rule Sid = Rule{"service identifier", Kind::Number, 0, 63, 2, nullptr, -1}.PaddedInFile(2).OnLineIn(2);
    static constexpr Rule International = Rule{"international flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule National = Rule{"national flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Regional = Rule{"regional flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Urban = Rule{"urban flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    // In the file's order, which is also the settings frame's.
    static constexpr const Rule* All[] = {&Ltn, &Sid, &International, &National, &Regional, &Urban};
};

struct TmcItem {
    int16_t Events = 0;
    int32_t Location = 0;
    uint8_t Duration = 0;
    bool Direction = false;
    uint8_t Extent = 0;
    bool Diversion = false;
    uint8_t Repetition = 0;
    bool operator==(const TmcItem&) const = default;

    // The one rule of each number, from TmcFields.
    static constexpr int32_t MaxLocation = TmcFields::Location.max;
    static constexpr uint8_t MaxDuration = TmcFields::Duration.max;
    static constexpr uint8_t MaxExtent = TmcFields::Extent.max;
    static constexpr uint8_t MaxRepetition = TmcFields::Repetition.max;
};

class TmcData {
public:
    // A message as the TMC grid numbers it: "TMC message 06".
    static constexpr record::ItemNames ItemName{"TMC message", 2};
    static constexpr int16_t DefaultCount = 10;

    // Loads.
    TmcData();
    ~TmcData();
    TmcData(const TmcData&) = delete;
    TmcData& operator=(const TmcData&) = delete;

    void GetIni();
    // False when the file could not be written.
    bool SetIni();

    // Closing the setup window (ReloadListSizes), with `loaded` a load of the same file beside this
    // record that asked the coder again: EditsDroppedBy names the items holding changes not saved
    // that the list sizes found leave out (before anything changes); ResizeFrom takes those sizes
    // in place, the items below both keeping their values and changes, the items a larger size
    // adds as `loaded` holds them. False when the sizes are those in use.
    std::vector<std::string> EditsDroppedBy(const TmcData& loaded) const;
    bool ResizeFrom(const TmcData& loaded);
    // A load beside this record starts from its coder counts (record::CoderCountsInUse).
    void LendCoderCounts() const;
    int16_t MaxListNum() const { return size_.size; }

    uint8_t Ltn() const { return ltn_; }
    void SetLtn(uint8_t value) { ltn_ = uint8_t(value & TmcSystemFields::Ltn.max); }
    uint8_t Sid() const { return sid_; }
    void SetSid(uint8_t value) { sid_ = uint8_t(value & TmcSystemFields::Sid.max); }
    bool International() const { return international_; }
    void SetInternational(bool value) { international_ = value; }
    bool National() const { return national_; }
    void SetNational(bool value) { national_ = value; }
    bool Regional() const { return regional_; }
    void SetRegional(bool value) { regional_ = value; }
    bool Urban() const { return urban_; }
    void SetUrban(bool value) { urban_ = value; }

    int32_t Location(int16_t i) const { return items_.at(i).Location; }
    void SetLocation(int16_t i, int32_t value) { items_.Edit(i).Location = value; }
    int16_t Events(int16_t i) const { return items_.at(i).Events; }
    void SetEvents(int16_t i, int16_t value) { items_.Edit(i).Events = value; }
    uint8_t Duration(int16_t i) const { return items_.at(i).Duration; }
    void SetDuration(int16_t i, uint8_t value) { items_.Edit(i).Duration = value; }
    bool Direction(int16_t i) const { return items_.at(i).Direction; }
    void SetDirection(int16_t i, bool value) { items_.Edit(i).Direction = value; }
    uint8_t Extent(int16_t i) const { return items_.at(i).Extent; }
    void SetExtent(int16_t i, uint8_t value) { items_.Edit(i).Extent = value; }
    bool Diversion(int16_t i) const { return items_.at(i).Diversion; }
    void SetDiversion(int16_t i, bool value) { items_.Edit(i).Diversion = value; }
    uint8_t Repetition(int16_t i) const { return items_.at(i).Repetition; }
    void SetRepetition(int16_t i, uint8_t value) { items_.Edit(i).Repetition = value; }

    // Sends the system settings (command 33).
    void SetOneSystemRds();
    // Sends message i (command 34). A field outside its rule (TmcItem) is refused by name, and
    // nothing is sent.
    void SetOneRds(int16_t i);
    // Reads the system settings; stored only when LastError is 0.
    void GetOneSystemRds();
    // Reads message i; stored only when LastError is 0.
    void GetOneRds(int16_t i);

    // The 8 system bytes and the 12 bytes of message i as they go on the line (the message is
    // empty when a field is outside its rule).
    std::string SystemPayload() const;
    std::string MessagePayload(int16_t i) const;

private:
    record::ListSize size_;
    uint8_t ltn_ = 0;
    uint8_t sid_ = 0;
    bool international_ = false;
    bool national_ = false;
    bool regional_ = false;
    bool urban_ = false;
    record::ItemList<TmcItem> items_;
};
