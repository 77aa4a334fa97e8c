// The radiotext tab on the fake coder: the grid over RtData, its checks, and the read, send and
// burst commands with their stop and pause rules.
#include <QTest>
#include <algorithm>

#include "link/LinkState.h"
#include "records/RtData.h"
#include "PsnFixture.h"

namespace {

struct RtTab : PsnFixture {
    UnboundGrid* grid() { return form->rtGrid; }
    RtData& rt() { return *TheRtData; }
    static std::string PadTo64(const std::string& s) { return s + std::string(64 - s.size(), ' '); }
    void SetUp() override {
        PsnFixture::SetUp();
        form->tabWidget->setCurrentIndex(PsnRtPinAfForm::RtTab);
        QApplication::processEvents();
    }
};

TEST_F(RtTab, RowsShowTheRecordWithTheirLabels) {
    rt().SetRotationTime(7, 12);
    rt().SetData(7, "HELLO");
    grid()->Refresh();
    EXPECT_EQ(grid()->RowTotal(), 50);
    GridRowBuffer rows(60, 3);
    form->rtGridReadData(rows, "", false);
    ASSERT_EQ(rows.RowCount(), 50);
    struct Case {
        int row;
        const char* label;
    } cases[] = {{0, "RT 00"}, {9, "RT 09"}, {49, "RT 49"}};
    for (const auto& c : cases) {
        EXPECT_EQ(rows.Value(c.row, 0), c.label);
        EXPECT_EQ(rows.Bookmark(c.row), QString::number(c.row));
    }
    select(grid(), 7, 1);
    EXPECT_EQ(grid()->ColumnText(1), "12");
    EXPECT_EQ(grid()->ColumnText(2), QString::fromStdString(PadTo64("HELLO")));
}

// The rotation time takes the whole byte the line carries (150 goes as "?0"); a number beyond it
// keeps the row in edit with a message naming the field and what it takes.
TEST_F(RtTab, RotationCellTakesWhatTheFieldTakesOrNamesIt) {
    struct Case {
        const char* typed;
        int stored;
        bool refused;
    } cases[] = {// A key that is no digit is dropped with a beep ("-1" is typed as "1", "7.5" as "75").
                 {"-1", 1, false},  {"7", 7, false},     {"7.5", 75, false},   {"x", 4, false}, {"99", 99, false},
                 {"150", 150, false}, {"255", 255, false}, {"256", 4, true}, {"", 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        rt().SetRotationTime(2, 4);
        grid()->Refresh();
        messages().clear();
        select(grid(), 2, 1);
        typeCell(grid(), "0");
        type(editorOf(grid()), QString(QChar(8)));
        typeCell(grid(), c.typed);
        grid()->SetRow(3);
        EXPECT_EQ(rt().RotationTime(2), c.stored);
        if (c.refused) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, std::string("RT 02 rotation time ") + c.typed + ": the field takes 0 to 255.");
            EXPECT_EQ(grid()->Bookmark(), "2");
            grid()->AbandonRow();
        } else {
            EXPECT_TRUE(messages().empty());
        }
        select(grid(), 2, 1);
        EXPECT_EQ(grid()->ColumnText(1), QString::number(c.stored));
    }
}

TEST_F(RtTab, TextCellTakesSixtyFourCharactersAndIsStoredPadded) {
    select(grid(), 1, 2);
    typeCell(grid(), "TEN CHARS!");
    grid()->SetRow(0);
    EXPECT_EQ(rt().Data(1), PadTo64("TEN CHARS!"));
    select(grid(), 1, 2);
    const QString full(64, 'A');
    typeCell(grid(), full);
    const int before = beeps();
    typeCell(grid(), "B");
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(grid()->Text(), full);
    type(editorOf(grid()), QString(QChar(8)));  // Backspace always passes
    EXPECT_EQ(grid()->Text().size(), 63);
}

TEST_F(RtTab, SendOneCommitsTheEditAndSendsTheCurrentRow) {
    select(grid(), 3, 2);
    typeCell(grid(), "NEWS");
    form->sendSelectedRt();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0], Frame(command::Rt, 3, "00" + PadTo64("NEWS")));
    EXPECT_EQ(rt().Data(3), PadTo64("NEWS"));
    EXPECT_EQ(grid()->Bookmark(), "3");
    EXPECT_TRUE(form->isEnabled());
}

