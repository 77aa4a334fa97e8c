// The send and read procedures around the frames: retries, reports, silent reads, refused
// values, malformed replies, all-or-nothing out-arguments.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/FrameExchange.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"

namespace {
// Builds the dialog text a report is expected to show: the label, a colon, then the 28-character
// error text. Message(12, "ENQ") gives "ENQ:" followed by the padded serial-timeout text that
// CommandTableTest checks.
std::string Message(int16_t code, const std::string& label) { return label + ":" + ErrorText(code); }
}  // namespace

// What a read leaves after each coder behaviour: error, number of requests, message, and the
// out-argument unchanged unless the read succeeded.
TEST(CommandProcedure, ReadOutcomes) {
    // One read scenario. script primes the coder's answers and read runs the procedure under test.
    // The remaining fields give the expected error, the number of frames written and whether one
    // dialog appears.
    struct Case {
        const char* name;
        std::function<void(ScriptedCoder&)> script;
        std::function<void(int16_t&)> read;
        const char* label;
        int16_t error;
        int requests;
        bool message;
        // The message when it is not the link error's under the label.
        const char* said = nullptr;
    };
    // Wrapping each read in a lambda of one signature lets a single table drive procedures whose
    // retry and reporting rules differ.
    auto rtNum = [](int16_t& n) { ReadRtNum(n); };   // silent
    auto afNum = [](int16_t& n) { ReadAfNum(n); };   // reports everything
    auto ihNum = [](int16_t& n) { ReadIhNum(n); };   // one attempt
    // Frame wraps the text in STX, code, index, ETX and check byte, so two digits give 7 bytes.
    // The table gives code 2 a size of 6, so the size check ends the read with 21.
    const Bytes otherSize = Frame(2, 0, "1F");  // 7 bytes, but code 2 has 6
    // Read into the 7-byte reply of a count read, this 8-byte frame puts '0' where ETX belongs and
    // ETX where the check byte belongs. That ends with 21, like a reply without ETX.
    const Bytes etxMisplaced = Frame(10, 0, "1F0");
    Bytes badCheck = Frame(12, 0, "1F");
    // Flipping the lowest bit of the check byte breaks the XOR check, which ends at 16 as in the
    // reply-wait tests.
    badCheck.back() ^= 1;
    // Requests count the frames written. A read that retries after reply time-outs writes three;
    // every ending that is not retried writes one.
    const Case cases[] = {
        {"two time-outs, then the reply", [&](ScriptedCoder& c) { c.ack().ack().reply(Frame(12, 0, "1F")); },
         afNum, "AFnum", 0, 3, false},
        {"three time-outs are reported", [](ScriptedCoder& c) { c.ack().ack().ack(); }, afNum, "AFnum", 15, 3, true},
        {"three time-outs of a silent read", [](ScriptedCoder& c) { c.ack().ack().ack(); }, rtNum, "RTnum", 15, 3, false},
        {"page count: one attempt", [](ScriptedCoder& c) { c.ack(); }, ihNum, "IHnum", 15, 1, true},
        {"NAK 7 is not retried", [](ScriptedCoder& c) { c.nak(7); }, afNum, "AFnum", 7, 1, true},
        {"NAK 7 in a silent read is reported", [](ScriptedCoder& c) { c.nak(7); }, rtNum, "RTnum", 7, 1, true},
        {"no acknowledgement", [](ScriptedCoder& c) { c.silence(); }, rtNum, "RTnum", 12, 1, true},
        {"wrong check byte is not retried", [&](ScriptedCoder& c) { c.reply(badCheck); }, afNum, "AFnum", 16, 1, true},
        {"code of another size", [&](ScriptedCoder& c) { c.reply(otherSize); }, afNum, "AFnum", 21, 1, true},
        {"code of another size, silent", [&](ScriptedCoder& c) { c.reply(otherSize); }, rtNum, "RTnum", 21, 1, false},
        {"ETX out of place is reported even by a silent read", [&](ScriptedCoder& c) { c.reply(etxMisplaced); },
         rtNum, "RTnum", 21, 1, true},
        {"unknown code, silent", [&](ScriptedCoder& c) { c.reply(Frame(40, 0, "1F")); }, rtNum, "RTnum", 18, 1, false},
        // The reply is not taken, as one of a wrong size, but named for what it holds.
        {"not hex digits", [](ScriptedCoder& c) { c.reply(Frame(12, 0, "1G")); }, afNum, "AFnum", 21, 1, true,
         "AFnum: the coder holds the list size \"1G\", which is no number; nothing is read."},
        {"not hex digits, silent", [](ScriptedCoder& c) { c.reply(Frame(10, 0, " F")); }, rtNum, "RTnum", 21, 1, false},
        {"reply of another command of the same size", [](ScriptedCoder& c) { c.reply(Frame(20, 9, "1F")); }, afNum,
         "AFnum", 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench per case keeps the writes and messages of earlier cases out of the counts.
        CoderBench bench;
        c.script(bench.coder);
        // 77 is a sentinel. Every successful reply here carries "1F", which reads as 31, so the
        // value shows whether the out-argument was written.
        int16_t count = 77;
        c.read(count);
        EXPECT_EQ(LastError, c.error);
        EXPECT_EQ(int(bench.port.writes.size()), c.requests);
        // All-or-nothing: only a read that ends with 0 may change count, and then only to 31. The
        // case with code 20 in the reply ends with 0 because its size matches.
        EXPECT_EQ(count, c.error == 0 ? 31 : 77);
        if (c.message) {
            ASSERT_EQ(bench.messages().size(), 1u);
            // said replaces the standard text for the case whose reply holds no number.
            EXPECT_EQ(bench.messages()[0].text, c.said ? std::string(c.said) : Message(c.error, c.label));
            // Every report of these reads carries the same dialog title.
            EXPECT_EQ(bench.messages()[0].title, "Serial Management");
        } else {
            EXPECT_TRUE(bench.messages().empty());
        }
    }
}

// The acknowledgement comes at 0.1 s, so a cancel at 0.005 s falls in the acknowledgement wait and
// one at 0.5 s in the reply wait. Both end at 28 with AbortRequest cleared. No dialog appears,
// since 28 is never shown, and a single frame is written, so a cancel is not retried.
TEST(CommandProcedure, CancelEndsWithoutAMessage) {
    for (double at : {0.005, 0.5}) {  // in the acknowledgement wait, in the reply wait
        SCOPED_TRACE(at);
        CoderBench bench;
        bench.coder.ack(0.1);
        bench.pump().after(at, [] { AbortRequest = true; });
        bool ta = false;
        ReadTa(ta);
        EXPECT_EQ(LastError, 28);
        EXPECT_FALSE(AbortRequest);
        EXPECT_TRUE(bench.messages().empty());
        EXPECT_EQ(bench.port.writes.size(), 1u);
    }
}

// On NAK 3 the send reports once under its label "RT" and writes only one frame, so a NAK is not
// retried.
TEST(CommandProcedure, SendReportsOnceWithItsLabel) {
    CoderBench bench;
    bench.coder.nak(3);
    SendRt(1, 5, std::string(64, 'x'));
    EXPECT_EQ(LastError, 3);
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_EQ(bench.messages()[0].text, Message(3, "RT"));
    EXPECT_EQ(bench.port.writes.size(), 1u);
}

// AddressSent follows the last address frame. It is set after an acknowledged frame and cleared
// when the coder answers NAK 11, which is also reported once as "Address".
TEST(CommandProcedure, AddressSentFollowsTheAddressFrame) {
    {
        CoderBench bench;
        // No answer is scripted here, and the send succeeds, so the bench's coder acknowledges on
        // its own.
        SendAddress("12345", false);
        EXPECT_TRUE(AddressSent);
        bench.coder.nak(11);
        SendAddress("12345", true);
        EXPECT_FALSE(AddressSent);
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, Message(11, "Address"));
    }
    {
        // In Satellite mode SendFrame writes without waiting for an acknowledgement, so the write
        // alone sets AddressSent.
        CoderBench bench(true);  // Satellite: written is enough
        SendAddress("12345", false);
        EXPECT_TRUE(AddressSent);
    }
}

