// The link through the real serial backend and Qt's event loop against a coder that reads and
// answers at the pace of a 9600 baud 8N2 line (LinePacedCoder). In Satellite mode what the
// program reports as sent must be what reached the line: the burst arrives whole, also when
// the port is closed at once, the end of the burst is not ahead of its last byte, and the
// pauses between the AF filler lists are pauses on the line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <memory>

#include "fakes/FakePlatform.h"
#include "fakes/LinePacedCoder.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "link/Commands.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/AfAData.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/Records.h"
#include "windows/main/ConfigTransfer.h"

namespace {

// The real port, remembering every byte the link hands it, and when each write was made.
class RecordingPort : public QtSerialPort {
public:
    bool write(const Bytes& data) override {
        written.insert(written.end(), data.begin(), data.end());
        writes.push_back({LinePacedCoder::Now(), data});
        return QtSerialPort::write(data);
    }
    struct Write {
        double at;
        Bytes data;
    };
    Bytes written;
    std::vector<Write> writes;
};

class LinePacedLink : public ::testing::Test {
protected:
    void SetUp() override {
        ThePlatform().clock = &clock_;
        ThePlatform().pump = &pump_;
        ResetLinkState();
        TheConfigData = std::make_unique<ConfigData>();
        TheConfigData->SetSatellite(true);
        ASSERT_TRUE(OpenSerialPort(&port_, coder_.devicePath(), "9600,N,8,2", true));
        LinkOk = true;
    }
    void TearDown() override {
        if (recordsCreated_) ReleaseRecords();
        port_.close();
        ResetLinkState();
        TheConfigData.reset();
    }
    void CreateTheRecords() {
        CreateRecords();
        recordsCreated_ = true;
    }
    // When the frame's first byte started down the line.
    double StartOf(const LinePacedCoder::ReceivedFrame& f) const { return f.firstAt - coder_.byteSeconds(); }

    FakePlatform platform_;  // folders for the records, message recorder
    SystemClock clock_;
    QtEventPump pump_;
    LinePacedCoder coder_;
    RecordingPort port_;
    bool recordsCreated_ = false;
};

}  // namespace

