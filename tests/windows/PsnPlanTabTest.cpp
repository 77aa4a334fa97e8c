// The PSN plan tab on the fake coder: the grid over the plan entries of PsnPageData, what may be
// typed where, the corrections of edited cells, the weekday and enable buttons, the row check,
// and the read, send and burst commands.
#include <QTabBar>
#include <QTest>

#include "RefusedTabClick.h"
#include "link/LinkState.h"
#include "records/PsnPageData.h"
#include "PsnFixture.h"

namespace {

struct PlanTab : PsnFixture {
    UnboundGrid* grid() { return form->planGrid; }
    PsnPageData& pages() { return *ThePsnPageData; }
    void SetUp() override {
        start(false, {});
        open();
        form->tabWidget->setCurrentIndex(PsnRtPinAfForm::PsnPlanTab);
        QApplication::processEvents();
    }
    // Opens the cell with a digit, empties it and types `text`; Return ends the edit.
    void retype(int row, int col, const QString& text) {
        select(grid(), row, col);
        typeCell(grid(), "1");
        for (int i = 0; i < 11; ++i) type(editorOf(grid()), QString(QChar(8)));
        typeCell(grid(), text);
    }
    void finishCell() {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editorOf(grid()), &enter);
        QApplication::processEvents();
    }
};

TEST_F(PlanTab, RowsShowTheEntries) {
    pages().SetTime(3, "07:45");
    pages().SetTimedate(3, "24-12-2026");
    pages().SetMonday(3, true);
    pages().SetPage(3, 9);
    pages().SetEnable(3, true);
    GridRowBuffer rows(30, 12);
    form->planGridReadData(rows, "", false);
    ASSERT_EQ(rows.RowCount(), 20);
    EXPECT_EQ(rows.Value(0, 0), "000");
    EXPECT_EQ(rows.Value(19, 0), "019");
    const char* expected[12] = {"003", "07:45", "24-12-2026", "On", "Off", "Off", "Off", "Off", "Off", "Off", "9", "On"};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(rows.Value(3, c), expected[c]) << c;
    EXPECT_EQ(rows.Value(0, 2), "00-00-0000");
}

TEST_F(PlanTab, TypingInsertsSeparatorsAndRefusesWhatDoesNotFit) {
    retype(1, 1, "12");
    typeCell(grid(), "3");
    EXPECT_EQ(grid()->Text(), "12:3");
    typeCell(grid(), "45");
    EXPECT_EQ(grid()->Text(), "12:34");
    type(editorOf(grid()), QString(QChar(8)));
    EXPECT_EQ(grid()->Text(), "12:3");
    pages().SetMonday(2, true);
    grid()->Refresh();
    retype(2, 2, "24122026");
    EXPECT_EQ(grid()->Text(), "24-12-2026");
    EXPECT_EQ(grid()->ColumnText(3), "Off");
    retype(4, 10, "x");
    EXPECT_NE(grid()->Text(), "x");
    // The key beyond the time and the letter in the page column are dropped with a beep.
    EXPECT_EQ(beeps(), 2);
}

