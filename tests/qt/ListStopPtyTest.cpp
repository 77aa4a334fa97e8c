// A Read All that stops at an item, clicked in the service-name window with the real serial
// backend on a pseudo-terminal: the one message names the item, why it stopped and the items it
// did not reach. Real time and Qt's event loop throughout.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "PtyBench.h"
#include "fakes/ScriptedCoder.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "platform/Profile.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/ConfigData.h"
#include "records/Records.h"
#include "records/RtData.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/WindowRegistry.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/WindowsLeft.h"

namespace {

// The coder on the master side: answers each 5-byte read request of a radiotext with ACK and the
// text, or with the answer this test plants for one sub-index.
class RtCoder {
public:
    explicit RtCoder(int master) : master_(master), notifier_(master, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readMaster(); });
    }
    std::vector<int> asked;                      // the sub-indexes requested, in order
    std::vector<std::pair<int, Bytes>> planted;  // sub-index -> the whole answer given instead

private:
    void readMaster() {
        uint8_t buf[256];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return;
        pending_.insert(pending_.end(), buf, buf + n);
        while (pending_.size() >= 5) {
            const int sub = pending_[2];
            pending_.erase(pending_.begin(), pending_.begin() + 5);
            asked.push_back(sub);
            Bytes answer = Bytes{ACK} + Frame(command::Rt, uint8_t(sub), "05" + Text("READ " + std::to_string(sub)));
            for (const auto& [s, reply] : planted)
                if (s == sub) answer = reply;
            const int fd = master_;
            QTimer::singleShot(5, [fd, answer] { (void)!::write(fd, answer.data(), answer.size()); });
        }
    }
    int master_;
    QSocketNotifier notifier_;
    Bytes pending_;

public:
    static std::string Text(const std::string& s) { return s + std::string(64 - s.size(), ' '); }
};

class ListStopPty : public SerialPtyBench {
protected:
    void SetUp() override {
        const std::string name = openPty();
        ASSERT_FALSE(name.empty());
        // A coder with twenty texts.
        TheConfigData = std::make_unique<ConfigData>();
        const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
        ASSERT_TRUE(profile::Write(file, "RDS Setup", "PSN Pages Enable", "Off"));
        ASSERT_TRUE(profile::Write(file, "RT", "MaxRtNum", "20"));
        TheConfigData->GetIni();
        TheConfigData->SetSatellite(false);
        CreateRecords();
        ASSERT_EQ(TheRtData->MaxRtNum(), 20);
        for (int i = 0; i < 20; ++i) TheRtData->SetData(int16_t(i), RtCoder::Text("KEPT " + std::to_string(i)));
        coder_ = std::make_unique<RtCoder>(master_);
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->show();
        SetMainWindow(mainWindow_.get());
        ClearWindowRegistry();
        RegisterServiceNameWindows();
        ASSERT_TRUE(OpenRegisteredWindow("PsnRtPinAfForm"));
        form_ = OpenPsnRtPinAfForm();
        ASSERT_TRUE(form_);
        form_->resize(1000, 700);
        form_->tabWidget->setCurrentIndex(PsnRtPinAfForm::RtTab);
        QApplication::processEvents();
        ASSERT_TRUE(OpenSerialPort(&port_, name, "9600,N,8,2", true));
        LinkOk = true;
    }
    void TearDown() override {
        if (form_) {
            form_->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        CloseFeatureWindows();
        SetMainWindow(nullptr);
        mainWindow_.reset();
        ClearWindowRegistry();
        coder_.reset();
        port_.close();
        ReleaseRecords();
        closeLine();
    }

    std::unique_ptr<RtCoder> coder_;
    std::unique_ptr<QWidget> mainWindow_;
    PsnRtPinAfForm* form_ = nullptr;
};

TEST_F(ListStopPty, ReadAllStoppedByAnItemNamesTheItemWhyAndTheItemsNotRead) {
    // RT 03's rotation time is no number.
    coder_->planted = {{3, Bytes{ACK} + Frame(command::Rt, 3, "ZZ" + RtCoder::Text("BAD"))}};
    QTest::mouseClick(form_->rtReadAllButton, Qt::LeftButton);
    EXPECT_EQ(coder_->asked, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "RT: RT 03 of the coder holds the rotation time \"ZZ\", which is no number; nothing is read.\n"
              "The read stopped at RT 03; RT 04 to 19 were not read and show what they held.");
    EXPECT_EQ(TheRtData->Data(2), RtCoder::Text("READ 2"));
    EXPECT_EQ(TheRtData->Data(3), RtCoder::Text("KEPT 3"));
    EXPECT_EQ(TheRtData->Data(4), RtCoder::Text("KEPT 4"));
}

TEST_F(ListStopPty, ALinkErrorAndTheStopAreOneMessage) {
    // The coder refuses RT 05 (NAK, error 3 "code unknown"): the link's error and the stop, in
    // one box.
    coder_->planted = {{5, Bytes{NAK} + ErrorFrame(3)}};
    QTest::mouseClick(form_->rtReadAllButton, Qt::LeftButton);
    EXPECT_EQ(coder_->asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "RT:     [RDS] code unknown     \n"
              "The read stopped at RT 05; RT 06 to 19 were not read and show what they held.");
    EXPECT_EQ(TheRtData->Data(4), RtCoder::Text("READ 4"));
    EXPECT_EQ(TheRtData->Data(5), RtCoder::Text("KEPT 5"));
}

}  // namespace
