#pragma once
// The form a field takes on the line: the characters the coder's frame gives it, what fills
// those a shorter text leaves, and the values a number's characters carry. The coder fixes
// them, so each is stated here once: the frames and the reply readers of Commands.cpp take them
// from here, and each record's table of fields names, beside a field's rule, the form the field
// goes out in (record::FieldRule::line). The field's rule may take less than its form carries
// (a text of 32 characters still goes out in the 64 of the radiotext, filled with blanks); it
// never takes more: every field of every record's table states its form, and one check over all
// the tables (records/FieldTables.cpp, record::FitsLine) stops the build where a rule takes more
// than its form carries.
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
    // A number packed with others into one field of `width` characters (the programme item
    // number): the place of its lowest bit in that field; its bits carry 0 to `max`.
    int shift = 0;
    // False for a field that has no characters of its own in any frame (NotOnLine).
    bool onLine = true;

    constexpr bool Filled() const { return fill != NoFill; }
    constexpr bool Carries(long value) const { return value >= min && value <= max; }
};

// A field that has no characters of its own in a frame: a setting of the program's own (the burst
// count, the scroll range), a place of a file (an IH page's folder), or a field the line carries
// through others (a time of day by its hour and minute, a name's active flag by its rotation time
// of 0, a year by its last two digits). Stated, so that a field whose form nobody stated stands out.
inline constexpr Form NotOnLine{0, NoFill, 0, 0, 0, false};

// A number as `digits` hexadecimal digits, leading zeros included.
constexpr Form HexDigits(std::size_t digits) {
    long largest = 1;
    for (std::size_t d = 0; d < digits; ++d) largest *= 16;
    return Form{digits, NoFill, 0, largest - 1};
}

// A value packed into a field (`part.shift`), and taken out of it again.
constexpr long Packed(const Form& part, long value) { return value << part.shift; }
constexpr long Unpacked(const Form& part, long field) { return (field >> part.shift) & part.max; }

// Every frame begins with STX, the command's code and the sub-index, and ends with ETX and the
// check byte: a frame's fields start behind the header.
inline constexpr std::size_t StxAt = 0;
inline constexpr std::size_t CodeAt = 1;
inline constexpr std::size_t SubIndexAt = 2;
inline constexpr std::size_t FrameHeader = 3;
inline constexpr std::size_t FrameTrailer = 2;
// ETX stands this far before the frame's end, the check byte behind it.
inline constexpr std::size_t EtxFromEnd = 2;
// The error frame that follows a NAK: a frame of no fields, 0 where the code stands and the
// coder's error number where the sub-index stands.
inline constexpr std::size_t ErrorFrameSize = FrameHeader + FrameTrailer;
inline constexpr std::size_t ErrorNumberAt = SubIndexAt;

// Where a field starts: `start` and the widths of the fields before it, in the frame's order.
template <class... Before>
constexpr std::size_t After(std::size_t start, const Before&... before) {
    return (start + ... + before.width);
}

// One binary byte: the sub-index of a frame (an item's, a list's, a channel's, a group's number).
inline constexpr Form SubIndex{1, NoFill, 0, 255};
// A flag: one character, "1" on, "0" off.
inline constexpr Form Flag{1, NoFill, 0, 1};
// Decimal digits: one (the clock time's weekday), two (the plan entry's hour, minute, day, month
// and year).
inline constexpr Form Digit{1, NoFill, 0, 9};
inline constexpr Form TwoDigits{2, NoFill, 0, 99};

// A number of one byte as two characters '0' + value / 10 and '0' + value % 10 (the rotation
// times of the PS names and the radiotexts, and the clock time's values): "07" is 7, "?0" is 150.
inline constexpr Form DecimalPair{2, NoFill, 0, 255};
// The clock time's offset: the half hours plus 24 as a decimal pair (the offset -12 hours is "00").
// The years a clock time's two-digit year brings back: 30 to 99 as 1930 to 1999, 00 to 29 as 2000
// to 2029. Another year would go out as one of these, a hundred years off.
inline constexpr int CtFirstYear = 1930;
inline constexpr int CtLastYear = 2029;
inline constexpr Form CtOffset{DecimalPair.width, NoFill, DecimalPair.min - 24, DecimalPair.max - 24};
// The rotation time of an in-house page: four decimal digits.
inline constexpr Form IhRotation{4, NoFill, 0, 9999};
// The number of an in-house page: three hexadecimal digits.
inline constexpr Form IhPageNumber = HexDigits(3);
// The PSN page of the page frames: one character, '0' + the page's four bits.
inline constexpr Form PageCharacter{1, NoFill, 0, 15};

