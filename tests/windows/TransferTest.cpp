// The whole-configuration transfer of the connection window (Read Config, Send Config, Send
// Burst Config) on the fake coder: the order of the features, the stop rules, the PSN pages and
// plan, the clock time, the burst passes and a cancel.
#include "windows/ConnectionBench.h"

#include "link/LinkState.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/IhData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/RtData.h"
#include "records/TmcData.h"
#include "windows/common/SerialCommunicationForm.h"
#include "windows/main/ConfigTransfer.h"

namespace {

using TransferTest = ConnectionBench;

enum class Command { Read, Send, Burst };

void RunCommand(ConnectionForm* form, Command command) {
    switch (command) {
        case Command::Read: form->readConfig(); break;
        case Command::Send: form->sendConfig(); break;
        case Command::Burst: form->sendBurstConfig(); break;
    }
}

TEST_F(TransferTest, FeaturesGoInTheirFixedOrder) {
    struct Case {
        const char* name;
        Command command;
        bool pages;
        std::initializer_list<Preset> presets;
        std::vector<int> runs;
        std::map<int, int> counts;
    } cases[] = {
        {"send, every feature",
         Command::Send,
         true,
         {Psn, Rt, Pin, Af, Tdc, Ih, Pi, Ct, Tp, Di, Ecc, Lic, Li, Eon, Ptyn, Tmc},
         {28, 31, 7, 6, 5, 17, 1, 16, 2, 4, 25, 26, 27, 22, 23, 33, 34},
         {{28, 9}, {31, 2}, {7, 3}, {6, 2}, {5, 2}, {17, 131}, {1, 1}, {16, 1}, {2, 1}, {4, 1}, {25, 1}, {26, 1},
          {27, 1}, {22, 2}, {23, 32}, {33, 1}, {34, 2}}},
        {"read, the in-house pages too",
         Command::Read,
         true,
         {Tmc, Ptyn, Eon, Li, Lic, Ecc, Di, Tp, Ct, Pi, Ih, Pin, Rt, Psn},
         {28, 31, 7, 6, 18, 1, 16, 2, 4, 25, 26, 27, 22, 23, 33, 34},
         {{28, 9}, {31, 2}, {7, 3}, {6, 2}, {18, 3 * 17}, {1, 1}, {16, 1}, {2, 1}, {4, 1}, {25, 1}, {26, 1}, {27, 1},
          {22, 2}, {23, 32}, {33, 1}, {34, 2}}},
        {"the sends leave the in-house pages out", Command::Send, true, {Ih}, {}, {}},
        {"read, in-house pages only", Command::Read, true, {Ih}, {18}, {{18, 3 * 17}}},
        {"no preset: nothing on the line", Command::Send, true, {}, {}, {}},
        {"PSN as one list", Command::Send, false, {Psn, Rt}, {3, 7}, {{3, 3}, {7, 3}}},
        {"PSN list read", Command::Read, false, {Psn}, {3}, {{3, 3}}},
    };
    start();
    ConnectionForm* form = openConnection();
    ASSERT_TRUE(form);
    TheConfigData->SetAfMethodA(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecorded();
        Presets(c.presets);
        TheConfigData->SetPsnPageEnable(c.pages);
        reader = c.command == Command::Read;
        RunCommand(form, c.command);
        EXPECT_EQ(codeRuns(), c.runs);
        EXPECT_EQ(codeCounts(), c.counts);
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{});
        EXPECT_TRUE(form->isEnabled());
        EXPECT_FALSE(TheSerialCommunicationForm);
    }
    // What Read Config read is in the records.
    EXPECT_EQ(TheRtData->Data(2), std::string(64, 'R'));
    EXPECT_EQ(ThePsnPageData->Data(2, 2), "PAGENAME");
    EXPECT_EQ(ThePtynData->Ptyn(31), "ROCK    ");
    EXPECT_EQ(TheIhData->RotationTime(2), 12);
}

