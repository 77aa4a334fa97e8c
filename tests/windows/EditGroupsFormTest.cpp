// The group transmission-time window on the fake coder: spinners, percentages, the A-only and
// A+B "All" commands, Send One and Read One on the current row, Read All stopping at an error.
#include <set>
#include <QLayout>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>

#include "link/Commands.h"
#include "link/Utility.h"
#include "platform/Profile.h"
#include "records/GroupsData.h"
#include "texts/LanguageData.h"
#include "records/Records.h"
#include "windows/common/SerialCommunicationForm.h"
#include "windows/common/Spinner.h"
#include "windows/station/EditGroupsForm.h"
#include "StationFixture.h"

namespace {

struct EditGroups : StationFixture {
    EditGroupsForm* form = nullptr;
    void start(bool satellite, bool bGroups = false) {
        TheGroupsData.reset();
        StationFixture::start(satellite, {{"Groups Enable", "On"}, {"Groups B Enable", bGroups ? "On" : "Off"}});
        TheGroupsData = std::make_unique<GroupsData>();
    }
    void SetUp() override { start(false); }
    void TearDown() override {
        StationFixture::TearDown();
        TheGroupsData.reset();
    }
    EditGroupsForm* open() {
        EXPECT_TRUE(OpenRegisteredWindow("EditGroupsForm"));
        form = EditGroupsForm::Current();
        EXPECT_TRUE(form);
        frames().clear();
        return form;
    }
    void set(int g, bool active, int repetitions) {
        TheGroupsData->SetActive(int16_t(g), active);
        TheGroupsData->SetRepetitions(int16_t(g), int16_t(repetitions));
    }
    QColor colour(int g) const { return form->activeButtons[g]->palette().color(QPalette::Button); }
    // A group's line as a hand-edited configuration file holds it, loaded as opening a file does.
    void loadFromFile(const std::string& key, const std::string& value) {
        const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
        ASSERT_TRUE(profile::Write(file, "Groups", key, value));
        TheGroupsData->GetIni();
    }
    // A group's count and flag as "count;On" gives them, stored by the record's setters: the
    // load brings a count beyond the frame's 0 to 255 to the default, so only a setter holds one.
    void storeCount(int g, const std::string& line) {
        TheGroupsData->SetRepetitions(int16_t(g), int16_t(std::stoi(line)));
        TheGroupsData->SetActive(int16_t(g), line.ends_with(";On"));
    }
    // Opens the window and makes it the active one, so that clicks move the focus.
    void openActive() {
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
    }
};

TEST_F(EditGroups, OpensFromTheMainWindowShowingTheStoredGroups) {
    set(2, true, 3);
    set(18, true, 1);
    open();
    EXPECT_FALSE(mainWindow->isEnabled());
    EXPECT_TRUE(form->activeButtons[2]->isChecked());
    EXPECT_EQ(colour(2), QColor(0, 255, 0));
    EXPECT_EQ(colour(3), QColor(255, 0, 0));
    EXPECT_EQ(form->repetitionEdits[2]->text(), "003");
    EXPECT_EQ(form->CurrentRow(), 0);  // although opening checked box 2
    EXPECT_EQ(form->percentEdits[2]->text(), "100 %");
    EXPECT_EQ(form->percentEdits[0]->text(), "0 %");
    // B groups disabled: their Active boxes are off limits, their counts are not.
    EXPECT_FALSE(form->activeButtons[16]->isEnabled());
    EXPECT_TRUE(form->repetitionSpinners[16]->isEnabled());
    EXPECT_TRUE(form->activeButtons[15]->isEnabled());
    EXPECT_TRUE(frames().empty());
    form->close();
    EXPECT_TRUE(mainWindow->isEnabled());
}

TEST_F(EditGroups, ButtonsFollowTheLinkMode) {
    for (bool satellite : {false, true}) {
        start(satellite);
        open();
        EXPECT_EQ(form->readOneButton->isEnabled(), !satellite);
        EXPECT_EQ(form->readAllButton->isEnabled(), !satellite);
        EXPECT_EQ(form->sendAllBurstButton->isEnabled(), satellite);
        EXPECT_TRUE(form->sendOneButton->isEnabled());
        EXPECT_TRUE(form->sendAllButton->isEnabled());
    }
}

TEST_F(EditGroups, SpinnerWrapsBothWaysAndActiveBoxSetsTheRow) {
    open();
    struct Case {
        int start, step;
        const char* shown;
    } cases[] = {{255, 1, "000"}, {0, -1, "255"}, {99, 1, "100"}, {100, -1, "099"}, {41, 1, "042"}, {41, -1, "040"}};
    for (const auto& c : cases) {
        TheGroupsData->SetRepetitions(7, int16_t(c.start));
        form->repetitionSpinnerChanged(7, c.step);
        EXPECT_EQ(form->repetitionEdits[7]->text().toStdString(), c.shown);
        EXPECT_EQ(form->repetitionSpinners[7]->value(), Spinner::Rest);
    }
    EXPECT_EQ(form->CurrentRow(), 0);  // the program stepping picks no row
    QTest::mouseClick(form->activeButtons[5], Qt::LeftButton);
    EXPECT_TRUE(TheGroupsData->Active(5));
    EXPECT_EQ(form->CurrentRow(), 5);
    EXPECT_EQ(colour(5), QColor(0, 255, 0));
    QTest::mouseClick(form->activeButtons[5], Qt::LeftButton);
    EXPECT_FALSE(TheGroupsData->Active(5));
    EXPECT_EQ(colour(5), QColor(255, 0, 0));
    QTest::mouseClick(form->repetitionEdits[20], Qt::LeftButton);
    EXPECT_EQ(form->CurrentRow(), 20);
}

TEST_F(EditGroups, PercentagesShareTheActiveRepetitionsByGroupType) {
    struct Case {
        std::vector<std::tuple<int, bool, int>> groups;
        std::vector<std::pair<int, const char*>> shown;
    } cases[] = {
        {{{2, true, 3}, {18, true, 1}}, {{2, "100 %"}, {0, "0 %"}}},
        {{{0, true, 1}, {2, true, 3}}, {{0, "25 %"}, {2, "75 %"}}},
        {{{0, true, 1}, {1, true, 1}, {2, true, 1}}, {{0, "33 %"}, {1, "33 %"}}},
        {{{0, true, 1}, {1, true, 7}}, {{0, "13 %"}, {1, "88 %"}}},  // 12.5 and 87.5: halves up
        {{{0, false, 50}, {16, true, 0}}, {{0, "0 %"}}},             // nothing active
        {{{0, true, 10}, {1, true, -5}}, {{0, "100 %"}, {1, "0 %"}}},  // a count below 0 is no share
    };
    for (const auto& c : cases) {
        start(false);
        for (auto [g, active, repetitions] : c.groups) set(g, active, repetitions);
        open();
        for (auto [t, text] : c.shown) EXPECT_EQ(form->percentEdits[t]->text().toStdString(), text) << t;
    }
}

TEST_F(EditGroups, AllCommandsCoverTheAGroupsOrAllGroups) {
    struct Case {
        bool bGroups;
        int sendAll, burst;
    } cases[] = {{false, 16, 48}, {true, 32, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bGroups);
        start(false, c.bGroups);
        set(3, true, 0x2A);
        open();
        form->sendAllButton->click();
        EXPECT_EQ(count(9), c.sendAll);
        EXPECT_EQ(frames()[3], Frame(9, 3, "012A"));
        start(true, c.bGroups);
        AddressSent = true;
        TheConfigData->SetBurst(3);
        open();
        form->sendAllBurstButton->click();
        EXPECT_EQ(count(9), c.burst);
    }
}

TEST_F(EditGroups, OneGroupCommandsWorkOnTheCurrentRowAndSkipBGroupsWhenDisabled) {
    set(4, true, 12);
    open();
    QTest::mouseClick(form->activeButtons[4], Qt::LeftButton);  // off, and row 4
    QTest::mouseClick(form->activeButtons[4], Qt::LeftButton);  // on again
    form->sendOneButton->click();
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(9, 4, "010C")}));
    // A B group while the B groups are disabled: nothing goes out and no progress window shows;
    // Send One says why, naming the group and the switch.
    QTest::mouseClick(form->repetitionEdits[20], Qt::LeftButton);
    frames().clear();
    bool progressShown = false;
    bench->platform.dialogs.onMessage = [&](const ShownMessage&) { progressShown = bool(TheSerialCommunicationForm); };
    QTest::mouseClick(form->sendOneButton, Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "Group Nr. 4 B is not sent: the B groups are off in this configuration (\"Groups B Enable\" of [RDS Setup] is Off).");
    EXPECT_FALSE(progressShown);
    bench->platform.dialogs.onMessage = nullptr;
    messages().clear();
    form->readSelectedGroup();
    EXPECT_TRUE(frames().empty());
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(TheSerialCommunicationForm);
    // Read One stores only a successful read; the row shows the stored values.
    QTest::mouseClick(form->repetitionEdits[6], Qt::LeftButton);
    bench->coder.replyTo(Request(9, 6), Frame(9, 6, "0163"));
    form->readOneButton->click();
    EXPECT_TRUE(TheGroupsData->Active(6));
    EXPECT_EQ(TheGroupsData->Repetitions(6), 99);
    EXPECT_EQ(form->repetitionEdits[6]->text(), "099");
    EXPECT_TRUE(form->activeButtons[6]->isChecked());
    EXPECT_EQ(form->CurrentRow(), 6);
    QTest::mouseClick(form->repetitionEdits[8], Qt::LeftButton);
    bench->coder.nak(5);
    form->readOneButton->click();
    EXPECT_FALSE(TheGroupsData->Active(8));
    EXPECT_EQ(form->repetitionEdits[8]->text(), "000");
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(EditGroups, SendOneInSatelliteWithoutAddressIsRefusedOverTheProgressWindow) {
    start(true);
    AddressSent = false;
    open();
    bool progressShown = false;
    bench->platform.dialogs.onMessage = [&](const ShownMessage&) {
        progressShown = TheSerialCommunicationForm && TheSerialCommunicationForm->isVisible();
    };
    form->sendOneButton->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Before send Address");
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(frames().empty());
    EXPECT_FALSE(TheSerialCommunicationForm);
    EXPECT_TRUE(form->isEnabled());
    // Send All and the burst refuse before any progress window.
    progressShown = false;
    form->sendAllButton->click();
    form->sendAllBurstButton->click();
    EXPECT_EQ(messages().size(), 3u);
    EXPECT_FALSE(progressShown);
    EXPECT_TRUE(frames().empty());
}

