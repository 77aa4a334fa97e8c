// Read All and Send All of every list window, clicked, on the fake coder: a list stopped by an
// item's failure says in one message the failure, where it stopped and the items it did not
// reach, with what happened to them.
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "link/LinkState.h"
#include "windows/common/FeatureWindow.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/TdcIhForm.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "NetworkTestSupport.h"
#include "WindowsLeft.h"

namespace {

struct ListStop : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    std::unique_ptr<QWidget> mainWindow;

    void SetUp() override {
        // Reset in SetUp and TearDown alike, so no value left in the shared TDC/IH state carries
        // from one test into the next.
        TheTdcIhState() = {};
        // The callback sets two RDS Setup keys Off in the bench's profile file; the expected
        // messages below are written for a bench with these settings.
        net = std::make_unique<NetworkBench>(false, [](const std::string& file) {
            profile::Write(file, "RDS Setup", "PSN Pages Enable", "Off");
            profile::Write(file, "RDS Setup", "AF Method A", "Off");
        });
        RegisterServiceNameWindows();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->show();
        SetMainWindow(mainWindow.get());
    }
    void TearDown() override {
        CloseFeatureWindows();
        // Windows closed just above and queued for deletion are deleted here, before the main
        // window they were shown over is unset and released.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Unset before the reset below, so no window is left holding a main window that no longer
        // exists.
        SetMainWindow(nullptr);
        mainWindow.reset();
        net.reset();
        TheTdcIhState() = {};
    }
    // Opens the window, brings the button's tab to the front and clicks the button.
    void click(const char* window, const char* button) {
        ASSERT_TRUE(OpenRegisteredWindow(window));
        QWidget* form = nullptr;
        // Matches the window by object name and takes the last visible one, so a window of that
        // name still closing but not yet deleted is passed over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == window && w->isVisible()) form = w;
        ASSERT_TRUE(form) << window;
        form->resize(1000, 700);
        auto* b = form->findChild<QPushButton*>(button);
        ASSERT_TRUE(b) << button;
        // A button on a page behind another tab is not shown; bringing its page to the front makes
        // the click land as an operator's would.
        for (QTabWidget* tabs : form->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(b)) tabs->setCurrentIndex(i);
        // Lets the tab switch and any work done on opening the window finish before the records
        // are cleared.
        QApplication::processEvents();
        // Cleared after opening, so the frame and message counts checked afterwards hold only what
        // the click itself caused.
        net->coder().frames.clear();
        net->messages().clear();
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(ListStop, EveryListSaysTheFailureWhereItStoppedAndWhatItDidNotReachInOneMessage) {
    // The coder refuses the first item of a read (NAK, error 3 "code unknown") and the third of a
    // send. The default sizes: 50 service names, 255 programme items, 100 AF lists, 32 programme
    // types, 10 EON networks, 100 TDC sub-channels and 31 channels, 10 TMC messages.
    struct Case {
        const char* window;
        const char* button;
        bool read;
        const char* message;
    };
    const Case cases[] = {
        {"PsnRtPinAfForm", "psnReadAllButton", true,
         "PSN:     [RDS] code unknown     \n"
         "The read stopped at PSN 00; PSN 01 to 49 were not read and show what they held."},
        {"PsnRtPinAfForm", "psnSendAllButton", false,
         "PSN:     [RDS] code unknown     \n"
         "The send stopped at PSN 02; PSN 03 to 49 were not sent."},
        {"PsnRtPinAfForm", "rtSendAllButton", false,
         "RT:     [RDS] code unknown     \n"
         "The send stopped at RT 02; RT 03 to 49 were not sent."},
        {"PsnRtPinAfForm", "pinReadAllButton", true,
         "PIN:     [RDS] code unknown     \n"
         "The read stopped at PIN 00; PIN 01 to 254 were not read and show what they held."},
        {"PsnRtPinAfForm", "pinSendAllButton", false,
         "PIN:     [RDS] code unknown     \n"
         "The send stopped at PIN 02; PIN 03 to 254 were not sent."},
        {"PsnRtPinAfForm", "afBReadAllButton", true,
         "AF:     [RDS] code unknown     \n"
         "The read stopped at AF list 00; AF list 01 to 99 were not read and show what they held."},
        {"PsnRtPinAfForm", "afBSendAllButton", false,
         "AF:     [RDS] code unknown     \n"
         "The send stopped at AF list 02; AF list 03 to 99 were not sent."},
        {"PsnRtPinAfForm", "ptynReadAllButton", true,
         "PTYN:     [RDS] code unknown     \n"
         "The read stopped at PTY 00; PTY 01 to 31 were not read and show what they held."},
        {"PsnRtPinAfForm", "ptynSendAllButton", false,
         "PTYN:     [RDS] code unknown     \n"
         "The send stopped at PTY 02; PTY 03 to 31 were not sent."},
        {"EonLiForm", "eonReadAllButton", true,
         "EON:     [RDS] code unknown     \n"
         "The read stopped at EON network 0; EON network 1 to 9 were not read and show what they held."},
        {"EonLiForm", "eonSendAllButton", false,
         "EON:     [RDS] code unknown     \n"
         "The send stopped at EON network 2; EON network 3 to 9 were not sent."},
        {"EonLiForm", "taEonReadAllButton", true,
         "EON-TA:     [RDS] code unknown     \n"
         "The read stopped at EON network 0; EON network 1 to 9 were not read and show what they held."},
        {"EonLiForm", "taEonSendAllButton", false,
         "EON-TA:     [RDS] code unknown     \n"
         "The send stopped at EON network 2; EON network 3 to 9 were not sent."},
        {"TdcIhForm", "tdcReadAllButton", true,
         "TDC:     [RDS] code unknown     \n"
         "The read stopped at TDC sub-channel 00; TDC sub-channel 01 to 99 were not read and show what they held.\n"
         "TDC channel 01 to 31 were not read and show what they held."},
        {"TdcIhForm", "tdcSendAllButton", false,
         "TDC:     [RDS] code unknown     \n"
         "The send stopped at TDC sub-channel 02; TDC sub-channel 03 to 99 were not sent.\n"
         "TDC channel 01 to 31 were not sent."},
        {"TdcIhForm", "tmcReadAllButton", true,
         "TMC:     [RDS] code unknown     \n"
         "The read stopped at TMC message 00; TMC message 01 to 09 were not read and show what they held."},
        {"TdcIhForm", "tmcSendAllButton", false,
         "TMC:     [RDS] code unknown     \n"
         "The send stopped at TMC message 02; TMC message 03 to 09 were not sent."},
    };
    // Each case opens its window afresh, clicks once and closes it again. Messages name items from
    // 00; for PSN with 50 names the last is 49.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A read is refused at its first frame, so it stops at item 00 and leaves 01 onward. A
        // send has 00 and 01 acknowledged and the third frame refused: with 50 PSN names it stops
        // at PSN 02 and "03 to 49" are not sent.
        if (c.read)
            net->coder().nak(3);
        else
            net->coder().ack().ack().nak(3);
        click(c.window, c.button);
        // One frame for a read and three for a send prove the list stops at the refused item and
        // sends nothing more.
        EXPECT_EQ(net->coder().frames.size(), c.read ? 1u : 3u);
        // Asserted, not expected, so the index below is never read from an empty list.
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_EQ(net->messages()[0].text, c.message);
        // Closing and deleting every window here keeps the next case's search by name from finding
        // this case's window still shown.
        CloseFeatureWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
