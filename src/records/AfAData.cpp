#include "records/AfAData.h"

#include <cmath>

#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/RecordFields.h"
#include "records/RecordBase.h"

std::unique_ptr<AfAData> TheAfAData;

namespace {
const char* const Section = "AF Method A";
const char* const Key = "FreqList";

constexpr uint8_t Filler = 205;
constexpr uint8_t LfMfFollows = 250;
constexpr uint8_t CountBase = 224;
// Lists the coder is assumed to hold when it cannot be asked (Satellite).
constexpr int16_t SatelliteListCount = 100;

bool IsLf(float f) { return f >= 153.0f && f <= 279.0f; }
bool IsMf(float f) { return f >= 531.0f && f <= 1602.0f; }

// How far an FM entry lies above its 100 kHz raster frequency (`above`, in MHz), in the 25 kHz
// steps its codes can carry: 0 (on the raster), 1, 2 or 3; -1 when no code carries it.
int RasterStep(double above) {
    if (above >= -0.001 && above <= 0.001) return 0;
    if (above > 0.001 && above <= 0.026) return 1;
    if (above > 0.026 && above <= 0.051) return 2;
    if (above > 0.051 && above <= 0.076) return 3;
    return -1;
}
}  // namespace

long AfAData::FmCode(float f) { return long(std::floor(double(f * 10.0f) + 0.0001)) - 875; }

float AfAData::AsListEntry(float f) {
    if (f == 0.0f || IsLf(f) || IsMf(f)) return f;
    if (!IsFmFreq(f)) return 0.0f;
    const long code = FmCode(f);
    const double r = double(f) - double(code + 875) / 10.0;
    const int step = RasterStep(r);
    if (step < 0) return 0.0f;
    const double offset = 0.025 * step;
    // A value already shown as its raster frequency (87.6251 shows 087.625) stays as it is.
    if (std::fabs(r - offset) < 0.0005) return f;
    return float(double(code + 875) / 10.0 + offset);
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

Bytes AfAData::BuildCodes(const Entries& entries) {
    Bytes codes(CodeCount, 0);
    int k = 1, j = 0;
    int coded = 0, extra = 0;  // entries coded; prefixes and the fillers that put them on even positions
    while (k <= 25) {
        if (j >= EntryCount) {
            for (; k <= 25; ++k) codes[k] = Filler;
            break;
        }
        const float f = entries[std::size_t(j)];
        if (IsLf(f) || IsMf(f)) {
            if (k == 25) {  // an LF/MF entry needs two positions: it no longer fits
                codes[k++] = Filler;
                ++j;
                continue;
            }
            const double offset = IsLf(f) ? (double(f) - 144.0) / 9.0 : (double(f) - 522.0) / 9.0 + 15.0;
            codes[k] = LfMfFollows;
            codes[k + 1] = uint8_t(std::floor(offset));
            k += 2;
            ++coded;
            ++j;
        } else if (IsFmFreq(f)) {
            const long code = FmCode(f);
            const float t = float(double(code + 875) / 10.0);
            const float r = f - t;
            const int step = RasterStep(r);
            if (step == 0) {
                // 87.5 MHz has no AF code (code 0 is not to be used): it goes out as a filler.
                if (code >= 1) {
                    codes[k] = uint8_t(code);
                    ++coded;
                } else {
                    codes[k] = Filler;
                }
                ++k;
                ++j;
            } else if (step > 0) {
                const uint8_t prefix = uint8_t(252 + step);  // 253, 254, 255: 25, 50, 75 kHz above
                if (k % 2 == 0) {
                    codes[k] = prefix;
                    codes[k + 1] = uint8_t(code);
                    k += 2;
                    ++coded;
                    ++extra;
                    ++j;
                } else {
                    codes[k++] = Filler;  // the prefix must stand at an even position
                    ++extra;
                }
            } else {
                ++j;  // more than 75 kHz off the 100 kHz raster: not sent
            }
        } else {
            codes[k++] = Filler;
            ++j;
        }
    }
    codes[0] = uint8_t(CountBase + coded + extra);
    return codes;
}

bool AfAData::DecodeCodes(const Bytes& codes, Entries& entries) {
    if (codes.size() < std::size_t(CodeCount)) return false;
    Entries decoded{};
    int k = 1, j = 0;
    while (k <= 25 && j < EntryCount) {
        const int code = codes[std::size_t(k)];
        if (code == LfMfFollows || code >= 253) {
            if (k == 25) break;  // the last position has no code behind it
            const int c = codes[std::size_t(k + 1)];
            if (code == LfMfFollows) {
                if (c >= 1 && c <= 15)
                    decoded[std::size_t(j)] = float(144 + 9 * c);
                else if (c >= 16 && c <= 135)
                    decoded[std::size_t(j)] = float(522 + 9 * (c - 15));
                else
                    return false;
            } else {
                if (c > 204) return false;
                const double base = code == 253 ? 87.525 : code == 254 ? 87.55 : 87.575;
                decoded[std::size_t(j)] = float(base + 0.1 * c);
            }
            k += 2;
        } else {
            decoded[std::size_t(j)] = (code >= 1 && code <= 204) ? float(87.5 + 0.1 * code) : 0.0f;
            ++k;
        }
        ++j;
    }
    entries = decoded;
    return true;
}

void AfAData::GetOneRds() {
    Bytes codes(CodeCount, 0);
    ReadAf(0, codes);
    if (LastError != 0) return;
    Entries decoded{};
    if (!DecodeCodes(codes, decoded)) return record::RejectReply("AF");
    for (int16_t i = 0; i < EntryCount; ++i) SetFreq(i, decoded[std::size_t(i)]);
}

void AfAData::SetOneRds() {
    SendAf(0, BuildCodes(freq_));
    if (LastError == 0 && LinkOk && !afBListsCleared_) {
        ClearAfBLists();
        afBListsCleared_ = LastError == 0;
    }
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
        SendAf(list, fillers);
        if (LastError != 0) return;
        Delay(0.2);
    }
}

void AfAData::GetIni() {
    const std::string value = ReadIni(Section, Key);
    // An entry the tab's boxes would not take loads as what the list carries on the line, and is said.
    record::UnfitValues unfit(CurrentConfigFile());
    for (int i = 0; i < EntryCount; ++i) {
        float f = 0.0f;
        if (!value.empty())
            if (auto number = record::ParseSingle(GetField(value, i))) {
                f = AsListEntry(*number);
                if (f != *number)
                    unfit.Note(Section, std::string(Key) + " entry " + std::to_string(i + 1), GetField(value, i),
                               "0, 87.5 to 107.975 MHz on 25 kHz steps, or an LF or MF frequency",
                               "loaded as " + (f == 0.0f ? std::string("none") : record::FixedPicture(f, 3, 3)));
            }
        freq_[std::size_t(i)] = f;
    }
    unfit.Report();
}

bool AfAData::SetIni() {
    std::string value;
    for (float f : freq_) {
        if (IsFmFreq(f))
            value += record::FixedPicture(f, 3, 3);
        else if (IsLf(f) || IsMf(f))
            value += record::FixedPicture(f, 3, 0);
        else
            value += "000.000";
        value += ";";
    }
    record::Saver saver;
    saver.Put(Section, Key, value);
    return saver.Commit();
}