// A repetition count set beyond what the frame's two hexadecimal digits carry: Send One and Send
// All refuse it with a message naming the group as the window labels it ("Group Nr. 3 A") and the
// value, and nothing of that group goes out (Send All stops there). Counts the frame carries go
// out as they are, every count the spinner reaches.
TEST_F(EditGroups, SendRefusesARepetitionCountTheFrameCannotCarryByName) {
    struct Case {
        const char* key;
        const char* line;
        int g;
        const char* payload;  // of the frame sent, "" when refused
        const char* message;
        const char* stop;  // where Send All stopped and what it did not reach
    } cases[] = {
        {"Group03A", "300;On", 3, "", "Enable: Group Nr. 3 A repetitions 300 is outside 0 to 255, nothing sent.",
         "Group Nr. 3 A; Group Nr. 4 A to Group Nr. 15 A were not sent."},
        {"Group03A", "-1;On", 3, "", "Enable: Group Nr. 3 A repetitions -1 is outside 0 to 255, nothing sent.",
         "Group Nr. 3 A; Group Nr. 4 A to Group Nr. 15 A were not sent."},
        {"Group12A", "32767;Off", 12, "", "Enable: Group Nr. 12 A repetitions 32767 is outside 0 to 255, nothing sent.",
         "Group Nr. 12 A; Group Nr. 13 A to Group Nr. 15 A were not sent."},
        {"Group03A", "255;On", 3, "01FF", "", ""},
        {"Group05A", "150;Off", 5, "0096", "", ""},
        {"Group05A", "0;On", 5, "0100", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        start(false);
        storeCount(c.g, c.line);
        openActive();
        QTest::mouseClick(form->repetitionEdits[c.g], Qt::LeftButton);
        ASSERT_EQ(form->CurrentRow(), c.g);
        QTest::mouseClick(form->sendOneButton, Qt::LeftButton);
        QTest::mouseClick(form->sendAllButton, Qt::LeftButton);
        if (*c.message) {
            EXPECT_EQ(frames().size(), size_t(c.g));  // Send All: the groups before it only
            ASSERT_EQ(messages().size(), 2u);
            EXPECT_EQ(messages()[0].text, c.message);
            // Send All says where it stopped and the groups it did not reach with the refusal.
            EXPECT_EQ(messages()[1].text, std::string(c.message) + "\nThe send stopped at " + c.stop);
        } else {
            ASSERT_EQ(frames().size(), 17u);  // Send One, then the 16 A groups
            EXPECT_EQ(frames()[0], Frame(9, uint8_t(c.g), c.payload));
            EXPECT_EQ(frames()[1 + c.g], Frame(9, uint8_t(c.g), c.payload));
            EXPECT_TRUE(messages().empty());
        }
    }
    // Stepped into the spinner's range, the refused group goes out.
    start(false);
    storeCount(3, "300;On");
    openActive();
    QTest::mouseClick(form->repetitionEdits[3], Qt::LeftButton);
    form->repetitionSpinners[3]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form->repetitionSpinners[3], Qt::Key_Up);
    EXPECT_EQ(form->repetitionEdits[3]->text(), "045");  // (300 + 1) mod 256
    QTest::mouseClick(form->sendOneButton, Qt::LeftButton);
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(9, 3, "012D")}));
    EXPECT_TRUE(messages().empty());
}

