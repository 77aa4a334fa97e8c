// The AF code lists of method A and method B, built from entries and decoded back: the examples
// of the record's own rules and the codes of the RDS standard (FM 87.6-107.9 MHz as 1-204,
// 205 filler, 224 + n count, 250 before an LF/MF code; LF 153-279 kHz and MF 531-1602 kHz on the
// 9 kHz raster as 1-15 and 16-135).
#include <gtest/gtest.h>

#include <initializer_list>

#include "fakes/AfFrames.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "fakes/ScriptedCoder.h"

namespace {
// Fills positions from 0 in order; e{} value-initializes the array, so every later position stays
// 0, the empty entry the cases rely on.
AfAData::Entries EntriesOf(std::initializer_list<float> values) {
    AfAData::Entries e{};
    std::size_t i = 0;
    for (float v : values) e[i++] = v;
    return e;
}
}  // namespace

TEST(AfMethodACodes, BuildsTheListOfCodes) {
    // Worked codes: FM 98.8 MHz is (98.8 - 87.5) / 0.1 = 113; LF 153 kHz is (153 - 144) / 9 = 1;
    // MF 1000 kHz is (1000 - 522) / 9 = 53.1, cut to 53, plus 15 = 68. In these cases a filler
    // that stands for an empty entry adds nothing to the leading 224 + count, while each code of
    // an offset pair, and a filler put in to move an offset prefix to an even position, adds one.
    struct Case {
        const char* what;
        AfAData::Entries entries;
        Bytes codes;
    } cases[] = {
        {"empty list", EntriesOf({}), AfCodeList({224})},
        {"empty entry keeps its place", EntriesOf({98.8f, 0, 101.3f}), AfCodeList({226, 113, 205, 138})},
        {"offset prefix moved to an even position", EntriesOf({98.825f}), AfCodeList({227, 205, 253, 113})},
        {"25 kHz band", EntriesOf({0, 98.81f}), AfCodeList({226, 205, 253, 113})},
        {"50 and 75 kHz", EntriesOf({0, 98.85f, 98.875f}), AfCodeList({228, 205, 254, 113, 255, 113})},
        {"more than 75 kHz off: not sent", EntriesOf({98.88f, 99.0f}), AfCodeList({225, 115})},
        {"LF lowest", EntriesOf({153}), AfCodeList({225, 250, 1})},
        {"LF highest", EntriesOf({279}), AfCodeList({225, 250, 15})},
        {"MF lowest", EntriesOf({531}), AfCodeList({225, 250, 16})},
        {"MF highest", EntriesOf({1602}), AfCodeList({225, 250, 135})},
        {"MF off the raster rounds down", EntriesOf({1000}), AfCodeList({225, 250, 68})},
        {"band edges", EntriesOf({87.6f, 107.9f, 107.975f}), AfCodeList({229, 1, 204, 205, 255, 204})},
        {"87.5 MHz has no code", EntriesOf({87.5f, 90.0f}), AfCodeList({225, 205, 25})},
        {"87.525 MHz is an offset of code 0", EntriesOf({0, 87.525f}), AfCodeList({226, 205, 253, 0})},
        {"outside every band", EntriesOf({300, 50, 108.5f, 2000}), AfCodeList({224, 205, 205, 205, 205})},
    };
    for (const auto& c : cases) EXPECT_EQ(AfAData::BuildCodes(c.entries), c.codes) << c.what;
}

TEST(AfMethodACodes, NeverWritesPastTheLastPosition) {
    AfAData::Entries fm{};
    fm.fill(98.8f);
    // Twenty-five copies of 98.8 MHz fill all 25 positions after the count with code 113.
    EXPECT_EQ(AfAData::BuildCodes(fm), Bytes(1, 224 + 25) + Bytes(25, 113));

    // 24 FM entries fill positions 1-24; the LF entry no longer fits in position 25.
    AfAData::Entries lfLast{};
    for (int i = 0; i < 24; ++i) lfLast[std::size_t(i)] = 90.0f;
    lfLast[24] = 153;
    // An LF entry needs two positions (250 and its code), so position 25 gets a filler and the
    // count stays 24.
    Bytes expected = Bytes(1, 224 + 24) + Bytes(24, 25) + Bytes(1, 205);
    EXPECT_EQ(AfAData::BuildCodes(lfLast), expected);

    // Offsets take two positions each after one filler: twelve fit, the others drop.
    AfAData::Entries offsets{};
    // Position 1 takes the aligning filler, and pairs then fill 2-3 up to 24-25: twelve pairs.
    offsets.fill(98.825f);
    Bytes built = AfAData::BuildCodes(offsets);
    ASSERT_EQ(built.size(), 26u);
    EXPECT_EQ(built[1], 205);
    EXPECT_EQ(built[2], 253);
    EXPECT_EQ(built[24], 253);
    EXPECT_EQ(built[25], 113);
    // 249 is the 24 codes of the twelve pairs plus the aligning filler.
    EXPECT_EQ(built[0], 224 + 12 + 12 + 1);
}

