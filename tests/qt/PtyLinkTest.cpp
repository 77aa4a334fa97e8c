// The link through the real QSerialPort backend and Qt's event loop, against a small coder of
// our own on the master side of a pseudo-terminal. Real time throughout.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "PtyBench.h"
#include "fakes/FakePlatform.h"
#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/ConfigData.h"
#include "records/IhData.h"
#include "records/LineGate.h"

namespace {

// The coder on the master side: collects each expected frame, then answers after a delay.
class PtyCoder {
public:
    struct Step {
        std::size_t expect;  // bytes of the frame it answers
        Bytes answer;        // written after `delayMs`
        int delayMs = 5;
        Bytes second;  // written `secondDelayMs` after the answer
        int secondDelayMs = 0;
    };

    explicit PtyCoder(int master) : master_(master), notifier_(master, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readMaster(); });
    }

    void then(std::size_t expect, Bytes answer, int delayMs = 5, Bytes second = {}, int secondDelayMs = 0) {
        script_.push_back({expect, std::move(answer), delayMs, std::move(second), secondDelayMs});
    }
    std::vector<Bytes> frames;
    void stop() { notifier_.setEnabled(false); }

private:
    void readMaster() {
        uint8_t buf[512];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return;
        pending_.insert(pending_.end(), buf, buf + n);
        while (!script_.empty() && pending_.size() >= script_.front().expect) {
            const Step step = script_.front();
            script_.pop_front();
            frames.emplace_back(pending_.begin(), pending_.begin() + step.expect);
            pending_.erase(pending_.begin(), pending_.begin() + step.expect);
            if (step.answer.empty()) continue;
            const int fd = master_;
            QTimer::singleShot(step.delayMs, [fd, a = step.answer] { (void)!::write(fd, a.data(), a.size()); });
            if (!step.second.empty())
                QTimer::singleShot(step.delayMs + step.secondDelayMs,
                                   [fd, a = step.second] { (void)!::write(fd, a.data(), a.size()); });
        }
    }

    int master_;
    QSocketNotifier notifier_;
    std::deque<Step> script_;
    Bytes pending_;
};

class PtyLink : public SerialPtyBench {
protected:
    void SetUp() override {
        slavePath_ = openPty();
        ASSERT_FALSE(slavePath_.empty());
        TheConfigData = std::make_unique<ConfigData>();
        TheConfigData->SetSatellite(false);
        coder_ = std::make_unique<PtyCoder>(master_);
        // Even parity: a pseudo-terminal may refuse it, and must open all the same.
        ASSERT_TRUE(OpenSerialPort(&port_, slavePath_, "9600,E,8,1", true))
            << (platform_.dialogs.messages.empty() ? "" : platform_.dialogs.messages[0].text);
        LinkOk = true;
    }
    void TearDown() override {
        coder_.reset();
        closeLine();
    }

    std::string slavePath_;
    std::unique_ptr<PtyCoder> coder_;
};

}  // namespace

TEST_F(PtyLink, EnqSendNakAndRead) {
    coder_->then(1, {ACK});
    SendEnq();
    EXPECT_EQ(LastError, 0);

    const std::string text(64, 'Q');
    coder_->then(71, {ACK});
    SendRt(3, 7, text);
    EXPECT_EQ(LastError, 0);
    ASSERT_EQ(coder_->frames.size(), 2u);
    EXPECT_EQ(coder_->frames[0], Bytes{ENQ});
    EXPECT_EQ(coder_->frames[1], Frame(7, 3, "07" + text));

    coder_->then(7, Bytes{NAK} + ErrorFrame(5));
    SendPty(9);
    EXPECT_EQ(LastError, 5);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "PTY:" + ErrorText(5));

    // The reply comes in two pieces, the first with the ACK.
    const Bytes reply = Frame(3, 2, "12RADIO 1 ");
    coder_->then(5, Bytes{ACK} + Bytes(reply.begin(), reply.begin() + 6), 5, Bytes(reply.begin() + 6, reply.end()), 50);
    int16_t rotation = 0;
    std::string name;
    ReadPsn(2, rotation, name);
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(rotation, 12);
    EXPECT_EQ(name, "RADIO 1 ");
    EXPECT_EQ(coder_->frames.back(), Request(3, 2));
}

