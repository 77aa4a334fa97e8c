// RT, PIN and AF records against the scripted coder: the frames they send, what they store
// from a reply, and what a failed or malformed reply leaves.
#include <gtest/gtest.h>

#include "fakes/ScriptedCoder.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/IniManagement.h"
#include "records/PinData.h"
#include "records/Records.h"
#include "records/RtData.h"

namespace {
// Two uppercase hex digits of a value from 0 to 255, high digit first: 205 gives 205 / 16 = 12,
// which is 'C', and 205 % 16 = 13, which is 'D', so "CD".
std::string Hex2(int v) {
    const char* digits = "0123456789ABCDEF";
    return {digits[v / 16], digits[v % 16]};
}
// Builds the 52-character payload of one AF list: 26 codes as hex pairs, the given codes first and
// every remaining slot filled with 205, so {226} gives "E2" followed by 25 times "CD".
std::string AfPayload(const std::vector<int>& codes) {
    std::string s;
    for (int i = 0; i < 26; ++i) s += Hex2(i < int(codes.size()) ? codes[std::size_t(i)] : 205);
    return s;
}
}  // namespace

// An RT message goes out as command 7 with the message index, then its rotation time as two
// characters, then the 64-character text; a read parses the same layout back into the text and the
// rotation time.
TEST(RtDataCoder, SendsAndReadsOneMessage) {
    CoderBench bench;
    RtData rt;
    rt.SetOne(3, std::string(64, 'A'), 7);
    rt.SetOneRds(3);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(7, 3, "07" + std::string(64, 'A')));

    // The reply text holds a byte above 127 and is padded to 64 characters in all, so Data() must
    // return it unchanged.
    const std::string text = "Read back \xC4 text" + std::string(48, ' ');
    bench.coder.replyTo(Request(7, 4), Frame(7, 4, "45" + text));
    rt.GetOneRds(4);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(rt.Data(4), text);
    EXPECT_EQ(rt.RotationTime(4), 45);

    // Rotation times of 100 and more go out with a first character beyond the digits.
    rt.SetRotationTime(5, 150);
    // Worked through: 150 has 15 tens, and '0' + 15 is '?' in ASCII, so the frame starts "?0";
    // reading "?5" back gives 15 * 10 + 5 = 155.
    rt.SetOneRds(5);
    EXPECT_EQ(bench.coder.frames.back(), Frame(7, 5, "?0" + rt.Data(5)));
    bench.coder.replyTo(Request(7, 6), Frame(7, 6, "?5" + text));
    rt.GetOneRds(6);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(rt.RotationTime(6), 155);
}

TEST(RtDataCoder, FailedReadLeavesTheMessage) {
    CoderBench bench;
    RtData rt;
    rt.SetOne(2, "kept", 9);
    // The next request is refused with code 7; GetOneRds leaves that code in LastError and keeps
    // index 2's padded text and rotation time as they were.
    bench.coder.nak(7);
    rt.GetOneRds(2);
    EXPECT_EQ(LastError, 7);
    EXPECT_EQ(rt.Data(2), "kept" + std::string(60, ' '));
    EXPECT_EQ(rt.RotationTime(2), 9);
    // An index outside the list is refused before anything goes on the line.
    const auto frames = bench.coder.frames.size();
    // MaxRtNum() is one past the last index, so it and -1 both throw SubscriptError, and the frame
    // count taken before shows that no request went out.
    EXPECT_THROW(rt.GetOneRds(rt.MaxRtNum()), SubscriptError);
    EXPECT_THROW(rt.SetOneRds(-1), SubscriptError);
    EXPECT_EQ(bench.coder.frames.size(), frames);
}

