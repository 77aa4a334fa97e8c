// The PTY-name tab on the fake coder: choosing the type, the name box, and the read, send and
// burst commands.
#include <QTest>

#include "link/LinkState.h"
#include "platform/qt/AnsiText.h"
#include "records/PtynData.h"
#include "PsnFixture.h"

namespace {

struct PtynTab : PsnFixture {
    PtynData& ptyn() { return *ThePtynData; }
    void SetUp() override {
        PsnFixture::SetUp();
        form->tabWidget->setCurrentIndex(PsnRtPinAfForm::PtynTab);
    }
};

TEST_F(PtynTab, TheChosenTypeIsShownAndKeptForTheNextOpening) {
    ptyn().SetPtyn("SPORTY", 4);
    form->ptynPtyCombo->setCurrentIndex(4);
    EXPECT_EQ(ptyn().CurrentPtyn(), 4);
    EXPECT_EQ(form->ptynEdit->text(), "SPORTY  ");
    open();
    EXPECT_EQ(form->ptynPtyCombo->currentIndex(), 4);
    EXPECT_EQ(form->ptynEdit->text(), "SPORTY  ");
}

// The box takes as many characters as the name's field, a key beyond them dropped with a beep,
// and stores the name only when it is left, never while it is typed.
TEST_F(PtynTab, NameBoxTakesEightAndStoresOnlyWhenLeft) {
    form->ptynPtyCombo->setCurrentIndex(2);
    form->ptynEdit->setText("ABC");
    EXPECT_EQ(ptyn().Ptyn(2), PtynData::DefaultName());  // not stored while typing
    leave(form->ptynEdit);
    EXPECT_EQ(ptyn().Ptyn(2), "ABC     ");
    form->ptynEdit->setFocus();
    form->ptynEdit->selectAll();
    const int before = beeps();
    type(form->ptynEdit, "123456789");
    EXPECT_EQ(form->ptynEdit->text(), "12345678");
    EXPECT_EQ(beeps() - before, 1);
    EXPECT_EQ(ptyn().Ptyn(2), "ABC     ");  // typed, not yet left
    leave(form->ptynEdit);
    EXPECT_EQ(ptyn().Ptyn(2), "12345678");
}

// Once the name is taken, the box shows what is stored and sent, the name filled to eight
// characters; a character outside the line's code page is never typed (dropped with a beep), so
// nothing goes out as "?".
TEST_F(PtynTab, TheNameBoxShowsWhatIsStoredOnceTheEntryIsTaken) {
    form->activateWindow();
    QApplication::setActiveWindow(form);
    form->ptynPtyCombo->setCurrentIndex(3);
    QApplication::processEvents();
    const struct {
        QString typed, stored;
        int beeps;
    } cases[] = {
        {QString::fromUtf8("Ωmega"), "mega    ", 1},
        {QString::fromUtf8("Ärger€"), QString::fromUtf8("Ärger€  "), 0},
        {QString::fromUtf8("日本語ラジオ局12"), "12      ", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        form->ptynEdit->setFocus();
        form->ptynEdit->selectAll();
        const int before = beeps();
        type(form->ptynEdit, c.typed);  // key events with their text: QTest types ASCII only
        EXPECT_EQ(beeps() - before, c.beeps);
        QTest::mouseClick(form->ptynSendButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(form->ptynEdit->text(), c.stored) << form->ptynEdit->text().toStdString();
        EXPECT_EQ(FromAnsi(ptyn().Ptyn(3)), c.stored);
        ASSERT_FALSE(frames().empty());
        const Bytes& sent = frames().back();
        EXPECT_EQ(FromAnsi(std::string(sent.begin() + 3, sent.begin() + 11)), c.stored);
    }
}

TEST_F(PtynTab, ReadOneShowsTheNameAlsoAfterAFailedRead) {
    form->ptynPtyCombo->setCurrentIndex(5);
    coder().replyTo(Request(command::Ptyn, 5), Frame(command::Ptyn, 5, "EDUCATE "));
    form->readPtyn();
    EXPECT_EQ(ptyn().Ptyn(5), "EDUCATE ");
    EXPECT_EQ(form->ptynEdit->text(), "EDUCATE ");
    form->ptynEdit->setText("TYPED");
    coder().nak(4);
    form->readPtyn();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(form->ptynEdit->text(), "EDUCATE ");
}

TEST_F(PtynTab, SendAllPausesAndBurstMakesOneMorePass) {
    const double t0 = bench->clock().t;
    form->sendAllPtyn();
    EXPECT_EQ(count(command::Ptyn), 32);
    EXPECT_GE(bench->clock().t - t0, 32 * 0.2);
    frames().clear();
    coder().ack().ack().nak(2);
    form->sendAllPtyn();
    EXPECT_EQ(subs(command::Ptyn), (std::vector<int>{0, 1, 2}));

    start(true, {{"PSN Pages Enable", "Off"}});
    open();
    TheConfigData->SetBurst(2);
    AddressSent = false;
    form->sendPtyn();
    form->sendAllPtynBurst();
    EXPECT_TRUE(frames().empty());
    EXPECT_EQ(messages().size(), 2u);
    AddressSent = true;
    form->sendAllPtynBurst();
    EXPECT_EQ(count(command::Ptyn), 3 * 32);
}

}  // namespace
