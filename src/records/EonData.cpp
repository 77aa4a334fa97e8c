#include "records/EonData.h"

#include <algorithm>
#include <cmath>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/FrequencyChannels.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"

std::unique_ptr<EonData> TheEonData;

namespace eon {

namespace {
// Halves to the even neighbour, whatever rounding mode is in force.
double RoundEven(double v) {
    double r = std::round(v);  // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0) r -= (v > 0 ? 1 : -1);
    return r;
}
}  // namespace

int FmCode(float mhz) {
    if (mhz == 0.0f) return NoFrequencyCode;
    volatile float code = mhz * 10.0f - 875.0f;  // in single precision
    // Far outside any band, or no number at all: no code, and no overflow turning it into an int.
    if (!(std::fabs(code) < 100000.0f)) return -1;
    return int(RoundEven(code));
}

int LfMfCode(float khz) {
    const double n = RoundEven(khz);
    using record::LfMfStep;
    const auto within = [n](long first, long last) {
        return n >= record::LfMfChannelOfCode(first) && n <= record::LfMfChannelOfCode(last);
    };
    if (within(EonFields::LfMfCode.min, record::LastLfCode)) return int(RoundEven((n - record::LfCodeZero) / LfMfStep));
    if (within(record::LastLfCode + 1, EonFields::LfMfCode.max))
        return int(RoundEven((n - record::MfCodeZero) / LfMfStep + record::LastLfCode));
    return NoFrequencyCode;
}

float FmFrequency(int code) { return code == NoFrequencyCode ? 0.0f : record::FmChannelOfCode(code); }

float LfMfFrequency(int code) { return EonFields::LfMfCode.Holds(code) ? record::LfMfChannelOfCode(code) : 0.0f; }

std::optional<float> FmChannel(float mhz) {
    if (mhz == 0.0f) return 0.0f;
    const int code = FmCode(mhz);
    if (!EonFields::FmCode.Holds(code)) return std::nullopt;
    return FmFrequency(code);
}

std::optional<float> LfMfChannel(float khz) {
    if (khz == 0.0f) return 0.0f;
    const int code = LfMfCode(khz);
    if (code == NoFrequencyCode) return std::nullopt;
    return LfMfFrequency(code);
}

}  // namespace eon

namespace {

using record::FrequencyList;

const char* const Section = "EON";
const record::ListSizeKey SizeKey{Section, "MaxListNum", EonData::DefaultCount};

// Keys of the networks carry the index without padding (Enable0, Enable10).
std::string Key(const char* base, int i) { return std::string(base) + std::to_string(i); }

// Element k of a frequency list; SubscriptError outside it.
template <class List>
auto& Element(List& list, int16_t k) {
    record::CheckIndex(k, list.size());
    return list[std::size_t(k)];
}

}  // namespace

bool eon::AfATakes(float f) { return f == 0.0f || record::EonFmFrequency.InFmBand(f); }

bool eon::AfBTakes(float f, std::size_t k) {
    if (f == 0.0f) return true;
    if (k < EonFields::AfBFmCodes)
        return record::EonFmFrequency.FmLow() <= f && f <= record::EonFmFrequency.FmTopChannel();
    const auto within = [f](long first, long last) {
        return record::LfMfChannelOfCode(first) <= f && f <= record::LfMfChannelOfCode(last);
    };
    return within(EonFields::LfMfCode.min, record::LastLfCode) || within(record::LastLfCode + 1, EonFields::LfMfCode.max);
}

EonData::EonData() { GetIni(); }

EonData::~EonData() { items_.Shrink(); }

void EonData::SetCurrentList(int16_t value) {
    currentList_ = value < 0 ? int16_t(size_.size - 1) : int16_t(value % size_.size);
}

void EonData::SetPsn(const std::string& text, int16_t index) {
    items_.Edit(index).Psn = record::FitText(text, std::size_t(EonFields::Psn.max));
}

float EonData::AfA(int16_t index, int16_t k) const { return Element(items_.at(index).AfA, k); }

void EonData::SetAfA(float value, int16_t index, int16_t k) { Element(items_.Edit(index).AfA, k) = value; }

float EonData::AfB(int16_t index, int16_t k) const { return Element(items_.at(index).AfB, k); }

void EonData::SetAfB(float value, int16_t index, int16_t k) { Element(items_.Edit(index).AfB, k) = value; }