// The leading count does not limit the decode: in "code 0 and fillers" the count is 0, yet code 1
// at position 5 still gives 87.6 MHz. Offsets add to their base code: 254 then 0 gives 87.5 +
// 0.05.
TEST(AfMethodACodes, DecodesAListReadBack) {
    struct Case {
        const char* what;
        Bytes codes;
        AfAData::Entries entries;
    } cases[] = {
        {"FM with a filler", AfCodeList({226, 113, 205, 138}), EntriesOf({98.8f, 0, 101.3f})},
        {"offsets", AfCodeList({228, 205, 253, 113, 254, 0, 255, 204}), EntriesOf({0, 98.825f, 87.55f, 107.975f})},
        {"LF and MF", AfCodeList({226, 250, 1, 250, 135, 250, 16}), EntriesOf({153, 1602, 531})},
        {"code 0 and fillers carry no frequency", AfCodeList({224, 0, 251, 252, 225, 1}), EntriesOf({0, 0, 0, 0, 87.6f})},
        {"prefix in the last position is dropped",
         Bytes{249, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 250},
         EntriesOf({87.6f, 87.7f, 87.8f, 87.9f, 88.0f, 88.1f, 88.2f, 88.3f, 88.4f, 88.5f, 88.6f, 88.7f, 88.8f,
                    88.9f, 89.0f, 89.1f, 89.2f, 89.3f, 89.4f, 89.5f, 89.6f, 89.7f, 89.8f, 89.9f})},
    };
    for (const auto& c : cases) {
        AfAData::Entries decoded;
        // Filling with -1 makes each position the decode leaves without a frequency show up unless
        // it is written as 0.
        decoded.fill(-1);
        ASSERT_TRUE(AfAData::DecodeCodes(c.codes, decoded)) << c.what;
        for (std::size_t i = 0; i < 25; ++i) EXPECT_FLOAT_EQ(decoded[i], c.entries[i]) << c.what << " entry " << i;
    }
}

// LF/MF codes 0 and 136 fall outside 1-135, and an offset prefix cannot stand before a filler.
TEST(AfMethodACodes, FrequencyCodesOutsideTheirRangeAreMalformed) {
    for (const Bytes& codes : {AfCodeList({225, 250, 0}), AfCodeList({225, 250, 136}), AfCodeList({225, 253, 205})}) {
        AfAData::Entries decoded;
        decoded.fill(7);
        EXPECT_FALSE(AfAData::DecodeCodes(codes, decoded));
        // A failed decode must leave the entries untouched; entry 0 keeps the 7 set beforehand.
        EXPECT_EQ(decoded[0], 7);
    }
}

TEST(AfMethodACodes, EverySendableEntryDecodesToItself) {
    std::vector<float> values;
    // Each value is computed in double and narrowed to float, so the decode has to give back that
    // same float. The offsets take every 17th base code, starting at code 0.
    for (int code = 1; code <= 204; ++code) values.push_back(float(87.5 + 0.1 * code));
    for (int c = 0; c <= 204; c += 17) values.push_back(float(87.525 + 0.1 * c));
    for (int c = 1; c <= 15; ++c) values.push_back(float(144 + 9 * c));
    for (int c = 16; c <= 135; c += 7) values.push_back(float(522 + 9 * (c - 15)));
    for (float v : values) {
        // The value goes in entry 1 after an empty entry 0, so an offset lands with its prefix at
        // the even position 2.
        AfAData::Entries decoded{};
        ASSERT_TRUE(AfAData::DecodeCodes(AfAData::BuildCodes(EntriesOf({0, v})), decoded)) << v;
        EXPECT_FLOAT_EQ(decoded[1], v);
    }
}

