#pragma once
// The keyboard in a grid of a tabbed window, with real key events: Tab and Shift+Tab leave the
// grid from any cell for another control of the window, keeping the current cell; the arrow keys
// move within the grid; and Ctrl+Tab from inside the grid puts the next tab in front (bar and
// page together).
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <initializer_list>
#include <gtest/gtest.h>

#include "RefusedTabClick.h"
#include "windows/common/UnboundGrid.h"

namespace gridkeys {
inline int FirstColumn(const UnboundGrid* grid) {
    int col = 0;
    while (col + 1 < grid->model()->columnCount() && grid->isColumnHidden(col)) ++col;
    return col;
}
inline int LastColumn(const UnboundGrid* grid) {
    int col = grid->model()->columnCount() - 1;
    while (col > 0 && grid->isColumnHidden(col)) --col;
    return col;
}
// The grid's tab in front, the focus in the grid on (row, col).
inline void FocusCell(QTabWidget* tabs, UnboundGrid* grid, int gridTab, int row, int col) {
    QWidget* window = tabs->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    tabs->setCurrentIndex(gridTab);
    QApplication::processEvents();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, col));
    QApplication::processEvents();
}
inline void ExpectFocusOutsideGrid(const UnboundGrid* grid) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_NE(focus, grid);
    EXPECT_FALSE(grid->isAncestorOf(focus)) << focus->metaObject()->className();
    EXPECT_EQ(focus->window(), grid->window());
}
}  // namespace gridkeys

inline void ExpectKeyboardLeavesGrid(QTabWidget* tabs, UnboundGrid* grid, int gridTab) {
    using namespace gridkeys;
    const int rows = grid->model()->rowCount();
    ASSERT_GT(rows, 0);
    {
        SCOPED_TRACE("Tab on the last cell");
        FocusCell(tabs, grid, gridTab, rows - 1, LastColumn(grid));
        QTest::keyClick(grid, Qt::Key_Tab);
        QApplication::processEvents();
        ExpectFocusOutsideGrid(grid);
    }
    {
        SCOPED_TRACE("Shift+Tab on the first cell");
        FocusCell(tabs, grid, gridTab, 0, FirstColumn(grid));
        QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        ExpectFocusOutsideGrid(grid);
    }
    for (const bool next : {true, false}) {
        SCOPED_TRACE(next ? "Tab from a cell within the grid" : "Shift+Tab from a cell within the grid");
        const QModelIndex inside = grid->model()->index(rows / 2, FirstColumn(grid));
        FocusCell(tabs, grid, gridTab, inside.row(), inside.column());
        QTest::keyClick(grid, next ? Qt::Key_Tab : Qt::Key_Backtab, next ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::processEvents();
        ExpectFocusOutsideGrid(grid);
        EXPECT_EQ(grid->currentIndex(), inside);
    }
    {
        SCOPED_TRACE("the arrows within the grid");
        FocusCell(tabs, grid, gridTab, 0, FirstColumn(grid));
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentIndex().row(), std::min(1, rows - 1));
        EXPECT_NE(grid->currentIndex().column(), FirstColumn(grid));
    }
    {
        SCOPED_TRACE("Ctrl+Tab and Ctrl+Shift+Tab from inside the grid");
        FocusCell(tabs, grid, gridTab, 0, FirstColumn(grid));
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        const TabAndPage next = ShownTab(tabs);
        EXPECT_NE(next.bar, gridTab);
        EXPECT_EQ(next.page, next.bar);
        // Ctrl+Shift+Tab reaches the program as Backtab or as Tab with Shift, as the window
        // system has it (X11 offers it as Ctrl+Shift+Tab): both switch back.
        for (const Qt::Key key : {Qt::Key_Backtab, Qt::Key_Tab}) {
            SCOPED_TRACE(key == Qt::Key_Tab ? "as Tab" : "as Backtab");
            FocusCell(tabs, grid, gridTab, 0, FirstColumn(grid));
            QTest::keyClick(grid, key, Qt::ControlModifier | Qt::ShiftModifier);
            QApplication::processEvents();
            const TabAndPage previous = ShownTab(tabs);
            EXPECT_NE(previous.bar, gridTab);
            EXPECT_EQ(previous.page, previous.bar);
        }
    }
}

// The same for every grid of a window, each on its tab (which must be enabled).
struct GridOnTab {
    const char* name;
    UnboundGrid* grid;
    int tab;
};
inline void ExpectKeyboardLeavesGrids(QTabWidget* tabs, std::initializer_list<GridOnTab> grids) {
    for (const GridOnTab& g : grids) {
        SCOPED_TRACE(g.name);
        ASSERT_TRUE(tabs->isTabEnabled(g.tab));
        ExpectKeyboardLeavesGrid(tabs, g.grid, g.tab);
    }
}
