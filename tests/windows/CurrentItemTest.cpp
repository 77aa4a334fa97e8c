// Every window with Send One (Send Selected) and Read One: the operator changes or picks an item
// in each way the window offers (typing into a grid reached with Tab and the arrow keys, a click
// and typing, a spinner's arrow, the mouse wheel, a key on a spinner or a box), then reaches Send
// One with the mouse or with the keyboard alone (Tab until the button has the focus, then Space;
// from the item just changed a few Tabs reach it). The item changed is the one that goes out, the
// one Read One (reached the same way) asks for, and the one the window shows as current; after
// Send One the keyboard goes on from the button. The focus passing over other items on its way
// (every grid cell, every later group or box) picks none of them.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>

#include "link/LinkCodes.h"
#include "windows/ConnectionBench.h"
#include "windows/common/CurrentItem.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/Spinner.h"
#include "windows/common/UnboundGrid.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/TdcIhForm.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/station/EditGroupsForm.h"
#include "NetworkTestSupport.h"
#include "OperatorInput.h"
#include "WindowsLeft.h"

namespace {

// The cell (row, col) reached as the operator reaches it: with a click, or with the keyboard
// alone (the focus brought by Tab, which picks no row, then the arrow keys from the first cell);
// then `text` typed and Return.
void TypeIntoCell(UnboundGrid* grid, int row, int col, const char* text, bool click) {
    const QModelIndex cell = grid->model()->index(row, col);
    if (click) {
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    } else {
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < row; ++r) QTest::keyClick(grid, Qt::Key_Down);
        for (int c = grid->currentIndex().column(); c < col; ++c) QTest::keyClick(grid, Qt::Key_Right);
    }
    for (const char* p = text; *p; ++p) QTest::keyClick(GridKeyTarget(grid), *p);
    QTest::keyClick(GridKeyTarget(grid), Qt::Key_Return);
    QApplication::processEvents();
}

// A control reached with Tab (which picks nothing), then a key pressed in it.
void KeyIn(QWidget* control, Qt::Key key) {
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, key);
    QApplication::processEvents();
}

// Tab until `button` has the focus, then Space: the button pressed with the keyboard alone.
// Returns the number of Tab presses.
int PressWithKeyboard(QWidget* window, QPushButton* button) {
    int tabs = 0;
    for (; tabs < 400 && QApplication::focusWidget() != button; ++tabs) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != window) break;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), button) << "Tab does not reach " << button->objectName().toStdString();
    QTest::keyClick(button, Qt::Key_Space);
    QApplication::processEvents();
    return tabs;
}

struct Case {
    const char* name;
    QPushButton* MainForm::*opens;
    int tab;  // the tab put in front, -1 for a window without tabs
    std::function<void(FeatureWindow*)> change;
    std::function<QPushButton*(FeatureWindow*)> sendOne;
    std::function<QPushButton*(FeatureWindow*)> readOne;  // nullptr where the window has none
    uint8_t code, sub;        // of the item's frame
    std::string carries;      // a text the sent frame carries ("" where it is coded)
    std::function<bool(FeatureWindow*)> shownAsCurrent;
    // Where the change leaves the keyboard in the item: the most Tab presses from there to Send
    // One (0 where the change leaves the focus elsewhere).
    int tabs = 0;
};

template <class F>
F* As(FeatureWindow* w) {
    return qobject_cast<F*>(w);
}
EditGroupsForm* Groups(FeatureWindow* w) { return As<EditGroupsForm>(w); }
PsnRtPinAfForm* Psn(FeatureWindow* w) { return As<PsnRtPinAfForm>(w); }
TdcIhForm* Tdc(FeatureWindow* w) { return As<TdcIhForm>(w); }
EonLiForm* Eon(FeatureWindow* w) { return As<EonLiForm>(w); }

