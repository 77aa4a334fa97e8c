// The editors of the station and network windows against their fields' rules: what a box or cell
// takes, what it refuses (by name, or a key dropped with a beep), and that what it shows is what
// Send puts on the line.
#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FieldEditorHarness.h"
#include "NetworkTestSupport.h"
#include "StationFixture.h"
#include "link/LinkCodes.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/Records.h"
#include "records/FieldRules.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/RefusedEntry.h"
#include "windows/network/EonLiForm.h"
#include "windows/network/EonLiTabSupport.h"
#include "windows/network/TdcIhForm.h"
#include "windows/station/CtTpDiPiForm.h"

namespace {

using editorharness::Chars;
using editorharness::Control;
using editorharness::Hooks;
using editorharness::Row;

// The characters [at, at + n) of the last frame with the command `code`; empty when none went out.
std::string LastFrameField(const std::vector<Bytes>& frames, uint8_t code, std::size_t at, std::size_t n) {
    for (auto f = frames.rbegin(); f != frames.rend(); ++f)
        if (f->size() > at + n && (*f)[1] == code) return std::string(f->begin() + long(at), f->begin() + long(at + n));
    return {};
}

// A control of a tab: the tab put in front by a click on its label, then the control clicked (a
// box) or its row's label cell clicked and the arrows moved to the field's column (a grid cell,
// no editor open).
void ShowTab(QTabWidget* tabs, int tab) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents();
}
Control ClickBox(QTabWidget* tabs, int tab, QLineEdit* box) {
    ShowTab(tabs, tab);
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::processEvents();
    return Control{box};
}
Control ReachCell(QTabWidget* tabs, int tab, UnboundGrid* grid, int col) {
    ShowTab(tabs, tab);
    const QRect label = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, label.center());
    for (int c = 0; c < col; ++c) QTest::keyClick(grid, Qt::Key_Right);
    QApplication::processEvents();
    return Control{nullptr, nullptr, grid};
}
// The Send button clicked as the operator clicks it; the field's characters in the frame.
std::string SendAndRead(QPushButton* send, std::vector<Bytes>& frames, uint8_t code, std::size_t at, std::size_t n) {
    frames.clear();
    QTest::mouseClick(send, Qt::LeftButton);
    QApplication::processEvents();
    return LastFrameField(frames, code, at, n);
}

// One row of a window's table: the row, how its control is reached, and its Send (none: no
// Send of its own).
template <class Form>
struct EditorCase {
    Row row;
    std::function<Control(Form*)> reach;
    std::function<std::string(Form*)> send;
};

template <class Form>
void CheckAll(Form* form, const std::vector<EditorCase<Form>>& cases, RecordingDialogs& dialogs) {
    for (const EditorCase<Form>& c : cases) {
        Hooks hooks;
        hooks.reach = [&] { return c.reach(form); };
        if (c.send) hooks.send = [&] { return c.send(form); };
        editorharness::Check(c.row, hooks, dialogs);
        // A row left refused (a failure above) must not hold the next row's control.
        for (QWidget* w : form->template findChildren<QWidget*>()) ReleaseRefusedEntry(w);
    }
}

// A window opened as the main window's button opens it, in front; nullptr when it did not open.
template <class Form>
Form* OpenInFront(NetworkBench& net, const char* name, Form* (*openForm)()) {
    Form* form = OpenThroughMainWindow(net, name, openForm);
    if (!form) return nullptr;
    form->activateWindow();
    QApplication::setActiveWindow(form);
    return form;
}

// ---- the identification and clock window ----------------------------------------------------

struct StationEditors : StationFixture {};

