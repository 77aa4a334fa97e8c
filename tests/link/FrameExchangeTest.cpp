// The endings of the frame exchange on the fake clock: what each leaves in LastError, in the
// receive queue and in AbortRequest, and when the waits end.
#include <gtest/gtest.h>

#include <functional>

#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/FrameExchange.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"

namespace {

// A 9-byte PI request with its check byte left at 0 for SendFrame to fill in.
Bytes PiFrame() { return Bytes{STX, 1, 0, '5', '0', '1', '2', ETX, 0}; }

// Everything left in the queue, in order.
Bytes Drain() {
    // Empties the receive queue and returns what it held, so a test can check which bytes an
    // ending kept.
    Bytes out;
    while (!RxQueue->QEmpty()) out.push_back(RxQueue->QPop());
    return out;
}

}  // namespace

TEST(FrameExchange, ChecksumIsTheXorOfAllBytes) {
    // XOR of 02 01 00 41 42 43 44 03: 02^01 = 03, ^41 = 42, ^42 = 00, ^43 = 43, ^44 = 07, ^03 =
    // 04.
    EXPECT_EQ(FrameChecksum(Bytes{0x02, 0x01, 0x00, 0x41, 0x42, 0x43, 0x44, 0x03}), 0x04);
    CoderBench bench;
    Bytes f{0x02, 0x01, 0x00, 0x41, 0x42, 0x43, 0x44, 0x03, 0x77};
    // SendFrame overwrites the last byte with the XOR of those before it. The 0x77 becomes 0x04
    // both in the caller's array and on the line.
    SendFrame(f);
    EXPECT_EQ(f.back(), 0x04);
    EXPECT_EQ(bench.port.writes.at(0), f);

    Bytes enq{ENQ};
    // A single ENQ byte goes out unchanged, with no check byte added.
    SendFrame(enq);
    EXPECT_EQ(bench.port.writes.at(1), Bytes{ENQ});
}