TEST_F(PlanTab, EditedCellsAreShownAsKeptOrRefusedByName) {
    // A time or date the fields take is shown as the entry keeps it; any other stays as typed and
    // the row check names the field and what it takes (the row stays in edit).
    struct Case {
        int col;
        const char* typed;
        const char* shown;
        const char* refusal;
    } cases[] = {
        {1, "9:05", "09:05", nullptr},
        {1, "9:5", "09:05", nullptr},
        {1, "99:99", "99:99", "Plan 005 hour 99: the field takes 0 to 23."},
        {1, "12:60", "12:60", "Plan 005 minute 60: the field takes 0 to 59."},
        {2, "1-2-2027", "01-02-2027", nullptr},
        // Each field holds its part: the coder gets the day and month as typed.
        {2, "31-02-2027", "31-02-2027", nullptr},
        {2, "32-02-2027", "32-02-2027", "Plan 005 day 32: the field takes 1 to 31."},
        {2, "00-02-2027", "00-02-2027", "Plan 005 day 00: the field takes 1 to 31."},
        {2, "1-13-2027", "1-13-2027", "Plan 005 month 13: the field takes 1 to 12."},
        {2, "1-2", "1-2", "Plan 005 year 1-2: the field takes 1990 to 2089."},
        // A year goes out as its last two digits and comes back as 1990 to 2089: a year of two
        // digits is shown as the one it comes back as, one of four digits outside them is named.
        {2, "15-06-50", "15-06-2050", nullptr},
        {2, "15-06-1950", "15-06-1950", "Plan 005 year 1950: the field takes 1990 to 2089."},
        {2, "1-2-2150", "1-2-2150", "Plan 005 year 2150: the field takes 1990 to 2089."},
        {2, "1-2-1999", "01-02-1999", nullptr},
        {2, "00-00-0000", "00-00-0000", nullptr},
        {10, "9", "9", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        grid()->AbandonRow();
        grid()->Refresh();  // the previous case's row is written first
        pages().SetTime(5, "10:00");
        pages().SetTimedate(5, "00-00-0000");
        pages().SetPage(5, 1);
        grid()->Refresh();
        messages().clear();
        retype(5, c.col, c.typed);
        finishCell();
        select(grid(), 5, 0);
        EXPECT_EQ(grid()->ColumnText(c.col), c.shown);
        grid()->SetRow(6);  // leaving the row checks it
        if (c.refusal) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.refusal);
            continue;
        }
        EXPECT_TRUE(messages().empty());
        // The entry holds what the cell shows, once the row is written.
        grid()->Refresh();
        if (c.col == 2) {
            EXPECT_EQ(pages().TimeDate(5), c.shown);
        } else if (c.col == 1) {
            EXPECT_EQ(pages().Time(5), c.shown);
        }
    }
}

TEST_F(PlanTab, AMouseClickBeginsNoEditAndButtonsToggleFlags) {
    bool cancel = false;
    form->planGridBeforeColEdit(1, 0, cancel);
    EXPECT_TRUE(cancel);
    form->planGridBeforeColEdit(3, '1', cancel);
    EXPECT_TRUE(cancel);
    form->planGridBeforeColEdit(10, '7', cancel);
    EXPECT_FALSE(cancel);
    pages().SetTimedate(6, "24-12-2026");
    grid()->Refresh();
    select(grid(), 6, 3);
    form->planGridButtonClick(3);
    EXPECT_EQ(grid()->ColumnText(3), "On");
    EXPECT_EQ(grid()->ColumnText(2), "00-00-0000");
    form->planGridButtonClick(11);
    grid()->SetRow(7);
    EXPECT_TRUE(pages().Monday(6));
    EXPECT_TRUE(pages().Enable(6));
    EXPECT_EQ(pages().Day(6), 0);
}

TEST_F(PlanTab, ARowWithoutItsTimeIsNotWritten) {
    select(grid(), 2, 1);
    grid()->SetColumnText(1, "");
    grid()->SetRow(3);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Immettere un valore nella seconda colonna");
}

// A plan row the row check refuses keeps the grid: a click on a send button (or another tab) does
// not go through, and the stored entry is not sent while the grid shows the refused row.
TEST_F(PlanTab, ARefusedRowKeepsTheGridAndItsClickSendsNothing) {
    form->activateWindow();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
    pages().SetPage(2, 4);
    grid()->Refresh();
    grid()->setFocus();
    retype(2, 10, "7");  // the PSN page
    finishCell();
    grid()->SetColumnText(1, "");
    QTabBar* bar = form->tabWidget->tabBar();
    QWidget* clicked[] = {form->planSendOneButton, form->planSendAllButton, bar};
    for (QWidget* target : clicked) {
        SCOPED_TRACE(target->objectName().toStdString());
        messages().clear();
        const QPoint at = target == bar ? bar->tabRect(0).center() : QPoint(5, target->height() / 2);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, "Immettere un valore nella seconda colonna");
        EXPECT_EQ(form->tabWidget->currentIndex(), int(PsnRtPinAfForm::PsnPlanTab));
        EXPECT_EQ(ShownTab(form->tabWidget).page, int(PsnRtPinAfForm::PsnPlanTab));
        EXPECT_EQ(QApplication::focusWidget(), grid());
        EXPECT_EQ(grid()->Bookmark(), "2");
        EXPECT_TRUE(frames().empty());
        EXPECT_EQ(pages().Page(2), 4);
    }
    form->sendAllPlan();
    EXPECT_TRUE(frames().empty());
    // A time typed: the click stores the row and sends it.
    retype(2, 1, "0830");
    QTest::mouseClick(form->planSendOneButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pages().Time(2), "08:30");
    EXPECT_EQ(pages().Page(2), 7);
    EXPECT_EQ(subs(command::PsnPlan), std::vector<int>{2});
}

