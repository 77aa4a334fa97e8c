// The whole-configuration walk and EDIT GROUPS' Read All and Send All stopped by an item, clicked
// in their windows with the real serial backend, on a pseudo-terminal whose coder keeps the pace
// of a 9600 baud line: the one message names the failure, where the list stopped and what it did
// not reach, and the items after the stop keep their values. The program's clock runs twenty
// times as fast as the wall's, so that a coder that does not answer costs less than a second.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "fakes/LinePacedCoder.h"
#include "fakes/ScriptedCoder.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "platform/Profile.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/ConfigData.h"
#include "records/GroupsData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/Records.h"
#include "windows/ConnectionBench.h"
#include "windows/WindowsLeft.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/WindowRegistry.h"
#include "windows/main/ConnectionForm.h"
#include "windows/station/EditGroupsForm.h"

namespace {

// Program seconds run twenty times faster than wall seconds, so a timeout of two program seconds
// passes in a tenth of a wall second.
constexpr double Speed = 20;

// A clock whose seconds() scales real elapsed time by Speed, while now() stays the real date and
// time.
class QuickClock : public Clock {
public:
    double seconds() override { return real_.seconds() * Speed; }
    DateTime now() override { return real_.now(); }

private:
    SystemClock real_;
};

// An event pump whose waits shrink by the same factor as QuickClock, so both agree on program
// time: waitFor(1.0) blocks for 0.05 wall seconds.
class QuickPump : public EventPump {
public:
    void pump() override { inner_.pump(); }
    void waitFor(double seconds) override { inner_.waitFor(seconds / Speed); }

private:
    QtEventPump inner_;
};

// How the coder fails the chosen item: NoNumber answers ACK with a frame whose number field holds
// letters, Nak answers NAK with error frame 3, and Silence answers nothing.
enum class Fault { NoNumber, Nak, Silence };
enum class List { Names, Pages, Plan, Groups };

// The failing item is chosen by page and index. Only the Pages list reads page; the other lists
// leave it 0. message is the exact text the single dialog must show.
struct Case {
    List list;
    bool read;
    Fault fault;
    int page, index;  // the failing item
    const char* message;
};

class WalkStopPty : public ::testing::Test {
protected:
    // Gives the platform the quick clock and pump before any link code runs. The test loop calls
    // this again after each case.
    void SetUp() override {
        ThePlatform().clock = &clock_;
        ThePlatform().pump = &pump_;
        ResetLinkState();
    }
    // Windows are closed and their deferred deletions flushed before the main window is dropped.
    // The port is closed before the coder that provides its device is released.
    void TearDown() override {
        CloseFeatureWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMainWindow(nullptr);
        mainWindow_.reset();
        ClearWindowRegistry();
        port_.close();
        coder_.reset();
        ReleaseRecords();
        ResetLinkState();
        TheConfigData.reset();
    }