TEST_F(TransferTest, PsnPagesAndPlanFollowTheirOwnRule) {
    struct Case {
        const char* name;
        Command command;
        bool planEnabled;
        int failPage, failName;       // -1: no failure
        std::vector<int> namesPerPage;  // frames of each page, in order
        int planEntries;                // -1: every entry of the plan
        int rtItems;                    // RT comes after PSN
    } cases[] = {
        {"send: a failing page ends only that page", Command::Send, true, 1, 0, {3, 1, 3}, 2, 3},
        {"read: a failing page ends the pages, the plan still runs", Command::Read, true, 1, 0, {3, 1}, 2, 3},
        {"read: plan disabled, the failure ends the walk", Command::Read, false, 1, 1, {3, 2}, 0, 0},
        {"send: failing last page, plan disabled", Command::Send, false, 2, 2, {3, 3, 3}, 0, 0},
        {"send: plan disabled", Command::Send, false, -1, -1, {3, 3, 3}, 0, 3},
        {"burst pass: the plan is sent although disabled", Command::Burst, false, -1, -1, {3, 3, 3}, -1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        config("RDS Setup", "PSN Plan Enable", c.planEnabled ? "On" : "Off");
        start();
        ConnectionForm* form = openConnection();
        ASSERT_TRUE(form);
        Presets({Psn, Rt});
        reader = c.command == Command::Read;
        failWhen = [&c](const Bytes& f) {
            return f[0] == STX && f[1] == 28 && PageOf(f) == c.failPage && f[2] == c.failName;
        };
        if (c.command == Command::Burst) {
            // One pass of the burst (the passes are another test).
            RunCoderOperation(form, CoderOp::Send, [] { RunConfigWalk(TransferKind::Burst); });
        } else {
            RunCommand(form, c.command);
        }
        std::vector<int> perPage;
        for (const Bytes& f : coder.frames)
            if (f[1] == 28) {
                const int page = PageOf(f);
                if (int(perPage.size()) <= page) perPage.resize(std::size_t(page + 1));
                ++perPage[std::size_t(page)];
            }
        EXPECT_EQ(perPage, c.namesPerPage);
        EXPECT_EQ(codeCounts()[31], c.planEntries < 0 ? ThePsnPageData->MaxPsnPlanNum() : c.planEntries);
        EXPECT_EQ(codeCounts()[7], c.rtItems);
        EXPECT_EQ(platform.dialogs.messages.size(), c.failPage < 0 ? 0u : 1u);
    }
}

// The AF step moves the method A list once, or every method B list.
TEST_F(TransferTest, AfMovesTheMethodAListOnceOrEveryMethodBList) {
    struct Case {
        bool methodA;
        int requests;
    } cases[] = {{true, 1}, {false, 2}};
    start();
    ConnectionForm* form = openConnection();
    Presets({Af, Pi});
    reader = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.methodA ? "method A" : "method B");
        clearRecorded();
        (c.methodA ? form->afAOption : form->afBOption)->click();
        form->readConfig();
        EXPECT_EQ(codeRuns(), (std::vector<int>{5, 1}));
        EXPECT_EQ(codeCounts()[5], c.requests);
        EXPECT_EQ(coder.frames[0][2], 0);
        EXPECT_EQ(LastError, 0);
        EXPECT_TRUE(messageTexts().empty());
    }
    EXPECT_NEAR(TheAfAData->Freq(0), 87.6f, 0.01f);
}

