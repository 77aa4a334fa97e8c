// Opening the port for the link, the ENQ link test, and the modem text.
#include <gtest/gtest.h>

#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/LinkState.h"
#include "link/Modem.h"
#include "link/SerialPortLink.h"
#include "records/ConfigData.h"

namespace {
// A bench whose port is closed again, for tests of the opening itself.
struct Closed : CoderBench {
    // CoderBench starts with the port open, so it is closed and LinkOk cleared to test opening
    // from scratch.
    Closed() {
        port.close();
        LinkOk = false;
    }
};
}  // namespace

// Opening with a port number stores the settings string unchanged, sets the receive threshold to 1
// and turns RTS on. It points CommControl at the port and leaves an empty RxQueue.
TEST(SerialPortLink, OpensAndSetsThePortUp) {
    Closed bench;
    EXPECT_TRUE(OpenSerialPort(&bench.port, 3, "19200,E,8,1", true));
    EXPECT_TRUE(bench.port.isOpen());
    EXPECT_EQ(bench.port.portNumber(), 3);
    EXPECT_EQ(bench.port.settings, "19200,E,8,1");
    EXPECT_EQ(bench.port.threshold, 1);
    EXPECT_TRUE(bench.port.rts);
    EXPECT_EQ(CommControl, &bench.port);
    ASSERT_TRUE(RxQueue);
    EXPECT_TRUE(RxQueue->QEmpty());
    EXPECT_EQ(FrameTable[7].LastIndex, 70);
    // Opening it again closes and reopens it.
    const int closes = bench.port.closes;
    EXPECT_TRUE(OpenSerialPort(&bench.port, 3, "9600,N,8,2", true));
    // A second open counts exactly one extra close before the port reopens.
    EXPECT_EQ(bench.port.closes, closes + 1);
    EXPECT_TRUE(bench.port.isOpen());
    // A device path serves as well.
    EXPECT_TRUE(OpenSerialPort(&bench.port, std::string("/dev/pts/7"), "9600,N,8,2", true));
    EXPECT_EQ(bench.port.devicePath(), "/dev/pts/7");
    EXPECT_TRUE(bench.messages().empty());
}