// Group g's repetition box is drawn as current, and no other group's.
bool GroupShown(FeatureWindow* w, int g) {
    for (int k = 0; k < EditGroupsForm::Groups; ++k)
        if (ShownAsCurrent(Groups(w)->repetitionEdits[k]) != (k == g)) return false;
    return true;
}
// Of the two TDC grids, `grid` is drawn as current (its label and its row `row`), the other not.
bool TdcShown(FeatureWindow* w, bool subChannels, int row) {
    TdcIhForm* f = Tdc(w);
    UnboundGrid* grid = subChannels ? f->tdc0Grid : f->tdcGrid;
    UnboundGrid* other = subChannels ? f->tdcGrid : f->tdc0Grid;
    return ShownAsCurrent(subChannels ? f->tdc0Label : f->tdcLabel) &&
           !ShownAsCurrent(subChannels ? f->tdcLabel : f->tdc0Label) &&
           grid->ShownCurrentBookmark() == QString::number(row) && other->ShownCurrentBookmark().isEmpty();
}

std::vector<Case> Cases() {
    const auto groupsSend = [](FeatureWindow* w) { return Groups(w)->sendOneButton; };
    const auto groupsRead = [](FeatureWindow* w) { return Groups(w)->readOneButton; };
    const auto rtSend = [](FeatureWindow* w) { return Psn(w)->rtSendOneButton; };
    const auto rtRead = [](FeatureWindow* w) { return Psn(w)->rtReadButton; };
    const auto rtShown = [](FeatureWindow* w) { return Psn(w)->rtGrid->ShownCurrentBookmark() == "1"; };
    const auto psnSend = [](FeatureWindow* w) { return Psn(w)->psnSendOneButton; };
    const auto psnRead = [](FeatureWindow* w) { return Psn(w)->psnReadOneButton; };
    const auto psnShown = [](FeatureWindow* w) { return Psn(w)->psnGrid->ShownCurrentBookmark() == "1"; };
    const auto pinSend = [](FeatureWindow* w) { return Psn(w)->pinSendOneButton; };
    const auto pinRead = [](FeatureWindow* w) { return Psn(w)->pinReadButton; };
    const auto pinShown = [](FeatureWindow* w) { return Psn(w)->pinGrid->ShownCurrentBookmark() == "0"; };
    const auto afBSend = [](FeatureWindow* w) { return Psn(w)->afBSendOneButton; };
    const auto afBRead = [](FeatureWindow* w) { return Psn(w)->afBReadButton; };
    const auto afBShown = [](FeatureWindow* w) { return Psn(w)->afBListEdit->text() == "01"; };
    const auto tdcSend = [](FeatureWindow* w) { return Tdc(w)->tdcSendOneButton; };
    const auto tdcRead = [](FeatureWindow* w) { return Tdc(w)->tdcReadOneButton; };
    const auto tmcSend = [](FeatureWindow* w) { return Tdc(w)->tmcSendOneButton; };
    const auto tmcRead = [](FeatureWindow* w) { return Tdc(w)->tmcReadOneButton; };
    const auto tmcShown = [](FeatureWindow* w) { return Tdc(w)->tmcGrid->ShownCurrentBookmark() == "0"; };
    const auto ihSend = [](FeatureWindow* w) { return Tdc(w)->ihSendSelectedButton; };
    const auto ihRead = [](FeatureWindow* w) { return Tdc(w)->ihReadSelectedButton; };
    const auto ihShown = [](FeatureWindow* w) { return Tdc(w)->ihPageChecks[1]->isChecked(); };
    const auto eonSend = [](FeatureWindow* w) { return Eon(w)->eonSendOneButton; };
    const auto eonRead = [](FeatureWindow* w) { return Eon(w)->eonReadOneButton; };
    const auto eonShown = [](FeatureWindow* w) { return Eon(w)->eonListEdit->text() == "1"; };
    const auto taEonSend = [](FeatureWindow* w) { return Eon(w)->taEonSendOneButton; };
    const auto taEonRead = [](FeatureWindow* w) { return Eon(w)->taEonReadOneButton; };
    const auto taEonShown = [](FeatureWindow* w) {
        for (int k = 0; k < EonLiForm::TaEonBoxes; ++k)
            if (ShownAsCurrent(Eon(w)->taEonLabels[k]) != (k == 3)) return false;
        return true;
    };
    // EON entry 1 shown by its spinner, then its name typed into the box reached with Tab.
    const auto eonName = [](const std::function<void(Spinner*)>& step) {
        return [step](FeatureWindow* w) {
            step(Eon(w)->eonListSpinner);
            Eon(w)->eonPsnEdit->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(Eon(w)->eonPsnEdit, "NEWS");
        };
    };
    return {
        {"EDIT GROUPS: one notch of the wheel over 7A's spinner", &MainForm::editGroupsButton, -1,
         [](FeatureWindow* w) { TurnWheel(Groups(w)->repetitionSpinners[7], true); }, groupsSend, groupsRead,
         command::GroupEnable, 7, "0001", [](FeatureWindow* w) { return GroupShown(w, 7); }},
        {"EDIT GROUPS: a click on 9A's arrow", &MainForm::editGroupsButton, -1,
         [](FeatureWindow* w) { ClickUpperArrow(Groups(w)->repetitionSpinners[9]); }, groupsSend, groupsRead,
         command::GroupEnable, 9, "0001", [](FeatureWindow* w) { return GroupShown(w, 9); }},
        {"EDIT GROUPS: Up on 5A's spinner", &MainForm::editGroupsButton, -1,
         [](FeatureWindow* w) { KeyIn(Groups(w)->repetitionSpinners[5], Qt::Key_Up); }, groupsSend, groupsRead,
         command::GroupEnable, 5, "0001", [](FeatureWindow* w) { return GroupShown(w, 5); }, 1},
        {"EDIT GROUPS: Space on 3A's Active box", &MainForm::editGroupsButton, -1,
         [](FeatureWindow* w) { KeyIn(Groups(w)->activeButtons[3], Qt::Key_Space); }, groupsSend, groupsRead,
         command::GroupEnable, 3, "0100", [](FeatureWindow* w) { return GroupShown(w, 3); }, 2},
        {"RT: RT 01 typed, reached with the keyboard", &MainForm::psnRtPinAfButton, PsnRtPinAfForm::RtTab,
         [](FeatureWindow* w) { TypeIntoCell(Psn(w)->rtGrid, 1, 2, "NEWS AT NINE", false); }, rtSend, rtRead,
         command::Rt, 1, "NEWS AT NINE", rtShown, 3},
        {"RT: RT 01 clicked and typed", &MainForm::psnRtPinAfButton, PsnRtPinAfForm::RtTab,
         [](FeatureWindow* w) { TypeIntoCell(Psn(w)->rtGrid, 1, 2, "NEWS AT NINE", true); }, rtSend, rtRead,
         command::Rt, 1, "NEWS AT NINE", rtShown, 3},
        {"PSN: name 01 typed, reached with the keyboard", &MainForm::psnRtPinAfButton, PsnRtPinAfForm::PsnTab,
         [](FeatureWindow* w) { TypeIntoCell(Psn(w)->psnGrid, 1, 2, "NEWSNAME", false); }, psnSend, psnRead,
         command::Psn, 1, "NEWSNAME", psnShown, 3},
        {"PSN: name 01 clicked and typed", &MainForm::psnRtPinAfButton, PsnRtPinAfForm::PsnTab,
         [](FeatureWindow* w) { TypeIntoCell(Psn(w)->psnGrid, 1, 2, "NEWSNAME", true); }, psnSend, psnRead,
         command::Psn, 1, "NEWSNAME", psnShown, 3},
        {"PIN: entry 00's day typed, reached with the keyboard", &MainForm::psnRtPinAfButton, PsnRtPinAfForm::PinTab,
         [](FeatureWindow* w) { TypeIntoCell(Psn(w)->pinGrid, 0, 1, "12", false); }, pinSend, pinRead, command::Pin,
         0, "", pinShown, 4},
        {"PIN: entry 00's day clicked and typed", &MainForm::psnRtPinAfButton, PsnRtPinAfForm::PinTab,
         [](FeatureWindow* w) { TypeIntoCell(Psn(w)->pinGrid, 0, 1, "12", true); }, pinSend, pinRead, command::Pin, 0,
         "", pinShown, 4},
        {"AF method B: list 01 by the wheel", &MainForm::psnRtPinAfButton, PsnRtPinAfForm::AfBTab,
         [](FeatureWindow* w) { TurnWheel(Psn(w)->afBListSpinner, true); }, afBSend, afBRead, command::Af, 1, "",
         afBShown},
        {"AF method B: list 01 by the spinner's arrow", &MainForm::psnRtPinAfButton, PsnRtPinAfForm::AfBTab,
         [](FeatureWindow* w) { ClickUpperArrow(Psn(w)->afBListSpinner); }, afBSend, afBRead, command::Af, 1, "",
         afBShown},
        {"TDC: sub-channel 05's address typed, reached with the keyboard", &MainForm::tdcIhButton, TdcIhForm::TdcTab,
         [](FeatureWindow* w) { TypeIntoCell(Tdc(w)->tdc0Grid, 5, 1, "ABC", false); }, tdcSend, tdcRead, command::Tdc,
         36, "", [](FeatureWindow* w) { return TdcShown(w, true, 5); }, 3},
        {"TDC: sub-channel 05's address clicked and typed", &MainForm::tdcIhButton, TdcIhForm::TdcTab,
         [](FeatureWindow* w) { TypeIntoCell(Tdc(w)->tdc0Grid, 5, 1, "ABC", true); }, tdcSend, tdcRead, command::Tdc,
         36, "", [](FeatureWindow* w) { return TdcShown(w, true, 5); }, 3},
        {"TDC: channel 04 clicked", &MainForm::tdcIhButton, TdcIhForm::TdcTab,
         [](FeatureWindow* w) {
             UnboundGrid* grid = Tdc(w)->tdcGrid;
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, 1)).center());
         },
         tdcSend, tdcRead, command::Tdc, 4, "", [](FeatureWindow* w) { return TdcShown(w, false, 3); }, 3},
        {"TMC: message 00's location typed, reached with the keyboard", &MainForm::tdcIhButton, TdcIhForm::TmcTab,
         [](FeatureWindow* w) { TypeIntoCell(Tdc(w)->tmcGrid, 0, 1, "123", false); }, tmcSend, tmcRead, command::Tmc,
         0, "", tmcShown, 3},
        {"TMC: message 00's location clicked and typed", &MainForm::tdcIhButton, TdcIhForm::TmcTab,
         [](FeatureWindow* w) { TypeIntoCell(Tdc(w)->tmcGrid, 0, 1, "123", true); }, tmcSend, tmcRead, command::Tmc, 0,
         "", tmcShown, 3},
        {"IH: page 01 checked with a click", &MainForm::tdcIhButton, TdcIhForm::IhTab,
         [](FeatureWindow* w) { QTest::mouseClick(Tdc(w)->ihPageChecks[1], Qt::LeftButton); }, ihSend, ihRead,
         command::Ih, 0, "001", ihShown},
        {"IH: page 01 checked with Space", &MainForm::tdcIhButton, TdcIhForm::IhTab,
         [](FeatureWindow* w) { KeyIn(Tdc(w)->ihPageChecks[1], Qt::Key_Space); }, ihSend, ihRead, command::Ih, 0,
         "001", ihShown},
        {"EON: entry 1 by the wheel, its name typed", &MainForm::eonLiButton, EonLiForm::EonTab,
         eonName([](Spinner* s) { TurnWheel(s, true); }), eonSend, eonRead, command::Eon, 1, "NEWS", eonShown},
        {"EON: entry 1 by the spinner's arrow, its name typed", &MainForm::eonLiButton, EonLiForm::EonTab,
         eonName([](Spinner* s) { ClickUpperArrow(s); }), eonSend, eonRead, command::Eon, 1, "NEWS", eonShown},
        {"TA EON: network 3 clicked", &MainForm::eonLiButton, EonLiForm::TaEonTab,
         [](FeatureWindow* w) { QTest::mouseClick(Eon(w)->taEonChecks[3], Qt::LeftButton); }, taEonSend, taEonRead,
         command::EonTa, 3, "1", taEonShown, 3},
        {"TA EON: network 3 switched with Space", &MainForm::eonLiButton, EonLiForm::TaEonTab,
         [](FeatureWindow* w) { KeyIn(Eon(w)->taEonChecks[3], Qt::Key_Space); }, taEonSend, taEonRead,
         command::EonTa, 3, "1", taEonShown, 3},
    };
}

