// A frequency of an AF list or an EON entry has one value: the channel its code stands for on the
// line. The rule for each kind of list (values on and off the channels, values with no channel),
// every channel surviving a save and a load unchanged, and a hand-edited file whose values lie off
// their channels: loaded as the channel they go out as, named in the load report, saved so, and
// opened again without a report.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "fakes/AfFrames.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/FrequencyChannels.h"
#include "records/RecordBase.h"
#include "records/RecordFiles.h"

using record::FrequencyList;

namespace {


// What goes on the line for f alone in a list of this kind: a method A list holding f as its
// first entry; a method B list of main frequency 90.0 with f as its alternative; the code of an
// EON field.
Bytes OnTheLine(FrequencyList list, float f) {
    switch (list) {
        case FrequencyList::AfA: {
            AfAData::Entries e{};
            e[0] = f;
            return AfAData::BuildCodes(e);
        }
        case FrequencyList::AfB: {
            AfBItem item;
            item.MainFreq = 90.0f;
            item.ListFreq[0] = f;
            return AfBData::BuildCodes(item);
        }
        case FrequencyList::EonFm: return Bytes{uint8_t(eon::FmCode(f))};
        case FrequencyList::EonAm: return Bytes{uint8_t(eon::LfMfCode(f))};
    }
    return {};
}

const char* Name(FrequencyList list) {
    switch (list) {
        case FrequencyList::AfA: return "method A list";
        case FrequencyList::AfB: return "method B list";
        case FrequencyList::EonFm: return "EON FM";
        case FrequencyList::EonAm: return "EON AM";
    }
    return "";
}

}  // namespace

