#pragma once
// The one statement of what a field of a record takes. Each record keeps a table of its fields
// beside it (TmcItem::Fields, say), and every path that meets a value of a field takes the rule
// from there: the load of the file, the save, the window's box or grid column, the frame
// builder, the reading of the coder's reply, the send's check and the load's report. A value
// outside the rule is named the same way on every path, with the field's name and what it takes,
// so changing a limit is a change of one line of a table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/CommandTable.h"
#include "link/LineForms.h"
#include "records/SavedForms.h"

namespace record {

class UnfitValues;

// The numbers of 16 bits: a number field that takes all of them takes "a whole number".
inline constexpr long WholeNumberMin = -32768;
inline constexpr long WholeNumberMax = 32767;

// What one field takes.
struct FieldRule {
    // The field as the messages name it ("duration", "rotation time").
    const char* name = "";
    // What the field is: Number, Hex (a number written in hexadecimal), Flag, Clock, Text, Tail.
    FieldKind kind = FieldKind::Number;
    // A number's range (also a hexadecimal one); a text's shortest and longest length.
    long min = 0;
    long max = 0;
    // The characters of the field on the line and in a box or cell: a number's digits, a
    // hexadecimal number's hexadecimal digits (both: at most), a text's fixed width (0: no fixed
    // width, the text is as long as it is, at most `max`).
    int width = 0;
    // The characters a text takes besides the 8-bit characters from the blank up ("" = all of
    // them); nullptr when every one of those is taken.
    const char* characters = nullptr;
    // Where the value stands in its key of the file: the field's index (0 for the first field;
    // -1 for a key of its own).
    int fileField = -1;
    // Set where the largest value depends on another value (a plan's page on the page count):
    // what it depends on, as the messages say it. Every path asks UpTo(...) with that value.
    const char* maxDependsOn = nullptr;
    // The digits the file writes a number or hexadecimal number with, zeros in front where it has
    // fewer (0: as many as it has). The file's form of a field is stated here and nowhere else.
    int fileDigits = 0;
    // The field's form on the line, beside its rule: the characters the frame gives it, what fills
    // those a shorter text leaves, the values a number's characters carry. The link's own frames
    // take the same form from link/LineForms.h (GoesAs); where the record builds the frame itself
    // (the TMC messages and settings, the EON entry, the TDC payloads, OnLineIn) a number goes as
    // that many hexadecimal digits, a flag as one "0" or "1". Every field states one, the fields
    // the line does not carry as line::NotOnLine; width 0 without it: not stated (StatesLine).
    line::Form line{};
    // Set for a text of several lines (an in-house page): a line break is the pair CR LF, as the
    // page file and the line carry it, and only the pair. CR and LF are then characters the text
    // takes (TakesCharacter), as the two halves of a line break; a CR or an LF that is not one
    // of a pair is no line break, and TakesText refuses the text that holds one.
    bool lineBreaks = false;
    // Characters of the code page a text never takes, beside the control characters (a file
    // name's "/", which would name another folder); nullptr: none.
    const char* refused = nullptr;

