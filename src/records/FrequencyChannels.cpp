/*
 * Holds the frequency forms of the AF method A and B lists and the EON fields, built on the code
 * rules of AfAFields, AfBFields and EonFields. A frequency's text goes through Parse and then
 * Channel, which hands off to the per-list channel function, and Text, Takes, Refused, Brought,
 * Sends and Load wrap that path for the file, the boxes and the send. The FM band and the LF/MF
 * ranges are worked out from the rules' minimum and maximum codes on every call, so no state is
 * kept beyond the list kind.
 */
#include "records/FrequencyChannels.h"

#include <algorithm>
#include <cmath>

#include "link/LinkState.h"
#include "platform/Platform.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/RecordBase.h"

namespace record {

// Code 1, step 1: 88.6 / 10 + 0.025 gives 87.625 MHz; step 0 gives the code's channel, 87.6.
float FmStepOfCode(long code, int step) {
    // In double, then to single precision: the values the method A list has always carried.
    return float(double(code + 875) / 10.0 + 0.025 * step);
}

float LfMfChannelAtOrBelow(float khz) {
    // Below the first MF channel (code 16, 531 kHz) the LF grid from 144 kHz is used, otherwise
    // the MF grid from 522 kHz: 540 gives (540 - 522) / 9 = 2 steps, so 540.
    const float zero = float(khz < LfMfChannelOfCode(LastLfCode + 1) ? LfCodeZero : MfCodeZero);
    const float step = float(LfMfStep);
    return float(std::floor((khz - zero) / step) * step + zero);
}

namespace {

// The lowest and highest FM code a list takes, from its rules.
struct FmCodes {
    // High below low means an empty range: FmLow, FmHigh and FmTopChannel return 0 for it.
    long low = 0, high = -1;  // none for the LF/MF field
};
FmCodes FmCodesOf(FrequencyList list) {
    switch (list) {
        case FrequencyList::AfA:
            // Method A takes both plain FM codes and offset codes, so its band spans the union of
            // the two rules.
            return {std::min(AfAFields::FmCode.min, AfAFields::OffsetCode.min),
                    std::max(AfAFields::FmCode.max, AfAFields::OffsetCode.max)};
        case FrequencyList::AfB: return {AfBFields::Frequency.min, AfBFields::Frequency.max};
        case FrequencyList::EonFm: return {EonFields::FmCode.min, EonFields::FmCode.max};
        case FrequencyList::EonAm: break;
    }
    return {};
}

// The LF/MF codes a list takes (none for the FM-only lists).
const FieldRule* LfMfCodesOf(FrequencyList list) {
    switch (list) {
        case FrequencyList::AfA: return &AfAFields::LfMfCode;
        case FrequencyList::EonAm: return &EonFields::LfMfCode;
        default: return nullptr;
    }
}

// True only inside the LF range (the rule's lowest code up to code 15) or the MF range (code 16 up
// to the rule's highest code); it does not check that f lies on a 9 kHz channel, and it is false
// for lists without LF/MF codes.
bool IsLfOrMf(FrequencyList list, float f) {
    const FieldRule* codes = LfMfCodesOf(list);
    if (!codes) return false;
    return (f >= LfMfChannelOfCode(codes->min) && f <= LfMfChannelOfCode(LastLfCode)) ||
           (f >= LfMfChannelOfCode(LastLfCode + 1) && f <= LfMfChannelOfCode(codes->max));
}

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

std::optional<float> FrequencyForm::Parse(const std::string& text) { return ParseSingle(text); }

float FrequencyForm::FmLow() const {
    const FmCodes c = FmCodesOf(list_);
    return c.high < c.low ? 0.0f : FmChannelOfCode(c.low);
}

float FrequencyForm::FmHigh() const {
    const FmCodes c = FmCodesOf(list_);
    // Every FM list's band reaches FmOffsetSteps (75 kHz) above the top channel; FmTopChannel
    // gives the channel without them.
    return c.high < c.low ? 0.0f : FmStepOfCode(c.high, FmOffsetSteps);
}

float FrequencyForm::FmTopChannel() const {
    const FmCodes c = FmCodesOf(list_);
    return c.high < c.low ? 0.0f : FmChannelOfCode(c.high);
}

bool FrequencyForm::IsKHz(float channel) const {
    // The EON LF/MF field is always in kHz; method A entries are in kHz only inside the LF/MF
    // ranges.
    return list_ == FrequencyList::EonAm || (list_ == FrequencyList::AfA && IsLfOrMf(list_, channel));
}

std::string FrequencyForm::Takes() const {
    switch (list_) {
        case FrequencyList::AfA: {
            // The method A list also carries the three 25 kHz steps above each code's channel.
            const FieldRule& fm = AfAFields::OffsetCode;
            // The FM range starts one 25 kHz step above the lowest offset code's channel and ends
            // three steps above the highest one's.
            return "0, " + FixedPicture(FmStepOfCode(fm.min, 1), 0, 3) + " to " +
                   FixedPicture(FmStepOfCode(fm.max, FmOffsetSteps), 0, 3) + " MHz on 25 kHz steps, or " +
                   LfMfTakes(AfAFields::LfMfCode);
        }
        case FrequencyList::AfB: return "0 or " + FmTakes(AfBFields::Frequency);
        case FrequencyList::EonFm: return "0 or " + FmTakes(EonFields::FmCode);
        case FrequencyList::EonAm: return "0, or " + LfMfTakes(EonFields::LfMfCode);
    }
    return "";
}

std::string FrequencyForm::Refused(const std::string& item, const std::string& field, const std::string& typed) const {
    // An empty text is shown as "(empty)" so the message still names a value.
    return item + " " + field + " " + (typed.empty() ? std::string("(empty)") : typed) + ": the field takes " +
           Takes() + ".";
}

std::string FrequencyForm::Brought(const std::string& item, const std::string& field, const std::string& typed,
                                   float channel) const {
    const auto given = Parse(typed);
    // Nothing is said when the typed number is already the channel.
    if (given && *given == channel) return {};
    // Written as the messages say it: without the leading zeros of its picture.
    std::string t = Text(channel);
    std::size_t zeros = 0;
    while (zeros + 1 < t.size() && t[zeros] == '0' && t[zeros + 1] != '.') ++zeros;
    return item + " " + field + " " + typed + " is taken as " + t.substr(zeros) + (IsKHz(channel) ? " kHz" : " MHz") +
           ", the channel the line carries.";
}

std::optional<float> FrequencyForm::Channel(float f) const {
    switch (list_) {
        case FrequencyList::AfA: return AfAData::Channel(f);
        case FrequencyList::AfB: return AfBData::Channel(f);
        case FrequencyList::EonFm: return eon::FmChannel(f);
        case FrequencyList::EonAm: return eon::LfMfChannel(f);
    }
    return std::nullopt;
}

std::optional<float> FrequencyForm::Take(const std::string& text) const {
    // Nothing when the text is no number or the number has no channel.
    const auto given = Parse(text);
    if (!given) return std::nullopt;
    return Channel(*given);
}

std::string FrequencyForm::Text(float f) const {
    switch (list_) {
        case FrequencyList::AfA:
            if (InFmBand(f)) return FixedPicture(f, 3, 3);
            if (IsLfOrMf(list_, f)) return FixedPicture(f, 3, 0);
            // Method A uses three decimals in the FM band ("087.625") and none for kHz ("153").
            return "000.000";  // no frequency, or none the list carries: reads back as 0
        case FrequencyList::AfB:
        case FrequencyList::EonFm: return FixedPicture(f, 3, 1);
        case FrequencyList::EonAm: return FixedPicture(f, 3, 0);
    }
    return "";
}

bool FrequencyForm::Sends(const std::string& label, const std::string& item, const std::string& field,
                          float f) const {
    if (Channel(f)) return true;
    LastError = RefusedValueError;
    // NaN and infinity have no picture, so they are named as "(no number)".
    const std::string shown = std::isfinite(f) ? FixedPicture(f, 0, 3) : std::string("(no number)");
    ThePlatform().dialogs->messageBox(label + ": " + item + " " + field + " " + shown + " is none of " +
                                          Takes() + ", nothing sent.",
                                      "Serial Management", MessageIcon::Critical);
    return false;
}

std::optional<float> FrequencyForm::Load(const std::string& field, UnfitValues& unfit, const std::string& section,
                                         const std::string& key) const {
    const auto given = Parse(field);
    if (!given) {
        // No number (a unit written after it, a description one field early): the entry keeps
        // its default, none.
        if (!Trim(field).empty()) unfit.Note(section, key, field, Takes(), "loaded as " + Text(0.0f));
        return std::nullopt;
    }
    // A number with no channel loads as 0, and any change from the file's value is noted with the
    // value kept.
    const float kept = Channel(*given).value_or(0.0f);
    if (kept != *given) unfit.Note(section, key, field, Takes(), "loaded as " + Text(kept));
    return kept;
}

}  // namespace record
