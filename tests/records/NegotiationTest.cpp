/*
 * Checks how a list's size is settled: whether the coder may be asked at all, then the order of
 * coder answer, stored count and fallback, along with the messages a load shows. A static fake
 * stands in for the coder's count read, so each case sets its answer and error, plus a hook that
 * runs in the middle of the read. Every case builds a fresh RecordFiles and resets the fake before
 * negotiating.
 */
#include <gtest/gtest.h>

#include "records/RecordBase.h"
#include "records/RecordFiles.h"

namespace {
// A list-size read the test controls.
struct FakeCount {
    static inline int calls = 0;
    static inline int16_t answer = 0;
    static inline int16_t error = 0;
    static inline std::function<void()> during;
    // Runs the hook first, then sets LastError. The count is written only when error is 0, so a
    // failed read leaves the caller's value as it was.
    static void Read(int16_t& count) {
        ++calls;
        if (during) during();
        LastError = error;
        if (error == 0) count = answer;
    }
    // Also clears the hook, so one test's file rewrite never leaks into the next.
    static void Reset(int16_t a, int16_t e) {
        calls = 0;
        answer = a;
        error = e;
        during = nullptr;
    }
};

// 50 is the size the cases expect when the stored count is empty or outside 1 to 256.
const record::ListSizeKey Key{"RT", "MaxRtNum", 50};
}  // namespace

TEST(Negotiation, CoderIsAskedOnlyWhenItCanAnswer) {
    struct Case {
        bool modem, hookOn, satellite, linkOk, enabled, asked;
    } cases[] = {
        // modem in use: only the dialled line counts (Satellite, LinkOk and the enable do not)
        {true, true, false, false, false, true},
        {true, true, true, false, true, true},
        {true, false, false, true, true, false},
        // no modem: direct link, not Satellite, LinkOk and the feature enabled
        {false, false, false, true, true, true},
        {false, true, false, true, true, true},
        {false, false, true, true, true, false},
        {false, false, false, false, true, false},
        {false, false, false, true, false, false},
    };
    // With a modem, only the hook-on flag decides; without one, the link, the enable and
    // not-satellite must all hold.
    for (const auto& c : cases) {
        RecordFiles files;
        TheConfigData->Modem(Variant(c.modem));
        TheConfigData->ModemHookOn(Variant(c.hookOn));
        TheConfigData->SetSatellite(c.satellite);
        LinkOk = c.linkOk;
        EXPECT_EQ(record::CoderCanAnswer(c.enabled), c.asked)
            << c.modem << c.hookOn << c.satellite << c.linkOk << c.enabled;
    }
}

// An answer of 0 or a failed read leaves the file's 30. A coderCount of -1 marks a coder that was
// not asked, or a failed read under MeansNoAnswer.
TEST(Negotiation, SizeComesFromCoderThenFileThenDefault) {
    struct Case {
        bool ask;
        int16_t answer, error;
        const char* stored;
        record::FailedCountRead rule;
        int16_t coderCount, size;
        const char* said;  // the load's line for the stored count ("" for none)
    } cases[] = {
        // The count of the file that the coder's answer takes the place of is saved as the answer.
        {true, 20, 0, "30", record::FailedCountRead::KeepsCount, 20, 20,
         "[RT] MaxRtNum=30: the windows take the coder's list size; loaded as 20."},
        {true, 30, 0, "30", record::FailedCountRead::KeepsCount, 30, 30, ""},
        {true, 0, 0, "30", record::FailedCountRead::KeepsCount, 0, 30, ""},
        {true, 20, 15, "30", record::FailedCountRead::KeepsCount, 0, 30, ""},   // new list: count stays 0
        {true, 20, 15, "", record::FailedCountRead::KeepsCount, 0, 50, ""},
        {true, 20, 15, "30", record::FailedCountRead::MeansNoAnswer, -1, 30, ""},
        {false, 20, 0, "30", record::FailedCountRead::KeepsCount, -1, 30, ""},
        {false, 20, 0, "0", record::FailedCountRead::KeepsCount, -1, 50,
         "[RT] MaxRtNum=0: the windows take 1 to 256; loaded as 50."},
        {true, 255, 0, "", record::FailedCountRead::KeepsCount, 255, 255, ""},
    };
    for (const auto& c : cases) {
        RecordFiles files;
        files.write(std::string("[RT]\nMaxRtNum=") + c.stored + "\n");
        // Only the negotiation's own messages are checked below.
        files.platform.dialogs.messages.clear();
        FakeCount::Reset(c.answer, c.error);
        record::ListSize list;
        EXPECT_EQ(record::NegotiateListSize(list, Key, c.ask, &FakeCount::Read, c.rule), c.size) << c.stored;
        EXPECT_EQ(FakeCount::calls, c.ask ? 1 : 0);
        EXPECT_EQ(list.coderCount, c.coderCount);
        EXPECT_EQ(list.size, c.size);
        const auto& shown = files.platform.dialogs.messages;
        if (*c.said == '\0') {
            EXPECT_TRUE(shown.empty()) << c.stored;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.stored;
            EXPECT_NE(shown[0].text.find(std::string("\n") + c.said), std::string::npos) << shown[0].text;
        }
    }
}

// The first call stores 20. A later failed read keeps it under the default rule, while
// MeansNoAnswer drops to the file's 30.
TEST(Negotiation, FailedReadAtReloadKeepsTheEarlierCoderCount) {
    RecordFiles files;
    files.write("[RT]\nMaxRtNum=30\n");
    record::ListSize list;
    FakeCount::Reset(20, 0);
    record::NegotiateListSize(list, Key, true, &FakeCount::Read);
    FakeCount::Reset(0, 15);
    EXPECT_EQ(record::NegotiateListSize(list, Key, true, &FakeCount::Read), 20);
    // The method B rule: a failed read counts as no answer.
    EXPECT_EQ(record::NegotiateListSize(list, Key, true, &FakeCount::Read, record::FailedCountRead::MeansNoAnswer), 30);
}

// The hook rewrites the file during the coder read. The answer 0 falls back to the file, and
// getting 7 shows the file is read after the coder.
TEST(Negotiation, CoderIsAskedBeforeTheStoredCountIsRead) {
    RecordFiles files;
    files.write("[RT]\nMaxRtNum=30\n");
    FakeCount::Reset(0, 0);
    FakeCount::during = [&] { files.write("[RT]\nMaxRtNum=7\n"); };
    record::ListSize list;
    EXPECT_EQ(record::NegotiateListSize(list, Key, true, &FakeCount::Read), 7);
}