struct CurrentItemTest : ConnectionBench {
    void start() {
        config("RDS Setup", "Groups Enable", "On");
        config("RDS Setup", "Groups B Enable", "On");
        config("RDS Setup", "PSN Pages Enable", "Off");
        config("RDS Setup", "AF Method A", "Off");
        config("RDS Setup", "TMC Enable", "On");
        // Ten other networks, so that every TA EON box is in use.
        coder.replyTo(Request(command::EonCount, 0), Frame(command::EonCount, 0, "0A"));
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
    // One case, with Send One reached by the mouse or by the keyboard alone.
    void tryCase(const Case& c, bool keyboard) {
        // The records as the file gives them, for every case.
        CloseFeatureWindows();
        main.reset();
        ReleaseRecords();
        start();
        FeatureWindow* window = open(c);
        ASSERT_TRUE(window);
        c.change(window);
        QPushButton* send = c.sendOne(window);
        if (keyboard) {
            const int tabs = PressWithKeyboard(window, send);
            if (c.tabs > 0) {
                EXPECT_LE(tabs, c.tabs) << "Tab from the item passes other controls before Send One";
            }
        } else {
            QTest::mouseClick(send, Qt::LeftButton);
        }
        const Bytes* sent = firstFrameOf(c.code);
        ASSERT_TRUE(sent) << "nothing went out";
        EXPECT_EQ(int((*sent)[2]), int(c.sub)) << "another item went out";
        const std::string payload(sent->begin() + 3, sent->end() - 2);
        EXPECT_NE(payload.find(c.carries), std::string::npos) << "the frame carries " << payload;
        EXPECT_TRUE(c.shownAsCurrent(window)) << "the item is not shown as the current one";
        // The keyboard goes on from Send One, and Read One asks for the same item.
        if (keyboard) {
            EXPECT_EQ(QApplication::focusWidget(), send) << "the focus left Send One";
        }
        clearRecorded();
        if (keyboard)
            PressWithKeyboard(window, c.readOne(window));
        else
            QTest::mouseClick(c.readOne(window), Qt::LeftButton);
        const Bytes* read = firstFrameOf(c.code);
        ASSERT_TRUE(read) << "nothing was read";
        EXPECT_EQ(int((*read)[2]), int(c.sub)) << "another item was read";
        clearRecorded();
        EXPECT_TRUE(window->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

TEST_F(CurrentItemTest, SendOneAndReadOneActOnTheItemChangedAndTheWindowShowsIt) {
    for (const Case& c : Cases()) {
        for (const bool keyboard : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (keyboard ? ", Send One with the keyboard" : ", Send One with the mouse"));
            tryCase(c, keyboard);
        }
    }
}

// The keys that only move on pick nothing: with item 0 picked by a click, each key pressed in
// item 1's box (reached with Tab) either leaves item 0 current or makes item 1 current.
TEST(ItemChoiceKeys, KeysThatOnlyMoveOnPickNothing) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool picks;
    } rows[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false},
        {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, false},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier, false},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, false},
        {"a letter", Qt::Key_A, Qt::NoModifier, true},
        {"Up", Qt::Key_Up, Qt::NoModifier, true},
        {"PageDown", Qt::Key_PageDown, Qt::NoModifier, true},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        second->move(0, 40);
        ItemChoice choice(&window);
        choice.Add(0, {first});
        choice.Add(1, {second});
        window.show();
        QTest::mouseClick(first, Qt::LeftButton);
        ASSERT_EQ(choice.Current(), 0);
        second->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(choice.Current(), 0);
        QTest::keyClick(second, r.key, r.modifiers);
        EXPECT_EQ(choice.Current(), r.picks ? 1 : 0);
    }
}
