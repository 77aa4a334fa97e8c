#include "records/AfAData.h"

#include <cmath>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/ConfigData.h"
#include "records/FrequencyChannels.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"
#include "records/RecordBase.h"

std::unique_ptr<AfAData> TheAfAData;

namespace {
const char* const Section = "AF Method A";
const char* const Key = "FreqList";
std::string EntryKey(int i) { return std::string(Key) + " field " + std::to_string(i + 1); }

constexpr uint8_t Filler = 205;
constexpr uint8_t LfMfFollows = 250;
constexpr uint8_t OffsetPrefixBase = 252;  // prefix 253, 254, 255: 1, 2, 3 steps of 25 kHz above
constexpr uint8_t CountBase = 224;
// Lists the coder is assumed to hold when it cannot be asked (Satellite).
constexpr int16_t SatelliteListCount = 100;

bool IsLf(float f) { return f >= AfAData::GetMinLFFreq() && f <= AfAData::GetMaxLFFreq(); }
bool IsMf(float f) { return f >= AfAData::GetMinMFFreq() && f <= AfAData::GetMaxMFFreq(); }

// How far an FM entry lies above its 100 kHz raster frequency (`above`, in MHz), in the 25 kHz
// steps its codes can carry: 0 (on the raster), 1, 2 or 3; -1 when no code carries it.
int RasterStep(double above) {
    if (above >= -0.001 && above <= 0.001) return 0;
    if (above > 0.001 && above <= 0.026) return 1;
    if (above > 0.026 && above <= 0.051) return 2;
    if (above > 0.051 && above <= 0.076) return 3;
    return -1;
}

// How one entry goes into the list: as one FM code, as an offset prefix (253-255) with its FM
// code, as an LF/MF code behind 250, as a filler in its place (no frequency), or not at all.
struct EntryCodes {
    enum Kind { Fm, Offset, LfMf, Filler, Skipped } kind;
    uint8_t prefix = 0;
    uint8_t code = 0;
};

EntryCodes CodesOf(float f) {
    using record::LfMfStep;
    if (IsLf(f)) return {EntryCodes::LfMf, LfMfFollows, uint8_t(std::floor((double(f) - record::LfCodeZero) / LfMfStep))};
    if (IsMf(f))
        return {EntryCodes::LfMf, LfMfFollows,
                uint8_t(std::floor((double(f) - record::MfCodeZero) / LfMfStep) + record::LastLfCode)};
    if (!AfAData::IsFmFreq(f)) return {EntryCodes::Filler};
    const long code = AfAData::FmCode(f);
    const float t = record::FmStepOfCode(code, 0);
    const int step = RasterStep(f - t);
    if (step < 0) return {EntryCodes::Skipped};  // more than 75 kHz off the 100 kHz raster
    // A code its rule does not take (87.5 MHz: code 0 is not to be used) goes out as a filler.
    if (step == 0)
        return AfAFields::FmCode.Holds(code) ? EntryCodes{EntryCodes::Fm, 0, uint8_t(code)} : EntryCodes{EntryCodes::Filler};
    if (!AfAFields::OffsetCode.Holds(code)) return {EntryCodes::Filler};
    return {EntryCodes::Offset, uint8_t(OffsetPrefixBase + step), uint8_t(code)};  // 253, 254, 255: 25, 50, 75 kHz above
}

// The frequency codes stand for in a list read back (and so what the line carries of an entry).
float FmFrequencyOf(int code) { return record::FmChannelOfCode(code); }
float OffsetFrequencyOf(int prefix, int code) { return record::FmStepOfCode(code, prefix - OffsetPrefixBase); }
float LfMfFrequencyOf(int code) { return record::LfMfChannelOfCode(code); }
}  // namespace

long AfAData::FmCode(float f) { return long(std::floor(double(f * 10.0f) + 0.0001)) - 875; }

std::optional<float> AfAData::Channel(float f) {
    if (f == 0.0f) return 0.0f;
    const EntryCodes e = CodesOf(f);
    switch (e.kind) {
        case EntryCodes::Fm: return FmFrequencyOf(e.code);
        case EntryCodes::Offset: return OffsetFrequencyOf(e.prefix, e.code);
        case EntryCodes::LfMf: return LfMfFrequencyOf(e.code);
        default: return std::nullopt;
    }
}

