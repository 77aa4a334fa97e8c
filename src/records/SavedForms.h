#pragma once
// What a save writes for a key, compared with what the file gave it: the one judgement of which
// differences are the file format's own forms of one value and which change it. A load names every
// change it finds this way, so no reader has to remember to.
//
// A field is judged by what it is (a number, a flag, a text), which the record that writes it
// says (SavedValue), never by what its text looks like: "1.0" and "1." are one number in a number
// field and two texts in a text field.
#include <string>
#include <string_view>
#include <vector>

namespace record {

struct FieldRule;  // FieldRules.h

// What a field of a saved value is.
enum class FieldKind : char {
    Number = 'n',  // a decimal number: "5", " 05", "5.0", "-0"; "98,8" and "098.800"
    Hex = 'h',     // a hexadecimal number: either letter case, with or without leading zeros
    Flag = 'f',    // On or Off, in any letter case
    Clock = 'c',   // a time or a date: "9:05" and "09:05", "1-2-2024" and "01-02-2024"
    Text = 't',    // a text, blank padding at its end aside, up to the next ";" (a key's only field:
                   // its whole value)
    Tail = 'r',    // a text in the last field that takes the rest of the key, ";" included
};

// A value as a save writes it, field by field (";" between them), each with what it is. The form
// (one FieldKind letter per field, then ";" when the value ends with a closing separator) travels
// with the value to profile::Write, so a rehearsed save knows what each field is.
class SavedValue {
public:
    SavedValue() = default;
    SavedValue(FieldKind kind, const std::string& text) { Add(kind, text); }
    SavedValue& Add(FieldKind kind, const std::string& text);
    // A field of a record's table (FieldRules.h), of the kind its rule says: a number, hexadecimal
    // number or flag written as the rule writes it in the file (FieldRule::InFile), a text, time
    // or date as it is given.
    SavedValue(const FieldRule& rule, long value);
    SavedValue(const FieldRule& rule, const std::string& text);
    SavedValue& Add(const FieldRule& rule, long value);
    SavedValue& Add(const FieldRule& rule, const std::string& text);
    // A closing ";" after the last field (it opens no field).
    SavedValue& Close();
    const std::string& Text() const { return text_; }
    const std::string& Form() const { return form_; }

private:
    std::string text_, form_;
};

// True when the saved field is the given one in the file format's own save form for a field of
// that kind: an empty field (saved as its default), the same text (blanks and TABs around it aside
// for any kind but a text, which keeps its leading blanks and whose fill is blanks alone, a TAB
// being a character of it), or for a number, hexadecimal number, flag, time or date the same one
// written another way.
bool SameSavedForm(const std::string& given, const std::string& saved, FieldKind kind);

// One field of a key whose saved form is another value than the file gave.
struct FieldChange {
    int field = 0;  // 1 for the first field; 0 for a key of one field
    int lastField = 0;  // for fields the save drops: the last of them (the rest of the key, one line)
    std::string given;
    std::string saved;     // what the save writes there ("" when dropped)
    bool dropped = false;  // the save writes no such field
    int savedFields = 0;   // how many fields the save writes for the key
};

// The fields of a key that a save changes: the value the file gives (as profile::ReadGiven has
// it) against the value the save writes and its form (SavedValue::Form). The given value is split
// as the form says the key is read: a key of one field is its whole value, a Tail takes the rest
// of the key, other fields end at the next ";". What the file gives beyond
// the saved fields is dropped, said once for all of them. An empty form is a key of one text.
std::vector<FieldChange> FieldChanges(const std::string& given, const std::string& saved, std::string_view form);

// A value as a message line shows it: a CR, LF or tab named, other control characters as their
// code, and a long value cut with its length said.
std::string ShownValue(const std::string& value);

}  // namespace record