// A plan entry holding a value the coder cannot mean (the load brings a file's to the plan's
// range, so only a setter stores one): a click on Send One sends nothing and the message names
// the entry, the value and its range (not "Unmanged error").
TEST_F(PlanTab, AValueBeyondItsRangeIsRefusedByName) {
    const struct {
        const char* name;
        void (*store)(PsnPageData&);
        const char* message;
    } cases[] = {
        {"hour", [](PsnPageData& p) { p.SetHour(2, 30); }, "PSNPlan: Plan 002 hour 30 is outside 0 to 23, nothing sent."},
        {"page", [](PsnPageData& p) { p.SetPage(2, 20); }, "PSNPlan: Plan 002 PSN Page 20 is outside 0 to 9, nothing sent."},
    };
    form->activateWindow();
    QApplication::setActiveWindow(form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pages().SetHour(2, 8);
        pages().SetPage(2, 3);
        c.store(pages());
        grid()->Refresh();
        messages().clear();
        frames().clear();
        select(grid(), 2, 0);
        QTest::mouseClick(form->planSendOneButton, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.message);
        EXPECT_TRUE(frames().empty());
    }
}

TEST_F(PlanTab, ReadOneFillsTheRowAndReadAllKeepsTheRow) {
    // Enabled, 12:30, no date, Monday, Wednesday and Friday, page 3.
    const std::string entry = "1" "12" "30" "00" "00" "00" "1010100" "03";
    coder().replyTo(Request(command::PsnPlan, 2), Frame(command::PsnPlan, 2, entry));
    select(grid(), 2, 5);
    form->readSelectedPlan();
    EXPECT_EQ(pages().Time(2), "12:30");
    const char* expected[12] = {"002", "12:30", "00-00-0000", "On", "Off", "On", "Off", "On", "Off", "Off", "3", "On"};
    for (int c = 1; c < 12; ++c) EXPECT_EQ(grid()->ColumnText(c), expected[c]) << c;
    EXPECT_EQ(grid()->Col(), 0);
    for (const int keptRow : {2, 0}) {
        SCOPED_TRACE(keptRow);
        grid()->SetFirstRow("0");
        grid()->SetRow(keptRow);
        messages().clear();
        coder().reply(Frame(command::PsnPlan, 0, entry)).reply(Frame(command::PsnPlan, 1, entry)).nak(4);
        form->readAllPlan();
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(pages().Time(0), "12:30");
        EXPECT_EQ(grid()->FirstRow(), "0");
        EXPECT_EQ(subs(command::PsnPlan).back(), 2);
        frames().clear();
        EXPECT_EQ(grid()->Row(), keptRow);  // the first row too: the read picks no other one
    }
}

TEST_F(PlanTab, SendsCommitTheEditAndBurstMakesOneMorePass) {
    retype(4, 1, "12:30");
    form->sendSelectedPlan();
    ASSERT_EQ(subs(command::PsnPlan), std::vector<int>{4});
    EXPECT_EQ(pages().Time(4), "12:30");
    frames().clear();
    coder().ack().nak(3);
    form->sendAllPlan();
    EXPECT_EQ(subs(command::PsnPlan), (std::vector<int>{0, 1}));

    start(true, {});
    open();
    TheConfigData->SetBurst(3);
    AddressSent = true;
    const double t0 = bench->clock().t;
    form->sendAllPlanBurst();
    EXPECT_EQ(count(command::PsnPlan), 4 * 20);
    EXPECT_GE(bench->clock().t - t0, 80 * 0.2);
}

}  // namespace