// The acknowledgement wait and its endings.
TEST(FrameExchange, SendEndings) {
    // Each case scripts the coder's answer to a PI frame and states LastError, the bytes left
    // queued and AbortRequest afterwards. None of these endings shows a dialog.
    struct Case {
        const char* name;
        std::function<void(CoderBench&)> script;
        int16_t error;
        Bytes queueAfter;   // what the queue holds afterwards
        bool abortAfter;
    };
    const Bytes tail{0xAA, 0xBB};
    // The error frames here are STX, byte 1, code, ETX and their XOR, so only the code and byte 1
    // decide. Code 5 is taken, while 12, 0 or a byte 1 other than 0 end at -1. Only an ACK or a
    // taken error frame keeps the tail queued. Anything else ends at 14, silence at 12 and a
    // cancel at 28, except a cancel during the error-frame wait, which ends at 14.
    const Case cases[] = {
        {"ACK, bytes behind it kept", [&](CoderBench& b) { b.coder.raw(Bytes{ACK} + tail); }, 0, tail, false},
        {"NAK + error 5", [&](CoderBench& b) { b.coder.raw(Bytes{NAK} + ErrorFrame(5) + tail); }, 5, tail, false},
        {"NAK + error 12 is unmanaged", [](CoderBench& b) { b.coder.raw(Bytes{NAK, 2, 0, 0x0C, 3, 0x0D}); }, -1, {}, false},
        {"NAK + error 0 is unmanaged", [](CoderBench& b) { b.coder.raw(Bytes{NAK, 2, 0, 0, 3, 1}); }, -1, {}, false},
        {"NAK + byte 1 not 0 is unmanaged", [](CoderBench& b) { b.coder.raw(Bytes{NAK, 2, 1, 5, 3, 5}); }, -1, {}, false},
        {"NAK + nothing", [](CoderBench& b) { b.coder.raw(Bytes{NAK}); }, 14, {}, false},
        {"NAK + no STX", [](CoderBench& b) { b.coder.raw(Bytes{NAK, 9, 0, 5, 3, 0x0F}); }, 14, {}, false},
        {"echoed STX", [&](CoderBench& b) { b.coder.raw(Bytes{STX} + tail); }, 14, {}, false},
        {"noise", [&](CoderBench& b) { b.coder.raw(Bytes{0xFF, 0x00, 0x13}); }, 14, {}, false},
        {"silence", [](CoderBench& b) { b.coder.silence(); }, 12, {}, false},
        {"cancel pressed during the wait", [](CoderBench& b) {
             b.coder.silence();
             b.pump().after(1.0, [] { AbortRequest = true; });
         }, 28, {}, false},
        {"cancel, then an ACK during the pause is dropped", [](CoderBench& b) {
             b.coder.ack(1.1);
             b.pump().after(1.0, [] { AbortRequest = true; });
         }, 28, {}, false},
        {"cancel while the error frame is awaited", [](CoderBench& b) {
             b.coder.raw(Bytes{NAK, STX, 0});
             b.pump().after(2.0, [] { AbortRequest = true; });
         }, 14, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        c.script(bench);
        Bytes f = PiFrame();
        SendFrame(f);
        EXPECT_EQ(LastError, c.error);
        EXPECT_EQ(Drain(), c.queueAfter);
        EXPECT_EQ(AbortRequest, c.abortAfter);
        EXPECT_TRUE(bench.messages().empty());
    }
}

// With 0.5 s turns the clock reads exactly start + 15.0 on one turn, but the wait ends only on the
// next. The time-out therefore needs more than 15 s.
TEST(FrameExchange, AcknowledgementTimeOutIsStrictlyAfterFifteenSeconds) {
    CoderBench bench;
    bench.coder.silence();
    bench.pump().step = 0.5;  // the clock reads start + 15.0 exactly on one turn
    const double start = bench.clock().t;
    Bytes f = PiFrame();
    SendFrame(f);
    EXPECT_EQ(LastError, 12);
    EXPECT_DOUBLE_EQ(bench.clock().t, start + 15.5);
}

// The order of the checks within one turn of a wait: a byte that arrives, or a time-out, wins
// over a cancel seen on the same turn, and the cancel stays pending for the next exchange.
TEST(FrameExchange, ByteAndTimeOutWinOverACancelOnTheSameTurn) {
    const Bytes good = Frame(1, 0, "5012");
    struct Case {
        const char* name;
        bool receive;         // the reply wait, else the acknowledgement wait
        double arriveAt;      // when the (last) byte arrives; < 0: never
        int16_t error;
    };
    const Case cases[] = {
        {"ACK and cancel on one turn", false, 1.2, 0},
        {"time-out and cancel on one turn", false, -1, 12},
        {"last reply byte and cancel on one turn", true, 5.2, 0},  // the first eight are taken by then
        {"reply time-out and cancel on one turn", true, -1, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        bench.coder.silence();
        bench.pump().step = 0.5;
        // Both land on the first turn at or after `at` (turns are 0.5 s apart; 15.5 s is the first
        // reading past 15).
        const double at = c.arriveAt >= 0 ? c.arriveAt : 15.2;
        bench.pump().after(at, [] { AbortRequest = true; });
        if (c.receive) {
            // All but the last reply byte are queued before the wait, so the turn of the cancel
            // completes the reply.
            bench.port.deliver(Bytes(good.begin(), good.end() - 1));
            if (c.arriveAt >= 0) bench.pump().after(at, [&] { bench.port.deliver({good.back()}); });
            Bytes reply(9, 0);
            ReceiveFrame(reply);
        } else {
            if (c.arriveAt >= 0) bench.pump().after(at, [&] { bench.port.deliver({ACK}); });
            Bytes f = PiFrame();
            SendFrame(f);
        }
        EXPECT_EQ(LastError, c.error);
        // The cancel is not consumed, so AbortRequest stays set for the next exchange.
        EXPECT_TRUE(AbortRequest);
    }
}

// The cancel at 1.0 s ends the wait between 1.2 and 1.3 s. This pause before the queue is emptied
// is why an ACK arriving at 1.1 s in SendEndings is dropped.
TEST(FrameExchange, CancelInTheAcknowledgementWaitPausesBeforeEmptying) {
    CoderBench bench;
    bench.coder.silence();
    const double start = bench.clock().t;
    bench.pump().after(1.0, [] { AbortRequest = true; });
    Bytes f = PiFrame();
    SendFrame(f);
    EXPECT_EQ(LastError, 28);
    EXPECT_GT(bench.clock().t, start + 1.2);
    EXPECT_LT(bench.clock().t, start + 1.3);
}

// With LinkOk false both calls end at 13 at once. No check byte is computed and nothing is
// written; the queued byte stays and no pump turn passes.
TEST(FrameExchange, NotLinkedEndsAt13WithoutTouchingAnything) {
    CoderBench bench;
    LinkOk = false;
    RxQueue->QPush(0x42);
    const long turns = bench.pump().turns;
    Bytes f = PiFrame();
    SendFrame(f);
    EXPECT_EQ(LastError, 13);
    EXPECT_EQ(f.back(), 0);  // no check byte computed
    Bytes reply(9, 0);
    LastError = 0;
    ReceiveFrame(reply);
    EXPECT_EQ(LastError, 13);
    EXPECT_TRUE(bench.port.writes.empty());
    EXPECT_EQ(Drain(), Bytes{0x42});
    EXPECT_EQ(bench.pump().turns, turns);
}

// Satellite mode writes and returns 0 without a pump turn. It empties the queue and sets no
// receive threshold.
TEST(FrameExchange, SatelliteWritesWithoutWaiting) {
    {
        CoderBench bench(true);
        bench.coder.autoAck = false;
        RxQueue->QPush(0x42);
        const long turns = bench.pump().turns;
        Bytes f = PiFrame();
        SendFrame(f);
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(bench.pump().turns, turns);
        EXPECT_EQ(bench.port.writes.size(), 1u);
        EXPECT_TRUE(RxQueue->QEmpty());
        EXPECT_EQ(bench.port.threshold, 0);  // no receive events in Satellite mode
    }
    {
        CoderBench bench(true);
        // A pending cancel in Satellite mode still gives 28 and is cleared, but only after the
        // frame is written and a pause of over 0.2 s.
        AbortRequest = true;
        const double start = bench.clock().t;
        Bytes f = PiFrame();
        SendFrame(f);
        EXPECT_EQ(LastError, 28);
        EXPECT_FALSE(AbortRequest);
        EXPECT_EQ(bench.port.writes.size(), 1u);  // written all the same
        EXPECT_GT(bench.clock().t, start + 0.2);
    }
}

// The reply wait and its endings; the reply array holds 9 bytes (a PI reply).
TEST(FrameExchange, ReceiveEndings) {
    const Bytes good = Frame(1, 0, "5012");
    Bytes noStx = good;
    noStx[0] = 0x7F;
    // WithCheck supplies a valid check byte, so only the '3' in place of ETX is wrong.
    Bytes noEtx = WithCheck({STX, 1, 0, '5', '0', '1', '2', '3'});
    Bytes badCheck = good;
    badCheck.back() ^= 0x10;
    Bytes allWrong{0x7F, 1, 0, '5', '0', '1', '2', '3', 0};
    const Bytes tail{0xAA};
    struct Case {
        const char* name;
        Bytes arriving;
        double cancelAt;  // < 0: no cancel
        int16_t error;
        Bytes queueAfter;
    };
    // A wrong STX or ETX empties the queue, while a wrong check byte keeps the tail. A reply four
    // bytes short times out at 15. A cancel at 1 s ends at 28 with AbortRequest cleared.
    const Case cases[] = {
        {"complete and correct, bytes behind kept", good + tail, -1, 0, tail},
        {"no STX", noStx + tail, -1, 24, {}},
        {"no STX, ETX and check byte wrong too", allWrong + tail, -1, 24, {}},
        {"no ETX in the last-but-one byte", noEtx + tail, -1, 21, {}},
        {"check byte wrong", badCheck + tail, -1, 16, tail},
        {"5 bytes into a 9-byte array", Bytes(good.begin(), good.begin() + 5), -1, 15, {}},
        {"cancel", Bytes(good.begin(), good.begin() + 3), 1.0, 28, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        if (c.cancelAt >= 0) bench.pump().after(c.cancelAt, [] { AbortRequest = true; });
        bench.pump().after(0.01, [&] { bench.port.deliver(c.arriving); });
        Bytes reply(9, 0);
        ReceiveFrame(reply);
        EXPECT_EQ(LastError, c.error);
        EXPECT_EQ(Drain(), c.queueAfter);
        EXPECT_FALSE(AbortRequest);
        if (c.error == 0) {
            EXPECT_EQ(reply, good);
        }
    }
}

TEST(FrameExchange, ReplyTimeOutCoversTheWholeReplyAndLeavesWhatCame) {
    CoderBench bench;
    const Bytes good = Frame(1, 0, "5012");
    const double start = bench.clock().t;
    // A byte every 2 s: still incomplete when the 15 s are over.
    for (int i = 0; i < 9; ++i) bench.pump().after(2.0 * (i + 1), [&, i] { bench.port.deliver({good[i]}); });
    Bytes reply(9, 0);
    ReceiveFrame(reply);
    EXPECT_EQ(LastError, 15);
    EXPECT_GT(bench.clock().t, start + 15);
    EXPECT_LT(bench.clock().t, start + 15.01);
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 7), Bytes(good.begin(), good.begin() + 7));
}

TEST(FrameExchange, ReplyThatCameWithTheAckIsFound) {
    CoderBench bench;
    // The reply comes in the same burst as the ACK. SendFrame leaves it queued, and ReceiveFrame
    // reads it from there.
    bench.coder.raw(Bytes{ACK} + Frame(1, 0, "5012"));
    Bytes f = PiFrame();
    SendFrame(f);
    ASSERT_EQ(LastError, 0);
    Bytes reply(9, 0);
    ReceiveFrame(reply);
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(reply, Frame(1, 0, "5012"));
}

TEST(FrameExchange, CheckReplyAgainstTheCommandTable) {
    struct Case {
        const char* name;
        int16_t before;
        Bytes reply;
        int16_t after;
    };
    // CheckReply looks up byte 1: an unknown code or 0 gives 18, and a size other than the table's
    // gives 21. A nonzero LastError is left alone. Code 18 passes at 12 bytes as well as at its
    // table size 136.
    const Case cases[] = {
        {"unknown code 40", 0, Bytes{2, 40, 0, 0, 0, 0, 0, 3, 0}, 18},
        {"code 0", 0, Bytes{2, 0, 0, 3, 1}, 18},
        {"9 bytes with code 2", 0, Bytes{2, 2, 0, 0, 0, 0, 0, 3, 0}, 21},
        {"12 bytes with code 18", 0, Bytes{2, 18, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0}, 0},
        {"136 bytes with code 18", 0, [] { Bytes b(136, 0); b[1] = 18; return b; }(), 0},
        {"another command of the same size passes", 0, Frame(10, 0, "05"), 0},
        {"earlier failure stays", 15, Frame(1, 0, "5012"), 15},
    };
    BuildFrameTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LastError = c.before;
        CheckReply(c.reply);
        EXPECT_EQ(LastError, c.after);
    }
}

