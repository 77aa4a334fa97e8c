// The group transmission-time window on the fake coder: spinners, percentages, the A-only and
// A+B "All" commands, Send One and Read One on the current row, Read All stopping at an error.
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "link/Commands.h"
#include "link/Utility.h"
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
    } cases[] = {{99, 1, "000"}, {0, -1, "099"}, {41, 1, "042"}, {41, -1, "040"}};
    for (const auto& c : cases) {
        TheGroupsData->SetRepetitions(7, int16_t(c.start));
        form->repetitionSpinnerChanged(7, c.step);
        EXPECT_EQ(form->repetitionEdits[7]->text().toStdString(), c.shown);
        EXPECT_EQ(form->repetitionSpinners[7]->value(), Spinner::Rest);
    }
    EXPECT_EQ(form->CurrentRow(), 0);  // stepping does not move the row
    form->activeButtons[5]->click();
    EXPECT_TRUE(TheGroupsData->Active(5));
    EXPECT_EQ(form->CurrentRow(), 5);
    EXPECT_EQ(colour(5), QColor(0, 255, 0));
    form->activeButtons[5]->click();
    EXPECT_FALSE(TheGroupsData->Active(5));
    EXPECT_EQ(colour(5), QColor(255, 0, 0));
    form->repetitionEditEntered(20);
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
    form->activeButtons[4]->click();  // off, and row 4
    form->activeButtons[4]->click();  // on again
    form->sendOneButton->click();
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(9, 4, "010C")}));
    // A B group while the B groups are disabled: nothing at all.
    form->repetitionEditEntered(20);
    frames().clear();
    form->sendSelectedGroup();
    form->readSelectedGroup();
    EXPECT_TRUE(frames().empty());
    EXPECT_FALSE(TheSerialCommunicationForm);
    // Read One stores only a successful read; the row shows the stored values.
    form->repetitionEditEntered(6);
    bench->coder.replyTo(Request(9, 6), Frame(9, 6, "0163"));
    form->readOneButton->click();
    EXPECT_TRUE(TheGroupsData->Active(6));
    EXPECT_EQ(TheGroupsData->Repetitions(6), 99);
    EXPECT_EQ(form->repetitionEdits[6]->text(), "099");
    EXPECT_TRUE(form->activeButtons[6]->isChecked());
    EXPECT_EQ(form->CurrentRow(), 6);
    form->repetitionEditEntered(8);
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