// A list's size as the coder tells it: two hexadecimal digits; the in-house pages' in three, the
// PSN pages' in one.
inline constexpr Form ListSize = HexDigits(2);
inline constexpr Form IhListSize = HexDigits(3);
inline constexpr Form PageListSize = HexDigits(1);

// The station's codes: the PI code's four hexadecimal digits (the country code one, the coverage
// one, the programme number two), the decoder information one, the extended country code, the
// language code and the programme type two each.
inline constexpr Form PiCountry = HexDigits(1);
inline constexpr Form PiCoverage = HexDigits(1);
inline constexpr Form PiProgramme = HexDigits(2);
inline constexpr Form DiCode = HexDigits(1);
inline constexpr Form EccCode = HexDigits(2);
inline constexpr Form LicCode = HexDigits(2);
inline constexpr Form PtyCode = HexDigits(2);
// The PTYN frame's sub-index: one of the 32 programme types.
inline constexpr Form PtynIndex{SubIndex.width, NoFill, 0, 31};

// An AF list: 26 codes of two hexadecimal digits each.
inline constexpr std::size_t AfCodeCount = 26;
inline constexpr Form AfCode = HexDigits(2);

// A group's number as the sub-index gives it: the 16 group types in version A, then the same 16
// in version B.
inline constexpr int GroupTypes = 16;
// A group's repetitions: two hexadecimal digits.
inline constexpr Form Repetitions = HexDigits(2);

// A PSN plan entry: the enable flag, five values of two digits (hour, minute, day, month, year),
// a flag for each of the seven weekdays, and the page as two hexadecimal digits.
inline constexpr std::size_t PlanTwoDigitValues = 5;
inline constexpr std::size_t PlanWeekdays = 7;
inline constexpr std::size_t PlanValues = 1 + PlanTwoDigitValues + PlanWeekdays + 1;
inline constexpr Form PlanPage = HexDigits(2);

// The linkage set number: three hexadecimal digits.
inline constexpr Form LiSetNumber = HexDigits(3);

// A PIN entry's index: the sub-index byte and one hexadecimal digit above it, 12 bits.
inline constexpr Form PinIndex{2, NoFill, 0, 0xFFF};
// The digit of the PIN index above its sub-index byte, the first field behind the header.
inline constexpr Form PinIndexHigh = HexDigits(1);
// The programme item number: 16 bits as four hexadecimal digits, day * 2048 + hour * 64 + minute,
// the day in five bits, the hour in five, the minute in six.
inline constexpr Form PinCode = HexDigits(4);
inline constexpr Form PinDay{PinCode.width, NoFill, 0, 31, 11};
inline constexpr Form PinHour{PinCode.width, NoFill, 0, 31, 6};
inline constexpr Form PinMinute{PinCode.width, NoFill, 0, 63, 0};

// Texts, left-aligned and filled with blanks.
inline constexpr Form RtText{64, ' '};
inline constexpr Form PsnName{8, ' '};
inline constexpr Form PtynName{8, ' '};
inline constexpr Form Address{5, ' '};
inline constexpr Form IhPage{2048, ' '};
// A page goes out in blocks of 128 characters.
inline constexpr Form IhBlock{128, ' '};
// The sub-index of an in-house page's closing frame: 1 when the page is sent, 0 when it is asked
// for (the blocks' sub-indexes are their numbers).
inline constexpr int IhClosingSend = 1;
inline constexpr int IhClosingRequest = 0;
// The name of an EON entry.
inline constexpr Form EonName{8, ' '};

// What a record builds for a frame of its own, taken whole.
inline constexpr Form TdcData{8};
inline constexpr Form EonEntry{45};
inline constexpr Form TmcSystem{8};
inline constexpr Form TmcMessage{12};

}  // namespace line
