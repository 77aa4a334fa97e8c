// Read All, Send All and Send All Burst on every grid tab walk the whole list (a read shows what
// came back in each row, a send makes each row it sends current while it is in sight), yet leave
// the grid on the row the operator picked: that row stays current and marked, the keyboard goes
// on from the command's button, and Send One afterwards sends that row, not the last row the
// command showed. The lists are longer than the grids show, as in a real configuration.
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "link/LinkCodes.h"
#include "windows/ConnectionBench.h"
#include "windows/common/CurrentItem.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/UnboundGrid.h"
#include "windows/network/TdcIhForm.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "NetworkTestSupport.h"
#include "OperatorInput.h"
#include "WindowsLeft.h"

namespace {

PsnRtPinAfForm* AsPsn(FeatureWindow* w) { return qobject_cast<PsnRtPinAfForm*>(w); }
TdcIhForm* AsTdc(FeatureWindow* w) { return qobject_cast<TdcIhForm*>(w); }

struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> setup;  // keys of [RDS Setup]
    QPushButton* MainForm::*opens;
    int tab;
    std::function<UnboundGrid*(FeatureWindow*)> grid;
    std::function<QPushButton*(FeatureWindow*)> readAll, sendOne;
    int col;           // the column typed into
    const char* text;  // what is typed there
    uint8_t code;      // of the item's frame
    int subBase;       // the frame's sub-index for row r: subBase + r (r > 0), 0 for row 0
    std::function<QPushButton*(FeatureWindow*)> sendAll, sendAllBurst;
};

// The list commands that walk the grid's rows.
struct ListCommand {
    const char* name;
    std::function<QPushButton*(FeatureWindow*)> Case::*button;
    bool read;
    int passes;  // of the whole list
};
const ListCommand ListCommands[] = {
    {"Read All", &Case::readAll, true, 1},
    {"Send All", &Case::sendAll, false, 1},
    {"Send All Burst", &Case::sendAllBurst, false, 2},  // the burst count
};

// How the operator comes to the row before Read All.
struct Pick {
    const char* name;
    int row;
    bool click;     // a click on the cell, else the keyboard (Tab brings the focus, the arrows move)
    int notches;    // then the wheel turned down over the grid, which scrolls the row out of sight
};
const Pick Picks[] = {
    {"row 06 reached with the keyboard and typed", 6, false, 0},
    {"row 00 clicked and typed, then scrolled out of sight", 0, true, 3},
};