// The spinners wrap within 0..255, every count the group's field takes; a count outside that range comes into it with the first step, also when it lies so far below 0 that the wrapping step leaves it there.
TEST_F(EditGroups, ASpinnerStepsACountFromAFileIntoItsRange) {
    struct Case {
        const char* line;
        Qt::Key key;  // Up steps forward, Down back
        int stored;
    } cases[] = {{"150;On", Qt::Key_Up, 151},   {"150;On", Qt::Key_Down, 149},  {"-5;On", Qt::Key_Up, 0},
                 {"-5;On", Qt::Key_Down, 250},  {"-300;On", Qt::Key_Down, 0},  {"-300;On", Qt::Key_Up, 0},
                 {"300;On", Qt::Key_Up, 45},    {"32767;On", Qt::Key_Up, 0},   {"254;On", Qt::Key_Up, 255},
                 {"255;On", Qt::Key_Up, 0},     {"0;On", Qt::Key_Down, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.key == Qt::Key_Up ? " up" : " down"));
        start(false);
        storeCount(7, c.line);
        openActive();
        form->repetitionSpinners[7]->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form->repetitionSpinners[7], c.key);
        EXPECT_EQ(TheGroupsData->Repetitions(7), c.stored);
        EXPECT_EQ(form->repetitionEdits[7]->text(), QString::asprintf("%03d", c.stored));
        EXPECT_EQ(form->percentEdits[7]->text(), c.stored > 0 ? "100 %" : "0 %");
    }
}

