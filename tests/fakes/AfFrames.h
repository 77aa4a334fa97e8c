#pragma once
// The 26 codes of an AF frame, as the tests of the AF lists and boxes read and expect them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Bytes.h"

// The value of the two hexadecimal digits (either case) at `at` of a frame; -1 when either is
// not a hexadecimal digit.
inline int HexPairAt(const Bytes& frame, std::size_t at) {
    auto digit = [](uint8_t c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
        return -1;
    };
    const int high = digit(frame[at]), low = digit(frame[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The 26 codes of an AF frame (behind the sub-index byte, two hexadecimal digits each).
inline Bytes AfCodesOf(const Bytes& frame) {
    Bytes codes;
    for (std::size_t i = 0; i < 26; ++i) codes.push_back(uint8_t(HexPairAt(frame, 3 + 2 * i)));
    return codes;
}

// 26 codes: the given ones, then fillers (205).
inline Bytes AfCodeList(std::initializer_list<int> values) {
    Bytes c(26, 205);
    std::size_t i = 0;
    for (int v : values) c[i++] = uint8_t(v);
    return c;
}

// The 26 codes of an AF reply's payload, as two hexadecimal digits each: the given ones, then
// fillers (205).
inline std::string AfPayload(const std::vector<int>& codes) {
    std::string s;
    char two[3];
    for (int i = 0; i < 26; ++i) {
        std::snprintf(two, sizeof two, "%02X", i < int(codes.size()) ? codes[std::size_t(i)] : 205);
        s += two;
    }
    return s;
}