// An in-house page of several lines crosses the line with its CR LF pairs as they are, both ways:
// the serial port turns no CR into an LF or back, so the page read back is the page sent, and the
// read says nothing.
TEST_F(PtyLink, AnInHousePageOfSeveralLinesCrossesTheLineAsItIs) {
    coder_->then(5, Bytes{ACK} + Frame(19, 0, "00E"));  // the page count
    IhData ih;
    ASSERT_EQ(ih.PagesCount(), 14);
    std::string page = "TRAFFIC\r\nA1 CLOSED\r\n\r\n";
    while (page.size() < 2040) page += "LINE\r\n";
    page.resize(2048, ' ');
    ih.SetPage(2, page);
    for (int b = 0; b < 16; ++b) coder_->then(136, {ACK});
    coder_->then(12, {ACK});
    ih.SetOneRds(2);
    ASSERT_EQ(LastError, 0);
    ASSERT_EQ(coder_->frames.size(), 18u);
    for (uint8_t b = 0; b < 16; ++b) EXPECT_EQ(coder_->frames[1 + b], Frame(18, b, "002" + page.substr(b * 128u, 128)));
    EXPECT_EQ(coder_->frames[17], Frame(18, 1, "0020001"));

    ih.SetPage(2, "");
    for (uint8_t b = 0; b < 16; ++b) coder_->then(8, Bytes{ACK} + Frame(18, b, "002" + page.substr(b * 128u, 128)));
    coder_->then(12, Bytes{ACK} + Frame(18, 0, "0020001"));
    ih.GetOneRds(2);
    ASSERT_EQ(LastError, 0);
    EXPECT_EQ(ih.Page(2), page);
    EXPECT_TRUE(messages().empty()) << messages()[0].text;
}

// A reply that is already queued is taken byte by byte without sleeping between the bytes.
TEST_F(PtyLink, AQueuedReplyIsTakenWithoutWaitingPerByte) {
    const Bytes reply = Frame(7, 4, "05" + std::string(64, 'R'));
    coder_->then(5, Bytes{ACK} + reply);
    int16_t rotation = 0;
    std::string text;
    const double start = clock_.seconds();
    ReadRt(4, rotation, text);
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(text, std::string(64, 'R'));
    EXPECT_LT(clock_.seconds() - start, 0.25);
}

// The first request is acknowledged but never answered: after 15 s the whole request goes
// again and its reply is decoded.
TEST_F(PtyLink, ReadRetriesAfterAReplyTimeOut) {
    coder_->then(5, {ACK});
    coder_->then(5, Bytes{ACK} + Frame(1, 0, "5012"));
    QElapsedTimer timer;
    timer.start();
    int16_t country = 0, coverage = 9, program = 0;
    ReadPi(country, coverage, program);
    const double elapsed = timer.elapsed() / 1000.0;
    EXPECT_EQ(LastError, 0);
    EXPECT_EQ(country, 5);
    EXPECT_EQ(coverage, 0);
    EXPECT_EQ(program, 18);
    ASSERT_EQ(coder_->frames.size(), 2u);
    EXPECT_EQ(coder_->frames[0], Request(1, 0));
    EXPECT_EQ(coder_->frames[1], Request(1, 0));
    EXPECT_GT(elapsed, 15.0);
    EXPECT_LT(elapsed, 17.0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PtyLink, CancelDuringTheReplyWait) {
    coder_->then(5, {ACK});
    QTimer::singleShot(300, [] { AbortRequest = true; });
    QElapsedTimer timer;
    timer.start();
    bool ta = true;
    ReadTa(ta);
    EXPECT_EQ(LastError, 28);
    EXPECT_FALSE(AbortRequest);
    EXPECT_TRUE(ta);
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_TRUE(messages().empty());
}

// The far end goes away while the link waits (a USB adapter pulled out looks the same to the
// port): the exchange ends with 13, reported once, and the link is down.
TEST_F(PtyLink, DeviceGoneEndsTheExchange) {
    coder_->then(9, {});
    QTimer::singleShot(300, [this] {
        coder_->stop();
        ::close(master_);
        master_ = -1;
    });
    QElapsedTimer timer;
    timer.start();
    SendPi(5, 0, 18);
    EXPECT_EQ(LastError, 13);
    EXPECT_FALSE(LinkOk);
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "PI:" + ErrorText(13));
}

