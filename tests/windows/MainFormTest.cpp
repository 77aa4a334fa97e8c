// The main window: start-up (edition check, port and link test, records), shut-down, and the
// configuration files (New, Open, Save), on the fake platform and the fake coder.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <iterator>
#include <algorithm>
#include <QLabel>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <gtest/gtest.h>

#include "RefusedTabClick.h"
#include "WindowsLeft.h"
#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/AfAData.h"
#include "records/ConfigData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/Records.h"
#include "texts/LanguageData.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/Logos.h"
#include "windows/common/WaitForm.h"
#include "windows/main/MainForm.h"
#include "windows/main/MsgForm.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/WindowRegistry.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/network/TdcIhForm.h"
#include "windows/station/CtTpDiPiForm.h"
#include "records/TdcData.h"
#include <QTabBar>
#include <QTabWidget>
#include <array>
#include <set>
#include <type_traits>

namespace {

namespace fs = std::filesystem;

struct MainFormFixture : ::testing::Test {
    FakePlatform platform;
    FakeSerialPort port{platform.pump};
    ScriptedCoder coder{port, platform.pump};
    std::unique_ptr<MainForm> form;
    int installationErrors = 0;
    std::function<void(QWidget*)> savedShow;

    // The coder's list sizes: every list-size request gets its answer.
    void answerListSizes() {
        const std::pair<uint8_t, const char*> sizes[] = {{10, "08"}, {11, "08"}, {12, "04"}, {19, "005"}, {20, "08"},
                                                         {21, "10"}, {30, "4"},  {32, "08"}, {35, "08"}};
        for (auto [code, payload] : sizes) coder.replyTo(Request(code, 0), Frame(code, 0, payload));
    }
    // The list-size requests seen, in order, one entry per run of equal codes.
    std::vector<int> listSizeRequests() const {
        std::vector<int> out;
        for (const Bytes& f : coder.frames) {
            if (f.size() < 2 || f[0] != STX) continue;
            const int code = f[1];
            if (code != 10 && code != 11 && code != 12 && code != 19 && code != 20 && code != 21 && code != 30 &&
                code != 32 && code != 35)
                continue;
            if (out.empty() || out.back() != code) out.push_back(code);
        }
        return out;
    }

    void SetUp() override {
        ResetLinkState();
        answerListSizes();
        platform.pump.step = 0.01;
        savedShow = MainForm::ShowInstallationError;
        MainForm::ShowInstallationError = [this](QWidget*) { ++installationErrors; };
        edition("NEU");
        config("Serial Setup", "Satellite", "Off");
    }
    void TearDown() override {
        CloseFeatureWindows();
        form.reset();
        MainForm::ShowInstallationError = savedShow;
        ReleaseRecords();
        ReleaseLanguageData();
        ReleaseConfigData();
        ReleaseWaitForm();
        ResetLinkState();
    }
    std::string dataFolder() const { return platform.folders.dataFolder(); }
    std::string defaultFile() const { return dataFolder() + "/rdsdesk.rds"; }
    void edition(const std::string& word) {
        std::ofstream(platform.folders.editionFile(), std::ios::trunc) << "[Firm]\r\nFirm=" << word << "\r\n";
        profile::ClearCache();
    }
    void config(const std::string& section, const std::string& key, const std::string& value) {
        ASSERT_TRUE(profile::Write(defaultFile(), section, key, value));
    }
    bool load() {
        form = std::make_unique<MainForm>(&port);
        return form->Form_Load();
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& m : platform.dialogs.messages) out.push_back(m.title + "|" + m.text);
        return out;
    }
};

