// The service-name window frame: opening from the main window's button, tabs and page controls by
// the settings, read and burst buttons by the link mode, texts and logos, and the close check of
// the AF method A boxes.
#include <QLabel>
#include <QTest>

#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PtynData.h"
#include "records/RtData.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
#include "GridKeyboard.h"
#include "PsnFixture.h"

namespace {

using Frame_ = PsnFixture;

// A control's own enabled state (a control on an unavailable tab is disabled with its tab).
bool OwnEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

TEST_F(Frame_, OpensOverTheMainWindowWithTabsButtonsAndPageControlsBySettings) {
    struct Case {
        const char* name;
        bool satellite;
        Setup setup;
        bool afA, ptyn, plan, pages;
    } cases[] = {
        {"defaults, Local", false, {}, true, true, true, true},
        {"method B, no PTYN, no pages", false, {{"AF Method A", "Off"}, {"PTYN Enable", "Off"}, {"PSN Pages Enable", "Off"}},
         false, false, false, false},
        {"pages without plan, Satellite", true, {{"PSN Plan Enable", "Off"}}, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.satellite, c.setup);
        open();
        EXPECT_EQ(form->windowTitle(),
                  " Program Service Name - Program Identifier - P. I. N. - Alternative Frequency");
        EXPECT_FALSE(mainWindow->isEnabled());
        EXPECT_EQ(form->tabWidget->currentIndex(), 0);
        for (int t = 0; t < 3; ++t) EXPECT_TRUE(form->tabWidget->isTabEnabled(t));
        EXPECT_EQ(form->tabWidget->isTabEnabled(3), c.afA);
        EXPECT_EQ(form->tabWidget->isTabEnabled(4), !c.afA);
        EXPECT_EQ(form->tabWidget->isTabEnabled(5), c.ptyn);
        EXPECT_EQ(form->tabWidget->isTabEnabled(6), c.plan);
        for (QWidget* w : std::initializer_list<QWidget*>{form->pageEdit, form->pageSpinner,
                                                          form->psnReadActiveButton, form->psnSendActiveButton,
                                                          form->psnSendActiveBurstButton, form->pageLabel})
            EXPECT_EQ(w->isVisibleTo(form), c.pages) << w->objectName().toStdString();
        for (QPushButton* read :
             {form->psnReadOneButton, form->psnReadAllButton, form->psnReadActiveButton, form->rtReadButton, form->rtReadAllButton,
              form->pinReadButton, form->pinReadAllButton, form->afAReadButton, form->afBReadButton, form->afBReadAllButton,
              form->ptynReadButton, form->ptynReadAllButton, form->planReadButton, form->planReadAllButton})
            EXPECT_EQ(OwnEnabled(read), !c.satellite) << read->objectName().toStdString();
        for (QPushButton* burst : {form->psnSendAllBurstButton, form->psnSendActiveBurstButton, form->rtSendAllBurstButton, form->pinSendAllBurstButton,
                                   form->afASendBurstButton, form->afBSendAllBurstButton, form->ptynSendAllBurstButton,
                                   form->planSendAllBurstButton})
            EXPECT_EQ(OwnEnabled(burst), c.satellite) << burst->objectName().toStdString();
        for (QPushButton* send : {form->psnSendOneButton, form->psnSendAllButton, form->psnSendActiveButton, form->rtSendOneButton,
                                  form->rtSendAllButton, form->pinSendOneButton, form->pinSendAllButton, form->afASendButton, form->afBSendOneButton,
                                  form->afBSendAllButton, form->ptynSendButton, form->ptynSendAllButton,
                                  form->planSendOneButton, form->planSendAllButton})
            EXPECT_TRUE(OwnEnabled(send)) << send->objectName().toStdString();
        // Neutral edition: no logo on any tab.
        for (LogoSet* logos : form->Logos)
            for (Brand b : kAllBrands) EXPECT_TRUE(logos->logo(b)->isHidden());
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(frames().empty());
        closeWindow();
        EXPECT_FALSE(form);
        EXPECT_TRUE(mainWindow->isEnabled());
    }
}

// Every grid of the window lets the keyboard out at its ends and switches the tabs with Ctrl+Tab.
TEST_F(Frame_, TheKeyboardLeavesEveryGridAndSwitchesTabsFromInside) {
    start(false, {{"PSN Pages Enable", "On"}, {"PSN Plan Enable", "On"}});
    open();
    ExpectKeyboardLeavesGrids(form->tabWidget, {
                                                   {"PSN", form->psnGrid, PsnRtPinAfForm::PsnTab},
                                                   {"RT", form->rtGrid, PsnRtPinAfForm::RtTab},
                                                   {"PIN", form->pinGrid, PsnRtPinAfForm::PinTab},
                                                   {"PSN plan", form->planGrid, PsnRtPinAfForm::PsnPlanTab},
                                               });
}

TEST_F(Frame_, TextsTablesAndTheChoosersAreFilled) {
    EXPECT_EQ(form->afAFreqEdits[23]->toolTip(), "Alternative Frequency 23");
    EXPECT_EQ(form->afBFreqEdits[0]->toolTip(), "Main Frequency");
    EXPECT_EQ(form->afBFreqEdits[12]->toolTip(), "Alternative Frequency 12");
    EXPECT_EQ(form->scrollTextLabel->text(), "Scroll Text");
    EXPECT_EQ(form->psnSendAllBurstButton->text(), "Send All Bursts");
    EXPECT_EQ(form->afBSendAllBurstButton->text(), "Send All Bursts");
    EXPECT_EQ(form->scrollGoButton->text(), "Click'N'Go");
    ASSERT_EQ(form->pinTypeCombo->count(), 32);
    EXPECT_EQ(form->pinTypeCombo->itemText(18), "Children 's programs");
    EXPECT_EQ(form->pinTypeCombo->itemText(12), "M.O.R.Music");
    ASSERT_EQ(form->ptynPtyCombo->count(), 32);
    EXPECT_EQ(form->ptynPtyCombo->itemText(1), "1    News");
    EXPECT_EQ(form->ptynPtyCombo->itemText(10), "10  Pop Music");
    EXPECT_EQ(form->ptynPtyCombo->itemText(31), "31  Alarm! ");
    EXPECT_EQ(form->afBDescriptionCombo->count(), 100);  // the default number of method B lists
}

TEST_F(Frame_, OffsetEntriesDisableTheLastBoxesAtOpening) {
    for (int offsets : {0, 3}) {
        SCOPED_TRACE(offsets);
        start(false, {{"PSN Pages Enable", "Off"}});
        const float twoByte[3] = {89.125f, 153.0f, 1602.0f};
        for (int i = 0; i < offsets; ++i) TheAfAData->SetFreq(int16_t(i), twoByte[i]);
        open();
        for (int i = 0; i < 25; ++i) EXPECT_EQ(form->afAFreqEdits[i]->isEnabled(), i < 25 - offsets) << i;
        EXPECT_EQ(form->afAFreqEdits[0]->text(), offsets ? "089.125" : "000.000");
    }
}

TEST_F(Frame_, ABadMethodABoxRefusesTheCloseOnceAndFocusesTheFirstBadBox) {
    form->tabWidget->setCurrentIndex(1);
    form->afAFreqEdits[4]->setText("87.62");
    form->afAFreqEdits[9]->setText("abc");
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(OpenPsnRtPinAfForm());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "WARNING! Not Allowed.\nAF method A entry 04 frequency 87.62: the field takes 0, "
                                  "87.525 to 107.975 MHz on 25 kHz steps, or 153 to 279 or 531 to 1602 kHz on 9 kHz "
                                  "channels.");
    EXPECT_EQ(form->tabWidget->currentIndex(), 3);
    EXPECT_FALSE(mainWindow->isEnabled());
    form->afAFreqEdits[4]->setText("0");
    form->afAFreqEdits[9]->setText("0");
    closeWindow();
    EXPECT_FALSE(form);
    EXPECT_TRUE(mainWindow->isEnabled());
}