// PIN entries use command 6. The payload holds the issued flag as "00" or "01", the programme type
// as two hex digits (21 is 0x15) and the PIN code as four hex digits: 5 bits of day, 5 of hour, 6
// of minute, so 31, 23 and 59 give 11111 10111 111011, which is FDFB.
TEST(PinDataCoder, SendsAndReadsOneEntry) {
    CoderBench bench;
    PinData pin;
    DateTime t = TimeOnlyDate;
    t.hour = 23;
    t.minute = 59;
    pin.SetMonthDay(7, 31);
    pin.SetTime(7, t);
    pin.SetProgramType(7, 21);
    pin.SetIssued(7, true);
    pin.SetOneRds(7);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames.back(), Frame(6, 7, "0115FDFB"));

    // The read request for a PIN carries an extra "0" after the index; the reply decodes back to
    // the values just sent, now at index 9.
    bench.coder.replyTo(Request(6, 9, "0"), Frame(6, 9, "0115FDFB"));
    pin.GetOneRds(9);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(pin.MonthDay(9), 31);
    EXPECT_EQ(pin.Time(9).hour, 23);
    EXPECT_EQ(pin.Time(9).minute, 59);
    EXPECT_EQ(pin.ProgramType(9), 21);
    EXPECT_TRUE(pin.Issued(9));
}

// Every payload follows the same layout: 7A9E splits into 01111 01010 011110, day 15 at 10:30, and
// 2BFC into 00101 01111 111100, day 5 at 15:60, whose minute lies outside the range.
TEST(PinDataCoder, ReplyDecodingAndMalformedValues) {
    struct Case {
        std::string payload;
        int16_t error;
        int day, hour, minute, pty;
        bool issued;
        std::string said = {};
    } cases[] = {
        {"0005" + std::string("7A9E"), 0, 15, 10, 30, 5, false},
        // Hour 31, minute 63: the empty entry, day 0 and midnight, and said.
        {"0105FFFF", 0, 0, 0, 0, 5, true,
         "PIN: PIN 01 of the coder holds the time 31:63 (PIN code FFFF), which is none of 00:00 to 23:59; read as day 0, "
         "00:00."},
        // An hour of 24 and a minute of 60 the bits carry, but they are no time of day.
        {"01050E00", 0, 0, 0, 0, 5, true,
         "PIN: PIN 01 of the coder holds the time 24:00 (PIN code 0E00), which is none of 00:00 to 23:59; read as day 0, "
         "00:00."},
        {"01052BFC", 0, 0, 0, 0, 5, true,
         "PIN: PIN 01 of the coder holds the time 15:60 (PIN code 2BFC), which is none of 00:00 to 23:59; read as day 0, "
         "00:00."},
        // Programme type 32 is no PTY: read as the empty entry's, and said.
        {"0120FDFB", 0, 31, 23, 59, 0, true, "PIN: PIN 01 of the coder holds the Program Type 32, which is none of 0 to 31; read as 0."},
        // Both in one message.
        {"0120FFFF", 0, 0, 0, 0, 0, true,
         "PIN: PIN 01 of the coder holds the time 31:63 (PIN code FFFF), which is none of 00:00 to 23:59; read as day 0, "
         "00:00.\nPIN: PIN 01 of the coder holds the Program Type 32, which is none of 0 to 31; read as 0."},
    };
    for (const auto& c : cases) {
        CoderBench bench;
        PinData pin;
        // Entry 1 starts at day 3, 04:05 and PTY 6, values no case expects, so each check shows
        // the reply replaced the value instead of leaving it in place.
        DateTime t = TimeOnlyDate;
        t.hour = 4;
        t.minute = 5;
        pin.SetMonthDay(1, 3);
        pin.SetTime(1, t);
        pin.SetProgramType(1, 6);
        bench.coder.replyTo(Request(6, 1, "0"), Frame(6, 1, c.payload));
        pin.GetOneRds(1);
        EXPECT_EQ(LastError, c.error) << c.payload;
        EXPECT_EQ(pin.MonthDay(1), c.day) << c.payload;
        EXPECT_EQ(pin.Time(1).hour, c.hour) << c.payload;
        EXPECT_EQ(pin.Time(1).minute, c.minute) << c.payload;
        EXPECT_EQ(pin.ProgramType(1), c.pty) << c.payload;
        EXPECT_EQ(pin.Issued(1), c.issued) << c.payload;
        // A reply with both a bad time and a bad programme type still yields a single message, its
        // two notes joined by a newline; a clean reply yields none.
        EXPECT_EQ(bench.messages().size(), c.error || !c.said.empty() ? 1u : 0u) << c.payload;
        if (!c.said.empty() && !bench.messages().empty()) {
            EXPECT_EQ(bench.messages()[0].text, c.said);
        }
    }
}

