// A click on another row of a grid whose row check refuses the row being edited: the click is
// dropped, and the screen says so at every moment. The cell selection, the current cell and the
// current row's mark stay on the refused row, while the refusal's message shows and after it,
// and the row still shows what was typed, so the operator can mend it. One table over every grid
// whose row check refuses, driven with mouse clicks and key presses.
#include <QApplication>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

#include "NetworkTestSupport.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/WindowRegistry.h"
#include "windows/network/TdcIhForm.h"
#include "windows/psn/PsnRtPinAfForm.h"

namespace {

// Where the grid stands: its current cell, the row its mark shows and the rows of its selected
// cells.
struct GridShows {
    int row = -1, col = -1;
    QString marked;
    std::set<int> selectedRows;
};
GridShows WhatGridShows(const UnboundGrid* grid) {
    GridShows shown{grid->currentIndex().row(), grid->currentIndex().column(), grid->ShownCurrentBookmark(), {}};
    for (const QModelIndex& i : grid->selectionModel()->selectedIndexes()) shown.selectedRows.insert(i.row());
    return shown;
}

struct RefusedRowClick : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    PsnRtPinAfForm* psn = nullptr;
    TdcIhForm* tdc = nullptr;

    void openWindow(bool psnWindow, int tab) {
        closeWindows();
        net.reset();
        TheTdcIhState() = {};
        net = std::make_unique<NetworkBench>(false);
        RegisterServiceNameWindows();
        QWidget* form = nullptr;
        QTabWidget* tabs = nullptr;
        if (psnWindow) {
            ASSERT_TRUE(OpenRegisteredWindow("PsnRtPinAfForm"));
            psn = OpenPsnRtPinAfForm();
            ASSERT_TRUE(psn);
            psn->resize(1000, 700);
            form = psn;
            tabs = psn->tabWidget;
        } else {
            tdc = OpenThroughMainWindow(*net, "TdcIhForm", &OpenTdcIhForm);
            ASSERT_TRUE(tdc);
            form = tdc;
            tabs = tdc->tabWidget;
        }
        tabs->setCurrentIndex(tab);
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        net->coder().frames.clear();
        net->messages().clear();
    }
    void closeWindows() {
        // A row a failed expectation left refused does not keep its window open.
        for (QWidget* form : {static_cast<QWidget*>(psn), static_cast<QWidget*>(tdc)})
            if (form)
                for (UnboundGrid* grid : form->findChildren<UnboundGrid*>()) grid->AbandonRow();
        CloseWindow(psn, &OpenPsnRtPinAfForm);
        CloseWindow(tdc, &OpenTdcIhForm);
    }
    void TearDown() override {
        if (net) net->bench.platform.dialogs.onMessage = nullptr;
        closeWindows();
        net.reset();
        TheTdcIhState() = {};
    }
};

