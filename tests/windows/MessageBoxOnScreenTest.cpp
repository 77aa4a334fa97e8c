// Every operation that can name many lines shows them in a box the operator can see whole and
// close: the real QMessageBox stays within the screen's available room, its OK button on the
// screen, the first lines in the box (or a sentence that counts them) and every line behind
// "Show Details...". Through the main window, the service-name window and the setup window, on
// the fake coder.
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
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/PinData.h"
#include "records/Records.h"
#include "records/RtData.h"
#include "texts/LanguageData.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/WaitForm.h"
#include "windows/common/WindowRegistry.h"
#include "windows/main/MainForm.h"
#include "windows/main/RS232CForm.h"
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

// A line as the box shows it: whole, or, longer than the box shows, as its beginning and its end
// with " ... " between.
::testing::AssertionResult ShowsLine(const std::string& shown, const std::string& whole) {
    if (shown == whole) return ::testing::AssertionSuccess();
    const std::size_t gap = shown.find(" ... ");
    if (gap == std::string::npos || shown.size() >= whole.size())
        return ::testing::AssertionFailure() << "shows \"" << shown << "\" for \"" << whole << "\"";
    const std::string head = shown.substr(0, gap), tail = shown.substr(gap + 5);
    if (whole.compare(0, head.size(), head) != 0 || whole.compare(whole.size() - tail.size(), tail.size(), tail) != 0)
        return ::testing::AssertionFailure() << "shows \"" << shown << "\" for \"" << whole << "\"";
    return ::testing::AssertionSuccess();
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
        // The coder's list sizes: 255 PIN entries, 90 EON networks, 64 radiotexts, 20 AF method B
        // lists, the others small.
        const std::pair<uint8_t, const char*> sizes[] = {{10, "40"}, {11, "FF"}, {12, "14"}, {19, "005"}, {20, "08"},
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
        // The box's lines after the lead where its sentences count the items and the details name
        // each of them ({}: the box shows the first lines of `every`).
        std::vector<std::string> box = {};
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
    // Send All: 20 AF method B lists with a main frequency and no alternative, each sent empty.
    std::vector<std::string> afBLines;
    for (int i = 0; i < 20; ++i) afBLines.push_back("AF list " + TwoDigits(i) + " went out empty.");
    // SETUP's close: the coder's lists shrink to 5 EON networks, 5 PIN entries and 5 radiotexts,
    // and every other item beyond them, edited, goes, each named in one sentence longer than a box
    // shows.
    std::string dropped;
    for (int i = 5; i < 90; i += 2) dropped += "EON network " + std::to_string(i) + ", ";
    for (int i = 5; i < 255; i += 2) dropped += "PIN " + TwoDigits(i) + ", ";
    for (int i = 5; i < 62; i += 2) dropped += "RT " + TwoDigits(i) + ", ";
    dropped.resize(dropped.size() - 2);
    const std::string setupLine = "The lists of EON, PIN and RT are shorter now (the coder's sizes, or the configuration "
                                  "file's where the coder cannot answer): the changes not saved of " + dropped +
                                  " and RT 63 go with the items beyond the new sizes.";
    ASSERT_GT(setupLine.size(), 2000u) << "longer than a box shows of a line";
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
        {"Send All",
         [this] {
             TheConfigData->SetAfMethodA(false);
             for (int16_t i = 0; i < 20; ++i) TheAfBData->SetMainFreq(i, 98.0f);
             PsnRtPinAfForm* window = serviceNameWindow(PsnRtPinAfForm::AfBTab);
             ASSERT_TRUE(window);
             QTest::mouseClick(window->afBSendAllButton, Qt::LeftButton);
         },
         "rdsdesk", "", afBLines,
         {"AF lists 00, 01, 02, 03, 04, 05, 06, 07 and 12 more went out empty: a list is sent only with a valid "
          "main frequency and at least one valid alternative frequency."}},
        {"SETUP's close",
         [this] {
             for (int16_t i = 5; i < 90; i += 2) TheEonData->SetPsn("EDITED  ", i);
             for (int16_t i = 5; i < 255; i += 2) ThePinData->SetMonthDay(i, 27);
             for (int16_t i = 5; i < 64; i += 2) TheRtData->SetData(i, "EDITED TEXT");
             for (auto [code, payload] : {std::pair<uint8_t, const char*>{21, "05"}, {11, "05"}, {10, "05"}})
                 coder.replyTo(Request(code, 0), Frame(code, 0, payload));
             QTest::mouseClick(form->setupButton, Qt::LeftButton);
             QApplication::processEvents();
             ASSERT_TRUE(TheRS232CForm);
             TheRS232CForm->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         "rdsdesk", "", {setupLine}},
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
        if (!c.box.empty()) {
            EXPECT_EQ(shown, c.box);
            EXPECT_EQ(Lines(box.details), c.every);
        } else if (box.details.empty()) {
            EXPECT_EQ(shown, c.every);
        } else {
            // The first lines, a line longer than the box shows as its beginning and its end, and
            // "and <n> more." for the lines left out.
            const bool counted = shown.size() >= 2 && shown.back().rfind("and ", 0) == 0;
            const std::size_t first = shown.size() - (counted ? 1 : 0);
            ASSERT_GE(first, 1u) << box.text;
            ASSERT_LE(first, c.every.size()) << box.text;
            EXPECT_LE(first, 12u);
            for (std::size_t i = 0; i < first; ++i) EXPECT_TRUE(ShowsLine(shown[i], c.every[i]));
            if (counted)
                EXPECT_EQ(shown.back(), "and " + std::to_string(c.every.size() - first) + " more.");
            else
                EXPECT_EQ(first, c.every.size()) << box.text;
            EXPECT_EQ(Lines(box.details), c.every);
        }
        CloseFeatureWindows();
        QApplication::processEvents();
    }
}

}  // namespace
