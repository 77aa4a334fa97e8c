#pragma once
// The form a field takes on the line: the characters the coder's frame gives it, what fills
// those a shorter text leaves, and the values a number's characters carry. The coder fixes
// them, so each is stated here once: the frames and the reply readers of Commands.cpp take them
// from here, and each record's table of fields names, beside a field's rule, the form the field
// goes out in (record::FieldRule::line). The field's rule may take less than its form carries
// (a text of 32 characters still goes out in the 64 of the radiotext, filled with blanks); it
// never takes more (each record checks that when it compiles, record::FitsLine).
//
// The link stays below the records: it knows the line, not the fields. What a field takes (its
// range, its length, its characters) is the record's; the link refuses only a value its form
// cannot carry at all.
#include <cstddef>

namespace line {

// The fill of a form that takes exactly its width: a shorter value has no form on the line.
inline constexpr char NoFill = '\0';

struct Form {
    // The characters of the field in the frame (0: no form stated; the field does not go
    // through the link's frames as a field of its own).
    std::size_t width = 0;
    // What fills the characters a shorter text leaves behind it (NoFill: exactly `width`).
    char fill = NoFill;
    // A number's smallest and largest value the characters carry (a text's form: 0 and 0).
    long min = 0;
    long max = 0;

    constexpr bool Filled() const { return fill != NoFill; }
    constexpr bool Carries(long value) const { return value >= min && value <= max; }
};

// A number of one byte as two characters '0' + value / 10 and '0' + value % 10 (the rotation
// times of the PS names and the radiotexts, and the clock time's values): "07" is 7, "?0" is 150.
inline constexpr Form DecimalPair{2, NoFill, 0, 255};
// The rotation time of an in-house page: four decimal digits.
inline constexpr Form IhRotation{4, NoFill, 0, 9999};

// Texts, left-aligned and filled with blanks.
inline constexpr Form RtText{64, ' '};
inline constexpr Form PsnName{8, ' '};
inline constexpr Form PtynName{8, ' '};
inline constexpr Form Address{5, ' '};
inline constexpr Form IhPage{2048, ' '};

// What a record builds for a frame of its own, taken whole.
inline constexpr Form TdcData{8};
inline constexpr Form EonEntry{45};
inline constexpr Form TmcSystem{8};
inline constexpr Form TmcMessage{12};

}  // namespace line
