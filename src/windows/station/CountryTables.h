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
constexpr int CountryRows = 274;
constexpr int EccSlots = 23;
constexpr int CountryKeys = 15 * EccSlots;  // keys 0..344
constexpr int LanguageCodes = 128;
constexpr int NamedLanguages = 102;

// ECC slot 0..22: A0-A6 -> 0-6, D0-D4 -> 7-11, E0-E5 -> 12-17, F0-F4 -> 18-22; -1 for an ECC
// no country of the tables has.
int EccIndex(uint8_t ecc);
// (code - 1) * 23 + slot, 0..344. The ECC comes first. -1 for a code outside 1..15 or an ECC
// without a slot: such a pair is no country's, and no lookup is made for it.
int CountryKey(uint8_t ecc, uint8_t code);
inline bool IsCountryKey(int key) { return key >= 0 && key < CountryKeys; }

struct CountryTables {
    std::vector<CountryRow> CountryTable;               // the rows in their fixed order
    std::array<uint16_t, CountryRows> CountryOrder{};   // sorted position -> row
    std::array<uint16_t, CountryKeys> CountryComboIndex{};  // key -> position, or NoEntry
    std::array<uint16_t, CountryKeys> CountryRowByKey{};    // key -> row, or NoEntry
    std::array<std::string, LanguageCodes> LanguageTable;   // LIC -> name ("" for none)
    std::array<uint8_t, LanguageCodes> LanguageOrder{};     // position -> LIC
    std::array<uint8_t, LanguageCodes> LanguageComboIndex{};  // LIC -> position

    // Builds all seven tables.
    void LoadCountryTables();

    // Combo position of a stored (code, ECC) pair: NoEntry when no country has it (also for an
    // ECC without a slot); -1 for a code outside 1..15 (no lookup is made).
    int ComboIndexOf(uint8_t ecc, int16_t code) const;
    // Names of the countries of `code`, one per ECC slot in slot order (the last row in table
    // order where several rows share code and ECC); none for a code outside 1..15.
    std::vector<std::string> SameCodeNames(int16_t code) const;
};