TEST_F(EditGroups, ReadAllStopsAtTheFirstGroupThatFails) {
    start(false, true);
    for (int g = 0; g < 32; ++g) set(g, false, 1);
    open();
    for (int g = 0; g < 5; ++g) bench->coder.reply(Frame(9, uint8_t(g), "01" + IntToHex(g + 10, 2)));
    bench->coder.nak(6);
    form->readAllButton->click();
    EXPECT_EQ(count(9), 6);
    for (int g = 0; g < 5; ++g) {
        EXPECT_TRUE(TheGroupsData->Active(int16_t(g)));
        EXPECT_EQ(TheGroupsData->Repetitions(int16_t(g)), g + 10);
        EXPECT_TRUE(form->activeButtons[g]->isChecked());
    }
    for (int g = 5; g < 32; ++g) {
        EXPECT_FALSE(TheGroupsData->Active(int16_t(g)));
        EXPECT_EQ(TheGroupsData->Repetitions(int16_t(g)), 1);
    }
    EXPECT_EQ(form->percentEdits[0]->text(), "17 %");  // 10 of 10+11+12+13+14
    EXPECT_EQ(messages().size(), 1u);
}

// Read All and Send All stopped by a group say, in the failure's one message, where they stopped
// and the groups they did not reach, named as the window labels them; those keep their values.
TEST_F(EditGroups, ReadAllAndSendAllNameTheGroupsTheyDidNotReach) {
    enum class Fault { NoNumber, Nak, Silence };
    struct Place {
        bool bGroups;
        int group;
        const char* read;  // the stop line of a read; a send's says "sent"
        const char* send;
    };
    const Place places[] = {
        {false, 0,
         "The read stopped at Group Nr. 0 A; Group Nr. 1 A to Group Nr. 15 A were not read and show what they held.",
         "The send stopped at Group Nr. 0 A; Group Nr. 1 A to Group Nr. 15 A were not sent."},
        {false, 1,
         "The read stopped at Group Nr. 1 A; Group Nr. 2 A to Group Nr. 15 A were not read and show what they held.",
         "The send stopped at Group Nr. 1 A; Group Nr. 2 A to Group Nr. 15 A were not sent."},
        {false, 15, "The read stopped at Group Nr. 15 A, the list's last item.",
         "The send stopped at Group Nr. 15 A, the list's last item."},
        {true, 1,
         "The read stopped at Group Nr. 1 A; Group Nr. 2 A to Group Nr. 15 A and Group Nr. 0 B to Group Nr. 15 B "
         "were not read and show what they held.",
         "The send stopped at Group Nr. 1 A; Group Nr. 2 A to Group Nr. 15 A and Group Nr. 0 B to Group Nr. 15 B "
         "were not sent."},
        {true, 16,
         "The read stopped at Group Nr. 0 B; Group Nr. 1 B to Group Nr. 15 B were not read and show what they held.",
         "The send stopped at Group Nr. 0 B; Group Nr. 1 B to Group Nr. 15 B were not sent."},
        {true, 30,
         "The read stopped at Group Nr. 14 B; Group Nr. 15 B was not read and shows what it held.",
         "The send stopped at Group Nr. 14 B; Group Nr. 15 B was not sent."},
        {true, 31, "The read stopped at Group Nr. 15 B, the list's last item.",
         "The send stopped at Group Nr. 15 B, the list's last item."},
    };
    struct Run {
        bool read;
        Fault fault;
        const char* failure;  // the message's first line, for group 1 A (the others differ in the name)
    };
    const Run runs[] = {
        {true, Fault::NoNumber, "Enable: %s of the coder holds the repetitions \"ZZ\", which is no number; nothing is read."},
        {true, Fault::Nak, "Enable:     [RDS] code unknown     "},
        {true, Fault::Silence, "Enable:   [ TX ] serial timeout    "},
        {false, Fault::Nak, "Enable:     [RDS] code unknown     "},
        {false, Fault::Silence, "Enable:   [ TX ] serial timeout    "},
    };
    for (const Place& place : places) {
        for (const Run& run : runs) {
            SCOPED_TRACE(std::to_string(place.group) + (run.read ? " read " : " send ") + std::to_string(int(run.fault)));
            start(false, place.bGroups);
            for (int g = 0; g < 32; ++g) set(g, false, 1);
            open();
            for (int g = 0; g < place.group; ++g)
                run.read ? (void)bench->coder.reply(Frame(9, uint8_t(g), "01" + IntToHex(g + 10, 2))) : (void)bench->coder.ack();
            switch (run.fault) {
                case Fault::NoNumber: bench->coder.reply(Frame(9, uint8_t(place.group), "01ZZ")); break;
                case Fault::Nak: bench->coder.nak(3); break;
                case Fault::Silence: bench->coder.silence(); break;
            }
            QTest::mouseClick(run.read ? form->readAllButton : form->sendAllButton, Qt::LeftButton);
            EXPECT_EQ(count(9), place.group + 1);
            std::string failure = run.failure;
            if (const auto at = failure.find("%s"); at != std::string::npos)
                failure.replace(at, 2, GroupsData::ItemName(place.group));
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, failure + "\n" + (run.read ? place.read : place.send));
            if (!run.read) continue;
            for (int g = 0; g < 32; ++g) {
                SCOPED_TRACE(g);
                EXPECT_EQ(TheGroupsData->Active(int16_t(g)), g < place.group);
                EXPECT_EQ(TheGroupsData->Repetitions(int16_t(g)), g < place.group ? g + 10 : 1);
                EXPECT_EQ(form->repetitionEdits[g]->text(), QString::asprintf("%03d", g < place.group ? g + 10 : 1));
            }
        }
    }
}

}  // namespace

