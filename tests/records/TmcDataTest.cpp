// The TMC record: the "TMC" keys (file field order), the message count question with its enable,
// and the system and message payloads (line field order) on the scripted coder.
#include <gtest/gtest.h>

#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/IniManagement.h"
#include "records/RecordFiles.h"
#include "records/TmcData.h"

namespace {
// Gives message i one in-range value for each of its seven fields, so tests can use one known file
// line ("1234;056;2;On;3;Off;12;") and one known payload ("03804D21302C") for it.
void SetExample(TmcData& tmc, int16_t i) {
    tmc.SetLocation(i, 1234);
    tmc.SetEvents(i, 56);
    tmc.SetDuration(i, 2);
    tmc.SetDirection(i, true);
    tmc.SetExtent(i, 3);
    tmc.SetDiversion(i, false);
    tmc.SetRepetition(i, 12);
}
}  // namespace

// With no [TMC] section, the list holds 10 messages, indexes 0 to 9, all zero and off, and index
// 10 throws SubscriptError. SetIni then writes each message padded: Msg09 gets a four-digit
// location, a three-digit event count and its flags as Off.
TEST(TmcDataFile, WithoutTheSectionTenMessagesOfZeros) {
    RecordFiles files;
    TmcData tmc;
    ASSERT_EQ(tmc.MaxListNum(), 10);
    EXPECT_EQ(tmc.Ltn(), 0);
    EXPECT_EQ(tmc.Sid(), 0);
    EXPECT_FALSE(tmc.International() || tmc.National() || tmc.Regional() || tmc.Urban());
    EXPECT_EQ(tmc.Location(9), 0);
    EXPECT_EQ(tmc.Repetition(9), 0);
    EXPECT_THROW(tmc.Location(10), SubscriptError);
    ASSERT_TRUE(tmc.SetIni());
    EXPECT_EQ(files.key("TMC", "Msg09"), "0000;000;0;Off;0;Off;0;");
}

// MaxListNum=101 in the file makes index 100 usable. Msg101 lies beyond the list, so SetIni leaves
// it as the file has it. A location of 65535 is written with five digits despite the four-digit
// padding, and Ltn is padded to two digits. The second object, again, reads the same file back.
TEST(TmcDataFile, EveryFieldSurvivesSaveAndLoadInTheFilesOrder) {
    RecordFiles files;
    files.write("[TMC]\nMaxListNum=101\nMsg101=kept\n");
    TmcData tmc;
    ASSERT_EQ(tmc.MaxListNum(), 101);
    SetExample(tmc, 0);
    tmc.SetLocation(100, 65535);
    tmc.SetEvents(100, 2047);
    tmc.SetDuration(100, 7);
    tmc.SetExtent(100, 7);
    tmc.SetDiversion(100, true);
    tmc.SetRepetition(100, 15);
    tmc.SetLtn(5);
    tmc.SetSid(33);
    tmc.SetInternational(true);
    tmc.SetRegional(true);
    ASSERT_TRUE(tmc.SetIni());
    EXPECT_EQ(files.key("TMC", "Msg00"), "1234;056;2;On;3;Off;12;");
    EXPECT_EQ(files.key("TMC", "Msg100"), "65535;2047;7;Off;7;On;15;");
    EXPECT_EQ(files.key("TMC", "Msg101"), "kept");
    EXPECT_EQ(files.key("TMC", "Ltn"), "05");
    EXPECT_EQ(files.key("TMC", "Sid"), "33");
    EXPECT_EQ(files.key("TMC", "National"), "Off");

    TmcData again;
    EXPECT_EQ(again.Location(0), 1234);
    EXPECT_EQ(again.Events(0), 56);
    EXPECT_EQ(again.Duration(0), 2);
    EXPECT_TRUE(again.Direction(0));
    EXPECT_EQ(again.Extent(0), 3);
    EXPECT_FALSE(again.Diversion(0));
    EXPECT_EQ(again.Repetition(0), 12);
    EXPECT_EQ(again.Location(100), 65535);
    EXPECT_EQ(again.Events(100), 2047);
    EXPECT_TRUE(again.Diversion(100));
    EXPECT_EQ(again.Repetition(100), 15);
    EXPECT_EQ(again.Ltn(), 5);
    EXPECT_EQ(again.Sid(), 33);
    EXPECT_TRUE(again.International());
    EXPECT_FALSE(again.National());
    EXPECT_TRUE(again.Regional());
}