TEST_F(PtyLink, SatelliteRaisesNoReceiveEvent) {
    TheConfigData->SetSatellite(true);
    ASSERT_TRUE(OpenSerialPort(&port_, slavePath_, "9600,N,8,2", true));
    LinkOk = true;
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_EQ(::write(master_, bytes, 3), 3);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200) DoEvents();
    EXPECT_TRUE(RxQueue->QEmpty());
    // A Satellite send goes out without waiting.
    coder_->then(9, {});
    SendPi(5, 0, 18);
    EXPECT_EQ(LastError, 0);
    while (timer.elapsed() < 400 && coder_->frames.empty()) DoEvents();
    ASSERT_EQ(coder_->frames.size(), 1u);
    EXPECT_EQ(coder_->frames[0], Frame(1, 0, "5012"));
}

// A Satellite burst writes frame after frame without waiting; each send empties the input
// only, so frames still waiting to go out (the line's buffer full) all reach the coder.
TEST(QtSerialPortDevices, PortNumbersFollowTheDeviceOrder) {
    // At the first start (no numbering file yet) the numbers follow the device order.
    FakePlatform platform;
    const std::vector<std::string> listed{"/dev/ttyS0", "/dev/ttyACM0", "/dev/ttyS1", "/dev/ttyUSB1", "/dev/rfcomm0",
                                          "/dev/ttyUSB0"};
    std::vector<SerialDevice> devices;
    for (const std::string& path : listed) devices.push_back({path, path, ""});
    std::vector<std::string> ordered;
    for (const SerialDevice& d : OrderSerialDevices(devices)) ordered.push_back(d.path);
    EXPECT_EQ(ordered, (std::vector<std::string>{"/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS0",
                                                 "/dev/ttyS1", "/dev/rfcomm0"}));
    QtSerialPort port;
    port.setDeviceLister([devices] { return OrderSerialDevices(devices); });
    std::string error;
    EXPECT_EQ(port.numbering().pathOf(3, error), "/dev/ttyACM0");
    EXPECT_EQ(port.numbering().pathOf(7, error), "");
    port.setPortNumber(7);
    EXPECT_FALSE(port.open());
    EXPECT_NE(port.errorText().find("no serial port number 7"), std::string::npos) << port.errorText();
    EXPECT_NE(port.errorText().find("3 = /dev/ttyACM0"), std::string::npos) << port.errorText();

    port.setDeviceLister([] { return std::vector<SerialDevice>{}; });
    port.setPortNumber(1);
    EXPECT_FALSE(port.open());
    EXPECT_NE(port.errorText().find("no serial device was found"), std::string::npos) << port.errorText();
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

// A port number reaches the device it was given to, restart after restart, whatever order the
// devices are found in; the number of a device that is away opens nothing.
TEST(QtSerialPortDevices, ANumberReachesTheSamePseudoTerminalWhateverOrderTheDevicesAreFoundIn) {
    FakePlatform platform;  // the numbering file lives in its program folder
    SystemClock clock;
    QtEventPump pump;
    ThePlatform().clock = &clock;
    ThePlatform().pump = &pump;
    ResetLinkState();
    int master[2] = {-1, -1}, slave[2] = {-1, -1};
    std::vector<SerialDevice> devices;
    for (int i = 0; i < 2; ++i) {
        termios raw{};
        cfmakeraw(&raw);
        char name[128] = {};
        ASSERT_EQ(::openpty(&master[i], &slave[i], name, &raw, nullptr), 0);
        ::fcntl(master[i], F_SETFL, ::fcntl(master[i], F_GETFL) | O_NONBLOCK);
        devices.push_back({name, std::string("/dev/serial/by-id/usb-Test_Coder_") + char('A' + i), ""});
    }
    // What reached each coder's end of the line within `ms` milliseconds.
    auto arrived = [&master](int coder, int ms) {
        Bytes got;
        QElapsedTimer timer;
        timer.start();
        do {
            uint8_t buf[64];
            const ssize_t n = ::read(master[coder], buf, sizeof buf);
            if (n > 0) got.insert(got.end(), buf, buf + n);
            if (!got.empty()) break;
            ::usleep(2000);
        } while (timer.elapsed() < ms);
        return got;
    };
    const SerialDevice& a = devices[0];
    const SerialDevice& b = devices[1];
    const struct {
        const char* name;
        std::vector<SerialDevice> found;
        int coderOfPort[2];  // the coder each of ports 1 and 2 reaches; -1: the port does not open
    } boots[] = {
        {"first start", {a, b}, {0, 1}},
        {"restart, the devices found the other way round", {b, a}, {0, 1}},
        {"restart without the first device", {b}, {-1, 1}},
    };
    for (const auto& boot : boots) {
        SCOPED_TRACE(boot.name);
        QtSerialPort port;
        port.setDeviceLister([found = boot.found] { return found; });
        for (int number = 1; number <= 2; ++number) {
            SCOPED_TRACE(number);
            platform.dialogs.messages.clear();
            const int coder = boot.coderOfPort[number - 1];
            const bool opened = OpenSerialPort(&port, int16_t(number), "9600,N,8,2", true);
            ASSERT_EQ(opened, coder >= 0);
            if (opened) {
                ASSERT_TRUE(port.write(Bytes{uint8_t('0' + number)}));
            } else {
                ASSERT_EQ(platform.dialogs.messages.size(), 1u);
                EXPECT_EQ(platform.dialogs.messages[0].text,
                          "Serial port number 1 stands for /dev/serial/by-id/usb-Test_Coder_A, which is not connected "
                          "(serial devices: 2 = " + b.path + ").");
            }
            for (int c = 0; c < 2; ++c) {
                const Bytes expected = c == coder ? Bytes{uint8_t('0' + number)} : Bytes{};
                EXPECT_EQ(arrived(c, c == coder ? 2000 : 50), expected) << "coder " << c;
            }
            ReleaseLink();
            port.close();
        }
    }
    ResetLinkState();
    for (int i = 0; i < 2; ++i) {
        ::close(master[i]);
        ::close(slave[i]);
    }
}

TEST(QtSerialPortDevices, PermissionTextNamesTheGroup) {
    char path[] = "/tmp/rdsdesk-perm-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::chmod(path, 0660), 0);  // a device its group may use, as serial devices are
    struct stat st {};
    ASSERT_EQ(::stat(path, &st), 0);
    const group* g = ::getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    const std::string text = PermissionDeniedText(path);
    ::unlink(path);
    EXPECT_NE(text.find(path), std::string::npos);
    EXPECT_NE(text.find("\"" + std::string(g->gr_name) + "\""), std::string::npos) << text;
}

TEST(QtSerialPortDevices, MissingDevicePathFailsWithItsName) {
    QtSerialPort port;
    port.setDevicePath("/dev/rdsdesk-no-such-device");
    EXPECT_FALSE(port.open());
    EXPECT_NE(port.errorText().find("/dev/rdsdesk-no-such-device"), std::string::npos) << port.errorText();
}

// Closing the port must not hang up a dialled modem: "hang up on close" is cleared on the line.
TEST(QtSerialPortDevices, CloseLeavesTheLineUp) {
    termios raw{};
    cfmakeraw(&raw);
    raw.c_cflag |= HUPCL;
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, &raw, nullptr), 0);
    QtSerialPort port;
    port.setDevicePath(name);
    ASSERT_TRUE(port.open()) << port.errorText();
    EXPECT_TRUE(port.applySettings("9600,N,8,1"));
    port.close();
    termios t{};
    ASSERT_EQ(::tcgetattr(slave, &t), 0);
    EXPECT_EQ(t.c_cflag & HUPCL, 0u);
    ::close(master);
    ::close(slave);
}