// The AF lists go out by the coder's frame rules, which can carry less than the AF tabs show: a
// method B list with a main frequency and no alternative yet goes out as the empty list, and the
// method A list, sent in the order it stands, loses the entries its 25 codes have no room for.
// Send Config and Send Burst Config say so in one message at their end, naming each item once,
// and the walk goes on.
TEST_F(TransferTest, TheSendsNameEveryItemTheyCarryWithLessThanTheWindowShowsOnceAtTheEnd) {
    // Method B: list 00 a main frequency alone, list 01 whole.
    config("AF Method B", "List00", "087.6;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;");
    config("AF Method B", "List01", "098.0;088.1;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;000.0;BUSY");
    // Method A: one-code and offset entries alternating. Arranged (as the AF tab sends it), the
    // fifteen fit; in this order each offset entry after the first needs a filler to put its
    // prefix on an even place, and the last two find no room.
    config("AF Method A", "FreqList",
           "88.0;88.125;89.0;89.125;90.0;90.125;91.0;91.125;92.0;92.125;93.0;93.125;94.0;94.125;95.125;0;0;0;0;0;0;0;0;0;0");
    const std::string methodB =
        "rdsdesk|AF list 00 went out empty: a list is sent only with a valid main frequency and at least one valid "
        "alternative frequency.";
    const std::string methodA =
        "rdsdesk|AF method A entries 13, 14 were not sent: in the order the list stands, its 25 codes have no room for "
        "them (an offset, LF or MF frequency takes two, its prefix at an even place). Send on the AF Method A tab puts "
        "the list in an order that carries every entry.";
    struct Case {
        const char* name;
        Command command;
        bool methodA;
        int afFrames;
        std::string said;
    } cases[] = {
        {"Send Config, method B", Command::Send, false, 2, methodB},
        {"Send Burst Config, method B", Command::Burst, false, 3 * 2, methodB},
        {"Send Config, method A", Command::Send, true, 1 + 1, methodA},  // list 1 cleared after list 0
        {"Send Burst Config, method A", Command::Burst, true, 3, methodA},  // cleared once a run
    };
    start();
    ASSERT_EQ(platform.dialogs.messages.size(), 0u);
    ConnectionForm* form = openConnection();
    ASSERT_TRUE(form);
    TheConfigData->SetBurst(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecorded();
        (c.methodA ? form->afAOption : form->afBOption)->click();
        Presets({Af, Rt});
        // The coder answers the question for its number of lists, which the first method A send
        // asks before it clears the others.
        coder.replyTo(Request(12, 0), Frame(12, 0, "02"));
        RunCommand(form, c.command);
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(codeCounts()[5], c.afFrames);
        EXPECT_EQ(codeCounts()[7], c.command == Command::Burst ? 3 * 3 : 3) << "the walk went on after AF";
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.said});
        if (!c.methodA) {
            // The empty list's frame, as the coder's rule has it: count 224 (E0), fillers (CD).
            const Bytes* list0 = firstFrameOf(5);
            ASSERT_TRUE(list0);
            EXPECT_EQ(std::string(list0->begin() + 3, list0->begin() + 9), "E0CDCD");
        }
    }
    // Nothing is said where the lists go out whole.
    TheAfBData->SetListFreq(0, 0, 99.1f);
    form->afBOption->click();
    clearRecorded();
    form->sendConfig();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
}

TEST_F(TransferTest, AFailingItemEndsItsFeatureAndTheWalk) {
    struct Case {
        const char* name;
        Command command;
        std::initializer_list<Preset> presets;
        int failCode, failSub;
        std::map<int, int> counts;
        int lastError;
    } cases[] = {
        {"third RT of three", Command::Send, {Rt, Pin, Pi}, 7, 2, {{7, 3}}, 5},
        {"second RT", Command::Read, {Rt, Pin, Pi}, 7, 1, {{7, 2}}, 5},
        {"PI stops what follows", Command::Send, {Pi, Ct, Tp}, 1, 0, {{1, 1}}, 5},
        {"TMC system item: the messages follow", Command::Send, {Tmc}, 33, 0, {{33, 1}, {34, 2}}, 0},
        {"TMC system item read: the messages are read", Command::Read, {Tmc}, 33, 0, {{33, 1}, {34, 2}}, 0},
        {"first PTYN", Command::Send, {Ptyn, Tmc}, 23, 0, {{23, 1}}, 5},
    };
    start();
    ConnectionForm* form = openConnection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecorded();
        Presets(c.presets);
        reader = c.command == Command::Read;
        failWhen = [&c](const Bytes& f) { return f[0] == STX && f[1] == c.failCode && f[2] == c.failSub; };
        RunCommand(form, c.command);
        EXPECT_EQ(codeCounts(), c.counts);
        EXPECT_EQ(LastError, c.lastError);
        EXPECT_EQ(platform.dialogs.messages.size(), 1u);
    }
}