TEST_F(MainFormFixture, EditionDecidesWhetherTheProgramStarts) {
    struct Case {
        const char* name;
        std::optional<std::string> word;  // nullopt: no edition file at all
        bool starts;
        Brand visible;
        bool anyLogo;
    } cases[] = {
        {"brand word", "PRADU", true, Brand::Pradu, true},
        {"other brand", "KESTOR", true, Brand::Kestor, true},
        {"lower case", "pradu", false, Brand::Pradu, false},
        {"first letter only", "Pradu", false, Brand::Pradu, false},
        {"neutral", "NEU", true, Brand::Pradu, false},
        {"missing file", std::nullopt, false, Brand::Pradu, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        ResetLinkState();
        MainForm::ShowInstallationError = [this](QWidget*) { ++installationErrors; };
        installationErrors = 0;
        port.clearWritten();
        port.opens = 0;
        if (c.word)
            edition(*c.word);
        else {
            fs::remove(platform.folders.editionFile());
            profile::ClearCache();
        }
        EXPECT_EQ(load(), c.starts);
        if (!c.starts) {
            EXPECT_EQ(installationErrors, 1);
            EXPECT_EQ(port.opens, 0);
            EXPECT_TRUE(port.written.empty());
            EXPECT_FALSE(TheAfAData);
            EXPECT_FALSE(TheConfigData);
            EXPECT_FALSE(TheWaitForm);
            EXPECT_FALSE(form->isVisible());
            continue;
        }
        EXPECT_EQ(installationErrors, 0);
        EXPECT_TRUE(TheAfAData);
        EXPECT_TRUE(form->isEnabled());
        for (Brand b : kAllBrands)
            EXPECT_EQ(!form->Logos->logo(b)->isHidden(), c.anyLogo && b == c.visible) << BrandWord(b);
        EXPECT_EQ(!form->kestorContactLabel->isHidden(), c.anyLogo && c.visible == Brand::Kestor);
    }
}

TEST_F(MainFormFixture, InstallationErrorWindowShowsTheLanguageFilesText) {
    edition("WRONG");
    std::string shown;
    MainForm::ShowInstallationError = [&](QWidget* owner) {
        MsgForm msg(owner);
        shown = msg.windowTitle().toStdString() + "|" + msg.MessageText->text().toStdString();
    };
    ASSERT_TRUE(profile::Write(dataFolder() + "/Language.ini", "MESSAGE", "WrongKeyMsg", "Falsche Installation"));
    EXPECT_FALSE(load());
    EXPECT_EQ(shown, "Message|Falsche Installation");
}

TEST_F(MainFormFixture, StartUpLinkTable) {
    struct Case {
        const char* name;
        bool satellite, modem, failOpen, silent;
        bool enqWritten;
        bool asksListSizes;
        std::vector<std::string> messages;  // "title|text prefix"
        bool linkOk;
    } cases[] = {
        {"answering local coder", false, false, false, false, true, true, {}, true},
        {"silent local coder", false, false, false, true, true, false, {"Serial Management|ENQ:"}, false},
        {"satellite", true, false, false, true, true, false, {}, true},
        {"modem, not dialled", false, true, false, false, false, false, {}, true},
        {"port cannot be opened", false, false, true, false, false, false, {"Serial Management|"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        ResetLinkState();
        MainForm::ShowInstallationError = [this](QWidget*) { ++installationErrors; };
        platform.dialogs.messages.clear();
        port.clearWritten();
        coder.frames.clear();
        coder.autoAck = !c.silent;
        port.failOpen = c.failOpen;
        config("Serial Setup", "Satellite", c.satellite ? "On" : "Off");
        config("Serial Setup", "Modem", c.modem ? "On" : "Off");
        ASSERT_TRUE(load());
        ASSERT_FALSE(port.writes.empty() && c.enqWritten);
        if (c.enqWritten) {
            EXPECT_EQ(port.writes[0], Bytes{ENQ});
        }
        const int enqs = c.enqWritten ? 1 : 0;
        if (c.asksListSizes)
            EXPECT_GT(int(port.writes.size()), enqs);
        else
            EXPECT_EQ(int(port.writes.size()), enqs);
        const auto shown = messageTexts();
        ASSERT_EQ(shown.size(), c.messages.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].rfind(c.messages[i], 0), 0u) << shown[i];
        EXPECT_EQ(LinkOk, c.linkOk);
        EXPECT_FALSE(AddressSent);
        EXPECT_TRUE(form->isEnabled());
        // The caption carries the version once, at its end.
        const std::string caption = form->windowTitle().toStdString();
        EXPECT_EQ(caption, MainForm::DesignCaption + "V2.02.60724.1");
        EXPECT_TRUE(TheAfAData);
    }
}

TEST_F(MainFormFixture, ShutDownSendsEnqOnlyWhenTheCoderIsReachable) {
    struct Case {
        const char* name;
        bool modem, silent;
        int enqOnClose;
        bool dialled = false;  // a modem call is up when the window closes
    } cases[] = {
        {"local coder that answers", false, false, 1},
        {"local coder that never answered", false, true, 0},
        {"modem not dialled", true, false, 0},
        {"modem dialled", true, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        ResetLinkState();
        MainForm::ShowInstallationError = [this](QWidget*) { ++installationErrors; };
        coder.autoAck = !c.silent;
        config("Serial Setup", "Modem", c.modem ? "On" : "Off");
        ASSERT_TRUE(load());
        if (c.dialled) TheConfigData->ModemHookOn(true);
        port.clearWritten();
        EXPECT_TRUE(form->close());
        EXPECT_EQ(int(port.writes.size()), c.enqOnClose);
        if (c.enqOnClose) {
            EXPECT_EQ(port.writes[0], Bytes{ENQ});
        }
        EXPECT_FALSE(TheAfAData);
        EXPECT_FALSE(TheLanguageData);
        EXPECT_TRUE(TheConfigData);  // lives until the process ends
        EXPECT_EQ(CommControl, nullptr);
    }
}

// Shut-down waits for a coder gone silent (the link test's time-out) or for a line that does not
// move (the end of a Satellite burst that cannot leave). Meanwhile the window is disabled and the
// wait window shows: a click on a window button opens nothing, the program ends when shut-down
// ends, and a stalled line is reported as a time-out.
TEST_F(MainFormFixture, ShutDownWaitsWithTheWindowDisabledAndThenEnds) {
    struct Case {
        const char* name;
        bool satellite;
        std::vector<std::string> messages;
    } cases[] = {
        {"local coder gone silent", false, {"Serial Management|ENQ:" + ErrorText(12)}},
        {"satellite line stalled", true,
         {"Serial Management|ENQ:" + ErrorText(12), "Serial Management|Port:" + ErrorText(12)}},
    };
    const auto savedOpen = MainForm::OpenWindow;
    std::vector<std::string> opened;
    MainForm::OpenWindow = [&](const std::string& name) { opened.push_back(name); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        ResetLinkState();
        MainForm::ShowInstallationError = [this](QWidget*) { ++installationErrors; };
        opened.clear();
        coder.autoAck = true;
        config("Serial Setup", "Satellite", c.satellite ? "On" : "Off");
        ASSERT_TRUE(load());
        ASSERT_TRUE(LinkOk);
        platform.dialogs.messages.clear();
        if (c.satellite) {
            port.byteSeconds = 0.001;
            ASSERT_TRUE(port.write(Bytes(3000, 'Z')));
            port.stalled = true;
        } else {
            coder.autoAck = false;
        }
        QSignalSpy ended(form.get(), &MainForm::shutDownEnded);
        bool disabled = false, waitShown = false;
        platform.pump.after(2.0, [&] {
            disabled = !form->isEnabled();
            waitShown = TheWaitForm && TheWaitForm->isVisible();
            for (QPushButton* b : {form->psnRtPinAfButton, form->connectionButton, form->setupButton})
                QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_TRUE(form->close());
        EXPECT_TRUE(disabled);
        EXPECT_TRUE(waitShown);
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(messageTexts(), c.messages);
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(TheWaitForm && TheWaitForm->isVisible());
        EXPECT_FALSE(TheAfAData);
        port.stalled = false;
        port.byteSeconds = 0;
    }
    MainForm::OpenWindow = savedOpen;
}

// A whole session with the keyboard alone: from the main window to the PSN window, a service
// name typed into the grid, Send One, the window closed with the window manager's close request,
// and SAVE.
TEST_F(MainFormFixture, AWholeSessionWithTheKeyboardAlone) {
    coder.autoAck = true;
    ASSERT_TRUE(load());
    const auto savedOpen = MainForm::OpenWindow;
    MainForm::OpenWindow = [](const std::string& name) { OpenRegisteredWindow(name); };
    ClearWindowRegistry();
    RegisterServiceNameWindows();
    // Tab (or Shift+Tab) until `wanted` has the focus, at most `limit` presses; true when it got
    // there.
    const auto tabTo = [](QWidget* wanted, int limit, bool backwards = false) {
        for (int i = 0; i < limit && QApplication::focusWidget() != wanted; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus) return false;
            QTest::keyClick(focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
        }
        return QApplication::focusWidget() == wanted;
    };
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);  // the window manager's part
        QApplication::processEvents();
    };
    activate(form.get());
    if (!form->isActiveWindow()) GTEST_SKIP() << "no active window on this platform";
    form->setupButton->setFocus();

    // The window's button, pressed with Space.
    ASSERT_TRUE(tabTo(form->psnRtPinAfButton, 30));
    QTest::keyClick(form->psnRtPinAfButton, Qt::Key_Space);
    QApplication::processEvents();
    PsnRtPinAfForm* psn = OpenPsnRtPinAfForm();
    ASSERT_TRUE(psn);
    activate(psn);
    ASSERT_EQ(psn->tabWidget->currentIndex(), int(PsnRtPinAfForm::PsnTab));
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != psn) psn->psnGrid->setFocus();

    // Into the grid, right to the name of the first service name, typed over.
    ASSERT_TRUE(tabTo(psn->psnGrid, 60));
    QTest::keyClick(psn->psnGrid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(psn->psnGrid, Qt::Key_Right);
    QTest::keyClick(psn->psnGrid, Qt::Key_Right);
    ASSERT_EQ(psn->psnGrid->currentIndex().column(), 2);
    for (char c : std::string("RADIO1")) QTest::keyClick(QApplication::focusWidget(), c);  // the first opens the editor
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // Out of the grid at its first cell (the edited row stays the selected one), and round the
    // window backwards to Send One.
    coder.frames.clear();
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_FALSE(psn->psnGrid->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NE(QApplication::focusWidget(), psn->psnGrid);
    EXPECT_EQ(psn->psnGrid->currentIndex().row(), 0);
    ASSERT_TRUE(tabTo(psn->psnSendOneButton, 60, true));
    QTest::keyClick(psn->psnSendOneButton, Qt::Key_Space);
    QApplication::processEvents();
    // One frame: the service name (as page 00 when PSN pages are in use).
    ASSERT_EQ(coder.frames.size(), 1u);
    const Bytes& sent = coder.frames.back();
    EXPECT_NE(std::string(sent.begin(), sent.end()).find("RADIO1"), std::string::npos);

    // The window manager's close request (its close key), then SAVE in the main window.
    ASSERT_TRUE(psn->windowHandle());
    psn->windowHandle()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(OpenPsnRtPinAfForm());
    EXPECT_TRUE(form->isEnabled());
    activate(form.get());
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != form.get()) form->setupButton->setFocus();
    ASSERT_TRUE(tabTo(form->saveButton, 30));
    QTest::keyClick(form->saveButton, Qt::Key_Space);
    QApplication::processEvents();
    std::ifstream in(defaultFile(), std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("RADIO1"), std::string::npos);

    MainForm::OpenWindow = savedOpen;
    ClearWindowRegistry();
}

// A hand-edited file with values the windows would not take back (a PI country code of 13, a
// TDC command of letters) opens with one message naming the file and each key; every
// window it reaches is then walked with Tab and Shift+Tab on every page (nothing typed), the PI
// box is clicked into and left for another tab, the TDC row is double-clicked and left, and each
// window closes as the window manager closes it: no beep, no further message, nothing changed.
TEST_F(MainFormFixture, AFileWithValuesTheWindowsRefuseOpensIsReportedAndEveryWindowCloses) {
    coder.autoAck = true;
    ASSERT_TRUE(load());
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    const std::string file = dataFolder() + "/handedited.rds";
    for (const auto& [section, key, value] :
         std::vector<std::array<std::string, 3>>{{"Serial Setup", "Satellite", "Off"},
                                                 {"RDS Setup", "Groups Enable", "On"},
                                                 {"PI", "Country", "13"},
                                                 {"PI", "Coverage", "3"},
                                                 {"PI", "Program Number", "88"},
                                                 {"TDC", "Ch01", "On;" + letters + ";"}})
        ASSERT_TRUE(profile::Write(file, section, key, value));
    const auto savedOpen = MainForm::OpenWindow;
    MainForm::OpenWindow = [](const std::string& name) { OpenRegisteredWindow(name); };
    ClearWindowRegistry();
    RegisterAllWindows();

    // Opened with the operator's keys and click: one message for the file, naming each key under
    // its section, the station settings' before the records'.
    platform.dialogs.messages.clear();
    form->fileNameEdit->selectAll();
    QTest::keyClicks(form->fileNameEdit, "handedited.rds");
    QTest::mouseClick(form->openButton, Qt::LeftButton);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    const ShownMessage& m = platform.dialogs.messages[0];
    EXPECT_EQ(m.title, "Open");
    EXPECT_EQ(m.text.rfind("The configuration file " + file + " holds values the windows do not take:\n", 0), 0u)
        << m.text;
    const std::size_t pi = m.text.find("\n[PI] Country=13: ");
    const std::size_t tdc = m.text.find("\n[TDC] Ch01 field 2=" + letters + ": ");
    EXPECT_NE(pi, std::string::npos) << m.text;
    EXPECT_NE(tdc, std::string::npos) << m.text;
    EXPECT_LT(pi, tdc) << m.text;
    ASSERT_EQ(TheConfigData->Country(), 5);  // beyond the PI's first digit: the default
    ASSERT_EQ(TheTdcData->Command(0), std::string(32, '0'));  // none the line carries: the default
    platform.dialogs.messages.clear();

    const auto activate = [](QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);  // the window manager's part
        QApplication::processEvents();
    };
    const auto openWindow = [&](QPushButton* button) -> FeatureWindow* {
        activate(form.get());
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FeatureWindow*>(w); f && f->isVisible()) {
                activate(f);
                return f;
            }
        return nullptr;
    };
    const auto press = [](bool back) {
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
    };
    // From `start`, Tab until the focus is back, then Shift+Tab the same way.
    const auto walkFrom = [&](QWidget* start, const std::string& what) {
        for (bool back : {false, true}) {
            int presses = 0;
            std::set<QWidget*> reached;
            do {
                ASSERT_TRUE(QApplication::focusWidget()) << what;
                press(back);
                reached.insert(QApplication::focusWidget());
            } while (QApplication::focusWidget() != start && ++presses < 3000);
            EXPECT_EQ(QApplication::focusWidget(), start) << what << (back ? ", backwards" : "");
            EXPECT_GE(reached.size(), 2u) << what << (back ? ", backwards" : "");
        }
    };
    // Tab until the focus reaches a control of kind T; nullptr when none does.
    const auto tabToA = [&](auto* kind) -> QWidget* {
        using T = std::remove_pointer_t<decltype(kind)>;
        for (int i = 0; i < 3000; ++i) {
            if (qobject_cast<T*>(QApplication::focusWidget())) return QApplication::focusWidget();
            if (!QApplication::focusWidget()) return nullptr;
            press(false);
        }
        return nullptr;
    };
    const auto closeAsTheWindowManager = [&](FeatureWindow* window, const std::string& what) {
        ASSERT_TRUE(window->windowHandle()) << what;
        window->windowHandle()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<FeatureWindow*>(w) && w->isVisible()) << what << " stayed open";
        EXPECT_TRUE(form->isEnabled()) << what;
    };

    struct Walked {
        const char* name;
        QPushButton* button;
        // A page walked elsewhere (its text box takes no Tab yet on this branch's own): skipped.
        int skippedPage;
    } windows[] = {
        {"CONNECTION", form->connectionButton, -1},    {"TA - PTY - MS", form->taPtyMsButton, -1},
        {"EDIT GROUPS", form->editGroupsButton, -1},   {"CT - TP - DI - PI", form->ctTpDiPiButton, -1},
        {"PSN - RT - PIN - AF", form->psnRtPinAfButton, -1}, {"EON - LI", form->eonLiButton, -1},
        {"TDC - IH - TMC", form->tdcIhButton, 1},
    };
    for (const Walked& w : windows) {
        SCOPED_TRACE(w.name);
        FeatureWindow* window = openWindow(w.button);
        ASSERT_TRUE(window);
        if (!window->isActiveWindow()) GTEST_SKIP() << "no active window on this platform";
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window)
            for (QWidget* c = window->nextInFocusChain(); c && c != window; c = c->nextInFocusChain())
                if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
                    c->setFocus(Qt::TabFocusReason);
                    break;
                }
        auto* tabs = window->findChild<QTabWidget*>("tabWidget");
        if (!tabs) {
            QWidget* start = tabToA(static_cast<QPushButton*>(nullptr));
            ASSERT_TRUE(start);
            walkFrom(start, w.name);
        } else {
            QWidget* bar = tabToA(static_cast<QTabBar*>(nullptr));
            ASSERT_EQ(bar, tabs->tabBar());
            for (int page = 0; page < tabs->count(); ++page) {
                const std::string what = std::string(w.name) + ", page " + std::to_string(tabs->currentIndex());
                if (tabs->currentIndex() != w.skippedPage && tabs->isTabEnabled(tabs->currentIndex()))
                    walkFrom(bar, what);
                QTest::keyClick(bar, Qt::Key_Tab, Qt::ControlModifier);
                QApplication::processEvents();
            }
        }
        if (auto* ct = qobject_cast<CtTpDiPiForm*>(window)) {
            // The PI loaded (the file's country 13 as the default 5), clicked into and left for
            // another tab.
            EXPECT_EQ(ct->piEdit->text(), "5388");
            ClickIntoThenClickTab(ct->tabWidget, ct->piEdit, 0);
            EXPECT_EQ(ShownTab(ct->tabWidget).bar, 0);
            EXPECT_EQ(ShownTab(ct->tabWidget).page, 0);
        }
        if (auto* tdc = qobject_cast<TdcIhForm*>(window)) {
            // The command (of letters in the file, loaded as the default), its cell opened with a
            // double-click and left with Tab.
            tdc->tabWidget->setCurrentIndex(0);
            QApplication::processEvents();
            UnboundGrid* grid = tdc->tdcGrid;
            grid->SetFirstRow("0");
            grid->SetRow(0);
            grid->SetCol(1);
            const QPoint cell = grid->visualRect(grid->currentIndex()).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
            QApplication::processEvents();
            ASSERT_NE(QApplication::focusWidget(), grid);  // the cell's editor is open
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_FALSE(grid->HasPendingRow());
        }
        EXPECT_EQ(platform.dialogs.beeps, 0);
        EXPECT_TRUE(platform.dialogs.messages.empty()) << ::testing::PrintToString(messageTexts());
        closeAsTheWindowManager(window, w.name);
    }
    EXPECT_EQ(TheConfigData->Country(), 5);
    EXPECT_EQ(TheConfigData->Coverage(), 3);
    EXPECT_EQ(TheConfigData->ProgramNum(), 0x88);
    EXPECT_EQ(TheTdcData->Command(0), std::string(32, '0'));
    EXPECT_EQ(platform.dialogs.beeps, 0);
    EXPECT_TRUE(platform.dialogs.messages.empty());

    MainForm::OpenWindow = savedOpen;
    ClearWindowRegistry();
}

