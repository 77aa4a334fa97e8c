#pragma once
// What the tests that put the real serial backend on a pseudo-terminal share: the pair opened raw,
// the real clock and Qt's event pump behind the fake folders and message recorder, the settings
// file of a coder without the satellite link, and a coder on the far side that keeps and
// acknowledges every frame. Real time and Qt's event loop throughout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QObject>
#include <QSocketNotifier>
#include <memory>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "fakes/RawPty.h"
#include "link/LinkState.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/ConfigData.h"

// The coder on the far side: every frame it gets (STX ... ETX and the check byte) is kept and
// acknowledged.
class AckingCoder {
public:
    explicit AckingCoder(int master) : master_(master), notifier_(master, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readMaster(); });
    }
    std::vector<std::string> frames;

private:
    void readMaster() {
        char buf[512];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return;
        pending_.append(buf, std::size_t(n));
        for (;;) {
            const std::size_t start = pending_.find(char(STX));
            if (start == std::string::npos) {
                pending_.clear();
                return;
            }
            const std::size_t end = pending_.find(char(ETX), start + 3);
            if (end == std::string::npos || end + 1 >= pending_.size()) return;
            frames.push_back(pending_.substr(start, end + 2 - start));
            pending_.erase(0, end + 2);
            const char ack = char(ACK);
            (void)!::write(master_, &ack, 1);
        }
    }
    int master_;
    QSocketNotifier notifier_;
    std::string pending_;
};

// The pair and what runs the program in real time; the port on it, the records and the windows are
// each test's own.
class PtyBench : public ::testing::Test {
protected:
    // Opens the pair and puts the real clock and Qt's pump in place, the link state fresh; the
    // slave's path (what the program opens as its port), or "" when no pseudo-terminal could be had.
    std::string openPty() {
        const std::string name = OpenRawPty(master_, slave_);
        ThePlatform().clock = &clock_;
        ThePlatform().pump = &pump_;
        ResetLinkState();
        return name;
    }
    // Closes the pair, after the port on it.
    void closePty() {
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
        master_ = slave_ = -1;
    }
    // The settings file the program reads at its start.
    std::string settingsFile() const { return platform_.folders.dataFolder() + "/rdsdesk.rds"; }
    // The settings read afresh from the file, the coder on the serial line (no satellite).
    static void ReadSettings() {
        profile::ClearCache();
        TheConfigData = std::make_unique<ConfigData>();
        TheConfigData->GetIni();
        TheConfigData->SetSatellite(false);
    }
    std::vector<ShownMessage>& messages() { return platform_.dialogs.messages; }

    FakePlatform platform_;
    SystemClock clock_;
    QtEventPump pump_;
    int master_ = -1, slave_ = -1;
};

// The bench with the program's own serial port, opened on the pair by the test.
class SerialPtyBench : public PtyBench {
protected:
    // The port closed, the link state and the settings gone, the pair closed.
    void closeLine() {
        port_.close();
        ResetLinkState();
        TheConfigData.reset();
        closePty();
    }

    QtSerialPort port_;
};