std::vector<Case> Cases() {
    return {
        {"PSN", {{"PSN Pages Enable", "Off"}}, &MainForm::psnRtPinAfButton, PsnRtPinAfForm::PsnTab,
         [](FeatureWindow* w) { return AsPsn(w)->psnGrid; }, [](FeatureWindow* w) { return AsPsn(w)->psnReadAllButton; },
         [](FeatureWindow* w) { return AsPsn(w)->psnSendOneButton; }, 2, "NEWSNAME", command::Psn, 0,
         [](FeatureWindow* w) { return AsPsn(w)->psnSendAllButton; }, [](FeatureWindow* w) { return AsPsn(w)->psnSendAllBurstButton; }},
        {"PSN plan", {{"PSN Pages Enable", "On"}, {"PSN Plan Enable", "On"}}, &MainForm::psnRtPinAfButton,
         PsnRtPinAfForm::PsnPlanTab, [](FeatureWindow* w) { return AsPsn(w)->planGrid; },
         [](FeatureWindow* w) { return AsPsn(w)->planReadAllButton; },
         [](FeatureWindow* w) { return AsPsn(w)->planSendOneButton; }, 10, "2", command::PsnPlan, 0,
         [](FeatureWindow* w) { return AsPsn(w)->planSendAllButton; }, [](FeatureWindow* w) { return AsPsn(w)->planSendAllBurstButton; }},
        {"RT", {{"PSN Pages Enable", "Off"}}, &MainForm::psnRtPinAfButton, PsnRtPinAfForm::RtTab,
         [](FeatureWindow* w) { return AsPsn(w)->rtGrid; }, [](FeatureWindow* w) { return AsPsn(w)->rtReadAllButton; },
         [](FeatureWindow* w) { return AsPsn(w)->rtSendOneButton; }, 2, "NEWS AT NINE", command::Rt, 0,
         [](FeatureWindow* w) { return AsPsn(w)->rtSendAllButton; }, [](FeatureWindow* w) { return AsPsn(w)->rtSendAllBurstButton; }},
        {"PIN", {{"PSN Pages Enable", "Off"}}, &MainForm::psnRtPinAfButton, PsnRtPinAfForm::PinTab,
         [](FeatureWindow* w) { return AsPsn(w)->pinGrid; }, [](FeatureWindow* w) { return AsPsn(w)->pinReadAllButton; },
         [](FeatureWindow* w) { return AsPsn(w)->pinSendOneButton; }, 1, "12", command::Pin, 0,
         [](FeatureWindow* w) { return AsPsn(w)->pinSendAllButton; }, [](FeatureWindow* w) { return AsPsn(w)->pinSendAllBurstButton; }},
        {"TMC", {{"TMC Enable", "On"}}, &MainForm::tdcIhButton, TdcIhForm::TmcTab,
         [](FeatureWindow* w) { return AsTdc(w)->tmcGrid; }, [](FeatureWindow* w) { return AsTdc(w)->tmcReadAllButton; },
         [](FeatureWindow* w) { return AsTdc(w)->tmcSendOneButton; }, 1, "123", command::Tmc, 0,
         [](FeatureWindow* w) { return AsTdc(w)->tmcSendAllButton; }, [](FeatureWindow* w) { return AsTdc(w)->tmcSendAllBurstButton; }},
        {"TDC sub-channels", {}, &MainForm::tdcIhButton, TdcIhForm::TdcTab,
         [](FeatureWindow* w) { return AsTdc(w)->tdc0Grid; }, [](FeatureWindow* w) { return AsTdc(w)->tdcReadAllButton; },
         [](FeatureWindow* w) { return AsTdc(w)->tdcSendOneButton; }, 1, "ABC", command::Tdc, 31,
         [](FeatureWindow* w) { return AsTdc(w)->tdcSendAllButton; }, [](FeatureWindow* w) { return AsTdc(w)->tdcSendAllBurstButton; }},
    };
}

struct ReadAllKeepsPickedRow : ConnectionBench {
    void start(const Case& c) {
        config("RDS Setup", "PSN Pages Enable", "Off");
        config("RDS Setup", "PSN Plan Enable", "Off");
        config("RDS Setup", "TMC Enable", "Off");
        for (const auto& [key, value] : c.setup) config("RDS Setup", key, value);
        // Twenty items in every list the coder sizes: more than a grid shows at once.
        for (const uint8_t code : {command::RtCount, command::PinCount, command::PsnCount, command::PsnPlanCount,
                                   command::TmcCount})
            coder.replyTo(Request(code, 0), Frame(code, 0, "14"));
        // Every data channel answers (sub-channels: address ABC).
        for (int i = 0; i < 100; ++i) {
            const uint8_t channel = uint8_t(i == 0 ? 0 : i + 31);
            coder.replyTo(Request(command::Tdc, channel), Frame(command::Tdc, channel, "1" "ABC" "0000F"));
        }
        for (int i = 1; i <= 31; ++i)
            coder.replyTo(Request(command::Tdc, uint8_t(i)), Frame(command::Tdc, uint8_t(i), "0" "0000000F"));
        ClearWindowRegistry();
        RegisterAllWindows();
        ConnectionBench::start();
        reader = true;
    }
    void TearDown() override {
        CloseFeatureWindows();
        ConnectionBench::TearDown();
    }
    FeatureWindow* open(const Case& c) { return openByClick(c.opens, c.tab); }
};

}  // namespace