TEST_F(StationEditors, EveryBoxTakesWhatItsFieldTakes) {
    TheCtTpDiPiState() = CtTpDiPiState{};
    TheConfigData->SetDatePsn(8);
    TheConfigData->SetHourPsn(9);
    ASSERT_TRUE(OpenRegisteredWindow("CtTpDiPiForm"));
    CtTpDiPiForm* form = CtTpDiPiForm::Current();
    ASSERT_TRUE(form);
    form->activateWindow();
    QApplication::setActiveWindow(form);
    using F = CtTpDiPiForm;
    auto& sent = frames();
    const std::vector<EditorCase<F>> cases = {
        // The clock frame: yymmdd, weekday, hhmm, then the Date PSN and the Hour PSN, two digits each.
        {{"CT - TP - DI - PI", "Clock Time", "datePsnEdit", Chars::Digits, 2, "CT Date PSN", "15"},
         [](F* f) { return ClickBox(f->tabWidget, 0, f->datePsnEdit); },
         [&](F* f) { return SendAndRead(f->clockSendButton, sent, command::Ct, 14, 2); }},
        {{"CT - TP - DI - PI", "Clock Time", "hourPsnEdit", Chars::Digits, 2, "CT Hour PSN", "16"},
         [](F* f) { return ClickBox(f->tabWidget, 0, f->hourPsnEdit); },
         [&](F* f) { return SendAndRead(f->clockSendButton, sent, command::Ct, 16, 2); }},
        // The PI: four hexadecimal digits (country code, coverage, programme number).
        {{"CT - TP - DI - PI", "PI-ECC-LIC", "piEdit", Chars::Hex, 4, "Station PI", "5A01"},
         [](F* f) { return ClickBox(f->tabWidget, 1, f->piEdit); },
         [&](F* f) { return SendAndRead(f->piSendButton, sent, command::Pi, 3, 4); }},
    };
    CheckAll(form, cases, bench->platform.dialogs);
}

// ---- the other-network window ------------------------------------------------------------------

TEST(NetworkEditors, EonAndLiBoxesTakeWhatTheirFieldsTake) {
    NetworkBench net;
    TheEonData->SetCurrentList(1);
    EonLiForm* form = OpenInFront(net, "EonLiForm", &OpenEonLiForm);
    ASSERT_TRUE(form);
    using F = EonLiForm;
    auto& sent = net.coder().frames;
    const std::vector<EditorCase<F>> cases = {
        // The EON entry: the name as 8 characters from byte 3, the PIN as 4 hexadecimal digits
        // from byte 15, the PI as 4 from byte 43.
        {{"EON - LI", "EON", "eonPsnEdit", Chars::Text, 8, "EON network 1 name", "RADIO \xC3\x84\xC3\x96"},
         [](F* f) { return ClickBox(f->tabWidget, F::EonTab, f->eonPsnEdit); },
         [&](F* f) { return SendAndRead(f->eonSendOneButton, sent, command::Eon, 3, 8); }},
        {{"EON - LI", "EON", "eonPiEdit", Chars::Hex, 4, "EON network 1 PI", "C201"},
         [](F* f) { return ClickBox(f->tabWidget, F::EonTab, f->eonPiEdit); },
         [&](F* f) { return SendAndRead(f->eonSendOneButton, sent, command::Eon, 43, 4); }},
        {{"EON - LI", "EON", "eonPinEdit", Chars::Hex, 4, "EON network 1 PIN", "1234"},
         [](F* f) { return ClickBox(f->tabWidget, F::EonTab, f->eonPinEdit); },
         [&](F* f) { return SendAndRead(f->eonSendOneButton, sent, command::Eon, 15, 4); }},
        // The frequency boxes show MHz: at most seven characters ("107.975"), digits and a point;
        // the value is kept as its channel.
        {{"EON - LI", "EON", "eonAfAEdits 0", Chars::Shown, 7, "EON network 1 method A frequency 0", "107.900",
          "107.9"},
         [](F* f) { return ClickBox(f->tabWidget, F::EonTab, f->eonAfAEdits[0]); }, nullptr},
        {{"EON - LI", "EON", "eonAfBEdits 0", Chars::Shown, 7, "EON network 1 method B frequency 0", "098.500",
          "098.5"},
         [](F* f) { return ClickBox(f->tabWidget, F::EonTab, f->eonAfBEdits[0]); }, nullptr},
        // The LI frame: the linkage set number as 3 hexadecimal digits from byte 6.
        {{"EON - LI", "LI", "liLsnEdit", Chars::Hex, 3, "LI linkage set number", "ABC"},
         [](F* f) { return ClickBox(f->tabWidget, F::LiTab, f->liLsnEdit); },
         [&](F* f) { return SendAndRead(f->liSendButton, sent, command::Li, 6, 3); }},
    };
    CheckAll(form, cases, net.bench.platform.dialogs);
    form->ShowEonList();
    CloseWindow(form, &OpenEonLiForm);
}