TEST_F(MainFormFixture, RefusesToCloseWhileAFeatureWindowIsOpen) {
    ASSERT_TRUE(load());
    auto* feature = new FeatureWindow();
    feature->ShowOverMainWindow();
    EXPECT_FALSE(form->isEnabled());
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(TheAfAData);
    EXPECT_TRUE(feature->close());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed window goes
}

TEST_F(MainFormFixture, RefusesToCloseDuringAFileCommand) {
    ASSERT_TRUE(load());
    bool refused = false;
    // A close request that arrives while Save waits (the wait lets the event loop run).
    platform.pump.everyTurn.push_back([&] {
        if (form->Busy() && !refused) refused = !form->close();
    });
    coder.autoAck = true;
    form->saveFile();
    form->openFile();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(form->isVisible());
    platform.pump.everyTurn.clear();
}

TEST_F(MainFormFixture, WithoutACoderFilesCanStillBeSaved) {
    port.failOpen = true;
    ASSERT_TRUE(load());
    EXPECT_FALSE(LinkOk);
    EXPECT_EQ(platform.dialogs.messages.size(), 1u);  // the port, once
    form->fileNameEdit->setText("station.rds");
    form->saveFile();
    EXPECT_TRUE(fs::exists(dataFolder() + "/station.rds"));
    ASSERT_TRUE(form->fileList->currentItem());
    EXPECT_EQ(form->fileList->currentItem()->text(), "station.rds");
    EXPECT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(MainFormFixture, FileNameBoxGetsTheExtensionWhenItLosesTheFocus) {
    ASSERT_TRUE(load());
    struct Case {
        QString typed, shown;
    } cases[] = {{"abc", "abc.rds"}, {"abc.RDS", "abc.RDS.rds"}, {"", ".rds"}, {"x.rds", "x.rds"}};
    for (const auto& c : cases) {
        form->fileNameEdit->setText(c.typed);
        form->fileNameEditLostFocus();
        EXPECT_EQ(form->fileNameEdit->text(), c.shown);
    }
}

// Choosing the folder shown again reads its files anew: a file saved there by another program
// meanwhile appears.
TEST_F(MainFormFixture, ChoosingTheShownFolderAgainListsItsFilesAnew) {
    ASSERT_TRUE(load());
    const int before = form->fileList->count();
    std::ofstream(dataFolder() + "/arrived.rds") << "[PI]\r\nCountry=D\r\n";
    EXPECT_EQ(form->fileList->count(), before);
    ASSERT_TRUE(form->folderList->currentItem());
    form->folderList->setFocus();
    QTest::keyClick(form->folderList, Qt::Key_Return);
    EXPECT_EQ(form->folderList->path().toStdString(), dataFolder());
    ASSERT_EQ(form->fileList->count(), before + 1);
    EXPECT_FALSE(form->fileList->findItems("arrived.rds", Qt::MatchExactly).isEmpty());
}

TEST_F(MainFormFixture, NewShowsTheDefaultFileSoASaveGoesWhereTheOperatorLooks) {
    ASSERT_TRUE(load());
    const std::string other = platform.dir + "/other";
    fs::create_directories(other);
    std::ofstream(other + "/elsewhere.rds") << "[PI]\r\nCountry=D\r\n";
    ASSERT_TRUE(form->folderList->setPath(QString::fromStdString(other)));
    EXPECT_EQ(TheConfigData->Path(), other);
    ASSERT_EQ(form->fileList->count(), 1);
    form->fileList->setCurrentRow(0);
    form->fileListPicked();
    EXPECT_EQ(form->fileNameEdit->text(), "elsewhere.rds");
    form->editGroupsButton->setEnabled(true);

    form->newFile();
    EXPECT_EQ(TheConfigData->Path(), dataFolder());
    EXPECT_EQ(TheConfigData->File(), "rdsdesk.rds");
    EXPECT_EQ(form->folderList->path().toStdString(), dataFolder());
    EXPECT_EQ(form->fileNameEdit->text(), "rdsdesk.rds");
    EXPECT_FALSE(form->editGroupsButton->isEnabled());
    form->saveFile();
    EXPECT_TRUE(fs::exists(defaultFile()));
    EXPECT_EQ(profile::Read(other + "/elsewhere.rds", "PI", "Country"), "D");  // untouched
}

// The default file's values that the station settings and the records could not take as given
// are said in one message at start-up, and again in one when New loads the file anew.
TEST_F(MainFormFixture, StartUpAndNewSayTheDefaultFilesValuesInOneMessage) {
    config("PI", "Country", "13");
    config("RDS Setup", "TP", "1");
    config("TDC0", "Ch00", "G12;On;" + std::string(20, '0') + ";");
    config("LI", "Egi", "ON");
    config("TMC", "Urban", "yes");
    const std::string expected =
        "The configuration file " + defaultFile() + " holds values the windows do not take:\n"
        "[PI] Country=13: the windows take 1 to F; loaded as 5.\n"
        "[RDS Setup] TP=1: the windows take On or Off; loaded as Off.\n"
        "[TDC0] Ch00 field 1=G12: the windows take 0 to FFF; loaded as 000.\n"
        "[LI] Egi=ON: the windows take On or Off, written so; loaded as Off.\n"
        "[TMC] Urban=yes: the windows take On or Off, written so; loaded as Off.";
    platform.dialogs.messages.clear();
    ASSERT_TRUE(load());
    ASSERT_EQ(platform.dialogs.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(platform.dialogs.messages[0].text, expected);

    platform.dialogs.messages.clear();
    QTest::mouseClick(form->newButton, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(platform.dialogs.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(platform.dialogs.messages[0].text, expected);
}

TEST_F(MainFormFixture, ASaveThatCannotBeWrittenIsReportedOnce) {
    ASSERT_TRUE(load());
    // A folder that is a regular file: nothing can be written below it.
    const std::string blocker = platform.dir + "/plainfile";
    std::ofstream(blocker) << "x";
    TheConfigData->SetPath(blocker);
    form->fileNameEdit->setText("lost.rds");
    platform.dialogs.messages.clear();
    form->saveFile();
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_NE(platform.dialogs.messages[0].text.find("lost.rds"), std::string::npos);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(std::ifstream(blocker).get(), 'x');
}

// A file that exists but cannot be read is never taken for an empty one: Open says which file and
// why (the settings then hold their defaults), and Save does not replace it but says why too.
TEST_F(MainFormFixture, OpenAndSaveOfAFileThatCannotBeReadSayWhy) {
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const std::string&)> spoil;
        bool unprivileged;
        const char* reason;
    } cases[] = {
        {"the user may not read it", "locked.rds",
         [](const std::string& f) { ASSERT_EQ(chmod(f.c_str(), 0200), 0); }, true, "Permission denied"},
        {"larger than any configuration", "huge.rds",
         [](const std::string& f) { ASSERT_EQ(truncate(f.c_str(), off_t(1) << 40), 0); }, false, "larger"},
    };
    ASSERT_TRUE(load());
    ASSERT_EQ(chmod(dataFolder().c_str(), 0777), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = dataFolder() + "/" + c.name;
        ASSERT_TRUE(profile::Write(file, "Serial Setup", "Burst", "7"));
        c.spoil(file);
        struct stat before {};
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        // The file is this user's own: its mode holds, whoever the user is and wherever the
        // temporary folder is.
        std::optional<WithoutFilePrivileges> user;
        if (c.unprivileged) user.emplace();
        auto expectOneMessage = [&](const char* title) {
            ASSERT_EQ(platform.dialogs.messages.size(), 1u);
            const ShownMessage& m = platform.dialogs.messages[0];
            EXPECT_EQ(m.title, title);
            EXPECT_NE(m.text.find(file), std::string::npos) << m.text;
            EXPECT_NE(m.text.find(c.reason), std::string::npos) << m.text;
            EXPECT_TRUE(form->isEnabled());
        };
        form->fileNameEdit->selectAll();
        QTest::keyClicks(form->fileNameEdit, c.name);
        platform.dialogs.messages.clear();
        QTest::mouseClick(form->openButton, Qt::LeftButton);
        expectOneMessage("Open");
        EXPECT_EQ(TheConfigData->Burst(), 3);
        platform.dialogs.messages.clear();
        QTest::mouseClick(form->saveButton, Qt::LeftButton);
        expectOneMessage("Save");
        user.reset();
        struct stat after {};
        ASSERT_EQ(stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
}

// A default file far larger than any configuration: the program starts with the defaults and
// says why the file was not read.
TEST_F(MainFormFixture, AHugeDefaultFileIsReportedAtStartUp) {
    ASSERT_EQ(truncate(defaultFile().c_str(), off_t(1) << 40), 0);
    profile::ClearCache();
    ASSERT_TRUE(load());
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_NE(platform.dialogs.messages[0].text.find(defaultFile()), std::string::npos);
    EXPECT_NE(platform.dialogs.messages[0].text.find("larger"), std::string::npos);
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(MainFormFixture, OpenReadsTheNamedFileAndTestsTheLink) {
    ASSERT_TRUE(load());
    // Another configuration in the same folder: Satellite, burst count 5.
    const std::string file = dataFolder() + "/sat.rds";
    ASSERT_TRUE(profile::Write(file, "Serial Setup", "Satellite", "On"));
    ASSERT_TRUE(profile::Write(file, "Serial Setup", "Burst", "5"));
    ASSERT_TRUE(profile::Write(file, "RDS Setup", "Groups Enable", "On"));
    port.clearWritten();
    form->fileNameEdit->setText("sat.rds");
    form->openFile();
    EXPECT_TRUE(TheConfigData->Satellite());
    EXPECT_EQ(TheConfigData->Burst(), 5);
    EXPECT_TRUE(form->editGroupsButton->isEnabled());
    // The port was reopened and tested; in Satellite mode no list size is asked.
    ASSERT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(port.writes[0], Bytes{ENQ});
    EXPECT_TRUE(LinkOk);
    EXPECT_TRUE(form->isEnabled());
}

// New after a Satellite file: the default file is in Local mode, so the port is opened anew
// (receive events on again) and tested with ENQ as at start-up, before the records ask for their
// list sizes, which the coder then answers at once. New with the same link settings leaves the
// port alone.
TEST_F(MainFormFixture, NewWithOtherLinkSettingsReopensThePortAndTestsTheLink) {
    ASSERT_TRUE(load());
    const std::string file = dataFolder() + "/sat.rds";
    ASSERT_TRUE(profile::Write(file, "Serial Setup", "Satellite", "On"));
    form->fileNameEdit->setText("sat.rds");
    QTest::mouseClick(form->openButton, Qt::LeftButton);
    ASSERT_TRUE(TheConfigData->Satellite());
    ASSERT_EQ(port.threshold, 0);

    const int opens = port.opens;
    coder.frames.clear();
    platform.dialogs.messages.clear();
    const double start = platform.clock.t;
    QTest::mouseClick(form->newButton, Qt::LeftButton);
    EXPECT_FALSE(TheConfigData->Satellite());
    EXPECT_EQ(port.opens, opens + 1);
    EXPECT_EQ(port.threshold, 1);
    EXPECT_TRUE(LinkOk);
    ASSERT_FALSE(coder.frames.empty());
    EXPECT_EQ(coder.frames[0], Bytes{ENQ});
    EXPECT_FALSE(listSizeRequests().empty());
    EXPECT_EQ(messageTexts(), std::vector<std::string>{});
    EXPECT_LT(platform.clock.t - start, 5.0);  // no 15 s time-out
    EXPECT_TRUE(form->isEnabled());

    coder.frames.clear();
    QTest::mouseClick(form->newButton, Qt::LeftButton);
    EXPECT_EQ(port.opens, opens + 1);
    EXPECT_TRUE(coder.frames.empty() || coder.frames[0] != Bytes{ENQ});
}

// The order in which codes first appear in a sequence (codes that never appear are left out).
std::vector<int> FirstAppearance(const std::vector<int>& seq, const std::vector<int>& codes) {
    std::vector<std::pair<size_t, int>> found;
    for (int code : codes) {
        auto it = std::find(seq.begin(), seq.end(), code);
        if (it != seq.end()) found.push_back({size_t(it - seq.begin()), code});
    }
    std::sort(found.begin(), found.end());
    std::vector<int> out;
    for (auto [pos, code] : found) out.push_back(code);
    return out;
}

TEST_F(MainFormFixture, StartUpOpenAndNewReloadTheRecordsInTheirOwnOrders) {
    ASSERT_TRUE(load());
    const auto startup = listSizeRequests();
    coder.frames.clear();
    form->openFile();
    const auto open = listSizeRequests();
    coder.frames.clear();
    form->newFile();
    const auto fresh = listSizeRequests();
    // AF method B 12, PSN pages 30, RT 10, PIN 11, IH 19, EON 21, TMC 35.
    const std::vector<int> codes{12, 30, 10, 11, 19, 21, 35};
    const std::vector<int> creationOrder{12, 30, 10, 11, 19, 21, 35};
    const std::vector<int> newOrder{30, 10, 11, 12, 19, 21, 35};
    EXPECT_LT(std::find(open.begin(), open.end(), 20), std::find(open.begin(), open.end(), 30));
    EXPECT_LT(std::find(fresh.begin(), fresh.end(), 20), std::find(fresh.begin(), fresh.end(), 30));
    EXPECT_EQ(FirstAppearance(startup, codes), creationOrder);
    EXPECT_EQ(FirstAppearance(open, codes), creationOrder);
    EXPECT_EQ(FirstAppearance(fresh, codes), newOrder);
}

// Section names of a file in the order they stand.
std::vector<std::string> Sections(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') out.push_back(line.substr(1, line.size() - 2));
    }
    return out;
}

TEST_F(MainFormFixture, SaveWritesTheRecordsInOrderWithPsnPagesOrTheList) {
    ASSERT_TRUE(load());
    struct Case {
        const char* file;
        bool pages;
    } cases[] = {{"pages.rds", true}, {"list.rds", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TheConfigData->SetPsnPageEnable(c.pages);
        ThePsnData->SetData(0, "LISTNAME");
        ThePsnPageData->SetData(0, 0, "PAGENAME");
        form->fileNameEdit->setText(c.file);
        form->saveFile();
        const std::string file = dataFolder() + "/" + c.file;
        auto sections = Sections(file);
        // The records' sections follow the station settings, in the order of the save.
        const std::vector<std::string> records{"AF Method A", "AF Method B", "PSN Pages", "RT", "PIN",
                                               "TDC0", "TDC", "Groups", "Ih Pages", "EON", "LI", "TMC"};
        std::vector<std::string> seen;
        for (const auto& name : sections)
            if (std::find(records.begin(), records.end(), name) != records.end()) seen.push_back(name);
        EXPECT_EQ(seen, records);
        EXPECT_EQ(std::find(sections.begin(), sections.end(), "PSN Plan") != sections.end(), c.pages);
        EXPECT_EQ(std::find(sections.begin(), sections.end(), "PTYN"), sections.end());  // never saved
        ASSERT_FALSE(sections.empty());
        EXPECT_EQ(std::find(records.begin(), records.end(), sections.front()), records.end());
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("PAGENAME") != std::string::npos, c.pages);
        EXPECT_EQ(text.find("LISTNAME") != std::string::npos, !c.pages);
        ASSERT_TRUE(form->fileList->currentItem());
        EXPECT_EQ(form->fileList->currentItem()->text(), QString(c.file));
    }
}

TEST_F(MainFormFixture, OpenTable) {
    struct Case {
        const char* name;
        const char* file;  // the name typed in the box
        bool exists;       // the file is in the folder (Local, burst count 5)
        bool modem;        // the current settings use a modem that was never dialled
        int burst;         // after the Open
        std::vector<std::string> messages;
        bool linkOk;
    } cases[] = {
        {"a file of the folder", "local.rds", true, false, 5, {}, true},
        {"a name that is not in the folder (Satellite by default)", "missing.rds", false, false, 3, {}, true},
        {"a modem that was never dialled", "modem.rds", true, true, 5, {"Serial Management|ENQ:"}, false},
    };
    ASSERT_TRUE(load());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dataFolder() + "/" + c.file;
        if (c.exists) {
            ASSERT_TRUE(profile::Write(file, "Serial Setup", "Satellite", "Off"));
            ASSERT_TRUE(profile::Write(file, "Serial Setup", "Burst", "5"));
            ASSERT_TRUE(profile::Write(file, "Serial Setup", "Modem", c.modem ? "On" : "Off"));
        }
        // The texts are read again: a caption changed in the language file shows after the Open.
        ASSERT_TRUE(profile::Write(dataFolder() + "/Language.ini", "MAIN", "NewKeyMsg", std::string("NEW ") + c.file));
        coder.autoAck = !c.modem;  // a modem nobody dialled answers nothing
        port.clearWritten();
        platform.dialogs.messages.clear();
        form->fileNameEdit->setText(c.file);
        form->openFile();
        EXPECT_EQ(fs::exists(file), c.exists);  // Open creates no file
        EXPECT_EQ(TheConfigData->Burst(), c.burst);
        EXPECT_EQ(form->newButton->text().toStdString(), std::string("NEW ") + c.file);
        ASSERT_FALSE(port.writes.empty());
        EXPECT_EQ(port.writes[0], Bytes{ENQ});  // the link test, with or without a modem
        const auto shown = messageTexts();
        ASSERT_EQ(shown.size(), c.messages.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].rfind(c.messages[i], 0), 0u) << shown[i];
        EXPECT_EQ(LinkOk, c.linkOk);
        EXPECT_TRUE(form->isEnabled());
    }
}

TEST_F(MainFormFixture, ProgrammeTypeNamesSurviveNewAndOpenAndAreNeverSaved) {
    ASSERT_TRUE(load());
    ThePtynData->SetPtyn("MY NEWS", 1);
    form->newFile();
    form->openFile();
    EXPECT_EQ(ThePtynData->Ptyn(1), "MY NEWS ");
    form->saveFile();
    std::ifstream in(defaultFile());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("MY NEWS"), std::string::npos);
}

TEST_F(MainFormFixture, ACurrentFileListedInOtherCaseIsNotSelected) {
    std::ofstream(dataFolder() + "/RdsDesk.rds") << "[PI]\r\n";
    fs::remove(defaultFile());
    profile::ClearCache();
    ASSERT_TRUE(load());
    ASSERT_EQ(form->fileList->count(), 1);
    EXPECT_EQ(form->fileList->currentRow(), -1);
    EXPECT_EQ(form->fileNameEdit->text(), "rdsdesk.rds");
    EXPECT_EQ(TheConfigData->File(), "rdsdesk.rds");
}

TEST_F(MainFormFixture, FolderAndFileNamesOutsideAsciiAreUsedAsTheyStand) {
    ASSERT_TRUE(load());
    const std::string folder = platform.dir + "/K\xC3\xB6ln \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";  // UTF-8
    fs::create_directories(folder);
    ASSERT_TRUE(form->folderList->setPath(QString::fromUtf8(folder.c_str())));
    EXPECT_EQ(TheConfigData->Path(), folder);
    form->fileNameEdit->setText(QString::fromUtf8("Sender-K\xC3\xB6ln.rds"));
    form->saveFile();
    const std::string file = folder + "/Sender-K\xC3\xB6ln.rds";
    EXPECT_TRUE(fs::exists(file));
    ASSERT_TRUE(form->fileList->currentItem());
    EXPECT_EQ(form->fileList->currentItem()->text(), QString::fromUtf8("Sender-K\xC3\xB6ln.rds"));
    // Clicking the selected entry makes it current again after another name was typed.
    form->fileNameEdit->setText("other.rds");
    TheConfigData->SetFile("other.rds");
    ASSERT_EQ(form->fileList->currentRow(), 0);
    emit form->fileList->itemClicked(form->fileList->item(0));
    EXPECT_EQ(form->fileNameEdit->text(), QString::fromUtf8("Sender-K\xC3\xB6ln.rds"));
    EXPECT_EQ(TheConfigData->File(), "Sender-K\xC3\xB6ln.rds");
}

}  // namespace

