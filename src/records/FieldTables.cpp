// The one check of every record's table against the line: each field states its form
// (FieldRule::line, line::NotOnLine for a field the line does not carry), and takes no more than
// that form carries (FitsLine). A table line that takes more, a PIN day of 0 to 40 in the five
// bits of the programme item number say, stops the build here. So does a default that its
// field's rule does not take (TakesDefault).
#include "records/FieldTables.h"

#include <cstddef>
#include <utility>

namespace {

// Each check is a class template whose arguments are the table's list of fields (its `All`), the
// field (and the default) itself and the outcome: one that fails stops the build at its
// static_assert, and the compiler, naming the instantiation that failed, names the reason, the
// table and the field, as "AFieldOfTheTableTakesMoreThanItsLineFormCarries<PinFields::All,
// &PinFields::Day, false>". (A static_assert's own message is a fixed text: the names can reach
// the diagnostic only as template arguments.)
using Fields = const record::FieldRule* const*;
using Rule = const record::FieldRule*;
using Default = const record::FieldDefault*;

template <Fields Table, Rule Field, bool States>
struct AFieldOfTheTableStatesNoLineForm {
    static_assert(States, "a field of a record's table states no form on the line (line::NotOnLine for none)");
    static constexpr bool ok = true;
};
template <Fields Table, Rule Field, bool Fits>
struct AFieldOfTheTableTakesMoreThanItsLineFormCarries {
    static_assert(Fits, "a field of a record's table takes more than its form on the line carries");
    static constexpr bool ok = true;
};
template <Fields Table, Rule Field, Default Value, bool Listed>
struct AFieldOfTheTableHasADefaultOfAFieldNotInTheTable {
    static_assert(Listed, "a default of a record's table is of a field the table does not list");
    static constexpr bool ok = true;
};
template <Fields Table, Rule Field, Default Value, bool Taken>
struct AFieldOfTheTableHasADefaultItsRuleDoesNotTake {
    static_assert(Taken, "a default of a record's table is one its field's rule does not take");
    static constexpr bool ok = true;
};

constexpr bool InTable(const record::FieldTable& table, const record::FieldRule* rule) {
    for (const record::FieldRule* field : table.fields)
        if (field == rule) return true;
    return false;
}

template <std::size_t T, std::size_t F>
constexpr bool FieldFitsItsLine() {
    constexpr Fields table = record::EveryTable[T].fields.data();
    constexpr Rule field = record::EveryTable[T].fields[F];
    return AFieldOfTheTableStatesNoLineForm<table, field, record::StatesLine(*field)>::ok &&
           AFieldOfTheTableTakesMoreThanItsLineFormCarries<table, field, record::FitsLine(*field)>::ok;
}

// A default is judged by its field's rule where both are stated: a rule changed so that it no
// longer takes its field's default (an EON name of 6 characters under a default of 8, a set
// number of at most 4FF under a default of 501) stops the build, naming the table, the field and
// the default, rather than loading a value that the window cuts and the send puts on the line.
template <std::size_t T, std::size_t D>
constexpr bool DefaultIsTakenByItsRule() {
    constexpr Fields table = record::EveryTable[T].fields.data();
    constexpr Default value = record::EveryTable[T].defaults[D];
    return AFieldOfTheTableHasADefaultOfAFieldNotInTheTable<table, value->rule, value,
                                                            InTable(record::EveryTable[T], value->rule)>::ok &&
           AFieldOfTheTableHasADefaultItsRuleDoesNotTake<table, value->rule, value, record::TakesDefault(*value)>::ok;
}

template <std::size_t T, std::size_t... F, std::size_t... D>
constexpr bool TableChecked(std::index_sequence<F...>, std::index_sequence<D...>) {
    return (FieldFitsItsLine<T, F>() && ...) && (DefaultIsTakenByItsRule<T, D>() && ...);
}

template <std::size_t... T>
constexpr bool EveryTableChecked(std::index_sequence<T...>) {
    return (TableChecked<T>(std::make_index_sequence<record::EveryTable[T].fields.size()>{},
                            std::make_index_sequence<record::EveryTable[T].defaults.size()>{}) &&
            ...);
}
static_assert(EveryTableChecked(std::make_index_sequence<std::size(record::EveryTable)>{}),
              "every field of every record states its form on the line and fits it, and every default is one "
              "its field's rule takes");

// The frames a record builds itself are filled exactly by its fields' forms, in the frame's order.
static_assert(record::LineLength(TmcFields::Line) == line::TmcMessage.width, "the message fields fill the message frame");
static_assert(record::LineLength(TmcSystemFields::All) == line::TmcSystem.width,
              "the settings fields fill the settings frame");
static_assert(Tdc0Fields::Address.line.width + Tdc0Fields::Command.line.width == line::TdcData.width,
              "a sub-channel's address and command fill the TDC data");
static_assert(TdcFields::Command.line.width == line::TdcData.width, "a channel's command fills the TDC data");

}  // namespace