namespace {

TEST_F(EditGroups, RepetitionBoxesCarryTheirGroupsToolTips) {
    open();
    const std::pair<int, const char*> cases[] = {{0, "Group0 A transmission time setup"},
                                                 {15, "Group15 A transmission time setup"},
                                                 {16, "Group0 B transmission time setup"},
                                                 {31, "Group15 B transmission time setup"}};
    for (auto [g, tip] : cases) EXPECT_EQ(form->repetitionEdits[g]->toolTip().toStdString(), tip) << g;
    EXPECT_EQ(form->sendOneButton->text().toStdString(), language::CurrentText(language::TextId::GroupSendOneKey));
}

}  // namespace

namespace {
// All 32 rows and the command buttons must be reachable on a 1024 x 768 screen: a window taller
// than the screen would hide the Send and Read buttons below its edge.
TEST_F(EditGroups, TheWholeWindowFitsACommonScreen) {
    open();
    const QSize size = form->sizeHint();
    EXPECT_LE(size.height(), 700);
    EXPECT_LE(size.width(), 1024);
}
}  // namespace

namespace {
// Every group's Active box, repetition box and spinner takes the mouse itself: nothing of the
// window (a row's description, for instance) lies over it.
TEST_F(EditGroups, EveryGroupsControlsAreReachableByTheMouse) {
    open();
    form->layout()->activate();
    for (int g = 0; g < EditGroupsForm::Groups; ++g) {
        for (QWidget* control : {static_cast<QWidget*>(form->activeButtons[g]), static_cast<QWidget*>(form->repetitionEdits[g]),
                                 static_cast<QWidget*>(form->repetitionSpinners[g])}) {
            const QPoint centre = control->mapTo(form, control->rect().center());
            EXPECT_EQ(form->childAt(centre), control) << "group " << g;
        }
    }
}
}  // namespace