// A port another program holds is reported as in use, not as a missing permission.
TEST(QtSerialPortDevices, APortHeldElsewhereIsInUse) {
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    QtSerialPort first, second;
    first.setDevicePath(name);
    second.setDevicePath(name);
    ASSERT_TRUE(first.open()) << first.errorText();
    EXPECT_FALSE(second.open());
    EXPECT_NE(second.errorText().find("in use by another program"), std::string::npos) << second.errorText();
    first.close();
    ::close(master);
    ::close(slave);
}

namespace {

// A clock time read from the coder whose values carry the date beyond the years the line's two
// year digits bring back (1930 to 2029) is read as the nearest day within them and named: what
// the CT tab then holds is what Send puts on the line, and reading that back gives the same date
// without a word. Dates within the years, the ends among them, go through unchanged.
TEST_F(PtyLink, AClockTimeDateIsSentAndReadBackAsShown) {
    struct Case {
        const char* name;
        std::string reply;  // year, month, day, weekday, hour, minute, Date PSN, Hour PSN, offset + 24
        DateTime shown;     // the date and time the record holds after the read
        std::string said;   // the read's message ("" for none)
        std::string sent;   // the payload Send puts on the line
    };
    const std::string what = "CT: the coder holds the ";
    const Case cases[] = {
        {"month 13 of year 29", "29" "13" "15" "2" "10" "30" "01" "02" "26", {2029, 12, 31, 10, 30, 0},
         what + "month 13, which is none of 1 to 12; read as 31-12-2029 10:30.\n" + what +
             "date 15-01-2030, which is none of 01-01-1930 to 31-12-2029; read as 31-12-2029 10:30.",
         "29" "12" "31" "2" "10" "30" "01" "02" "26"},
        // "?0" is 150, the year 2050.
        {"year pair ?0", "?0" "06" "15" "2" "10" "30" "01" "02" "26", {2029, 12, 31, 10, 30, 0},
         what + "year 150, which is none of 0 to 99; read as 31-12-2029 10:30.\n" + what +
             "date 15-06-2050, which is none of 01-01-1930 to 31-12-2029; read as 31-12-2029 10:30.",
         "29" "12" "31" "2" "10" "30" "01" "02" "26"},
        // "I5" is 255, the year 2155.
        {"year pair I5", "I5" "06" "15" "2" "10" "30" "01" "02" "26", {2029, 12, 31, 10, 30, 0},
         what + "year 255, which is none of 0 to 99; read as 31-12-2029 10:30.\n" + what +
             "date 15-06-2155, which is none of 01-01-1930 to 31-12-2029; read as 31-12-2029 10:30.",
         "29" "12" "31" "2" "10" "30" "01" "02" "26"},
        {"month 0 of year 30", "30" "00" "15" "2" "10" "30" "01" "02" "26", {1930, 1, 1, 10, 30, 0},
         what + "month 0, which is none of 1 to 12; read as 01-01-1930 10:30.\n" + what +
             "date 15-12-1929, which is none of 01-01-1930 to 31-12-2029; read as 01-01-1930 10:30.",
         "30" "01" "01" "2" "10" "30" "01" "02" "26"},
        {"day 0 of year 30", "30" "01" "00" "2" "10" "30" "01" "02" "26", {1930, 1, 1, 10, 30, 0},
         what + "day 0, which is none of 1 to 31; read as 01-01-1930 10:30.\n" + what +
             "date 31-12-1929, which is none of 01-01-1930 to 31-12-2029; read as 01-01-1930 10:30.",
         "30" "01" "01" "2" "10" "30" "01" "02" "26"},
        // The hour 24 of the last day carries into 2030.
        {"hour 24 of 31-12-2029", "29" "12" "31" "2" "24" "30" "01" "02" "26", {2029, 12, 31, 0, 30, 0},
         what + "hour 24, which is none of 0 to 23; read as 31-12-2029 00:30.\n" + what +
             "date 01-01-2030, which is none of 01-01-1930 to 31-12-2029; read as 31-12-2029 00:30.",
         "29" "12" "31" "2" "00" "30" "01" "02" "26"},
        // A carry that stays within the years is read as the date it gives.
        {"month 13 of year 28", "28" "13" "15" "2" "10" "30" "01" "02" "26", {2029, 1, 15, 10, 30, 0},
         what + "month 13, which is none of 1 to 12; read as 15-01-2029 10:30.", "29" "01" "15" "2" "10" "30" "01" "02" "26"},
        {"the last day", "29" "12" "31" "1" "23" "59" "01" "02" "26", {2029, 12, 31, 23, 59, 0}, "",
         "29" "12" "31" "1" "23" "59" "01" "02" "26"},
        {"the first day", "30" "01" "01" "3" "00" "00" "01" "02" "26", {1930, 1, 1, 0, 0, 0}, "",
         "30" "01" "01" "3" "00" "00" "01" "02" "26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigData& config = *TheConfigData;
        messages().clear();
        coder_->frames.clear();
        // Read.
        coder_->then(5, Bytes{ACK} + Frame(16, 0, c.reply));
        config.GetCtRds();
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(config.DateValue(), c.shown);
        if (c.said.empty()) {
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.said);
        }
        messages().clear();
        // Send: the line carries what the tab shows.
        coder_->then(22, {ACK});
        config.SetCtRds();
        EXPECT_EQ(LastError, 0);
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
        ASSERT_EQ(coder_->frames.size(), 2u);
        EXPECT_EQ(coder_->frames[1], Frame(16, 0, c.sent));
        // Read again what was sent: the same date, nothing said.
        coder_->then(5, Bytes{ACK} + Frame(16, 0, c.sent));
        config.GetCtRds();
        EXPECT_EQ(LastError, 0);
        EXPECT_EQ(config.DateValue(), c.shown);
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
    }
}

// A date the clock tab holds beyond the years the line carries (the calendar takes any year) is
// refused by name at Send, and nothing goes on the line.
TEST_F(PtyLink, AClockTimeDateTheLineCannotCarryIsRefusedByNameAtSend) {
    const struct {
        DateTime date;
        std::string said;
    } cases[] = {
        {{2050, 6, 15, 10, 30, 0}, "CT: the date 15-06-2050 is outside 01-01-1930 to 31-12-2029, nothing sent."},
        {{2030, 1, 1, 0, 0, 0}, "CT: the date 01-01-2030 is outside 01-01-1930 to 31-12-2029, nothing sent."},
        {{1929, 12, 31, 23, 59, 0}, "CT: the date 31-12-1929 is outside 01-01-1930 to 31-12-2029, nothing sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        messages().clear();
        coder_->frames.clear();
        coder_->then(1, {});  // any byte on the line would be taken as a frame
        TheConfigData->SetDateValue(c.date);
        TheConfigData->SetCtRds();
        EXPECT_NE(LastError, 0);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.said);
        EXPECT_EQ(messages()[0].title, "Serial Management");
        // Nothing reached the line.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(coder_->frames.empty());
    }
}

// The clock time's weekday and the coder address go on the line only as their rules take them:
// a weekday 1 to 7 and an address of characters are sent as they are; a weekday 0 or 8, or an
// address holding a control byte or a code without a character, set otherwise than by the windows,
// is refused by name and no byte reaches the line.
TEST_F(PtyLink, AWeekdayOrAnAddressItsRuleDoesNotTakeNeverReachesTheLine) {
    ConfigData& config = *TheConfigData;
    config.SetDateValue(DateTime{2007, 3, 7, 14, 5, 0});
    config.SetDatePsn(8);
    config.SetHourPsn(9);
    config.SetCtOffset(2);
    auto sendAddress = [&config] {
        // As the CONNECTION window's Send Address does.
        record::LineGate gate("Address", "the");
        record::SendAddress(gate.Text(StationFields::Address, config.AddressCode(false)), false);
    };
    const struct {
        const char* name;
        std::function<void()> set, send;
        std::size_t size;
        Bytes frame;        // what the line carries, or
        const char* said;   // the refusal
    } cases[] = {
        {"weekday 1", [&] { config.SetDayOfWeek(1); }, [&] { config.SetCtRds(); }, 22,
         Frame(16, 0, "0703071140508" "0926"), nullptr},
        {"weekday 7", [&] { config.SetDayOfWeek(7); }, [&] { config.SetCtRds(); }, 22,
         Frame(16, 0, "0703077140508" "0926"), nullptr},
        {"weekday 0", [&] { config.SetDayOfWeek(0); }, [&] { config.SetCtRds(); }, 0, {},
         "CT: weekday 0 is outside 1 to 7, nothing sent."},
        {"weekday 8", [&] { config.SetDayOfWeek(8); }, [&] { config.SetCtRds(); }, 0, {},
         "CT: weekday 8 is outside 1 to 7, nothing sent."},
        {"address AB", [&] { config.SetPresetPassword("AB"); }, sendAddress, 10, Frame(8, 0, "AB   "), nullptr},
        {"address with 01", [&] { config.SetPresetPassword("AB\x01" "CD"); }, sendAddress, 0, {},
         "Address: the address \"AB<1>CD\" holds the character 01 at 3; the field takes at most 5 characters of the line's code page, no control characters, "
         "nothing sent."},
        {"address with CR", [&] { config.SetPresetPassword("AB\rCD"); }, sendAddress, 0, {},
         "Address: the address \"AB<CR>CD\" holds the character 0D at 3; the field takes at most 5 characters of the line's code page, no control characters, "
         "nothing sent."},
        {"address with DEL", [&] { config.SetPresetPassword("AB\x7F" "CD"); }, sendAddress, 0, {},
         "Address: the address \"AB<127>CD\" holds the character 7F at 3; the field takes at most 5 characters of the line's code page, no control characters, "
         "nothing sent."},
        {"address with 81", [&] { config.SetPresetPassword("AB\x81" "CD"); }, sendAddress, 0, {},
         "Address: the address \"AB\x81" "CD\" holds the character 81 at 3; the field takes at most 5 characters of the line's code page, no control characters, "
         "nothing sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        coder_->frames.clear();
        coder_->then(c.said ? 1 : c.size, c.said ? Bytes{} : Bytes{ACK});  // a refused send: any byte would be a frame
        c.set();
        c.send();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (c.said) {
            EXPECT_EQ(LastError, RefusedValueError);
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.said);
            EXPECT_EQ(messages()[0].title, "Serial Management");
            EXPECT_TRUE(coder_->frames.empty());
            coder_ = std::make_unique<PtyCoder>(master_);  // forget the byte it waited for
            continue;
        }
        EXPECT_EQ(LastError, 0);
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
        ASSERT_EQ(coder_->frames.size(), 1u);
        EXPECT_EQ(coder_->frames[0], c.frame);
    }
}

}  // namespace