// ---- the data-channel window --------------------------------------------------------------------

TEST(NetworkEditors, TdcAndTmcCellsTakeWhatTheirFieldsTake) {
    NetworkBench net(false, [](const std::string& file) { profile::Write(file, "RDS Setup", "TMC Enable", "On"); });
    TheTdcIhState() = {};
    TdcIhForm* form = OpenInFront(net, "TdcIhForm", &OpenTdcIhForm);
    ASSERT_TRUE(form);
    using F = TdcIhForm;
    auto& sent = net.coder().frames;
    auto tdcSend = [&](std::size_t at, std::size_t n) {
        return [&sent, at, n](F* f) { return SendAndRead(f->tdcSendOneButton, sent, command::Tdc, at, n); };
    };
    auto tmcSend = [&](std::size_t at, std::size_t n) {
        return [&sent, at, n](F* f) { return SendAndRead(f->tmcSendOneButton, sent, command::Tmc, at, n); };
    };
    // The cells' refusals name the row by its label cell and the field.
    const std::vector<EditorCase<F>> cases = {
        // A sub-channel: the address as 3 hexadecimal digits from byte 4, the 20 command bits as 5
        // hexadecimal digits from byte 7.
        {{"TDC - IH - TMC", "TDC", "tdc0Grid 1", Chars::Hex, 3, "00 address", "ABC"},
         [](F* f) { return ReachCell(f->tabWidget, F::TdcTab, f->tdc0Grid, 1); }, tdcSend(4, 3)},
        {{"TDC - IH - TMC", "TDC", "tdc0Grid 2", Chars::Text, 20, "00 command", "11111111111111111111", nullptr,
          "FFFFF"},
         [](F* f) { return ReachCell(f->tabWidget, F::TdcTab, f->tdc0Grid, 2); }, tdcSend(7, 5)},
        // A channel: the 32 command bits as 8 hexadecimal digits from byte 4.
        {{"TDC - IH - TMC", "TDC", "tdcGrid 1", Chars::Text, 32, "01 command", "11111111111111111111111111111111",
          nullptr, "FFFFFFFF"},
         [](F* f) { return ReachCell(f->tabWidget, F::TdcTab, f->tdcGrid, 1); }, tdcSend(4, 8)},
        // A TMC message, each number in hexadecimal digits: the events 3 from byte 3, the location
        // 4 from byte 6, the extent 1 at byte 11, the duration 1 at 13, the repetition 1 at 14.
        {{"TDC - IH - TMC", "TMC", "tmcGrid 1", Chars::Digits, 5, "00 location", "65535", nullptr, "FFFF"},
         [](F* f) { return ReachCell(f->tabWidget, F::TmcTab, f->tmcGrid, 1); }, tmcSend(6, 4)},
        {{"TDC - IH - TMC", "TMC", "tmcGrid 2", Chars::Digits, 4, "00 event", "2047", nullptr, "7FF"},
         [](F* f) { return ReachCell(f->tabWidget, F::TmcTab, f->tmcGrid, 2); }, tmcSend(3, 3)},
        {{"TDC - IH - TMC", "TMC", "tmcGrid 3", Chars::Digits, 1, "00 duration", "7", nullptr, "7"},
         [](F* f) { return ReachCell(f->tabWidget, F::TmcTab, f->tmcGrid, 3); }, tmcSend(13, 1)},
        {{"TDC - IH - TMC", "TMC", "tmcGrid 5", Chars::Digits, 1, "00 extent", "7", nullptr, "7"},
         [](F* f) { return ReachCell(f->tabWidget, F::TmcTab, f->tmcGrid, 5); }, tmcSend(11, 1)},
        {{"TDC - IH - TMC", "TMC", "tmcGrid 7", Chars::Digits, 2, "00 repetition", "15", nullptr, "F"},
         [](F* f) { return ReachCell(f->tabWidget, F::TmcTab, f->tmcGrid, 7); }, tmcSend(14, 1)},
    };
    CheckAll(form, cases, net.bench.platform.dialogs);
    CloseWindow(form, &OpenTdcIhForm);
}

