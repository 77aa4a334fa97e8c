// The immediate TA, PTY and M/S window on the fake coder: one frame per send in Local mode,
// burst-count frames in Satellite mode without any coder address, toggles, lamps, read, and the
// programme-type choice stored on leaving the box or on closing.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "link/Commands.h"
#include "windows/station/TaPtyMsForm.h"
#include "StationFixture.h"

namespace {

struct TaPtyMs : StationFixture {
    TaPtyMsForm* form = nullptr;
    TaPtyMsForm* open() {
        EXPECT_TRUE(OpenRegisteredWindow("TaPtyMsForm"));
        form = TaPtyMsForm::Current();
        EXPECT_TRUE(form);
        frames().clear();
        return form;
    }
};

TEST_F(TaPtyMs, OpensFromTheMainWindowWithTheStoredValues) {
    TheConfigData->SetPty(12);
    TheConfigData->SetTa(true);
    TheConfigData->SetMusic(false);
    open();
    EXPECT_FALSE(mainWindow->isEnabled());
    EXPECT_EQ(form->ptyCombo->count(), 32);
    EXPECT_EQ(form->ptyCombo->currentText(), "12  M.O.R. Music");
    EXPECT_EQ(form->ptyCombo->itemText(0), "0    No program type or undefined");
    EXPECT_TRUE(form->taOnLamp->isVisibleTo(form));   // ON
    EXPECT_FALSE(form->taOffLamp->isVisibleTo(form));  // OFF
    EXPECT_FALSE(form->musicLamp->isVisibleTo(form));  // Music
    EXPECT_TRUE(form->speechLamp->isVisibleTo(form));   // Speech
    EXPECT_TRUE(form->readButton->isEnabled());
    EXPECT_TRUE(frames().empty());
    form->close();
    EXPECT_TRUE(mainWindow->isEnabled());
}

TEST_F(TaPtyMs, EachSendIsOneFrameLocallyAndBurstCountFramesBySatelliteWithoutAddress) {
    struct Case {
        bool satellite;
        int frames;
    } cases[] = {{false, 1}, {true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.satellite);
        start(c.satellite);
        AddressSent = false;
        TheConfigData->SetBurst(3);
        TheConfigData->SetPty(5);
        TheConfigData->SetTa(false);
        TheConfigData->SetMusic(true);
        open();
        EXPECT_EQ(form->readButton->isEnabled(), !c.satellite);
        form->ptySendButton->click();
        form->taButton->click();
        form->musicSpeechButton->click();
        std::vector<Bytes> expected;
        for (int i = 0; i < c.frames; ++i) expected.push_back(Frame(13, 0, "05"));
        for (int i = 0; i < c.frames; ++i) expected.push_back(Frame(14, 0, "1"));
        for (int i = 0; i < c.frames; ++i) expected.push_back(Frame(15, 0, "0"));
        EXPECT_EQ(frames(), expected);
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(form->isEnabled());
    }
}

TEST_F(TaPtyMs, TogglingTwiceSendsBothStatesAndRestoresTheFlagAndLamps) {
    TheConfigData->SetTa(false);
    open();
    form->taButton->click();
    EXPECT_TRUE(TheConfigData->Ta());
    EXPECT_TRUE(form->taOnLamp->isVisibleTo(form));
    EXPECT_FALSE(form->taOffLamp->isVisibleTo(form));
    form->taButton->click();
    EXPECT_FALSE(TheConfigData->Ta());
    EXPECT_FALSE(form->taOnLamp->isVisibleTo(form));
    EXPECT_TRUE(form->taOffLamp->isVisibleTo(form));
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(14, 0, "1"), Frame(14, 0, "0")}));
    // A lamp stays pressed when clicked.
    form->taOffLamp->click();
    EXPECT_TRUE(form->taOffLamp->isChecked());
    EXPECT_FALSE(TheConfigData->Ta());
}