    // The same rule with another largest value: a limit that depends on another value.
    constexpr FieldRule UpTo(long largest) const {
        FieldRule r = *this;
        r.max = largest;
        return r;
    }
    // The same rule written in the file with at least `digits` digits ("05", "0ABC").
    constexpr FieldRule PaddedInFile(int digits) const {
        FieldRule r = *this;
        r.fileDigits = digits;
        return r;
    }
    // The same rule carried in a frame the record builds, in `digits` characters (hexadecimal
    // digits; a flag's one character).
    constexpr FieldRule OnLineIn(int digits) const {
        FieldRule r = *this;
        r.line = kind == FieldKind::Flag ? line::Flag : line::HexDigits(std::size_t(digits));
        return r;
    }
    // The same rule going out in the link's form of the field.
    constexpr FieldRule GoesAs(const line::Form& form) const {
        FieldRule r = *this;
        r.line = form;
        return r;
    }
    // The same rule refusing these characters as well (refused).
    constexpr FieldRule Refusing(const char* characters) const {
        FieldRule r = *this;
        r.refused = characters;
        return r;
    }
    // The same rule for a text of several lines (lineBreaks).
    constexpr FieldRule TakingLineBreaks() const {
        FieldRule r = *this;
        r.lineBreaks = true;
        return r;
    }
    // True when the number lies in the rule's range.
    constexpr bool Holds(long value) const { return value >= min && value <= max; }
    // True when a text field takes this byte of the line's code page (Windows-1252): every
    // character of the code page from the blank up, without the control characters (below the
    // blank, DEL) and the five codes the code page leaves without a character (81, 8D, 8F, 90,
    // 9D) and those `refused` names, and, where `characters` is set, only those; a text of
    // several lines (lineBreaks) also takes CR and LF, the halves of its line breaks. A number's
    // or a flag's rule takes none.
    constexpr bool TakesCharacter(unsigned char c) const {
        if (kind != FieldKind::Text && kind != FieldKind::Tail) return false;
        if (lineBreaks && (c == '\r' || c == '\n')) return true;
        if (c < ' ' || c == 0x7F) return false;
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
        if (refused)
            for (const char* k = refused; *k; ++k)
                if (static_cast<unsigned char>(*k) == c) return false;
        if (!characters || !*characters) return true;
        for (const char* k = characters; *k; ++k)
            if (static_cast<unsigned char>(*k) == c) return true;
        return false;
    }
    // True when the text is one the field takes: a number's digits (hexadecimal digits for Hex),
    // at most `width` of them where one is set, within the range; a flag "0"/"1" is not a text
    // of a flag (flags are taken by the boxes that show them); a text of the right length made
    // of characters the field takes, and for a text of several lines every CR and LF in a CR LF
    // pair.
    bool TakesText(const std::string& text) const;
    // What the field takes, for the messages: "0 to 7", "0 to FFF", "at most 8 characters",
    // "On or Off", "a whole number" (every number of 16 bits).
    std::string Takes() const;
    // The value as the field writes it: a number in decimal, Hex in hexadecimal capitals.
    std::string Written(long value) const;
    // The value as the file writes it: a number in decimal and Hex in hexadecimal capitals, each
    // with at least fileDigits digits; a flag "On" (any value but 0) or "Off".
    std::string InFile(long value) const;
    // A number of a typed or given text by the field's kind (decimal or hexadecimal digits only,
    // blanks around them aside); nullopt for any other text. The range is not judged.
    std::optional<long> NumberOf(const std::string& text) const;
    // Appends the value as the frame carries it (its form's width); false, with nothing appended,
    // for a value the rule does not hold.
    bool PutOnLine(std::string& payload, long value) const;
};

// The characters a text field takes, as the messages list them: "0 or 1"; where a blank or a ","
// is among them, each in quotes, runs of three or more codes in a row as one ("\"0\" to \"9\"", ",",
// "a blank"). Empty for a rule without characters of its own.
std::string CharactersSaid(const FieldRule& rule);

// The characters a frame of fields in this order takes: the sum of their forms' widths.
template <std::size_t N>
constexpr std::size_t LineLength(const FieldRule* const (&fields)[N]) {
    std::size_t n = 0;
    for (const FieldRule* f : fields) n += f->line.width;
    return n;
}

// True when the field states its form on the line (line::NotOnLine for one the line does not
// carry).
constexpr bool StatesLine(const FieldRule& rule) { return rule.line.width > 0 || !rule.line.onLine; }

// True when the text takes only the characters "0" and "1": a string of bits.
constexpr bool TakesBitsOnly(const FieldRule& rule) {
    if (rule.characters == nullptr) return false;
    const char* c = rule.characters;
    int n = 0;
    for (; *c; ++c, ++n)
        if (*c != '0' && *c != '1') return false;
    return n > 0;
}

// True when everything the rule takes has a form on the line: a number's range within what its
// form carries, a text no longer than its form's width (a shorter one is filled), a string of bits
// (a TDC command) within the number its form's digits carry. A field the line does not carry
// fits; one that states no form does not. The one check over every record's table
// (FieldTables.cpp) asks it of each field, so a table that takes more than the line carries does
// not compile.
constexpr bool FitsLine(const FieldRule& rule) {
    if (!rule.line.onLine) return true;
    if (rule.line.width == 0) return false;
    if ((rule.kind == FieldKind::Text || rule.kind == FieldKind::Tail) && TakesBitsOnly(rule)) {
        if (rule.max >= 63) return false;
        return rule.line.min == 0 && (1L << rule.max) - 1 <= rule.line.max;
    }
    if (rule.kind == FieldKind::Text || rule.kind == FieldKind::Tail)
        return rule.max <= long(rule.line.width) && (rule.line.Filled() || rule.min == long(rule.line.width));
    return rule.line.Carries(rule.min) && rule.line.Carries(rule.max);
}
template <std::size_t N>
constexpr bool FitLine(const FieldRule* const (&fields)[N]) {
    for (const FieldRule* f : fields)
        if (!FitsLine(*f)) return false;
    return true;
}

// A field's built-in value: what a record holds where the file gives the field nothing (a key the
// file lacks or leaves empty, an item a larger list adds). It is stated beside the field's rule
// and listed with its record's table (FieldTable::defaults), and the one check over every table
// (FieldTables.cpp) asks the rule whether it takes it, so a default its rule does not take does
// not compile. A number's, a hexadecimal number's or a flag's default is its value (a flag's 1 is
// On); a text's default is its characters as they stand, or, for a name (Fitted), its words in
// the field's form: cut to the field's longest and filled with blanks to it, as a name of the file
// loads, so that the default follows the field's length.
struct FieldDefault {
    const FieldRule* rule = nullptr;
    long number = 0;
    const char* text = nullptr;  // set for a text's default
    bool fitted = false;