TEST(PinDataCoder, ProgrammeTypeBeyondSixteenBitsIsNotSent) {
    CoderBench bench;
    PinData pin;
    pin.SetProgramType(0, 40000);
    // The frame count taken first shows that the refused value stops SetOneRds before anything
    // goes on the line.
    const auto frames = bench.coder.frames.size();
    pin.SetOneRds(0);
    EXPECT_EQ(bench.coder.frames.size(), frames);
    EXPECT_EQ(LastError, RefusedValueError);
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_EQ(bench.messages()[0].text.substr(0, 4), "PIN:");
}

TEST(AfADataCoder, SendsListZeroAndDecodesItBack) {
    CoderBench bench;
    AfAData af;
    af.SetFreq(0, 98.8f);
    af.SetFreq(2, 101.3f);
    bench.coder.replyTo(Request(12, 0), Frame(12, 0, "01"));  // the coder holds list 0 only
    // With only one list on the coder, the send is followed by the count request and no filling;
    // frames[0] is list 0, its set entries at their own positions after a leading code and the
    // unset entry 1 carried as 205.
    af.SetOneRds();
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.frames[0], Frame(5, 0, AfPayload({226, 113, 205, 138})));

    // A read replaces every entry from the reply, so the 98.8 and 101.3 set before are gone, and
    // indices 3 to 24 come back as 0.
    bench.coder.replyTo(Request(5, 0), Frame(5, 0, AfPayload({227, 205, 253, 113, 250, 1})));
    af.GetOneRds();
    ASSERT_EQ(LastError, 0);
    EXPECT_FLOAT_EQ(af.Freq(0), 0.0f);
    EXPECT_FLOAT_EQ(af.Freq(1), 98.825f);
    EXPECT_FLOAT_EQ(af.Freq(2), 153.0f);
    for (int i = 3; i < 25; ++i) EXPECT_EQ(af.Freq(i), 0.0f) << i;
}

TEST(AfADataCoder, ACodeBeyondItsFieldIsReadAsNoFrequencyAndAFailedReadKeepsTheEntries) {
    struct Case {
        std::string payload;
        const char* said;
    } cases[] = {
        {AfPayload({226, 250, 200}), "the LF/MF frequency code 200, which is none of 1 to 135; read as no frequency."},
        {AfPayload({226, 254, 230}), "the offset frequency code 230, which is none of 0 to 204; read as no frequency."},
    };
    // Each reply holds one code beyond the range of its field; the load turns that entry into 0,
    // keeps LastError at 0 and puts out one message that names the code and the range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        CoderBench bench;
        AfAData af;
        af.SetFreq(0, 99.0f);
        bench.coder.replyTo(Request(5, 0), Frame(5, 0, c.payload));
        af.GetOneRds();
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(af.Freq(0), 0.0f);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_NE(bench.messages()[0].text.find(std::string("AF: the coder's list holds ") + c.said), std::string::npos)
            << bench.messages()[0].text;
    }
    // A refused read, by contrast, sets LastError to the refusal's code and leaves the entry at
    // 99.0.
    CoderBench bench;
    AfAData af;
    af.SetFreq(0, 99.0f);
    bench.coder.nak(3);
    af.GetOneRds();
    EXPECT_EQ(LastError, 3);
    EXPECT_EQ(af.Freq(0), 99.0f);
}