TEST(FrequencyChannels, AValueIsKeptAsTheChannelItGoesOutAs) {
    struct Case {
        FrequencyList list;
        float value;
        std::optional<float> channel;  // nothing: its code is no channel
        Bytes line;                    // what goes out for the value (and so for its channel)
        const char* text;              // the channel as saved and shown
    } cases[] = {
        // EON fields round to the nearest step, a half to the even one.
        {FrequencyList::EonFm, 98.75f, 98.7f, {112}, "098.7"},
        {FrequencyList::EonFm, 88.75f, 88.7f, {12}, "088.7"},
        {FrequencyList::EonFm, 98.25f, 98.3f, {108}, "098.3"},
        {FrequencyList::EonFm, 98.26f, 98.3f, {108}, "098.3"},
        {FrequencyList::EonFm, 107.95f, 107.9f, {204}, "107.9"},
        {FrequencyList::EonFm, 107.97f, std::nullopt, {205}, ""},
        {FrequencyList::EonFm, 107.975f, std::nullopt, {205}, ""},
        {FrequencyList::EonFm, 98.8f, 98.8f, {113}, "098.8"},
        {FrequencyList::EonFm, 87.5f, 87.5f, {0}, "087.5"},
        {FrequencyList::EonFm, 107.9f, 107.9f, {204}, "107.9"},
        {FrequencyList::EonFm, 0.0f, 0.0f, {205}, "000.0"},
        {FrequencyList::EonAm, 160.0f, 162.0f, {2}, "162"},
        {FrequencyList::EonAm, 153.0f, 153.0f, {1}, "153"},
        {FrequencyList::EonAm, 1000.0f, 999.0f, {68}, "999"},
        {FrequencyList::EonAm, 1602.0f, 1602.0f, {135}, "1602"},
        {FrequencyList::EonAm, 300.0f, std::nullopt, {205}, ""},
        {FrequencyList::EonAm, 0.0f, 0.0f, {205}, "000"},
        // The method A list takes FM down to its 25 kHz step, LF and MF to the channel at or below.
        {FrequencyList::AfA, 98.75f, 98.75f, AfCodeList({227, 205, 254, 112}), "098.750"},
        {FrequencyList::AfA, 87.6251f, 87.625f, AfCodeList({227, 205, 253, 1}), "087.625"},
        {FrequencyList::AfA, 98.81f, 98.825f, AfCodeList({227, 205, 253, 113}), "098.825"},
        {FrequencyList::AfA, 98.88f, std::nullopt, AfCodeList({224}), ""},
        {FrequencyList::AfA, 87.5f, std::nullopt, AfCodeList({224}), ""},
        {FrequencyList::AfA, 107.975f, 107.975f, AfCodeList({227, 205, 255, 204}), "107.975"},
        {FrequencyList::AfA, 98.8f, 98.8f, AfCodeList({225, 113}), "098.800"},
        {FrequencyList::AfA, 1000.0f, 999.0f, AfCodeList({225, 250, 68}), "999"},
        {FrequencyList::AfA, 160.0f, 153.0f, AfCodeList({225, 250, 1}), "153"},
        {FrequencyList::AfA, 153.4f, 153.0f, AfCodeList({225, 250, 1}), "153"},
        {FrequencyList::AfA, 1602.0f, 1602.0f, AfCodeList({225, 250, 135}), "1602"},
        {FrequencyList::AfA, 0.0f, 0.0f, AfCodeList({224}), "000.000"},
        // The method B lists take FM down to its 100 kHz step.
        {FrequencyList::AfB, 87.65f, 87.6f, AfCodeList({227, 25, 1, 25}), "087.6"},
        {FrequencyList::AfB, 98.25f, 98.2f, AfCodeList({227, 25, 25, 107}), "098.2"},
        {FrequencyList::AfB, 107.95f, 107.9f, AfCodeList({227, 25, 25, 204}), "107.9"},
        {FrequencyList::AfB, 87.5f, std::nullopt, AfCodeList({224}), ""},
        {FrequencyList::AfB, 98.8f, 98.8f, AfCodeList({227, 25, 25, 113}), "098.8"},
        {FrequencyList::AfB, 0.0f, 0.0f, AfCodeList({224}), "000.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.list)) + " " + std::to_string(c.value));
        const std::optional<float> channel = record::FrequencyForm(c.list).Channel(c.value);
        ASSERT_EQ(channel.has_value(), c.channel.has_value());
        EXPECT_EQ(OnTheLine(c.list, c.value), c.line);
        if (!channel) continue;
        EXPECT_EQ(*channel, *c.channel);
        // The kept value goes out as the typed one did, is its own channel, and is saved as shown.
        EXPECT_EQ(OnTheLine(c.list, *channel), c.line);
        EXPECT_EQ(record::FrequencyForm(c.list).Channel(*channel), channel);
        EXPECT_EQ(record::FrequencyForm(c.list).Text(*channel), c.text);
    }
}

// Every channel of every kind of list, saved as text and read back, is the same value: the
// program's own file never holds a frequency its load would change.
TEST(FrequencyChannels, EveryChannelSavedReadsBackAsItself) {
    std::vector<std::pair<FrequencyList, float>> channels;
    for (int code = 1; code <= 204; ++code) {
        channels.push_back({FrequencyList::AfA, float(87.5 + 0.1 * code)});
        channels.push_back({FrequencyList::AfB, float(87.5 + 0.1 * code)});
    }
    for (int code = 0; code <= 204; ++code) {
        channels.push_back({FrequencyList::AfA, float(87.525 + 0.1 * code)});
        channels.push_back({FrequencyList::AfA, float(87.55 + 0.1 * code)});
        channels.push_back({FrequencyList::AfA, float(87.575 + 0.1 * code)});
        channels.push_back({FrequencyList::EonFm, eon::FmFrequency(code)});
    }
    for (int code = 1; code <= 135; ++code) {
        channels.push_back({FrequencyList::AfA, eon::LfMfFrequency(code)});
        channels.push_back({FrequencyList::EonAm, eon::LfMfFrequency(code)});
    }
    for (const auto& [list, f] : channels) {
        SCOPED_TRACE(std::string(Name(list)) + " " + std::to_string(f));
        ASSERT_EQ(record::FrequencyForm(list).Channel(f), f);
        const auto read = record::ParseSingle(record::FrequencyForm(list).Text(f));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, f);
    }
}

