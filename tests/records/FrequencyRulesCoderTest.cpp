// A frequency beyond what its list's codes take is refused by every path with the list's one
// "what it takes" text: the method A list's offset entries above the band, the load, and the send
// of an entry set otherwise.
#include <gtest/gtest.h>

#include <string>

#include "fakes/AfFrames.h"
#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/AfAData.h"
#include "records/EonData.h"
#include "records/FrequencyChannels.h"
#include "records/RecordFiles.h"

namespace {
const std::string AfATakes =
    "0, 87.525 to 107.975 MHz on 25 kHz steps, or 153 to 279 or 531 to 1602 kHz on 9 kHz channels";
}

// An offset entry on a code beyond the FM code rule (108.025 is code 205 and 25 kHz): the box's
// reading takes none, the list carries no prefix for it, and a send of it set otherwise is refused
// by name, nothing written.
TEST(FrequencyRules, AnOffsetEntryBeyondTheCodeRuleIsTakenByNoPath) {
    for (const char* text : {"108.025", "108.05", "108.075", "107.98"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(record::AfAFrequency.Take(text));
        const float f = *record::FrequencyForm::Parse(text);
        AfAData::Entries e{};
        e[0] = f;
        EXPECT_EQ(AfAData::BuildCodes(e), AfCodeList({224}));
        EXPECT_FALSE(AfAData::Channel(f));

        CoderBench bench;
        AfAData a;
        a.SetFreq(0, f);
        bench.coder.frames.clear();
        bench.messages().clear();
        a.SetOneRds();
        EXPECT_EQ(LastError, RefusedValueError);
        EXPECT_TRUE(bench.coder.frames.empty());
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, "AF: AF method A entry 00 frequency " + record::FixedPicture(f, 0, 3) +
                                                " is none of " + AfATakes + ", nothing sent.");
    }
}

// The load names it with what the list takes and loads none in its place.
TEST(FrequencyRules, TheLoadOfAnOffsetBeyondTheCodeRuleNamesWhatTheListTakes) {
    RecordFiles files;
    files.write("[AF Method A]\nFreqList=108.025;098.800;\n");
    files.platform.dialogs.messages.clear();
    AfAData a;
    EXPECT_EQ(a.Freq(0), 0.0f);
    EXPECT_EQ(a.Freq(1), 98.8f);
    std::string report;
    for (const ShownMessage& m : files.platform.dialogs.messages) report += m.text + "\n";
    EXPECT_NE(report.find("[AF Method A] FreqList field 1=108.025: the windows take " + AfATakes +
                          "; loaded as 000.000."),
              std::string::npos)
        << report;
}

// An EON frequency without a code its rule takes (set otherwise than by the load or the tab) is
// refused by name, not sent as "none".
TEST(FrequencyRules, AnEonFrequencyWithoutACodeIsRefusedByName) {
    CoderBench bench;
    bench.coder.replyTo(Request(21, 0), Frame(21, 0, "0A"));
    const struct {
        void (*set)(EonData&);
        const char* message;
    } cases[] = {
        {[](EonData& e) { e.SetAfA(107.97f, 0, 1); },
         "EON: EON network 0 method A frequency 1 107.970 is none of 0 or 87.5 to 107.9 MHz on 100 kHz steps, nothing "
         "sent."},
        {[](EonData& e) { e.SetAfB(300.0f, 0, 9); },
         "EON: EON network 0 method B frequency 9 300.000 is none of 0, or 153 to 279 or 531 to 1602 kHz on 9 kHz "
         "channels, nothing sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EonData eon;
        c.set(eon);
        bench.coder.frames.clear();
        bench.messages().clear();
        eon.SetOneRds(0);
        EXPECT_EQ(LastError, RefusedValueError);
        EXPECT_TRUE(bench.coder.frames.empty());
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, c.message);
    }
}
