// The unbound grid: rows come from a record, edits go back only through the write event with the
// changed columns, after the column and row checks.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "windows/common/TabControls.h"
#include "windows/common/UnboundGrid.h"

namespace {

// A tiny record: rotation time, name, active flag.
struct Item {
    int time;
    QString name;
    bool active;
};

struct GridFixture : ::testing::Test {
    std::vector<Item> items{{1, "ONE", true}, {2, "TWO", false}, {3, "THREE", true}, {4, "FOUR", false},
                            {5, "FIVE", true}};
    std::vector<std::pair<QString, std::vector<int>>> writes;  // bookmark, changed columns
    int beeps = 0;
    UnboundGrid grid;

    void SetUp() override {
        grid.resize(400, 400);
        grid.SetColumns({"", "Time", "Name", "Active"}, {1, 2}, {3});
        grid.UnboundReadData = [this](GridRowBuffer& buf, const QString& start, bool prior) {
            ReadUnboundRows(buf, start, prior, int(items.size()), [&](int row, int i) {
                buf.SetValue(row, 0, QString("PS%1").arg(i, 2, 10, QChar('0')));
                buf.SetValue(row, 1, QString::number(items[i].time));
                buf.SetValue(row, 2, items[i].name);
                buf.SetValue(row, 3, items[i].active ? "ON" : "Off");
            });
        };
        grid.UnboundWriteData = [this](const GridWriteBuffer& buf, const QString& bookmark) {
            const int i = bookmark.toInt();
            std::vector<int> cols;
            for (int c = 0; c < buf.ColumnCount(); ++c)
                if (buf.HasValue(c)) cols.push_back(c);
            writes.push_back({bookmark, cols});
            bool ok = false;
            if (buf.HasValue(1)) {
                const int t = buf.Value(1).toInt(&ok);
                if (ok) items[i].time = t;
            }
            if (buf.HasValue(2)) items[i].name = buf.Value(2);
            if (buf.HasValue(3)) items[i].active = buf.Value(3) == "ON";
        };
        // Row check: a rotation time that is not a whole number >= 0 is put back.
        grid.BeforeUpdate = [this](bool&) {
            bool ok = false;
            const int t = grid.ColumnText(1).toInt(&ok);
            if (!ok || t < 0) grid.SetColumnText(1, QString::number(items[grid.Bookmark().toInt()].time));
        };
        grid.KeyPress = [this](int& key) {
            if (key != 8 && grid.SelLength() == 0 && grid.Col() == 2 && grid.Text().size() >= 5) {
                ++beeps;
                key = 0;
            }
        };
        grid.ButtonClick = [this](int col) { grid.SetColumnText(col, grid.ColumnText(col) == "ON" ? "Off" : "ON"); };
        grid.show();
        grid.Refresh();
    }

    QWidget* target() {
        for (QLineEdit* e : grid.findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return &grid;
    }
    void type(const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target(), &press);
        }
    }
    void key(int qtKey) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(target(), &press);
        QApplication::processEvents();
    }
    void select(int row, int col) {
        grid.SetFirstRow("0");
        grid.SetRow(row);
        grid.SetCol(col);
    }
};

TEST(UnboundRead, RowsFromAStartBookmarkInBothDirections) {
    struct Case {
        const char* name;
        int count, ask;
        QString start;
        bool prior;
        std::vector<int> indices;
    } cases[] = {
        {"empty list shows no rows", 0, 10, "", false, {}},
        {"forward from the start", 5, 3, "", false, {0, 1, 2}},
        {"forward after a bookmark", 5, 10, "2", false, {3, 4}},
        {"backward from the end", 5, 2, "", true, {4, 3}},
        {"backward before a bookmark", 5, 10, "2", true, {1, 0}},
        {"past the last index", 5, 10, "4", false, {}},
    };
    for (const auto& c : cases) {
        GridRowBuffer buf(c.ask, 2);
        std::vector<int> filled;
        ReadUnboundRows(buf, c.start, c.prior, c.count, [&](int, int i) { filled.push_back(i); });
        EXPECT_EQ(filled, c.indices) << c.name;
        ASSERT_EQ(buf.RowCount(), int(c.indices.size())) << c.name;
        for (int r = 0; r < buf.RowCount(); ++r) EXPECT_EQ(buf.Bookmark(r), QString::number(c.indices[r])) << c.name;
    }
}