// Closing is no reason to drop what was typed: a grid row still being edited and the programme
// type name in its box reach the records before the window goes.
TEST_F(Frame_, ClosingKeepsTheEditsStillOpen) {
    struct Case {
        int tab;
        UnboundGrid* PsnRtPinAfForm::*grid;
        int col;
    } cases[] = {{PsnRtPinAfForm::PsnTab, &PsnRtPinAfForm::psnGrid, 2},
                 {PsnRtPinAfForm::RtTab, &PsnRtPinAfForm::rtGrid, 2},
                 {PsnRtPinAfForm::PinTab, &PsnRtPinAfForm::pinGrid, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        open();
        form->tabWidget->setCurrentIndex(c.tab);
        UnboundGrid* grid = form->*c.grid;
        select(grid, 2, c.col);
        typeCell(grid, "1");
        typeCell(grid, "2");
        closeWindow();
        ASSERT_FALSE(form);
    }
    EXPECT_EQ(ThePsnData->Data(2).substr(0, 2), "12");
    EXPECT_EQ(TheRtData->Data(2).substr(0, 2), "12");
    EXPECT_EQ(ThePinData->MonthDay(2), 12);
    open();
    form->tabWidget->setCurrentIndex(PsnRtPinAfForm::PtynTab);
    form->ptynPtyCombo->setCurrentIndex(3);
    form->ptynEdit->setText("INFO");
    closeWindow();
    EXPECT_EQ(ThePtynData->Ptyn(3), "INFO    ");
}

// A frequency typed into a box that still has the focus is checked and stored as leaving the box
// would; a refused one keeps the window open once, with its message.
TEST_F(Frame_, ClosingChecksAndStoresTheFrequencyStillBeingTyped) {
    form->afAFreqEdits[0]->setText("98.5");
    closeWindow();
    ASSERT_FALSE(form);
    EXPECT_FLOAT_EQ(TheAfAData->Freq(0), 98.5f);
    EXPECT_TRUE(messages().empty());

    start(false, {{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}});
    open();
    form->afBFreqEdits[1]->setText("99.1");
    closeWindow();
    ASSERT_FALSE(form);
    EXPECT_FLOAT_EQ(TheAfBData->ListFreq(0, 0), 99.1f);

    open();
    form->afBFreqEdits[2]->setText("120");
    EXPECT_FALSE(form->close());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "WARNING! Not Allowed.\nAF list 00 frequency 02 120: the field takes 0 or 87.6 to 107.9 MHz on 100 kHz steps.");
    EXPECT_EQ(form->afBFreqEdits[2]->text(), "000.0");
    EXPECT_FLOAT_EQ(TheAfBData->ListFreq(0, 1), 0.0f);
    closeWindow();
    EXPECT_FALSE(form);
}