TEST_F(ReadAllKeepsPickedRow, OnEveryGridTabThePickedRowStaysCurrentAndSendOneSendsIt) {
    for (const Case& c : Cases()) {
        for (const ListCommand& command : ListCommands) {
            for (const Pick& pick : Picks) {
                SCOPED_TRACE(std::string(c.name) + ", " + command.name + ", " + pick.name);
                CloseFeatureWindows();
                main.reset();
                ReleaseRecords();
                start(c);
                // The bursts are for a Satellite link (the lists were sized by the coder before).
                const bool satellite = command.passes > 1;
                if (satellite) {
                    TheConfigData->SetSatellite(true);
                    AddressSent = true;
                }
                FeatureWindow* window = open(c);
                ASSERT_TRUE(window);
                UnboundGrid* grid = c.grid(window);
                const int rows = c.code == command::Tdc ? 100 : 20;
                ASSERT_EQ(grid->RowTotal(), rows);
                const QString picked = QString::number(pick.row);
                if (pick.click) {
                    const QModelIndex cell = grid->model()->index(pick.row, c.col);
                    grid->scrollTo(cell);
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                } else {
                    grid->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
                    for (int r = 0; r < pick.row; ++r) QTest::keyClick(grid, Qt::Key_Down);
                    for (int col = grid->currentIndex().column(); col < c.col; ++col) QTest::keyClick(grid, Qt::Key_Right);
                }
                for (const char* p = c.text; *p; ++p) QTest::keyClick(GridKeyTarget(grid), *p);
                QTest::keyClick(GridKeyTarget(grid), Qt::Key_Return);
                ASSERT_EQ(grid->Bookmark(), picked);
                for (int n = 0; n < pick.notches; ++n) TurnWheel(grid, false);
                if (pick.notches > 0) {
                    ASSERT_FALSE(RowVisible(grid, pick.row)) << "the wheel did not scroll the row away";
                }
                const QString first = grid->FirstRow();
                // The command walks the whole list (the sends without the coder's read replies).
                reader = command.read;
                TheConfigData->SetBurst(int16_t(command.passes));
                clearRecorded();
                QPushButton* button = (c.*(command.button))(window);
                QTest::mouseClick(button, Qt::LeftButton);
                QApplication::processEvents();
                reader = true;
                EXPECT_GE(coder.count(c.code), command.passes * rows);
                EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0].text;
                EXPECT_EQ(grid->Bookmark(), picked) << command.name << " moved the current row";
                EXPECT_EQ(grid->ChosenRow(), pick.row);
                EXPECT_EQ(grid->ShownCurrentBookmark(), picked) << "the picked row is not marked";
                EXPECT_EQ(grid->FirstRow(), first) << command.name << " scrolled the grid";
                EXPECT_EQ(QApplication::focusWidget(), button) << "the focus did not come back to " << command.name;
                if (c.code == command::Tdc) {
                    EXPECT_TRUE(ShownAsCurrent(AsTdc(window)->tdc0Label));
                    EXPECT_FALSE(ShownAsCurrent(AsTdc(window)->tdcLabel));
                    EXPECT_TRUE(AsTdc(window)->tdcGrid->ShownCurrentBookmark().isEmpty());
                }
                // The operator scrolls back to the row and clicks Send One: that row goes out.
                // (Over a Satellite link the TMC tab sends by its bursts alone.)
                if (!c.sendOne(window)->isEnabled()) {
                    EXPECT_TRUE(satellite && c.code == command::Tmc);
                    continue;
                }
                for (int n = 0; n < pick.notches; ++n) TurnWheel(grid, true);
                clearRecorded();
                QTest::mouseClick(c.sendOne(window), Qt::LeftButton);
                const Bytes* sent = firstFrameOf(c.code);
                EXPECT_TRUE(sent) << "nothing went out";
                if (sent) {
                    EXPECT_EQ(int((*sent)[2]), pick.row == 0 ? 0 : c.subBase + pick.row) << "another item went out";
                }
                EXPECT_EQ(grid->Bookmark(), picked);
                clearRecorded();
                EXPECT_TRUE(window->close());
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
}