// The IH page takes line breaks, so it has a check of its own beside the table: a key outside the
// code page and Ctrl+I (a TAB) are dropped with a beep; a paste holding a control character or a
// character outside the code page, and a paste beyond the page's 2048 characters, are refused
// whole and named; what Send Selected puts on the line is what the box shows.
TEST(NetworkEditors, TheIhPageTakesOnlyWhatTheLineCarries) {
    NetworkBench net;
    TheTdcIhState() = {};
    TheIhData->SetPage(0, "PAGE");
    TdcIhForm* form = OpenInFront(net, "TdcIhForm", &OpenTdcIhForm);
    ASSERT_TRUE(form);
    ShowTab(form->tabWidget, TdcIhForm::IhTab);
    QPlainTextEdit* box = form->ihPageText;
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    box->moveCursor(QTextCursor::Start);
    box->moveCursor(QTextCursor::Right, QTextCursor::MoveAnchor);
    for (int i = 1; i < 4; ++i) box->moveCursor(QTextCursor::Right);
    auto& dialogs = net.bench.platform.dialogs;
    const std::string page = TheIhData->Page(0);
    {
        SCOPED_TRACE("keys");
        const int beeps = dialogs.beeps;
        editorharness::Key(box, 0x3A9, Qt::NoModifier, QString(QChar(0x3A9)));
        editorharness::CtrlI(box);
        EXPECT_EQ(dialogs.beeps, beeps + 2);
        EXPECT_EQ(TheIhData->Page(0), page);
    }
    // Each refusal names the characters the page does not take, and what it takes.
    const std::string takes =
        "at most 2048 characters of the Windows-1252 code page, line breaks but no other control characters; "
        "nothing was taken.";
    const struct {
        QString paste;
        std::string said;
    } pastes[] = {
        {QStringLiteral("a\tb"), "IH page 00 page pasted: the field does not take <TAB>; it takes " + takes},
        {QStringLiteral("a") + QChar(0x3A9), "IH page 00 page pasted: the field does not take <U+03A9>; it takes " + takes},
        {QStringLiteral("a\x7F"), "IH page 00 page pasted: the field does not take <DEL>; it takes " + takes},
        {QString(2049, QLatin1Char('x')), "IH page 00 page pasted: the field takes " + takes},
    };
    for (const auto& paste : pastes) {
        for (editorharness::Way way : {editorharness::Way::CtrlV, editorharness::Way::ContextMenu,
                                       editorharness::Way::Drop, editorharness::Way::InputMethod}) {
            SCOPED_TRACE(fieldeditor::MessageForm(paste.paste.left(8)) + " by " + editorharness::NameOf(way));
            net.messages().clear();
            ASSERT_TRUE(editorharness::Enter(way, box, paste.paste));
            ASSERT_EQ(net.messages().size(), 1u);
            EXPECT_EQ(net.messages()[0].text, paste.said);
            EXPECT_EQ(TheIhData->Page(0), page);
            // Undo after the refusal brings back nothing the page refused.
            editorharness::Key(box, Qt::Key_Z, Qt::ControlModifier, QString());
            EXPECT_EQ(TheIhData->Page(0), page);
        }
    }
    // A refused paste over a selection leaves the selected text where it was.
    {
        box->selectAll();
        net.messages().clear();
        editorharness::Paste(box, QStringLiteral("a\tb"));
        EXPECT_EQ(net.messages().size(), 1u);
        EXPECT_EQ(TheIhData->Page(0), page);
        EXPECT_EQ(box->toPlainText().left(4), QStringLiteral("PAGE"));
        box->moveCursor(QTextCursor::Start);
        for (int i = 0; i < 4; ++i) box->moveCursor(QTextCursor::Right);
    }
    // Taken: a line break and a character of the code page; Send Selected carries the page's
    // bytes as the box shows them (the line break as CR LF).
    net.messages().clear();
    editorharness::Paste(box, QStringLiteral("\n\u00C9"));
    EXPECT_TRUE(net.messages().empty());
    EXPECT_EQ(box->toPlainText().left(6), QStringLiteral("PAGE\n\u00C9"));
    QTest::mouseClick(form->ihPageChecks[0], Qt::LeftButton);
    net.coder().frames.clear();
    QTest::mouseClick(form->ihSendSelectedButton, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(net.coder().frames.empty());
    const Bytes& first = net.coder().frames[0];
    ASSERT_GT(first.size(), 13u);
    EXPECT_EQ(std::string(first.begin() + 6, first.begin() + 13), "PAGE\r\n\xC9");
    CloseWindow(form, &OpenTdcIhForm);
}

// Every box of the station and network windows that the operator can type into is its field's
// editor, so a box added later without one fails here. The page file's name box is no field of
// the coder's (the file system's name, judged when it is left) and the IH page has its own editor
// (above); the calendar's year box is the calendar's.
std::vector<std::string> BoxesWithoutEditor(QWidget* window) {
    std::vector<std::string> out;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (box->isReadOnly() || box->objectName() == "ihFileNameEdit") continue;
        bool calendar = false;
        for (QWidget* w = box; w && w != window; w = w->parentWidget()) calendar = calendar || qobject_cast<QCalendarWidget*>(w);
        if (calendar || fieldeditor::FieldEditor::Of(box)) continue;
        const QWidget* named = box->objectName().isEmpty() && box->parentWidget() ? box->parentWidget() : box;
        out.push_back(named->objectName().toStdString() + " (" + box->toolTip().toStdString() + ")");
    }
    return out;
}