TEST_F(TaPtyMs, EveryFailingPassIsReportedAndTheFlagStaysToggled) {
    start(true);
    TheConfigData->SetBurst(3);
    TheConfigData->SetMusic(true);
    open();
    bench->port.failWrite = true;
    form->musicSpeechButton->click();
    EXPECT_FALSE(TheConfigData->Music());
    ASSERT_EQ(messages().size(), 3u);  // no stop rule: every pass goes out and fails on its own
    for (const auto& m : messages()) {
        EXPECT_EQ(m.title, "Serial Management");
        EXPECT_EQ(m.text.rfind("MS:", 0), 0u) << m.text;
    }
    EXPECT_FALSE(form->musicLamp->isVisibleTo(form));
    EXPECT_TRUE(form->speechLamp->isVisibleTo(form));
}

TEST_F(TaPtyMs, ReadStoresEachValueWhoseOwnReadSucceeded) {
    TheConfigData->SetPty(1);
    TheConfigData->SetTa(false);
    TheConfigData->SetMusic(true);
    open();
    // In order: the PTY reply; the TA request acknowledged three times but never answered
    // (silent after three attempts); the M/S reply.
    bench->coder.reply(Frame(13, 0, "1F")).ack().ack().ack().reply(Frame(15, 0, "0"));
    form->readTaPtyMs();
    EXPECT_EQ(TheConfigData->Pty(), 31);
    EXPECT_FALSE(TheConfigData->Ta());
    EXPECT_FALSE(TheConfigData->Music());
    EXPECT_EQ(form->ptyCombo->currentIndex(), 31);
    EXPECT_TRUE(form->taOffLamp->isVisibleTo(form));
    EXPECT_TRUE(form->speechLamp->isVisibleTo(form));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(count(14), 3);
}

TEST_F(TaPtyMs, ChoiceIsStoredOnLeavingTheBoxOnClosingAndBeforeASend) {
    TheConfigData->SetPty(0);
    open();
    // Leaving the box stores the choice.
    form->ptyComboEntered();
    form->ptyCombo->setCurrentIndex(7);
    EXPECT_EQ(TheConfigData->Pty(), 0);
    form->ptyComboLostFocus();
    EXPECT_EQ(TheConfigData->Pty(), 7);
    EXPECT_FALSE(form->PtyPending());
    // Closing with the box still entered stores it first.
    form->ptyComboEntered();
    form->ptyCombo->setCurrentIndex(9);
    form->close();
    EXPECT_EQ(TheConfigData->Pty(), 9);
    // Send PTY with the choice still pending sends the choice shown.
    open();
    form->ptyComboEntered();
    form->ptyCombo->setCurrentIndex(22);
    form->sendPty();
    EXPECT_EQ(frames(), (std::vector<Bytes>{Frame(13, 0, "16")}));
}

TEST_F(TaPtyMs, AProgrammeTypeWithoutEntryIsNotReplacedByLeavingTheBox) {
    TheConfigData->SetPty(40);
    open();
    EXPECT_EQ(form->ptyCombo->currentIndex(), -1);
    form->ptyComboEntered();
    form->ptyComboLostFocus();
    EXPECT_EQ(TheConfigData->Pty(), 40);
    // Nor is it sent: the box shows none, and the line would carry a type the field does not take.
    QTest::mouseClick(form->ptySendButton, Qt::LeftButton);
    EXPECT_TRUE(frames().empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "PTY: the PTY 40 is outside 0 to 31, nothing sent.");
}

}  // namespace

namespace {

TEST_F(TaPtyMs, EnteringAndLeavingTheBoxByFocusStoresTheChoice) {
    TheConfigData->SetPty(0);
    open();
    form->activateWindow();
    QApplication::processEvents();
    form->ptyCombo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->ptyCombo);
    EXPECT_TRUE(form->PtyPending());
    form->ptyCombo->setCurrentIndex(4);
    form->ptySendButton->setFocus();
    EXPECT_EQ(TheConfigData->Pty(), 4);
    EXPECT_FALSE(form->PtyPending());
}

}  // namespace