AfAData::AfAData() {
    GetIni();
    afBListsCleared_ = false;
}

float AfAData::Freq(int32_t index) const {
    record::CheckIndex(index, freq_.size());
    return freq_[std::size_t(index)];
}

void AfAData::SetFreq(int16_t index, float value) {
    record::CheckIndex(index, freq_.size());
    freq_[std::size_t(index)] = value;
}

bool AfAData::TwoCodes(float f) {
    if (IsLf(f) || IsMf(f)) return true;
    const float raster = float(std::floor(double(f) * 10.0 + 0.0001) / 10.0);
    return raster != f;
}

std::array<int, AfAData::EntryCount> AfAData::SendOrder(const Entries& entries) {
    constexpr int N = EntryCount;
    std::array<int, N> at{};
    for (int i = 0; i < N; ++i) at[std::size_t(i)] = i;
    auto f = [&](int j) { return entries[std::size_t(at[std::size_t(j)])]; };
    auto swapAt = [&](int a, int b) { std::swap(at[std::size_t(a)], at[std::size_t(b)]); };
    // 1. Gaps to the end, the frequencies keeping their order.
    for (int i = 0; i < N - 1; ++i)
        for (int j = i + 1; j < N; ++j)
            if (f(i) == 0.0f && f(j) != 0.0f) swapAt(i, j);
    // 2. m: the frequencies.
    int m = N;
    for (int i = 0; i < N; ++i)
        if (f(i) == 0.0f) {
            m = i;
            break;
        }
    if (m == 0) return at;
    // 3. A one-code entry first, right after the count.
    int k = -1;
    for (int i = 0; i < m; ++i)
        if (!TwoCodes(f(i))) {
            k = i;
            break;
        }
    if (k >= 0) {
        if (k != 0) swapAt(k, 0);
        // 4. One-code entries in pairs, so every two-code entry starts at an even position.
        bool t = false;
        for (int i = 1; i <= m - 2; ++i) {
            if (TwoCodes(f(i))) {
                t = false;
            } else {
                t = !t;
                if (t && TwoCodes(f(i + 1))) {
                    swapAt(i, i + 1);
                    t = false;
                }
            }
        }
    } else if (m < N) {
        // 5. Only two-code entries: the first gap goes in front.
        const int gap = at[std::size_t(m)];
        for (int i = m; i > 0; --i) at[std::size_t(i)] = at[std::size_t(i - 1)];
        at[0] = gap;
    }
    return at;
}

AfAData::Entries AfAData::Arranged(const Entries& entries) {
    const auto order = SendOrder(entries);
    Entries out{};
    for (std::size_t j = 0; j < out.size(); ++j) out[j] = entries[std::size_t(order[j])];
    return out;
}

Bytes AfAData::BuildCodes(const Entries& entries, std::array<bool, EntryCount>* carried) {
    Bytes codes(CodeCount, 0);
    if (carried) carried->fill(false);
    auto carry = [&](int j) {
        if (carried) (*carried)[std::size_t(j)] = true;
    };
    int k = 1, j = 0;
    int coded = 0, extra = 0;  // entries coded; prefixes and the fillers that put them on even positions
    while (k <= 25) {
        if (j >= EntryCount) {
            for (; k <= 25; ++k) codes[k] = Filler;
            break;
        }
        const EntryCodes e = CodesOf(entries[std::size_t(j)]);
        if (e.kind == EntryCodes::LfMf) {
            if (k == 25) {  // an LF/MF entry needs two positions: it no longer fits
                codes[k++] = Filler;
                ++j;
                continue;
            }
            codes[k] = e.prefix;
            codes[k + 1] = e.code;
            k += 2;
            ++coded;
            carry(j++);
        } else if (e.kind == EntryCodes::Fm) {
            codes[k++] = e.code;
            ++coded;
            carry(j++);
        } else if (e.kind == EntryCodes::Offset) {
            if (k % 2 == 0) {
                codes[k] = e.prefix;
                codes[k + 1] = e.code;
                k += 2;
                ++coded;
                ++extra;
                carry(j++);
            } else {
                codes[k++] = Filler;  // the prefix must stand at an even position
                ++extra;
            }
        } else if (e.kind == EntryCodes::Skipped) {
            ++j;
        } else {
            codes[k++] = Filler;
            ++j;
        }
    }
    codes[0] = uint8_t(CountBase + coded + extra);
    return codes;
}