// A value without a form in its field is refused: nothing written, one report.
TEST(CommandProcedure, ValuesThatDoNotFitAreRefused) {
    // Each case calls a send or read with one value outside its field, and names the label the
    // refusal is reported under.
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* label;
    };
    // Limits shown by these pairs: PI country 17 and programme number 0x3AB need more than one and
    // two hex digits. PIN index 4096 is the first value above 12 bits (0-4095). Hour 32 and minute
    // 64 are the first values above five and six bits.
    const Case cases[] = {
        {"RT index 300", [] { SendRt(300, 5, std::string(64, 'a')); }, "RT"},
        {"RT rotation 256", [] { SendRt(1, 256, std::string(64, 'a')); }, "RT"},
        {"PSN negative index", [] { SendPsn(-1, 5, "ABCDEFGH"); }, "PSN"},
        {"PTY 256", [] { SendPty(256); }, "PTY"},
        {"PI country 17 (one hex digit)", [] { SendPi(17, 2, 0x3A); }, "PI"},
        {"PI coverage 16", [] { SendPi(5, 16, 0x3A); }, "PI"},
        {"PI programme number 0x3AB (two hex digits)", [] { SendPi(5, 2, 0x3AB); }, "PI"},
        {"LI LSN 4096", [] { SendLi(true, true, true, 4096); }, "LI"},
        {"group repetitions 300", [] { SendGroupEnable(1, true, 300); }, "Enable"},
        {"PIN type 256", [] { SendPin(1, 1, DateTime{}, 256, true); }, "PIN"},
        {"PIN day 32", [] { SendPin(1, 32, DateTime{}, 1, true); }, "PIN"},
        // Hour and minute each in their bits of the programme item number: beyond them they would
        // spill into the day's or the hour's bits and name another time.
        {"PIN hour 32 (five bits)", [] { SendPin(1, 1, DateTime{1899, 12, 30, 32, 0, 0}, 1, true); }, "PIN"},
        {"PIN minute 64 (six bits)", [] { SendPin(1, 1, DateTime{1899, 12, 30, 1, 64, 0}, 1, true); }, "PIN"},
        {"PIN minute -1", [] { SendPin(1, 1, DateTime{1899, 12, 30, 1, -1, 0}, 1, true); }, "PIN"},
        {"LI LSN -1", [] { SendLi(true, true, true, -1); }, "LI"},
        {"PIN index 4096 (sub-index and high digit hold 12 bits)", [] { SendPin(4096, 1, DateTime{}, 1, true); }, "PIN"},
        {"PIN read of index 4096", [] { int16_t d = 0, t = 0; DateTime tm; bool i = false; ReadPin(4096, d, tm, t, i); }, "PIN"},
        {"RT read of index 256", [] { int16_t r = 0; std::string d; ReadRt(256, r, d); }, "RT"},
        {"PSN page read of index -1", [] { int16_t r = 0; std::string d; ReadPsnPage(1, -1, r, d); }, "PSNPage"},
        {"AF list of 25 codes", [] { SendAf(0, Bytes(25, 0)); }, "AF"},
        {"plan hour 100", [] { SendPsnPlan(0, Bytes{1, 100, 0, 1, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0}); }, "PSNPlan"},
        {"plan of 13 values", [] { SendPsnPlan(0, Bytes(13, 0)); }, "PSNPlan"},
        {"CT weekday 10", [] { SendCt(DateTime{}, 10, 0, 0, 0); }, "CT"},
        {"CT offset -25", [] { SendCt(DateTime{}, 1, 0, 0, -25); }, "CT"},
        {"EON of 44 bytes", [] { SendEon(0, std::string(44, 'e')); }, "EON"},
        {"TMC of 11 bytes", [] { SendTmc(0, std::string(11, 't')); }, "TMC"},
        {"TDC data of 7", [] { SendTdc(0, "1234567", true); }, "TDC"},
        {"IH page 4096", [] { SendIh(4096, std::string(2048, ' '), 1); }, "IH"},
        {"IH rotation 10000", [] { SendIh(1, std::string(2048, ' '), 10000); }, "IH"},
    };
    // The refusal comes before any write, for reads as well as sends. The port sees nothing,
    // LastError is RefusedValueError, and one dialog carries the command's label.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        c.send();
        EXPECT_EQ(LastError, RefusedValueError);
        EXPECT_TRUE(bench.port.writes.empty());
        ASSERT_EQ(bench.messages().size(), 1u);
        EXPECT_EQ(bench.messages()[0].text, Message(RefusedValueError, c.label));
    }
}

