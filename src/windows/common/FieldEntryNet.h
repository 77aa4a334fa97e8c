#pragma once
// What the station and network windows say of an entry that a field's rule (record::FieldRule, in
// the table beside each record) does not take: the item, the field, what was typed and what the
// field takes, in one form for every box and grid cell ("TMC message 06 duration 12: the field
// takes 0 to 7."). A typed value is either taken as typed or refused with these words, never
// changed without them.
#include <QString>
#include <string>

#include "records/FieldRules.h"

namespace fieldentry {

// What the field takes, as the messages say it: the rule's own words, and for a text of a few
// characters which ones ("20 characters 0 or 1").
std::string Takes(const record::FieldRule& rule);
// What a box of a fixed number of digits takes: "3 hexadecimal digits, 000 to FFF" (a hexadecimal
// field typed with all its digits, leading zeros included).
std::string TakesDigits(const record::FieldRule& rule);
// "TMC message 06 duration 12: the field takes 0 to 7."
std::string RefusedText(const std::string& item, const record::FieldRule& rule, const QString& typed);
// The same with its own words for what the field takes (a box that shows the value in other
// units: "CT offset 13: the field takes -12.0 to +12.0.").
std::string RefusedText(const std::string& item, const char* field, const QString& typed, const std::string& takes);
// Shows the refusal in the program's plain message box.
void SayRefused(const std::string& item, const record::FieldRule& rule, const QString& typed);
void SayRefused(const std::string& item, const char* field, const QString& typed, const std::string& takes);
// True when the typed text is one the field takes (digits of the field's kind, within its width
// and range; a text of its length and characters).
bool Takes(const record::FieldRule& rule, const QString& typed);

}  // namespace fieldentry
