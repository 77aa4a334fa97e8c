/*
 * Table-driven checks of the Utility helpers: parsing and formatting numbers in decimal, hex and
 * binary, splitting fields, filtering keys for numeric input, packing day and time into hex, and
 * the pump-driven Delay. FakePlatform supplies the clock, message pump, beeps and dialogs that
 * FilterNumericKey, Delay and ShowBeforeSendAddress use.
 */
#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "link/Utility.h"

namespace {

// IsInteger accepts surrounding spaces, a sign, leading zeros and an exponent that gives a whole
// number ("1E2" is 100). It rejects "1e-1", "1E400", a space after the sign, and anything outside
// -32768..32767.
TEST(UtilityTest, IsInteger) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"12", true},     {" -7 ", true},    {"+5", true},     {"1.0", false},   {"1,5", false},
        {"abc", false},   {"", false},       {" ", false},     {"32768", false}, {"-32768", true},
        {"32767", true},  {"-32769", false}, {"1E2", true},    {"1e-1", false},  {"12a", false},
        {"- 7", false},   {"1E400", false},  {"00012", true},  {"-", false},     {"1E", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsInteger(c.text), c.expected) << "'" << c.text << "'";
}

// HexToInt reads either letter case but returns -1 for any sign, space, "0x" prefix, non-hex
// character, empty text or value above 0x7FFFFFFF. Leading zeros do not count against that limit.
TEST(UtilityTest, HexToInt) {
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"1F", 31},        {"1f", 31},          {"00FF", 255},        {"G1", -1},
        {"1 2", -1},       {"-1", -1},          {"7FFFFFFF", 0x7FFFFFFF}, {"80000000", -1},
        {"FFFFFFFFFFFFFFFFFF", -1}, {"000000007FFFFFFF", 0x7FFFFFFF}, {"", -1}, {"0x1", -1},
        {"aBcD", 0xABCD},  {" 1", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(HexToInt(c.text), c.expected) << "'" << c.text << "'";
}

