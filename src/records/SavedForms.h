#pragma once
// What a save writes for a key, compared with what the file gave it: the one judgement of which
// differences are the file format's own forms of one value and which change it. A load names every
// change it finds this way, so no reader has to remember to.
#include <string>
#include <vector>

namespace record {

// True when the saved field is the given one in the file format's own save form: the same text
// (blank padding at its end aside), an empty field (saved as its default), the same number
// written another way ("5", " 05", "5.0"; "98,8" and "098.800"), the same time or date with or
// without leading zeros ("9:05", "09:05"), the same hexadecimal number in either letter case and
// with or without leading zeros ("1a3", "01A3"), or On and Off in any letter case.
bool SameSavedForm(const std::string& given, const std::string& saved);

// One field of a key whose saved form is another value than the file gave.
struct FieldChange {
    int field = 0;  // 1 for the first field; 0 for a key of one field
    std::string given;
    std::string saved;     // what the save writes there ("" when dropped)
    bool dropped = false;  // the save writes no such field
    int savedFields = 0;   // how many fields the save writes for the key
};

// The fields (";" separators) of a key that a save changes: the value the file gives (as
// profile::ReadGiven has it) against the value the save writes. A key of one field on both sides
// is compared whole. A ";" that closes the saved value opens no further field.
std::vector<FieldChange> FieldChanges(const std::string& given, const std::string& saved);

// A value as a message line shows it: a CR, LF or tab named, other control characters as their
// code, and a long value cut with its length said.
std::string ShownValue(const std::string& value);

}  // namespace record
