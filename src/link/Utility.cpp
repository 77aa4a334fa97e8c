/*
 * Free helpers shared by the link code: strict number checks, hexadecimal and bit-string
 * conversions, the programme item number, field splitting, a key filter for numeric boxes and a
 * pause that keeps events running. ParseNumber is the syntax check that IsInteger builds on, and
 * PinToHex packs its fields through line:: and formats them with IntToHex. None of the functions
 * keeps state between calls.
 */
#include "link/Utility.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "link/LineForms.h"
#include "platform/Platform.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// -1 marks any non-hexadecimal character, so that callers can reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Blanks, an optional sign, digits with an optional fraction, an optional exponent, blanks.
bool ParseNumber(const std::string& text, double& value) {
    std::size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    std::size_t begin = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts integer and fraction digits together: ".5" and "5." pass, while "+" or "." alone have
    // no digits and fail.
    std::size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++expDigits;
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
    }
    std::size_t end = i;
    while (i < n && IsBlank(text[i])) ++i;
    if (i != n) return false;
    // strtod gets only the span without blanks; isfinite then refuses values that overflow, such
    // as "1e999".
    value = std::strtod(text.substr(begin, end - begin).c_str(), nullptr);
    return std::isfinite(value);
}
}  // namespace

bool IsInteger(const std::string& text) {
    double value = 0;
    if (!ParseNumber(text, value)) return false;
    // Any "." refuses the text even when its value is whole, e.g. "5." or "5.0".
    if (text.find(',') != std::string::npos || text.find('.') != std::string::npos) return false;
    // Nearest whole number (halves to even), as a 16-bit conversion rounds.
    double whole = std::nearbyint(value);
    if (whole < -32768.0 || whole > 32767.0) return false;
    // The value must equal its own rounding: "15e-1" is 1.5, rounds to 2 and fails, while "1e2" is
    // 100 both ways and passes.
    return whole == double(float(value));
}

int32_t HexToInt(const std::string& text) {
    if (text.empty()) return -1;
    int64_t value = 0;
    for (char c : text) {
        int digit = HexDigit(c);
        if (digit < 0) return -1;
        value = value * 16 + digit;
        // Checked after every digit, so the int64 never overflows: "80000000" already exceeds the
        // limit and gives -1.
        if (value > 0x7FFFFFFF) return -1;
    }
    return int32_t(value);
}

std::string IntToHex(int32_t value, int width) {
    static const char kDigits[] = "0123456789ABCDEF";
    uint32_t v = uint32_t(value);
    std::string digits(8, '0');
    // Fills all 8 digits from the right, one nibble per turn; -1 becomes "FFFFFFFF".
    for (int i = 7; i >= 0; --i, v >>= 4) digits[i] = kDigits[v & 15];
    // Leading zeros are dropped while more than width digits remain: 0x1A with width 4 gives
    // "001A", and 0 with width 0 drops every digit.
    std::size_t first = 0;
    while (first < 8 && digits[first] == '0' && int(8 - first) > width) ++first;
    return digits.substr(first);
}

std::string BinToHex(const std::string& bits, int width) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string padded = bits;
    // Pads on the left to whole groups: "101" becomes "0101", giving "5".
    if (padded.size() % 4) padded.insert(0, 4 - padded.size() % 4, '0');
    std::string result;
    int groups = 0;
    for (std::size_t i = 0; i < padded.size(); i += 4, ++groups) {
        int value = 0;
        bool ok = true;
        for (std::size_t j = i; j < i + 4; ++j) {
            if (padded[j] != '0' && padded[j] != '1') ok = false;
            value = value * 2 + (padded[j] == '1');
        }
        // A group with another character adds no digit but still counts in groups, which the width
        // padding goes by.
        if (ok) result += kDigits[value];
    }
    for (int added = 0; groups + added < width; ++added) result.insert(0, 1, '0');
    return result;
}

std::string HexToBin(const std::string& hex, int width) {
    std::string result;
    for (char c : hex) {
        // Only upper-case letters count as digits; everything else is skipped.
        int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (digit < 0) continue;
        for (int bit = 3; bit >= 0; --bit) result += (digit >> bit) & 1 ? '1' : '0';
    }
    // The padding counts every input character, digit or not: "F" with width 8 gives "0000" then
    // "1111".
    for (long added = 0; (long(hex.size()) + added) * 4 < width; ++added) result.insert(0, "0000");
    return result;
}

std::string PinToHex(int monthDay, int hour, int minute) {
    // Adds the three fields as line::Packed places them and writes the sum with PinCode's width.
    return IntToHex(int32_t(line::Packed(line::PinDay, monthDay) + line::Packed(line::PinHour, hour) +
                            line::Packed(line::PinMinute, minute)),
                    int(line::PinCode.width));
}

std::string PinToHex(int monthDay, const DateTime& time) { return PinToHex(monthDay, time.hour, time.minute); }

int16_t FirstPositive(int16_t a, int16_t b, int16_t dflt) {
    if (a > 0) return a;
    if (b > 0) return b;
    return dflt;
}

std::string GetField(const std::string& text, int index, const std::string& separator) {
    // A negative index or an empty separator gives "", the latter because the search could never
    // move on.
    if (index < 0 || separator.empty()) return "";
    std::size_t start = 0;
    for (int field = 0; field < index; ++field) {
        std::size_t at = text.find(separator, start);
        if (at == std::string::npos) return "";
        // Skips one separator per field: GetField("a;b;c", 1) gives "b", index 3 gives "".
        start = at + separator.size();
    }
    std::size_t end = text.find(separator, start);
    // The last field runs to the end of the text.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int FilterNumericKey(const std::string& text, int& keyAscii, int maxLen, int selLength, int selStart,
                     bool allowDecimal) {
    auto refuse = [&] {
        ThePlatform().dialogs->beep();
        keyAscii = 0;
        return 0;
    };
    // 8 is Backspace, which always passes unchanged.
    if (keyAscii == 8) return keyAscii;
    if (keyAscii == '.' || keyAscii == ',') {
        if (!allowDecimal) return refuse();
        std::size_t point = text.find('.');
        // A "." inside the selection will be overwritten, so a new one may take its place: "1.5"
        // with selStart 1, selLength 1 allows it.
        bool replaced = point != std::string::npos && long(point) >= selStart &&
                        long(point) < long(selStart) + selLength;
        if (point != std::string::npos && !replaced) return refuse();
        keyAscii = '.';
        return keyAscii;
    }
    if (keyAscii < '0' || keyAscii > '9') return refuse();
    // With a selection the digit replaces it, so the length limit is not checked.
    if (long(text.size()) < maxLen || selLength != 0) return keyAscii;
    return refuse();
}

void Delay(double seconds) {
    const double start = NowSeconds();
    // A negative pause returns at once without waiting for events.
    if (NowSeconds() > start + seconds) return;
    // Each turn sleeps until an event or the end of the pause, so the pause ends on its
    // deadline, not on some later tick.
    for (;;) {
        WaitForEventsUntil(start + seconds);
        if (NowSeconds() > start + seconds) return;
    }
}

void ShowBeforeSendAddress() {
    ThePlatform().dialogs->messageBox("Before send Address", "Communication Management", MessageIcon::Critical);
}