// The row sent becomes the current row when it is visible. Send One after moving to another row
// sends that row and stays on it; during Send All the current row follows the texts going out
// (each frame leaves while the row sent before it is current), and when the list is done the
// grid is back on the operator's row.
TEST_F(RtTab, TheSentRowBecomesTheCurrentRow) {
    select(grid(), 2, 2);
    const QRect cell = grid()->visualRect(grid()->model()->index(5, 2));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(grid()->Bookmark(), "5");
    QTest::mouseClick(form->rtSendOneButton, Qt::LeftButton);
    EXPECT_EQ(subs(command::Rt), std::vector<int>{5});
    EXPECT_EQ(grid()->Bookmark(), "5");

    std::vector<QString> currentWhenSent;
    const auto inner = bench->port.onWrite;
    bench->port.onWrite = [&, inner](const Bytes& frame) {
        currentWhenSent.push_back(grid()->Bookmark());
        inner(frame);
    };
    const int visible = grid()->VisibleRows();
    ASSERT_GT(visible, 6);
    ASSERT_LT(visible, rt().MaxRtNum());
    QTest::mouseClick(form->rtSendAllButton, Qt::LeftButton);
    bench->port.onWrite = inner;
    ASSERT_EQ(int(currentWhenSent.size()), int(rt().MaxRtNum()));
    EXPECT_EQ(currentWhenSent[0], "5");
    for (int i = 1; i < int(currentWhenSent.size()); ++i) {
        // Past the visible rows the last visible one stays current.
        EXPECT_EQ(currentWhenSent[i].toStdString(), std::to_string(std::min(i - 1, visible - 1))) << i;
    }
    EXPECT_EQ(grid()->FirstRow(), "0");
    EXPECT_EQ(grid()->Bookmark(), "5");
}

TEST_F(RtTab, SendAllStopsAtTheFirstErrorAndPausesBetweenItems) {
    for (int i = 0; i < 5; ++i) coder().ack();
    coder().nak(3);
    const double t0 = bench->clock().t;
    form->sendAllRt();
    EXPECT_EQ(subs(command::Rt), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_GE(bench->clock().t - t0, 5 * 0.2);
    EXPECT_EQ(LastError, 3);
    EXPECT_TRUE(form->isEnabled());
}

TEST_F(RtTab, ReadOneShowsTheReadValuesInAVisibleRow) {
    coder().replyTo(Request(command::Rt, 2), Frame(command::Rt, 2, "09" + PadTo64("READ TWO")));
    select(grid(), 2, 2);
    form->readSelectedRt();
    EXPECT_EQ(rt().Data(2), PadTo64("READ TWO"));
    EXPECT_EQ(rt().RotationTime(2), 9);
    EXPECT_EQ(grid()->Col(), 0);
    EXPECT_EQ(grid()->ColumnText(1), "9");
    EXPECT_EQ(grid()->ColumnText(2), QString::fromStdString(PadTo64("READ TWO")));

}

TEST_F(RtTab, ReadAllStopsAfterTheItemThatFailed) {
    for (int i = 0; i < 5; ++i) coder().reply(Frame(command::Rt, uint8_t(i), "05" + PadTo64("ALL")));
    coder().nak(4);
    form->readAllRt();
    EXPECT_EQ(subs(command::Rt), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rt().Data(int16_t(i)), PadTo64("ALL")) << i;
    EXPECT_NE(rt().Data(5), PadTo64("ALL"));
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(grid()->FirstRow(), "0");
}

TEST_F(RtTab, BurstSendsTheListBurstCountTimesInSatelliteMode) {
    start(true, {{"PSN Pages Enable", "Off"}});
    open();
    TheConfigData->SetBurst(3);
    // No coder address yet: refused with one message, nothing sent.
    AddressSent = false;
    form->sendAllRtBurst();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Before send Address");
    EXPECT_TRUE(frames().empty());
    EXPECT_TRUE(form->isEnabled());
    AddressSent = true;
    form->sendAllRtBurst();
    EXPECT_EQ(count(command::Rt), 3 * 50);
}

}  // namespace
