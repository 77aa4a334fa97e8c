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

// The LF or MF channel at or below a frequency in kHz, on the 9 kHz steps of its band (155 is 153,
// 1000 is 999); the band is the caller's to judge.
float LfMfChannelAtOrBelow(float khz);

// The FM frequency `step` 25 kHz steps above the channel of code c (step 0 is the channel itself;
// a method A offset prefix carries steps 1 to FmOffsetSteps).
constexpr int FmOffsetSteps = 3;
float FmStepOfCode(long code, int step);

enum class FrequencyList {
    AfA,    // the method A list: FM in MHz on 25 kHz steps, LF and MF in kHz on 9 kHz channels
    AfB,    // a method B list: FM in MHz on 100 kHz steps
    EonFm,  // an FM field of an EON entry (method A, method B 0-8), in MHz on 100 kHz steps
    EonAm,  // the LF/MF field of an EON entry (method B 9), in kHz on 9 kHz channels
};

// A frequency field of one kind of list, as one form made of the rules of the codes that carry
// it (AfAFields, AfBFields, EonFields): its band, its channels, its text and what it takes all
// follow from those rules, so a code rule narrowed in its table line narrows every path. The
// load, the boxes, the send's check, the reading of the coder's list and the report take a
// frequency through here.
class FrequencyForm {
public:
    constexpr explicit FrequencyForm(FrequencyList list) : list_(list) {}
    constexpr FrequencyList List() const { return list_; }

    // The one reading of a frequency's text, from the file, a box or a paste: a decimal number
    // (blanks around it, a point or a comma as its decimal mark, whatever the desktop's locale) in
    // single precision; nothing when the text is no number.
    static std::optional<float> Parse(const std::string& text);

    // What the line carries for the frequency f: 0 for 0 (no frequency), otherwise the channel
    // that the code of f stands for; nothing when f has no code the list's rules take (it is not
    // sent, or sent as a code that stands for no frequency).
    std::optional<float> Channel(float f) const;
    // A typed text taken: its number (Parse) as the channel the line carries for it; nothing when
    // it is no number or has no channel.
    std::optional<float> Take(const std::string& text) const;

    // The FM band of the list's codes in MHz: from the channel of its lowest FM code to the
    // highest frequency its highest code carries, with the 25 kHz steps a method A offset carries
    // above it (0 and 0 for the LF/MF field).
    float FmLow() const;
    float FmHigh() const;
    // The channel of the highest FM code.
    float FmTopChannel() const;
    bool InFmBand(float f) const { return f >= FmLow() && f <= FmHigh(); }

    // A frequency as the file keeps it and the boxes show it ("098.8", "087.625", "153").
    std::string Text(float f) const;
    // What a field of the list takes, as the load report, the boxes' messages and the send say
    // it.
    std::string Takes() const;

    // A box's refusal of the text `typed` for the field `field` of `item`:
    // "AF list 03 frequency 02 108.5: the field takes 0 or 87.6 to 107.9 MHz on 100 kHz steps.".
    std::string Refused(const std::string& item, const std::string& field, const std::string& typed) const;
    // The frequency `typed` taken as the channel the line carries for it, when that is another
    // value ("AF method A entry 05 frequency 155 is taken as 153 kHz, the channel the line
    // carries."); empty when the channel is the typed value itself.
    std::string Brought(const std::string& item, const std::string& field, const std::string& typed,
                        float channel) const;

    // The send's check of one frequency: true when it has a channel (Channel); otherwise nothing
    // goes out, LastError = RefusedValueError, and the message names the feature, the item, the
    // field, the value and what the field takes ("AF: AF method A entry 05 frequency 107.825 is
    // none of 0, 87.525 to 107.575 MHz on 25 kHz steps, or ..., nothing sent.").
    bool Sends(const std::string& label, const std::string& item, const std::string& field, float f) const;

    // Field text of a configuration file loaded as the list keeps it: nothing when the text is no
    // number (the field keeps its default, none); otherwise the channel it goes out as, 0 when
    // none. A value that the file does not give so, or no number, is noted in `unfit` under `key`
    // with the value kept.
    std::optional<float> Load(const std::string& field, UnfitValues& unfit, const std::string& section,
                              const std::string& key) const;

private:
    bool IsKHz(float channel) const;
    FrequencyList list_;
};

inline constexpr FrequencyForm AfAFrequency{FrequencyList::AfA};
inline constexpr FrequencyForm AfBFrequency{FrequencyList::AfB};
inline constexpr FrequencyForm EonFmFrequency{FrequencyList::EonFm};
inline constexpr FrequencyForm EonAmFrequency{FrequencyList::EonAm};

}  // namespace record