TEST_F(GridFixture, ShowsEveryRowOfTheRecord) {
    EXPECT_EQ(grid.RowTotal(), 5);
    EXPECT_EQ(grid.FirstRow(), "0");
    select(2, 2);
    EXPECT_EQ(grid.Bookmark(), "2");
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Text(), "THREE");
    items[2].name = "CHANGED";
    grid.Refresh();
    EXPECT_EQ(grid.Text(), "CHANGED");
    EXPECT_EQ(grid.Bookmark(), "2");
}

TEST_F(GridFixture, AnEditIsWrittenWithOnlyTheChangedColumnWhenTheRowIsLeft) {
    select(1, 2);
    type("AB");
    EXPECT_EQ(items[1].name, "TWO");  // nothing written while the row is current
    grid.SetRow(3);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].first, "1");
    EXPECT_EQ(writes[0].second, std::vector<int>{2});
    EXPECT_EQ(items[1].name, "AB");  // the opening key replaced the text
    EXPECT_EQ(items[1].time, 2);
}

TEST_F(GridFixture, RowCheckRestoresABadCellBeforeTheWrite) {
    select(0, 1);
    type("x");
    grid.SetRow(1);
    ASSERT_EQ(writes.size(), 1u);
    // The row check put the stored value back: column 1 is written with it, not with "x".
    EXPECT_EQ(writes[0].second, std::vector<int>{1});
    EXPECT_EQ(items[0].time, 1);
    select(0, 1);
    EXPECT_EQ(grid.Text(), "1");
}

TEST_F(GridFixture, ColumnCheckCancelPutsTheOldValueBack) {
    grid.BeforeColUpdate = [](int col, const QString&, bool& cancel) { cancel = col == 2; };
    select(0, 2);
    type("ZZ");
    key(Qt::Key_Return);
    EXPECT_EQ(grid.Text(), "ONE");
    // The cell is unchanged again: leaving the row writes nothing.
    EXPECT_FALSE(grid.HasPendingRow());
    grid.SetRow(3);
    EXPECT_TRUE(writes.empty());
    // An earlier change of the row stays and is the only column written.
    select(0, 1);
    type("7");
    key(Qt::Key_Return);
    grid.SetCol(2);
    type("QQ");
    key(Qt::Key_Return);
    grid.SetRow(3);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].second, std::vector<int>{1});
    EXPECT_EQ(items[0].time, 7);
    EXPECT_EQ(items[0].name, "ONE");
    // A column check may also correct the cell instead of cancelling.
    grid.BeforeColUpdate = [this](int col, const QString& old, bool&) {
        if (grid.ColumnText(col).isEmpty()) grid.SetColumnText(col, old);
    };
    select(1, 2);
    type("Q");
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_EQ(grid.Text(), "TWO");
}

TEST_F(GridFixture, KeyFilterSeesTheEditorTextAndTheOpeningKey) {
    select(2, 2);
    type("ABCDEFG");  // the opening key replaces the selected text; the sixth key is refused
    EXPECT_EQ(grid.Text(), "ABCDE");
    EXPECT_EQ(beeps, 2);
    key(Qt::Key_Backspace);
    type("Z");
    EXPECT_EQ(grid.Text(), "ABCDZ");
    // A key filter that drops every key keeps the cell from being edited at all.
    grid.KeyPress = [](int& k) { k = 0; };
    key(Qt::Key_Return);
    select(3, 2);
    type("Q");
    EXPECT_EQ(grid.Text(), "FOUR");
}

TEST_F(GridFixture, RefreshGridRowCommitsThePendingRowAndKeepsTheRow) {
    for (int row : {0, 3}) {
        writes.clear();
        select(row, 2);
        type("NEW");
        RefreshGridRow(grid);
        EXPECT_EQ(grid.Row(), row);
        ASSERT_EQ(writes.size(), 1u) << row;
        EXPECT_EQ(items[row].name, "NEW");
    }
}

