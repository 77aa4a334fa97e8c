// The setup window on the fake platform: the boxes filled from the settings object and stored
// when left, the closing sequence (port reopened, link test, records reloaded), the automatic
// search for the serial settings, the modem dialogue and the language change.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <utility>

#include "link/LinkState.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/EonData.h"
#include "records/IhData.h"
#include "records/PsnPageData.h"
#include "records/RtData.h"
#include "records/TmcData.h"
#include "windows/ConnectionBench.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/UnboundGrid.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "WindowsLeft.h"

namespace {

struct RS232CFormTest : ConnectionBench {
    RS232CForm* open() {
        main->setupButton->click();
        return TheRS232CForm.data();
    }
    void close(RS232CForm* form) {
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The list-size questions the coder saw.
    int listSizeQuestions() const {
        int n = 0;
        for (int code : {10, 11, 12, 19, 20, 21, 30, 32, 35}) n += coder.count(uint8_t(code));
        return n;
    }
};

TEST_F(RS232CFormTest, OpensShowingTheStoredSettings) {
    struct Case {
        const char* name;
        bool satellite, modem;
        int burst, port, speed;
        const char* parity;
        int stopBits;
        int linkIndex, burstIndex, portIndex, speedIndex, parityIndex;
        const char* stopShown;
    } cases[] = {
        {"local", false, false, 3, 2, 9600, "E", 2, 1, 1, 1, 2, 1, "1"},
        {"satellite", true, false, 10, 4, 19200, "N", 1, 0, 8, 3, 3, 0, "2"},
        {"modem, values no entry shows", false, true, 11, 7, 1200, "X", 2, 2, -1, -1, -1, -1, ""},
        {"odd parity, burst 2, port 1", false, false, 2, 1, 2400, "O", 1, 1, 0, 0, 0, 2, "1"},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigData& cfg = *TheConfigData;
        cfg.SetSatellite(c.satellite);
        cfg.Modem(c.modem);
        cfg.SetBurst(int16_t(c.burst));
        cfg.SetCommPort(int16_t(c.port));
        cfg.SetBaudrate(int16_t(c.speed));
        cfg.SetParity(c.parity);
        cfg.SetStopBit(int16_t(c.stopBits));
        ASSERT_TRUE(OpenRegisteredWindow("RS232CForm"));
        RS232CForm* form = TheRS232CForm;
        ASSERT_TRUE(form && form->isVisible());
        EXPECT_FALSE(main->isEnabled());
        EXPECT_EQ(form->windowTitle(), "SETUP");
        EXPECT_EQ(form->linkModeCombo->currentIndex(), c.linkIndex);
        EXPECT_EQ(form->burstCombo->currentIndex(), c.burstIndex);
        EXPECT_EQ(form->portCombo->currentIndex(), c.portIndex);
        EXPECT_EQ(form->baudrateCombo->currentIndex(), c.speedIndex);
        EXPECT_EQ(form->parityCombo->currentIndex(), c.parityIndex);
        EXPECT_EQ(form->stopBitCombo->currentText(), c.stopShown);
        EXPECT_FALSE(form->stopBitCombo->isEnabled());
        // A box without a chosen entry shows its design text.
        if (c.speedIndex < 0) {
            EXPECT_EQ(form->baudrateCombo->placeholderText(), "9600");
        }
        // What is enabled follows the link mode.
        EXPECT_EQ(form->burstCombo->isEnabled(), c.satellite);
        EXPECT_EQ(form->autoSearchButton->isEnabled(), !c.satellite && !c.modem);
        for (QWidget* w : std::initializer_list<QWidget*>{form->toneCheck, form->pulseCheck, form->hangUpButton, form->hookButton,
                                                          form->dialogueBox, form->numberEdit})
            EXPECT_EQ(w->isEnabled(), c.modem) << w->objectName().toStdString();
        EXPECT_EQ(form->pollTimer->isActive(), c.modem);
        EXPECT_EQ(form->portLabel->text(), "Serial Port");
        EXPECT_EQ(form->autoSearchButton->text(), "AUTOSETTING");
        // Opening changed nothing.
        EXPECT_EQ(cfg.Burst(), c.burst);
        EXPECT_EQ(cfg.Baudrate(), c.speed);
        EXPECT_EQ(cfg.StopBit(), c.stopBits);
        delete form;
        main->setEnabled(true);
    }
}

TEST_F(RS232CFormTest, LeavingABoxStoresItsChoice) {
    start();
    RS232CForm* form = open();
    ASSERT_TRUE(form);
    form->activateWindow();
    QApplication::processEvents();
    struct Case {
        const char* name;
        QComboBox* RS232CForm::*box;
        int index;
        std::function<void(const ConfigData&)> check;
    } cases[] = {
        {"burst count", &RS232CForm::burstCombo, 4, [](const ConfigData& c) { EXPECT_EQ(c.Burst(), 6); }},
        {"burst box without an entry", &RS232CForm::burstCombo, -1, [](const ConfigData& c) { EXPECT_EQ(c.Burst(), 6); }},
        {"speed", &RS232CForm::baudrateCombo, 3, [](const ConfigData& c) { EXPECT_EQ(c.Baudrate(), 19200); }},
        {"speed box without an entry", &RS232CForm::baudrateCombo, -1,
         [](const ConfigData& c) { EXPECT_EQ(c.Baudrate(), 19200); }},
        {"odd parity with its stop bits", &RS232CForm::parityCombo, 2,
         [](const ConfigData& c) {
             EXPECT_EQ(c.Parity(), "O");
             EXPECT_EQ(c.StopBit(), 1);
             EXPECT_EQ(TheRS232CForm->stopBitCombo->currentText(), "1");
         }},
        {"no parity with its stop bits", &RS232CForm::parityCombo, 0,
         [](const ConfigData& c) {
             EXPECT_EQ(c.Parity(), "N");
             EXPECT_EQ(c.StopBit(), 2);
             EXPECT_EQ(TheRS232CForm->stopBitCombo->currentText(), "2");
         }},
        {"satellite", &RS232CForm::linkModeCombo, 0,
         [](const ConfigData& c) {
             EXPECT_TRUE(c.Satellite());
             EXPECT_FALSE(c.Modem());
             EXPECT_TRUE(TheRS232CForm->burstCombo->isEnabled());
             EXPECT_FALSE(TheRS232CForm->autoSearchButton->isEnabled());
         }},
        {"modem", &RS232CForm::linkModeCombo, 2,
         [](const ConfigData& c) {
             EXPECT_FALSE(c.Satellite());
             EXPECT_TRUE(c.Modem());
             EXPECT_FALSE(TheRS232CForm->burstCombo->isEnabled());
             EXPECT_FALSE(TheRS232CForm->autoSearchButton->isEnabled());
             EXPECT_TRUE(TheRS232CForm->hookButton->isEnabled());
             EXPECT_TRUE(TheRS232CForm->pollTimer->isActive());
         }},
        {"local", &RS232CForm::linkModeCombo, 1,
         [](const ConfigData& c) {
             EXPECT_FALSE(c.Satellite());
             EXPECT_FALSE(c.Modem());
             EXPECT_FALSE(TheRS232CForm->burstCombo->isEnabled());
             EXPECT_TRUE(TheRS232CForm->autoSearchButton->isEnabled());
             EXPECT_FALSE(TheRS232CForm->hookButton->isEnabled());
             EXPECT_FALSE(TheRS232CForm->pollTimer->isActive());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox* box = form->*c.box;
        box->setEnabled(true);
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        box->setCurrentIndex(c.index);
        form->languageCombo->setFocus();
        c.check(*TheConfigData);
    }
    // Typed keys never reach a pick-only box.
    form->portCombo->setCurrentIndex(1);
    Type(form->portCombo, Qt::Key_C, "C");
    Type(form->portCombo, Qt::Key_4, "4");
    EXPECT_EQ(form->portCombo->currentIndex(), 1);
}

TEST_F(RS232CFormTest, ClosingReopensThePortTestsTheLinkAndReloads) {
    struct Case {
        const char* name;
        int linkIndex;       // chosen in the window
        bool silentCoder, portFails;
        bool enq;
        bool reloads;
        bool linkOk;
        std::vector<std::string> messages;  // "title|text prefix"
    } cases[] = {
        {"local, answering coder", 1, false, false, true, true, true, {}},
        {"local, silent coder", 1, true, false, true, false, false, {"Serial Management|ENQ:"}},
        {"modem, not dialled", 2, false, false, false, false, true, {}},
        // No coder answers over a Satellite link: the file's sizes take the place of the coder's,
        // and RT 00's edit, inside either, stays without a word.
        {"satellite", 0, true, false, true, true, true, {}},
        {"port cannot be opened", 1, false, true, false, false, false, {"Serial Management|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        AddressSent = true;
        RS232CForm* form = open();
        ASSERT_TRUE(form);
        // The focus is still in the link-mode box when the window closes: its choice counts.
        form->linkModeComboEntered();
        form->linkModeCombo->setCurrentIndex(c.linkIndex);
        form->portCombo->setCurrentIndex(2);
        form->parityComboEntered();
        form->parityCombo->setCurrentIndex(1);
        TheRtData->SetData(0, "NOT SAVED");
        coder.autoAck = !c.silentCoder;
        port.failOpen = c.portFails;
        clearRecorded();
        close(form);
        EXPECT_FALSE(TheRS232CForm);
        EXPECT_TRUE(main->isEnabled());
        EXPECT_EQ(TheConfigData->Satellite(), c.linkIndex == 0);
        EXPECT_EQ(TheConfigData->Modem(), c.linkIndex == 2);
        EXPECT_EQ(TheConfigData->CommPort(), 3);
        EXPECT_EQ(TheConfigData->Parity(), "E");
        if (!c.portFails) {
            EXPECT_EQ(port.portNumber(), 3);
            EXPECT_EQ(port.settings, "9600,E,8,1");  // even parity, one stop bit
            EXPECT_EQ(port.threshold, c.linkIndex == 0 ? 0 : 1);
        }
        EXPECT_EQ(!port.writes.empty() && port.writes[0] == Bytes{ENQ}, c.enq);
        EXPECT_EQ(LinkOk, c.linkOk);
        if (c.enq) {
            EXPECT_FALSE(AddressSent);
        }
        // The reload asks the coder for the list sizes only where it can answer.
        EXPECT_EQ(listSizeQuestions() > 0, c.reloads && c.linkIndex == 1 && !c.silentCoder);
        EXPECT_EQ(TheRtData->Data(0).substr(0, 9), "NOT SAVED");
        const auto shown = messageTexts();
        ASSERT_EQ(shown.size(), c.messages.size()) << (shown.empty() ? "" : shown[0]);
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].rfind(c.messages[i], 0), 0u) << shown[i];
        port.failOpen = false;
    }
}

// Closing reloads only the records whose list size the coder sets, in a fixed order, each asking
// for its size again: AF method B, EON (when enabled), IH, PIN, the PSN pages or the PSN list,
// RT, TMC (when enabled). A record whose size stays, and a record it leaves out, keeps its
// unsaved change.
TEST_F(RS232CFormTest, ClosingReloadsTheCoderSizedRecordsInTheirOrder) {
    // List-size codes: AF method B 12, EON 21, IH 19, PIN 11, PSN plan 32, PSN pages 30,
    // PSN names 20, RT 10, TMC 35.
    struct Case {
        const char* name;
        bool eon, tmc, pages;
        std::vector<int> questions;
    } cases[] = {
        {"everything enabled, page mode", true, true, true, {12, 21, 19, 11, 32, 30, 20, 10, 35}},
        {"list mode", true, true, false, {12, 21, 19, 11, 20, 10, 35}},
        {"no EON, no TMC", false, false, true, {12, 19, 11, 32, 30, 20, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        config("RDS Setup", "EON Enable", c.eon ? "On" : "Off");
        config("RDS Setup", "TMC Enable", c.tmc ? "On" : "Off");
        config("RDS Setup", "PSN Pages Enable", c.pages ? "On" : "Off");
        start();
        RS232CForm* form = open();
        ASSERT_TRUE(form);
        form->linkModeComboEntered();
        form->linkModeCombo->setCurrentIndex(1);  // Local
        TheAfAData->SetFreq(0, 99.9f);
        TheEonData->SetPsn("UNSAVED", 0);
        clearRecorded();
        close(form);
        std::vector<int> runs = codeRuns();
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front(), -ENQ);
        runs.erase(runs.begin());
        EXPECT_EQ(runs, c.questions);
        EXPECT_EQ(TheAfAData->Freq(0), 99.9f);  // never reloaded here
        EXPECT_EQ(TheEonData->Psn(0), "UNSAVED ");
    }
}

// Edits of the records the closing reloads (RT 02's text, IH page 02's text, TMC message 00's
// location) survive opening and closing the setup window wherever the coder's list sizes keep
// them: nothing is said while nothing goes (not even what start-up said of the file), and SAVE
// writes the edits. A list the coder shortens drops its items beyond the new size: an edited one
// is named first, while the record still holds it, in one message that joins the lists and the
// items as a sentence does ("A", "A and B", "A, B and C").
TEST_F(RS232CFormTest, ClosingKeepsEditsWhereTheCoderKeepsTheListSizes) {
    const struct {
        const char* name;
        const char* rtSize;   // the coder's RT size at closing (3 at start-up)
        const char* ihPages;  // the coder's IH page count at closing (3 at start-up)
        bool editRt, editIh;
        std::string named;    // the lists and items named before they go ("": no message)
        // The coder's TMC message and AF method B list counts at closing (2 at start-up; TMC
        // message 01 and AF method B list 01 are edited).
        const char* tmcMessages = "02";
        const char* afbLists = "02";
    } cases[] = {
        {"sizes unchanged", "03", "003", true, true, ""},
        {"RT longer", "05", "003", true, true, ""},
        {"RT shorter, RT 02 edited", "02", "003", true, true, "RT are shorter now (the coder's sizes, or the "
         "configuration file's where the coder cannot answer): the changes not saved of RT 02 go"},
        {"RT shorter, RT 02 not edited", "02", "003", false, true, ""},
        {"IH shorter, page 02 edited", "03", "002", true, true, "IH are shorter now"},
        {"both shorter", "02", "002", true, true, "IH and RT are shorter now (the coder's sizes, or the "
         "configuration file's where the coder cannot answer): the changes not saved of IH page 02 and RT 02 go"},
        {"RT shorter, IH longer", "02", "004", true, true, "RT are shorter now"},
        {"three shorter", "02", "002", true, true, "IH, RT and TMC are shorter now (the coder's sizes, or the "
         "configuration file's where the coder cannot answer): the changes not saved of IH page 02, RT 02 and TMC "
         "message 01 go with the items beyond the new sizes.", "01"},
        {"four shorter", "02", "002", true, true, "AF method B, IH, RT and TMC are shorter now (the coder's sizes, or "
         "the configuration file's where the coder cannot answer): the changes not saved of AF list 01, IH "
         "page 02, RT 02 and TMC message 01 go with the items beyond the new sizes.", "01", "01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        config("RDS Setup", "TMC Enable", "On");
        config("RT", "Rt02", "05;FROM THE FILE;");
        // Said at start-up; a load whose sizes are those in use says nothing again.
        config("RT", "Rt01", "7x;UNFIT;");
        start();
        ASSERT_EQ(TheRtData->MaxRtNum(), 3);
        ASSERT_EQ(TheIhData->PagesCount(), 3);
        if (c.editRt) TheRtData->SetData(2, "NEWS AT NINE");
        if (c.editIh) TheIhData->SetPage(2, "PAGE TYPED IN");
        TheTmcData->SetLocation(0, 4711);
        // Values no earlier case saved.
        TheTmcData->SetLocation(1, int32_t(800 + (&c - cases)));
        TheAfBData->SetDescr(1, std::string("TYPED IN ") + c.name);
        const std::string typedRt = TheRtData->Data(2), typedPage = TheIhData->Page(2);
        coder.replyTo(Request(10, 0), Frame(10, 0, c.rtSize));
        coder.replyTo(Request(19, 0), Frame(19, 0, c.ihPages));
        coder.replyTo(Request(35, 0), Frame(35, 0, c.tmcMessages));
        coder.replyTo(Request(12, 0), Frame(12, 0, c.afbLists));
        QTest::mouseClick(main->setupButton, Qt::LeftButton);
        RS232CForm* form = TheRS232CForm.data();
        ASSERT_TRUE(form);
        clearRecorded();
        // What the records in use hold while the message is on screen.
        std::string rtWhileSaid, pageWhileSaid;
        int16_t rtSizeWhileSaid = 0;
        platform.dialogs.onMessage = [&](const ShownMessage& m) {
            if (m.text.rfind("The lists of ", 0) != 0) return;
            rtWhileSaid = TheRtData->Data(2);
            pageWhileSaid = TheIhData->Page(2);
            rtSizeWhileSaid = TheRtData->MaxRtNum();
        };
        close(form);
        platform.dialogs.onMessage = nullptr;
        EXPECT_EQ(codeRuns(), (std::vector<int>{-ENQ, 12, 21, 19, 11, 32, 30, 20, 10, 35}));
        const int rtSize = std::stoi(c.rtSize), ihPages = std::stoi(c.ihPages);
        const auto shown = messageTexts();
        const auto said = std::find_if(shown.begin(), shown.end(),
                                       [](const std::string& m) { return m.rfind("rdsdesk|The lists of ", 0) == 0; });
        if (c.named.empty()) {
            EXPECT_EQ(said, shown.end()) << *said;
        } else {
            ASSERT_EQ(said, shown.begin()) << (shown.empty() ? "" : shown[0]);
            EXPECT_EQ(said->rfind("rdsdesk|The lists of " + c.named, 0), 0u) << *said;
            EXPECT_EQ(rtWhileSaid, typedRt) << "said before it goes";
            EXPECT_EQ(pageWhileSaid, typedPage) << "said before it goes";
            EXPECT_EQ(rtSizeWhileSaid, 3) << "said before it goes";
        }
        // A list whose size changed says what its load could not take from the file (the file's
        // count the coder's answer takes the place of), as any load does, after the change.
        if (rtSize == 3 && ihPages == 3) {
            EXPECT_TRUE(shown.empty()) << shown.front();
        }
        EXPECT_EQ(TheRtData->MaxRtNum(), rtSize);
        EXPECT_EQ(TheIhData->PagesCount(), ihPages);
        EXPECT_EQ(TheTmcData->MaxListNum(), std::stoi(c.tmcMessages));
        EXPECT_EQ(TheAfBData->MaxAfBListNum(), std::stoi(c.afbLists));
        if (rtSize > 2) {
            EXPECT_EQ(TheRtData->Data(2), typedRt);
        }
        if (ihPages > 2) {
            EXPECT_EQ(TheIhData->Page(2), typedPage);
        }
        EXPECT_EQ(TheTmcData->Location(0), 4711);
        // SAVE writes what the window shows now.
        clearRecorded();
        QTest::mouseClick(main->saveButton, Qt::LeftButton);
        if (rtSize > 2) {
            EXPECT_EQ(profile::Read(defaultFile(), "RT", "Rt02").substr(3, 13), typedRt.substr(0, 13));
        }
        EXPECT_EQ(profile::Read(defaultFile(), "TMC", "Msg00").substr(0, 5), "4711;");
    }
}

// The two closings that lost an edit: the coder holds 20 radiotexts (20 at start-up) and the file
// says 10. With the RT size question unanswered the list keeps its 20 rows and RT 04's edit,
// silently; over a Satellite link the file's 10 rows take their place, and the edits beyond
// them, whether the file has their keys (RT 12) or not (RT 15), are named before they go.
// A page count that shrinks leaves the plan's lists as long as they were, but a plan entry's page
// beyond the new count is brought to 0: the lists have new sizes, and the entry is named before it
// changes.
TEST_F(RS232CFormTest, ClosingNamesAPlanPageTheNewPageCountNoLongerHas) {
    config("RDS Setup", "PSN Pages Enable", "On");
    coder.replyTo(Request(30, 0), Frame(30, 0, "4"));
    coder.replyTo(Request(32, 0), Frame(32, 0, "08"));
    start();
    ASSERT_EQ(ThePsnPageData->MaxPsnPageNum(), 4);
    ASSERT_EQ(ThePsnPageData->MaxPsnPlanNum(), 8);
    ThePsnPageData->SetPage(3, 3);
    coder.replyTo(Request(30, 0), Frame(30, 0, "2"));
    RS232CForm* form = open();
    ASSERT_TRUE(form);
    clearRecorded();
    int pageWhileSaid = -1;
    platform.dialogs.onMessage = [&](const ShownMessage& m) {
        if (m.text.rfind("The lists of ", 0) == 0) pageWhileSaid = ThePsnPageData->Page(3);
    };
    close(form);
    platform.dialogs.onMessage = nullptr;
    const auto shown = messageTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "rdsdesk|The lists of PSN pages and PSN plan have new sizes (the coder's sizes, or the "
                        "configuration file's where the coder cannot answer): Plan 003 PSN Page 3 becomes 0 (0 to 1 "
                        "for the page count now).");
    EXPECT_EQ(pageWhileSaid, 3) << "said before it changes";
    EXPECT_EQ(ThePsnPageData->MaxPsnPageNum(), 2);
    EXPECT_EQ(ThePsnPageData->Page(3), 0);
}

// A name typed into the PSN list, then PAGES checked: page 00 takes the name together with its
// change not saved. Closing the setup window with a coder that holds fewer names names it before
// it goes, as any change not saved that a shorter list drops.
TEST_F(RS232CFormTest, ClosingNamesANameThePagesSwitchCarriedToThePages) {
    config("RDS Setup", "PSN Pages Enable", "Off");
    coder.replyTo(Request(20, 0), Frame(20, 0, "05"));
    ClearWindowRegistry();
    RegisterAllWindows();
    start();
    ASSERT_FALSE(TheConfigData->PsnPagesEnable());
    ASSERT_EQ(ThePsnData->MaxPsnNum(), 5);
    // Typed into the PSN tab's name cell of PSN 03 (what the cell held taken away first), the
    // row left with a click on another row, the window closed.
    auto* psnWindow = qobject_cast<PsnRtPinAfForm*>(openByClick(&MainForm::psnRtPinAfButton, PsnRtPinAfForm::PsnTab));
    ASSERT_TRUE(psnWindow);
    UnboundGrid* grid = psnWindow->psnGrid;
    grid->SetFirstRow("0");
    auto clickCell = [grid](int row, int col) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    };
    clickCell(3, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    for (int i = 0; i < 9; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    for (const char c : std::string("TYPED")) QTest::keyClick(QApplication::focusWidget(), c);
    clickCell(4, 2);
    psnWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ThePsnData->Data(3), "TYPED   ");
    // PAGES checked in the connection window.
    ConnectionForm* connection = openConnection();
    ASSERT_TRUE(connection);
    QTest::mouseClick(connection->psnPagesCheck, Qt::LeftButton);
    ASSERT_TRUE(TheConfigData->PsnPagesEnable());
    ASSERT_EQ(ThePsnPageData->Data(0, 3), "TYPED   ");
    connection->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The setup window closed, the coder holding 3 names.
    coder.replyTo(Request(20, 0), Frame(20, 0, "03"));
    RS232CForm* form = open();
    ASSERT_TRUE(form);
    clearRecorded();
    std::string nameWhileSaid;
    platform.dialogs.onMessage = [&](const ShownMessage& m) {
        if (m.text.rfind("The lists of ", 0) == 0) nameWhileSaid = ThePsnPageData->Data(0, 3);
    };
    close(form);
    platform.dialogs.onMessage = nullptr;
    const auto shown = messageTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].rfind("rdsdesk|The lists of PSN pages", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find("the changes not saved of page 0 PSN 03 go with the items beyond the new sizes."),
              std::string::npos)
        << shown[0];
    EXPECT_EQ(nameWhileSaid, "TYPED   ") << "said before it goes";
    EXPECT_EQ(ThePsnPageData->MaxPsnNum(), 3);
    CloseFeatureWindows();
}

TEST_F(RS232CFormTest, ClosingKeepsTheListSizeOfAnUnansweredQuestionAndNamesEveryEditAShorterListDrops) {
    for (const bool satellite : {false, true}) {
        SCOPED_TRACE(satellite ? "Satellite" : "RT size question not answered");
        TearDown();
        SetUp();
        config("RT", "MaxRtNum", "10");
        config("RT", "Rt12", "05;FROM THE FILE;");
        coder.replyTo(Request(10, 0), Frame(10, 0, "14"));
        start();
        ASSERT_EQ(TheRtData->MaxRtNum(), 20);
        TheRtData->SetData(4, "KEEP ME");
        TheRtData->SetData(12, "EDITED");
        TheRtData->SetData(15, "BEYOND FILE");
        coder.replyTo(Request(10, 0), Bytes{});  // acknowledged, never answered
        RS232CForm* form = open();
        ASSERT_TRUE(form);
        if (satellite) {
            form->linkModeComboEntered();
            form->linkModeCombo->setCurrentIndex(0);
        }
        clearRecorded();
        int16_t sizeWhileSaid = 0;
        platform.dialogs.onMessage = [&](const ShownMessage& m) {
            if (m.text.rfind("The lists of ", 0) == 0) sizeWhileSaid = TheRtData->MaxRtNum();
        };
        close(form);
        platform.dialogs.onMessage = nullptr;
        const auto shown = messageTexts();
        EXPECT_EQ(TheRtData->MaxRtNum(), satellite ? 10 : 20);
        EXPECT_EQ(TheRtData->Data(4).substr(0, 8), "KEEP ME ");
        if (satellite) {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown[0], "rdsdesk|The lists of RT are shorter now (the coder's sizes, or the configuration "
                                "file's where the coder cannot answer): the changes not saved of RT 12 and RT 15 go "
                                "with the items beyond the new sizes.");
            EXPECT_EQ(sizeWhileSaid, 20);
        } else {
            for (const std::string& m : shown) EXPECT_EQ(m.find("The lists of "), std::string::npos) << m;
            EXPECT_EQ(TheRtData->Data(15).substr(0, 12), "BEYOND FILE ");
        }
    }
}

TEST_F(RS232CFormTest, AutomaticSearchKeepsTheFirstCombinationTheCoderAcknowledges) {
    using Combination = std::pair<int, std::string>;
    struct Case {
        const char* name;
        std::vector<Combination> answering;
        bool noPort;
        int attempts;  // the one found included
        bool found;
        int port, speed;
        const char* parity;
        int stopBits;
    } cases[] = {
        {"COM 2, 9600, even: after 12 on COM 1 and 7 on COM 2", {{2, "9600,E,8,1"}}, false, 20, true, 2, 9600, "E", 1},
        {"the first of several", {{3, "2400,N,8,2"}, {1, "4800,N,8,2"}}, false, 4, true, 1, 4800, "N", 2},
        {"odd parity at the last combination", {{4, "19200,O,8,1"}}, false, 48, true, 4, 19200, "O", 1},
        {"no coder anywhere", {}, false, 48, false, 3, 19200, "O", 2},
        {"no port present", {}, true, 0, false, 3, 19200, "O", 2},
    };
    start();
    platform.pump.step = 0.5;
    coder.autoAck = false;
    std::vector<Combination> tried;
    const std::vector<Combination>* answering = nullptr;
    failWhen = [&](const Bytes& f) {
        if (f == Bytes{ENQ}) {
            tried.emplace_back(port.portNumber(), port.settings);
            if (std::find(answering->begin(), answering->end(), tried.back()) != answering->end()) coder.ack();
        }
        return false;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigData& cfg = *TheConfigData;
        cfg.SetCommPort(3);
        cfg.SetBaudrate(19200);
        cfg.SetParity("O");
        cfg.SetStopBit(2);
        cfg.SetSatellite(false);
        cfg.Modem(false);
        RS232CForm* form = open();
        ASSERT_TRUE(form);
        tried.clear();
        answering = &c.answering;
        port.failOpen = c.noPort;
        clearRecorded();
        ASSERT_TRUE(form->autoSearchButton->isEnabled());
        form->autoSearchButton->click();
        EXPECT_EQ(int(tried.size()), c.attempts);
        if (!tried.empty()) {
            EXPECT_EQ(tried[0], Combination(1, "2400,N,8,2"));
        }
        // Every port starts again at the lowest speed.
        if (tried.size() > 12) {
            EXPECT_EQ(tried[12], Combination(2, "2400,N,8,2"));
        }
        EXPECT_EQ(LinkOk, c.found);
        EXPECT_FALSE(AutosettingRunning);
        EXPECT_TRUE(platform.dialogs.messages.empty());
        EXPECT_EQ(cfg.CommPort(), c.port);
        EXPECT_EQ(cfg.Baudrate(), c.speed);
        EXPECT_EQ(cfg.Parity(), c.parity);
        EXPECT_EQ(cfg.StopBit(), c.stopBits);
        // The boxes show the combination found, or the stored settings again.
        EXPECT_EQ(form->portCombo->currentText().toStdString(), "COM " + std::to_string(c.port));
        EXPECT_EQ(form->baudrateCombo->currentText().toStdString(), std::to_string(c.speed));
        EXPECT_EQ(form->parityCombo->currentIndex(), int(std::string("NEO").find(c.parity)));
        EXPECT_EQ(form->stopBitCombo->currentText(), std::string(c.parity) == "N" ? "2" : "1");
        EXPECT_TRUE(form->isEnabled());
        if (c.found) {
            EXPECT_EQ(port.settings, std::to_string(c.speed) + "," + c.parity + ",8," + std::to_string(c.stopBits));
        }
        port.failOpen = false;
        close(form);
    }
    failWhen = nullptr;
}

// The stop-bit box shows the count that goes with the parity; the port is opened with the stored
// count, which changes only when the operator chooses a parity.
TEST_F(RS232CFormTest, ThePortOpensWithTheStoredStopBitsUntilAParityIsChosen) {
    struct Case {
        const char* name;
        bool parityChosen;
        const char* settings;
    } cases[] = {{"parity box not entered", false, "9600,E,8,2"}, {"even parity chosen", true, "9600,E,8,1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        config("Serial Setup", "Satellite", "On");
        start();
        TheConfigData->SetCommPort(1);
        TheConfigData->SetBaudrate(9600);
        TheConfigData->SetParity("E");
        TheConfigData->SetStopBit(2);
        RS232CForm* form = open();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->stopBitCombo->currentText(), "1");
        if (c.parityChosen) {
            form->parityComboEntered();
            form->parityCombo->setCurrentIndex(1);
        }
        close(form);
        EXPECT_EQ(port.settings, c.settings);
    }
}

// A failed search puts the boxes back to the stored settings; a stored value that no entry shows
// leaves its box without a selection, as at opening. The port box must not keep the last port
// tried: closing the window stores the port box's choice.
TEST_F(RS232CFormTest, AFailedSearchLeavesNoTriedPortBehind) {
    start();
    ConfigData& cfg = *TheConfigData;
    cfg.SetSatellite(false);
    cfg.Modem(false);
    cfg.SetCommPort(7);
    cfg.SetBaudrate(1200);
    cfg.SetParity("X");
    RS232CForm* form = open();
    ASSERT_TRUE(form);
    port.failOpen = true;
    form->autoSearchButton->click();
    EXPECT_EQ(form->portCombo->currentIndex(), -1);
    EXPECT_EQ(form->baudrateCombo->currentIndex(), -1);
    EXPECT_EQ(form->parityCombo->currentIndex(), -1);
    EXPECT_EQ(cfg.CommPort(), 7);
    clearRecorded();
    close(form);
    // No entry chosen: port 0, which cannot be opened (reported), not COM 4.
    EXPECT_EQ(cfg.CommPort(), 0);
    EXPECT_EQ(platform.dialogs.messages.size(), 1u);
    port.failOpen = false;
}

// Each port number shows the device it stands for; a higher number whose device is connected is
// listed after "COM 4" and can be chosen like the others.
TEST_F(RS232CFormTest, ThePortListShowsTheDeviceOfEachNumber) {
    port.numbered = {{1, "ttyS0", true},
                     {2, "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", false},
                     {6, "ttyUSB3 (FT232R USB UART D4E5F6)", true},
                     {9, "pci-0000:00:14.0-usb-0:4:1.0-port0", false}};
    start();
    const struct {
        const char* name;
        int stored;
        int shownIndex;
        Qt::Key key;  // pressed in the port box
        int chosen;   // stored when the window closes
    } cases[] = {
        {"a number of 1 to 4", 1, 0, Qt::Key_End, 6},
        {"a higher number whose device is connected", 6, 4, Qt::Key_Up, 4},
        {"a higher number whose device is away: no entry, as for any number no entry shows", 9, -1, Qt::Key_Home, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TheConfigData->SetCommPort(int16_t(c.stored));
        RS232CForm* form = open();
        ASSERT_TRUE(form);
        QStringList shown;
        for (int i = 0; i < form->portCombo->count(); ++i) shown << form->portCombo->itemText(i);
        EXPECT_EQ(shown, QStringList({QStringLiteral("COM 1 \u2013 ttyS0"),
                                      QStringLiteral("COM 2 \u2013 usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0 (not connected)"),
                                      "COM 3", "COM 4", QStringLiteral("COM 6 \u2013 ttyUSB3 (FT232R USB UART D4E5F6)")}));
        EXPECT_EQ(form->portCombo->currentIndex(), c.shownIndex);
        form->activateWindow();
        form->portCombo->setFocus();
        QTest::keyClick(form->portCombo, c.key);
        close(form);
        EXPECT_EQ(TheConfigData->CommPort(), c.chosen);
        EXPECT_EQ(port.portNumber(), c.chosen);
    }
}

// A number that adapters sharing one serial number could each be says which ports they are.
TEST_F(RS232CFormTest, ANumberAdaptersShareShowsTheirPorts) {
    port.numbered = {{1, "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", false, "shared by COM 2 and COM 3"},
                     {2, "ttyUSB0 (FT232R USB UART A1B2C3)", true},
                     {3, "ttyUSB1 (FT232R USB UART A1B2C3)", true}};
    start();
    RS232CForm* form = open();
    ASSERT_TRUE(form);
    ASSERT_GE(form->portCombo->count(), 1);
    EXPECT_EQ(form->portCombo->itemText(0),
              QStringLiteral("COM 1 \u2013 usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0 (shared by COM 2 and COM 3)"));
    close(form);
}

struct ModemTest : RS232CFormTest {
    RS232CForm* form = nullptr;
    // The modem answers "+++" after `escapeAnswer` seconds (never when negative).
    double escapeAnswer = 1.0;

    void openInModemMode() {
        config("Serial Setup", "Modem", "On");
        start();
        coder.autoAck = false;
        failWhen = [this](const Bytes& f) {
            if (f == Bytes{ENQ}) coder.ack();
            if (f == B("+++") && escapeAnswer >= 0) platform.pump.after(escapeAnswer, [this] { port.deliver(B("OK\r\n")); });
            return false;
        };
        form = open();
        ASSERT_TRUE(form);
        ASSERT_TRUE(form->hookButton->isEnabled());
    }
};

TEST_F(ModemTest, DiallingWritesTheDialCommand) {
    struct Case {
        const char* name;
        bool pulse;
        const char* number;
        const char* written;
    } cases[] = {
        {"tone", false, "0123", "ATDT0123\r\n"},
        {"pulse", true, "0123", "ATDP0123\r\n"},
        {"empty number", false, "", "ATDT\r\n"},
        {"number as typed", true, "0,800 12", "ATDP0,800 12\r\n"},
    };
    openInModemMode();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (c.pulse ? form->pulseCheck : form->toneCheck)->click();
        // The stored number, as the box shows it.
        TheConfigData->ModemTel(c.number);
        form->numberEdit->setText(c.number);
        form->portCombo->setCurrentIndex(1);
        clearRecorded();
        form->hookButton->click();
        EXPECT_EQ(port.written, B(c.written));
        EXPECT_TRUE(TheConfigData->ModemHookOn());
        EXPECT_EQ(TheConfigData->CommPort(), 2);
        EXPECT_EQ(TheConfigData->ModemTel(), c.number);
        EXPECT_EQ(TheConfigData->ModemTone(), !c.pulse);
        for (QWidget* w : std::initializer_list<QWidget*>{form->numberEdit, form->toneCheck, form->pulseCheck, form->hookButton,
                                                          form->portCombo})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(form->hangUpButton->isEnabled());
        EXPECT_TRUE(platform.dialogs.messages.empty());
        // Hang up (the modem answers) before the next dial.
        form->hangUpButton->click();
        EXPECT_FALSE(TheConfigData->ModemHookOn());
    }
    // A port that cannot be opened: reported, nothing written, the line stays not dialled.
    port.failOpen = true;
    clearRecorded();
    form->hookButton->click();
    EXPECT_TRUE(port.written.empty());
    EXPECT_FALSE(TheConfigData->ModemHookOn());
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_EQ(platform.dialogs.messages[0].title, "Serial Management");
    EXPECT_TRUE(form->hookButton->isEnabled());
}

TEST_F(ModemTest, ToneAndPulseExcludeEachOther) {
    openInModemMode();
    form->toneCheck->click();
    form->pulseCheck->click();
    EXPECT_FALSE(form->toneCheck->isChecked());
    EXPECT_TRUE(form->pulseCheck->isChecked());
    EXPECT_FALSE(TheConfigData->ModemTone());
    // Pressing the chosen box again keeps it chosen.
    form->pulseCheck->click();
    EXPECT_TRUE(form->pulseCheck->isChecked());
    EXPECT_FALSE(TheConfigData->ModemTone());
    form->toneCheck->click();
    EXPECT_TRUE(form->toneCheck->isChecked());
    EXPECT_FALSE(form->pulseCheck->isChecked());
    EXPECT_TRUE(TheConfigData->ModemTone());
}

TEST_F(ModemTest, ThePollShowsTheRepliesAndKeepsThemAcrossReopening) {
    openInModemMode();
    form->hookButton->click();
    ASSERT_TRUE(form->pollTimer->isActive());
    EXPECT_EQ(form->pollTimer->interval(), 1000);
    port.deliver(B("CONNECT 9600\r\n"));
    DoEvents();  // the receive event moves the bytes into the queue
    DoEvents();
    form->pollTimerTick();
    EXPECT_EQ(form->dialogueBox->toPlainText(), "CONNECT 9600\n");
    EXPECT_EQ(TheConfigData->ModemDlg(), "CONNECT 9600\r\n");
    port.deliver(B("\xC4OK\r\n"));
    DoEvents();
    DoEvents();
    form->pollTimerTick();
    EXPECT_EQ(form->dialogueBox->toPlainText(), QString::fromUtf8("CONNECT 9600\n\u00C4OK\n"));
    // Switching the link mode away stops the poll; back again shows the stored dialogue.
    form->linkModeCombo->setCurrentIndex(1);
    form->linkModeComboLostFocus();
    EXPECT_FALSE(form->pollTimer->isActive());
    EXPECT_FALSE(form->dialogueBox->isEnabled());
    form->linkModeCombo->setCurrentIndex(2);
    form->linkModeComboLostFocus();
    EXPECT_TRUE(form->pollTimer->isActive());
    EXPECT_EQ(TheConfigData->ModemDlg(), "CONNECT 9600\r\n\xC4OK\r\n");
    EXPECT_EQ(form->dialogueBox->toPlainText(), QString::fromUtf8("CONNECT 9600\n\u00C4OK\n"));
    // Closing tests the link over the dialled line, with the poll firing on every turn of the
    // event loop until the window is gone: the acknowledgement reaches the link test. The window
    // opens again dialled, with the dialogue, and the dialling controls locked.
    platform.pump.everyTurn.push_back([] {
        if (TheRS232CForm && TheRS232CForm->pollTimer->isActive()) TheRS232CForm->pollTimerTick();
    });
    close(form);
    EXPECT_NE(std::find(port.writes.begin(), port.writes.end(), Bytes{ENQ}), port.writes.end());
    EXPECT_TRUE(LinkOk);
    form = open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->dialogueBox->toPlainText(), QString::fromUtf8("CONNECT 9600\n\u00C4OK\n"));
    EXPECT_FALSE(form->hookButton->isEnabled());
    EXPECT_FALSE(form->portCombo->isEnabled());
    EXPECT_TRUE(form->hangUpButton->isEnabled());
    // The next dial empties the box at once and the stored dialogue at the next poll.
    form->hangUpButton->click();
    form->hookButton->click();
    EXPECT_EQ(form->dialogueBox->toPlainText(), "");
    form->pollTimerTick();
    EXPECT_EQ(TheConfigData->ModemDlg(), "");
}

// The poll runs on the event loop, also while the hang-up waits for the modem's answer to the
// escape sequence: it must not take that answer away, or "ATH0" would never be sent.
TEST_F(ModemTest, HangingUpSendsAth0OnlyWhenTheModemAnswered) {
    struct Case {
        const char* name;
        double answerAfter;  // negative: no answer
        const char* written;
    } cases[] = {
        {"answer after 1 s", 1.0, "+++ATH0\r\n"},
        {"answer after 19 s", 19.0, "+++ATH0\r\n"},
        {"no answer", -1.0, "+++"},
    };
    openInModemMode();
    // The poll fires on every turn of the event loop.
    platform.pump.everyTurn.push_back([] {
        if (TheRS232CForm && TheRS232CForm->pollTimer->isActive()) TheRS232CForm->pollTimerTick();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        escapeAnswer = c.answerAfter;
        form->hookButton->click();
        ASSERT_TRUE(TheConfigData->ModemHookOn());
        clearRecorded();
        bool disabledWhileWaiting = false;
        platform.pump.after(0.5, [&] { disabledWhileWaiting = !form->isEnabled(); });
        form->hangUpButton->click();
        EXPECT_EQ(port.written, B(c.written));
        EXPECT_TRUE(disabledWhileWaiting);
        EXPECT_FALSE(TheConfigData->ModemHookOn());
        for (QWidget* w : std::initializer_list<QWidget*>{form->numberEdit, form->toneCheck, form->pulseCheck, form->hookButton,
                                                          form->portCombo})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(form->isEnabled());
        EXPECT_TRUE(form->pollTimer->isActive());
        EXPECT_TRUE(LinkOk);  // the port stays open
    }
}

TEST_F(RS232CFormTest, ChoosingAnotherLanguageReloadsEveryWindowsTexts) {
    config("Language", "Default", "0");
    config("Language", "Name0", "English");
    config("Language", "FileName0", "Language.ini");
    config("Language", "Name1", "Deutsch");
    config("Language", "FileName1", "Deutsch.ini");
    const std::string german = platform.folders.dataFolder() + "/Deutsch.ini";
    ASSERT_TRUE(profile::Write(german, "SETUP", "SerialPortTxtMsg", "Schnittstelle"));
    ASSERT_TRUE(profile::Write(german, "MAIN", "SetupKeyMsg", "EINSTELLUNG"));
    start();
    RS232CForm* form = open();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->languageCombo->count(), 2);
    EXPECT_EQ(form->languageCombo->itemText(1), "Deutsch");
    EXPECT_EQ(form->languageCombo->currentIndex(), 0);
    EXPECT_EQ(form->portLabel->text(), "Serial Port");
    form->languageCombo->setCurrentIndex(1);
    EXPECT_EQ(TheConfigData->LanguageDflt(), 1);
    EXPECT_EQ(form->portLabel->text(), "Schnittstelle");
    EXPECT_EQ(main->setupButton->text(), "EINSTELLUNG");
    EXPECT_EQ(form->languageCombo->currentIndex(), 1);
    EXPECT_EQ(form->languageCombo->count(), 2);
    // Back to the first language.
    form->languageCombo->setCurrentIndex(0);
    EXPECT_EQ(form->portLabel->text(), "Serial Port");
    EXPECT_EQ(main->setupButton->text(), "SETUP");
}

}  // namespace