// A hand-edited file with values off their channels (the cases an operator met): each loads as
// the channel it goes out as, the load report names it with the value kept, the save writes that
// value, and the saved file opens again without a report and with the same codes on the line.
TEST(FrequencyChannelsFile, OffChannelValuesLoadAsTheChannelSentAndTheSavedFileOpensQuietly) {
    RecordFiles files;
    files.write(
        "[AF Method A]\nFreqList=1000;160;153.4;087.6251;098.75;\n"
        "[AF Method B]\nMaxAfBListNum=2\nList00=087.65;098.25;098.8;000.0;North\n"
        "[EON]\nMaxListNum=1\nAfMethodA0=098.75;108.0;\nAfMethodB0=088.75;098.25;098.8;;;;;;;160;\n");
    files.platform.dialogs.messages.clear();
    AfAData a;
    AfBData b;
    EonData e;
    std::string report;
    for (const ShownMessage& m : files.platform.dialogs.messages) report += m.text + "\n";
    const char* named[] = {
        "[AF Method A] FreqList field 1=1000: ", "; loaded as 999.",
        "[AF Method A] FreqList field 2=160: ", "; loaded as 153.",
        "[AF Method A] FreqList field 3=153.4: ", "; loaded as 153.",
        "[AF Method A] FreqList field 4=087.6251: ", "; loaded as 087.625.",
        "[AF Method B] List00 field 1=087.65: ", "; loaded as 087.6.",
        "[AF Method B] List00 field 2=098.25: ", "; loaded as 098.2.",
        "[EON] AfMethodA0 field 1=098.75: ", "; loaded as 098.7.",
        "[EON] AfMethodA0 field 2=108.0: ", "; loaded as 000.0.",
        "[EON] AfMethodB0 field 1=088.75: ", "; loaded as 088.7.",
        "[EON] AfMethodB0 field 2=098.25: ", "; loaded as 098.3.",
        "[EON] AfMethodB0 field 10=160: ", "; loaded as 162.",
    };
    for (std::size_t i = 0; i < std::size(named); i += 2) {
        const std::size_t at = report.find(named[i]);
        ASSERT_NE(at, std::string::npos) << named[i] << "\n" << report;
        const std::string kept = named[i + 1];
        EXPECT_EQ(report.substr(report.find('\n', at) - kept.size(), kept.size()), kept) << named[i];
    }
    // Values on their channel are not named.
    for (const char* quiet : {"FreqList field 5=", "List00 field 3=098.8"}) EXPECT_EQ(report.find(quiet), std::string::npos) << quiet;

    EXPECT_EQ(a.Freq(0), 999.0f);
    EXPECT_EQ(a.Freq(4), 98.75f);
    EXPECT_EQ(b.MainFreq(0), 87.6f);
    EXPECT_EQ(e.AfA(0, 0), 98.7f);
    EXPECT_EQ(e.AfB(0, 9), 162.0f);
    AfAData::Entries held{};
    for (int16_t i = 0; i < AfAData::EntryCount; ++i) held[std::size_t(i)] = a.Freq(i);
    EXPECT_EQ(AfAData::BuildCodes(held), AfCodeList({232, 250, 68, 250, 1, 250, 1, 205, 253, 1, 254, 112}));
    const std::string entry = e.Entry(0);
    EXPECT_EQ(entry.substr(16, 4), "70CD");          // 98.7, none
    EXPECT_EQ(entry.substr(20, 6), "0C6C71");        // 88.7, 98.3, 98.8
    EXPECT_EQ(entry.substr(38, 2), "02");            // 162 kHz

    ASSERT_TRUE(a.SetIni());
    ASSERT_TRUE(b.SetIni());
    ASSERT_TRUE(e.SetIni());
    EXPECT_EQ(files.key("AF Method A", "FreqList").substr(0, 40), "999;153;153;087.625;098.750;000.000;000.");
    EXPECT_EQ(files.key("AF Method B", "List00").substr(0, 24), "087.6;098.2;098.8;000.0;");
    EXPECT_EQ(files.key("EON", "AfMethodA0"), "098.7;000.0;");
    EXPECT_EQ(files.key("EON", "AfMethodB0"), "088.7;098.3;098.8;000.0;000.0;000.0;000.0;000.0;000.0;162;");

    // The program's own file: opened again, nothing to report and the same on the line.
    files.platform.dialogs.messages.clear();
    profile::ClearCache();
    AfAData a2;
    AfBData b2;
    EonData e2;
    EXPECT_TRUE(files.platform.dialogs.messages.empty());
    EXPECT_EQ(e2.Entry(0), entry);
    for (int16_t i = 0; i < 25; ++i) EXPECT_EQ(a2.Freq(i), a.Freq(i)) << i;
    EXPECT_EQ(b2.MainFreq(0), b.MainFreq(0));
    EXPECT_EQ(b2.ListFreq(0, 0), b.ListFreq(0, 0));
}

namespace {

// What each list says it takes comes from its code rules: the channels at the edges it names are
// carried as themselves, and the channel one step beyond each edge is not.
TEST(FrequencyChannels, WhatAListSaysItTakesIsWhatItCarries) {
    const struct {
        FrequencyList list;
        std::string takes;
        float edges[4];   // channels the list carries as themselves
        float beyond[4];  // channels one step past an edge: carried as none or as another
    } cases[] = {
        {FrequencyList::AfA,
         "0, 87.525 to 107.975 MHz on 25 kHz steps, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels",
         {87.525f, 107.975f, 153.0f, 1602.0f},
         {87.5f, 108.0f, 144.0f, 1611.0f}},
        {FrequencyList::AfB, "0 or 87.6 to 107.9 MHz on 100 kHz steps", {87.6f, 107.9f, 87.6f, 107.9f},
         {87.5f, 108.0f, 87.5f, 108.0f}},
        {FrequencyList::EonFm, "0 or 87.5 to 107.9 MHz on 100 kHz steps", {87.5f, 107.9f, 87.5f, 107.9f},
         {87.4f, 108.0f, 87.4f, 108.0f}},
        {FrequencyList::EonAm, "0, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels", {153.0f, 279.0f, 531.0f, 1602.0f},
         {144.0f, 288.0f, 522.0f, 1611.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.list));
        EXPECT_EQ(record::FrequencyForm(c.list).Takes(), c.takes);
        for (float f : c.edges) EXPECT_EQ(record::FrequencyForm(c.list).Channel(f), std::optional<float>(f)) << f;
        for (float f : c.beyond) EXPECT_NE(record::FrequencyForm(c.list).Channel(f), std::optional<float>(f)) << f;
    }
}

}  // namespace