TEST_F(GridFixture, ButtonCellTogglesAndTheWriteCarriesIt) {
    select(1, 3);
    key(Qt::Key_Space);
    EXPECT_EQ(grid.Text(), "ON");
    grid.SetRow(0);
    EXPECT_TRUE(items[1].active);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].second, std::vector<int>{3});
}

TEST_F(GridFixture, CellWritesFromCodeMakeAChangedRow) {
    select(4, 1);
    grid.SetColumnText(1, "9");
    grid.SetColumnText(2, "NINE");
    grid.SetRow(0);
    EXPECT_EQ(items[4].time, 9);
    EXPECT_EQ(items[4].name, "NINE");
}

TEST_F(GridFixture, RowCheckCancelKeepsTheRow) {
    int checks = 0;
    grid.BeforeUpdate = [&](bool& cancel) {
        ++checks;
        cancel = true;
    };
    select(1, 2);
    type("X");
    grid.SetRow(3);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(grid.Bookmark(), "1");
    EXPECT_EQ(items[1].name, "TWO");
    // RefreshGridRow before a send runs the refusing check once (its message shows once).
    RefreshGridRow(grid);
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(grid.Bookmark(), "1");
}

TEST(UnboundGridEmpty, NoRowsNoBookmarks) {
    UnboundGrid grid;
    grid.SetColumns({"", "A"}, {1});
    grid.UnboundReadData = [](GridRowBuffer& buf, const QString& start, bool prior) {
        ReadUnboundRows(buf, start, prior, 0, [](int, int) {});
    };
    grid.Refresh();
    EXPECT_EQ(grid.RowTotal(), 0);
    EXPECT_EQ(grid.FirstRow(), "");
    EXPECT_EQ(grid.Bookmark(), "");
    EXPECT_EQ(grid.Row(), -1);
    RefreshGridRow(grid);  // nothing to commit, no crash
}

}  // namespace

namespace {
// The grid on the first of two tabs of a window, between a box before it and a button after it:
// the keyboard moves through the cells, out of the grid and between the tabs.
struct GridInWindow : GridFixture {
    QWidget window;
    QTabWidget* tabs = nullptr;
    QLineEdit* before = nullptr;
    QPushButton* after = nullptr;
    QLineEdit* otherTabBox = nullptr;

    void SetUp() override {
        GridFixture::SetUp();
        tabs = new QTabWidget(&window);
        SwitchTabsByKeyboard(tabs);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        before = new QLineEdit(page);
        after = new QPushButton("After", page);
        column->addWidget(before);
        column->addWidget(&grid);
        column->addWidget(after);
        // The grid was made before the window: its place in the focus chain is set here.
        QWidget::setTabOrder(before, &grid);
        QWidget::setTabOrder(&grid, after);
        tabs->addTab(page, "Grid");
        auto* other = new QWidget;
        otherTabBox = new QLineEdit(other);
        tabs->addTab(other, "Other");
        (new QVBoxLayout(&window))->addWidget(tabs);
        window.resize(500, 600);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        grid.show();
        QApplication::processEvents();
    }
    void TearDown() override {
        grid.setParent(nullptr);  // the fixture owns it, not the window
    }
    // Makes (row, col) current with the focus in the grid.
    void focusCell(int row, int col) {
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(row, col));
        QApplication::processEvents();
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    bool inGrid(QWidget* w) const { return w == &grid || grid.isAncestorOf(w); }
};
}  // namespace

