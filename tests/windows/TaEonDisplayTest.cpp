// The TA EON tab shows the traffic-announcement flags the record holds, so that what Send All
// Lists sends and SAVE keeps is what the operator sees: at every opening, after a TA change on
// the EON tab, and the EON tab's TA box after a change on the TA EON tab. Real mouse clicks.
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "records/EonData.h"
#include "windows/common/FlagBoxes.h"
#include "windows/network/EonLiForm.h"
#include "NetworkTestSupport.h"

namespace {

const QColor Green(0, 255, 0), Red(255, 0, 0);

struct TaEonDisplayTest : ::testing::Test {
    std::unique_ptr<NetworkBench> net = std::make_unique<NetworkBench>();
    EonLiForm* form = nullptr;

    void open() {
        CloseWindow(form, &OpenEonLiForm);
        form = OpenThroughMainWindow(*net, "EonLiForm", &OpenEonLiForm);
        ASSERT_TRUE(form);
        form->resize(820, 520);
        QApplication::processEvents();
    }
    void TearDown() override {
        CloseWindow(form, &OpenEonLiForm);
        net.reset();
    }
    EonData& eon() { return *TheEonData; }

    // The operator clicks the mark of a check box.
    static void click(QCheckBox* box) {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, mark.center());
    }
    void clickTab(int index) {
        QTabBar* bar = form->tabWidget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
        ASSERT_EQ(form->tabWidget->currentIndex(), index);
    }
    // The ten boxes as the operator sees them: checked, and painted to match.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (QCheckBox* box : form->taEonChecks) {
            EXPECT_EQ(PaintedColour(box), box->isChecked() ? Green : Red) << box->objectName().toStdString();
            out.push_back(box->isChecked());
        }
        return out;
    }
    std::vector<bool> stored() { 
        std::vector<bool> out;
        for (int k = 0; k < EonLiForm::TaEonBoxes; ++k) out.push_back(eon().Ta(int16_t(k)));
        return out;
    }
    // The flags Send All Lists put on the line, network by network.
    std::vector<bool> sentFlags() {
        std::vector<bool> out;
        for (const Bytes& f : net->coder().frames) {
            EXPECT_EQ(f[1], 24);
            EXPECT_EQ(f[2], out.size());
            out.push_back(f[3] == '1');
        }
        return out;
    }
    std::string savedTa(int k) {
        SaveRecords(SavedRecords(TheConfigData->PsnPagesEnable()));
        return profile::Read(TheConfigData->Path() + "/" + TheConfigData->File(), "EON", "Ta" + std::to_string(k), "");
    }
};

// Networks 0 and 1 carry an announcement: the tab opens showing it, and the operator who ends it
// there by unchecking both boxes sends and saves it ended.
TEST_F(TaEonDisplayTest, OpensShowingTheStoredFlagsAndSendsWhatItShows) {
    for (int k = 0; k < 10; ++k) eon().SetTp(k == 0 || k == 1 || k == 4, int16_t(k));
    for (int k = 0; k < 10; ++k) eon().SetTa(k == 0 || k == 1 || k == 4, int16_t(k));
    const std::vector<bool> raised{true, true, false, false, true, false, false, false, false, false};
    open();
    clickTab(EonLiForm::TaEonTab);
    EXPECT_EQ(shown(), raised);
    EXPECT_EQ(form->SelectedTaEonList, -1);  // nothing selected by the filling
    QTest::mouseClick(form->taEonSendAllButton, Qt::LeftButton);
    EXPECT_EQ(sentFlags(), raised);

    click(form->taEonChecks[0]);
    click(form->taEonChecks[1]);
    const std::vector<bool> ended{false, false, false, false, true, false, false, false, false, false};
    EXPECT_EQ(shown(), ended);
    EXPECT_EQ(stored(), ended);
    EXPECT_EQ(form->SelectedTaEonList, 1);
    net->coder().frames.clear();
    QTest::mouseClick(form->taEonSendAllButton, Qt::LeftButton);
    EXPECT_EQ(sentFlags(), ended);
    EXPECT_EQ(savedTa(0), "Off");
    EXPECT_EQ(savedTa(4), "On");

    // The next opening shows the flags as they were left.
    open();
    EXPECT_EQ(shown(), ended);
}

// Both tabs edit the same flags: each shows the record's when it comes back to the front.
TEST_F(TaEonDisplayTest, EachTabShowsTheOthersChangeWhenItComesBack) {
    eon().SetCurrentList(3);
    eon().SetTp(true, 3);
    eon().SetTa(false, 3);
    eon().SetTp(false, 2);
    open();
    // TA raised on the EON tab for network 3: the TA EON tab shows it, and sends it.
    click(form->eonTaCheck);
    ASSERT_TRUE(eon().Ta(3));
    clickTab(EonLiForm::TaEonTab);
    EXPECT_TRUE(form->taEonChecks[3]->isChecked());
    EXPECT_EQ(PaintedColour(form->taEonChecks[3]), Green);
    QTest::mouseClick(form->taEonSendAllButton, Qt::LeftButton);
    EXPECT_EQ(sentFlags(), stored());
    EXPECT_TRUE(sentFlags()[3]);
    // Ended on the TA EON tab: the EON tab's box shows it ended.
    click(form->taEonChecks[3]);
    ASSERT_FALSE(eon().Ta(3));
    clickTab(EonLiForm::EonTab);
    EXPECT_FALSE(form->eonTaCheck->isChecked());
    EXPECT_EQ(PaintedColour(form->eonTaCheck), Red);
    // And raised there again while the EON tab is behind: it shows it raised.
    clickTab(EonLiForm::TaEonTab);
    click(form->taEonChecks[3]);
    clickTab(EonLiForm::EonTab);
    EXPECT_TRUE(form->eonTaCheck->isChecked());
    EXPECT_EQ(PaintedColour(form->eonTaCheck), Green);
    EXPECT_TRUE(eon().Ta(3));

    // Network 2 has no TP: TA raised for it on the TA EON tab is cleared by the EON tab's box
    // as soon as that tab shows entry 2, and the TA EON tab then shows it cleared.
    clickTab(EonLiForm::TaEonTab);
    click(form->taEonChecks[2]);
    ASSERT_TRUE(eon().Ta(2));
    clickTab(EonLiForm::EonTab);
    form->eonListEdit->setFocus();
    form->eonListEdit->selectAll();
    QTest::keyClicks(form->eonListEdit, "2");
    EXPECT_EQ(eon().CurrentList(), 2);
    EXPECT_FALSE(eon().Ta(2));
    clickTab(EonLiForm::TaEonTab);
    EXPECT_FALSE(form->taEonChecks[2]->isChecked());
    EXPECT_TRUE(form->taEonChecks[3]->isChecked());
}

}  // namespace
