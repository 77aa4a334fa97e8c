// The PIN tab on the fake coder: the grid over PinData, the row check of day and time, the typing
// limits, the programme-type chooser, and the read and send commands.
#include <QComboBox>
#include <QListView>
#include <QTest>

#include "link/LinkState.h"
#include "records/PinData.h"
#include "PsnFixture.h"

namespace {

struct PinTab : PsnFixture {
    UnboundGrid* grid() { return form->pinGrid; }
    PinData& pin() { return *ThePinData; }
    void SetUp() override {
        PsnFixture::SetUp();
        form->tabWidget->setCurrentIndex(PsnRtPinAfForm::PinTab);
        QApplication::processEvents();
    }
    void setEntry(int16_t i, int day, int hour, int minute) {
        pin().SetMonthDay(i, int16_t(day));
        DateTime t;
        t.hour = hour;
        t.minute = minute;
        pin().SetTime(i, t);
    }
    // Replaces a cell's text by typing.
    void retype(int row, int col, const QString& text) {
        select(grid(), row, col);
        typeCell(grid(), "1");
        for (int i = 0; i < 6; ++i) type(editorOf(grid()), QString(QChar(8)));
        typeCell(grid(), text);
    }
};

TEST_F(PinTab, RowsShowLabelDayTimeTypeCodeAndIssued) {
    setEntry(15, 15, 12, 30);
    pin().SetProgramType(15, 4);
    pin().SetIssued(15, true);
    GridRowBuffer rows(300, 6);
    form->pinGridReadData(rows, "", false);
    ASSERT_EQ(rows.RowCount(), 255);
    EXPECT_EQ(rows.Value(0, 0), "PIN 00");
    EXPECT_EQ(rows.Value(9, 0), "PIN 09");
    EXPECT_EQ(rows.Value(254, 0), "PIN 254");
    EXPECT_EQ(rows.Value(15, 1), "15");
    EXPECT_EQ(rows.Value(15, 2), "12:30");
    EXPECT_EQ(rows.Value(15, 3), "Sport");
    EXPECT_EQ(rows.Value(15, 4), "7B1E");
    EXPECT_EQ(rows.Value(15, 5), "Yes");
    EXPECT_EQ(rows.Value(0, 5), "No");
}

TEST_F(PinTab, RowCheckAcceptsOrRestoresDayAndTimeAndNamesTheField) {
    struct Case {
        const char* day;
        const char* time;
        int storedDay, hour, minute;
        bool beep;
        const char* timeCell;
        const char* pinCell;
        const char* said;  // the refusal, naming the field and what it takes
    } cases[] = {
        {"3", "9:5", 3, 9, 5, false, "09:05", "1A45", nullptr},
        {"15", "12.30", 15, 12, 30, false, "12:30", "7B1E", nullptr},
        {"31", "23:59", 31, 23, 59, false, "23:59", nullptr, nullptr},
        {"1", "0:0", 1, 0, 0, false, "00:00", nullptr, nullptr},
        {"3", "25:00", 1, 10, 0, true, "10:00", nullptr, "PIN 02 hour 25: the field takes 0 to 23."},
        {"3", "12:60", 1, 10, 0, true, "10:00", nullptr, "PIN 02 minute 60: the field takes 0 to 59."},
        {"0", "9:5", 1, 10, 0, false, "10:00", nullptr, "PIN 02 day 0: the field takes 1 to 31."},
        {"32", "9:5", 1, 10, 0, true, "10:00", nullptr, "PIN 02 day 32: the field takes 1 to 31."},
        // A key that is no digit is dropped with a beep: the cell emptied before it stays empty.
        {"x", "9:5", 1, 10, 0, true, "10:00", nullptr, "PIN 02 day : the field takes 1 to 31."},
        {"31", "ab", 1, 10, 0, true, "10:00", nullptr, "PIN 02 hour : the field takes 0 to 23."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + " " + c.time);
        setEntry(2, 1, 10, 0);
        grid()->Refresh();
        retype(2, 1, c.day);
        retype(2, 2, c.time);
        const int before = beeps();
        messages().clear();
        grid()->SetRow(3);
        if (c.said) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.said);
        } else {
            EXPECT_TRUE(messages().empty());
        }
        EXPECT_EQ(beeps() > before, c.beep);
        EXPECT_EQ(pin().MonthDay(2), c.storedDay);
        EXPECT_EQ(pin().Time(2).hour, c.hour);
        EXPECT_EQ(pin().Time(2).minute, c.minute);
        select(grid(), 2, 0);
        EXPECT_EQ(grid()->ColumnText(2), c.timeCell);
        if (c.pinCell) {
            EXPECT_EQ(grid()->ColumnText(4), c.pinCell);
        }
    }
}