// Tab and Shift+Tab leave the grid from any cell, also from the cell editor, keeping the current
// cell: the focus passing over a grid moves no current row. A cell edited on the way is written
// when the grid is left.
TEST_F(GridInWindow, TabAndShiftTabLeaveTheGridFromItsCurrentCell) {
    if (!window.isActiveWindow()) GTEST_SKIP() << "no active window on this platform";
    struct Case {
        const char* name;
        int row, col;
        bool edit;  // F2 and a typed character first
        bool backwards;
    } cases[] = {
        {"last cell", 4, 3, false, false},
        {"first cell backwards", 0, 0, false, true},
        {"within a row", 2, 1, false, false},
        {"end of a row", 2, 3, false, false},
        {"start of a row backwards", 3, 0, false, true},
        {"last cell backwards", 4, 3, false, true},
        {"editing within a row", 1, 1, true, false},
        {"editing the first editable cell backwards", 0, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        focusCell(c.row, c.col);
        if (c.edit) {
            QTest::keyClick(&grid, Qt::Key_F2);
            QTest::keyClick(target(), Qt::Key_End);
            QTest::keyClick(target(), '7');
        }
        QTest::keyClick(target(), c.backwards ? Qt::Key_Backtab : Qt::Key_Tab, c.backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        EXPECT_EQ(focus(), c.backwards ? static_cast<QWidget*>(before) : after);
        EXPECT_EQ(grid.currentIndex().row(), c.row);
        EXPECT_EQ(grid.currentIndex().column(), c.col);
    }
    // An editable cell edited, then Tab: out of the grid, and the row is written.
    focusCell(4, 2);  // writes the rows edited above
    writes.clear();
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClick(target(), Qt::Key_End);
    QTest::keyClick(target(), 'X');
    QTest::keyClick(target(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(focus(), after);
    EXPECT_EQ(items[4].name, "FIVEX");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].first, "4");
}

// Ctrl+Tab and Ctrl+Shift+Tab switch the tabs from inside the grid and from its cell editor, as
// from any other control; a row changed in the grid is written on the way (it was left).
TEST_F(GridInWindow, CtrlTabSwitchesTheTabsFromInsideTheGrid) {
    if (!window.isActiveWindow()) GTEST_SKIP() << "no active window on this platform";
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "from the cell editor" : "from the grid");
        tabs->setCurrentIndex(0);
        focusCell(1, 2);
        if (editing) {
            QTest::keyClick(&grid, Qt::Key_F2);
            QTest::keyClick(target(), Qt::Key_End);
            QTest::keyClick(target(), 'Y');
        }
        QTest::keyClick(target(), Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(grid.currentIndex().row(), 1);
        EXPECT_EQ(grid.currentIndex().column(), 2);
        QTest::keyClick(focus() ? focus() : &window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), 0);
    }
    EXPECT_EQ(items[1].name, "TWOY");
}

// Escape while a row is being edited puts the row back as the record holds it: nothing is
// written, and a row the row check refused lets the focus go.
TEST_F(GridInWindow, EscapePutsARefusedRowBackAndLetsTheFocusGo) {
    if (!window.isActiveWindow()) GTEST_SKIP() << "no active window on this platform";
    // The row check refuses a name shorter than three characters.
    grid.BeforeUpdate = [this](bool& cancel) { cancel = grid.ColumnText(2).size() < 3; };
    for (bool editorOpen : {false, true}) {
        SCOPED_TRACE(editorOpen ? "Escape in the cell editor" : "Escape in the grid");
        writes.clear();
        focusCell(4, 2);
        QTest::keyClick(&grid, Qt::Key_F2);
        QTest::keyClick(target(), 'A');  // replaces the selected name
        QTest::keyClick(target(), Qt::Key_Tab);
        QTest::keyClick(target(), Qt::Key_Tab);  // past the last cell: refused, the grid keeps the focus
        QApplication::processEvents();
        ASSERT_TRUE(inGrid(focus()));
        ASSERT_TRUE(grid.HasPendingRow());
        if (editorOpen) {
            grid.setCurrentIndex(grid.model()->index(4, 1));
            QTest::keyClick(&grid, Qt::Key_F2);
            ASSERT_NE(target(), &grid);
        }
        QTest::keyClick(target(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(grid.HasPendingRow());
        EXPECT_EQ(grid.model()->index(4, 2).data().toString(), "FIVE");
        EXPECT_EQ(items[4].name, "FIVE");
        EXPECT_TRUE(writes.empty());
        // Free to go.
        focusCell(4, 3);
        QTest::keyClick(&grid, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(focus(), after);
    }
}
