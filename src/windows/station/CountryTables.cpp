/*
 * Builds the lookup tables for choosing a country and a language from two built-in lists. For
 * countries it keeps the table rows, an alphabetical order over them, and two maps from a (code,
 * ecc) key: one to a table row, one to a position in that order. For languages it keeps the names
 * indexed by code, with their own order and its inverse. LoadCountryTables fills every array, and
 * ComboIndexOf and SameCodeNames only read them, so it must run first. Names sort by unsigned byte
 * value, never by locale.
 */
#include "windows/station/CountryTables.h"

#include <algorithm>

namespace {

// One entry of the built-in country list. CountryKey accepts only codes from 1 to 15, and EccIndex
// must place the ecc in one of its ranges for the row to get a key.
struct RawCountry {
    const char* name;
    uint8_t code;
    uint8_t ecc;
};

// Row order matters: where several rows share a code and an ECC the lookups keep the last one.
const RawCountry kCountries[CountryRows] = {
    {"Albania", 0x9, 0xE0},
    {"Algeria", 0x2, 0xE0},
    {"Andorra", 0x3, 0xE0},
    {"Austria", 0xA, 0xE0},
    {"Azores(Portugal)", 0x8, 0xE4},
    {"Belgium", 0x6, 0xE0},
    {"Belarus", 0xF, 0xE3},
    {"Bosnia Herzegovina", 0xF, 0xE4},
    {"Bulgaria", 0x8, 0xE1},
    {"Canaries(Spain)", 0xE, 0xE2},
    {"Croatia", 0xC, 0xE3},
    {"Cyprus", 0x2, 0xE1},
    {"Czech Republic", 0x2, 0xE2},
    {"Denmark", 0x9, 0xE1},
    {"Egypt", 0xF, 0xE0},
    {"Estonia", 0x2, 0xE4},
    {"Faroe(Denmark)", 0x9, 0xE1},
    {"Finland", 0x6, 0xE1},
    {"France", 0xF, 0xE1},
    {"Germany1", 0xD, 0xE0},
    {"Germany2", 0x1, 0xE0},
    {"Gibraltar(United Kingdom)", 0xA, 0xE1},
    {"Greece", 0x1, 0xE1},
    {"Hungary", 0xB, 0xE0},
    {"Iceland", 0xA, 0xE2},
    {"Iraq", 0xB, 0xE1},
    {"Ireland", 0x2, 0xE3},
    {"Israel", 0x4, 0xE0},
    {"Italy", 0x5, 0xE0},
    {"Jordan", 0x5, 0xE1},
    {"Latvia", 0x9, 0xE3},
    {"Lebanon", 0xA, 0xE3},
    {"Libya", 0xD, 0xE1},
    {"Liechtenstein", 0x9, 0xE2},
    {"Lithuania", 0xC, 0xE2},
    {"Luxembourg", 0x7, 0xE1},
    {"Macedonia", 0x4, 0xE3},
    {"Madeira(Portugal)", 0x8, 0xE4},
    {"Malta", 0xC, 0xE0},
    {"Moldova", 0x1, 0xE4},
    {"Monaco", 0xB, 0xE2},
    {"Morocco", 0x1, 0xE2},
    {"Netherlands", 0x8, 0xE3},
    {"Norway", 0xF, 0xE2},
    {"Palestine", 0x8, 0xE0},
    {"Poland", 0x3, 0xE2},
    {"Portugal", 0x8, 0xE4},
    {"Romania", 0xE, 0xE1},
    {"Russian Federation", 0x7, 0xE0},
    {"San Marino", 0x3, 0xE1},
    {"Slovakia", 0x5, 0xE2},
    {"Slovenia", 0x9, 0xE4},
    {"Spain", 0xE, 0xE2},
    {"Sweden", 0xE, 0xE3},
    {"Switzerland", 0x4, 0xE1},
    {"Syrian Arab Republic", 0x6, 0xE2},
    {"Tunisia", 0x7, 0xE2},
    {"Turkey", 0x3, 0xE3},
    {"Ukraine", 0x6, 0xE4},
    {"United Kingdom", 0xC, 0xE1},
    {"Vatican City State", 0x4, 0xE2},
    {"Serbia", 0xD, 0xE2},
    {"Ascension Island", 0xA, 0xD1},
    {"Cabinda", 0x4, 0xD3},
    {"Angola", 0x6, 0xD0},
    {"Burundi", 0x9, 0xD1},
    {"Benin", 0xE, 0xD0},
    {"Burkina Faso", 0xB, 0xD0},
    {"Botswana", 0xB, 0xD1},
    {"Cameroon", 0x1, 0xD0},
    {"Central African Republic", 0x2, 0xD0},
    {"Chad", 0x9, 0xD2},
    {"Congo", 0xC, 0xD0},
    {"Comoros", 0xC, 0xD1},
    {"Cape Verde", 0x6, 0xD1},
    {"Cote d'Ivoire", 0xC, 0xD2},
    {"Democratic Republic of Congo", 0xB, 0xD2},
    {"Djibouti", 0x3, 0xD0},
    {"Ethiopia", 0xE, 0xD1},
    {"Gabon", 0x8, 0xD0},
    {"Ghana", 0x3, 0xD1},
    {"Gambia", 0x8, 0xD1},
    {"Guinea-Bissau", 0xA, 0xD2},
    {"Equatorial Guinea", 0x7, 0xD0},
    {"Republic of Guinea", 0x9, 0xD0},
    {"Kenya", 0x6, 0xD2},
    {"Liberia", 0x2, 0xD1},
    {"Lesotho", 0x6, 0xD3},
    {"Mauritius", 0xA, 0xD3},
    {"Madagascar", 0x4, 0xD0},
    {"Mali", 0x5, 0xD0},
    {"Mozambique", 0x3, 0xD2},
    {"Mauritania", 0x4, 0xD1},
    {"Malawi", 0xF, 0xD0},
    {"Niger", 0x8, 0xD2},
    {"Nigeria", 0xF, 0xD1},
    {"Namibia", 0x1, 0xD1},
    {"Rwanda", 0x5, 0xD3},
    {"Sao Tome & Principe", 0x5, 0xD1},
    {"Seychelles", 0x8, 0xD3},
    {"Senegal", 0x7, 0xD1},
    {"Sierra Leone", 0x1, 0xD2},
    {"Somalia", 0x7, 0xD2},
    {"South Africa", 0xA, 0xD0},
    {"Sudan", 0xC, 0xD3},
    {"Swaziland", 0x5, 0xD2},
    {"Togo", 0xD, 0xD0},
    {"Tanzania", 0xD, 0xD1},
    {"Uganda", 0x4, 0xD2},
    {"Western Sahara", 0x3, 0xD3},
    {"Zambia", 0xE, 0xD2},
    {"Zanzibar", 0xD, 0xD2},
    {"Zimbabwe", 0x2, 0xD2},
    {"Canary Islands", 0xE, 0xE0},
    {"Armenia", 0xA, 0xE4},
    {"Azerbaijan", 0xB, 0xE3},
    {"Georgia", 0xC, 0xE4},
    {"Kazakhstan", 0xD, 0xE3},
    {"Kyrgyzstan", 0x3, 0xE5},
    {"Tajikistan", 0x5, 0xE3},
    {"Turkmenistan", 0xE, 0xE4},
    {"Uzbekistan", 0xB, 0xE4},
    {"Anguilla", 0x1, 0xA2},
    {"Antigua and Barbuda", 0x2, 0xA2},
    {"Argentina", 0xA, 0xA2},
    {"Aruba", 0x3, 0xA4},
    {"Bahamas", 0xF, 0xA2},
    {"Barbados", 0x5, 0xA2},
    {"Belize", 0x6, 0xA2},
    {"Bermuda", 0xC, 0xA2},
    {"Bolivia", 0x1, 0xA3},
    {"Brazil", 0xB, 0xA2},
    {"Cayman Islands", 0x7, 0xA2},
    {"Chile", 0xC, 0xA3},
    {"Colombia", 0x2, 0xA3},
    {"Costa Rica", 0x8, 0xA2},
    {"Cuba", 0x9, 0xA2},
    {"Dominica", 0xA, 0xA3},
    {"Dominican Republic", 0xB, 0xA3},
    {"Ecuador", 0x3, 0xA2},
    {"El Salvador", 0xC, 0xA4},
    {"Falkland Islands", 0x4, 0xA2},
    {"Greenland", 0xF, 0xA1},
    {"Grenada", 0xD, 0xA3},
    {"Guadeloupe", 0xE, 0xA2},
    {"Guatemala", 0x1, 0xA4},
    {"Guiana", 0x5, 0xA3},
    {"Guyana", 0xF, 0xA3},
    {"Haiti", 0xD, 0xA4},
    {"Honduras", 0x2, 0xA4},
    {"Jamaica", 0x3, 0xA3},
    {"Martinique", 0x4, 0xA3},
    {"Montserrat", 0x5, 0xA4},
    {"Netherlands Antilles", 0xD, 0xA2},
    {"Nicaragua", 0x7, 0xA3},
    {"Panama", 0x9, 0xA3},
    {"Paraguay", 0x6, 0xA3},
    {"Peru", 0x7, 0xA4},
    {"Saint Kitts", 0xA, 0xA4},
    {"Saint Lucia", 0xB, 0xA4},
    {"St Pierre and Miquelon", 0xF, 0xA6},
    {"Saint Vincent", 0xC, 0xA5},
    {"Suriname", 0x8, 0xA4},
    {"Trinidad and Tobago", 0x6, 0xA4},
    {"Turks and Caicos Islands", 0xE, 0xA3},
    {"Uruguay", 0x9, 0xA4},
    {"Venezuela", 0xE, 0xA4},
    {"Virgin Islands [British]", 0xF, 0xA5},
    {"Afghanistan", 0xA, 0xF0},
    {"Saudi Arabia", 0x9, 0xF0},
    {"Australia Capital Territory", 0x1, 0xF0},
    {"New South Wales", 0x2, 0xF0},
    {"Victoria", 0x3, 0xF0},
    {"Queensland", 0x4, 0xF0},
    {"South Australia", 0x5, 0xF0},
    {"Western Australia", 0x6, 0xF0},
    {"Tasmania", 0x7, 0xF0},
    {"Northern Territory", 0x8, 0xF0},
    {"Bangladesh", 0x3, 0xF1},
    {"Bahrain", 0xE, 0xF0},
    {"Myanmar[Burma]", 0xB, 0xF0},
    {"Brunei Darussalam", 0xB, 0xF1},
    {"Bhutan", 0x2, 0xF1},
    {"Cambodia", 0x3, 0xF2},
    {"China 1", 0xC, 0xF0},
    {"Sri Lanka", 0xC, 0xF1},
    {"Fiji", 0x5, 0xF1},
    {"Hong Kong", 0xF, 0xF1},
    {"India", 0x5, 0xF2},
    {"Indonesia", 0xC, 0xF2},
    {"Iran", 0x8, 0xF1},
    {"Japan", 0x9, 0xF2},
    {"Kiribati", 0x1, 0xF1},
    {"Korea [South]", 0xE, 0xF1},
    {"Korea [North]", 0xD, 0xF0},
    {"Kuwait", 0x1, 0xF2},
    {"Laos", 0x1, 0xF3},
    {"Macau", 0x6, 0xF2},
    {"Malaysia", 0xF, 0xF0},
    {"Maldives", 0xB, 0xF2},
    {"Micronesia", 0xE, 0xF3},
    {"Mongolia", 0xF, 0xF3},
    {"Nepal", 0xE, 0xF2},
    {"Nauru", 0x7, 0xF1},
    {"New Zealand", 0x9, 0xF1},
    {"Oman", 0x6, 0xF1},
    {"Pakistan", 0x4, 0xF1},
    {"Philippines", 0x8, 0xF2},
    {"Papua New Guinea", 0x9, 0xF3},
    {"Qatar", 0x2, 0xF2},
    {"Solomon Islands", 0xA, 0xF1},
    {"Western Samoa", 0x4, 0xF2},
    {"Singapore", 0xA, 0xF2},
    {"Taiwan", 0xD, 0xF1},
    {"Thailand", 0x2, 0xF3},
    {"Tonga", 0x3, 0xF3},
    {"UAE", 0xD, 0xF2},
    {"Vietnam", 0x7, 0xF2},
    {"Vanuatu", 0xF, 0xF2},
    {"Yemen", 0xB, 0xF3},
    {"Canada 1", 0xB, 0xA1},
    {"Canada 2", 0xC, 0xA1},
    {"Canada 3", 0xD, 0xA1},
    {"Canada 4", 0xE, 0xA1},
    {"Mexico 1", 0xB, 0xA5},
    {"Mexico 2", 0xD, 0xA5},
    {"Mexico 3", 0xE, 0xA5},
    {"Mexico 4", 0xF, 0xA5},
    {"United States of America 01", 0x1, 0xA0},
    {"United States of America 02", 0x2, 0xA0},
    {"United States of America 03", 0x3, 0xA0},
    {"United States of America 04", 0x4, 0xA0},
    {"United States of America 05", 0x5, 0xA0},
    {"United States of America 06", 0x6, 0xA0},
    {"United States of America 07", 0x7, 0xA0},
    {"United States of America 08", 0x8, 0xA0},
    {"United States of America 09", 0x9, 0xA0},
    {"United States of America 10", 0xA, 0xA0},
    {"United States of America 11", 0xB, 0xA0},
    {"United States of America 12", 0xD, 0xA0},
    {"United States of America 13", 0xE, 0xA0},
    {"Virgin Islands [USA] 01", 0x1, 0xA0},
    {"Virgin Islands [USA] 02", 0x2, 0xA0},
    {"Virgin Islands [USA] 03", 0x3, 0xA0},
    {"Virgin Islands [USA] 04", 0x4, 0xA0},
    {"Virgin Islands [USA] 05", 0x5, 0xA0},
    {"Virgin Islands [USA] 06", 0x6, 0xA0},
    {"Virgin Islands [USA] 07", 0x7, 0xA0},
    {"Virgin Islands [USA] 08", 0x8, 0xA0},
    {"Virgin Islands [USA] 09", 0x9, 0xA0},
    {"Virgin Islands [USA] 10", 0xA, 0xA0},
    {"Virgin Islands [USA] 11", 0xB, 0xA0},
    {"Virgin Islands [USA] 12", 0xD, 0xA0},
    {"Virgin Islands [USA] 13", 0xE, 0xA0},
    {"Puerto Rico 01", 0x1, 0xA0},
    {"Puerto Rico 02", 0x2, 0xA0},
    {"Puerto Rico 03", 0x3, 0xA0},
    {"Puerto Rico 04", 0x4, 0xA0},
    {"Puerto Rico 05", 0x5, 0xA0},
    {"Puerto Rico 06", 0x6, 0xA0},
    {"Puerto Rico 07", 0x7, 0xA0},
    {"Puerto Rico 08", 0x8, 0xA0},
    {"Puerto Rico 09", 0x9, 0xA0},
    {"Puerto Rico 10", 0xA, 0xA0},
    {"Puerto Rico 11", 0xB, 0xA0},
    {"Puerto Rico 12", 0xD, 0xA0},
    {"Puerto Rico 13", 0xE, 0xA0},
    // Allocations of the public tables made after the first rows were written.
    {"Montenegro", 0x1, 0xE3},
    {"Kosovo", 0x7, 0xE4},
    {"Eritrea", 0xF, 0xD2},
    {"South Sudan", 0xA, 0xD4},
    {"China 2", 0x8, 0xF3},
    {"China 3", 0x9, 0xF4},
    {"Marshall Islands", 0xB, 0xF4},
};

// One named language. Its code is used directly as the index into LanguageTable.
struct RawLanguage {
    uint8_t code;
    const char* name;
};

// Codes 00 and 2C..44 have no name.
const RawLanguage kLanguages[NamedLanguages] = {
    {0x01, "Albanian"},
    {0x02, "Breton"},
    {0x03, "Catalan"},
    {0x04, "Croatian"},
    {0x05, "Welsh"},
    {0x06, "Czech"},
    {0x07, "Danish"},
    {0x08, "German"},
    {0x09, "English"},
    {0x0A, "Spanish"},
    {0x0B, "Esperanto"},
    {0x0C, "Estonian"},
    {0x0D, "Basque"},
    {0x0E, "Faroese"},
    {0x0F, "French"},
    {0x10, "Frisian"},
    {0x11, "Irish"},
    {0x12, "Gaelic"},
    {0x13, "Galician"},
    {0x14, "Icelandic"},
    {0x15, "Italian"},
    {0x16, "Lappish"},
    {0x17, "Latin"},
    {0x18, "Latvian"},
    {0x19, "Luxembourgian"},
    {0x1A, "Lithuanian"},
    {0x1B, "Hungarian"},
    {0x1C, "Maltese"},
    {0x1D, "Dutch"},
    {0x1E, "Norwegian"},
    {0x1F, "Occitan"},
    {0x20, "Polish"},
    {0x21, "Portuguese"},
    {0x22, "Romanian"},
    {0x23, "Romansh"},
    {0x24, "Serbian"},
    {0x25, "Slovak"},
    {0x26, "Slovene"},
    {0x27, "Finnish"},
    {0x28, "Swedish"},
    {0x29, "Turkish"},
    {0x2A, "Flemish"},
    {0x2B, "Walloon"},
    {0x45, "Zulu"},
    {0x46, "Vietnamese"},
    {0x47, "Uzbek"},
    {0x48, "Urdu"},
    {0x49, "Ukrainian"},
    {0x4A, "Thai"},
    {0x4B, "Telugu"},
    {0x4C, "Tatar"},
    {0x4D, "Tamil"},
    {0x4E, "Tadzhik"},
    {0x4F, "Swahili"},
    {0x50, "Sranan Tongo"},
    {0x51, "Somali"},
    {0x52, "Sinhalese"},
    {0x53, "Shona"},
    {0x54, "Serbo-Croat"},
    {0x55, "Ruthenian"},
    {0x56, "Russian"},
    {0x57, "Quechua"},
    {0x58, "Pushtu"},
    {0x59, "Punjabi"},
    {0x5A, "Persian"},
    {0x5B, "Papamiento"},
    {0x5C, "Oriya"},
    {0x5D, "Nepali"},
    {0x5E, "Ndebele"},
    {0x5F, "Marathi"},
    {0x60, "Moldavian"},
    {0x61, "Malaysian"},
    {0x62, "Malagasay"},
    {0x63, "Macedonian"},
    {0x64, "Laotian"},
    {0x65, "Korean"},
    {0x66, "Khmer"},
    {0x67, "Kazakh"},
    {0x68, "Kannada"},
    {0x69, "Japanese"},
    {0x6A, "Indonesian"},
    {0x6B, "Hindi"},
    {0x6C, "Hebrew"},
    {0x6D, "Hausa"},
    {0x6E, "Gurani"},
    {0x6F, "Gujurati"},
    {0x70, "Greek"},
    {0x71, "Georgian"},
    {0x72, "Fulani"},
    {0x73, "Dari"},
    {0x74, "Churash"},
    {0x75, "Chinese"},
    {0x76, "Burmese"},
    {0x77, "Bulgarian"},
    {0x78, "Bengali"},
    {0x79, "Belorussian"},
    {0x7A, "Bambora"},
    {0x7B, "Azerbaijani"},
    {0x7C, "Assamese"},
    {0x7D, "Armenian"},
    {0x7E, "Arabic"},
    {0x7F, "Amharic"},
};

// Names compare by character code (unsigned bytes), never by locale.
bool Greater(const std::string& a, const std::string& b) {
    // Returns true when a sorts after b. The arguments are swapped into lexicographical_compare,
    // and each char is cast to uint8_t so bytes above 0x7F sort after ASCII instead of before it.
    // A name that is a prefix of another sorts first.
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

}  // namespace

// Maps an ecc to one of 23 consecutive slots: A0..A6 to 0..6, D0..D4 to 7..11, E0..E5 to 12..17,
// and F0..F4 to 18..22. Any other byte gives -1. Example: 0xD2 gives 0xD2 - 0xD0 + 7 = 9.
int EccIndex(uint8_t ecc) {
    if (ecc >= 0xA0 && ecc <= 0xA6) return ecc - 0xA0;
    if (ecc >= 0xD0 && ecc <= 0xD4) return ecc - 0xD0 + 7;
    if (ecc >= 0xE0 && ecc <= 0xE5) return ecc - 0xE0 + 12;
    if (ecc >= 0xF0 && ecc <= 0xF4) return ecc - 0xF0 + 18;
    return -1;
}

// Packs a code and an ecc into one index, with all slots of one code kept together: code 1 uses
// keys 0 to EccSlots-1, code 2 the next EccSlots keys, and so on. An ecc with no slot, or a code
// outside 1..15, gives -1. Example: Italy (0x5, 0xE0) gets slot 12 and key 4 * EccSlots + 12.
int CountryKey(uint8_t ecc, uint8_t code) {
    const int slot = EccIndex(ecc);
    if (slot < 0 || code < 1 || code > 15) return -1;
    return (int(code) - 1) * EccSlots + slot;
}

// Clearing CountryTable first lets a second call rebuild the tables without doubling the rows.
void CountryTables::LoadCountryTables() {
    CountryTable.clear();
    for (const RawCountry& c : kCountries) CountryTable.push_back({c.name, c.code, c.ecc});

    // Exchange sort: with no two names equal it gives the ascending order of the names.
    for (int p = 0; p < CountryRows; ++p) CountryOrder[p] = uint16_t(p);
    // For each position i, every later entry whose name sorts before the current one is swapped
    // in. After pass i, position i holds the smallest remaining name. This costs about CountryRows
    // squared over 2 comparisons on each load.
    for (int i = 0; i < CountryRows - 1; ++i)
        for (int j = i + 1; j < CountryRows; ++j)
            if (Greater(CountryTable[CountryOrder[i]].Name, CountryTable[CountryOrder[j]].Name))
                std::swap(CountryOrder[i], CountryOrder[j]);

    // A key that no row claims keeps NoEntry. ComboIndexOf passes it on and SameCodeNames skips
    // it.
    CountryComboIndex.fill(NoEntry);
    CountryRowByKey.fill(NoEntry);
    // Where rows share a key the later write wins: the last row in table order, the last
    // position in alphabetical order.
    for (int r = 0; r < CountryRows; ++r) {
        // The two maps index different things. CountryRowByKey stores the table row r, while
        // CountryComboIndex stores the alphabetical position r of row CountryOrder[r]. Example for
        // code 0x1 with ecc 0xA0: in table order Puerto Rico 01 is written last and kept. In
        // alphabetical order Virgin Islands [USA] 01 comes last, so its position is kept.
        const CountryRow& row = CountryTable[r];
        if (const int key = CountryKey(row.Ecc, row.Code); IsCountryKey(key)) CountryRowByKey[key] = uint16_t(r);
        const CountryRow& sorted = CountryTable[CountryOrder[r]];
        if (const int key = CountryKey(sorted.Ecc, sorted.Code); IsCountryKey(key))
            CountryComboIndex[key] = uint16_t(r);
    }

    // Every code starts with an empty name, so a code missing from kLanguages reads as unnamed.
    LanguageTable.fill(std::string());
    for (const RawLanguage& l : kLanguages) LanguageTable[l.code] = l.name;
    // Named codes in the ascending order of their names first, the unnamed ones after them.
    for (int p = 0; p < LanguageCodes; ++p) LanguageOrder[p] = uint8_t(p);
    // The same exchange sort with one more rule. An empty name at i is swapped for any named one
    // after it, and a named one is never swapped for an empty one, so the named codes fill the
    // front. Example: position 0 starts with the empty code 00 and ends with 0x01 Albanian, and
    // position 1 gets 0x7F Amharic.
    for (int i = 0; i < LanguageCodes - 1; ++i)
        for (int j = i + 1; j < LanguageCodes; ++j) {
            const std::string& a = LanguageTable[LanguageOrder[i]];
            const std::string& b = LanguageTable[LanguageOrder[j]];
            if ((Greater(a, b) || a.empty()) && !b.empty()) std::swap(LanguageOrder[i], LanguageOrder[j]);
        }
    // Inverts the order: for each code, its position in the sorted list. So
    // LanguageComboIndex[0x01] is 0 and LanguageComboIndex[0x7F] is 1.
    for (int p = 0; p < LanguageCodes; ++p) LanguageComboIndex[LanguageOrder[p]] = uint8_t(p);
}

int CountryTables::ComboIndexOf(uint8_t ecc, int16_t code) const {
    if (code < 1 || code > 15) return -1;
    const int key = CountryKey(ecc, uint8_t(code));
    return IsCountryKey(key) ? CountryComboIndex[key] : NoEntry;
}

// Lists, for one code, the name kept for each ecc that has a row, in slot order from A0 to F4.
// Each key gives one name, so a shared key shows only its last table row. Example for code 0x9:
// Puerto Rico 09, Cuba, Panama, Uruguay, Republic of Guinea, Burundi, Chad, Albania, then
// Faroe(Denmark) in place of Denmark. A code outside 1..15 gives an empty list.
std::vector<std::string> CountryTables::SameCodeNames(int16_t code) const {
    std::vector<std::string> names;
    if (code < 1 || code > 15) return names;
    // The keys of one code occupy EccSlots consecutive entries starting at this base, the layout
    // CountryKey builds.
    const int base = (code - 1) * EccSlots;
    for (int k = 0; k < EccSlots; ++k)
        if (CountryRowByKey[base + k] != NoEntry) names.push_back(CountryTable[CountryRowByKey[base + k]].Name);
    return names;
}