    static constexpr FieldDefault Number(const FieldRule& rule, long value) { return {&rule, value, nullptr, false}; }
    static constexpr FieldDefault Text(const FieldRule& rule, const char* characters) {
        return {&rule, 0, characters, false};
    }
    static constexpr FieldDefault Fitted(const FieldRule& rule, const char* words) { return {&rule, 0, words, true}; }
    // The number (a number's, a hexadecimal number's, a flag's default).
    constexpr long Value() const { return number; }
    // The text as the record holds it (a text's default).
    std::string Characters() const;
};

// True when the field's rule takes its default: a number within the range, a flag 0 or 1, a text
// (as the record holds it) of a length the field takes, of characters it takes. A number's default
// stated as a text, or a text's as a number, is taken by no rule.
constexpr bool TakesDefault(const FieldDefault& d) {
    const FieldRule& rule = *d.rule;
    switch (rule.kind) {
    case FieldKind::Number:
    case FieldKind::Hex:
        return d.text == nullptr && rule.Holds(d.number);
    case FieldKind::Flag:
        return d.text == nullptr && (d.number == 0 || d.number == 1);
    case FieldKind::Clock:
        return true;
    case FieldKind::Text:
    case FieldKind::Tail: {
        if (d.text == nullptr) return false;
        long given = 0;
        while (d.text[given]) ++given;
        const long length = d.fitted ? rule.max : given;
        if (length < rule.min || length > rule.max) return false;
        for (long i = 0; i < length; ++i) {
            const auto c = static_cast<unsigned char>(i < given ? d.text[i] : ' ');
            if (!rule.TakesCharacter(c)) return false;
            // A line break is a pair, and no default holds one.
            if (c == '\r' || c == '\n') return false;
        }
        return true;
    }
    }
    return false;
}

// The fields of a reply, in the frame's order: each number as its digits give it (-1 for
// characters that are no hexadecimal digits), each flag as its character's code.
std::vector<long> FieldsOnLine(const std::string& payload, std::span<const FieldRule* const> fields);

// The message a window shows for a typed value the field does not take: "RT 08 rotation time
// 150: the field takes 0 to 99." `item` names the item ("RT 08", "TMC message 06").
std::string RefusedEntryText(const std::string& item, const FieldRule& rule, const std::string& typed);

// The send's check of one value: true when the rule holds it; otherwise nothing goes out,
// LastError = RefusedValueError, and the message names the feature, the item, the field, the
// value and what the field takes ("TMC: message 06 duration 12 is outside 0 to 7, nothing
// sent."). `what` names the item ("message 06"); empty for a value of its own ("CT: Date PSN 150
// is outside 0 to 99, nothing sent.").
bool SendsField(const std::string& label, const std::string& what, const FieldRule& rule, long value);
// The same for a text: true when the rule takes it (TakesText); otherwise nothing goes out,
// LastError = RefusedValueError, and the message names the feature, the item, the field, the text
// and what the field takes ("EON: EON network 3 name \"EON PSN \" holds 8 characters; the field
// takes at most 6 characters, nothing sent.").
bool SendsText(const std::string& label, const std::string& what, const FieldRule& rule, const std::string& text);

// A number of the coder's reply: a value the rule holds is taken; one outside it is read as
// `readAs` (which the rule holds) and named in the reply's report ("TMC: TMC message 06 of the
// coder holds the duration 12, which is none of 0 to 7; read as 0.").
long FieldFromCoder(ReadAsReport& report, const FieldRule& rule, long held, long readAs, const std::string& what);
// A number field of the coder's reply whose characters are no number (a letter, a blank, a sign):
// the reply is not taken (LastError WrongSize, nothing stored, the item keeps what it held) and the
// field is named with its characters in the reply's report ("EON: EON network 3 of the coder holds
// the PI "12G4", which is no number; nothing is read.").
void NoNumberFromCoder(ReadAsReport& report, const FieldRule& rule, const std::string& characters,
                       const std::string& what);

// A line break of a text of several lines (FieldRule::lineBreaks), in the page file and on the line.
inline constexpr char LineBreak[] = "\r\n";

// What the reading of a text by its rule changed: the characters ("the character 0A at 5") and
// what they were read as ("a blank").
struct TextChange {
    std::string characters;
    std::string readAs;
};
// A text read by its field's rule, the one reading of a text that comes from outside (the coder's
// reply, a file): each character the field takes stays as it is; every other one (a control
// character, a code the code page has no character for) becomes a blank, which every text field
// takes. In a text of several lines (lineBreaks) a CR LF pair stays a line break, and a CR or an
// LF alone (the line end of other systems' text files) becomes one, CR LF; the text ends where
// the field's longest length is full, and a line break (a pair or one alone) that finds one place
// left becomes a blank there, named so. Each kind of change is added to `changes` once, the codes
// in the order they first come, each with its first place (from 1) and how often it comes. With
// `taken`, it receives how many characters of `text` the result holds, and what the field leaves
// out is the caller's to name; without, what it leaves out is named unless it is blanks. A text
// of one line is not judged by its length.
std::string TakenText(const FieldRule& rule, const std::string& text, std::vector<TextChange>& changes,
                      std::size_t* taken = nullptr);

// A text of the coder's reply: every character the field takes is kept as the coder holds it; each
// other one (a control character, a code the code page has no character for) is read as a blank,
// which every text field takes and which is what the file would make of a line break, and said
// in the reply's report with its code and place ("RT: message 04 of the coder holds the text
// with the character 0A at 5, which the field does not take; read as a blank."), so the text
// stored is what Send sends and SAVE writes. A text longer than the field takes (its form on the
// line being wider) is read as its first characters, the form's fill beyond them without a word,
// anything else said ("RT: RT 06 of the coder holds the text with 40 characters, which the field
// does not take; read as its first 32."). A text of several lines keeps its CR LF pairs and reads
// a CR or LF alone as a line break (TakenText).
std::string TextFromCoder(ReadAsReport& report, const FieldRule& rule, std::string held, const std::string& what);

// A number of the file by the rule (a whole number; a fraction is rounded): one the rule holds is
// stored into `target`; any other text leaves `target` as it is (the default) and is noted under
// `key` ("Msg01 field 3") with what the field takes.
std::optional<long> LoadNumber(const FieldRule& rule, const std::string& text, long current, UnfitValues& unfit,
                               const std::string& section, const std::string& key);
template <class T>
void LoadNumber(const FieldRule& rule, const std::string& text, T& target, UnfitValues& unfit,
                const std::string& section, const std::string& key) {
    if (auto n = LoadNumber(rule, text, long(target), unfit, section, key)) target = T(*n);
}

}  // namespace record