std::string EonData::Entry(int16_t index) const {
    const EonItem& item = items_.at(index);
    auto fits = [](long v, long max) { return v >= 0 && v <= max; };
    if (!EonFields::Pi.Holds(item.Pi) || !EonFields::Pin.Holds(item.Pin) || !EonFields::Pty.Holds(item.Pty) ||
        !EonFields::Psn.TakesText(item.Psn))
        return "";
    int fm[EonFields::FmCodes];
    for (std::size_t k = 0; k < EonFields::AfACodes; ++k) fm[k] = eon::FmCode(item.AfA[k]);
    for (std::size_t k = 0; k < EonFields::AfBFmCodes; ++k) fm[EonFields::AfACodes + k] = eon::FmCode(item.AfB[k]);
    for (int code : fm)
        if (!fits(code, EonFields::FmCode.line.max)) return "";

    std::string d = record::FitText(item.Psn, EonFields::Psn.line.width);
    d += item.Tp ? '1' : '0';
    d += item.Ta ? '1' : '0';
    record::AppendHex(d, item.Pty, int(EonFields::Pty.line.width));
    record::AppendHex(d, item.Pin, int(EonFields::Pin.line.width));
    for (int code : fm) record::AppendHex(d, code, int(EonFields::FmCode.line.width));
    record::AppendHex(d, eon::LfMfCode(item.AfB[EonFields::AfBFmCodes]), int(EonFields::LfMfCode.line.width));
    record::AppendHex(d, item.Pi, int(EonFields::Pi.line.width));
    d += item.Enable ? '1' : '0';
    return d;
}

void EonData::SetOneRds(int16_t index) {
    record::CheckIndex(index, std::size_t(items_.size()));
    // Each code field is judged by its rule first, so a value set otherwise than by the load or
    // the tab is refused by its name and range.
    const EonItem& item = items_.at(index);
    const std::string what = ItemName(index);
    record::LineGate gate("EON", what);
    gate.Text(EonFields::Psn, item.Psn);
    gate.Number(EonFields::Pi, item.Pi);
    gate.Number(EonFields::Pin, item.Pin);
    gate.Number(EonFields::Pty, item.Pty);
    // A frequency its codes' rule does not take would go out as no code of its own: named instead.
    for (std::size_t k = 0; k < EonFields::AfACodes; ++k)
        gate.Frequency(record::EonFmFrequency, "method A frequency " + std::to_string(k), item.AfA[k]);
    for (std::size_t k = 0; k <= EonFields::AfBFmCodes; ++k)
        gate.Frequency(k < EonFields::AfBFmCodes ? record::EonFmFrequency : record::EonAmFrequency,
                       "method B frequency " + std::to_string(k), item.AfB[k]);
    // A value without its form in the entry (set otherwise than by the load or the tab, which
    // keep PI, PIN and the frequencies to what the entry carries): nothing goes on the line.
    record::SendEon(index, gate.Built(gate ? Entry(index) : std::string(),
                                      "PI and PIN of four hexadecimal digits, frequencies the entry has codes for"));
}