TEST(FrameExchange, ReceiveEventQueuesEverythingAndReportsOverflow) {
    CoderBench bench;
    // 1100 numbered bytes meet a queue that holds 1024. The first 1024 stay in order, and the rest
    // set -1.
    Bytes flood(1100);
    for (std::size_t i = 0; i < flood.size(); ++i) flood[i] = uint8_t(i);
    bench.port.deliver(flood);
    OnCommReceive();
    EXPECT_EQ(LastError, -1);
    EXPECT_TRUE(RxQueue->QFull());
    EXPECT_EQ(Drain(), Bytes(flood.begin(), flood.begin() + 1024));
}

// A reply that lost bytes to a full queue does not end the wait with success.
TEST(FrameExchange, OverflowIsNotHiddenByALaterSuccess) {
    // The 9-byte reply takes the front of the queue, and the 0x55 bytes push it past 1024. The
    // reply is complete, yet the wait ends at -1; the next SendFrame starts from 0 again.
    CoderBench bench;
    Bytes flood(1030, 0x55);
    bench.pump().after(0.01, [&] {
        // The reply fills the front of the queue, the rest overflows.
        bench.port.deliver(Frame(1, 0, "5012") + flood);
    });
    Bytes reply(9, 0);
    ReceiveFrame(reply);
    EXPECT_EQ(reply, Frame(1, 0, "5012"));
    EXPECT_EQ(LastError, -1);
    // The next exchange starts clean.
    bench.coder.ack();
    Bytes f = PiFrame();
    SendFrame(f);
    EXPECT_EQ(LastError, 0);
}