TEST(AfADataCoder, FirstSuccessfulSendFillsTheOtherListsOnceWithPauses) {
    CoderBench bench;
    AfAData af;
    af.SetFreq(0, 98.8f);
    bench.coder.replyTo(Request(12, 0), Frame(12, 0, "10"));  // 16 lists
    // Note the fake time at which each frame reaches the coder.
    std::vector<double> times;
    // The pump runs this on each turn; it stamps the fake clock onto every frame that has arrived
    // since the turn before, so times[i] belongs to frames[i].
    bench.pump().everyTurn.push_back([&] {
        while (times.size() < bench.coder.frames.size()) times.push_back(bench.clock().t);
    });
    af.SetOneRds();
    ASSERT_EQ(LastError, 0);
    const auto& frames = bench.coder.frames;
    ASSERT_EQ(frames.size(), 17u);  // list 0, the count request, lists 1 to 15
    EXPECT_EQ(frames[1], Request(12, 0));
    for (int list = 1; list <= 15; ++list)
        EXPECT_EQ(frames[std::size_t(list + 1)], Frame(5, uint8_t(list), AfPayload({205}))) << list;
    ASSERT_EQ(times.size(), 17u);
    // The check starts at index 3 because frames[2], list 1, may follow the count request at once,
    // while each later list must come at least 0.2 of fake time after the one before it.
    for (std::size_t i = 3; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.2) << i;

    af.SetOneRds();
    EXPECT_EQ(frames.size(), 18u);  // list 0 only: the other lists are filled once per run
}

TEST(AfADataCoder, FailedFillingIsReportedAndTriedAgainAtTheNextSend) {
    CoderBench bench;
    AfAData af;
    bench.coder.replyTo(Request(12, 0), Frame(12, 0, "04"));
    bench.coder.ack().reply(Frame(12, 0, "04")).ack().nak(2);  // list 0, count, list 1, list 2 refused
    af.SetOneRds();
    EXPECT_EQ(LastError, 2);
    // Command 5 went out three times, for list 0 and lists 1 and 2; the filling stopped at the
    // refusal, so list 3 was never sent.
    EXPECT_EQ(bench.coder.count(5), 3);
    af.SetOneRds();
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.count(5), 3 + 4);  // list 0 again, then lists 1 to 3
    af.SetOneRds();
    // Once a filling has gone through, the next send goes back to list 0 alone.
    EXPECT_EQ(bench.coder.count(5), 3 + 4 + 1);
}

TEST(AfADataCoder, SatelliteFillsNinetyNineListsWithoutAsking) {
    // Built with true, the bench gives a link on which command 12 never goes out, yet 99 lists
    // follow list 0; the pauses between them add up to at least 99 * 0.2 of fake time.
    CoderBench bench(true);
    AfAData af;
    const double start = bench.clock().t;
    af.SetOneRds();
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(bench.coder.count(5), 100);
    EXPECT_EQ(bench.coder.count(12), 0);
    EXPECT_GE(bench.clock().t - start, 99 * 0.2);
}

TEST(AfADataCoder, FailedSendRunsNoFilling) {
    CoderBench bench;
    AfAData af;
    // Refusing list 0 leaves a single frame: neither the count request nor any filling follows a
    // failed send.
    bench.coder.nak(4);
    af.SetOneRds();
    EXPECT_EQ(LastError, 4);
    EXPECT_EQ(bench.coder.frames.size(), 1u);
}

