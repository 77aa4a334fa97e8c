#pragma once
// Small shared conversions (hexadecimal and bit strings for the line payloads, the programme item
// number, ";"-joined fields, list sizes, typed whole numbers, the key filter of numeric boxes),
// the pause that keeps the windows alive, and the "Before send Address" message.
#include <cstdint>
#include <string>

#include "platform/Clock.h"

// True when text is a whole number from -32768 to 32767 (blanks around it, a sign and an
// exponent are accepted; "," and "." are not).
bool IsInteger(const std::string& text);

// Value of a text of hexadecimal digits (either case). -1 for an empty text, any other
// character, or a value above 7FFFFFFF.
int32_t HexToInt(const std::string& text);

// Upper-case hexadecimal of value with at least `width` digits (at most 8 digits of padding);
// never cut. "" for 0 with a width of 0 or less. A negative value gives its 32-bit pattern.
std::string IntToHex(int32_t value, int width);

// A text of '0'/'1' as upper-case hexadecimal, 4 bits per digit from the left after padding
// the bits on the left to a multiple of 4; a group with another character adds nothing. The
// result is padded with "0" on the left up to `width` digits.
std::string BinToHex(const std::string& bits, int width);

// Upper-case hexadecimal digits as '0'/'1', 4 per digit; other characters (lower case too) add
// nothing. Padded on the left with "0000" while the digit count times 4 is below `width`.
std::string HexToBin(const std::string& hex, int width);

// The programme item number of line::PinCode: day * 2048 + hour * 64 + minute (each in its bits,
// line::PinDay, PinHour, PinMinute), as 4 hexadecimal digits.
std::string PinToHex(int monthDay, int hour, int minute);
std::string PinToHex(int monthDay, const DateTime& time);

// a when above 0, else b when above 0, else dflt.
int16_t FirstPositive(int16_t a, int16_t b, int16_t dflt);

// Field `index` (from 0) of text split at separator; "" when there is no such field.
std::string GetField(const std::string& text, int index, const std::string& separator = ";");

// Key filter of a numeric edit box: returns the key to use (0 = refused, with a beep) and stores
// it in keyAscii. Backspace passes; digits pass while the text is shorter than maxLen or a
// selection exists; with allowDecimal one "." (a "," becomes ".") unless the text already
// holds a "." outside the selection.
int FilterNumericKey(const std::string& text, int& keyAscii, int maxLen, int selLength, int selStart,
                     bool allowDecimal);

// Pauses, letting the event loop run, until the clock reads more than start + seconds.
void Delay(double seconds);

// "Before send Address" (title "Communication Management", stop icon).
void ShowBeforeSendAddress();
