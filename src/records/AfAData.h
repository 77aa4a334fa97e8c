#pragma once
// The alternative frequencies of AF method A: one list of 25 entries (FM in MHz, LF and MF in
// kHz, 0 for none) that the coder keeps as its AF list 0. Section "AF Method A", key "FreqList".
// The first successful send of a run also fills the coder's other AF lists with fillers, so that
// no method B list is left broadcasting beside the method A list.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Bytes.h"
#include "records/FieldRules.h"
#include "records/FrequencyChannels.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"
#include "records/Records.h"

// The fields of the method A list ("FreqList=f1;...;f25"), each stated once. An entry is kept,
// shown, saved and sent as the channel of its codes (0 for none): record::AfAFrequency, the list's
// frequency form made of the rules here, brings a value to it and writes it. The rules are the
// codes that carry it: an FM code 1 to 204 (87.6 to 107.9 MHz), the FM code behind an offset
// prefix (0 up to the FM codes' last, 25 to 75 kHz above it) and an LF/MF code 1 to 135 behind
// 250. The band, the codes a send builds and the reading of the coder's list follow from them.
struct AfAFields {
    static constexpr record::FieldRule FmCode = record::FieldRule{"FM frequency code", record::FieldKind::Number, 1, 204, 3}.OnLineIn(2);
    static constexpr record::FieldRule OffsetCode =
        record::FieldRule{"offset frequency code", record::FieldKind::Number, 0, FmCode.max, 3}.OnLineIn(2);
    static constexpr record::FieldRule LfMfCode = record::FieldRule{"LF/MF frequency code", record::FieldKind::Number, 1, 135, 3}.OnLineIn(2);
    static constexpr const record::FieldRule* All[] = {&FmCode, &OffsetCode, &LfMfCode};
};

class AfAData {
public:
    static constexpr int16_t EntryCount = 25;
    static constexpr int CodeCount = int(line::AfCodeCount);
    using Entries = std::array<float, EntryCount>;

    // Loads the list; the other lists are not yet cleared in this run.
    AfAData();

    // SubscriptError for an index outside 0-24.
    float Freq(int32_t index) const;
    void SetFreq(int16_t index, float value);

    // Reads AF list 0 from the coder into the 25 entries (only when the read succeeded).
    void GetOneRds();
    // Sends the 25 entries as AF list 0; after the first successful send of a run, also fills
    // lists 1 to N - 1 with fillers, 0.2 s apart.
    void SetOneRds();
    // The entries holding a frequency that SetOneRds leaves out: the list goes out in the order it
    // stands, and its 25 codes have no room for them (an entry in two codes, and a prefix put on
    // an even place, take more). `arrangedCarries` tells whether the send's arrangement
    // (Arranged, as the tab's Send makes it) would carry them all.
    std::vector<int> LeftOutBySend(bool* arrangedCarries = nullptr) const;

    // Loads key "FreqList"; an empty or missing key empties all 25 entries. An entry is loaded as
    // the channel it goes out as (see Channel), or as 0 when it goes out as none. Entries that one
    // list of codes cannot carry after the send's arrangement are dropped, and entries the tab
    // would leave in boxes it disables move up to the usable ones. The load report names every
    // entry the file does not give so.
    void GetIni();
    // Saves key "FreqList"; false when the file could not be written.
    bool SetIni();

    int16_t GetMaxAfNum() const { return EntryCount; }
    // The LF and MF bands: the channels of the LF/MF codes the list takes.
    static float GetMinLFFreq() { return record::LfMfChannelOfCode(AfAFields::LfMfCode.min); }
    static float GetMaxLFFreq() { return record::LfMfChannelOfCode(record::LastLfCode); }
    static float GetMinMFFreq() { return record::LfMfChannelOfCode(record::LastLfCode + 1); }
    static float GetMaxMFFreq() { return record::LfMfChannelOfCode(AfAFields::LfMfCode.max); }
    // The FM band of the list's codes (record::FrequencyForm::FmLow, FmHigh).
    static float GetMinFreq() { return record::AfAFrequency.FmLow(); }
    static float GetMaxFreq() { return record::AfAFrequency.FmHigh(); }
    float GetNoFreq() const { return 0.0f; }

    // An FM frequency within the band of the list's codes, compared in single precision.
    static bool IsFmFreq(float f) { return record::AfAFrequency.InFmBand(f); }
    // The AF code of an FM frequency taken down to its 100 kHz step: 87.6 MHz is 1, 98.8 MHz is
    // 113 (87.5 MHz would be 0, which no list carries).
    static long FmCode(float f);

    // The channel a list entry goes out as: 0 for 0; an FM value as the frequency of its code,
    // with the offset its prefix carries (98.81 is 98.825, 87.6251 is 87.625); an LF or MF value as
    // the 9 kHz channel at or below it (160 is 153, 1000 is 999). Nothing when the entry goes out
    // as no frequency: outside the three bands, on a code or behind an offset code its rule does
    // not take (87.5 MHz: code 0 is not used), or more than 75 kHz above its 100 kHz step (98.88).
    static std::optional<float> Channel(float f);

    // An entry that takes two codes: an LF or MF frequency (behind 250), or an FM one off its
    // 100 kHz step (behind its offset prefix). 0 takes one, as a filler.
    static bool TwoCodes(float f);
    // The entries in the order a send puts them, so that every two-code entry begins at an even
    // position of the codes: the frequencies first and the gaps behind them; a one-code entry
    // right behind the count, one-code entries in pairs; when every frequency takes two codes, a
    // gap in front. Element j is the index of the entry the send puts at j.
    static std::array<int, EntryCount> SendOrder(const Entries& entries);
    static Entries Arranged(const Entries& entries);

    // The 26 codes of a method A list: count, then FM codes, LF/MF pairs behind 250 and offset
    // frequencies behind 253-255 (always at an even position), fillers (205) to the end. Entries
    // past the 25 codes are left out; `carried`, when given, says which entries have their codes
    // in the list.
    static Bytes BuildCodes(const Entries& entries, std::array<bool, EntryCount>* carried = nullptr);
    // The 25 entries of a list read back; false (entries untouched) when a code that must be a
    // frequency is none.
    static bool DecodeCodes(const Bytes& codes, Entries& entries);
    // The same for the coder's reply: a code behind a prefix that its field does not take is read
    // as no frequency and said with the field (the read's report), instead of refusing the list;
    // a code that stands for no entry (0, 206 to 249, 251, 252) and a prefix in the last position
    // are read as no frequency and said with the entry that shows none and that Send leaves out.
    static bool DecodeReply(ReadAsReport& report, const Bytes& codes, Entries& entries);
    // An entry as the tab and the messages name it: "AF method A entry 05".
    static constexpr record::ItemNames ItemName{"AF method A entry", 2};

private:
    void ClearAfBLists();
    // Brings the loaded list to one the tab shows whole and the send carries whole.
    void FitLoadedList(const std::string& value, record::UnfitValues& unfit);

    Entries freq_{};
    bool afBListsCleared_ = false;
};