TEST(AfBDataCoder, SendsAndReadsOneList) {
    CoderBench bench;
    // AfBData asks the coder for its list count when it is made, so this reply must be scripted
    // before the constructor runs; "08" is 8 lists.
    bench.coder.replyTo(Request(12, 0), Frame(12, 0, "08"));
    AfBData afb;
    ASSERT_EQ(afb.MaxAfBListNum(), 8);
    afb.SetMainFreq(2, 94.3f);
    afb.SetListFreq(2, 0, 98.8f);
    afb.SetListFreq(2, 2, 91.0f);
    afb.SetOneRds(2);
    ASSERT_EQ(LastError, 0);
    // Entries 0 and 2 were set with entry 1 empty between them; the read of list 5 below, from the
    // same payload, gives them as entries 0 and 1, so the empty entry is not carried.
    EXPECT_EQ(bench.coder.frames.back(), Frame(5, 2, AfPayload({229, 68, 68, 113, 35, 68})));

    afb.SetDescr(5, "North");
    // Every entry of list 5 is set to 100.0 first, so the zeros checked after the read show that
    // it clears what the reply does not hold, while the description stays as set.
    for (int k = 0; k < 13; ++k) afb.SetListFreq(5, int16_t(k), 100.0f);
    bench.coder.replyTo(Request(5, 5), Frame(5, 5, AfPayload({229, 68, 68, 113, 35, 68})));
    afb.GetOneRds(5);
    ASSERT_EQ(LastError, 0);
    EXPECT_FLOAT_EQ(afb.MainFreq(5), 94.3f);
    EXPECT_FLOAT_EQ(afb.ListFreq(5, 0), 98.8f);
    EXPECT_FLOAT_EQ(afb.ListFreq(5, 1), 91.0f);
    for (int k = 2; k < 13; ++k) EXPECT_EQ(afb.ListFreq(5, int16_t(k)), 0.0f);
    EXPECT_EQ(afb.Descr(5), "North");

    // A main frequency code beyond the field is read as the empty list's, and said by name.
    bench.coder.replyTo(Request(5, 6), Frame(5, 6, AfPayload({229, 230, 68})));
    afb.SetMainFreq(6, 99.0f);
    afb.SetListFreq(6, 0, 100.0f);
    afb.SetDescr(6, "South");
    // Clearing the messages first makes the single message counted after the read the one about
    // code 230.
    bench.messages().clear();
    afb.GetOneRds(6);
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(afb.MainFreq(6), 0.0f);
    EXPECT_EQ(afb.ListFreq(6, 0), 0.0f);
    EXPECT_EQ(afb.Descr(6), "South");
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_NE(bench.messages()[0].text.find("AF: AF list 06 of the coder holds the main frequency code 230, which is none "
                                            "of 1 to 204; read as none, an empty list."),
              std::string::npos)
        << bench.messages()[0].text;
}

TEST(AfBDataCoder, FailedListCountCountsAsNoAnswer) {
    CoderBench bench;
    bench.coder.replyTo(Request(12, 0), Frame(12, 0, "08"));
    AfBData afb;
    ASSERT_EQ(afb.MaxAfBListNum(), 8);
    // The refusal falls on the request made during GetIni, and the count becomes 100 in place of
    // the 8 from before.
    bench.coder.nak(5);
    afb.GetIni();
    EXPECT_EQ(afb.MaxAfBListNum(), 100);
}

TEST(RecordCreation, ListSizesAreAskedInCreationOrder) {
    CoderBench bench;
    bench.coder.replyTo(Request(12, 0), Frame(12, 0, "08"));
    bench.coder.replyTo(Request(10, 0), Frame(10, 0, "14"));
    bench.coder.replyTo(Request(11, 0), Frame(11, 0, "1F"));
    // The file asks for 40 RT messages, but the coder's answer wins: hex "14" gives 20 messages,
    // "1F" gives 31 PIN entries and "08" gives 8 AF lists.
    WriteIni("RT", "MaxRtNum", "40");
    CreateRecords();
    std::vector<int> order;
    // Only the count requests are picked out of all the frames, by the command byte at index 1, in
    // the order they were sent.
    for (const Bytes& f : bench.coder.frames)
        if (f[1] == 12 || f[1] == 10 || f[1] == 11) order.push_back(f[1]);
    EXPECT_EQ(order, (std::vector<int>{12, 10, 11}));
    EXPECT_EQ(TheAfBData->MaxAfBListNum(), 8);
    EXPECT_EQ(TheRtData->MaxRtNum(), 20);
    EXPECT_EQ(ThePinData->MaxPinNum(), 31);
    ReleaseRecords();
    EXPECT_FALSE(TheRtData);
}