void EonData::GetOneRds(int16_t index) {
    record::CheckIndex(index, std::size_t(items_.size()));
    std::string d;
    ReadAsReport report;  // everything the entry holds beyond its fields, in one message
    ReadEon(index, d);
    if (LastError != 0) return;
    if (d.size() < std::size_t(eon::EntrySize)) return record::RejectReply("EON");
    const std::string what = "EON: " + ItemName(index) + " of the coder";
    // A number field of characters that are no hexadecimal number: the entry is not taken, and
    // each such field named with its characters.
    auto number = [&](const record::FieldRule& rule, std::size_t from, std::size_t width) {
        const int32_t n = record::HexAt(d, from, width);
        if (n < 0) record::NoNumberFromCoder(report, rule, d.substr(from, width), what);
        return n;
    };
    const int32_t pty = number(EonFields::Pty, EonFields::PtyAt, EonFields::Pty.line.width),
                  pin = number(EonFields::Pin, EonFields::PinAt, EonFields::Pin.line.width);
    // The FM codes, then the LF/MF code, each of the same width.
    static_assert(EonFields::FmCode.line.width == EonFields::LfMfCode.line.width);
    int32_t codes[EonFields::FmCodes + 1];
    for (std::size_t k = 0; k < std::size(codes); ++k) {
        const record::FieldRule& rule = k < EonFields::FmCodes ? EonFields::FmCode : EonFields::LfMfCode;
        codes[k] = number(rule, EonFields::CodesAt + k * rule.line.width, rule.line.width);
    }
    const int32_t pi = number(EonFields::Pi, EonFields::PiAt, EonFields::Pi.line.width);
    if (LastError != 0) return;

    EonItem& item = items_.Edit(index);
    item.Psn = record::TextFromCoder(report, EonFields::Psn, d.substr(0, EonFields::Psn.line.width), what);
    item.Tp = FlagFromCoder(report, uint8_t(d[EonFields::TpAt]), what, "the TP flag");
    item.Ta = FlagFromCoder(report, uint8_t(d[EonFields::TaAt]), what, "the TA flag");
    // Two digits carry up to 255, but there are 32 programme types: the tab could show no other,
    // and would keep showing the one before while the entry sent another. The entry is read
    // with no programme type, and the operator told what the coder holds.
    item.Pty = uint8_t(record::FieldFromCoder(report, EonFields::Pty, pty, EonFields::PtyDefault.Value(), what));
    item.Pin = int32_t(record::FieldFromCoder(report, EonFields::Pin, pin, 0, what));
    // A code that is no channel of its band (nor 205, none) is read as none, and said: the EON
    // tab could not show it, and the load of a file takes no such frequency either.
    auto code = [&](const record::FieldRule& rule, int32_t held) {
        return held == eon::NoFrequencyCode ? held
                                            : int32_t(record::FieldFromCoder(report, rule, held, eon::NoFrequencyCode, what));
    };
    for (std::size_t k = 0; k < EonFields::AfACodes; ++k) item.AfA[k] = eon::FmFrequency(code(EonFields::FmCode, codes[k]));
    for (std::size_t k = 0; k < EonFields::AfBFmCodes; ++k)
        item.AfB[k] = eon::FmFrequency(code(EonFields::FmCode, codes[EonFields::AfACodes + k]));
    item.AfB[EonFields::AfBFmCodes] = eon::LfMfFrequency(code(EonFields::LfMfCode, codes[EonFields::FmCodes]));
    item.Pi = int32_t(record::FieldFromCoder(report, EonFields::Pi, pi, EonData::DefaultPi, what));
    item.Enable = FlagFromCoder(report, uint8_t(d[EonFields::EnableAt]), what, "the enable flag");
}

void EonData::GetTaRds(int16_t index) {
    record::CheckIndex(index, std::size_t(items_.size()));
    bool ta = false;
    ReadAsReport report;
    ReadEonTa(index, ta, ItemName(index));
    if (LastError == 0) items_.Edit(index).Ta = ta;
}

void EonData::SetTaRds(int16_t index) {
    record::LineGate gate("EON-TA", ItemName(index));
    record::SendEonTa(index, gate.Flag(EonFields::Ta, items_.at(index).Ta));
}