// AF values of a hand-edited file that no box takes are brought into range when loaded: the boxes
// show what goes on the line, and the window closes (a box the close check refuses would keep it
// open for good while its tab is not available).
TEST_F(Frame_, HandEditedAfValuesShowAsSentAndLetTheWindowClose) {
    for (const bool methodA : {false, true}) {
        SCOPED_TRACE(methodA);
        start(false, {{"PSN Pages Enable", "Off"}, {"AF Method A", methodA ? "On" : "Off"}});
        const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
        ASSERT_TRUE(profile::Write(file, "AF Method A", "FreqList", "12.3;098.81;099.0;"));
        ASSERT_TRUE(profile::Write(file, "AF Method B", "List00", "107.95;200.0;098.8;"));
        LinkOk = false;
        messages().clear();
        TheAfAData->GetIni();
        TheAfBData->GetIni();
        LinkOk = true;
        // The load said what it brought into range: one message per list.
        EXPECT_EQ(messages().size(), 2u);
        messages().clear();
        open();
        EXPECT_EQ(form->afAFreqEdits[0]->text(), "000.000");
        EXPECT_EQ(form->afAFreqEdits[1]->text(), "098.825");
        // 200.0 is none: the list closes up, as its pairs carry it.
        EXPECT_EQ(form->afBFreqEdits[0]->text(), "107.9");
        EXPECT_EQ(form->afBFreqEdits[1]->text(), "098.8");
        EXPECT_EQ(form->afBFreqEdits[2]->text(), "000.0");
        EXPECT_TRUE(messages().empty());
        if (methodA) {
            QTest::mouseClick(form->afASendButton, Qt::LeftButton);
            ASSERT_FALSE(frames().empty());
            const Bytes& af = frames().front();
            ASSERT_EQ(af[1], command::Af);
            // Arranged as 99.0 (code 115), then 98.81 as the 98.825 shown (prefix 253, code 113).
            EXPECT_EQ(std::string(af.begin() + 3, af.begin() + 11), "E373FD71");
        }
        const std::size_t shown = messages().size();  // the unanswered list-count read of the first send
        closeWindow();
        EXPECT_FALSE(form);
        EXPECT_EQ(messages().size(), shown);
    }
}

TEST_F(Frame_, ClosingWhileThePinChooserIsOpenHidesItFirst) {
    form->tabWidget->setCurrentIndex(2);
    form->PinComboOpen = true;
    form->pinTypeCombo->show();
    QComboBox* chooser = form->pinTypeCombo;
    EXPECT_TRUE(form->Form_QueryUnload());
    EXPECT_FALSE(form->PinComboOpen);
    EXPECT_TRUE(chooser->isHidden());
}

}  // namespace
