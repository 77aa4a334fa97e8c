#pragma once
// Numbers as the boxes of the windows hold them: the number a typed text begins with, whole
// numbers that fit a 16-bit field and fixed-width number pictures (a frequency is read by its
// list's form, record::FrequencyForm).
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

// The value of the number a text begins with (blanks skipped, an optional sign, digits with
// one decimal point ".", an optional exponent); 0 when the text does not begin with a number.
// The desktop's locale plays no part: "98.5" is 98.5 wherever the comma is the decimal mark.
double LeadingNumber(const std::string& text);

// Rounds half away from zero to a whole number; nothing when the result does not fit a 16-bit
// integer.
std::optional<int16_t> RoundToInt16(double value);

// The value with at least `intDigits` digits before the point and exactly `decimals` after it
// ("000.0" gives 098.5; "000" gives 153), rounded half away from zero.
QString FormatFixed(double value, int intDigits, int decimals);