    // Records of three names on each of three pages, three plan entries, three radiotexts; the
    // coder answers every read with a good reply and every send with ACK but for `c`'s item.
    void begin(const Case& c) {
        // Each case expects exactly one message, so earlier ones are cleared.
        platform_.dialogs.messages.clear();
        TheConfigData = std::make_unique<ConfigData>();
        const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
        // PSN pages are off only for the Names list, so that list walks the plain PSN names. The
        // plan is on only for the Plan list. Every list holds 3 items.
        const std::pair<const char*, const char*> keys[][2] = {
            {{"RDS Setup", "PSN Pages Enable"}, {c.list == List::Names ? "Off" : "On", ""}},
            {{"RDS Setup", "PSN Plan Enable"}, {c.list == List::Plan ? "On" : "Off", ""}},
            {{"RDS Setup", "Groups Enable"}, {"On", ""}},
            {{"RDS Setup", "Groups B Enable"}, {"Off", ""}},
            {{"PSN Pages", "MaxPsnNum"}, {"3", ""}},
            {{"PSN Pages", "MaxPsnPagesNum"}, {"3", ""}},
            {{"PSN Plan", "MaxPsnPlanNum"}, {"3", ""}},
            {{"RT", "MaxRtNum"}, {"3", ""}},
        };
        // The keys are written to the file before GetIni, which reads them.
        for (const auto& k : keys) ASSERT_TRUE(profile::Write(file, k[0].first, k[0].second, k[1].first));
        TheConfigData->GetIni();
        TheConfigData->SetSatellite(false);
        // CreateRecords runs after GetIni, so the records take the sizes of 3 just written.
        CreateRecords();
        ASSERT_EQ(ThePsnPageData->MaxPsnPlanNum(), 3);
        // Seeds "KEPT    " and "07:00", so items the walk did not reach can be told apart from
        // read ones afterwards.
        for (int i = 0; i < 3; ++i) {
            ThePsnData->SetData(int16_t(i), "KEPT    ");
            for (int p = 0; p < 3; ++p) ThePsnPageData->SetData(uint8_t(p), int16_t(i), "KEPT    ");
            ThePsnPageData->SetTime(int16_t(i), "07:00");
        }
        for (int g = 0; g < GroupsData::Count; ++g) {
            TheGroupsData->SetActive(int16_t(g), false);
            TheGroupsData->SetRepetitions(int16_t(g), 1);
        }
        ConnectionBench::Presets({ConnectionBench::Psn, ConnectionBench::Rt});

        // The command byte that marks frames of the list under test.
        const uint8_t code = c.list == List::Names   ? command::Psn
                             : c.list == List::Pages ? command::PsnPage
                             : c.list == List::Plan  ? command::PsnPlan
                                                     : command::GroupEnable;
        coder_ = std::make_unique<LinePacedCoder>();
        coder_->setResponder([c, code](const Bytes& f) -> Bytes {
            // Frames too short or not starting with STX, such as the one-byte link test, get a
            // plain ACK.
            if (f.size() < 5 || f[0] != STX) return {ACK};
            const bool request = f.size() <= 6;  // a read asks with the index (and a page) alone
            // An item fails when the command and index match. For pages, f[3] must also be the
            // page digit: page 1, index 1 needs f[3] == '1'.
            const bool failing = f[1] == code && f[2] == c.index && (c.list != List::Pages || f[3] - '0' == c.page);
            if (failing) {
                switch (c.fault) {
                    case Fault::Nak: return Bytes{NAK} + ErrorFrame(3);
                    case Fault::Silence: return {};
                    case Fault::NoNumber:
                        // Each NoNumber reply puts letters ("Z1" or "ZZ") where a number belongs,
                        // and the expected messages quote them.
                        if (code == command::PsnPlan) return Bytes{ACK} + Frame(code, f[2], "0" "Z1" "00" "00" "00" "90" "0000000" "00");
                        if (code == command::GroupEnable) return Bytes{ACK} + Frame(code, f[2], "01ZZ");
                        if (code == command::PsnPage) return Bytes{ACK} + Frame(code, f[2], std::string(1, char(f[3])) + "Z1PAGENAME");
                        return Bytes{ACK} + Frame(code, f[2], "Z1LISTNAME");
                }
            }
            // Every send except the failing one is acknowledged.
            if (!request) return {ACK};
            const Bytes reply = ConnectionBench::ReplyTo(f);
            if (f[1] == command::GroupEnable) return Bytes{ACK} + Frame(9, f[2], "010A");
            return reply.empty() ? Bytes{ACK} : Bytes{ACK} + reply;
        });
        // The main window is shown and set before the windows are registered under it.
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->show();
        SetMainWindow(mainWindow_.get());
        ClearWindowRegistry();
        RegisterMainGroupWindows();
        RegisterStationWindows();
        // Opens the real backend on the coder's pseudo-terminal at 9600 baud with two stop bits.
        // LinkOk lets the commands run.
        ASSERT_TRUE(OpenSerialPort(&port_, coder_->devicePath(), "9600,N,8,2", true));
        LinkOk = true;
    }

    // Clicks the command's button in its window.
    void click(const Case& c) {
        // The Groups list lives in EDIT GROUPS; the other lists are walked from the connection
        // window.
        const char* window = c.list == List::Groups ? "EditGroupsForm" : "ConnectionForm";
        ASSERT_TRUE(OpenRegisteredWindow(window));
        // Lets the opened window settle before the click.
        QApplication::processEvents();
        if (c.list == List::Groups) {
            EditGroupsForm* form = EditGroupsForm::Current();
            ASSERT_TRUE(form);
            // mouseClick returns only when the clicked command has finished, so its message is
            // already recorded when click() returns.
            QTest::mouseClick(c.read ? form->readAllButton : form->sendAllButton, Qt::LeftButton);
        } else {
            ConnectionForm* form = TheConnectionForm.data();
            ASSERT_TRUE(form);
            QTest::mouseClick(c.read ? form->readConfigButton : form->sendConfigButton, Qt::LeftButton);
        }
    }

