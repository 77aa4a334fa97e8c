// The setup window's modem number, typed, pasted and dialled through the real serial backend on a
// pseudo-terminal: the bytes that reach the far side are the dial command with the number alone.
// Real time and Qt's event loop throughout.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "PtyBench.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/ConfigData.h"
#include "records/Records.h"
#include "texts/LanguageData.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/WaitForm.h"
#include "windows/common/WindowRegistry.h"
#include "windows/main/MainForm.h"
#include "windows/main/RS232CForm.h"

namespace {

// The real port, whichever port number the settings name standing for the pseudo-terminal.
class PtyPort : public QtSerialPort {
public:
    explicit PtyPort(std::string path) : path_(std::move(path)) {}
    void setPortNumber(int port) override {
        QtSerialPort::setPortNumber(port);
        setDevicePath(path_);
    }

private:
    std::string path_;
};

class ModemDialPty : public PtyBench {
protected:
    void SetUp() override {
        const std::string name = openPty();
        ASSERT_FALSE(name.empty());
        port_ = std::make_unique<PtyPort>(name);
        savedInstallationError_ = MainForm::ShowInstallationError;
        MainForm::ShowInstallationError = [](QWidget*) {};
        savedOpen_ = MainForm::OpenWindow;
        MainForm::OpenWindow = [](const std::string& window) { OpenRegisteredWindow(window); };
        ClearWindowRegistry();
        RegisterMainGroupWindows();
        std::ofstream(platform_.folders.editionFile(), std::ios::trunc) << "[Firm]\r\nFirm=NEU\r\n";
        const std::string file = settingsFile();
        ASSERT_TRUE(profile::Write(file, "Serial Setup", "Satellite", "Off"));
        ASSERT_TRUE(profile::Write(file, "Serial Setup", "Modem", "On"));
        ASSERT_TRUE(profile::Write(file, "Serial Setup", "ModemTone", "On"));
        profile::ClearCache();
        main_ = std::make_unique<MainForm>(port_.get());
        ASSERT_TRUE(main_->Form_Load());
        QTest::mouseClick(main_->setupButton, Qt::LeftButton);
        QApplication::processEvents();
        form_ = TheRS232CForm.data();
        ASSERT_TRUE(form_);
        ASSERT_TRUE(form_->numberEdit->isEnabled());
        form_->activateWindow();
        QApplication::setActiveWindow(form_);
        QApplication::processEvents();
    }
    void TearDown() override {
        delete TheRS232CForm.data();
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainForm::ShowInstallationError = savedInstallationError_;
        MainForm::OpenWindow = savedOpen_;
        ClearWindowRegistry();
        ReleaseRecords();
        ReleaseLanguageData();
        ReleaseConfigData();
        ReleaseWaitForm();
        port_->close();
        ResetLinkState();
        QApplication::clipboard()->clear();
        closePty();
    }

    // What reached the far side since the last call, waiting until `count` bytes came or a
    // second passed.
    std::string arrived(std::size_t count) {
        std::string bytes;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1000) {
            QApplication::processEvents();
            char buf[256];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) bytes.append(buf, std::size_t(n));
            if (bytes.size() >= count) {
                QTest::qWait(50);  // nothing more comes after it
                const ssize_t more = ::read(master_, buf, sizeof buf);
                if (more > 0) bytes.append(buf, std::size_t(more));
                break;
            }
            QTest::qWait(5);
        }
        return bytes;
    }

    std::unique_ptr<PtyPort> port_;
    std::unique_ptr<MainForm> main_;
    RS232CForm* form_ = nullptr;
    std::function<void(const std::string&)> savedOpen_;
    std::function<void(QWidget*)> savedInstallationError_;
};

}  // namespace

// "030" typed, then "<LF>ATH" pasted (refused whole, by name), then "x;Hq" typed (each key
// dropped with a beep), then Hook: the far side gets "ATDT030" CR LF, the number alone.
TEST_F(ModemDialPty, TheDialCommandCarriesTheNumberAlone) {
    QLineEdit* box = form_->numberEdit;
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, "030");
    messages().clear();
    QApplication::clipboard()->setText(QStringLiteral("\nATH"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "Modem number \"030<LF>ATH\": the field does not take <LF> and \"H\"; it takes at most 36 characters "
              "\"0\" to \"9\", \"*\", \"#\", \"A\" to \"D\", \",\", \"W\", \"P\", \"T\", \"!\", \"@\", \"-\" or a blank.");
    EXPECT_EQ(box->text(), QStringLiteral("030"));
    messages().clear();
    const int beeps = platform_.dialogs.beeps;
    QTest::keyClicks(box, "x;Hq");
    EXPECT_EQ(box->text(), QStringLiteral("030"));
    EXPECT_EQ(platform_.dialogs.beeps - beeps, 4);
    // Stored when the box is left (the click on Hook), never while it is typed.
    EXPECT_NE(TheConfigData->ModemTel(), "030");
    arrived(0);  // whatever the opening wrote
    QTest::mouseClick(form_->hookButton, Qt::LeftButton);
    EXPECT_EQ(TheConfigData->ModemTel(), "030");
    EXPECT_EQ(arrived(9), "ATDT030\r\n");
    EXPECT_TRUE(TheConfigData->ModemHookOn());
    EXPECT_TRUE(messages().empty()) << messages()[0].text;
}

