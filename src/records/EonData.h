#pragma once
// The other networks (EON) that the coder announces: per network its PI, PS name, TP and TA
// flags, PTY, PIN, two method A frequencies, nine method B FM frequencies and one LF/MF
// frequency, and whether it is in use. Unlike the other records, every setter takes the value
// first and then the index.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/FieldRules.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"
#include "records/Records.h"

// The fields of a network, each a key of its own in the file (Pi0, Psn0, ...): the entry of
// command 22 carries PI and PIN as four hexadecimal digits, the programme type as two (of which
// RDS has 32), the name as eight characters and the flags as "0" or "1". The frequencies follow
// the rule of their lists (FrequencyChannels.h). The load, the save, the EON tab, the entry and
// the read of the coder's reply take a field's rule from here.
struct EonFields {
    using Rule = record::FieldRule;
    using Kind = record::FieldKind;
    static constexpr Rule Enable = Rule{"enable flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Psn = Rule{"name", Kind::Text, 0, 8, 8, nullptr, -1}.GoesAs(line::EonName);
    // PI, PIN and the programme type go in the entry as 4, 4 and 2 hexadecimal digits.
    static constexpr Rule Pi = Rule{"PI", Kind::Hex, 0, 0xFFFF, 4, nullptr, -1}.OnLineIn(4);
    static constexpr Rule Pin = Rule{"PIN", Kind::Hex, 0, 0xFFFF, 4, nullptr, -1}.OnLineIn(4);
    static constexpr Rule Pty =
        Rule{"programme type", Kind::Number, 0, record::HighestPty, 2, nullptr, -1}.PaddedInFile(2).OnLineIn(2);
    static constexpr Rule Tp = Rule{"TP flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    static constexpr Rule Ta = Rule{"TA flag", Kind::Flag, 0, 1, 1, nullptr, -1}.OnLineIn(1);
    // The entry's frequency codes, two hexadecimal digits each: an FM channel 0 to 204 (87.5 MHz
    // and up, record::FmChannelOfCode), an LF or MF channel 1 to 135; 205 (NoFrequencyCode) is
    // none. The frequencies of the entry follow from them (record::EonFmFrequency, EonAmFrequency).
    static constexpr Rule FmCode = Rule{"FM frequency code", Kind::Number, 0, 204, 3, nullptr, -1}.OnLineIn(2);
    static constexpr Rule LfMfCode = Rule{"LF/MF frequency code", Kind::Number, 1, 135, 3, nullptr, -1}.OnLineIn(2);
    static constexpr const Rule* All[] = {&Enable, &Psn, &Pi, &Pin, &Pty, &Tp, &Ta, &FmCode, &LfMfCode};
    // What a network the file does not mention holds: the name "EON PSN" in the name's form (the
    // field's length, filled with blanks), the PI 5158, PIN 0 and no programme type; a PI, PIN or
    // programme type the file gives beyond its rule loads as its default too. The flags are Off
    // and the frequencies none.
    static constexpr record::FieldDefault PsnDefault = record::FieldDefault::Fitted(Psn, "EON PSN");
    static constexpr record::FieldDefault PiDefault = record::FieldDefault::Number(Pi, 0x5158);
    static constexpr record::FieldDefault PinDefault = record::FieldDefault::Number(Pin, 0);
    static constexpr record::FieldDefault PtyDefault = record::FieldDefault::Number(Pty, 0);
    static constexpr const record::FieldDefault* Defaults[] = {&PsnDefault, &PiDefault, &PinDefault, &PtyDefault};

    // The codes of a network's frequencies: two of method A, nine FM codes of method B, then its
    // one LF/MF code.
    static constexpr std::size_t AfACodes = 2;
    static constexpr std::size_t AfBFmCodes = 9;
    static constexpr std::size_t FmCodes = AfACodes + AfBFmCodes;
    // Where each field starts in the entry, in the entry's order: the name, the TP and TA flags,
    // the programme type, the PIN, the FM codes, the LF/MF code, the PI, the enable flag.
    static constexpr std::size_t TpAt = Psn.line.width;
    static constexpr std::size_t TaAt = TpAt + Tp.line.width;
    static constexpr std::size_t PtyAt = TaAt + Ta.line.width;
    static constexpr std::size_t PinAt = PtyAt + Pty.line.width;
    static constexpr std::size_t CodesAt = PinAt + Pin.line.width;
    static constexpr std::size_t PiAt = CodesAt + FmCodes * FmCode.line.width + LfMfCode.line.width;
    static constexpr std::size_t EnableAt = PiAt + Pi.line.width;
    static_assert(EnableAt + Enable.line.width == line::EonEntry.width, "the fields fill the entry");
};

struct EonItem {
    int32_t Pi = 0;
    std::string Psn = std::string(std::size_t(EonFields::Psn.width), ' ');
    bool Tp = false;
    bool Ta = false;
    bool Enable = false;
    int32_t Pin = 0;
    std::array<float, EonFields::AfACodes> AfA{};        // MHz, 0 = none
    std::array<float, EonFields::AfBFmCodes + 1> AfB{};  // 0-8 FM in MHz, 9 LF/MF in kHz; 0 = none
    uint8_t Pty = uint8_t(EonFields::PtyDefault.Value());
    bool operator==(const EonItem&) const = default;
};

namespace eon {
constexpr int EntrySize = int(line::EonEntry.width);
constexpr int NoFrequencyCode = 205;
// FM code of a frequency in MHz: 205 for 0, else f * 10 - 875 rounded half to even. May lie
// outside 0-255 for frequencies outside the band; -1 far outside it and for no number.
int FmCode(float mhz);
// LF/MF code of a frequency in kHz: 1-15 for 153-279, 16-135 for 531-1602, else 205.
int LfMfCode(float khz);
// Back from the line: 0 for 205, else (c + 875) / 10.
float FmFrequency(int code);
// 144 + 9c for 1-15, 522 + 9(c - 15) for 16-135, else 0.
float LfMfFrequency(int code);
// The channel a frequency goes out as: 0 for 0, otherwise the frequency of its code (98.75 is
// 98.7, 98.25 is 98.3, 160 kHz is 162); nothing when that code is no channel its rule takes (an
// FM value from just above the last code's channel plus 50 kHz, a value outside the bands).
std::optional<float> FmChannel(float mhz);
std::optional<float> LfMfChannel(float khz);
// The frequencies the EON tab's boxes take back: 0 (none), or for method A the FM band of the
// codes (record::FrequencyForm::InFmBand); for method B field k below 9 the channels of the first
// and last FM code and what lies between, field 9 (AM) an LF or MF frequency in kHz of its codes.
bool AfATakes(float f);
bool AfBTakes(float f, std::size_t k);
}  // namespace eon

class EonData {
public:
    // A network as the EON tab numbers it: "EON network 3".
    static constexpr record::ItemNames ItemName{"EON network", 1};
    static constexpr int16_t DefaultCount = 10;
    static constexpr int32_t DefaultPi = int32_t(EonFields::PiDefault.Value());

    // Loads.
    EonData();
    ~EonData();
    EonData(const EonData&) = delete;
    EonData& operator=(const EonData&) = delete;

    void GetIni();
    // False when the file could not be written.
    bool SetIni();

    // Closing the setup window (ReloadListSizes), with `loaded` a load of the same file beside this
    // record that asked the coder again: EditsDroppedBy names the items holding changes not saved
    // that the list sizes found leave out (before anything changes); ResizeFrom takes those sizes
    // in place, the items below both keeping their values and changes, the items a larger size
    // adds as `loaded` holds them. False when the sizes are those in use.
    std::vector<std::string> EditsDroppedBy(const EonData& loaded) const;
    bool ResizeFrom(const EonData& loaded);
    // A load beside this record starts from its coder counts (record::CoderCountsInUse).
    void LendCoderCounts() const;

    // Below 0: the last network; otherwise value modulo MaxListNum.
    void SetCurrentList(int16_t value);
    int16_t CurrentList() const { return currentList_; }

    std::string Psn(int16_t index) const { return items_.at(index).Psn; }
    void SetPsn(const std::string& text, int16_t index);
    int32_t Pin(int16_t index) const { return items_.at(index).Pin; }
    void SetPin(int32_t value, int16_t index) { items_.Edit(index).Pin = value; }
    int32_t Pi(int16_t index) const { return items_.at(index).Pi; }
    void SetPi(int32_t value, int16_t index) { items_.Edit(index).Pi = value; }
    uint8_t Pty(int16_t index) const { return items_.at(index).Pty; }
    void SetPty(uint8_t value, int16_t index) { items_.Edit(index).Pty = value; }
    bool Enable(int16_t index) const { return items_.at(index).Enable; }
    void SetEnable(bool value, int16_t index) { items_.Edit(index).Enable = value; }
    bool Tp(int16_t index) const { return items_.at(index).Tp; }
    void SetTp(bool value, int16_t index) { items_.Edit(index).Tp = value; }
    bool Ta(int16_t index) const { return items_.at(index).Ta; }
    void SetTa(bool value, int16_t index) { items_.Edit(index).Ta = value; }
    float AfA(int16_t index, int16_t k) const;
    void SetAfA(float value, int16_t index, int16_t k);
    float AfB(int16_t index, int16_t k) const;
    void SetAfB(float value, int16_t index, int16_t k);

    // Reads network index (command 22); stored only when LastError is 0.
    void GetOneRds(int16_t index);
    // Sends network index. A value that does not fit its field is not sent.
    void SetOneRds(int16_t index);
    // TA flag of network index (command 24).
    void GetTaRds(int16_t index);
    void SetTaRds(int16_t index);

    int16_t MaxListNum() const { return size_.size; }

    // The 45 bytes of network index for command 22; empty when a value does not fit its field
    // (a name its rule does not take, a PI or PIN outside 0-FFFF, an FM frequency whose code
    // lies outside 0-255).
    std::string Entry(int16_t index) const;

private:
    record::ListSize size_;
    int16_t currentList_ = 0;
    record::ItemList<EonItem> items_;
};
