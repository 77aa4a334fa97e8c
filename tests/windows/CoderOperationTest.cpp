// The coder-operation bracket and the list and burst runners, on the fake coder.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "fakes/ScriptedCoder.h"
#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/FrameExchange.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "records/ConfigData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/SerialCommunicationForm.h"
#include "windows/common/Spinner.h"
#include "windows/common/UnboundGrid.h"

namespace {

struct Bracket : ::testing::Test {
    std::unique_ptr<CoderBench> bench;
    QWidget window;
    QPushButton* button = new QPushButton("Send", &window);

    void start(bool satellite) {
        bench = std::make_unique<CoderBench>(satellite);
        bench->port.clearWritten();
        bench->coder.frames.clear();
        window.show();
    }
    int sent() const { return int(bench->coder.frames.size()); }
};

TEST_F(Bracket, SatelliteWithoutAddressRefusesTheSendOnce) {
    start(true);
    AddressSent = false;
    bool ran = false;
    for (CoderOp op : {CoderOp::Send, CoderOp::Burst}) {
        bench->messages().clear();
        EXPECT_FALSE(RunCoderOperation(&window, op, [&] { ran = true; }));
        ASSERT_EQ(bench->messages().size(), 1u);
        EXPECT_EQ(bench->messages()[0].text, "Before send Address");
        EXPECT_EQ(bench->messages()[0].title, "Communication Management");
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(bench->port.written.empty());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(TheSerialCommunicationForm);
    // Once an address went out the send runs; a read never asks.
    AddressSent = true;
    EXPECT_TRUE(RunCoderOperation(&window, CoderOp::Send, [&] { SendTp(true); }));
    AddressSent = false;
    EXPECT_TRUE(RunCoderOperation(&window, CoderOp::Read, [] {}));
    EXPECT_EQ(sent(), 1);
}

// The grid that has the window's focus and a row being edited (a cell changed, the cursor moved on
// within the row): a send or a burst writes the row through its row check before the work runs, so the work sends what the grid shows; a row the
// check refuses keeps the command from running, and the grid keeps the row; a read leaves the
// row being edited as it is.
TEST_F(Bracket, ASendWritesTheEditedRowOfTheFocusedGridFirst) {
    start(false);
    struct Case {
        const char* name;
        CoderOp op;
        const char* typed;
        bool runs;
        const char* storedDuringWork;
        bool rowStillEdited;
    } cases[] = {
        {"send", CoderOp::Send, "NEW", true, "NEW", false},
        {"burst", CoderOp::Burst, "NEW", true, "NEW", false},
        {"read", CoderOp::Read, "NEW", true, "TWO", true},
        {"row refused by its check", CoderOp::Send, "BAD", false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> names{"ONE", "TWO", "THREE"};
        auto grid = std::make_unique<UnboundGrid>(&window);
        grid->resize(300, 200);
        grid->SetColumns({"", "Name", "Note"}, {1, 2});
        grid->UnboundReadData = [&](GridRowBuffer& rows, const QString& start, bool prior) {
            ReadUnboundRows(rows, start, prior, int(names.size()), [&](int row, int i) {
                rows.SetValue(row, 0, QString::number(i));
                rows.SetValue(row, 1, names[i]);
                rows.SetValue(row, 2, QString());
            });
        };
        grid->UnboundWriteData = [&](const GridWriteBuffer& row, const QString& bookmark) {
            if (row.HasValue(1)) names[bookmark.toInt()] = row.Value(1);
        };
        grid->BeforeUpdate = [&](bool& cancel) { cancel = grid->ColumnText(1) == "BAD"; };
        grid->show();
        grid->Refresh();
        grid->setFocus();
        grid->SetRow(1);
        grid->SetCol(1);
        for (QChar ch : QString(c.typed)) {
            QWidget* editor = grid->findChild<QLineEdit*>();
            QTest::keyClick(editor && editor->isVisible() ? editor : grid.get(), ch.toLatin1());
        }
        grid->SetCol(2);  // the cell edit ends; the row waits to be written
        ASSERT_TRUE(grid->HasPendingRow());
        ASSERT_EQ(names[1], "TWO");

        bool ran = false;
        QString stored;
        const bool done = RunCoderOperation(&window, c.op, [&] {
            ran = true;
            stored = names[1];
        });
        EXPECT_EQ(done, c.runs);
        EXPECT_EQ(ran, c.runs);
        EXPECT_EQ(stored.toStdString(), c.storedDuringWork);
        EXPECT_EQ(grid->HasPendingRow(), c.rowStillEdited);
        EXPECT_TRUE(window.isEnabled());
    }
}

TEST_F(Bracket, WindowIsDisabledAndProgressShownOnlyDuringTheWork) {
    start(false);
    bool disabledInside = false, progressInside = false, progressUsable = false;
    RunCoderOperation(&window, CoderOp::Send, [&] {
        disabledInside = !window.isEnabled();
        progressInside = TheSerialCommunicationForm && TheSerialCommunicationForm->isVisible();
        progressUsable = TheSerialCommunicationForm && TheSerialCommunicationForm->isEnabled();
        SendTp(true);
    });
    EXPECT_TRUE(disabledInside);
    EXPECT_TRUE(progressInside);
    EXPECT_TRUE(progressUsable);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(TheSerialCommunicationForm && TheSerialCommunicationForm->isVisible());
    EXPECT_FALSE(SerialFormMayClose);
    EXPECT_FALSE(CoderOperationRunning());
}

// A command started from another window while one waits for a silent coder (a hole in the
// guards: the other window was left enabled): the link refuses its exchange, it ends with the
// one message, and the running command keeps its progress window and ends as it would alone.
TEST_F(Bracket, SecondCommandDuringAWaitEndsWithAMessageAndLeavesTheFirstAlone) {
    start(false);
    int refused = 0;
    OnNestedExchange = [&refused] { ++refused; };
    QWidget other;
    auto* otherButton = new QPushButton("List", &other);
    other.show();
    QObject::connect(button, &QPushButton::clicked, [this] {
        RunCoderOperation(&window, CoderOp::Send, [] { SendRt(2, 5, std::string(64, 'r')); });
    });
    std::vector<int> done;
    QObject::connect(otherButton, &QPushButton::clicked, [&] {
        RunCoderOperation(&other, CoderOp::Send, [&] {
            RunList(3, [&](int i) {
                done.push_back(i);
                SendTa(true);
            });
        });
    });
    bench->coder.silence();
    bool progressKept = false, windowKeptDisabled = false;
    bench->pump().after(1.0, [&] {
        QTest::mouseClick(otherButton, Qt::LeftButton);
        progressKept = TheSerialCommunicationForm && TheSerialCommunicationForm->isVisible();
        windowKeptDisabled = !window.isEnabled();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(done, std::vector<int>{0});  // the list stopped at its refused first item
    EXPECT_TRUE(progressKept);
    EXPECT_TRUE(windowKeptDisabled);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(LastError, linkerror::AckTimeout);
    // Only the running command's frame reached the line.
    EXPECT_EQ(bench->port.writes.size(), 1u);
    EXPECT_EQ(bench->port.writes.at(0).at(1), command::Rt);
    std::vector<std::string> shown;
    for (const auto& m : bench->messages()) shown.push_back(m.text);
    EXPECT_EQ(shown, (std::vector<std::string>{NestedExchangeText, "RT:" + ErrorText(linkerror::AckTimeout)}));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(TheSerialCommunicationForm && TheSerialCommunicationForm->isVisible());
    EXPECT_FALSE(CoderOperationRunning());
}

// The same through the running command's own window (a shortcut reaches a disabled window's
// handler): the refused command leaves that window disabled until the running one ends.
TEST_F(Bracket, SecondCommandOfTheSameWindowLeavesItDisabled) {
    start(false);
    int refused = 0;
    OnNestedExchange = [&refused] { ++refused; };
    bench->coder.silence();
    bool windowKeptDisabled = false;
    bench->pump().after(1.0, [&] {
        RunCoderOperation(&window, CoderOp::Send, [] { SendTa(true); });
        windowKeptDisabled = !window.isEnabled();
    });
    QObject::connect(button, &QPushButton::clicked, [this] {
        RunCoderOperation(&window, CoderOp::Send, [] { SendRt(2, 5, std::string(64, 'r')); });
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(windowKeptDisabled);
    EXPECT_EQ(bench->port.writes.size(), 1u);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(CoderOperationRunning());
}

TEST_F(Bracket, AllCommandStopsAtTheFirstFailingItem) {
    start(false);
    bench->coder.ack().ack().nak(3);
    std::vector<int> done;
    LastError = 7;  // a stale error does not stop the first item
    RunCoderOperation(&window, CoderOp::Send, [&] {
        RunList(6, [&](int i) {
            done.push_back(i);
            SendTp(i % 2 == 0);
        });
    });
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(sent(), 3);
    EXPECT_EQ(LastError, 3);
    EXPECT_EQ(bench->messages().size(), 1u);  // the link's one message, none from the bracket
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(Bracket, BurstFailingInItsSecondPassEndsAllPasses) {
    start(true);
    AddressSent = true;
    struct Case {
        BurstPasses passes;
        int burst;
        int expectedPasses;
    } cases[] = {{BurstPasses::BurstCount, 3, 3}, {BurstPasses::BurstCountPlusOne, 3, 4}};
    for (const auto& c : cases) {
        // Without an error every pass runs.
        int items = 0, afterPasses = 0;
        RunBurstWithCount(c.burst, c.passes, 3, [&](int) { ++items; LastError = 0; }, {}, [&](int) { ++afterPasses; });
        EXPECT_EQ(items, 3 * c.expectedPasses);
        EXPECT_EQ(afterPasses, c.expectedPasses);
    }
    // On the line: Local coder, three items, the second item of the second pass is refused.
    bench.reset();
    start(false);
    bench->coder.ack().ack().ack().ack().nak(5);
    int afterPasses = 0;
    RunCoderOperation(&window, CoderOp::Burst, [&] {
        RunBurstWithCount(3, BurstPasses::BurstCount, 3, [&](int) { SendTp(true); }, {},
                          [&](int) { ++afterPasses; });
    });
    EXPECT_EQ(sent(), 5);
    EXPECT_EQ(afterPasses, 1);
    EXPECT_EQ(LastError, 5);
    EXPECT_EQ(bench->messages().size(), 1u);
}

TEST_F(Bracket, ANamedListThatStopsSaysWhereAndWhatItDidNotReachInTheFailuresMessage) {
    start(false);
    // Twenty radiotexts; the item `at` fails in pass `pass` (counted from 1) with `error`.
    constexpr record::ItemNames Rt{"RT", 2};
    enum Runner { List, Burst, BurstPlusOne };
    struct Case {
        Runner runner;
        ListWork work;
        int burst;
        int pass;
        int at;
        int16_t error;
        const char* said;  // "" for no message
    };
    const Case cases[] = {
        {List, ListWork::Read, 0, 1, 3, 3, "The read stopped at RT 03; RT 04 to 19 were not read and show what they held."},
        {List, ListWork::Read, 0, 1, 18, 3, "The read stopped at RT 18; RT 19 was not read and shows what it held."},
        {List, ListWork::Send, 0, 1, 0, 3, "The send stopped at RT 00; RT 01 to 19 were not sent."},
        {List, ListWork::Send, 0, 1, 19, 3, "The send stopped at RT 19, the list's last item."},
        {Burst, ListWork::Send, 3, 2, 5, 3,
         "The burst stopped at RT 05 in pass 2 of 3; RT 06 to 19 were not sent in that pass, and pass 3 not at all."},
        {BurstPlusOne, ListWork::Send, 3, 1, 19, 3, "The burst stopped at RT 19 in pass 1 of 4; passes 2 to 4 were not sent."},
        {BurstPlusOne, ListWork::Send, 3, 1, 2, 3,
         "The burst stopped at RT 02 in pass 1 of 4; RT 03 to 19 were not sent in that pass, and passes 2 to 4 not at all."},
        {Burst, ListWork::Send, 2, 2, 19, 3, "The burst stopped at RT 19 in pass 2 of 2, the list's last item."},
        // The operator's cancel is no failure: nothing is said.
        {List, ListWork::Read, 0, 1, 3, linkerror::Cancelled, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        bench->messages().clear();
        int pass = 1;
        std::vector<int> done;
        const auto item = [&](int i) {
            done.push_back(i);
            LastError = pass == c.pass && i == c.at ? c.error : int16_t(0);
        };
        const ListOptions named = Named({}, Rt, c.work);
        RunCoderOperation(&window, CoderOp::Read, [&] {
            if (c.runner == List)
                RunList(20, item, named);
            else
                RunBurstWithCount(c.burst, c.runner == Burst ? BurstPasses::BurstCount : BurstPasses::BurstCountPlusOne, 20,
                                  item, named, [&](int) { ++pass; });
        });
        EXPECT_EQ(done.back(), c.at);
        if (*c.said == 0) {
            EXPECT_TRUE(bench->messages().empty());
        } else {
            ASSERT_EQ(bench->messages().size(), 1u);
            EXPECT_EQ(bench->messages()[0].text, c.said);
        }
    }
    // A list without names says only the failure, as it always did.
    bench->messages().clear();
    RunList(20, [](int i) { LastError = i == 3 ? int16_t(3) : int16_t(0); });
    EXPECT_TRUE(bench->messages().empty());
}

TEST_F(Bracket, TheLinksFailureAndTheStopOfANamedListAreOneMessage) {
    start(false);
    bench->coder.ack().ack().nak(3);
    RunCoderOperation(&window, CoderOp::Send, [&] {
        RunList(6, [&](int i) { SendTp(i % 2 == 0); }, Named({}, record::ItemNames{"TP item", 1}, ListWork::Send));
    });
    EXPECT_EQ(sent(), 3);
    ASSERT_EQ(bench->messages().size(), 1u);
    EXPECT_EQ(bench->messages()[0].text,
              "TP:     [RDS] code unknown     \nThe send stopped at TP item 2; TP item 3 to 5 were not sent.");
    // Outside any bracket the list opens its own report: still one message.
    bench->messages().clear();
    bench->coder.nak(3);
    RunList(6, [&](int i) { SendTp(i % 2 == 0); }, Named({}, record::ItemNames{"TP item", 1}, ListWork::Send));
    ASSERT_EQ(bench->messages().size(), 1u);
    EXPECT_EQ(bench->messages()[0].text,
              "TP:     [RDS] code unknown     \nThe send stopped at TP item 0; TP item 1 to 5 were not sent.");
}

TEST_F(Bracket, PausesAndPumpsAfterEachGoodItemAsTheCallerStates) {
    start(false);
    const double t0 = bench->clock().t;
    RunList(4, [&](int) { SendTp(true); }, ListOptions{true, true, 0.2});
    EXPECT_EQ(sent(), 4);
    EXPECT_GE(bench->clock().t - t0, 4 * 0.2);
}

TEST_F(Bracket, EscMidListCancelsTheRunningItemSilently) {
    start(false);
    bench->coder.ack().silence();
    std::vector<int> done;
    RunCoderOperation(&window, CoderOp::Send, [&] {
        bench->pump().after(1.0, [] {
            ASSERT_TRUE(TheSerialCommunicationForm);
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QWidget* target = TheSerialCommunicationForm->focusWidget();
            QApplication::sendEvent(target ? target : TheSerialCommunicationForm.data(), &esc);
        });
        RunList(10, [&](int i) {
            done.push_back(i);
            SendTp(true);
        });
    });
    EXPECT_EQ(done, (std::vector<int>{0, 1}));
    EXPECT_EQ(LastError, 28);
    EXPECT_TRUE(bench->messages().empty());
    EXPECT_EQ(sent(), 2);
    EXPECT_TRUE(window.isEnabled());
}

TEST(LinkModeButtons, ReadByLocalBurstBySatellite) {
    FakePlatform platform;
    CreateConfigData();
    QPushButton read, burst, send;
    for (bool satellite : {true, false}) {
        TheConfigData->SetSatellite(satellite);
        EnableByLinkMode({&read}, {&burst});
        EXPECT_EQ(read.isEnabled(), !satellite);
        EXPECT_EQ(burst.isEnabled(), satellite);
        EXPECT_TRUE(send.isEnabled());
    }
    ReleaseConfigData();
}

TEST(SpinnerTest, StepsAndComesBackToRest) {
    Spinner spin;
    std::vector<int> steps;
    spin.Change = [&](int step) { steps.push_back(step); };
    spin.setValue(Spinner::Rest);  // at rest: no change at all
    EXPECT_TRUE(steps.empty());
    spin.triggerAction(QAbstractSlider::SliderSingleStepSub);  // upper arrow
    EXPECT_EQ(spin.value(), Spinner::Rest);
    spin.triggerAction(QAbstractSlider::SliderSingleStepAdd);  // lower arrow
    EXPECT_EQ(spin.value(), Spinner::Rest);
    // Each arrow gives its step once; putting the bar back raises a change that makes none.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, -1}));
}

}  // namespace

namespace {

TEST(FeatureWindowTest, OpensOverTheDisabledMainWindowAndRefusesToCloseDuringAnExchange) {
    FakePlatform platform;
    CreateConfigData();
    TheConfigData->SetSatellite(false);
    QWidget main;
    main.show();
    SetMainWindow(&main);
    QPointer<FeatureWindow> instance;
    FeatureWindow* window = FeatureWindowInstance(instance);
    EXPECT_EQ(FeatureWindowInstance(instance), window);  // single instance
    int unloads = 0;
    window->Form_Unload = [&] { ++unloads; };
    window->ShowOverMainWindow();
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(FeatureWindow::OpenCount(), 1);
    bool closedDuringExchange = true;
    RunCoderOperation(window, CoderOp::Read, [&] { closedDuringExchange = window->close(); });
    EXPECT_FALSE(closedDuringExchange);
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(FeatureWindow::OpenCount(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(instance);  // closing destroyed the controls; the next opening builds them anew
    // A window's own variables outlive it.
    KeptState<int>() = 7;
    EXPECT_EQ(KeptState<int>(), 7);
    SetMainWindow(nullptr);
    ReleaseConfigData();
}

}  // namespace
