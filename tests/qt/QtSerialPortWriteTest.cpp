// Writing through the Qt port backend: what write() accepted is with the serial driver when it
// returns. A wait that measures the line from then on (the Satellite pace, the drain before a
// close) and a coder that answers at once both rely on it; QSerialPort alone would keep the
// bytes until the event loop next runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/Bytes.h"
#include "fakes/RawPty.h"
#include "platform/qt/QtSerialPort.h"

namespace {

// Everything the far side of the pseudo-terminal can read within `ms`, without letting Qt's
// event loop run.
Bytes ReadFarSide(int master, int ms) {
    Bytes got;
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, ms) > 0) {
        uint8_t buf[256];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0) break;
        got.insert(got.end(), buf, buf + n);
        ms = 20;  // the rest of a frame follows at once
    }
    return got;
}

TEST(QtSerialPortWrite, AWrittenFrameIsWithTheDriverWhenWriteReturns) {
    int master = -1, slave = -1;
    const std::string name = OpenRawPty(master, slave);
    ASSERT_FALSE(name.empty());
    QtSerialPort port;
    port.setDevicePath(name);
    ASSERT_TRUE(port.open()) << port.errorText();
    ASSERT_TRUE(port.applySettings("9600,N,8,1")) << port.errorText();

    struct Case {
        const char* what;
        Bytes frame;
    };
    Bytes rt(71, 'R');
    rt[0] = 0x02;
    rt[69] = 0x03;
    const Case cases[] = {
        {"the one-byte link test", Bytes{0x05}},
        {"a radiotext frame", rt},
        {"a frame right behind another", Bytes{0x02, 14, 0, '1', 0x03, 0x18}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(port.write(c.frame)) << c.what << ": " << port.errorText();
        EXPECT_EQ(ReadFarSide(master, 200), c.frame) << c.what;
    }
    port.close();
    ::close(master);
    ::close(slave);
}

}  // namespace
