// The TMC System and TMC tabs of the data-channel window on the fake coder.
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "records/TmcData.h"
#include "windows/common/Spinner.h"
#include "windows/common/FlagBoxes.h"
#include "windows/network/TdcIhForm.h"
#include "NetworkTestSupport.h"

namespace {

const QColor Green(0, 255, 0), Red(255, 0, 0);

struct TmcTest : ::testing::Test {
    std::unique_ptr<NetworkBench> net;
    TdcIhForm* form = nullptr;

    void open(bool satellite = false, int messages = 10) {
        TheTdcIhState() = {};
        net = std::make_unique<NetworkBench>(satellite, [messages](const std::string& file) {
            profile::Write(file, "TMC", "MaxListNum", std::to_string(messages));
        });
        form = OpenThroughMainWindow(*net, "TdcIhForm", &OpenTdcIhForm);
        ASSERT_TRUE(form);
        form->tabWidget->setCurrentIndex(3);
    }
    void TearDown() override {
        CloseWindow(form, &OpenTdcIhForm);
        net.reset();
        TheTdcIhState() = {};
    }
    // The window in front with message 4 (100 events stored) being edited: 55 events typed and
    // the location emptied, which the row check refuses.
    void openWithARowWithoutLocation() {
        open();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        tmc().SetEvents(4, 100);
        grid()->Refresh();
        SelectCell(grid(), 4, 2);
        grid()->setFocus();
        for (char key : {'5', '5'}) QTest::keyClick(GridKeyTarget(grid()), key);
        grid()->SetColumnText(1, "");
    }
    TmcData& tmc() { return *TheTmcData; }
    UnboundGrid* grid() { return form->tmcGrid; }
    int frames(uint8_t code) const { return net->framesWithCode(code); }
    // The reply that carries these values for message i (the record is left as it was).
    Bytes messageReply(int i, int32_t location, bool direction) {
        const int16_t m = int16_t(i);
        const int32_t oldLocation = tmc().Location(m);
        const bool oldDirection = tmc().Direction(m);
        tmc().SetLocation(m, location);
        tmc().SetDirection(m, direction);
        const std::string payload = tmc().MessagePayload(m);
        tmc().SetLocation(m, oldLocation);
        tmc().SetDirection(m, oldDirection);
        return Frame(34, uint8_t(i), payload);
    }
};

// ---- TMC System -------------------------------------------------------------------------------

TEST_F(TmcTest, SystemSpinnersWrapAndFlagsArePainted) {
    TheTdcIhState() = {};
    net = std::make_unique<NetworkBench>();
    tmc().SetLtn(62);
    tmc().SetSid(5);
    tmc().SetNational(true);
    ASSERT_TRUE(OpenRegisteredWindow("TdcIhForm"));
    form = OpenTdcIhForm();
    EXPECT_EQ(form->ltnEdit->text(), "62");
    EXPECT_TRUE(form->ltnEdit->isReadOnly());
    EXPECT_TRUE(form->nationalCheck->isChecked());
    EXPECT_EQ(PaintedColour(form->nationalCheck), Green);
    EXPECT_EQ(PaintedColour(form->urbanCheck), Red);
    struct Case {
        Spinner* spinner;
        QLineEdit* box;
        QAbstractSlider::SliderAction arrow;
        const char* shown;
    } cases[] = {
        {form->ltnSpinner, form->ltnEdit, QAbstractSlider::SliderSingleStepSub, "63"},
        {form->ltnSpinner, form->ltnEdit, QAbstractSlider::SliderSingleStepSub, "0"},
        {form->ltnSpinner, form->ltnEdit, QAbstractSlider::SliderSingleStepAdd, "63"},
        {form->sidSpinner, form->sidEdit, QAbstractSlider::SliderSingleStepAdd, "4"},
    };
    for (const auto& c : cases) {
        c.spinner->triggerAction(c.arrow);
        EXPECT_EQ(c.box->text().toStdString(), c.shown);
        EXPECT_EQ(c.spinner->value(), Spinner::Rest);
    }
    EXPECT_EQ(tmc().Ltn(), 63);
    EXPECT_EQ(tmc().Sid(), 4);
    form->urbanCheck->setChecked(true);
    EXPECT_TRUE(tmc().Urban());
    EXPECT_EQ(PaintedColour(form->urbanCheck), Green);
    EXPECT_TRUE(tmc().National());
    EXPECT_FALSE(tmc().International());
    EXPECT_FALSE(tmc().Regional());
}

TEST_F(TmcTest, SystemCommandsOnTheLine) {
    open();
    tmc().SetLtn(5);
    tmc().SetSid(33);
    tmc().SetInternational(true);
    tmc().SetRegional(true);
    form->sendTmcSystem();
    ASSERT_EQ(net->coder().frames.size(), 1u);
    EXPECT_EQ(net->coder().frames[0], Frame(33, 0, "05211010"));
    net->coder().reply(Frame(33, 0, "3F0E0101"));
    form->readTmcSystem();
    EXPECT_EQ(form->ltnEdit->text(), "63");
    EXPECT_EQ(form->sidEdit->text(), "14");
    EXPECT_FALSE(form->internationalCheck->isChecked());
    EXPECT_EQ(PaintedColour(form->internationalCheck), Red);
    EXPECT_TRUE(form->urbanCheck->isChecked());
    // Burst with the count 10: eleven sends, 0.2 s after each; an error on the third ends it.
    TheConfigData->SetBurst(10);
    net->coder().frames.clear();
    const double t0 = net->bench.clock().t;
    form->sendTmcSystemBurst();
    EXPECT_EQ(frames(33), 11);
    EXPECT_GE(net->bench.clock().t - t0, 11 * 0.2);
    net->coder().frames.clear();
    net->coder().ack().ack().nak(7);
    form->sendTmcSystemBurst();
    EXPECT_EQ(frames(33), 3);
    EXPECT_EQ(net->messages().size(), 1u);
}

// ---- TMC messages -----------------------------------------------------------------------------

TEST_F(TmcTest, GridRowsShowTheMessages) {
    open();
    tmc().SetDiversion(9, true);
    grid()->Refresh();
    ASSERT_EQ(grid()->RowTotal(), 10);
    SelectCell(grid(), 9, 0);
    EXPECT_EQ(grid()->ColumnText(0), "09");
    EXPECT_EQ(grid()->ColumnText(4), "Off");
    EXPECT_EQ(grid()->ColumnText(6), "On");
    GridRowBuffer beyond(5, 8);
    grid()->UnboundReadData(beyond, "8", false);
    EXPECT_EQ(beyond.RowCount(), 1);
    GridRowBuffer before(5, 8);
    grid()->UnboundReadData(before, "", true);
    EXPECT_EQ(before.Bookmark(0), "9");
}

// A typed value is checked when its row is left; a refused one stays in its cell, the row in
// edit, for the operator to mend or give up. A key the field cannot take (a letter, a digit beyond
// its width) never reaches the cell.
TEST_F(TmcTest, TypedCellsAreCheckedWhenTheRowIsLeft) {
    open();
    struct Case {
        const char* name;
        int col;
        QString keys;
        QString editor;  // what the cell shows while typing
        std::function<long()> stored;
        long expected;  // 7 means the old value was kept where the old value is 7
        const char* said;  // the refusal's words, or none
    } cases[] = {
        // A key beyond the field's digits is dropped with a beep.
        {"sixth digit", 1, "123456", "12345", [this] { return long(tmc().Location(1)); }, 12345, nullptr},
        {"location at its top", 1, "65535", "65535", [this] { return long(tmc().Location(1)); }, 65535, nullptr},
        {"location beyond", 1, "65536", "65536", [this] { return long(tmc().Location(1)); }, 7,
         "TMC message 01 location 65536: the field takes 0 to 65535."},
        // A letter is dropped with a beep: the digit before it is the entry.
        {"letters after a digit", 1, "1a", "1", [this] { return long(tmc().Location(1)); }, 1, nullptr},
        {"event at its top", 2, "2047", "2047", [this] { return long(tmc().Events(1)); }, 2047, nullptr},
        {"event beyond", 2, "2048", "2048", [this] { return long(tmc().Events(1)); }, 7,
         "TMC message 01 event 2048: the field takes 0 to 2047."},
        {"duration beyond", 3, "8", "8", [this] { return long(tmc().Duration(1)); }, 7,
         "TMC message 01 duration 8: the field takes 0 to 7."},
        {"duration of two digits", 3, "12", "1", [this] { return long(tmc().Duration(1)); }, 1, nullptr},
        {"extent", 5, "6", "6", [this] { return long(tmc().Extent(1)); }, 6, nullptr},
        {"repetition at its top", 7, "15", "15", [this] { return long(tmc().Repetition(1)); }, 15, nullptr},
        {"repetition beyond", 7, "16", "16", [this] { return long(tmc().Repetition(1)); }, 7,
         "TMC message 01 repetition 16: the field takes 0 to 15."},
        {"edit begun by a letter", 1, "a", "7", [this] { return long(tmc().Location(1)); }, 7, nullptr},
        {"flag cells take no typing", 4, "1", "Off", [this] { return long(tmc().Direction(1)); }, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tmc().SetLocation(1, 7);
        tmc().SetEvents(1, 7);
        tmc().SetDuration(1, 7);
        tmc().SetExtent(1, 7);
        tmc().SetRepetition(1, 7);
        tmc().SetDirection(1, false);
        grid()->Refresh();
        net->messages().clear();
        SelectCell(grid(), 1, c.col);
        TypeIntoGrid(grid(), c.keys);
        EXPECT_EQ(grid()->Text(), c.editor);
        SelectCell(grid(), 2, 0);  // leave the row: cell check, row check, write
        EXPECT_EQ(c.stored(), c.expected);
        if (c.said) {
            ASSERT_FALSE(net->messages().empty());
            EXPECT_EQ(net->messages()[0].text, c.said);
            EXPECT_TRUE(grid()->HasPendingRow());
            EXPECT_EQ(grid()->ColumnText(c.col), c.keys);
            GridKey(grid(), Qt::Key_Escape);  // the refused row is given up
            grid()->Refresh();
        } else {
            EXPECT_TRUE(net->messages().empty());
        }
    }
    // One beep for each key dropped: the sixth digit, the two letters, the duration's second digit.
    EXPECT_EQ(net->bench.platform.dialogs.beeps, 4);
}

TEST_F(TmcTest, FlagButtonsAndTheRowCheck) {
    open();
    SelectCell(grid(), 2, 4);
    GridKey(grid(), Qt::Key_Space);  // the cell's button
    EXPECT_EQ(grid()->ColumnText(4), "On");
    EXPECT_FALSE(tmc().Direction(2));
    SelectCell(grid(), 3, 6);
    EXPECT_TRUE(tmc().Direction(2));
    GridKey(grid(), Qt::Key_Space);
    GridKey(grid(), Qt::Key_Space);
    EXPECT_EQ(grid()->ColumnText(6), "Off");
    // A row without its location is not written.
    tmc().SetEvents(4, 100);
    SelectCell(grid(), 4, 1);
    grid()->SetText("");
    grid()->SetCol(2);
    grid()->SetText("55");
    EXPECT_FALSE(grid()->CommitPending());
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_EQ(net->messages()[0].text, "Immettere un valore nella seconda colonna");
    EXPECT_EQ(net->messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(tmc().Events(4), 100);
    // Closing is refused the same way, with the one message, until the row is put right.
    net->messages().clear();
    EXPECT_FALSE(form->close());
    EXPECT_EQ(net->messages().size(), 1u);
    EXPECT_TRUE(OpenTdcIhForm());
    grid()->SetCol(1);
    grid()->SetText("9");
    CloseWindow(form, &OpenTdcIhForm);
    EXPECT_EQ(tmc().Location(4), 9);
    EXPECT_EQ(tmc().Events(4), 55);
}

// A message left without its location is refused by the row check whatever the operator clicks
// next: the message says so once for each try, the click does not go through, the focus stays on
// the row, and the message the record holds is not sent while the grid shows the refused row.
TEST_F(TmcTest, ARefusedRowKeepsTheGridAndItsClickSendsNothing) {
    openWithARowWithoutLocation();
    QTabBar* bar = form->tabWidget->tabBar();
    QWidget* clicked[] = {form->tmcSendOneButton, form->tmcSendAllButton, form->tmcReadAllButton, bar};
    for (QWidget* target : clicked) {
        SCOPED_TRACE(target->objectName().toStdString());
        net->messages().clear();
        const QPoint at = target == bar ? bar->tabRect(0).center() : QPoint(5, target->height() / 2);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_EQ(net->messages().size(), 1u);
        EXPECT_EQ(net->messages()[0].text, "Immettere un valore nella seconda colonna");
        EXPECT_EQ(form->tabWidget->currentIndex(), 3);
        EXPECT_EQ(QApplication::focusWidget(), grid());
        EXPECT_EQ(grid()->Bookmark(), "4");
        EXPECT_EQ(grid()->ColumnText(2), "55");
        EXPECT_TRUE(net->coder().frames.empty());
        EXPECT_EQ(tmc().Events(4), 100);
    }
    form->sendSelectedTmc();
    EXPECT_TRUE(net->coder().frames.empty());
    // The location typed: the click stores the row and sends it.
    grid()->SetCol(1);
    QTest::keyClick(GridKeyTarget(grid()), '9');
    QTest::mouseClick(form->tmcSendOneButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(tmc().Location(4), 9);
    EXPECT_EQ(tmc().Events(4), 55);
    EXPECT_EQ(net->coder().frames, (std::vector<Bytes>{Frame(34, 4, tmc().MessagePayload(4))}));
}

// While the grid holds a row its check refused, no command of the grid runs, however it is started
// (here as a key or a shortcut would, not by a click, which the refusal drops): a read would
// bring the coder's message into the row being edited, a send would send the message stored
// before it. Nothing goes to the coder and the row stays as typed, with the focus on it.
TEST_F(TmcTest, ARefusedRowStopsEveryCommandOfTheGrid) {
    openWithARowWithoutLocation();
    QTabBar* bar = form->tabWidget->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QApplication::processEvents();
    ASSERT_EQ(net->messages().size(), 1u);
    ASSERT_EQ(QApplication::focusWidget(), grid());
    const struct {
        const char* name;
        void (TdcIhForm::*command)();
    } commands[] = {{"Send One", &TdcIhForm::sendSelectedTmc},
                    {"Send All", &TdcIhForm::sendAllTmc},
                    {"Read One", &TdcIhForm::readSelectedTmc},
                    {"Read All", &TdcIhForm::readAllTmc}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        net->coder().frames.clear();
        (form->*c.command)();
        QApplication::processEvents();
        EXPECT_TRUE(net->coder().frames.empty());
        EXPECT_EQ(QApplication::focusWidget(), grid());
        EXPECT_EQ(grid()->Bookmark(), "4");
        EXPECT_EQ(grid()->ColumnText(2), "55");
        EXPECT_EQ(tmc().Events(4), 100);
        EXPECT_TRUE(form->isEnabled());
    }
    // Escape gives the row up, and the window can close.
    QTest::keyClick(GridKeyTarget(grid()), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(grid()->HasPendingRow());
}

TEST_F(TmcTest, OneMessageCommandsFollowTheCurrentRowWhereverTheGridIsScrolled) {
    open(false, 40);
    ASSERT_EQ(grid()->RowTotal(), 40);
    grid()->SetFirstRow("5");
    grid()->SetRow(2);
    ASSERT_EQ(grid()->Bookmark(), "7");
    // A pending edit of the row reaches the record before the send.
    grid()->SetCol(1);
    TypeIntoGrid(grid(), "4242");
    form->sendSelectedTmc();
    ASSERT_EQ(frames(34), 1);
    EXPECT_EQ(tmc().Location(7), 4242);
    EXPECT_EQ(net->coder().frames[0], Frame(34, 7, tmc().MessagePayload(7)));
    EXPECT_EQ(grid()->Bookmark(), "7");
    // Read One: message 7 read and the grid shown again.
    net->coder().reply(messageReply(7, 999, true));
    form->readSelectedTmc();
    EXPECT_EQ(tmc().Location(7), 999);
    EXPECT_EQ(grid()->ColumnText(1), "999");
    EXPECT_EQ(grid()->ColumnText(4), "On");
}

TEST_F(TmcTest, ReadAllStopsAtTheFailingMessageAndRestoresThePosition) {
    open();
    SelectCell(grid(), 6, 2);
    for (int i = 0; i < 4; ++i) net->coder().reply(messageReply(i, 100 + i, true));
    net->coder().nak(4);
    LastError = 9;  // a stale error does not stop the first message
    form->readAllTmc();
    EXPECT_EQ(frames(34), 5);
    EXPECT_EQ(net->messages().size(), 1u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tmc().Location(int16_t(i)), 100 + i);
    EXPECT_EQ(grid()->Bookmark(), "6");
    EXPECT_EQ(grid()->Col(), 0);
    for (int i = 0; i < 4; ++i) {
        SelectCell(grid(), i, 0);
        EXPECT_EQ(grid()->ColumnText(1), QString::number(100 + i));
        EXPECT_EQ(grid()->ColumnText(4), "On");
        EXPECT_TRUE(tmc().Direction(int16_t(i)));
    }
}

TEST_F(TmcTest, SendsStopAndBurstAsStated) {
    open();
    net->coder().ack().ack().nak(3);
    form->sendAllTmc();
    EXPECT_EQ(frames(34), 3);
    // Satellite: only the burst reaches the coder; with the count 2 every message three times.
    CloseWindow(form, &OpenTdcIhForm);
    net.reset();
    open(true);
    AddressSent = false;
    form->sendAllTmcBurst();
    EXPECT_EQ(frames(34), 0);
    ASSERT_EQ(net->messages().size(), 1u);
    EXPECT_EQ(net->messages()[0].text, "Before send Address");
    AddressSent = true;
    TheConfigData->SetBurst(2);
    const double t0 = net->bench.clock().t;
    form->sendAllTmcBurst();
    ASSERT_EQ(frames(34), 30);
    EXPECT_GE(net->bench.clock().t - t0, 30 * 0.2);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(net->coder().frames[i][2], i % 10);
}

}  // namespace