// A walk stopped by an item says, in the failure's one message, where the list stopped, the items
// it did not reach and the features it did not start (three radiotexts, two programme items).
TEST_F(TransferTest, AStoppedWalkNamesTheItemsAndFeaturesItDidNotReachInTheFailuresMessage) {
    struct Case {
        const char* name;
        Command command;
        std::initializer_list<Preset> presets;
        int failCode, failSub;
        const char* message;
    } cases[] = {
        {"read, second RT", Command::Read, {Rt, Pin, Pi, Eon}, 7, 1,
         "RT: [RDS] stop bits were wrong \n"
         "The read stopped at RT 01; RT 02 was not read and shows what it held.\n"
         "PIN, PI and EON were not read and show what they held."},
        {"send, last RT", Command::Send, {Rt, Pin}, 7, 2,
         "RT: [RDS] stop bits were wrong \n"
         "The send stopped at RT 02, the list's last item.\n"
         "PIN was not sent."},
        {"send, PI", Command::Send, {Pi, Ct, Tp}, 1, 0,
         "PI: [RDS] stop bits were wrong \n"
         "CT and TP were not sent."},
        {"burst, first RT of the first pass", Command::Burst, {Rt, Pin}, 7, 0,
         "RT: [RDS] stop bits were wrong \n"
         "The send stopped at RT 00; RT 01 to 02 were not sent.\n"
         "PIN was not sent.\n"
         "The burst stopped in pass 1 of 3; passes 2 to 3 were not sent."},
    };
    start();
    ConnectionForm* form = openConnection();
    TheConfigData->SetBurst(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecorded();
        Presets(c.presets);
        reader = c.command == Command::Read;
        failWhen = [&c](const Bytes& f) { return f[0] == STX && f[1] == c.failCode && f[2] == c.failSub; };
        RunCommand(form, c.command);
        ASSERT_EQ(platform.dialogs.messages.size(), 1u);
        EXPECT_EQ(platform.dialogs.messages[0].text, c.message);
    }
}

TEST_F(TransferTest, WithoutAUsableLinkTheStationSettingsSendNothingAndSaySo) {
    start();
    ConnectionForm* form = openConnection();
    LinkOk = false;
    Presets({Pi, Ct, Tp, Di, Ecc, Lic});
    form->sendConfig();
    EXPECT_TRUE(coder.frames.empty());
    // The first station value fails with the link's error 13 and its one message: the walk ends there.
    EXPECT_EQ(LastError, 13);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_EQ(platform.dialogs.messages[0].text.substr(0, 3), "PI:");
    // A record item fails the same way.
    platform.dialogs.messages.clear();
    Presets({Rt, Pi});
    form->sendConfig();
    EXPECT_TRUE(coder.frames.empty());
    EXPECT_EQ(LastError, 13);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
}

