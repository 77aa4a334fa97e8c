// The progress and wait windows and the brand logos, offscreen.
#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "fakes/FakePlatform.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "platform/qt/QtDialogs.h"
#include "records/ConfigData.h"
#include "texts/LanguageData.h"
#include "windows/common/Logos.h"
#include "windows/common/SerialCommunicationForm.h"
#include "windows/common/WaitForm.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    profile::ClearCache();
}

void PressKey(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

class ProgressWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLinkState();
        CreateConfigData();
        owner.setWindowTitle("owner");
        owner.resize(400, 300);
        owner.show();
    }
    void TearDown() override {
        if (TheSerialCommunicationForm) {
            SerialFormMayClose = true;
            CloseProgress();
        }
        ReleaseWaitForm();
        ReleaseLanguageData();
        ReleaseConfigData();
        ResetLinkState();
    }
    void SetEdition(const std::string& word) {
        WriteFile(fake.folders.editionFile(), "[Firm]\r\nFirm=" + word + "\r\n");
        ReleaseConfigData();
        CreateConfigData();
    }
    void SetLanguageText(const std::string& key, const std::string& value) {
        profile::Write(fake.folders.dataFolder() + "/Language.ini", "MESSAGE", key, value);
        CreateLanguageData();
    }

    FakePlatform fake;
    QWidget owner;
};

}  // namespace

// Cancel and Esc ask to cancel while the owner is disabled for the exchange (whether the owner
// disables itself before or after showing the progress window); other keys do not, and nothing
// closes the window.
TEST_F(ProgressWindowTest, CancelRequestsWhileTheOwnerIsDisabled) {
    struct Case {
        const char* name;
        void (*act)(SerialCommunicationForm&);
        bool cancels;
    };
    const Case cases[] = {
        {"click", [](SerialCommunicationForm& f) { f.cancelButton->click(); }, true},
        {"Esc", [](SerialCommunicationForm& f) { PressKey(f.focusWidget(), Qt::Key_Escape); }, true},
        {"Space", [](SerialCommunicationForm& f) { PressKey(f.focusWidget(), Qt::Key_Space, " "); }, true},
        {"Enter", [](SerialCommunicationForm& f) { PressKey(f.focusWidget(), Qt::Key_Enter, "\r"); }, false},
        {"Return", [](SerialCommunicationForm& f) { PressKey(f.focusWidget(), Qt::Key_Return, "\r"); }, false},
        {"letter", [](SerialCommunicationForm& f) { PressKey(f.focusWidget(), Qt::Key_A, "a"); }, false},
    };
    for (bool disableFirst : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (disableFirst ? ", owner disabled first" : ", owner disabled after"));
            if (disableFirst) owner.setEnabled(false);
            ShowProgress(&owner);
            owner.setEnabled(false);
            ASSERT_TRUE(TheSerialCommunicationForm);
            SerialCommunicationForm& form = *TheSerialCommunicationForm;
            EXPECT_TRUE(form.isEnabled());
            EXPECT_TRUE(form.cancelButton->isEnabled());
            EXPECT_EQ(form.focusWidget(), form.cancelButton);
            ASSERT_NE(form.windowHandle(), nullptr);
            EXPECT_EQ(form.windowHandle()->transientParent(), owner.windowHandle());

            AbortRequest = false;
            c.act(form);
            EXPECT_EQ(AbortRequest, c.cancels);
            EXPECT_TRUE(form.isVisible());

            CloseProgress();
            owner.setEnabled(true);
        }
    }
}

// Only the program closes the progress window, once per permission.
TEST_F(ProgressWindowTest, CloseIsRefusedDuringTheExchange) {
    owner.setEnabled(false);
    ShowProgress(&owner);
    QPointer<SerialCommunicationForm> form = TheSerialCommunicationForm;

    // The close box (through the window system) and a close command are refused.
    form->windowHandle()->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(SerialFormMayClose);

    // A permission is used up by the first close, whoever asks.
    SerialFormMayClose = true;
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(SerialFormMayClose);
    form->show();
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());

    // The end of the bracket unloads it and leaves no permission behind.
    CloseProgress();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(TheSerialCommunicationForm.isNull());
    EXPECT_FALSE(SerialFormMayClose);

    // The next exchange loads a new one, which refuses again.
    ShowProgress(&owner);
    EXPECT_FALSE(TheSerialCommunicationForm->close());
    CloseProgress();
    EXPECT_FALSE(SerialFormMayClose);
}

// Each load of the progress window applies the texts then current; the wait window applies new
// ones through InitMask.
TEST_F(ProgressWindowTest, TextsComeFromTheInterfaceTexts) {
    ShowProgress(&owner);
    EXPECT_EQ(TheSerialCommunicationForm->cancelButton->text(), "ESC");
    EXPECT_EQ(TheSerialCommunicationForm->cancelButton->toolTip(), "Serial transmission interruption!");
    EXPECT_EQ(TheSerialCommunicationForm->windowTitle(), "   Serial Communication");
    CloseProgress();
    ShowWait(&owner);
    EXPECT_EQ(TheWaitForm->WaitMessage->text(), "Wait please!");
    EXPECT_EQ(TheWaitForm->windowTitle(), " Wait");
    HideWait();

    SetLanguageText("EscKeyMsg", "Abbruch \xc4");
    SetLanguageText("WaitKeyMsg", "Bitte warten");
    ShowProgress(&owner);
    EXPECT_EQ(TheSerialCommunicationForm->cancelButton->text(), QString::fromUtf8("Abbruch Ä"));
    CloseProgress();

    ShowWait(&owner);
    EXPECT_EQ(TheWaitForm->WaitMessage->text(), "Wait please!");  // loaded once, kept
    TheWaitForm->InitMask();
    EXPECT_EQ(TheWaitForm->WaitMessage->text(), "Bitte warten");
}

