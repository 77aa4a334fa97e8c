// Which of the two TDC grids Send One acts on: the grid the operator clicked, drawn as current
// (its heading and its current row), the other one drawn as not current. The wheel over the other
// grid only scrolls it, and each opening of the window (built anew) draws the sub-channel grid as
// the current one, which is what Send One then sends from.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "OperatorInput.h"
#include "link/LinkCodes.h"
#include "windows/common/CurrentItem.h"
#include "windows/network/TdcIhForm.h"
#include "NetworkTestSupport.h"

namespace {

struct TdcGridChoice : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    TdcIhForm* form = nullptr;

    void SetUp() override {
        TheTdcIhState() = {};
        net = std::make_unique<NetworkBench>();
    }
    void TearDown() override {
        CloseWindow(form, &OpenTdcIhForm);
        net.reset();
        TheTdcIhState() = {};
    }
    // The window opened through the main window's registry, active, on its TDC tab.
    void open() {
        CloseWindow(form, &OpenTdcIhForm);
        form = OpenThroughMainWindow(*net, "TdcIhForm", &OpenTdcIhForm);
        ASSERT_TRUE(form);
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
    }
    UnboundGrid* grid(bool subChannels) const { return subChannels ? form->tdc0Grid : form->tdcGrid; }
    void clickRow(bool subChannels, int row) {
        UnboundGrid* g = grid(subChannels);
        const QModelIndex cell = g->model()->index(row, 1);
        g->scrollTo(cell);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
        QApplication::processEvents();
    }
    // `subChannels` grid drawn as current with row `row` marked; the other grid drawn as not
    // current and showing no current row.
    void expectShown(bool subChannels, int row) const {
        EXPECT_TRUE(ShownAsCurrent(subChannels ? form->tdc0Label : form->tdcLabel));
        EXPECT_FALSE(ShownAsCurrent(subChannels ? form->tdcLabel : form->tdc0Label));
        EXPECT_EQ(grid(subChannels)->ShownCurrentBookmark(), QString::number(row));
        EXPECT_TRUE(grid(!subChannels)->ShownCurrentBookmark().isEmpty());
    }
    // Send One clicked: the one frame that went out and its channel byte.
    int sendOne() {
        net->coder().frames.clear();
        QTest::mouseClick(form->tdcSendOneButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(net->coder().frames.size(), 1u);
        return net->coder().frames.empty() ? -1 : int(net->coder().frames[0][2]);
    }
};

}  // namespace

TEST_F(TdcGridChoice, TheWheelOverTheOtherGridOnlyScrollsIt) {
    struct Case {
        const char* name;
        bool subChannels;  // the grid clicked; the wheel turns over the other one
        int row;
        int channel;       // the channel byte Send One sends
    } cases[] = {{"sub-channel 05 clicked, the wheel over the channels", true, 5, 5 + 31},
                 {"channel 04 clicked, the wheel over the sub-channels", false, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        clickRow(c.subChannels, c.row);
        expectShown(c.subChannels, c.row);
        UnboundGrid* other = grid(!c.subChannels);
        const int before = other->verticalScrollBar()->value();
        TurnWheel(other, false);
        EXPECT_GT(other->verticalScrollBar()->value(), before) << "the wheel did not scroll the grid";
        EXPECT_EQ(form->tdcGridChoice->Current(), c.subChannels ? 0 : 1);
        expectShown(c.subChannels, c.row);
        EXPECT_EQ(sendOne(), c.channel);
    }
}

TEST_F(TdcGridChoice, EachOpeningDrawsTheSubChannelGridAsCurrentAndSendOneActsOnIt) {
    open();
    expectShown(true, 0);
    EXPECT_EQ(sendOne(), 0);
    // The channel grid picked, then the window closed and opened again.
    clickRow(false, 3);
    expectShown(false, 3);
    EXPECT_EQ(sendOne(), 4);
    open();
    expectShown(true, 0);
    EXPECT_EQ(sendOne(), 0);
}
