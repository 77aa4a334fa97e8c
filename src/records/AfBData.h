#pragma once
// The alternative-frequency lists of AF method B: per transmitter its own frequency (the main
// frequency), up to 13 alternative FM frequencies and a description. List i is the coder's AF
// list i. Section "AF Method B"; the number of lists is negotiated with the coder.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bytes.h"
#include "records/FieldRules.h"
#include "records/FrequencyChannels.h"
#include "records/RecordBase.h"
#include "records/Records.h"

// The fields of a method B list ("ListNN=main;f1;...;f13;description"), each stated once. A
// frequency is kept, shown, saved and sent as the FM channel of its AF code (0 for none):
// record::AfBFrequency, the list's frequency form made of the rule here, brings a value to it and
// writes it; the rule is the codes a list carries, 1 (87.6 MHz) to 204 (107.9 MHz), the main
// frequency's as the alternatives'. The load, the boxes, the codes a send builds and the reading
// of the coder's list take it from here.
struct AfBFields {
    static constexpr record::FieldRule Frequency =
        record::FieldRule{"frequency code", record::FieldKind::Number, 1, 204, 3, nullptr, 1}.OnLineIn(2);
    static constexpr record::FieldRule Main =
        record::FieldRule{"main frequency code", record::FieldKind::Number, Frequency.min, Frequency.max, 3, nullptr, 0}
            .OnLineIn(2);
    static constexpr record::FieldRule Description =
        record::FieldRule{"description", record::FieldKind::Tail, 0, 1023, 0, nullptr, 14}.GoesAs(line::NotOnLine);
    static constexpr const record::FieldRule* All[] = {&Main, &Frequency, &Description};
};

struct AfBItem {
    float MainFreq = 0.0f;  // MHz, 0 for none
    std::string Descr;
    std::array<float, 13> ListFreq{};  // MHz, 0 for an empty entry
    bool operator==(const AfBItem&) const = default;
};

class AfBData {
public:
    // A list as the AF method B tab numbers it: "AF list 03".
    static constexpr record::ItemNames ItemName{"AF list", 2};
    static constexpr int16_t DefaultCount = 100;
    static constexpr int16_t FreqCount = 13;
    static constexpr int CodeCount = int(line::AfCodeCount);

    AfBData();
    ~AfBData();
    AfBData(const AfBData&) = delete;
    AfBData& operator=(const AfBData&) = delete;

    int16_t MaxAfBListNum() const { return size_.size; }
    int16_t CurrentAfBListNum() const { return current_; }
    void SetCurrentAfBListNum(int16_t value) { current_ = value; }
    float MainFreq(int16_t list) const;
    void SetMainFreq(int16_t list, float value);
    std::string Descr(int16_t list) const;
    void SetDescr(int16_t list, const std::string& text);
    // SubscriptError for a sub-index outside 0-12.
    float ListFreq(int16_t list, int16_t k) const;
    void SetListFreq(int16_t list, int16_t k, float value);

    // Reads AF list `list` from the coder; stores it only when the read succeeded.
    void GetOneRds(int16_t list);
    // Sends list `list` as AF list `list`.
    void SetOneRds(int16_t list);

    // Negotiates the number of lists and loads section "AF Method B". A frequency is loaded as
    // the channel it goes out as (see Channel), or as 0 when it goes out as none, and the load
    // report names every one the file does not give so.
    void GetIni();
    // Saves section "AF Method B"; false when the file could not be written.
    bool SetIni();

    // Closing the setup window (ReloadListSizes), with `loaded` a load of the same file beside this
    // record that asked the coder again: EditsDroppedBy names the items holding changes not saved
    // that the list sizes found leave out (before anything changes); ResizeFrom takes those sizes
    // in place, the items below both keeping their values and changes, the items a larger size
    // adds as `loaded` holds them. False when the sizes are those in use.
    std::vector<std::string> EditsDroppedBy(const AfBData& loaded) const;
    bool ResizeFrom(const AfBData& loaded);

    int16_t GetMaxAfNum() const { return FreqCount; }
    // From the step below the first code's channel (whose values the codes take down to it) to
    // the last code's channel: 87.5 and 107.9 MHz for codes 1 to 204.
    static float GetMinFreq() { return record::FmChannelOfCode(AfBFields::Frequency.min - 1); }
    static float GetMaxFreq() { return record::AfBFrequency.FmTopChannel(); }
    float GetNoFreq() const { return 0.0f; }

    // The channel a frequency goes out as: 0 for 0, otherwise the frequency of its code, the
    // 100 kHz step at or below it (87.65 is 87.6, 107.975 is 107.9). Nothing when it goes out as
    // none: beyond the band of the codes (GetMinFreq to record::FrequencyForm::FmHigh, 107.975 MHz
    // for codes 1 to 204), or on a code the rule does not take (87.5 to 87.599 MHz, code 0).
    static std::optional<float> Channel(float f);

    // The 26 codes of a method B list: count, main frequency, then one ascending pair (list
    // frequency with the main frequency) per valid entry, at most 12; fillers to the end. A list
    // without a valid main frequency or without a valid entry goes out empty (224, fillers).
    static Bytes BuildCodes(const AfBItem& list);
    // Main frequency and entries of a list read back (the description is kept); false (list
    // untouched) when the main frequency is no FM frequency.
    static bool DecodeCodes(const Bytes& codes, AfBItem& list);
    // The same for the coder's reply, saying in the read's report, under `what` ("AF: AF list 03 of
    // the coder"), each code the list is read without (a pair without the main frequency, or with
    // a code that is no frequency; codes behind a missing main frequency or behind the filler pair
    // that ends the list), and a main frequency read without an alternative, which the list keeps
    // but Send puts out as none.
    static bool DecodeReply(ReadAsReport& report, const std::string& what, const Bytes& codes, AfBItem& list);
    // What the send of list `list` leaves out of the frequencies the list holds: Nothing, All
    // (the list goes out empty: it holds frequencies, but no valid main frequency or no valid
    // entry) or Some (entries beyond the twelve pairs a list carries).
    enum class Sent : uint8_t { Whole, Empty, Fewer };
    Sent WhatIsSent(int16_t list) const;

private:
    record::ListSize size_;
    record::ItemList<AfBItem> items_;
    int16_t current_ = 0;
};