TEST_F(PinTab, TypingLimitsOfDayAndTime) {
    retype(1, 1, "12");
    int before = beeps();
    typeCell(grid(), "3");
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(grid()->Text(), "12");
    retype(1, 2, "12.30");
    EXPECT_EQ(grid()->Text(), "12:30");  // the point becomes a colon while typing
    before = beeps();
    typeCell(grid(), "1");
    EXPECT_EQ(beeps(), before + 1);
    type(editorOf(grid()), QString(QChar(8)));
    EXPECT_EQ(grid()->Text(), "12:3");
}

TEST_F(PinTab, TheChooserStandsOverTheTypeCellAndStoresTheChosenName) {
    pin().SetProgramType(5, 1);
    grid()->Refresh();
    select(grid(), 5, 2);
    EXPECT_TRUE(form->pinTypeCombo->isHidden());
    grid()->SetCol(3);
    EXPECT_TRUE(form->pinTypeCombo->isVisible());
    EXPECT_EQ(form->pinTypeCombo->currentText(), "News");
    form->pinTypeCombo->setCurrentIndex(4);
    form->pinTypeComboPicked();
    EXPECT_TRUE(form->pinTypeCombo->isHidden());
    EXPECT_EQ(grid()->ColumnText(3), "Sport");
    grid()->SetRow(6);
    EXPECT_EQ(pin().ProgramType(5), 4);
}

TEST_F(PinTab, ReadOneFillsTheVisibleRowAndSendOneSendsTheEditedEntry) {
    coder().replyTo(Request(command::Pin, 4, "0"), Frame(command::Pin, 4, "0104" "1A45"));
    select(grid(), 4, 2);
    form->readSelectedPin();
    EXPECT_EQ(pin().MonthDay(4), 3);
    EXPECT_EQ(pin().Time(4).hour, 9);
    EXPECT_EQ(pin().ProgramType(4), 4);
    EXPECT_TRUE(pin().Issued(4));
    EXPECT_EQ(grid()->Col(), 0);
    select(grid(), 4, 0);
    EXPECT_EQ(grid()->ColumnText(2), "09:05");
    EXPECT_EQ(grid()->ColumnText(3), "Sport");
    EXPECT_EQ(grid()->ColumnText(4), "1A45");
    EXPECT_EQ(grid()->ColumnText(5), "Yes");

    frames().clear();
    retype(7, 1, "15");
    form->sendSelectedPin();
    ASSERT_EQ(subs(command::Pin), std::vector<int>{7});
    EXPECT_EQ(pin().MonthDay(7), 15);
}

TEST_F(PinTab, ListCommandsStopAtTheFirstErrorAndBurstRepeatsTheBurstCount) {
    for (int i = 0; i < 2; ++i) coder().ack();
    coder().nak(3);
    form->sendAllPin();
    EXPECT_EQ(subs(command::Pin), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(messages().size(), 1u);

    start(true, {{"PSN Pages Enable", "Off"}});
    open();
    TheConfigData->SetBurst(3);
    AddressSent = true;
    form->sendAllPinBurst();
    EXPECT_EQ(count(command::Pin), 3 * 255);
    AddressSent = false;
    frames().clear();
    form->sendSelectedPin();
    form->sendAllPin();
    EXPECT_TRUE(frames().empty());
    EXPECT_EQ(messages().size(), 2u);
}

// The chooser as the operator uses it: a click on the type cell shows it, a press on it opens
// its list (pressing it must not hide it), and a name is taken with the mouse or with the keys.
struct PinChooser : PinTab {
    QComboBox* combo() { return form->pinTypeCombo; }
    QAbstractItemView* list() { return combo()->view(); }
    void SetUp() override {
        PinTab::SetUp();
        pin().SetProgramType(5, 1);
        pin().SetProgramType(6, 2);
        grid()->Refresh();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        // The list ignores a release that comes within a double-click time of its opening.
        doubleClick = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(0);
    }
    void TearDown() override {
        QApplication::setDoubleClickInterval(doubleClick);
        PinTab::TearDown();
    }
    int doubleClick = 0;
    void clickCell(int row, int col) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, col));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
};