namespace {
constexpr uint8_t FirstOffsetPrefix = 253;

std::string EntryName(int j) { return "AF method A entry " + record::Picture(j, 2); }

// Decodes the list. With a reply's report (`said`), each code read as no frequency is said there: a
// code behind a prefix that its field does not take (without a report it refuses the list), a code
// that stands for no entry (0, or none of the codes an entry is made of), and a prefix in the last
// position, with no code behind it.
bool Decode(const Bytes& codes, AfAData::Entries& entries, ReadAsReport* said) {
    if (codes.size() < std::size_t(AfAData::CodeCount)) return false;
    const std::string what = "AF: the coder's list";
    auto shownAndSent = [](int j) {
        return "no frequency: " + EntryName(j) + " shows " + record::AfAFrequency.Text(0.0f) +
               ", and Send leaves the code out";
    };
    AfAData::Entries decoded{};
    int k = 1, j = 0;
    while (k <= 25 && j < AfAData::EntryCount) {
        const int code = codes[std::size_t(k)];
        if (code == LfMfFollows || code >= FirstOffsetPrefix) {
            if (k == 25) {  // the last position has no code behind it
                if (said)
                    said->Line(what + " holds the prefix " + std::to_string(code) +
                               " at position 25, the last, without the code it stands before; read as " +
                               shownAndSent(j) + ".");
                break;
            }
            const int c = codes[std::size_t(k + 1)];
            const record::FieldRule& rule = code == LfMfFollows ? AfAFields::LfMfCode : AfAFields::OffsetCode;
            if (!rule.Holds(c)) {
                if (!said) return false;
                said->ReadAs(what, std::string("the ") + rule.name, std::to_string(c), rule.Takes(), "no frequency");
                decoded[std::size_t(j)] = 0.0f;
            } else {
                decoded[std::size_t(j)] = code == LfMfFollows ? LfMfFrequencyOf(c) : OffsetFrequencyOf(code, c);
            }
            k += 2;
        } else if (AfAFields::FmCode.Holds(code)) {
            decoded[std::size_t(j)] = FmFrequencyOf(code);
            ++k;
        } else {
            // A filler keeps the entry's place empty; any other code is no entry's and is said.
            decoded[std::size_t(j)] = 0.0f;
            if (said && code != Filler) {
                const std::string at = std::to_string(code) + " at position " + std::to_string(k);
                if (code < AfAFields::FmCode.min)
                    said->ReadAs(what, std::string("the ") + AfAFields::FmCode.name, at, AfAFields::FmCode.Takes(),
                                 shownAndSent(j));
                else
                    said->ReadAs(what, "the code", at,
                                 AfAFields::FmCode.Takes() + " (a frequency), " + std::to_string(Filler) + " (none), " +
                                     std::to_string(LfMfFollows) + " and " + std::to_string(FirstOffsetPrefix) +
                                     " to 255 (before a frequency)",
                                 shownAndSent(j));
            }
            ++k;
        }
        ++j;
    }
    entries = decoded;
    return true;
}
}  // namespace

bool AfAData::DecodeCodes(const Bytes& codes, Entries& entries) { return Decode(codes, entries, nullptr); }

bool AfAData::DecodeReply(ReadAsReport& report, const Bytes& codes, Entries& entries) {
    return Decode(codes, entries, &report);
}

void AfAData::GetOneRds() {
    Bytes codes(CodeCount, 0);
    ReadAsReport report;  // every code read as no frequency, in one message
    ReadAf(0, codes);
    if (LastError != 0) return;
    Entries decoded{};
    if (!DecodeReply(report, codes, decoded)) return record::RejectReply("AF");
    for (int16_t i = 0; i < EntryCount; ++i) SetFreq(i, decoded[std::size_t(i)]);
}

void AfAData::SetOneRds() {
    // BuildCodes takes each frequency by its rule into a code. An entry without a channel (set
    // otherwise than by the load or the tab, which keep the entries to what the codes carry) is
    // refused by name rather than sent as none.
    record::LineGate gate("AF", "the list");
    for (int i = 0; i < EntryCount; ++i) {
        record::LineGate entry("AF", ItemName(i));
        if (!entry.Frequency(record::AfAFrequency, "frequency", freq_[std::size_t(i)]).Taken()) return;
    }
    record::SendAf(0, gate.Built(BuildCodes(freq_), "codes of its frequencies"));
    if (LastError == 0 && LinkOk && !afBListsCleared_) {
        ClearAfBLists();
        afBListsCleared_ = LastError == 0;
    }
}