TEST(AfMethodBCodes, BuildsTheListOfCodes) {
    auto list = [](float main, std::initializer_list<float> freqs) {
        AfBItem item;
        item.MainFreq = main;
        std::size_t i = 0;
        for (float f : freqs) item.ListFreq[i++] = f;
        return item;
    };
    // Main 94.3 MHz is code 68. The main code comes first, then pairs listing the main and one
    // entry in ascending order: 98.8 gives 68 113, and 91.0 gives 35 68. The count is 1 + 2 per
    // pair. Entries of 0, entries above 107.975 MHz, and 87.5 MHz are skipped.
    struct Case {
        const char* what;
        AfBItem item;
        Bytes codes;
    } cases[] = {
        {"pairs in ascending order", list(94.3f, {98.8f, 0, 91.0f}), AfCodeList({229, 68, 68, 113, 35, 68})},
        {"no main frequency", list(0, {98.8f}), AfCodeList({224})},
        {"no valid entry", list(94.3f, {0, 120.0f}), AfCodeList({224})},
        {"entry equal to the main frequency", list(94.3f, {94.3f}), AfCodeList({227, 68, 68, 68})},
        {"entries up to 107.975 MHz", list(107.9f, {107.975f}), AfCodeList({227, 204, 204, 204})},
        {"offsets are taken down to their step", list(98.825f, {99.0f}), AfCodeList({227, 113, 113, 115})},
        {"87.5 MHz has no code", list(87.5f, {90.0f}), AfCodeList({224})},
        {"87.5 MHz entry skipped", list(90.0f, {87.5f, 88.0f}), AfCodeList({227, 25, 5, 25})},
    };
    for (const auto& c : cases) EXPECT_EQ(AfBData::BuildCodes(c.item), c.codes) << c.what;

    // 13 valid entries: only 12 pairs fit; the 13th is left out.
    AfBItem full = list(90.0f, {});
    // The entries are 91 to 103 MHz against a main of 90 MHz (code 25), so the main is the lower
    // code of every pair.
    for (int k = 0; k < 13; ++k) full.ListFreq[std::size_t(k)] = float(91.0 + k);
    Bytes built = AfBData::BuildCodes(full);
    EXPECT_EQ(built[0], 224 + 25);
    EXPECT_EQ(built[1], 25);
    EXPECT_EQ(built[24], 25);
    // The 12th entry is 102 MHz: (102 - 87.5) / 0.1 = 145, which is 25 + 10 × 12.
    EXPECT_EQ(built[25], 25 + 10 * 12);
}

TEST(AfMethodBCodes, DecodesAListReadBack) {
    struct Case {
        const char* what;
        Bytes codes;
        float main;
        std::vector<float> freqs;
    } cases[] = {
        {"pairs either way round", AfCodeList({229, 68, 68, 113, 35, 68}), 94.3f, {98.8f, 91.0f}},
        {"empty list", AfCodeList({224, 205, 68, 113}), 0, {}},
        {"foreign pair ignored", AfCodeList({231, 68, 10, 11, 68, 113, 35, 68}), 94.3f, {98.8f, 91.0f}},
        {"pair with a filler ignored", AfCodeList({229, 68, 68, 205, 68, 113}), 94.3f, {98.8f}},
        {"ends at the first filler pair", AfCodeList({229, 68, 205, 205, 68, 113}), 94.3f, {}},
    };
    for (const auto& c : cases) {
        AfBItem item;
        item.Descr = "kept";
        // Every slot starts at 50, so each slot the decode finds no frequency for must be cleared
        // to 0, while Descr is left alone.
        item.ListFreq.fill(50);
        ASSERT_TRUE(AfBData::DecodeCodes(c.codes, item)) << c.what;
        EXPECT_FLOAT_EQ(item.MainFreq, c.main) << c.what;
        for (std::size_t k = 0; k < 13; ++k)
            EXPECT_FLOAT_EQ(item.ListFreq[k], k < c.freqs.size() ? c.freqs[k] : 0.0f) << c.what << " " << k;
        EXPECT_EQ(item.Descr, "kept");
    }
    // Main codes 0, 206 and 250 fail and leave MainFreq as it was. A main filler 205, as in "empty
    // list", decodes instead to a main of 0.
    for (int main : {0, 206, 250}) {
        AfBItem item;
        item.MainFreq = 99;
        EXPECT_FALSE(AfBData::DecodeCodes(AfCodeList({227, main, main, 113}), item)) << main;
        EXPECT_EQ(item.MainFreq, 99);
    }
}
