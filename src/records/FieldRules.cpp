/*
 * Checks values against a FieldRule and converts them between their forms: text typed or loaded
 * from the file, digits on the coder's line, and words that describe the rule in messages. The
 * sending paths (SendsField, SendsText) refuse a value outside its rule by setting LastError and
 * reporting, and nothing is sent. The reading paths (FieldFromCoder, TextFromCoder,
 * NoNumberFromCoder) put a fallback in place of what the rule refuses and record it in a
 * ReadAsReport. TakenText is the one place that turns a text into what a text field holds, and
 * both the refusal messages and the reading of the coder's text use its list of changes.
 */
#include "records/FieldRules.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "link/CommandTable.h"
#include "link/LinkState.h"
#include "platform/Platform.h"
#include "link/Utility.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"

namespace record {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

// Parses a trimmed text as a whole number in the rule's base: hexadecimal for Hex, decimal
// otherwise. A sign, blank or other character inside gives nothing. Example: "00FF" under a Hex
// rule skips two zeros, finds two significant digits, and parses to 255.
std::optional<long> FieldRule::NumberOf(const std::string& text) const {
    const std::string t = Trim(text);
    // Leading zeros add nothing: only the digits after them can overflow.
    const std::size_t first = t.find_first_not_of('0');
    // An empty text is no number. A text of zeros only leaves first at npos and parses to 0.
    if (t.empty() || (first != std::string::npos && t.size() - first > 12)) return std::nullopt;
    long n = 0;
    for (char c : t) {
        if (kind == FieldKind::Hex) {
            if (!IsHexDigit(c)) return std::nullopt;
            // c | 0x20 lowercases A-F, so both cases give 10 to 15.
            n = n * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        } else {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
    }
    return n;
}

bool FieldRule::TakesText(const std::string& text) const {
    switch (kind) {
    case FieldKind::Number:
    case FieldKind::Hex: {
        // A number wider than the field's digits is refused even when its value is in range, so
        // "00012" fails a rule of width 4.
        if (width > 0 && Trim(text).size() > std::size_t(width)) return false;
        const auto n = NumberOf(text);
        return n && Holds(*n);
    }
    case FieldKind::Flag:
        // Any text other than what IsOn takes or what UpperCaseIs matches to OFF is refused.
        return IsOn(text) || UpperCaseIs(text, "OFF");
    case FieldKind::Clock:
        return true;
    case FieldKind::Text:
    case FieldKind::Tail: {
        const long length = long(text.size());
        // The length is counted in bytes, and a line break counts as two.
        if (length < min || length > max) return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (!TakesCharacter(c)) return false;
            // A line break is the pair, never one half of it alone.
            if (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
            if (c == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
        }
        return true;
    }
    }
    // Any kind not handled above is refused.
    return false;
}

// Gives the default's text as the field holds it. A fitted default is brought by FitText to the
// rule's max, for example "EON PSN" becomes the eight-character name.
std::string FieldDefault::Characters() const {
    if (text == nullptr) return "";
    return fitted ? FitText(text, std::size_t(rule->max)) : std::string(text);
}

// Gives the form a value takes in messages. Every kind except Hex is written in decimal. Hex is
// written in digits with no padding, so 0x5158 gives "5158" and -16 gives "-10".
std::string FieldRule::Written(long value) const {
    if (kind != FieldKind::Hex) return std::to_string(value);
    // A value set beyond the field may be negative: named with its sign, not as 32-bit digits.
    std::string text = IntToHex(int32_t(value < 0 ? -value : value), 1);
    if (value < 0) text.insert(text.begin(), '-');
    return text;
}

// Gives the form saved in the file. Hex is padded to fileDigits (at least one digit), flags go
// through OnOff, and other kinds go through Picture with fileDigits.
std::string FieldRule::InFile(long value) const {
    switch (kind) {
    case FieldKind::Hex:
        return IntToHex(int32_t(value), fileDigits > 0 ? fileDigits : 1);
    case FieldKind::Flag:
        return OnOff(value != 0);
    default:
        return Picture(value, fileDigits);
    }
}

SavedValue::SavedValue(const FieldRule& rule, long value) { Add(rule, value); }

SavedValue::SavedValue(const FieldRule& rule, const std::string& text) { Add(rule, text); }

// Both overloads store the rule's kind with the text. A number is first put in the file's form by
// InFile.
SavedValue& SavedValue::Add(const FieldRule& rule, long value) { return Add(rule.kind, rule.InFile(value)); }

SavedValue& SavedValue::Add(const FieldRule& rule, const std::string& text) { return Add(rule.kind, text); }

// Appends the value in the line's form and returns true. A value outside the rule leaves the
// payload as it was and returns false.
bool FieldRule::PutOnLine(std::string& payload, long value) const {
    if (!Holds(value)) return false;
    if (kind == FieldKind::Flag) {
        payload += value ? '1' : '0';
    } else {
        AppendHex(payload, int32_t(value), int(line.width));
    }
    return true;
}

// Splits a reply into one value per rule, in the order given. Each rule takes its own line width,
// starting where the one before ended.
std::vector<long> FieldsOnLine(const std::string& payload, std::span<const FieldRule* const> fields) {
    std::vector<long> values;
    std::size_t at = 0;
    for (const FieldRule* f : fields) {
        const std::size_t n = f->line.width;
        // A flag comes back as its raw byte code ('1' is 49), and as -1 past the end of the
        // payload. The offset still advances, so every rule gets a value.
        if (f->kind == FieldKind::Flag)
            values.push_back(at < payload.size() ? long(static_cast<unsigned char>(payload[at])) : -1);
        else
            values.push_back(HexAt(payload, at, n));
        at += n;
    }
    return values;
}

// Describes for messages what the rule takes: a range in Written's form, "On or Off", or a length
// with the refused characters.
std::string FieldRule::Takes() const {
    switch (kind) {
    case FieldKind::Number:
    case FieldKind::Hex:
        if (kind == FieldKind::Number && min == WholeNumberMin && max == WholeNumberMax) return "a whole number";
        return Written(min) + " to " + Written(max);
    case FieldKind::Flag:
        return "On or Off";
    case FieldKind::Clock:
        return "a time or a date";
    case FieldKind::Text:
    case FieldKind::Tail:
    {
        // A text of fixed length reads "8 characters" and any other reads "at most 8 characters";
        // min is not named.
        std::string takes = min == max ? std::to_string(max) + " characters" : "at most " + std::to_string(max) + " characters";
        // The characters refused besides the control characters, each in quotes: ", without "/"".
        if (refused && *refused) {
            takes += ", without";
            for (const char* c = refused; *c; ++c) takes += std::string(c == refused ? " \"" : " or \"") + *c + '"';
        }
        return takes;
    }
    }
    return "";
}

// Lists the characters a text rule takes, from rule.characters. Returns empty when the rule has
// none.
std::string CharactersSaid(const FieldRule& rule) {
    const bool text = rule.kind == FieldKind::Text || rule.kind == FieldKind::Tail;
    if (!text || !rule.characters || !*rule.characters) return "";
    const std::string_view chars = rule.characters;
    // When the set holds a blank or a comma, each character is quoted, a blank is written as "a
    // blank", and only then are runs collapsed.
    const bool quote = chars.find_first_of(" ,") != std::string_view::npos;
    auto say = [quote](std::string& out, char c) {
        if (!quote) {
            out.push_back(c);
        } else if (c == ' ') {
            out.append("a blank");
        } else {
            out.push_back('"');
            out.push_back(c);
            out.push_back('"');
        }
    };
    // Each part: a character, or a run of three or more codes in a row.
    std::vector<std::pair<char, char>> parts;
    for (std::size_t i = 0; i < chars.size();) {
        std::size_t j = i + 1;
        if (quote)
            while (j < chars.size() && chars[j] == chars[j - 1] + 1 && chars[j] != ' ') ++j;
        // A run shorter than three is split back into single characters. Example: characters
        // "ABCD," give the parts A-D and ",", written as "A" to "D" or ",".
        if (j - i < 3) j = i + 1;
        parts.emplace_back(chars[i], chars[j - 1]);
        i = j;
    }
    std::string said;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Parts are joined by commas, with "or" before the last.
        if (k > 0) said.append(k + 1 == parts.size() ? " or " : ", ");
        say(said, parts[k].first);
        if (parts[k].second != parts[k].first) {
            said.append(" to ");
            say(said, parts[k].second);
        }
    }
    return said;
}

std::string RefusedEntryText(const std::string& item, const FieldRule& rule, const std::string& typed) {
    return item + " " + rule.name + " " + typed + ": the field takes " + rule.Takes() + ".";
}

// When the rule does not hold the value, sets LastError to RefusedValueError and reports the value
// and the range. A true result leaves LastError unchanged.
bool SendsField(const std::string& label, const std::string& what, const FieldRule& rule, long value) {
    if (rule.Holds(value)) return true;
    LastError = RefusedValueError;
    ReportSerialRefusal(label + ": " + (what.empty() ? "" : what + " ") + rule.name + " " + rule.Written(value) +
                        " is outside " + rule.Takes() + ", nothing sent.");
    return false;
}

bool SendsText(const std::string& label, const std::string& what, const FieldRule& rule, const std::string& text) {
    if (rule.TakesText(text)) return true;
    // What is wrong with it: the characters the field does not take, else its length.
    std::vector<TextChange> changes;
    // TakenText is run only for its list of changes; the text it returns is not used here.
    TakenText(rule, text, changes);
    std::string holds;
    for (const TextChange& change : changes) holds += (holds.empty() ? "" : " and ") + change.characters;
    // When no character was changed, the text failed on its length, so the length is what the
    // message names.
    if (holds.empty()) holds = std::to_string(text.size()) + (text.size() == 1 ? " character" : " characters");
    std::string takes = rule.Takes();
    if (const std::string chars = CharactersSaid(rule); !chars.empty())
        takes += " of " + chars;
    else if (!changes.empty())
        // Refused for its characters: the length alone would not say why.
        takes += " of the line's code page, no control characters";
    LastError = RefusedValueError;
    ReportSerialRefusal(label + ": " + (what.empty() ? "" : what + " ") + rule.name + " \"" + ShownValue(text) +
                        "\" holds " + holds + "; the field takes " + takes + ", nothing sent.");
    return false;
}

// Returns the coder's value when the rule holds it. Otherwise it records the held value, what the
// field takes and readAs, then returns readAs.
long FieldFromCoder(ReadAsReport& report, const FieldRule& rule, long held, long readAs, const std::string& what) {
    if (rule.Holds(held)) return held;
    report.ReadAs(what, std::string("the ") + rule.name, rule.Written(held), rule.Takes(), rule.Written(readAs));
    return readAs;
}

void NoNumberFromCoder(ReadAsReport& report, const FieldRule& rule, const std::string& characters,
                       const std::string& what) {
    // Setting LastError makes EonData::GetOneRds return before it stores any field.
    LastError = linkerror::WrongSize;
    report.NoNumber(what, std::string("the ") + rule.name, characters);
}

std::string TextFromCoder(ReadAsReport& report, const FieldRule& rule, std::string held, const std::string& what) {
    // The line's form can be wider than the field (the radiotext's 64 characters carry a shorter
    // text filled with blanks): what stands beyond the field's length is the form's fill, or the
    // text is longer than the field takes, and is read as its first characters and said.
    const std::size_t longest = std::size_t(rule.max);
    // Example: under a rule with max 32, a 64-character form of blanks holding 20 characters is
    // cut to 32 with no note, because used is 20. A form made only of fill gives npos + 1, which
    // is 0.
    if (held.size() > longest) {
        const char fill = rule.line.Filled() ? rule.line.fill : ' ';
        const std::size_t used = held.find_last_not_of(fill) + 1;
        if (used > longest)
            report.CharactersReadAs(what, std::string("the ") + rule.name, std::to_string(used) + " characters",
                                   "its first " + std::to_string(longest));
        held.resize(longest);
    }
    std::vector<TextChange> changes;
    // Refused characters become blanks and lone line ends become CR LF, and each kind of change
    // goes into the report.
    held = TakenText(rule, held, changes);
    for (const TextChange& change : changes)
        report.CharactersReadAs(what, std::string("the ") + rule.name, change.characters, change.readAs);
    return held;
}

namespace {
// Each code of a kind of change, in the order it first comes, with its first place (from 1) and
// how often it comes.
struct Codes {
    // count grows only on later sightings; first keeps the earliest place.
    struct Code {
        unsigned char code;
        std::size_t first, count;
    };
    std::vector<Code> codes;
    std::size_t total = 0;
    void Add(unsigned char c, std::size_t at) {
        ++total;
        auto it = std::find_if(codes.begin(), codes.end(), [c](const Code& o) { return o.code == c; });
        if (it == codes.end())
            codes.push_back({c, at, 1});
        else
            ++it->count;
    }
    // "the character 0A at 5", "the characters 0D at 2 (2 times) and 81 at 8".
    std::string Named(const std::string& one, const std::string& several) const {
        std::string text = (codes.size() == 1 ? one : several) + " ";
        for (std::size_t k = 0; k < codes.size(); ++k) {
            if (k > 0) text += k + 1 == codes.size() ? " and " : ", ";
            text += IntToHex(codes[k].code, 2) + " at " + std::to_string(codes[k].first);
            if (codes[k].count > 1) text += " (" + std::to_string(codes[k].count) + " times)";
        }
        return text;
    }
};
}  // namespace

// Builds what a text field holds from a text: each refused character becomes a blank, and under
// lineBreaks a lone CR or LF becomes LineBreak. changes gets one entry per kind of change. When
// taken is given, it receives how many input characters were used, and nothing is said of the
// rest.
std::string TakenText(const FieldRule& rule, const std::string& text, std::vector<TextChange>& changes,
                      std::size_t* taken) {
    Codes odd, lone;
    std::string out;
    out.reserve(text.size());
    // A text of several lines ends where the field is full: a line break is two characters, and one
    // that finds a single place left becomes a blank there (the field keeps its length).
    const std::size_t room = rule.lineBreaks ? std::size_t(rule.max) : std::string::npos;
    std::optional<TextChange> halved;
    std::size_t i = 0;
    // Without lineBreaks, room is npos, so the loop takes every character and nothing is left for
    // the length check below.
    for (; i < text.size() && out.size() < room; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (rule.lineBreaks && (c == '\r' || c == '\n')) {
            const bool pair = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            // Example: with max 8 and 7 characters already out, a line break finds room for only
            // one, so it becomes a blank and the length stays 8.
            if (room - out.size() < 2) {
                const std::string at = " at " + std::to_string(i + 1);
                halved = TextChange{pair ? "the line break (CR LF)" + at : "the lone line end " + IntToHex(c, 2) + at,
                                    "a blank: the " + std::string(rule.name) +
                                        " has room for one character more there, and a line break takes two"};
                out += ' ';
            } else {
                if (!pair) lone.Add(c, i + 1);
                out += LineBreak;
            }
            // Skips the LF of a CR LF pair, so the pair counts as one break.
            if (pair) ++i;
            continue;
        }
        if (rule.TakesCharacter(c)) {
            out += char(c);
            continue;
        }
        odd.Add(c, i + 1);
        out += ' ';
    }
    // Changes are listed in this order: lone line ends, then refused characters, then a break
    // turned into a blank.
    if (lone.total > 0)
        changes.push_back({lone.Named("the lone line end", "the lone line ends"),
                           lone.total == 1 ? "a line break (CR LF)" : "line breaks (CR LF)"});
    if (odd.total > 0) changes.push_back({odd.Named("the character", "the characters"), odd.total == 1 ? "a blank" : "blanks"});
    if (halved) changes.push_back(*halved);
    if (taken) {
        *taken = i;
        return out;
    }
    // What the full field leaves out, as long as the text would be with its line breaks as CR LF,
    // is named unless it is blanks (or what reads as blanks).
    std::size_t length = out.size(), used = 0;
    // used stops at the last leftover line break, or the last leftover character that is taken and
    // not a blank, so trailing blanks add no note. Example: with max 8, "ABCDEFGHIJ" gives
    // "ABCDEFGH" with used at 10, reported as 10 characters read as its first 8.
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            used = length += 2;
            continue;
        }
        ++length;
        if (c != ' ' && rule.TakesCharacter(c)) used = length;
    }
    if (used > 0)
        changes.push_back({std::to_string(used) + " characters with its line breaks as CR LF",
                           "its first " + std::to_string(out.size())});
    return out;
}

std::optional<long> LoadNumber(const FieldRule& rule, const std::string& text, long current, UnfitValues& unfit,
                               const std::string& section, const std::string& key) {
    // Rules that are not Hex load through LoadWhole with the rule's range and wording.
    if (rule.kind != FieldKind::Hex) return LoadWhole(text, rule.min, rule.max, unfit, section, key, rule.Takes(), current);
    // An empty value returns nothing and is not noted.
    if (text.empty()) return std::nullopt;
    const auto n = rule.NumberOf(text);
    // A text that is not a number, or that lies outside the rule, is noted as loaded as current,
    // and nothing is returned.
    if (!n || !rule.Holds(*n)) {
        unfit.Note(section, key, text, rule.Takes(), "loaded as " + rule.Written(current));
        return std::nullopt;
    }
    return n;
}

}  // namespace record