void EonData::GetIni() {
    currentList_ = 0;
    // On a direct line the coder is asked only while EON is enabled; a dialled modem is always asked.
    const int16_t count = record::NegotiateListSize(size_, SizeKey, record::CoderCanAnswer(TheConfigData->EonEnable()),
                                                    &ReadEonNum);
    items_.Recreate(count, EonItem{});
    record::UnfitValues unfit(CurrentConfigFile());
    for (int16_t i = 0; i < count; ++i) {
        EonItem& item = items_.at(i);
        // The flags count only when written exactly "On".
        auto flag = [&](const char* base) {
            return record::LoadFlag(ReadIni(Section, Key(base, i)), record::FlagRule::ExactlyOn, unfit, Section,
                                    Key(base, i));
        };
        item.Enable = flag("Enable");
        std::string v = ReadIni(Section, Key("Psn", i));
        // A name of blanks is saved as its blanks, which the file gives back as an empty value:
        // a key that is there, however empty, is the name it holds; only a missing key is none.
        item.Psn = !v.empty() ? record::LoadText(EonFields::Psn, v, unfit, Section, Key("Psn", i))
                   : profile::ReadGiven(CurrentConfigFile(), Section, Key("Psn", i)) ? std::string(std::size_t(EonFields::Psn.width), ' ')
                                                                                      : EonFields::PsnDefault.Characters();
        // PI and PIN beyond their rules, or texts that are no hexadecimal numbers, load as the
        // defaults, and are said.
        item.Pi = DefaultPi;
        record::LoadNumber(EonFields::Pi, ReadIni(Section, Key("Pi", i)), item.Pi, unfit, Section, Key("Pi", i));
        item.Pin = int32_t(EonFields::PinDefault.Value());
        record::LoadNumber(EonFields::Pin, ReadIni(Section, Key("Pin", i)), item.Pin, unfit, Section, Key("Pin", i));
        // A programme type beyond the 32 of RDS loads as none (the default): the tab shows only
        // those 32, and the line would carry the other.
        record::LoadNumber(EonFields::Pty, ReadIni(Section, Key("Pty", i)), item.Pty, unfit, Section, Key("Pty", i));
        item.Tp = flag("Tp");
        item.Ta = flag("Ta");
        // Each frequency loads as the channel it goes out as (0 when none), and is said when the
        // file does not give it so.
        auto frequency = [&](const char* base, const std::string& value, std::size_t k, FrequencyList list,
                             float& target) {
            if (auto f = record::FrequencyForm(list).Load(GetField(value, int(k)), unfit, Section, Key(base, i) + " field " + std::to_string(k + 1)))
                target = *f;
        };
        v = ReadIni(Section, Key("AfMethodA", i));
        for (std::size_t k = 0; k < item.AfA.size(); ++k)
            frequency("AfMethodA", v, k, FrequencyList::EonFm, item.AfA[k]);
        v = ReadIni(Section, Key("AfMethodB", i));
        for (std::size_t k = 0; k < item.AfB.size(); ++k)
            frequency("AfMethodB", v, k, k < EonFields::AfBFmCodes ? FrequencyList::EonFm : FrequencyList::EonAm, item.AfB[k]);
    }
    unfit.Report();
}

bool EonData::SetIni() {
    record::Saver saver;
    using record::FieldKind;
    saver.Put(Section, SizeKey.key, {FieldKind::Number, std::to_string(size_.size)});
    for (int16_t i = 0; i < size_.size; ++i) {
        const EonItem& item = items_.at(i);
        record::SavedValue afA, afB;
        for (float f : item.AfA) afA.Add(FieldKind::Number, record::EonFmFrequency.Text(f));
        afA.Close();
        for (std::size_t k = 0; k < EonFields::AfBFmCodes; ++k) afB.Add(FieldKind::Number, record::EonFmFrequency.Text(item.AfB[k]));
        afB.Add(FieldKind::Number, record::EonAmFrequency.Text(item.AfB[EonFields::AfBFmCodes])).Close();
        saver.Put(Section, Key("Enable", i), {EonFields::Enable, item.Enable});
        saver.Put(Section, Key("Psn", i), {EonFields::Psn, item.Psn});
        if (!item.Psn.empty() && item.Psn.front() == ' ' && item.Psn.find_first_not_of(' ') != std::string::npos)
            record::NotKeptBySave(Section, Key("Psn", i), item.Psn, "begins with a blank",
                                  record::FitText(record::Trim(item.Psn), item.Psn.size()));
        saver.Put(Section, Key("Pi", i), {EonFields::Pi, item.Pi});
        saver.Put(Section, Key("Pin", i), {EonFields::Pin, item.Pin});
        saver.Put(Section, Key("Pty", i), {EonFields::Pty, item.Pty});
        saver.Put(Section, Key("Tp", i), {EonFields::Tp, item.Tp});
        saver.Put(Section, Key("Ta", i), {EonFields::Ta, item.Ta});
        saver.Put(Section, Key("AfMethodA", i), afA);
        saver.Put(Section, Key("AfMethodB", i), afB);
    }
    return saver.Commit(items_);
}

std::vector<std::string> EonData::EditsDroppedBy(const EonData& loaded) const {
    return record::EditsFrom(items_, loaded.size_.size, ItemName);
}

bool EonData::ResizeFrom(const EonData& loaded) {
    const bool resized = record::ResizeList(size_, items_, loaded.size_, loaded.items_);
    if (currentList_ >= size_.size) SetCurrentList(currentList_);
    return resized;
}

void EonData::LendCoderCounts() const { record::CoderCountsInUse::Lend(SizeKey, size_); }