namespace {

// The names of the files in a folder.
std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// Ctrl+A and then Ctrl+V with `text` on the clipboard, as the operator pastes over a box.
void PasteOver(QWidget* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
}

}  // namespace

// The file name box is the name's editor: a paste holding a line break, a control character, a
// "/" or a character without a Windows-1252 form is refused whole, by name, at the paste; SAVE then
// writes the file the box shows, and no file whose name holds such a character ever appears.
TEST_F(MainFormFixture, TheFileNameBoxRefusesALineBreakAtThePasteAndSaveWritesNoSuchName) {
    struct Case {
        const char* what;
        QString pasted;
        const char* message;
    } cases[] = {
        {"a line break", QStringLiteral("new\nfile.rds"),
         "Configuration file name \"new<LF>file.rds\": the field does not take <LF>; it takes at most 255 characters, "
         "without \"/\"."},
        {"a CR LF", QStringLiteral("new\r\nfile.rds"),
         "Configuration file name \"new<CR><LF>file.rds\": the field does not take <CR> and <LF>; it takes at most 255 "
         "characters, without \"/\"."},
        {"a TAB", QStringLiteral("new\tfile.rds"),
         "Configuration file name \"new<TAB>file.rds\": the field does not take <TAB>; it takes at most 255 characters, "
         "without \"/\"."},
        {"another folder", QStringLiteral("sub/file.rds"),
         "Configuration file name \"sub/file.rds\": the field does not take \"/\"; it takes at most 255 characters, "
         "without \"/\"."},
        {"no Windows-1252 form", QString::fromUtf8("\xCE\xA9mega.rds"),
         "Configuration file name \"<U+03A9>mega.rds\": the field does not take <U+03A9>; it takes at most 255 "
         "characters, without \"/\"."},
    };
    ASSERT_TRUE(load());
    form->show();
    form->activateWindow();
    const std::set<std::string> before = FilesIn(dataFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->fileNameEdit->setFocus();
        form->fileNameEdit->setText("station.rds");
        platform.dialogs.messages.clear();
        PasteOver(form->fileNameEdit, c.pasted);
        EXPECT_EQ(form->fileNameEdit->text(), "station.rds");
        ASSERT_EQ(platform.dialogs.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
        EXPECT_EQ(platform.dialogs.messages[0].text, c.message);
        platform.dialogs.messages.clear();
        QTest::mouseClick(form->saveButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(platform.dialogs.messages.empty()) << ::testing::PrintToString(messageTexts());
    }
    std::set<std::string> written = before;
    written.insert("station.rds");
    EXPECT_EQ(FilesIn(dataFolder()), written);
    // A control character typed (Ctrl+J types a LF) is dropped with a beep.
    const int beeps = platform.dialogs.beeps;
    QKeyEvent lf(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier, QStringLiteral("\n"));
    QApplication::sendEvent(form->fileNameEdit, &lf);
    EXPECT_EQ(form->fileNameEdit->text(), "station.rds");
    EXPECT_GE(platform.dialogs.beeps, beeps + 1);
}

// A name the box never judged (a file listed in the folder, picked from the list) that holds a
// control character: SAVE and OPEN refuse it by name, and the file stays as it was.
TEST_F(MainFormFixture, SaveAndOpenRefuseAListedFileWhoseNameHoldsALineBreak) {
    ASSERT_TRUE(load());
    form->show();
    const std::string odd = dataFolder() + "/odd\nname.rds";
    std::ofstream(odd, std::ios::binary) << "[Serial Setup]\r\nBurst=7\r\n";
    form->fileList->refreshList();
    QListWidgetItem* listed = nullptr;
    for (int i = 0; i < form->fileList->count(); ++i)
        if (form->fileList->item(i)->text() == QStringLiteral("odd\nname.rds")) listed = form->fileList->item(i);
    ASSERT_TRUE(listed);
    const QRect at = form->fileList->visualItemRect(listed);
    QTest::mouseClick(form->fileList->viewport(), Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
    ASSERT_EQ(form->fileNameEdit->text(), QStringLiteral("odd\nname.rds"));
    const char* message =
        "Configuration file name \"odd<LF>name.rds\": the field does not take <LF>; it takes at most 255 characters, "
        "without \"/\".";
    for (QPushButton* button : {form->saveButton, form->openButton}) {
        SCOPED_TRACE(button->objectName().toStdString());
        platform.dialogs.messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(platform.dialogs.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
        EXPECT_EQ(platform.dialogs.messages[0].text, message);
        EXPECT_TRUE(form->isEnabled());
    }
    std::ifstream in(odd, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "[Serial Setup]\r\nBurst=7\r\n");
    EXPECT_EQ(TheConfigData->Burst(), 3);
}
