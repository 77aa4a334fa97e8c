// The one check of every record's table against the line: each field states its form
// (FieldRule::line, line::NotOnLine for a field the line does not carry), and takes no more than
// that form carries (FitsLine). A table line that takes more, a PIN day of 0 to 40 in the five
// bits of the programme item number say, stops the build here, at the call that names the reason.
// So does a default that its field's rule does not take (TakesDefault).
#include "records/FieldTables.h"

namespace {

// Never called when the program runs: the check below reaches one only for a field that fails,
// and the compiler then stops at that call, whose name says why.
void AFieldOfTheTableStatesNoLineForm(const char*, const char*) {}
void AFieldOfTheTableTakesMoreThanItsLineFormCarries(const char*, const char*) {}
void AFieldOfTheTableHasADefaultItsRuleDoesNotTake(const char*, const char*) {}
void AFieldOfTheTableHasADefaultOfAFieldNotInTheTable(const char*, const char*) {}

constexpr bool InTable(const record::FieldTable& table, const record::FieldRule* rule) {
    for (const record::FieldRule* field : table.fields)
        if (field == rule) return true;
    return false;
}

consteval bool EveryFieldFitsItsLine() {
    for (const record::FieldTable& table : record::EveryTable)
        for (const record::FieldRule* field : table.fields) {
            if (!record::StatesLine(*field)) AFieldOfTheTableStatesNoLineForm(table.name, field->name);
            if (!record::FitsLine(*field)) AFieldOfTheTableTakesMoreThanItsLineFormCarries(table.name, field->name);
        }
    return true;
}
static_assert(EveryFieldFitsItsLine(), "every field of every record states its form on the line and fits it");

// A default is judged by its field's rule where both are stated: a rule changed so that it no
// longer takes its field's default (an EON name of 6 characters under a default of 8, a set
// number of at most 4FF under a default of 501) stops the build, at the call naming the table and
// the field, rather than loading a value that the window cuts and the send puts on the line.
consteval bool EveryDefaultIsTakenByItsRule() {
    for (const record::FieldTable& table : record::EveryTable)
        for (const record::FieldDefault* d : table.defaults) {
            if (!InTable(table, d->rule)) AFieldOfTheTableHasADefaultOfAFieldNotInTheTable(table.name, d->rule->name);
            if (!record::TakesDefault(*d)) AFieldOfTheTableHasADefaultItsRuleDoesNotTake(table.name, d->rule->name);
        }
    return true;
}
static_assert(EveryDefaultIsTakenByItsRule(), "every default of every record is one its field's rule takes");

// The frames a record builds itself are filled exactly by its fields' forms, in the frame's order.
static_assert(record::LineLength(TmcFields::Line) == line::TmcMessage.width, "the message fields fill the message frame");
static_assert(record::LineLength(TmcSystemFields::All) == line::TmcSystem.width,
              "the settings fields fill the settings frame");
static_assert(Tdc0Fields::Address.line.width + Tdc0Fields::Command.line.width == line::TdcData.width,
              "a sub-channel's address and command fill the TDC data");
static_assert(TdcFields::Command.line.width == line::TdcData.width, "a channel's command fills the TDC data");

}  // namespace