// One reading of a frequency's text, whatever path it comes by (the file, a box, a paste): a
// decimal number with a point or a comma, blanks around it, nothing after it.
TEST(FrequencyForm, OneReadingOfAFrequencyForEveryPathAndList) {
    const struct {
        const char* text;
        std::optional<float> value;
    } parsed[] = {
        {"98.8", 98.8f}, {" 98.8 ", 98.8f}, {"98,8", 98.8f}, {"098.800", 98.8f}, {"98.", 98.0f}, {"1602", 1602.0f},
        {"107.975", 107.975f}, {"", std::nullopt}, {"98.8 MHz", std::nullopt}, {"98.7.5", std::nullopt},
        {"abc", std::nullopt}, {"98,8,0", std::nullopt},
    };
    for (const auto& p : parsed) EXPECT_EQ(record::FrequencyForm::Parse(p.text), p.value) << p.text;

    // A text taken by a list: its number, as the channel the list's codes carry for it.
    const struct {
        FrequencyList list;
        const char* text;
        std::optional<float> channel;
    } taken[] = {
        {FrequencyList::AfA, "107,975", 107.975f}, {FrequencyList::AfA, "107.98", std::nullopt},
        {FrequencyList::AfA, "108.025", std::nullopt}, {FrequencyList::AfA, "155", 153.0f},
        {FrequencyList::AfA, "98.8x", std::nullopt},   {FrequencyList::AfB, "107.95", 107.9f},
        {FrequencyList::AfB, "107.98", std::nullopt},  {FrequencyList::AfB, "87.55", std::nullopt},
        {FrequencyList::EonFm, "107.95", 107.9f},      {FrequencyList::EonFm, "107.96", std::nullopt},
        {FrequencyList::EonFm, "87.5", 87.5f},         {FrequencyList::EonAm, "160", 162.0f},
        {FrequencyList::EonAm, "0", 0.0f},
    };
    for (const auto& t : taken)
        EXPECT_EQ(record::FrequencyForm(t.list).Take(t.text), t.channel) << Name(t.list) << " " << t.text;
}

// The FM band of each list is that of its code rules: code 0 is 87.5 MHz, code 204 107.9 MHz, and
// a method A offset prefix carries up to 75 kHz above a code's channel. The records' own band
// getters say the same.
TEST(FrequencyForm, TheBandIsThatOfTheCodeRules) {
    const struct {
        FrequencyList list;
        float low, high, top;
    } bands[] = {
        {FrequencyList::AfA, 87.5f, 107.975f, 107.9f},
        {FrequencyList::AfB, 87.6f, 107.975f, 107.9f},
        {FrequencyList::EonFm, 87.5f, 107.975f, 107.9f},
        {FrequencyList::EonAm, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& b : bands) {
        SCOPED_TRACE(Name(b.list));
        const record::FrequencyForm form(b.list);
        EXPECT_EQ(form.FmLow(), b.low);
        EXPECT_EQ(form.FmHigh(), b.high);
        EXPECT_EQ(form.FmTopChannel(), b.top);
    }
    EXPECT_EQ(AfAData::GetMinFreq(), 87.5f);
    EXPECT_EQ(AfAData::GetMaxFreq(), 107.975f);
    EXPECT_EQ(AfBData::GetMinFreq(), 87.5f);
    EXPECT_EQ(AfBData::GetMaxFreq(), 107.9f);
    EXPECT_TRUE(AfAData::IsFmFreq(107.975f));
    EXPECT_FALSE(AfAData::IsFmFreq(107.976f));
    // Every offset step of every code the rule takes is the frequency the list has always carried
    // for it: 87.525 + 0.1 c, 87.55 + 0.1 c, 87.575 + 0.1 c, in double and then single precision.
    for (long c = 0; c <= 204; ++c) {
        EXPECT_EQ(record::FmStepOfCode(c, 1), float(87.525 + 0.1 * double(c))) << c;
        EXPECT_EQ(record::FmStepOfCode(c, 2), float(87.55 + 0.1 * double(c))) << c;
        EXPECT_EQ(record::FmStepOfCode(c, 3), float(87.575 + 0.1 * double(c))) << c;
    }
}