TEST_F(TransferTest, SendConfigSetsTheClockFromThePcTheBurstSendsTheStoredOne) {
    start();
    ConnectionForm* form = openConnection();
    Presets({Ct});
    const DateTime stored{2020, 2, 3, 4, 5, 6};
    const DateTime pc{2027, 3, 4, 21, 22, 23};  // a Thursday
    platform.clock.wall = pc;
    struct Case {
        Command command;
        DateTime expected;
        int weekday;
    } cases[] = {{Command::Burst, stored, 1}, {Command::Send, pc, 4}};
    for (const auto& c : cases) {
        TheConfigData->SetDateValue(stored);
        TheConfigData->SetDayOfWeek(1);
        clearRecorded();
        TheConfigData->SetBurst(2);
        RunCommand(form, c.command);
        EXPECT_EQ(TheConfigData->DateValue(), c.expected);
        EXPECT_EQ(TheConfigData->DayOfWeek(), c.weekday);
        EXPECT_EQ(codeCounts()[16], c.command == Command::Burst ? 3 : 1);
        // Every clock-time frame carried the clock time that is stored afterwards.
        const Bytes first = coder.frames.front();
        for (const Bytes& f : coder.frames) EXPECT_EQ(f, first);
    }
}

TEST_F(TransferTest, BurstRunsOneMorePassThanTheCountAndStopsAfterAFailedPass) {
    start();
    ConnectionForm* form = openConnection();
    Presets({Rt, Pin});
    struct Case {
        int burst;
        int failAtFrame;  // -1: none
        int frames;
        int lastError;
    } cases[] = {{2, -1, 3 * 5, 0}, {3, -1, 4 * 5, 0}, {2, 6, 7, 5}, {2, 0, 1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.burst * 100 + c.failAtFrame);
        clearRecorded();
        TheConfigData->SetBurst(int16_t(c.burst));
        failWhen = [this, &c](const Bytes&) { return int(coder.frames.size()) == c.failAtFrame; };
        form->sendBurstConfig();
        EXPECT_EQ(int(coder.frames.size()), c.frames);
        EXPECT_EQ(LastError, c.lastError);
    }
    failWhen = nullptr;
    // In Satellite mode, with an address sent, the burst button is the one that is enabled.
    TheConfigData->SetSatellite(true);
    AddressSent = true;
    form->close();
    form = openConnection();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->sendBurstConfigButton->isEnabled());
    clearRecorded();
    TheConfigData->SetBurst(3);
    form->sendBurstConfigButton->click();
    EXPECT_EQ(int(coder.frames.size()), 4 * 5);
}

// A cancel ends the whole transfer, also in page mode, where a failing page alone would let the
// sends go on with the next page and the plan, and in the TMC step, where a failing system item
// is followed by the messages.
TEST_F(TransferTest, ACancelEndsTheWholeTransfer) {
    struct Case {
        const char* name;
        Command command;
        std::initializer_list<Preset> presets;
        int cancelCode, cancelAfterFrames;
        int frames;
    } cases[] = {
        {"send, first page", Command::Send, {Psn, Rt}, 28, 2, 2},
        {"read, first page", Command::Read, {Psn, Rt}, 28, 2, 2},
        {"burst, last page", Command::Burst, {Psn, Rt}, 28, 8, 8},
        {"send, TMC system item", Command::Send, {Tmc}, 33, 1, 1},
    };
    start();
    ConnectionForm* form = openConnection();
    TheConfigData->SetBurst(2);
    platform.pump.step = 0.001;  // the Cancel comes before the coder's answer
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecorded();
        Presets(c.presets);
        reader = c.command == Command::Read;
        // The operator presses Cancel while the coder has not yet answered that frame.
        failWhen = [this, &c](const Bytes& f) {
            if (f[0] == STX && f[1] == c.cancelCode && int(coder.frames.size()) + 1 == c.cancelAfterFrames)
                AbortRequest = true;
            return false;
        };
        RunCommand(form, c.command);
        EXPECT_EQ(int(coder.frames.size()), c.frames);
        EXPECT_EQ(LastError, 28);
        EXPECT_TRUE(platform.dialogs.messages.empty());
        EXPECT_TRUE(form->isEnabled());
        failWhen = nullptr;
        AbortRequest = false;
    }
}

}  // namespace