TEST_F(RefusedRowClick, AClickOnAnotherRowMovesNeitherTheSelectionNorTheMark) {
    using Psn = PsnRtPinAfForm;
    using Tdc = TdcIhForm;
    const struct Case {
        const char* name;
        bool psnWindow;
        int tab;
        UnboundGrid* Psn::*psnGrid;
        UnboundGrid* Tdc::*tdcGrid;
        int col;
        QString keys;  // typed into the cell of row 2
        int emptied;   // a column the program empties after the typing (a row left without it), or -1
    } cases[] = {
        {"RT rotation time", true, Psn::RtTab, &Psn::rtGrid, nullptr, 1, "300", -1},
        {"PSN rotation time", true, Psn::PsnTab, &Psn::psnGrid, nullptr, 1, "300", -1},
        {"PSN plan page", true, Psn::PsnPlanTab, &Psn::planGrid, nullptr, 10, "12", -1},
        {"PSN plan without its time", true, Psn::PsnPlanTab, &Psn::planGrid, nullptr, 10, "1", 1},
        {"TMC message without its location", false, Tdc::TmcTab, nullptr, &Tdc::tmcGrid, 2, "55", 1},
        {"TMC message duration", false, Tdc::TmcTab, nullptr, &Tdc::tmcGrid, 3, "8", -1},
        {"TMC message event", false, Tdc::TmcTab, nullptr, &Tdc::tmcGrid, 2, "4095", -1},
        {"TDC sub-channel command", false, Tdc::TdcTab, nullptr, &Tdc::tdc0Grid, 2, QString(19, '1'), -1},
        // An address of more digits than its field never reaches the cell (the key beeps): the row
        // is refused for an address left empty.
        {"TDC sub-channel without its address", false, Tdc::TdcTab, nullptr, &Tdc::tdc0Grid, 2, QString(20, '1'), 1},
        {"TDC channel command", false, Tdc::TdcTab, nullptr, &Tdc::tdcGrid, 1, "11111", -1},
    };
    enum Move { Click, DoubleClick, DownKey };
    const struct {
        const char* name;
        Move move;
    } moves[] = {{"a click", Click}, {"a double click", DoubleClick}, {"the Down key", DownKey}};
    for (const Case& c : cases) {
        for (const auto& m : moves) {
            SCOPED_TRACE(std::string(c.name) + ", " + m.name);
            openWindow(c.psnWindow, c.tab);
            UnboundGrid* grid = c.psnWindow ? psn->*c.psnGrid : tdc->*c.tdcGrid;
            ASSERT_GT(grid->model()->rowCount(), 3);
            SelectCell(grid, 2, c.col);
            grid->setFocus();
            for (QChar key : c.keys) QTest::keyClick(GridKeyTarget(grid), key.toLatin1());
            if (c.emptied >= 0) grid->SetColumnText(c.emptied, "");
            const QString typed = grid->ColumnText(c.col);
            ASSERT_EQ(typed, c.keys);
            const QString bookmark = grid->Bookmark();
            const QPoint other = grid->visualRect(grid->model()->index(3, c.col)).center();

            std::vector<GridShows> shown;
            net->bench.platform.dialogs.onMessage = [&](const ShownMessage&) { shown.push_back(WhatGridShows(grid)); };
            if (m.move == Click) QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other);
            if (m.move == DoubleClick) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, other);
            if (m.move == DownKey) QTest::keyClick(GridKeyTarget(grid), Qt::Key_Down);
            QApplication::processEvents();
            net->bench.platform.dialogs.onMessage = nullptr;
            // The row check refused the row, once for a click or a key (a double click is two
            // presses: the refusal may show for each).
            if (m.move == DoubleClick)
                EXPECT_FALSE(shown.empty());
            else
                EXPECT_EQ(shown.size(), 1u);
            shown.push_back(WhatGridShows(grid));  // and after the message
            for (const GridShows& s : shown) {
                EXPECT_EQ(s.row, 2);
                EXPECT_EQ(s.col, c.col);
                EXPECT_EQ(s.marked, bookmark);
                EXPECT_EQ(s.selectedRows, std::set<int>{2});
            }
            EXPECT_EQ(grid->ChosenRow(), 2);
            EXPECT_TRUE(grid->HasPendingRow());
            EXPECT_EQ(grid->ColumnText(c.col), typed);
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus == grid || grid->isAncestorOf(focus));
            EXPECT_TRUE(net->coder().frames.empty());

            // Given up (Escape), the row lets a click there through.
            QTest::keyClick(GridKeyTarget(grid), Qt::Key_Escape);
            net->messages().clear();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other);
            QApplication::processEvents();
            EXPECT_TRUE(net->messages().empty());
            EXPECT_EQ(grid->currentIndex(), grid->model()->index(3, c.col));
            EXPECT_EQ(WhatGridShows(grid).selectedRows, std::set<int>{3});
            EXPECT_EQ(grid->ChosenRow(), 3);
        }
    }
}

}  // namespace