std::vector<int> AfAData::LeftOutBySend(bool* arrangedCarries) const {
    auto leftOut = [](const Entries& entries) {
        std::array<bool, EntryCount> carried{};
        BuildCodes(entries, &carried);
        std::vector<int> out;
        for (int i = 0; i < EntryCount; ++i)
            // Only entries with codes of their own: one without (set otherwise than by the load or
            // the tab) goes out as no frequency wherever it stands.
            if (!carried[std::size_t(i)] && entries[std::size_t(i)] != 0.0f && Channel(entries[std::size_t(i)]))
                out.push_back(i);
        return out;
    };
    std::vector<int> out = leftOut(freq_);
    if (arrangedCarries) *arrangedCarries = leftOut(Arranged(freq_)).empty();
    return out;
}

void AfAData::ClearAfBLists() {
    const Bytes fillers(CodeCount, Filler);
    LastError = 0;
    int16_t lists = 0;
    if (TheConfigData->Satellite())
        lists = SatelliteListCount;
    else
        ReadAfNum(lists);
    if (LastError != 0) return;
    if (lists > record::MaxListEntries) lists = record::MaxListEntries;
    for (int16_t list = 1; list < lists; ++list) {
        record::LineGate gate("AF", "list " + std::to_string(list));
        record::SendAf(list, gate.Built(fillers, "filler codes"));
        if (LastError != 0) return;
        Delay(0.2);
    }
}

void AfAData::GetIni() {
    const std::string value = ReadIni(Section, Key);
    record::UnfitValues unfit(CurrentConfigFile());
    for (int i = 0; i < EntryCount; ++i) {
        float f = 0.0f;
        if (!value.empty())
            f = record::AfAFrequency.Load(GetField(value, i), unfit, Section, EntryKey(i)).value_or(0.0f);
        freq_[std::size_t(i)] = f;
    }
    FitLoadedList(value, unfit);
    unfit.Report();
}

void AfAData::FitLoadedList(const std::string& value, record::UnfitValues& unfit) {
    // The tab shows all 25 entries, but one list of 25 codes carries fewer when entries take two
    // codes: those the send leaves out (after putting the list in its order) would be shown and
    // saved but never go out. They are dropped here, as the send drops them.
    const auto order = SendOrder(freq_);
    std::array<bool, EntryCount> carried{};
    BuildCodes(Arranged(freq_), &carried);
    for (std::size_t j = 0; j < carried.size(); ++j) {
        const int i = order[j];
        if (carried[j] || freq_[std::size_t(i)] == 0.0f) continue;
        freq_[std::size_t(i)] = 0.0f;
        unfit.Note(Section, EntryKey(i), GetField(value, i),
                   "as many entries as one list of 25 codes carries, an offset, LF or MF entry taking two", "dropped");
    }
    // The tab lets the operator edit boxes 0 to 24 - c only (c the two-code entries) and clears
    // the others at the first edit: an entry in one of them moves up, behind the ones before it.
    int twoCodes = 0;
    for (float f : freq_)
        if (f != 0.0f && TwoCodes(f)) ++twoCodes;
    bool beyond = false;
    for (int i = EntryCount - twoCodes; i < EntryCount; ++i) beyond = beyond || freq_[std::size_t(i)] != 0.0f;
    if (!beyond) return;
    Entries moved{};
    int to = 0;
    for (int i = 0; i < EntryCount; ++i) {
        const float f = freq_[std::size_t(i)];
        if (f == 0.0f) continue;
        if (to != i)
            unfit.Note(Section, EntryKey(i), GetField(value, i),
                       "entries in the boxes left usable, one less for each offset, LF or MF entry",
                       "moved to field " + std::to_string(to + 1));
        moved[std::size_t(to++)] = f;
    }
    freq_ = moved;
}

bool AfAData::SetIni() {
    record::SavedValue value;
    for (float f : freq_) value.Add(record::FieldKind::Number, record::AfAFrequency.Text(f));
    value.Close();
    record::Saver saver;
    saver.Put(Section, Key, value);
    return saver.Commit();
}
