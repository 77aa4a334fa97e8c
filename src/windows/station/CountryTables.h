#pragma once
// The country and language tables behind the PI, ECC and LIC choices: every country with its PI
// country code and extended country code (ECC), every language identification code (LIC) with
// its name, their alphabetical orders (by character code, not by locale) and the lookups from
// codes to list positions and back. Built once per run, at the first opening of the window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CountryRow {
    std::string Name;
    uint8_t Code;  // PI country code 1..15 (first hexadecimal digit of PI)
    uint8_t Ecc;
};

constexpr uint16_t NoEntry = 65535;
constexpr int CountryRows = 267;
constexpr int CountryKeys = 301;  // keys 0..300
constexpr int LanguageCodes = 128;
constexpr int NamedLanguages = 102;

// ECC slot 0..19: A0-A6 -> 0-6, D0-D3 -> 7-10, E0-E4 -> 11-15, F0-F3 -> 16-19; any other ECC
// is looked up like A0.
int EccIndex(uint8_t ecc);
// (code - 1) * 20 + slot. The ECC comes first. A code of 0 gives a negative key, one above 15 a
// key beyond 300: callers use a key only when it lies in 0..300.
int16_t CountryKey(uint8_t ecc, uint8_t code);
inline bool IsCountryKey(int key) { return key >= 0 && key < CountryKeys; }

struct CountryTables {
    std::vector<CountryRow> CountryTable;               // 267 rows in their fixed order
    std::array<uint16_t, CountryRows> CountryOrder{};   // sorted position -> row
    std::array<uint16_t, CountryKeys> CountryComboIndex{};  // key -> position, or NoEntry
    std::array<uint16_t, CountryKeys> CountryRowByKey{};    // key -> row, or NoEntry
    std::array<std::string, LanguageCodes> LanguageTable;   // LIC -> name ("" for none)
    std::array<uint8_t, LanguageCodes> LanguageOrder{};     // position -> LIC
    std::array<uint8_t, LanguageCodes> LanguageComboIndex{};  // LIC -> position

    // Builds all seven tables.
    void LoadCountryTables();

    // Combo position of a stored (code, ECC) pair: NoEntry when no country has it; -1 when the
    // key itself lies outside 0..300 (no lookup is made).
    int ComboIndexOf(uint8_t ecc, int16_t code) const;
    // Names of the countries of `code`, one per ECC slot in slot order (the last row in table
    // order where several rows share code and ECC); none for a code outside 1..15.
    std::vector<std::string> SameCodeNames(int16_t code) const;
};