namespace {
// A flag the coder holds as neither "0" nor "1" is read as off and named with its group, like
// every value the coder holds beyond its field; the row shows off and Send One sends off.
TEST_F(EditGroups, AFlagOtherThanZeroOrOneFromTheCoderIsReadAsOffAndNamed) {
    set(3, true, 7);
    openActive();
    QTest::mouseClick(form->repetitionEdits[3], Qt::LeftButton);
    ASSERT_EQ(form->CurrentRow(), 3);
    bench->coder.replyTo(Request(9, 3), Frame(9, 3, "0" "2" "2A"));
    QTest::mouseClick(form->readOneButton, Qt::LeftButton);
    EXPECT_FALSE(TheGroupsData->Active(3));
    EXPECT_FALSE(form->activeButtons[3]->isChecked());
    EXPECT_EQ(form->repetitionEdits[3]->text(), "042");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "Enable: Group Nr. 3 A of the coder holds the enable flag \"2\", which is none of 0 and 1; read as 0.");
    EXPECT_EQ(messages()[0].title, "Serial Management");
    messages().clear();
    frames().clear();
    QTest::mouseClick(form->sendOneButton, Qt::LeftButton);
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(9, 3, "002A")}));
    EXPECT_TRUE(messages().empty());
}

// The repetitions from the group's field table: stepped with the keys to each edge of the field
// and past it, each count the spinner shows goes out as shown; a count the spinner cannot reach
// does not exist.
TEST_F(EditGroups, TheSpinnerReachesEveryCountOfTheFieldAndSendsItAsShown) {
    const record::FieldRule& rule = GroupsFields::Repetitions;
    struct Case {
        long from;
        Qt::Key key;
        long shown;
    } cases[] = {{rule.min + 1, Qt::Key_Down, rule.min}, {rule.max - 1, Qt::Key_Up, rule.max},
                 {rule.max, Qt::Key_Up, rule.min}, {rule.min, Qt::Key_Down, rule.max}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.key == Qt::Key_Up ? " up" : " down"));
        start(false);
        set(9, true, int(c.from));
        openActive();
        form->repetitionSpinners[9]->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form->repetitionSpinners[9], c.key);
        EXPECT_EQ(form->repetitionEdits[9]->text(), QString::asprintf("%03ld", c.shown));
        QTest::mouseClick(form->repetitionEdits[9], Qt::LeftButton);
        frames().clear();
        QTest::mouseClick(form->sendOneButton, Qt::LeftButton);
        ASSERT_EQ(frames().size(), 1u);
        EXPECT_EQ(frames()[0], Frame(9, 9, "01" + IntToHex(c.shown, 2)));
        EXPECT_TRUE(messages().empty());
    }
}

