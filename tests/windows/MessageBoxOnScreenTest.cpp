// Every operation that can name many lines shows them in a box the operator can see whole and
// close: the real QMessageBox stays within the screen's available room, its OK button on the
// screen, the first lines in the box and every line behind "Show Details...". Through the main
// window and the service-name window, on the fake coder.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "WindowsLeft.h"
#include "fakes/ScriptedCoder.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "platform/qt/QtDialogs.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/Records.h"
#include "texts/LanguageData.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/WaitForm.h"
#include "windows/common/WindowRegistry.h"
#include "windows/main/MainForm.h"
#include "windows/psn/PsnRtPinAfForm.h"

namespace {

// A box as the operator meets it, closed then with its OK button.
struct SeenBox {
    std::string title, text, details;
    QRect frame, ok, room;  // the box, its OK button and the screen's available room, on the screen
};

// Catches every message box the program shows meanwhile.
class BoxCatcher {
public:
    BoxCatcher() {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    std::vector<SeenBox> seen;

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        SeenBox s;
        s.title = box->windowTitle().toStdString();
        s.text = box->text().toStdString();
        s.details = box->detailedText().toStdString();
        s.frame = box->frameGeometry();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        s.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        s.room = box->screen()->availableGeometry();
        seen.push_back(s);
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    QTimer timer_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

std::string TwoDigits(int i) {
    std::string digits = std::to_string(i);
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    return digits;
}

struct MessageBoxOnScreen : ::testing::Test {
    FakePlatform platform;
    FakeSerialPort port{platform.pump};
    ScriptedCoder coder{port, platform.pump};
    std::unique_ptr<MainForm> form;
    std::function<void(QWidget*)> savedShow;
    std::function<void(const std::string&)> savedOpen;
    QtDialogs boxes;

    void SetUp() override {
        ResetLinkState();
        // The coder's list sizes: 255 PIN entries, 90 EON networks, the others small.
        const std::pair<uint8_t, const char*> sizes[] = {{10, "08"}, {11, "FF"}, {12, "04"}, {19, "005"}, {20, "08"},
                                                         {21, "5A"}, {30, "4"},  {32, "08"}, {35, "08"}};
        for (auto [code, payload] : sizes) coder.replyTo(Request(code, 0), Frame(code, 0, payload));
        platform.pump.step = 0.01;
        savedShow = MainForm::ShowInstallationError;
        MainForm::ShowInstallationError = [](QWidget*) {};
        std::ofstream(platform.folders.editionFile(), std::ios::trunc) << "[Firm]\r\nFirm=NEU\r\n";
        profile::ClearCache();
        ASSERT_TRUE(profile::Write(defaultFile(), "Serial Setup", "Satellite", "Off"));
        savedOpen = MainForm::OpenWindow;
        MainForm::OpenWindow = [](const std::string& name) { OpenRegisteredWindow(name); };
        ClearWindowRegistry();
        RegisterAllWindows();
        form = std::make_unique<MainForm>(&port);
        ASSERT_TRUE(form->Form_Load());
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        ThePlatform().dialogs = &platform.dialogs;
        CloseFeatureWindows();
        form.reset();
        MainForm::ShowInstallationError = savedShow;
        MainForm::OpenWindow = savedOpen;
        ClearWindowRegistry();
        ReleaseRecords();
        ReleaseLanguageData();
        ReleaseConfigData();
        ReleaseWaitForm();
        ResetLinkState();
    }
    std::string defaultFile() const { return platform.folders.dataFolder() + "/rdsdesk.rds"; }
    PsnRtPinAfForm* serviceNameWindow(PsnRtPinAfForm::Tab tab) {
        QTest::mouseClick(form->psnRtPinAfButton, Qt::LeftButton);
        QApplication::processEvents();
        PsnRtPinAfForm* window = OpenPsnRtPinAfForm();
        if (window) window->tabWidget->setCurrentIndex(tab);
        QApplication::processEvents();
        return window;
    }
};

TEST_F(MessageBoxOnScreen, EveryOperationThatNamesManyLinesShowsABoxWithinTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> act;  // the operator's command, with what it meets
        std::string title;
        std::string lead;                // the box's first line ("" for none)
        std::vector<std::string> every;  // every line the message names, in order
    };
    // SAVE: 90 EON networks whose names begin with a blank, each named.
    std::vector<std::string> eonLines;
    for (int i = 0; i < 90; ++i)
        eonLines.push_back("[EON] Psn" + std::to_string(i) +
                           "=\" RADIO  \" begins with a blank; opened again it loads as \"RADIO   \".");
    // OPEN: a file whose 31 TDC channels hold a letter.
    std::vector<std::string> tdcLines;
    for (int i = 1; i <= 31; ++i)
        tdcLines.push_back("[TDC] Ch" + TwoDigits(i) + " field 2=x: the windows take 32 characters 0 or 1; loaded as " +
                           std::string(32, '0') + ".");
    // Read All: 255 PIN entries of programme type 40.
    std::vector<std::string> pinLines;
    for (int i = 0; i < 255; ++i)
        pinLines.push_back("PIN: PIN " + TwoDigits(i) +
                           " of the coder holds the Program Type 40, which is none of 0 to 31; read as 0.");
    const Case cases[] = {
        {"SAVE",
         [this] {
             for (int16_t i = 0; i < 90; ++i) TheEonData->SetPsn(" RADIO  ", i);
             QTest::mouseClick(form->saveButton, Qt::LeftButton);
         },
         "Save", "The file cannot keep these values as they are:", eonLines},
        {"OPEN",
         [this] {
             std::ofstream file(platform.folders.dataFolder() + "/spoilt.rds", std::ios::trunc);
             file << "[Serial Setup]\r\nSatellite=Off\r\n[TDC]\r\n";
             for (int i = 1; i <= 31; ++i) file << "Ch" << TwoDigits(i) << "=On;x;\r\n";
             file.close();
             profile::ClearCache();
             form->fileNameEdit->setText("spoilt.rds");
             QTest::mouseClick(form->openButton, Qt::LeftButton);
         },
         "Open", "The configuration file " + platform.folders.dataFolder() + "/spoilt.rds holds values the windows do not take:", tdcLines},
        {"Read All",
         [this] {
             for (int i = 0; i < 255; ++i)
                 coder.replyTo(Request(command::Pin, uint8_t(i), "0"),
                               Frame(command::Pin, uint8_t(i), "0" "0" "28" "0000"));
             PsnRtPinAfForm* window = serviceNameWindow(PsnRtPinAfForm::PinTab);
             ASSERT_TRUE(window);
             QTest::mouseClick(window->pinReadAllButton, Qt::LeftButton);
         },
         "Serial Management", "", pinLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThePlatform().dialogs = &boxes;
        BoxCatcher catcher;
        c.act();
        QApplication::processEvents();
        ThePlatform().dialogs = &platform.dialogs;
        ASSERT_EQ(catcher.seen.size(), 1u);
        const SeenBox& box = catcher.seen[0];
        EXPECT_EQ(box.title, c.title);
        // Within the screen's room, its OK button too.
        EXPECT_TRUE(box.room.contains(box.frame)) << box.frame.height() << " px tall in " << box.room.height();
        EXPECT_TRUE(box.room.contains(box.ok));
        // The lead, the first lines in order (as many as the screen holds, twelve at most), then
        // the count of the rest.
        std::vector<std::string> shown = Lines(box.text);
        if (!c.lead.empty()) {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.front(), c.lead);
            shown.erase(shown.begin());
        }
        if (box.details.empty()) {
            EXPECT_EQ(shown, c.every);
            CloseFeatureWindows();
            QApplication::processEvents();
            continue;
        }
        ASSERT_GE(shown.size(), 2u) << box.text;
        const std::size_t first = shown.size() - 1;
        EXPECT_LE(first, 12u);
        for (std::size_t i = 0; i < first; ++i) EXPECT_EQ(shown[i], c.every[i]);
        EXPECT_EQ(shown.back(), "and " + std::to_string(c.every.size() - first) + " more.");
        EXPECT_EQ(Lines(box.details), c.every);
        CloseFeatureWindows();
        QApplication::processEvents();
    }
}

}  // namespace