// In each failure case the open returns false, the port stays closed, CommControl still points at
// the port and RxQueue is emptied. The failure text is shown under "Serial Management", but not
// while AutosettingRunning is set.
TEST(SerialPortLink, FailuresCloseThePortAndReportTheirText) {
    struct Case {
        const char* name;
        bool FakeSerialPort::*fault;
        bool autosetting;
        const char* text;
    };
    const Case cases[] = {
        {"no such port", &FakeSerialPort::failOpen, false, "No such file or directory"},
        {"settings refused", &FakeSerialPort::failSettings, false, "Invalid settings: 9600,N,8,2"},
        {"RTS refused", &FakeSerialPort::failRts, false, "RTS cannot be set"},
        {"silent during the automatic search", &FakeSerialPort::failSettings, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Closed bench;
        // A pointer to member picks which failure flag of the fake port to set, so one loop covers
        // the open, settings and RTS refusals.
        bench.port.*(c.fault) = true;
        AutosettingRunning = c.autosetting;
        // A byte left in the queue shows that even a failed open empties RxQueue.
        RxQueue->QPush(1);
        EXPECT_FALSE(OpenSerialPort(&bench.port, 9, "9600,N,8,2", true));
        EXPECT_FALSE(bench.port.isOpen());
        EXPECT_EQ(CommControl, &bench.port);
        ASSERT_TRUE(RxQueue);
        EXPECT_TRUE(RxQueue->QEmpty());
        if (c.text) {
            ASSERT_EQ(bench.messages().size(), 1u);
            EXPECT_EQ(bench.messages()[0].text, c.text);
            EXPECT_EQ(bench.messages()[0].title, "Serial Management");
        } else {
            EXPECT_TRUE(bench.messages().empty());
        }
        // Without ShowError nothing is shown either.
        bench.messages().clear();
        AutosettingRunning = false;
        // With ShowError false nothing is shown, even with AutosettingRunning cleared.
        EXPECT_FALSE(OpenSerialPort(&bench.port, 9, "9600,N,8,2", false));
        EXPECT_TRUE(bench.messages().empty());
    }
}

// A Satellite bench opens with threshold 0, so delivered bytes raise no receive event and nothing
// reaches RxQueue however long the pump runs.
TEST(SerialPortLink, SatelliteOpensWithoutReceiveEvents) {
    CoderBench bench(true);
    EXPECT_EQ(bench.port.threshold, 0);
    bench.port.deliver({1, 2, 3});
    bench.pump().pump();
    EXPECT_TRUE(RxQueue->QEmpty());
}

// SendEnq writes the single ENQ byte first and clears AddressSent in every case. A silent coder
// gives 12 and a NAK gives the code it carries, each reported as "ENQ:" plus ErrorText. A
// Satellite link does not wait for an answer, so silence still gives 0.
TEST(SerialPortLink, LinkTest) {
    struct Case {
        const char* name;
        bool satellite;
        std::function<void(ScriptedCoder&)> script;
        int16_t error;
        bool message;
    };
    const Case cases[] = {
        {"acknowledged", false, [](ScriptedCoder&) {}, 0, false},
        {"no coder", false, [](ScriptedCoder& c) { c.silence(); }, 12, true},
        {"Satellite: no answer needed", true, [](ScriptedCoder& c) { c.silence(); }, 0, false},
        {"NAK", false, [](ScriptedCoder& c) { c.nak(9); }, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoderBench bench(c.satellite);
        AddressSent = true;
        c.script(bench.coder);
        SendEnq();
        EXPECT_EQ(LastError, c.error);
        EXPECT_FALSE(AddressSent);
        EXPECT_EQ(bench.port.writes.at(0), Bytes{ENQ});
        if (c.message) {
            ASSERT_EQ(bench.messages().size(), 1u);
            EXPECT_EQ(bench.messages()[0].text, "ENQ:" + ErrorText(c.error));
        } else {
            EXPECT_TRUE(bench.messages().empty());
        }
    }
    // During the automatic search the time-out still sets LastError to 12, but no message is
    // shown.
    CoderBench bench;
    bench.coder.silence();
    AutosettingRunning = true;
    SendEnq();
    EXPECT_EQ(LastError, 12);
    EXPECT_TRUE(bench.messages().empty());
}

// ReleaseLink only clears CommControl and RxQueue; the port itself stays open.
TEST(SerialPortLink, ReleaseDropsTheReferencesOnly) {
    CoderBench bench;
    ReleaseLink();
    EXPECT_EQ(CommControl, nullptr);
    EXPECT_FALSE(RxQueue);
    EXPECT_TRUE(bench.port.isOpen());
    bench.port.deliver({1});
    bench.pump().pump();  // a late receive event finds no queue and does nothing
}

// The stale 'x' in RxQueue and 'y' in the port input are both gone after SendModemString. The
// command bytes go out as given, with no frame around them.
TEST(Modem, SendAndReadText) {
    CoderBench bench;
    bench.coder.autoAck = false;
    RxQueue->QPush('x');
    bench.port.deliver({'y'});
    SendModemString("ATH0\r\n");
    EXPECT_EQ(bench.port.writes.at(0), (Bytes{0x41, 0x54, 0x48, 0x30, 0x0D, 0x0A}));
    EXPECT_TRUE(RxQueue->QEmpty());
    EXPECT_TRUE(bench.port.input.empty());
    bench.port.deliver(B("OK\r\n"));
    bench.pump().pump();
    // ReadModemString returns the text gathered in RxQueue, and a second call finds nothing left.
    EXPECT_EQ(ReadModemString(), "OK\r\n");
    EXPECT_EQ(ReadModemString(), "");
}

TEST(Modem, HangUp) {
    {
        // With the modem answering after 2 s, hang-up writes "+++" and then "ATH0\r\n" and returns
        // within 2.1 s.
        SCOPED_TRACE("modem answers after 2 s");
        CoderBench bench;
        bench.coder.autoAck = false;
        bench.coder.raw(B("OK\r\n"), 2.0);
        const double start = bench.clock().t;
        ModemHangUp();
        ASSERT_EQ(bench.port.writes.size(), 2u);
        EXPECT_EQ(bench.port.writes[0], B("+++"));
        EXPECT_EQ(bench.port.writes[1], B("ATH0\r\n"));
        EXPECT_LT(bench.clock().t, start + 2.1);
    }
    struct Case {
        double start;
        double end;
    };
    // No answer: the deadline is the start rounded to a whole second (halves to even) + 20.
    for (const Case& c : {Case{1000.3, 1020.0}, Case{1000.5, 1020.0}, Case{1001.5, 1022.0}, Case{1000.7, 1021.0}}) {
        // For example, 1000.3 rounds to 1000 and gives 1020, 1000.5 rounds to even 1000 and gives
        // 1020, 1001.5 rounds to even 1002 and gives 1022, and 1000.7 gives 1021. With a pump step
        // of 0.25 the clock stops in (end, end + 0.25], and with no answer only one write goes
        // out.
        SCOPED_TRACE(c.start);
        CoderBench bench;
        bench.coder.autoAck = false;
        bench.clock().t = c.start;
        bench.pump().step = 0.25;
        ModemHangUp();
        EXPECT_EQ(bench.port.writes.size(), 1u);
        EXPECT_GT(bench.clock().t, c.end);
        EXPECT_LE(bench.clock().t, c.end + 0.25);
    }
}