// The coder's replies, generated from the group's field table: each edge of the repetitions and
// characters that are no hexadecimal digits, flags other than 0 and 1. Read One shows what it
// took; Send One then sends it whole: either as the coder held it, or the read said what it read
// it as (or took nothing and said so).
TEST_F(EditGroups, TheCodersRepliesAreJudgedByTheFieldTable) {
    const record::FieldRule& rule = GroupsFields::Repetitions;
    const std::string edges[] = {IntToHex(rule.min, 2), IntToHex(rule.max, 2)};
    const std::vector<std::string> held = {"1" + edges[0], "0" + edges[1], "10G", "1x0", "7" + edges[1], "x05"};
    for (const std::string& h : held) {
        SCOPED_TRACE(h);
        start(false);
        set(3, true, 7);
        openActive();
        QTest::mouseClick(form->repetitionEdits[3], Qt::LeftButton);
        bench->coder.replyTo(Request(9, 3), Frame(9, 3, "0" + h));
        messages().clear();
        QTest::mouseClick(form->readOneButton, Qt::LeftButton);
        const bool tookNothing = LastError != 0;
        const std::vector<ShownMessage> said = messages();
        EXPECT_EQ(form->repetitionEdits[3]->text(), QString::asprintf("%03d", TheGroupsData->Repetitions(3)));
        messages().clear();
        frames().clear();
        QTest::mouseClick(form->sendOneButton, Qt::LeftButton);
        ASSERT_EQ(frames().size(), 1u);
        EXPECT_TRUE(messages().empty());
        const std::string sent(frames()[0].begin() + 4, frames()[0].begin() + 7);
        if (sent == h) {
            EXPECT_TRUE(said.empty()) << said[0].text;
            continue;
        }
        ASSERT_FALSE(said.empty()) << "sent as " << sent << " without a word";
        // A reply the link cannot read is refused whole, and said; a value read as another names
        // the group.
        if (!tookNothing) {
            EXPECT_NE(said[0].text.find("Group Nr. 3 A"), std::string::npos) << said[0].text;
        }
    }
}
}  // namespace

namespace {

// The counts are shown in boxes that take no typing: each group's spinner is its count's only
// control, so the keyboard alone reaches every one of the 32 by Tab and steps it with the arrows.
TEST_F(EditGroups, TheKeyboardAloneReachesAndStepsEveryCount) {
    for (int g = 0; g < EditGroupsForm::Groups; ++g) set(g, false, 5);
    openActive();
    form->activeButtons[0]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    std::set<int> stepped;
    for (int tabs = 0; tabs < 200 && int(stepped.size()) < EditGroupsForm::Groups; ++tabs) {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        for (int g = 0; g < EditGroupsForm::Groups; ++g) {
            if (QApplication::focusWidget() != form->repetitionSpinners[g] || stepped.count(g)) continue;
            QTest::keyClick(form->repetitionSpinners[g], Qt::Key_Up);
            EXPECT_EQ(form->repetitionEdits[g]->text(), "006") << "group " << g;
            EXPECT_EQ(TheGroupsData->Repetitions(int16_t(g)), 6) << "group " << g;
            stepped.insert(g);
        }
    }
    EXPECT_EQ(int(stepped.size()), EditGroupsForm::Groups);
    // The boxes themselves are passed by.
    for (int g = 0; g < EditGroupsForm::Groups; ++g) EXPECT_FALSE(form->repetitionEdits[g]->focusPolicy() & Qt::TabFocus);
}

}  // namespace
