// The service-name window frame: opening from the main window's button, tabs and page controls by
// the settings, read and burst buttons by the link mode, texts and logos, and the close check of
// the AF method A boxes.
#include <QLabel>

#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PtynData.h"
#include "records/RtData.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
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
        EXPECT_EQ(form->SSTab1->currentIndex(), 0);
        for (int t = 0; t < 3; ++t) EXPECT_TRUE(form->SSTab1->isTabEnabled(t));
        EXPECT_EQ(form->SSTab1->isTabEnabled(3), c.afA);
        EXPECT_EQ(form->SSTab1->isTabEnabled(4), !c.afA);
        EXPECT_EQ(form->SSTab1->isTabEnabled(5), c.ptyn);
        EXPECT_EQ(form->SSTab1->isTabEnabled(6), c.plan);
        for (QWidget* w : std::initializer_list<QWidget*>{form->PageNumberText, form->PageNumberScroll,
                                                          form->ReadPsnActiveButton, form->SendPsnActiveButton,
                                                          form->SendPsnActiveBurstButton, form->Text10})
            EXPECT_EQ(w->isVisibleTo(form), c.pages) << w->objectName().toStdString();
        for (QPushButton* read :
             {form->Command19, form->Command20, form->ReadPsnActiveButton, form->Command9, form->Command22,
              form->Command6, form->Command23, form->Command13, form->Command4, form->Command5,
              form->ReadPtynCommand, form->ReadPtynAllCommand, form->ReadPlanCommand, form->ReadAllPlanCommand})
            EXPECT_EQ(OwnEnabled(read), !c.satellite) << read->objectName().toStdString();
        for (QPushButton* burst : {form->Command18, form->SendPsnActiveBurstButton, form->Command10, form->Command7,
                                   form->Command12, form->Command3, form->SendPtynBurstCommand,
                                   form->SendBurstPlanCommand})
            EXPECT_EQ(OwnEnabled(burst), c.satellite) << burst->objectName().toStdString();
        for (QPushButton* send : {form->Command17, form->Command16, form->SendPsnActiveButton, form->Command14,
                                  form->Command21, form->Command8, form->Command15, form->Command11, form->Command2,
                                  form->Command1, form->SendPtynCommand, form->SendPtynAllCommand,
                                  form->SendPlanCommand, form->SendAllPlanCommand})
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

TEST_F(Frame_, TextsTablesAndTheChoosersAreFilled) {
    EXPECT_EQ(form->Text39[23]->toolTip(), "Alternative Frequency 23");
    EXPECT_EQ(form->Text2[0]->toolTip(), "Main Frequency");
    EXPECT_EQ(form->Text2[12]->toolTip(), "Alternative Frequency 12");
    EXPECT_EQ(form->Text15->text(), "Scroll Text");
    EXPECT_EQ(form->Command18->text(), "Send All Bursts");
    EXPECT_EQ(form->Command3->text(), "Send All Bursts");
    EXPECT_EQ(form->Command24->text(), "Click'N'Go");
    ASSERT_EQ(form->Combo1->count(), 32);
    EXPECT_EQ(form->Combo1->itemText(18), "Children 's programs");
    EXPECT_EQ(form->Combo1->itemText(12), "M.O.R.Music");
    ASSERT_EQ(form->PtyCombo->count(), 32);
    EXPECT_EQ(form->PtyCombo->itemText(1), "1    News");
    EXPECT_EQ(form->PtyCombo->itemText(10), "10  Pop Music");
    EXPECT_EQ(form->PtyCombo->itemText(31), "31  Alarm! ");
    EXPECT_EQ(form->Combo2->count(), 100);  // the default number of method B lists
}

TEST_F(Frame_, OffsetEntriesDisableTheLastBoxesAtOpening) {
    for (int offsets : {0, 3}) {
        SCOPED_TRACE(offsets);
        start(false, {{"PSN Pages Enable", "Off"}});
        const float twoByte[3] = {89.125f, 153.0f, 1602.0f};
        for (int i = 0; i < offsets; ++i) TheAfAData->SetFreq(int16_t(i), twoByte[i]);
        open();
        for (int i = 0; i < 25; ++i) EXPECT_EQ(form->Text39[i]->isEnabled(), i < 25 - offsets) << i;
        EXPECT_EQ(form->Text39[0]->text(), offsets ? "089.125" : "000.000");
    }
}

TEST_F(Frame_, ABadMethodABoxRefusesTheCloseOnceAndFocusesTheFirstBadBox) {
    form->SSTab1->setCurrentIndex(1);
    form->Text39[4]->setText("87.62");
    form->Text39[9]->setText("abc");
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(OpenPsnRtPinAfForm());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "WARNING! Not Allowed.");
    EXPECT_EQ(form->SSTab1->currentIndex(), 3);
    EXPECT_FALSE(mainWindow->isEnabled());
    form->Text39[4]->setText("0");
    form->Text39[9]->setText("0");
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
    } cases[] = {{PsnRtPinAfForm::PsnTab, &PsnRtPinAfForm::DBGrid1, 2},
                 {PsnRtPinAfForm::RtTab, &PsnRtPinAfForm::DBGrid3, 2},
                 {PsnRtPinAfForm::PinTab, &PsnRtPinAfForm::DBGrid4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        open();
        form->SSTab1->setCurrentIndex(c.tab);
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
    form->SSTab1->setCurrentIndex(PsnRtPinAfForm::PtynTab);
    form->PtyCombo->setCurrentIndex(3);
    form->PtynText->setText("INFO");
    closeWindow();
    EXPECT_EQ(ThePtynData->Ptyn(3), "INFO    ");
}

// A frequency typed into a box that still has the focus is checked and stored as leaving the box
// would; a refused one keeps the window open once, with its message.
TEST_F(Frame_, ClosingChecksAndStoresTheFrequencyStillBeingTyped) {
    form->Text39[0]->setText("98.5");
    closeWindow();
    ASSERT_FALSE(form);
    EXPECT_FLOAT_EQ(TheAfAData->Freq(0), 98.5f);
    EXPECT_TRUE(messages().empty());

    start(false, {{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}});
    open();
    form->Text2[1]->setText("99.1");
    closeWindow();
    ASSERT_FALSE(form);
    EXPECT_FLOAT_EQ(TheAfBData->ListFreq(0, 0), 99.1f);

    open();
    form->Text2[2]->setText("120");
    EXPECT_FALSE(form->close());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "WARNING! Not Allowed.");
    EXPECT_EQ(form->Text2[2]->text(), "000.0");
    EXPECT_FLOAT_EQ(TheAfBData->ListFreq(0, 1), 0.0f);
    closeWindow();
    EXPECT_FALSE(form);
}

TEST_F(Frame_, ClosingWhileThePinChooserIsOpenHidesItFirst) {
    form->SSTab1->setCurrentIndex(2);
    form->PinComboOpen = true;
    form->Combo1->show();
    QComboBox* chooser = form->Combo1;
    EXPECT_TRUE(form->Form_QueryUnload());
    EXPECT_FALSE(form->PinComboOpen);
    EXPECT_TRUE(chooser->isHidden());
}

}  // namespace
