#include "records/FrequencyChannels.h"

#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/RecordBase.h"

namespace record {

namespace {

bool IsLfOrMf(float f) {
    return (f >= AfAData::GetMinLFFreq() && f <= AfAData::GetMaxLFFreq()) ||
           (f >= AfAData::GetMinMFFreq() && f <= AfAData::GetMaxMFFreq());
}

// A frequency written as the messages say it: without the leading zeros of its picture.
std::string Plain(FrequencyList list, float f) {
    std::string t = FrequencyText(list, f);
    std::size_t zeros = 0;
    while (zeros + 1 < t.size() && t[zeros] == '0' && t[zeros + 1] != '.') ++zeros;
    return t.substr(zeros);
}

}  // namespace

namespace {
// The channels of a list's codes, as the messages say them.
std::string FmTakes(const FieldRule& codes) {
    return FixedPicture(FmChannelOfCode(codes.min), 0, 1) + " to " + FixedPicture(FmChannelOfCode(codes.max), 0, 1) +
           " MHz on 100 kHz steps";
}
std::string LfMfTakes(const FieldRule& codes) {
    auto kHz = [](long code) { return FixedPicture(LfMfChannelOfCode(code), 0, 0); };
    return kHz(codes.min) + " to " + kHz(LastLfCode) + " or " + kHz(LastLfCode + 1) + " to " + kHz(codes.max) +
           " kHz on " + std::to_string(LfMfStep) + " kHz channels";
}
}  // namespace

std::string FrequencyTakes(FrequencyList list) {
    switch (list) {
        case FrequencyList::AfA: {
            // The method A list also carries the three 25 kHz steps above each code's channel.
            const FieldRule& fm = AfAFields::OffsetCode;
            return "0, " + FixedPicture(double(FmChannelOfCode(fm.min)) + 0.025, 0, 3) + " to " +
                   FixedPicture(double(FmChannelOfCode(fm.max)) + 0.075, 0, 3) + " MHz on 25 kHz steps, or " +
                   LfMfTakes(AfAFields::LfMfCode);
        }
        case FrequencyList::AfB: return "0 or " + FmTakes(AfBFields::Frequency);
        case FrequencyList::EonFm: return "0 or " + FmTakes(EonFields::FmCode);
        case FrequencyList::EonAm: return "0, or " + LfMfTakes(EonFields::LfMfCode);
    }
    return "";
}

std::string RefusedFrequencyText(const std::string& item, const std::string& field, FrequencyList list,
                                 const std::string& typed) {
    return item + " " + field + " " + (typed.empty() ? std::string("(empty)") : typed) + ": the field takes " +
           FrequencyTakes(list) + ".";
}

std::string BroughtFrequencyText(const std::string& item, const std::string& field, FrequencyList list,
                                 const std::string& typed, float channel) {
    const auto given = ParseSingle(typed);
    if (given && *given == channel) return {};
    const bool kHz = list == FrequencyList::EonAm || (list == FrequencyList::AfA && IsLfOrMf(channel));
    return item + " " + field + " " + typed + " is taken as " + Plain(list, channel) + (kHz ? " kHz" : " MHz") +
           ", the channel the line carries.";
}

std::optional<float> CarriedChannel(FrequencyList list, float f) {
    switch (list) {
        case FrequencyList::AfA: return AfAData::Channel(f);
        case FrequencyList::AfB: return AfBData::Channel(f);
        case FrequencyList::EonFm: return eon::FmChannel(f);
        case FrequencyList::EonAm: return eon::LfMfChannel(f);
    }
    return std::nullopt;
}

std::string FrequencyText(FrequencyList list, float f) {
    switch (list) {
        case FrequencyList::AfA:
            if (AfAData::IsFmFreq(f)) return FixedPicture(f, 3, 3);
            if (IsLfOrMf(f)) return FixedPicture(f, 3, 0);
            return "000.000";  // no frequency, or none the list carries: reads back as 0
        case FrequencyList::AfB:
        case FrequencyList::EonFm: return FixedPicture(f, 3, 1);
        case FrequencyList::EonAm: return FixedPicture(f, 3, 0);
    }
    return "";
}

std::optional<float> LoadFrequency(FrequencyList list, const std::string& field, UnfitValues& unfit,
                                   const std::string& section, const std::string& key) {
    const auto given = ParseSingle(field);
    if (!given) {
        // No number (a unit written after it, a description one field early): the entry keeps
        // its default, none.
        if (!Trim(field).empty())
            unfit.Note(section, key, field, FrequencyTakes(list), "loaded as " + FrequencyText(list, 0.0f));
        return std::nullopt;
    }
    const float kept = CarriedChannel(list, *given).value_or(0.0f);
    if (kept != *given)
        unfit.Note(section, key, field, FrequencyTakes(list),
                   "loaded as " + FrequencyText(list, kept));
    return kept;
}

}  // namespace record