// Each key is read on its own. MaxListNum=0 gives the default 10, and Ltn keeps only six bits (200
// And 63 = 8). A Sid that is no number reads 0, and a flag is true only when written exactly On.
// Msg00 carries three fields, so the fields after them keep their zero defaults.
TEST(TmcDataFile, ValuesAreReadFieldByField) {
    RecordFiles files;
    files.write(
        "[TMC]\nLtn=70\nSid=x\nInternational=ON\nUrban=On\nMaxListNum=0\n"
        "Msg00=1234;056;2\nMsg01=9;8;7;on;6;On;5;\n");
    TmcData tmc;
    EXPECT_EQ(tmc.MaxListNum(), 10);
    EXPECT_EQ(tmc.Ltn(), 6);  // 70 And 63
    EXPECT_EQ(tmc.Sid(), 0);
    EXPECT_FALSE(tmc.International());
    EXPECT_TRUE(tmc.Urban());
    EXPECT_EQ(tmc.Location(0), 1234);
    EXPECT_EQ(tmc.Events(0), 56);
    EXPECT_EQ(tmc.Duration(0), 2);
    EXPECT_FALSE(tmc.Direction(0));
    EXPECT_EQ(tmc.Extent(0), 0);
    EXPECT_FALSE(tmc.Direction(1));  // only "On" counts
    EXPECT_TRUE(tmc.Diversion(1));
    EXPECT_EQ(tmc.Repetition(1), 5);
    tmc.SetLtn(200);
    EXPECT_EQ(tmc.Ltn(), 8);
    tmc.SetSid(64);
    EXPECT_EQ(tmc.Sid(), 0);
}

// The coder is asked for its list size (request 35) unless the link is direct and TMC Enable is
// Off, in which case the file's MaxListNum of 5 stands. The reply 14 is hexadecimal, so the size
// is 20, and SetIni writes it back in decimal.
TEST(TmcNegotiation, TheEnableCountsOnlyOnTheDirectLine) {
    struct Case {
        bool modem, tmcEnabled, asked;
        int size;
    } cases[] = {{false, true, true, 20}, {false, false, false, 5}, {true, false, true, 20}};
    for (const auto& c : cases) {
        CoderBench bench;
        WriteIni("RDS Setup", "TMC Enable", c.tmcEnabled ? "On" : "Off");
        WriteIni("TMC", "MaxListNum", "5");
        TheConfigData->GetIni();
        TheConfigData->SetSatellite(false);
        TheConfigData->Modem(Variant(c.modem));
        TheConfigData->ModemHookOn(Variant(c.modem));
        bench.coder.replyTo(Request(35, 0), Frame(35, 0, "14"));
        TmcData tmc;
        EXPECT_EQ(bench.coder.count(35), c.asked ? 1 : 0);
        EXPECT_EQ(tmc.MaxListNum(), c.size);
        ASSERT_TRUE(tmc.SetIni());
        EXPECT_EQ(ReadIni("TMC", "MaxListNum"), std::to_string(c.size));
    }
}