TEST_F(StationEditors, EveryTypedBoxOfTheStationWindowsIsAnEditor) {
    TheGroupsData.reset();
    start(false, {{"Groups Enable", "On"}, {"Groups B Enable", "On"}});
    TheGroupsData = std::make_unique<GroupsData>();
    for (const char* name : {"CtTpDiPiForm", "TaPtyMsForm", "EditGroupsForm"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(OpenRegisteredWindow(name));
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == name) window = w;
        ASSERT_TRUE(window);
        EXPECT_EQ(BoxesWithoutEditor(window), std::vector<std::string>{});
        closeWindows();
    }
    TheGroupsData.reset();
}

TEST(NetworkEditors, EveryTypedBoxOfTheNetworkWindowsIsAnEditor) {
    NetworkBench net;
    EonLiForm* eon = OpenInFront(net, "EonLiForm", &OpenEonLiForm);
    ASSERT_TRUE(eon);
    EXPECT_EQ(BoxesWithoutEditor(eon), std::vector<std::string>{});
    CloseWindow(eon, &OpenEonLiForm);
    TdcIhForm* tdc = OpenInFront(net, "TdcIhForm", &OpenTdcIhForm);
    ASSERT_TRUE(tdc);
    EXPECT_EQ(BoxesWithoutEditor(tdc), std::vector<std::string>{});
    CloseWindow(tdc, &OpenTdcIhForm);
}

}  // namespace