TEST(RecordCreation, ShorterListsNameTheEditsTheyDrop) {
    const struct {
        const char* name;
        const char* given;  // what the file gives for the entry beyond the coder's new size (no key)
        const char* typed;  // what the operator typed into it ("": nothing)
        bool named;
    } cases[] = {
        {"text typed where the file holds one", "05;FROM THE FILE;", "TYPED IN", true},
        {"text typed where the file leaves it empty", "05;;", "TYPED IN", true},
        {"text the file holds, cleared", "05;FROM THE FILE;", " ", true},
        {"nothing typed, the file's text", "05;FROM THE FILE;", "", false},
        {"nothing typed, no text in the file", "05;;", "", false},
        {"nothing typed, no rotation time in the file", ";FROM THE FILE;", "", false},
        {"text typed where the file gives the rotation time only", "05", "TYPED IN", true},
        {"nothing typed, no key in the file", nullptr, "", false},
        {"text typed where the file has no key", nullptr, "TYPED IN", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        bench.coder.replyTo(Request(10, 0), Frame(10, 0, "03"));
        // The coder first reports 3 messages, so entry 2 exists and is loaded from Rt02 as the
        // case gives it, or from nothing when the case has no key.
        for (const char* key : {"Rt00", "Rt01"}) WriteIni("RT", key, "05;;");
        if (c.given) WriteIni("RT", "Rt02", c.given);
        TheRtData = std::make_unique<RtData>();
        ASSERT_EQ(TheRtData->MaxRtNum(), 3);
        // An empty typed string means no edit at all, while " " is an edit that blanks the text.
        if (*c.typed) TheRtData->SetData(2, c.typed);
        // The second answer shrinks the list to 2, dropping entry 2.
        bench.coder.replyTo(Request(10, 0), Frame(10, 0, "02"));
        std::vector<DroppedEdits> named;
        ReloadListSizes({FeatureRecord::Rt}, [&](const std::vector<DroppedEdits>& dropped) { named = dropped; });
        EXPECT_EQ(TheRtData->MaxRtNum(), 2);
        // Entry 2 is named as "RT 02" whenever its text differs from what the file gives it: typed
        // over, typed where the file has none, or blanked; an untouched entry is dropped silently
        // whatever the file holds.
        EXPECT_EQ(named, (c.named ? std::vector<DroppedEdits>{{FeatureRecord::Rt, {"RT 02"}}} : std::vector<DroppedEdits>{}));
        TheRtData.reset();
    }
}

// The windows keep working while the coder is asked: what they reach is the record in use, which
// takes the new size in place.
TEST(RecordCreation, TheRecordInUseStaysInUseWhileTheCoderIsAskedAgain) {
    for (const char* size : {"03", "02"}) {
        SCOPED_TRACE(size);
        CoderBench bench;
        bench.coder.replyTo(Request(10, 0), Frame(10, 0, "03"));
        TheRtData = std::make_unique<RtData>();
        const RtData* const inUse = TheRtData.get();
        bench.coder.replyTo(Request(10, 0), Frame(10, 0, size));
        // turns counts the pump turns during the reload and otherTurns the turns on which
        // TheRtData pointed elsewhere; at both sizes, the same one and a smaller one, the object
        // must stay the same and be resized in place.
        int turns = 0, otherTurns = 0;
        bench.pump().everyTurn.push_back([&] {
            ++turns;
            if (TheRtData.get() != inUse) ++otherTurns;
        });
        ReloadListSizes({FeatureRecord::Rt}, nullptr);
        bench.pump().everyTurn.clear();
        EXPECT_GT(turns, 0);
        EXPECT_EQ(otherTurns, 0);
        EXPECT_EQ(TheRtData.get(), inUse);
        EXPECT_EQ(TheRtData->MaxRtNum(), std::stoi(size));
        TheRtData.reset();
    }
}