// IntToHex writes upper case and pads with zeros to the width, up to eight digits (width 12 still
// gives "00000005"). It never cuts digits off (255 at width 1 gives "FF"). Zero at width 0 or
// below gives "", and -1 gives its 32-bit form.
TEST(UtilityTest, IntToHex) {
    struct Case {
        int32_t value;
        int width;
        const char* expected;
    } cases[] = {
        {255, 2, "FF"},    {255, 4, "00FF"},  {255, 1, "FF"},         {4096, 2, "1000"},
        {0, 2, "00"},      {0, 1, "0"},       {0, 0, ""},             {0, -3, ""},
        {5, 12, "00000005"}, {5, 8, "00000005"}, {0x7FFFFFFF, 2, "7FFFFFFF"}, {0xABC, 0, "ABC"},
        {-1, 4, "FFFFFFFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(IntToHex(c.value, c.width), c.expected) << c.value << "," << c.width;
}

// Each group of up to four bits becomes one hex digit ("11" gives "3"), a group with a character
// other than 0 or 1 gives nothing, and the rest is zero-padded to the width.
TEST(UtilityTest, BinToHex) {
    struct Case {
        const char* bits;
        int width;
        const char* expected;
    } cases[] = {
        {"1010", 1, "A"},  {"11", 1, "3"},   {"10101011110011011110", 5, "ABCDE"},
        {"1", 3, "001"},   {"10x1", 1, ""},  {"", 2, "00"},
        {"1111000010x1", 3, "F0"},  // the bad group still counts towards the width
        {"00000000000000000000", 5, "00000"}, {"111", 0, "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(BinToHex(c.bits, c.width), c.expected) << c.bits << "," << c.width;
}

// Each hex digit becomes four bits; a lowercase digit empties the result. Padding is shown by
// example: "F" at width 6 gives eight characters, "0" at width 0 gives four, and "x1" at width 12
// gives eight.
TEST(UtilityTest, HexToBin) {
    struct Case {
        const char* hex;
        int width;
        const char* expected;
    } cases[] = {
        {"A", 4, "1010"},  {"ABCDE", 20, "10101011110011011110"},  {"a", 4, ""},
        {"F", 8, "00001111"}, {"", 8, "00000000"}, {"F", 6, "00001111"},  {"1F", 4, "00011111"},
        {"0", 0, "0000"},  {"x1", 12, "00000001"},
    };
    for (const auto& c : cases) EXPECT_EQ(HexToBin(c.hex, c.width), c.expected) << c.hex << "," << c.width;
}

// The expected values match day in the top 5 bits, hour in the next 5 and minute in the low 6. For
// 15, 10, 30: 01111 01010 011110 is 0x7A9E. The DateTime overload must give the same text from the
// hour and minute of t.
TEST(UtilityTest, PinToHex) {
    struct Case {
        int day, hour, minute;
        const char* expected;
    } cases[] = {{15, 10, 30, "7A9E"}, {0, 0, 0, "0000"}, {31, 23, 59, "FDFB"}, {1, 0, 1, "0801"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PinToHex(c.day, c.hour, c.minute), c.expected);
        DateTime t{2026, 1, 1, c.hour, c.minute, 45};
        EXPECT_EQ(PinToHex(c.day, t), c.expected);
    }
}

// Returns a if above zero, else b if above zero, else dflt, even when dflt is itself zero.
TEST(UtilityTest, FirstPositive) {
    struct Case {
        int16_t a, b, dflt, expected;
    } cases[] = {{5, 7, 9, 5}, {0, 7, 9, 7}, {-1, 0, 9, 9}, {0, -3, 0, 0}, {-5, 3, 9, 3}};
    for (const auto& c : cases) EXPECT_EQ(FirstPositive(c.a, c.b, c.dflt), c.expected);
}

// Fields count from 0; an index out of range or negative gives "", as do empty fields. A separator
// may be several characters and is matched in exact case, so "aXbxc" splits only at the lowercase
// x.
TEST(UtilityTest, GetField) {
    struct Case {
        const char* text;
        int index;
        const char* separator;
        const char* expected;
    } cases[] = {
        {"a;b;c", 0, ";", "a"}, {"a;b;c", 2, ";", "c"}, {"a;b;c", 3, ";", ""}, {"a;;c", 1, ";", ""},
        {"a;b;", 2, ";", ""},   {"", 0, ";", ""},       {"a;b", -1, ";", ""},  {"abc", 0, ";", "abc"},
        {"aXXbXXc", 1, "XX", "b"}, {"aXbxc", 1, "x", "c"},  // exact case
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetField(c.text, c.index, c.separator), c.expected) << c.text << " #" << c.index;
}

// FilterNumericKey returns the key to pass on and writes it back through key, or returns 0 with
// one beep. A digit is refused at maxLen unless the selection will be replaced. Backspace always
// passes and Enter never does. With allowDecimal a comma becomes '.', and a second point is
// refused unless the selection covers the existing one (selLength 1 at selStart 1 in "1.5").
TEST(UtilityTest, FilterNumericKey) {
    FakePlatform platform;
    struct Case {
        const char* text;
        int key, maxLen, selLength, selStart;
        bool allowDecimal;
        int expected;
    } cases[] = {
        {"1234", '7', 5, 0, 4, false, '7'},
        {"12345", '7', 5, 0, 5, false, 0},
        {"12345", '7', 5, 2, 1, false, '7'},
        {"12", 'A', 5, 0, 2, false, 0},
        {"12345", 8, 5, 0, 5, false, 8},
        {"", 8, 0, 0, 0, true, 8},
        {"12", 13, 5, 0, 2, false, 0},
        {"12", ',', 5, 0, 2, true, '.'},
        {"12", '.', 5, 0, 2, true, '.'},
        {"1.5", '.', 5, 0, 3, true, 0},
        {"1.5", ',', 5, 1, 1, true, '.'},
        {"1.5", '.', 5, 1, 2, true, 0},
        {"1.5", '.', 5, 3, 0, true, '.'},
        {"12", '.', 5, 0, 2, false, 0},
        {"12", ',', 5, 0, 2, false, 0},
        {"12345", '.', 5, 0, 5, true, '.'},
        {"", '0', 0, 0, 0, false, 0},
        {"", '9', 1, 0, 0, false, '9'},
        {"1", '-', 5, 0, 1, false, 0},
    };
    for (const auto& c : cases) {
        // Beeps are counted per case because platform is shared across the loop.
        int beepsBefore = platform.dialogs.beeps;
        int key = c.key;
        int result = FilterNumericKey(c.text, key, c.maxLen, c.selLength, c.selStart, c.allowDecimal);
        SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key));
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(key, c.expected);
        EXPECT_EQ(platform.dialogs.beeps - beepsBefore, c.expected == 0 ? 1 : 0);
    }
}

// If each pump turn moves the clock by step, Delay stops on the first turn that leaves it strictly
// past start + seconds. With step 0.0625, four turns reach exactly 0.25 and a fifth is needed;
// 0.09375 needs three (0.28125). A zero length still takes one turn, and a negative one takes
// none.
TEST(UtilityTest, DelayEndsOnTheFirstTurnStrictlyPastItsLength) {
    FakePlatform platform;
    struct Case {
        double step, seconds;
        long turns;
    } cases[] = {
        // Binary fractions, so that "exactly at the limit" is exact.
        {0.0625, 0.25, 5},  // at start + 0.25 exactly the pause goes on
        {0.09375, 0.25, 3},
        {0.5, 0.25, 1},
        {0.125, 0.0, 1},
        {0.125, -1.0, 0},  // already past: no turn
    };
    for (const auto& c : cases) {
        platform.clock.t = 86399.5;  // the monotonic clock does not care about midnight
        platform.pump.step = c.step;
        platform.pump.turns = 0;
        Delay(c.seconds);
        EXPECT_EQ(platform.pump.turns, c.turns) << c.step << " " << c.seconds;
    }
}

// The notice uses the critical icon under the "Communication Management" title, not the "Serial
// Management" title used for port errors.
TEST(UtilityTest, BeforeSendAddressMessage) {
    FakePlatform platform;
    ShowBeforeSendAddress();
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_EQ(platform.dialogs.messages[0].text, "Before send Address");
    EXPECT_EQ(platform.dialogs.messages[0].title, "Communication Management");
    EXPECT_EQ(platform.dialogs.messages[0].icon, MessageIcon::Critical);
}

}  // namespace
