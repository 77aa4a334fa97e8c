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

std::string FrequencyTakes(FrequencyList list) {
    switch (list) {
        case FrequencyList::AfA:
            return "0, 87.525 to 107.975 MHz on 25 kHz steps, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels";
        case FrequencyList::AfB: return "0 or 87.6 to 107.9 MHz on 100 kHz steps";
        case FrequencyList::EonFm: return "0 or 87.5 to 107.9 MHz on 100 kHz steps";
        case FrequencyList::EonAm: return "0, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels";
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