// A reply whose digit fields are not digits stores nothing.
TEST(CommandProcedure, MalformedRepliesStoreNothing) {
    // readKeepsValues runs the read itself, so the read and the check that its out-arguments kept
    // their starting values happen in one call.
    struct Case {
        const char* name;
        Bytes reply;
        std::function<bool()> readKeepsValues;  // runs the read, true when nothing changed
        bool message;
    };
    // Each reply has the right code and size for its read, so only a digit field fails. message is
    // false only for the silent reads of TA and PTY.
    const Case cases[] = {
        {"PI with a G", Frame(1, 0, "5G12"),
         [] { int16_t a = 1, b = 2, c = 3; ReadPi(a, b, c); return a == 1 && b == 2 && c == 3; }, true},
        {"CT with a letter in the minutes", Frame(16, 0, "070307314x5080926"),
         [] {
             DateTime d{1999, 1, 2, 3, 4, 0};
             int16_t w = 1, dp = 2, hp = 3, off = 4;
             ReadCt(d, w, dp, hp, off);
             return d == DateTime{1999, 1, 2, 3, 4, 0} && w == 1 && dp == 2 && hp == 3 && off == 4;
         }, true},
        {"CT with a non-digit weekday", Frame(16, 0, "070307x1405080926"),
         [] {
             DateTime d{1999, 1, 2, 3, 4, 0};
             int16_t w = 1, dp = 2, hp = 3, off = 4;
             ReadCt(d, w, dp, hp, off);
             // Only the date and the weekday are compared in this case.
             return d == DateTime{1999, 1, 2, 3, 4, 0} && w == 1;
         }, true},
        {"PIN with a blank", Frame(6, 1, "1115FD B"),
         [] {
             // The read asks for index 1, the index the reply frame carries.
             int16_t day = 1, type = 2;
             DateTime t{};
             bool issued = false;
             ReadPin(1, day, t, type, issued);
             return day == 1 && type == 2 && !issued && t == DateTime{};
         }, true},
        {"AF with a G in the last code", Frame(5, 0, std::string(50, '0') + "0G"),
         [] { Bytes codes{9}; ReadAf(0, codes); return codes == Bytes{9}; }, true},
        {"RT rotation not a decimal pair", Frame(7, 0, "0x" + std::string(64, 'r')),
         [] { int16_t r = 3; std::string d = "keep"; ReadRt(0, r, d); return r == 3 && d == "keep"; }, true},
        {"plan with a letter in the hour", Frame(31, 0, "1A730150607111110002"),
         [] { Bytes v{1, 2}; ReadPsnPlan(0, v); return v == Bytes{1, 2}; }, true},
        {"plan page that is no digit", Frame(31, 0, "1073015060711111000Z"),
         [] { Bytes v{1, 2}; ReadPsnPlan(0, v); return v == Bytes{1, 2}; }, true},
        {"TA not a digit, silent", Frame(14, 0, "x"), [] { bool ta = true; ReadTa(ta); return ta; }, false},
        {"PTY not hex, silent", Frame(13, 0, "1Z"), [] { int16_t p = 4; ReadPty(p); return p == 4; }, false},
        {"active page below '0'", Frame(29, 0, "/"), [] { uint8_t p = 2; ReadPsnPageActive(p); return p == 2; }, true},
        {"LSN not hex", Frame(27, 0, "101-01"),
         [] { bool a = false, b = false, c = false; int16_t l = 9; ReadLi(a, b, c, l); return l == 9 && !a && !c; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        bench.coder.reply(c.reply);
        EXPECT_TRUE(c.readKeepsValues());
        // 21 is the common ending whether the bad field should hold a decimal digit, a hex digit
        // or a page character, as with '/' below '0'.
        EXPECT_EQ(LastError, 21);
        EXPECT_EQ(bench.messages().size(), c.message ? 1u : 0u);
    }
}

// Pages 10-15 of a plan entry read back as sent, whether the coder echoes the two hexadecimal
// digits or uses the page character of the page frames.
TEST(CommandProcedure, PlanPagesAboveNineReadBack) {
    // Each page 0-15 is sent in a plan and the sent payload is echoed back. It is then echoed
    // again with the page written the other way, and both reads must return the 14 values sent.
    for (uint8_t page = 0; page <= 15; ++page) {
        SCOPED_TRACE(int(page));
        CoderBench bench;
        // The fourteenth value is the page; the other thirteen stay fixed and in range.
        const Bytes values{1, 7, 30, 15, 6, 7, 1, 0, 1, 0, 1, 0, 1, page};
        SendPsnPlan(2, values);
        ASSERT_EQ(LastError, 0);
        Bytes sent = bench.port.writes.at(0);
        sent[1] = 31;
        // The payload skips STX, code and index at the front and ETX and check byte at the end, so
        // Frame can wrap it again as the coder's reply.
        const std::string payload(sent.begin() + 3, sent.end() - 2);
        Bytes got;
        bench.coder.reply(Frame(31, 2, payload));
        ReadPsnPlan(2, got);
        EXPECT_EQ(got, values);
        std::string pageForm = payload;
        // Characters 18 and 19 of the payload hold the page, here '0' then '0' + page. Page 12
        // becomes "0<" (character 60) where the hex form is "0C", and both must read back as 12.
        pageForm[19] = char('0' + page % 16);  // "0" + page as the low character
        pageForm[18] = '0';
        bench.coder.reply(Frame(31, 2, pageForm));
        got.clear();
        ReadPsnPlan(2, got);
        EXPECT_EQ(got, values);
    }
}

// The bench acknowledges blocks 0-4 and answers block 5 with NAK 2. The send stops there, reports
// once as "IH" and writes no closing frame.
TEST(CommandProcedure, InHousePageSendStopsAtTheFirstFailure) {
    CoderBench bench;
    for (int b = 0; b < 5; ++b) bench.coder.ack();
    bench.coder.nak(2);
    const double start = bench.clock().t;
    // The failure on the sixth frame leaves the later blocks and the closing frame unsent.
    SendIh(1, std::string(2048, 'p'), 5);
    EXPECT_EQ(LastError, 2);
    EXPECT_EQ(bench.port.writes.size(), 6u);  // blocks 0-5, no closing frame
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_EQ(bench.messages()[0].text, Message(2, "IH"));
    // The clock barely moves, so no pause follows the failed block.
    EXPECT_LT(bench.clock().t, start + 0.2);  // no pause
}

TEST(CommandProcedure, InHousePageReadRetriesEachBlockOnItsOwn) {
    // With autoAck off, each scripted entry answers exactly one request. Blocks 0-15 each reply
    // with "001" and 128 copies of one letter ('a' for block 0, 'h' for block 7). Block 7 first
    // gets the given number of bare acknowledgements, each ending in a reply time-out.
    auto setUp = [](CoderBench& bench, int timeoutsOnBlock7) {
        bench.coder.autoAck = false;
        for (int b = 0; b < 16; ++b) {
            if (b == 7) {
                for (int i = 0; i < timeoutsOnBlock7; ++i) bench.coder.ack();
                // After three time-outs the read gives up, so nothing later is scripted.
                if (timeoutsOnBlock7 >= 3) return;
            }
            bench.coder.reply(Frame(18, uint8_t(b), "001" + std::string(128, char('a' + b))));
        }
        // The closing reply carries "0042", which reads back as rotation 42.
        bench.coder.reply(Frame(18, 0, "0010042"));
    };
    {
        CoderBench bench;
        setUp(bench, 2);
        std::string text;
        int16_t rotation = 0;
        ReadIh(1, text, rotation);
        EXPECT_EQ(LastError, 0);
        // 16 block requests, two repeats of block 7 and the closing request make 19.
        EXPECT_EQ(bench.coder.count(18), 19);  // block 7 asked three times
        // Writes 7, 8 and 9 are the three requests for block 7, so a retry repeats the same frame.
        EXPECT_EQ(bench.port.writes[7], bench.port.writes[9]);
        // Block 7's text lands at offset 7 * 128, so retries neither shift nor duplicate blocks.
        EXPECT_EQ(text.substr(7 * 128, 128), std::string(128, 'h'));
        EXPECT_EQ(rotation, 42);
        EXPECT_TRUE(bench.messages().empty());
    }
    {
        CoderBench bench;
        setUp(bench, 3);
        std::string text = "keep";
        int16_t rotation = 9;
        ReadIh(1, text, rotation);
        // Three time-outs on one block end the whole read at 15. Both out-arguments stay unchanged
        // and one dialog appears.
        EXPECT_EQ(LastError, 15);
        EXPECT_EQ(text, "keep");
        EXPECT_EQ(rotation, 9);
        EXPECT_EQ(bench.messages().size(), 1u);
        // 7 blocks plus 3 requests for block 7 make 10.
        EXPECT_EQ(bench.coder.count(18), 10);  // blocks 0-6, three requests for 7, no closing
    }
}

// A port that dies during a read is reported once with 13; the read is not retried.
TEST(CommandProcedure, PortLostDuringAReadIsReportedOnce) {
    // The coder acknowledges, and the port is unplugged 2 s into the reply wait.
    CoderBench bench;
    bench.coder.ack();
    bench.pump().after(2.0, [&] { bench.port.unplug(); });
    std::string name = "keep";
    ReadPtyn(name, 3);  // even the silent read tells
    EXPECT_EQ(LastError, 13);
    EXPECT_FALSE(LinkOk);
    EXPECT_EQ(name, "keep");
    ASSERT_EQ(bench.messages().size(), 1u);
    EXPECT_EQ(bench.messages()[0].text, Message(13, "PTYN"));
    EXPECT_EQ(bench.port.writes.size(), 1u);
}

// One exchange at a time: a second command started from an event handled while a command waits
// for the coder (here scheduled on the fake pump) is refused before it writes anything. It ends
// as cancelled with one message, also when it goes on to a second exchange; the waiting command
// ends exactly as it would have alone.
TEST(CommandProcedure, SecondCommandDuringAWaitIsRefused) {
    const std::string rt(64, 'r');
    // script answers the outer command, outer runs the waiting command, and inner runs from the
    // pump 1 s into that wait. refusals counts calls of OnNestedExchange, and messages lists the
    // dialogs in order.
    struct Case {
        const char* name;
        std::function<void(ScriptedCoder&)> script;  // the coder's answer to the outer command
        std::function<void()> outer;
        std::function<void()> inner;  // started 1 s into the outer command's wait
        int refusals;
        int16_t outerError;
        std::vector<std::string> messages;
    };
    // In the two-send case both sends are refused, yet only one NestedExchangeText dialog appears.
    // In the read case the outer read still ends Ok, with no dialog of its own.
    const Case cases[] = {
        {"a send during a silent coder's acknowledgement wait",
         [](ScriptedCoder& c) { c.silence(); }, [&] { SendRt(2, 5, rt); }, [] { SendTa(true); }, 1,
         linkerror::AckTimeout, {NestedExchangeText, Message(linkerror::AckTimeout, "RT")}},
        {"two sends in a row, as a list that goes on after an error",
         [](ScriptedCoder& c) { c.silence(); }, [&] { SendRt(2, 5, rt); },
         [] {
             SendTa(true);
             SendMs(true);
         },
         2, linkerror::AckTimeout, {NestedExchangeText, Message(linkerror::AckTimeout, "RT")}},
        {"a read during the reply wait of a read",
         [&](ScriptedCoder& c) { c.ackThenReply(Frame(7, 2, "05" + rt), 3.0); },
         [] {
             int16_t rotation = 0;
             std::string data;
             ReadRt(2, rotation, data);
         },
         [] {
             int16_t country = 0, coverage = 0, program = 0;
             ReadPi(country, coverage, program);
         },
         1, linkerror::Ok, {NestedExchangeText}},
        {"a reply wait started on its own during an acknowledgement wait",
         [](ScriptedCoder& c) { c.silence(); }, [&] { SendRt(2, 5, rt); },
         [] {
             Bytes reply(ReplySize(command::Pi), 0);
             ReceiveFrame(reply);
         },
         1, linkerror::AckTimeout, {NestedExchangeText, Message(linkerror::AckTimeout, "RT")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        int refused = 0;
        // Replacing the hook counts refusals instead of letting the default fail the test, as the
        // last test shows.
        OnNestedExchange = [&refused] { ++refused; };
        c.script(bench.coder);
        int16_t innerError = linkerror::Ok;
        // innerError is captured straight after the inner command, since the outer command sets
        // LastError again when it ends.
        bench.pump().after(1.0, [&] {
            c.inner();
            innerError = LastError;
        });
        c.outer();
        EXPECT_EQ(refused, c.refusals);
        // Every refused inner command ends as Cancelled, even the one that goes on to a second
        // send.
        EXPECT_EQ(innerError, linkerror::Cancelled);
        EXPECT_EQ(LastError, c.outerError);
        EXPECT_FALSE(AbortRequest);
        // Only the outer command's frame reached the line.
        EXPECT_EQ(bench.port.writes.size(), 1u);
        // Byte 1 of a frame is its command code, so the one write is the outer RT frame.
        EXPECT_EQ(bench.port.writes.at(0).at(1), command::Rt);
        std::vector<std::string> shown;
        for (const auto& m : bench.messages()) shown.push_back(m.text);
        EXPECT_EQ(shown, c.messages);
        for (const auto& m : bench.messages()) EXPECT_EQ(m.title, "Serial Management");
    }
}

// In tests the refusal is loud: a test that did not replace OnNestedExchange fails.
TEST(CommandProcedure, SecondCommandFailsATestThatDidNotExpectIt) {
    // EXPECT_NONFATAL_FAILURE passes only when the block raises exactly one non-fatal failure
    // whose text holds the given substring. Here that failure comes from the default
    // OnNestedExchange, when SendTa starts inside SendRt's acknowledgement wait.
    EXPECT_NONFATAL_FAILURE(
        {
            CoderBench bench;
            bench.coder.silence();
            bench.pump().after(1.0, [] { SendTa(true); });
            SendRt(2, 5, std::string(64, 'r'));
        },
        "an exchange was started while another one was waiting");
}