TEST_F(PinChooser, OpensUnderTheMouseAndTakesTheClickedName) {
    select(grid(), 5, 1);
    clickCell(5, 3);
    ASSERT_TRUE(combo()->isVisible());
    EXPECT_EQ(combo()->currentText(), "News");
    // On the text and on the arrow.
    for (const QPoint at : {QPoint(8, combo()->height() / 2), QPoint(combo()->width() - 6, combo()->height() / 2)}) {
        QTest::mouseClick(combo(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_TRUE(combo()->isVisible());
        ASSERT_TRUE(list()->isVisible());
        combo()->hidePopup();
        QApplication::processEvents();
        ASSERT_TRUE(combo()->isVisible());
    }
    QTest::mouseClick(combo(), Qt::LeftButton, {}, combo()->rect().center());
    QApplication::processEvents();
    const QRect sport = list()->visualRect(list()->model()->index(4, 0));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, sport.center());
    QApplication::processEvents();
    EXPECT_TRUE(combo()->isHidden());
    EXPECT_EQ(grid()->ColumnText(3), "Sport");
    EXPECT_EQ(pin().ProgramType(5), 1);  // stored when the row is written back
    clickCell(6, 1);
    EXPECT_EQ(pin().ProgramType(5), 4);
    EXPECT_EQ(pin().ProgramType(6), 2);
}

TEST_F(PinChooser, OpensFromTheKeyboardAndTakesTheNameChosenWithTheKeys) {
    select(grid(), 5, 2);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Right);  // to the type cell
    QApplication::processEvents();
    ASSERT_EQ(grid()->Col(), 3);
    ASSERT_TRUE(combo()->isVisible());
    // A typed letter does not open an editor of its own over the chooser's cell.
    QTest::keyClick(grid(), Qt::Key_X);
    EXPECT_EQ(grid()->ColumnText(3), "News");
    QTest::keyClick(grid(), Qt::Key_F4);
    QApplication::processEvents();
    ASSERT_TRUE(list()->isVisible());
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(combo()->isHidden());
    EXPECT_EQ(grid()->ColumnText(3), "Information");
    EXPECT_TRUE(grid()->hasFocus());
    QTest::keyClick(grid(), Qt::Key_Down);  // leaving the row writes it
    QApplication::processEvents();
    EXPECT_EQ(pin().ProgramType(5), 3);
}

// An entry without a day (a fresh entry's day 0, never typed) takes a programme type chosen
// with the mouse (row 1) or with the keys (row 2), and Send One sends it: day 0 at 00:00 is the
// PIN code 0000, the type two hexadecimal digits after the issued flag. Nothing is said, nothing
// beeps: the day the operator did not enter is not judged.
TEST_F(PinChooser, ATypeChosenForAnEntryWithoutADayIsSent) {
    ASSERT_EQ(pin().MonthDay(1), 0);
    ASSERT_EQ(pin().MonthDay(2), 0);
    const struct {
        const char* how;
        int row;
        const char* name;
        Bytes frame;
    } cases[] = {
        {"by mouse", 1, "Sport", {0x02, 0x06, 0x01, '0', '0', '0', '4', '0', '0', '0', '0', 0x03, 0x02}},
        {"by keyboard", 2, "Education", {0x02, 0x06, 0x02, '0', '0', '0', '5', '0', '0', '0', '0', 0x03, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.row == 1) {
            clickCell(1, 3);
            ASSERT_TRUE(combo()->isVisible());
            QTest::mouseClick(combo(), Qt::LeftButton, {}, combo()->rect().center());
            QApplication::processEvents();
            ASSERT_TRUE(list()->isVisible());
            const QRect sport = list()->visualRect(list()->model()->index(4, 0));
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, sport.center());
        } else {
            clickCell(2, 2);
            QTest::keyClick(grid(), Qt::Key_Right);  // to the type cell
            QApplication::processEvents();
            ASSERT_EQ(grid()->Col(), 3);
            QTest::keyClick(grid(), Qt::Key_F4);
            QApplication::processEvents();
            ASSERT_TRUE(list()->isVisible());
            for (int i = 0; i < 5; ++i) QTest::keyClick(list(), Qt::Key_Down);
            QTest::keyClick(list(), Qt::Key_Return);
        }
        QApplication::processEvents();
        EXPECT_EQ(grid()->ColumnText(3), c.name);
        frames().clear();
        messages().clear();
        const int before = beeps();
        QTest::mouseClick(form->pinSendOneButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(frames(), std::vector<Bytes>{c.frame});
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
        EXPECT_EQ(beeps(), before);
        EXPECT_EQ(pin().MonthDay(int16_t(c.row)), 0);
        select(grid(), c.row, 0);
        EXPECT_EQ(grid()->ColumnText(1), "00");
        EXPECT_EQ(grid()->ColumnText(3), c.name);
    }
    // A time typed into such an entry is taken as well: day 0 at 12:30 is the PIN code 031E.
    messages().clear();
    const int before = beeps();
    retype(3, 2, "12:30");
    clickCell(4, 0);
    EXPECT_TRUE(messages().empty()) << messages()[0].text;
    EXPECT_EQ(beeps(), before);
    EXPECT_EQ(pin().MonthDay(3), 0);
    EXPECT_EQ(pin().Time(3).hour, 12);
    EXPECT_EQ(pin().Time(3).minute, 30);
    select(grid(), 3, 0);
    EXPECT_EQ(grid()->ColumnText(4), "031E");
}

TEST_F(PinChooser, LeavingTheChooserHidesItAndKeepsTheCell) {
    select(grid(), 5, 1);
    clickCell(5, 3);
    ASSERT_TRUE(combo()->isVisible());
    QTest::mouseClick(combo(), Qt::LeftButton, {}, combo()->rect().center());
    QApplication::processEvents();
    QTest::keyClick(list(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(combo()->isVisible());
    EXPECT_TRUE(form->PinComboOpen);
    form->pinSendAllButton->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(combo()->isHidden());
    EXPECT_FALSE(form->PinComboOpen);
    EXPECT_EQ(grid()->ColumnText(3), "News");
}

}  // namespace