    FakePlatform platform_;
    QuickClock clock_;
    QuickPump pump_;
    QtSerialPort port_;
    std::unique_ptr<LinePacedCoder> coder_;
    std::unique_ptr<QWidget> mainWindow_;
};

TEST_F(WalkStopPty, EveryListStoppedByAnItemSaysWhereAndWhatItDidNotReachInOneMessage) {
    const Case cases[] = {
        {List::Names, true, Fault::NoNumber, 0, 1,
         "PSN: PSN 01 of the coder holds the rotation time \"Z1\", which is no number; nothing is read.\n"
         "The read stopped at PSN 01; PSN 02 was not read and shows what it held.\n"
         "RT was not read and shows what it held."},
        {List::Names, true, Fault::Silence, 0, 0,
         "PSN:   [ TX ] serial timeout    \n"
         "The read stopped at PSN 00; PSN 01 to 02 were not read and show what they held.\n"
         "RT was not read and shows what it held."},
        {List::Names, false, Fault::Nak, 0, 2,
         "PSN:     [RDS] code unknown     \n"
         "The send stopped at PSN 02, the list's last item.\n"
         "RT was not sent."},
        {List::Pages, true, Fault::NoNumber, 0, 0,
         "PSNPage: page 0 PSN 00 of the coder holds the rotation time \"Z1\", which is no number; nothing is read.\n"
         "The read stopped at page 0 PSN 00; page 0 PSN 01 to 02 were not read and show what they held.\n"
         "Page 1 to 2 were not read and show what they held.\n"
         "RT was not read and shows what it held."},
        {List::Pages, true, Fault::Nak, 1, 1,
         "PSNPage:     [RDS] code unknown     \n"
         "The read stopped at page 1 PSN 01; page 1 PSN 02 was not read and shows what it held.\n"
         "Page 2 was not read and shows what it held.\n"
         "RT was not read and shows what it held."},
        {List::Pages, false, Fault::Silence, 2, 2,
         "PSNPage:   [ TX ] serial timeout    \n"
         "The send stopped at page 2 PSN 02, the list's last item.\n"
         "RT was not sent."},
        {List::Plan, true, Fault::NoNumber, 0, 2,
         "PSNPlan: Plan 002 of the coder holds the hour \"Z1\", which is no number; nothing is read.\n"
         "The read stopped at Plan 002, the list's last item.\n"
         "RT was not read and shows what it held."},
        {List::Plan, true, Fault::Silence, 0, 1,
         "PSNPlan:   [ TX ] serial timeout    \n"
         "The read stopped at Plan 001; Plan 002 was not read and shows what it held.\n"
         "RT was not read and shows what it held."},
        {List::Plan, false, Fault::Nak, 0, 0,
         "PSNPlan:     [RDS] code unknown     \n"
         "The send stopped at Plan 000; Plan 001 to 002 were not sent.\n"
         "RT was not sent."},
        {List::Groups, true, Fault::NoNumber, 0, 1,
         "Enable: Group Nr. 1 A of the coder holds the repetitions \"ZZ\", which is no number; nothing is read.\n"
         "The read stopped at Group Nr. 1 A; Group Nr. 2 A to Group Nr. 15 A were not read and show what they held."},
        {List::Groups, true, Fault::Nak, 0, 15,
         "Enable:     [RDS] code unknown     \n"
         "The read stopped at Group Nr. 15 A, the list's last item."},
        {List::Groups, false, Fault::Silence, 0, 0,
         "Enable:   [ TX ] serial timeout    \n"
         "The send stopped at Group Nr. 0 A; Group Nr. 1 A to Group Nr. 15 A were not sent."},
    };
    // Each case builds its own records, coder and windows, and tears them down before the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.read ? "read " : "send ") + std::to_string(int(c.list)) + " " +
                     std::to_string(c.page) + "/" + std::to_string(c.index));
        begin(c);
        click(c);
        std::string shown;
        // All shown messages are joined so that a wrong count prints each one.
        for (const ShownMessage& m : platform_.dialogs.messages) shown += m.text + "\n--\n";
        ASSERT_EQ(platform_.dialogs.messages.size(), 1u) << shown;
        EXPECT_EQ(platform_.dialogs.messages[0].text, c.message);
        if (c.read) {
            // The items before the stop were read; the stopped one and those after it keep theirs.
            const int stop = c.page * 3 + c.index;
            // The lists hold 16 groups, 9 page items (3 pages of 3), or 3 names or plan entries.
            for (int k = 0; k < (c.list == List::Groups ? 16 : c.list == List::Pages ? 9 : 3); ++k) {
                SCOPED_TRACE(k);
                const bool read = k < stop;
                switch (c.list) {
                    case List::Names: EXPECT_EQ(ThePsnData->Data(int16_t(k)), read ? "LISTNAME" : "KEPT    "); break;
                    case List::Pages:
                        EXPECT_EQ(ThePsnPageData->Data(uint8_t(k / 3), int16_t(k % 3)), read ? "PAGENAME" : "KEPT    ");
                        break;
                    // A plan entry that was read takes the bench's time of "00:00"; one that was
                    // not keeps the seeded "07:00".
                    case List::Plan: EXPECT_EQ(ThePsnPageData->Time(int16_t(k)), read ? "00:00" : "07:00"); break;
                    case List::Groups: EXPECT_EQ(TheGroupsData->Repetitions(int16_t(k)), read ? 10 : 1); break;
                }
            }
        }
        // Resets the fixture to a clean state for the next case in the same test.
        TearDown();
        SetUp();
    }
}

}  // namespace