// The wait window stays up until the program hides it, also while its owner is disabled.
TEST_F(ProgressWindowTest, WaitWindowIsShownAndHiddenOnlyByTheProgram) {
    owner.setEnabled(false);
    ShowWait(&owner);
    WaitForm* form = TheWaitForm;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isEnabled());
    PressKey(form, Qt::Key_Escape);
    form->windowHandle()->close();
    EXPECT_TRUE(form->isVisible());
    HideWait();
    EXPECT_FALSE(form->isVisible());
    ShowWait(&owner);
    EXPECT_EQ(TheWaitForm, form);  // never unloaded: the same window again
}

TEST_F(ProgressWindowTest, BarsCycleOneStepPerTick) {
    ShowProgress(&owner);
    WaitForm* wait = GetWaitForm();
    const std::pair<int, int> cases[] = {{0, 25}, {37, 62}, {90, 100}, {99, 100}, {100, 0}};
    for (auto [before, after] : cases) {
        SCOPED_TRACE(before);
        TheSerialCommunicationForm->progressBar->setValue(before);
        TheSerialCommunicationForm->progressTimerTick();
        EXPECT_EQ(TheSerialCommunicationForm->progressBar->value(), after);
        wait->WaitBar->setValue(before);
        wait->waitTimerTick();
        EXPECT_EQ(wait->WaitBar->value(), after);
    }
    EXPECT_EQ(TheSerialCommunicationForm->progressTimer->interval(), 250);
    EXPECT_EQ(wait->waitTimer->interval(), 250);
    EXPECT_TRUE(TheSerialCommunicationForm->progressTimer->isActive());
    // The bars move only while their window is shown: a hidden window wakes nobody.
    EXPECT_FALSE(wait->waitTimer->isActive());
    ShowWait(&owner);
    EXPECT_TRUE(wait->waitTimer->isActive());
    HideWait();
    EXPECT_FALSE(wait->waitTimer->isActive());
    TheSerialCommunicationForm->hide();
    EXPECT_FALSE(TheSerialCommunicationForm->progressTimer->isActive());
}

// A message box waiting for the operator in front of a shown bar stops the bar (nothing is to be
// told meanwhile, and each repaint wakes the program); the bar moves again once the box is gone.
// A bar shown while a box is already up stays still as well.
TEST_F(ProgressWindowTest, BarsStandStillWhileAMessageBoxWaits) {
    ShowProgress(&owner);
    WaitForm* wait = GetWaitForm();
    ShowWait(&owner);
    struct Seen {
        bool progress = true, wait = true, waitShownUnder = true;
    } seen;
    QTimer::singleShot(0, [&] {
        seen.progress = TheSerialCommunicationForm->progressTimer->isActive();
        seen.wait = wait->waitTimer->isActive();
        HideWait();
        ShowWait(&owner);
        seen.waitShownUnder = wait->waitTimer->isActive();
        QWidget* box = QApplication::activeModalWidget();
        if (box) QTest::keyClick(box, Qt::Key_Return);
    });
    QtDialogs().messageBox("TA:   [ TX ] serial timeout", "Serial Management", MessageIcon::Critical);
    EXPECT_FALSE(seen.progress);
    EXPECT_FALSE(seen.wait);
    EXPECT_FALSE(seen.waitShownUnder);
    QApplication::processEvents();
    EXPECT_TRUE(TheSerialCommunicationForm->progressTimer->isActive());
    EXPECT_TRUE(wait->waitTimer->isActive());
    HideWait();
}

// Which logo shows for each edition word, in a LogoSet of its own and in the wait window.
TEST_F(ProgressWindowTest, LogoVisibilityByEdition) {
    struct Case {
        const char* word;
        int visible;  // index in kAllBrands, or -1 for none
    };
    const Case cases[] = {
        {"KESTOR", 0}, {"PRADU", 1}, {"HULVAN", 2}, {"TRAMEK", 3}, {"QUORV", 4},
        {"ZINTRA", 5}, {"GALLUM", 6}, {"NEU", -1}, {"Pradu", -1},
    };
    LogoSet set;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        SetEdition(c.word);
        set.ApplyEdition(*TheConfigData);
        ReleaseWaitForm();
        WaitForm* wait = GetWaitForm();  // InitMask runs as it loads
        for (int i = 0; i < kBrandCount; ++i) {
            SCOPED_TRACE(BrandWord(kAllBrands[i]));
            EXPECT_EQ(!set.logo(kAllBrands[i])->isHidden(), i == c.visible);
            EXPECT_EQ(!wait->Logos->logo(kAllBrands[i])->isHidden(), i == c.visible);
        }
    }
    EXPECT_EQ(set.Logo_Pradu, set.logo(Brand::Pradu));
    EXPECT_EQ(set.Logo_Gallum->objectName(), "Logo_Gallum");
    EXPECT_FALSE(set.Logo_Kestor->pixmap().isNull());
}
