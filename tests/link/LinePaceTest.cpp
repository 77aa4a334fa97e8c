// Satellite sends that last as long as the line needs, and the drain before the port closes,
// on the fake platform: the fake port lets written bytes leave at a set pace of the fake clock.
#include <gtest/gtest.h>

#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/FrameExchange.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "records/ConfigData.h"

namespace {
constexpr double ByteSeconds = 0.001;  // a fake line of 1 ms a byte
constexpr double RtFrameSeconds = 71 * ByteSeconds;

struct SatelliteLine : CoderBench {
    SatelliteLine() : CoderBench(true) { port.byteSeconds = ByteSeconds; }
};
}  // namespace

// How a Satellite send ends while its frame is still on the way: when the line has it (all but
// the last 2 ms), on a cancel (the usual 0.2 s pause, 28), when the line does not move for 15 s
// (12), or when the port goes away (13).
TEST(LinePace, SatelliteSendEndsWhenTheFrameIsOnTheLine) {
    struct Case {
        const char* name;
        std::function<void(SatelliteLine&)> arrange;
        int16_t error;
        double minSeconds, maxSeconds;
        bool linkOk;
    };
    const Case cases[] = {
        {"line moves", [](SatelliteLine&) {}, 0, RtFrameSeconds - 0.003, RtFrameSeconds, true},
        {"cancel", [](SatelliteLine& b) { b.pump().after(0.02, [] { AbortRequest = true; }); }, 28, 0.22, 0.23, true},
        {"stalled line", [](SatelliteLine& b) { b.port.stalled = true; }, 12, 15.0, 15.1, true},
        {"unplugged", [](SatelliteLine& b) { b.pump().after(0.03, [&b] { b.port.unplug(); }); }, 13, 0.03, 0.04, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SatelliteLine bench;
        c.arrange(bench);
        const double start = bench.clock().t;
        SendRt(1, 7, std::string(64, 'X'));
        EXPECT_EQ(LastError, c.error);
        EXPECT_FALSE(AbortRequest);
        EXPECT_EQ(LinkOk, c.linkOk);
        const double took = bench.clock().t - start;
        EXPECT_GE(took, c.minSeconds);
        EXPECT_LE(took, c.maxSeconds);
        if (c.error == 0) {
            EXPECT_LE(bench.port.outputSeconds(), 0.002 + 1e-9);
        }
    }
}

// The next frame goes out only after the one before is on the line: two frames back to back
// take the line time of both.
TEST(LinePace, SatelliteFramesFollowEachOtherAtTheLinesPace) {
    SatelliteLine bench;
    const double start = bench.clock().t;
    for (int i = 0; i < 5; ++i) SendRt(int16_t(i), 7, std::string(64, 'X'));
    EXPECT_EQ(LastError, 0);
    EXPECT_GE(bench.clock().t - start, 5 * RtFrameSeconds - 0.003);
    EXPECT_EQ(bench.port.writes.size(), 5u);
}

// Reopening the port, or closing it, lets the queued output leave first; a port that fails or
// stalls meanwhile is reported once, and the port is closed all the same. A port that went away
// is reported as unconnected (13), a line that stopped moving as a time-out (12): the line is
// there, it does not move.
TEST(LinePace, ClosingAndReopeningDrainTheOutputFirst) {
    struct Case {
        const char* name;
        std::function<void(SatelliteLine&)> arrange;
        bool reopen;
        bool reported;
        int16_t error = 0;  // the text reported
    };
    const Case cases[] = {
        {"reopen", [](SatelliteLine&) {}, true, false},
        {"close", [](SatelliteLine&) {}, false, false},
        {"unplugged meanwhile", [](SatelliteLine& b) { b.pump().after(0.5, [&b] { b.port.unplug(); }); }, false, true, 13},
        {"stalled", [](SatelliteLine& b) { b.port.stalled = true; }, false, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SatelliteLine bench;
        ASSERT_TRUE(bench.port.write(Bytes(2000, 'Z')));  // 2 s of line time
        c.arrange(bench);
        const double start = bench.clock().t;
        const int16_t lastError = LastError;
        if (c.reopen)
            EXPECT_TRUE(OpenSerialPort(&bench.port, 1, "9600,N,8,2", true));
        else
            CloseSerialPort(&bench.port);
        if (!c.reported) {
            ASSERT_FALSE(bench.port.outputAtClose.empty());
            EXPECT_EQ(bench.port.outputAtClose.back(), 0.0);
            EXPECT_GE(bench.clock().t - start, 2.0);
            EXPECT_TRUE(bench.messages().empty());
        } else {
            ASSERT_EQ(bench.messages().size(), 1u);
            EXPECT_EQ(bench.messages()[0].text, "Port:" + ErrorText(c.error));
            EXPECT_EQ(bench.messages()[0].title, "Serial Management");
            if (c.error == 12) {
                EXPECT_GE(bench.clock().t - start, 15.0);  // after the time-out, not before
            }
        }
        EXPECT_EQ(bench.port.isOpen(), c.reopen);
        EXPECT_EQ(LastError, lastError);
    }
}