// Send Burst Config in Satellite mode, three passes of the RT and PI items: every byte
// arrives, in order, the command ends with the line (not ahead of it), and closing the port
// right after the last frame sends the rest instead of dropping it.
TEST_F(LinePacedLink, SatelliteBurstArrivesWholeAndEndsWithTheLine) {
    WriteIni("RT", "MaxRtNum", "20");
    CreateTheRecords();
    ConfigData& c = *TheConfigData;
    for (auto set : {&ConfigData::SetPresetPtyn, &ConfigData::SetPresetAf, &ConfigData::SetPresetTp,
                     &ConfigData::SetPresetIh, &ConfigData::SetPresetCt, &ConfigData::SetPresetPin,
                     &ConfigData::SetPresetDi, &ConfigData::SetPresetEcc, &ConfigData::SetPresetEon,
                     &ConfigData::SetPresetLic, &ConfigData::SetPresetLi, &ConfigData::SetPresetTdc,
                     &ConfigData::SetPresetTmc})
        (c.*set)(false);
    c.SetPresetPsn(false);
    c.SetPresetRt(true);
    c.SetPresetPi(true);
    c.SetBurst(2);

    SendBurstConfig();
    const double ended = LinePacedCoder::Now();
    EXPECT_EQ(LastError, 0);
    CloseSerialPort(&port_);
    const double closed = LinePacedCoder::Now();

    const Bytes& written = port_.written;
    ASSERT_GT(written.size(), 1000u);
    // Everything is through by the time the port has closed (allowing the coder's thread a
    // moment to take the last byte).
    ASSERT_TRUE(coder_.waitForBytes(written.size(), 2.0)) << coder_.receivedCount() << " of " << written.size();
    EXPECT_EQ(coder_.received(), written);
    EXPECT_LE(coder_.lastByteAt(), closed + 0.02);
    // The end of the burst is no more than 0.1 s ahead of its last byte on the line.
    EXPECT_GE(ended, coder_.lastByteAt() - 0.1) << "ended " << coder_.lastByteAt() - ended << " s early";
    // Three passes of the same frames.
    const auto frames = coder_.frames();
    ASSERT_EQ(frames.size() % 3, 0u);
    const std::size_t pass = frames.size() / 3;
    for (std::size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(frames[i].bytes, frames[i % pass].bytes) << i;
    EXPECT_TRUE(platform_.dialogs.messages.empty());
}

// The first method A send clears the AF lists 1 to 99 with fillers, 0.2 s apart. Frames sent
// before it must not pile up ahead of them: on the line every filler list starts at least
// 0.19 s after the one before has ended.
TEST_F(LinePacedLink, AfFillerListsArePausedOnTheLine) {
    CreateTheRecords();
    // About a second of earlier frames.
    for (int i = 0; i < 12; ++i) {
        SendRt(int16_t(i), 7, std::string(64, 'R'));
        ASSERT_EQ(LastError, 0);
    }
    // Some ten lists are enough; the operator cancels the rest.
    QTimer::singleShot(3000, [] { AbortRequest = true; });
    TheAfAData->SetOneRds();
    EXPECT_EQ(LastError, 28);
    CloseSerialPort(&port_);

    const auto isFiller = [](const Bytes& b) { return b.size() == 57 && b[1] == 5 && b[2] >= 1; };
    // Each filler list on the line, and on the line before it, and when the program wrote it.
    struct OnTheLine {
        LinePacedCoder::ReceivedFrame frame;
        double lineFreeAt;  // when the frame before it had crossed the line (0: none)
        double writtenAt;
    };
    std::vector<OnTheLine> fillers;
    const auto frames = coder_.frames();
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (isFiller(frames[i].bytes)) fillers.push_back({frames[i], i ? frames[i - 1].lastAt : 0.0, 0.0});
    std::size_t n = 0;
    for (const auto& w : port_.writes)
        if (isFiller(w.data) && n < fillers.size()) fillers[n++].writtenAt = w.at;
    ASSERT_EQ(n, fillers.size());
    ASSERT_GE(fillers.size(), 8u);
    // A pseudo-terminal now and then hands written bytes to its far side tens of milliseconds
    // late, where a UART would have started them at once. A frame that starts later than both its
    // write and the line's end of the frame before it was held by the pseudo-terminal, not by the
    // line: its times are counted from when the line could have started it. A frame held back by
    // earlier frames on the line starts when the line is free, so nothing is taken off its times.
    const auto held = [&](const OnTheLine& f) {
        return std::max(0.0, StartOf(f.frame) - std::max(f.writtenAt, f.lineFreeAt));
    };
    for (std::size_t i = 1; i < fillers.size(); ++i) {
        const double gap = (StartOf(fillers[i].frame) - held(fillers[i])) - (fillers[i - 1].frame.lastAt - held(fillers[i - 1]));
        EXPECT_GE(gap, 0.19) << "between lists " << int(fillers[i - 1].frame.bytes[2]) << " and "
                             << int(fillers[i].frame.bytes[2]);
        // And no much longer pause than asked for, with room for a busy machine's delays.
        EXPECT_LE(gap, 0.35) << i;
    }
}

// A line that does not move holds the frames back (the send waits, the program keeps them);
// once it moves they all go out, whole and in order.
TEST_F(LinePacedLink, SatelliteFramesWaitForAStalledLine) {
    coder_.setReading(false);
    QTimer::singleShot(1000, [this] { coder_.setReading(true); });
    const int frames = 30;
    const std::string text(64, 'B');
    for (int i = 0; i < frames; ++i) {
        SendRt(int16_t(i), 7, text);
        ASSERT_EQ(LastError, 0) << i << ": " << port_.errorText();
    }
    CloseSerialPort(&port_);
    ASSERT_TRUE(coder_.waitForBytes(std::size_t(frames) * 71, 2.0));
    const Bytes got = coder_.received();
    for (int i = 0; i < frames; ++i)
        ASSERT_EQ(Bytes(got.begin() + i * 71, got.begin() + (i + 1) * 71), port_.written.size() >= std::size_t(frames) * 71
                      ? Bytes(port_.written.begin() + i * 71, port_.written.begin() + (i + 1) * 71)
                      : Bytes{})
            << i;
}

// Closing the port with more queued than the pseudo-terminal holds (the rest waits in the
// program): the close lets it all go out first; nothing is dropped.
TEST(LinePacedClose, ClosingThePortSendsWhatIsQueuedFirst) {
    FakePlatform platform;
    SystemClock clock;
    QtEventPump pump;
    ThePlatform().clock = &clock;
    ThePlatform().pump = &pump;
    LinePacedCoder::Options fast;
    fast.baud = 115200;
    LinePacedCoder coder(fast);
    QtSerialPort port;
    port.setDevicePath(coder.devicePath());
    ASSERT_TRUE(port.open());
    ASSERT_TRUE(port.applySettings("115200,N,8,2"));
    Bytes block(24000);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = uint8_t('A' + i % 26);
    ASSERT_TRUE(port.write(block));
    EXPECT_GT(port.outputSeconds(), 1.5);
    CloseSerialPort(&port);
    EXPECT_FALSE(port.isOpen());
    ASSERT_TRUE(coder.waitForBytes(block.size(), 2.0)) << coder.receivedCount();
    EXPECT_EQ(coder.received(), block);
    EXPECT_TRUE(platform.dialogs.messages.empty());
}
