#pragma once
// The frequencies of the AF lists and of the EON entries as the line carries them. Each kind of
// list turns a frequency into a code its own way (the method A and B lists take it down to its
// step, an EON entry rounds it to the nearest, a half to the even neighbour), and a code stands
// for one channel or for none. An entry is kept, shown, saved and sent as the channel its code
// stands for, so that it has one value everywhere: the load brings a file's value to it, the boxes
// bring a typed value to it (or refuse one that has none), and the send codes it unchanged.
#include <optional>
#include <string>

#include "records/RecordFields.h"

namespace record {

// The channel a frequency code of the line stands for. FM: code c is 87.5 + c/10 MHz (code 1 is
// 87.6 MHz). LF/MF: the codes up to LastLfCode are the LF channels, 144 + 9c kHz (code 1 is
// 153 kHz); the codes after them the MF channels from 531 kHz, on the same 9 kHz steps. Which codes
// a list takes is its table's rule (AfAFields, AfBFields, EonFields); the frequencies each list
// takes, and its messages, follow from the two together.
constexpr int LastLfCode = 15;
constexpr int LfMfStep = 9;                  // kHz
constexpr int LfCodeZero = 144, MfCodeZero = 522;  // kHz: where code 0 and code LastLfCode would lie
constexpr float FmChannelOfCode(long code) { return float(code + 875) / 10.0f; }
constexpr float LfMfChannelOfCode(long code) {
    return code <= LastLfCode ? float(LfCodeZero + LfMfStep * code) : float(MfCodeZero + LfMfStep * (code - LastLfCode));
}

enum class FrequencyList {
    AfA,    // the method A list: FM in MHz on 25 kHz steps, LF and MF in kHz on 9 kHz channels
    AfB,    // a method B list: FM in MHz on 100 kHz steps
    EonFm,  // an FM field of an EON entry (method A, method B 0-8), in MHz on 100 kHz steps
    EonAm,  // the LF/MF field of an EON entry (method B 9), in kHz on 9 kHz channels
};

// What the line carries for the frequency f: 0 for 0 (no frequency), otherwise the channel that
// the code of f stands for; nothing when f has no such code (it is not sent, or sent as a code
// that stands for no frequency).
std::optional<float> CarriedChannel(FrequencyList list, float f);

// A frequency as the file keeps it and the boxes show it ("098.8", "087.625", "153").
std::string FrequencyText(FrequencyList list, float f);

// What a field of the list takes, as the load report and the boxes' messages say it.
std::string FrequencyTakes(FrequencyList list);

// A box's refusal of the text `typed` for the field `field` of `item`:
// "AF list 03 frequency 02 108.5: the field takes 0 or 87.6 to 107.9 MHz on 100 kHz steps.".
std::string RefusedFrequencyText(const std::string& item, const std::string& field, FrequencyList list,
                                 const std::string& typed);

// The frequency `typed` taken as the channel the line carries for it, when that is another value
// ("AF method A entry 05 frequency 155 is taken as 153 kHz, the channel the line carries."); empty
// when the channel is the typed value itself.
std::string BroughtFrequencyText(const std::string& item, const std::string& field, FrequencyList list,
                                 const std::string& typed, float channel);

// Field text of a configuration file loaded as the list keeps it: nothing when the text is no
// number (the field keeps its default, none); otherwise the channel it goes out as, 0 when none. A
// value that the file does not give so, or no number, is noted in `unfit` under `key` with the
// value kept.
std::optional<float> LoadFrequency(FrequencyList list, const std::string& field, UnfitValues& unfit,
                                   const std::string& section, const std::string& key);

}  // namespace record