TEST(TmcDataCoder, SystemSettingsAndMessagesInTheLinesOrder) {
    CoderBench bench;
    // The reply 0A gives a list of 10, so the indexes 4 and 6 used below exist.
    bench.coder.replyTo(Request(35, 0), Frame(35, 0, "0A"));
    TmcData tmc;
    tmc.SetLtn(5);
    tmc.SetSid(33);
    tmc.SetInternational(true);
    tmc.SetRegional(true);
    // As the asserts pair them, system frame 33 carries Ltn and Sid as two hex digits each (5 as
    // 05, 33 as 21), then one digit per flag in the order International, National, Regional,
    // Urban.
    tmc.SetOneSystemRds();
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(33, 0, "05211010"));

    SetExample(tmc, 4);
    EXPECT_EQ(tmc.MessagePayload(4), "03804D21302C");
    tmc.SetOneRds(4);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(34, 4, "03804D21302C"));

    // The read uses the same layout: 3F is 63, 0E is 14, and 0101 sets National and Urban.
    bench.coder.reply(Frame(33, 0, "3F0E0101"));
    tmc.GetOneSystemRds();
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(tmc.Ltn(), 63);
    EXPECT_EQ(tmc.Sid(), 14);
    EXPECT_FALSE(tmc.International());
    EXPECT_TRUE(tmc.National());
    EXPECT_FALSE(tmc.Regional());
    EXPECT_TRUE(tmc.Urban());

    bench.coder.reply(Frame(34, 6, "7FFFFFF071C0"));
    tmc.GetOneRds(6);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(tmc.Events(6), 2047);
    EXPECT_EQ(tmc.Location(6), 65535);
    EXPECT_FALSE(tmc.Direction(6));
    EXPECT_EQ(tmc.Extent(6), 7);
    EXPECT_TRUE(tmc.Diversion(6));
    EXPECT_EQ(tmc.Repetition(6), 0);
    // A duration beyond its three bits, which Send would refuse, is read as 0 and said.
    EXPECT_EQ(tmc.Duration(6), 0);
    // The out-of-range duration is reported once, with the message number in two digits.
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_EQ(bench.messages()[0].text,
              "TMC: TMC message 06 of the coder holds the duration 12, which is none of 0 to 7; read as 0.");
    // Because the stored duration is now 0, sending the message passes its range check.
    tmc.SetOneRds(6);
    EXPECT_EQ(LastError, 0);
}

TEST(TmcDataCoder, FailedMalformedAndUnfitValuesChangeNothing) {
    CoderBench bench;
    bench.coder.replyTo(Request(35, 0), Frame(35, 0, "0A"));
    TmcData tmc;
    SetExample(tmc, 1);
    tmc.SetLtn(9);
    // A non-hex digit or a blank in the answer makes a malformed reply: LastError 21, and message
    // 1 keeps the values SetExample gave it.
    for (const Bytes& answer : {Frame(34, 1, "0G804D21302C"), Frame(34, 1, "0380 D21302C")}) {
        bench.coder.reply(answer);
        tmc.GetOneRds(1);
        EXPECT_EQ(LastError, 21);
    }
    bench.coder.reply(Frame(33, 0, "Z5211010"));
    tmc.GetOneSystemRds();
    EXPECT_EQ(LastError, 21);
    // A NAK with code 8 reaches LastError as 8. The checks below show that none of these failures
    // touched the stored message or Ltn.
    bench.coder.nak(8);
    tmc.GetOneRds(1);
    EXPECT_EQ(LastError, 8);
    EXPECT_EQ(tmc.MessagePayload(1), "03804D21302C");
    EXPECT_EQ(tmc.Ltn(), 9);

    // Refused by name: the message, the field, the value and the field's rule.
    struct Case {
        void (*set)(TmcData&);
        const char* message;
    } cases[] = {
        {[](TmcData& t) { t.SetEvents(1, 4096); }, "TMC: TMC message 01 event 4096 is outside 0 to 2047, nothing sent."},
        {[](TmcData& t) { t.SetEvents(1, 2048); }, "TMC: TMC message 01 event 2048 is outside 0 to 2047, nothing sent."},
        {[](TmcData& t) { t.SetEvents(1, -1); }, "TMC: TMC message 01 event -1 is outside 0 to 2047, nothing sent."},
        {[](TmcData& t) { t.SetLocation(1, 65536); },
         "TMC: TMC message 01 location 65536 is outside 0 to 65535, nothing sent."},
        {[](TmcData& t) { t.SetDuration(1, 8); }, "TMC: TMC message 01 duration 8 is outside 0 to 7, nothing sent."},
        {[](TmcData& t) { t.SetExtent(1, 200); }, "TMC: TMC message 01 extent 200 is outside 0 to 7, nothing sent."},
        {[](TmcData& t) { t.SetRepetition(1, 16); }, "TMC: TMC message 01 repetition 16 is outside 0 to 15, nothing sent."},
    };
    // Each case first restores every field of message 1, so only the field it sets is out of
    // range. The frame count taken before SetOneRds shows the refusal sends nothing, and exactly
    // one message names that field.
    for (const auto& c : cases) {
        SetExample(tmc, 1);
        c.set(tmc);
        const auto frames = bench.coder.frames.size();
        bench.messages().clear();
        tmc.SetOneRds(1);
        EXPECT_EQ(LastError, RefusedValueError);
        EXPECT_EQ(bench.coder.frames.size(), frames);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, c.message);
    }
}