// A port that dies (adapter pulled out) ends the exchange with 13 and leaves the link down.
TEST(FrameExchange, PortFailureEndsWith13) {
    // Each fault ends the exchange at 13 within 4 s and leaves LinkOk false: a failed write, an
    // unplug, or a ReleaseLink before or during a wait.
    struct Case {
        const char* name;
        std::function<void(CoderBench&)> fault;
        bool receive;  // fault during the reply wait
    };
    const Case cases[] = {
        {"write fails", [](CoderBench& b) { b.port.failWrite = true; }, false},
        {"unplugged before the frame", [](CoderBench& b) { b.port.unplug(); }, false},
        {"unplugged during the acknowledgement wait",
         [](CoderBench& b) { b.coder.silence(); b.pump().after(3, [&b] { b.port.unplug(); }); }, false},
        {"unplugged during the reply wait", [](CoderBench& b) { b.pump().after(3, [&b] { b.port.unplug(); }); }, true},
        {"link released by an event during the reply wait", [](CoderBench& b) { b.pump().after(3, [] { ReleaseLink(); }); },
         true},
        {"link released before the frame", [](CoderBench&) { ReleaseLink(); }, false},
        {"link released before the reply wait", [](CoderBench&) { ReleaseLink(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench;
        // Starting from 5 shows that 13 is set by this exchange, not kept from before.
        LastError = 5;  // a previous exchange's code must not stand
        c.fault(bench);
        const double start = bench.clock().t;
        if (c.receive) {
            Bytes reply(9, 0);
            ReceiveFrame(reply);
        } else {
            Bytes f = PiFrame();
            SendFrame(f);
        }
        EXPECT_EQ(LastError, 13);
        EXPECT_FALSE(LinkOk);
        EXPECT_LT(bench.clock().t, start + 4);
    }
}