// A pasted number of dial characters is taken whole and goes out as it is; one the field does
// not take (its characters, its length) is refused by name and the box keeps what it held.
TEST_F(ModemDialPty, APastedNumberIsTakenWholeOrRefusedByName) {
    struct Case {
        const char* pasted;
        const char* said;  // "" when taken
    } cases[] = {
        {"0W,800 *12#", ""},
        {"9;ATH", "Modem number \"59;ATH\": the field does not take \";\" and \"H\"; it takes at most 36 characters "
                  "\"0\" to \"9\", \"*\", \"#\", "
                  "\"A\" to \"D\", \",\", \"W\", \"P\", \"T\", \"!\", \"@\", \"-\" or a blank."},
        {"1\t2", "Modem number \"51<TAB>2\": the field does not take <TAB>; it takes at most 36 characters \"0\" to "
                  "\"9\", \"*\", \"#\", \"A\" to \"D\", \",\", \"W\", \"P\", \"T\", \"!\", \"@\", \"-\" or a blank."},
        {"0123456789012345678901234567890123456",
         "Modem number \"50123456789012345678901234567890123456\": the field takes at most 36 characters \"0\" to "
         "\"9\", \"*\", \"#\", \"A\" to \"D\", \",\", \"W\", \"P\", \"T\", \"!\", \"@\", \"-\" or a blank."},
    };
    QLineEdit* box = form_->numberEdit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, "5");
        messages().clear();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        const bool taken = *c.said == '\0';
        if (taken) {
            EXPECT_TRUE(messages().empty()) << messages()[0].text;
            EXPECT_EQ(box->text().toStdString(), std::string("5") + c.pasted);
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.said);
            EXPECT_EQ(box->text(), QStringLiteral("5"));
        }
        // Left, the box's whole entry is stored.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(TheConfigData->ModemTel(), box->text().toStdString());
    }
    arrived(0);
    QTest::mouseClick(form_->hookButton, Qt::LeftButton);
    EXPECT_EQ(arrived(9), "ATDT5\r\n");
}

// A stored number the field does not take (a file of an older program, a value set otherwise) is
// named at Hook and not dialled: nothing reaches the line and the line stays not dialled.
TEST_F(ModemDialPty, AStoredNumberTheFieldDoesNotTakeIsNamedAndNotDialled) {
    TheConfigData->ModemTel(std::string("030\nATHx;Hq"));
    arrived(0);
    messages().clear();
    QTest::mouseClick(form_->hookButton, Qt::LeftButton);
    EXPECT_EQ(arrived(1), "");
    EXPECT_FALSE(TheConfigData->ModemHookOn());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Modem number \"030<LF>ATHx;Hq\": the field does not take <LF>, \"H\", \"x\", \";\" and "
                                  "\"q\"; it takes at most 36 characters \"0\" to \"9\", \"*\", \"#\", \"A\" to \"D\", \",\", "
                                  "\"W\", \"P\", \"T\", \"!\", \"@\", \"-\" or a blank. Nothing dialled.");
    EXPECT_TRUE(form_->hookButton->isEnabled());
}

// A screen reader's "press" runs the button's click() and leaves the focus in the box: the number
// typed is taken before the dial, not the one stored before. The same by the mouse and by Space.
TEST_F(ModemDialPty, HookDialsTheNumberTheBoxShowsHoweverItIsPressed) {
    const struct {
        const char* way;
        std::function<void(RS232CForm*)> press;
    } ways[] = {
        {"click()", [](RS232CForm* f) { f->hookButton->click(); }},
        {"the mouse", [](RS232CForm* f) { QTest::mouseClick(f->hookButton, Qt::LeftButton); }},
        {"Space", [](RS232CForm* f) {
             f->hookButton->setFocus(Qt::TabFocusReason);
             QTest::keyClick(f->hookButton, Qt::Key_Space);
         }},
    };
    QLineEdit* box = form_->numberEdit;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        TheConfigData->ModemTel("030");
        ShowStoredValue(box, QStringLiteral("030"));
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, "9,0301234567");
        ASSERT_EQ(TheConfigData->ModemTel(), "030");
        arrived(0);
        messages().clear();
        way.press(form_);
        EXPECT_EQ(TheConfigData->ModemTel(), "9,0301234567");
        EXPECT_EQ(arrived(18), "ATDT9,0301234567\r\n");
        EXPECT_TRUE(TheConfigData->ModemHookOn());
        EXPECT_EQ(box->text(), QStringLiteral("9,0301234567"));
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
        // Not dialled for the next way (a hang-up waits for the modem's answer).
        TheConfigData->ModemHookOn(false);
        for (QWidget* w : std::initializer_list<QWidget*>{box, form_->hookButton}) w->setEnabled(true);
    }
}

// An entry the number's field does not take, in the box when Hook is pressed without moving the
// focus (it came in by a way no key or paste takes: the program's own setText), is named, nothing
// is dialled, and the box keeps the entry and the focus.
TEST_F(ModemDialPty, HookWithANumberTheBoxRefusesNamesItAndDialsNothing) {
    TheConfigData->ModemTel("030");
    QLineEdit* box = form_->numberEdit;
    ShowStoredValue(box, QStringLiteral("030"));
    QTest::mouseClick(box, Qt::LeftButton);
    box->setText(QStringLiteral("030;ATH"));
    box->setModified(true);
    arrived(0);
    messages().clear();
    form_->hookButton->click();
    EXPECT_EQ(arrived(1), "");
    EXPECT_FALSE(TheConfigData->ModemHookOn());
    EXPECT_EQ(TheConfigData->ModemTel(), "030");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text.rfind("Modem number \"030;ATH\": the field does not take \";\" and \"H\"", 0), 0u)
        << messages()[0].text;
    EXPECT_EQ(box->text(), QStringLiteral("030;ATH"));
    EXPECT_EQ(form_->focusWidget(), box);
    EXPECT_TRUE(box->isEnabled());
}
