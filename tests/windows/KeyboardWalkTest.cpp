// Every window and every tab page walked with the keyboard alone, as an operator without a mouse
// does: Tab from the window's first focus until the focus comes back, then Shift+Tab the same
// way. Nothing is typed, so nothing may change: no box may keep the focus, refuse what the
// program itself put in it or beep, and no list may pick an entry because the focus came in.
// Also the commands right after such a walk or right after a window opened: WRITE Page writes
// the page's own file, Send One and Read work on the first row of a grid no one clicked, also a
// grid of one row.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "RefusedTabClick.h"
#include "WindowsLeft.h"
#include "link/LinkCodes.h"
#include "records/IhData.h"
#include "records/PtynData.h"
#include "windows/ConnectionBench.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/FileBrowser.h"
#include "windows/common/UnboundGrid.h"
#include "windows/network/TdcIhForm.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/station/CtTpDiPiForm.h"
#include "windows/common/Spinner.h"
#include "records/ConfigData.h"
#include "records/TmcData.h"

namespace {

namespace fs = std::filesystem;

// The control the keyboard is in: a grid's cell editor counts as the grid, and a group of
// options as one control (Tab stops at one of them, the arrows move between them).
QWidget* ControlOf(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<UnboundGrid*>(p)) return p;
    if (auto* option = qobject_cast<QRadioButton*>(w); option && option->autoExclusive())
        for (QRadioButton* first : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (first->autoExclusive()) return first;
    return w;
}

bool InsideGrid(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const UnboundGrid*>(p)) return true;
    return false;
}

std::string NameOf(const QWidget* w) {
    if (!w) return "(none)";
    const QString name = w->objectName();
    return (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name).toStdString();
}

// The controls of the window that take the focus by Tab now: shown, enabled, not a part of
// another control.
std::set<QWidget*> Reachable(QWidget* window) {
    std::set<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && !InsideGrid(w))
            out.insert(ControlOf(w));
    return out;
}

// What the window shows in its boxes, lists, check boxes and grids.
std::map<const QWidget*, QString> ShownValues(QWidget* window) {
    std::map<const QWidget*, QString> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* grid = qobject_cast<UnboundGrid*>(w)) {
            QString cells;
            const QAbstractItemModel* m = grid->model();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) cells += m->index(r, c).data().toString() + '|';
            out[w] = cells;
        } else if (InsideGrid(w)) {
            continue;  // a cell editor
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            out[w] = box->text();
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            out[w] = text->toPlainText();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            out[w] = QString::number(combo->currentIndex()) + ':' + combo->currentText();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
            out[w] = button->isChecked() ? "checked" : "unchecked";
        } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
            out[w] = QString::number(bar->value());
        } else if (auto* list = qobject_cast<QListWidget*>(w); list && list->currentItem() &&
                                                               list->currentItem()->isSelected()) {
            out[w] = list->currentItem()->text();
        }
    }
    return out;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Everything the program stores: the configuration file as Save writes it, where it is, the page
// texts (kept in their own files) and the programme type names (never saved).
std::string StoredValues() {
    ConfigData& c = *TheConfigData;
    c.SetIni();
    SaveRecords(SavedRecords(c.PsnPagesEnable()));
    std::string out = c.Drive() + "|" + c.Path() + "|" + c.File() + "\n" + FileBytes(c.Path() + "/" + c.File());
    for (int16_t p = 0; p < TheIhData->PagesCount(); ++p) out.append("\n").append(TheIhData->Page(p));
    for (int16_t pty = 0; pty < 32; ++pty) out.append("\n").append(ThePtynData->Ptyn(pty));
    return out;
}

// How many Tab presses may pass before the focus must be back: every control once, every grid
// cell once.
int WalkLimit(QWidget* window) {
    int limit = 16;
    for (QWidget* w : Reachable(window)) {
        ++limit;
        if (auto* grid = qobject_cast<UnboundGrid*>(w)) limit += grid->model()->rowCount() * grid->model()->columnCount();
    }
    return limit;
}

struct Round {
    std::set<QWidget*> reached;
    bool back = false;
    QWidget* last = nullptr;  // where the focus stayed when it did not come back
};

// Tab (or Shift+Tab) until the focus comes back into the control it started in.
Round WalkRound(QWidget* window, bool forward) {
    Round round;
    QWidget* start = ControlOf(QApplication::focusWidget());
    QWidget* before = start;
    const int limit = WalkLimit(window);
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) break;
        if (forward)
            QTest::keyClick(focus, Qt::Key_Tab);
        else
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        QWidget* now = ControlOf(QApplication::focusWidget());
        round.last = now;
        if (!now || now->window() != window) break;
        round.reached.insert(now);
        if (now == start && before != start) {
            round.back = true;
            break;
        }
        before = now;
    }
    return round;
}

void ClickEntry(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

std::string Names(const std::set<QWidget*>& controls) {
    std::string out;
    for (QWidget* w : controls) out += NameOf(w) + " ";
    return out;
}

}  // namespace

struct KeyboardWalkTest : ConnectionBench {
    // Puts the window in front with the keyboard in it, at the control the window chose.
    static void Activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window) {
            QTest::keyClick(window, Qt::Key_Tab);
            QApplication::processEvents();
        }
    }

    // The feature window a button of the main window opened.
    static FeatureWindow* OpenWith(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FeatureWindow*>(w); f && f->isVisible()) return f;
        return nullptr;
    }

    // The messages shown, each once with how often.
    std::string messagesSeen() const {
        std::map<std::string, int> seen;
        for (const auto& m : platform.dialogs.messages) ++seen[m.text];
        std::string out;
        for (const auto& [text, times] : seen) out += "[" + text + "] x" + std::to_string(times) + " ";
        return out;
    }

    // Both rounds over what the window shows now.
    void WalkPage(QWidget* window) {
        const std::set<QWidget*> reachable = Reachable(window);
        const auto shown = ShownValues(window);
        const Round forward = WalkRound(window, true);
        EXPECT_TRUE(forward.back) << "Tab stays at " << NameOf(forward.last) << "; " << messagesSeen();
        const Round backward = WalkRound(window, false);
        EXPECT_TRUE(backward.back) << "Shift+Tab stays at " << NameOf(backward.last) << "; " << messagesSeen();
        std::set<QWidget*> missedForward, missedBackward;
        for (QWidget* w : reachable) {
            if (!forward.reached.count(w)) missedForward.insert(w);
            if (!backward.reached.count(w)) missedBackward.insert(w);
        }
        EXPECT_TRUE(missedForward.empty()) << "not reached with Tab: " << Names(missedForward);
        EXPECT_TRUE(missedBackward.empty()) << "not reached with Shift+Tab: " << Names(missedBackward);
        const auto after = ShownValues(window);
        for (const auto& [w, value] : shown) {
            const auto now = after.find(w);
            if (now != after.end()) {
                EXPECT_EQ(now->second.toStdString(), value.toStdString()) << "shown by " << NameOf(w);
            }
        }
        EXPECT_TRUE(platform.dialogs.messages.empty()) << messagesSeen();
        EXPECT_EQ(platform.dialogs.beeps, 0);
        clearRecorded();
    }

    // The window that `button` opens, each tab page in a window of its own (a page that keeps
    // the focus must not hide the faults of the next): the page put in front with a click on its
    // tab, walked, and the window closed again. Nothing stored changes, nothing is said.
    void WalkWindowOf(QPushButton* button) {
        std::vector<int> pages{-1};
        if (FeatureWindow* window = OpenWith(button); window) {
            if (auto* tabs = window->findChild<QTabWidget*>()) {
                pages.clear();
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isTabEnabled(i)) pages.push_back(i);
            }
            closeAfterWalk(window);
        }
        for (int page : pages) {
            const std::string stored = StoredValues();
            const std::string fileShown = main->fileNameEdit->text().toStdString();
            FeatureWindow* window = OpenWith(button);
            ASSERT_TRUE(window);
            auto* tabs = window->findChild<QTabWidget*>();
            SCOPED_TRACE(tabs ? "tab " + tabs->tabText(page).toStdString() : std::string("no tabs"));
            if (tabs) QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
            clearRecorded();
            Activate(window);
            WalkPage(window);
            closeAfterWalk(window);
            EXPECT_EQ(StoredValues(), stored);
            EXPECT_EQ(main->fileNameEdit->text().toStdString(), fileShown);
            clearRecorded();
        }
    }
    void closeAfterWalk(FeatureWindow* window) {
        EXPECT_TRUE(window->close()) << "the window does not close: " << messagesSeen();
        if (window->isVisible()) {
            CloseFeatureWindows();
            main->setEnabled(true);  // so that the walk goes on with the next window
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(platform.dialogs.messages.empty()) << "closing: " << messagesSeen();
    }

    // The main window, then every window its buttons open.
    void WalkEveryWindow() {
        main->show();
        Activate(main.get());
        WalkPage(main.get());
        for (QPushButton* button : {main->setupButton, main->connectionButton, main->taPtyMsButton, main->editGroupsButton,
                                    main->ctTpDiPiButton, main->psnRtPinAfButton, main->eonLiButton, main->tdcIhButton}) {
            SCOPED_TRACE("window of " + NameOf(button));
            ASSERT_TRUE(button->isEnabled());
            WalkWindowOf(button);
        }
    }

    // A file of the program's folder that a page must never be written over.
    std::string languageFile() const { return platform.folders.dataFolder() + "/Language.ini"; }
    void start(const std::vector<std::pair<std::string, std::string>>& rdsSetup) {
        std::ofstream(languageFile()) << "[Language]\r\n";
        config("RDS Setup", "Groups Enable", "On");
        config("RDS Setup", "PSN Plan Enable", "On");
        for (const auto& [key, value] : rdsSetup) config("RDS Setup", key, value);
        // Values whose hexadecimal form is shorter than their boxes.
        config("EON", "Pi0", "ABC");
        config("LI", "Lsn", "5");
        ClearWindowRegistry();
        RegisterAllWindows();
        ConnectionBench::start();
        // The pages as every later load reads them: from their files (none written yet), not the
        // default text a file without page keys gives.
        StoredValues();
        ReloadRecords({FeatureRecord::Ih});
        clearRecorded();
    }
    void TearDown() override {
        CloseFeatureWindows();
        ConnectionBench::TearDown();
    }
};

TEST_F(KeyboardWalkTest, EveryWindowAndTabIsWalkedWithTabAndShiftTabChangingNothing) {
    struct Case {
        const char* name;
        bool satellite;
        std::vector<std::pair<std::string, std::string>> rdsSetup;
    } cases[] = {
        {"local, PSN pages, AF method A", false, {{"PSN Pages Enable", "On"}, {"AF Method A", "On"}}},
        {"satellite, one PSN list, AF method B", true, {{"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        config("Serial Setup", "Satellite", c.satellite ? "On" : "Off");
        start(c.rdsSetup);
        WalkEveryWindow();
        main.reset();
        ReleaseRecords();
    }
}

// The boxes right beside a spinner: the numbers it steps.
std::vector<QLineEdit*> BoxesBeside(const Spinner* spinner) {
    std::vector<QLineEdit*> out;
    const QRect s = spinner->geometry();
    for (QLineEdit* box : spinner->parentWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        const QRect b = box->geometry();
        const bool sideBySide = !(b.bottom() < s.top() || s.bottom() < b.top());
        if (box->isVisible() && sideBySide && std::max(b.left() - s.right(), s.left() - b.right()) <= 5)
            out.push_back(box);
    }
    return out;
}

// Every number a spinner steps can be changed without a mouse: where its box takes no typing, Tab
// reaches the spinner from the page's first control, Up steps the number and Down steps it back,
// through the same guard as the arrows (nothing is said). A box that takes typing is the
// keyboard's way to its number (the walk above reaches it). Then the five values of the clock
// time and the TMC system, each with what its keys show.
TEST_F(KeyboardWalkTest, EveryNumberShownWithoutTypingIsSteppedByTabAndTheArrowKeys) {
    config("RDS Setup", "TMC Enable", "On");
    start({});
    std::set<std::string> stepped;
    for (QPushButton* button : {main->ctTpDiPiButton, main->editGroupsButton, main->eonLiButton, main->tdcIhButton,
                                main->psnRtPinAfButton}) {
        SCOPED_TRACE("window of " + NameOf(button));
        FeatureWindow* window = OpenWith(button);
        ASSERT_TRUE(window);
        auto* tabs = window->findChild<QTabWidget*>();
        const int pages = tabs ? tabs->count() : 1;
        for (int page = 0; page < pages; ++page) {
            if (tabs && !tabs->isTabEnabled(page)) continue;
            if (tabs) QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
            for (Spinner* spinner : window->findChildren<Spinner*>()) {
                if (!spinner->isVisible()) continue;
                const std::vector<QLineEdit*> boxes = BoxesBeside(spinner);
                ASSERT_FALSE(boxes.empty()) << NameOf(spinner) << " steps no box";
                if (std::any_of(boxes.begin(), boxes.end(), [](QLineEdit* b) { return !b->isReadOnly(); })) continue;
                const QPoint at = spinner->mapTo(window, QPoint(0, 0));
                const std::string name = NameOf(window) + "/" + NameOf(boxes[0]) + " at " + std::to_string(at.x()) + "," +
                                         std::to_string(at.y());
                SCOPED_TRACE(name);
                Activate(window);
                for (int i = 0; i < WalkLimit(window) && QApplication::focusWidget() != spinner; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), spinner) << "Tab does not reach the spinner";
                const QString before = boxes[0]->text();
                QTest::keyClick(spinner, Qt::Key_Up);
                EXPECT_NE(boxes[0]->text(), before) << "Up changes nothing";
                QTest::keyClick(spinner, Qt::Key_Down);
                EXPECT_EQ(boxes[0]->text(), before) << "Down does not step back";
                EXPECT_EQ(QApplication::focusWidget(), spinner);
                stepped.insert(name);
            }
        }
        EXPECT_TRUE(platform.dialogs.messages.empty()) << messagesSeen();
        CloseFeatureWindows();
    }
    // The clock's two, the offset, the programme number, LTN, SID and the groups' 32 counts.
    EXPECT_EQ(stepped.size(), 6u + 32u) << ::testing::PrintToString(stepped);

    // The five values, their exact steps by key.
    TheConfigData->SetCtOffset(23);
    TheTmcData->SetLtn(63);
    TheTmcData->SetSid(0);
    struct Case {
        const char* name;
        QPushButton* MainForm::*opener;
        int tab;
        std::function<Spinner*(QWidget*)> spinner;
        std::function<QLineEdit*(QWidget*)> box;
        Qt::Key key;
        int presses;
        const char* shown;
    };
    const auto ct = [](QWidget* w) { return qobject_cast<CtTpDiPiForm*>(w); };
    const auto tdc = [](QWidget* w) { return qobject_cast<TdcIhForm*>(w); };
    const Case cases[] = {
        {"hour up", &MainForm::ctTpDiPiButton, 0, [&](QWidget* w) { return ct(w)->hourSpinner; },
         [&](QWidget* w) { return ct(w)->clockEdit; }, Qt::Key_Up, 1, "13:30"},
        {"hour down past 0", &MainForm::ctTpDiPiButton, 0, [&](QWidget* w) { return ct(w)->hourSpinner; },
         [&](QWidget* w) { return ct(w)->clockEdit; }, Qt::Key_Down, 14, "23:30"},
        {"minute up past 59", &MainForm::ctTpDiPiButton, 0, [&](QWidget* w) { return ct(w)->minuteSpinner; },
         [&](QWidget* w) { return ct(w)->clockEdit; }, Qt::Key_Up, 30, "23:00"},
        {"offset up to its limit", &MainForm::ctTpDiPiButton, 0, [&](QWidget* w) { return ct(w)->ctOffsetSpinner; },
         [&](QWidget* w) { return ct(w)->ctOffsetEdit; }, Qt::Key_Up, 2, "+12.0"},
        {"offset down", &MainForm::ctTpDiPiButton, 0, [&](QWidget* w) { return ct(w)->ctOffsetSpinner; },
         [&](QWidget* w) { return ct(w)->ctOffsetEdit; }, Qt::Key_Down, 3, "+10.5"},
        {"LTN up past 63", &MainForm::tdcIhButton, TdcIhForm::TmcSystemTab, [&](QWidget* w) { return tdc(w)->ltnSpinner; },
         [&](QWidget* w) { return tdc(w)->ltnEdit; }, Qt::Key_Up, 2, "1"},
        {"SID up", &MainForm::tdcIhButton, TdcIhForm::TmcSystemTab, [&](QWidget* w) { return tdc(w)->sidSpinner; },
         [&](QWidget* w) { return tdc(w)->sidEdit; }, Qt::Key_Up, 3, "3"},
    };
    TheCtTpDiPiState().CtHour = 12;
    TheCtTpDiPiState().CtMinute = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeatureWindow* window = OpenWith(main.get()->*c.opener);
        ASSERT_TRUE(window);
        auto* tabs = window->findChild<QTabWidget*>();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(c.tab).center());
        Activate(window);
        Spinner* spinner = c.spinner(window);
        for (int i = 0; i < WalkLimit(window) && QApplication::focusWidget() != spinner; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), spinner);
        for (int i = 0; i < c.presses; ++i) QTest::keyClick(spinner, c.key);
        EXPECT_EQ(c.box(window)->text().toStdString(), c.shown);
        CloseFeatureWindows();
    }
    EXPECT_EQ(TheConfigData->CtOffset(), 21);
    EXPECT_EQ(TheTmcData->Ltn(), 1);
    EXPECT_EQ(TheTmcData->Sid(), 3);
    EXPECT_TRUE(platform.dialogs.messages.empty()) << messagesSeen();
}

TEST_F(KeyboardWalkTest, WritePageAfterWalkingTheIhTabWritesThePagesOwnFile) {
    start({});
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(platform.folders.dataFolder()))
        before[entry.path().string()] = FileBytes(entry.path().string());
    FeatureWindow* window = OpenWith(main->tdcIhButton);
    auto* form = qobject_cast<TdcIhForm*>(window);
    ASSERT_TRUE(form);
    QTabBar* bar = form->tabWidget->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(TdcIhForm::IhTab).center());
    Activate(form);
    form->ihPageText->setFocus(Qt::MouseFocusReason);
    WalkPage(form);
    const int16_t page = TheTdcIhState().CurrentIhPage;
    const std::string pageFile = platform.folders.dataFolder() + "/" + TheIhData->FileName(page);
    EXPECT_EQ(form->ihFileNameEdit->text().toStdString(), TheIhData->FileName(page));
    QTest::mouseClick(form->ihWritePageButton, Qt::LeftButton);
    EXPECT_TRUE(platform.dialogs.messages.empty()) << messagesSeen();
    EXPECT_EQ(FileBytes(pageFile), TheIhData->Page(page) + "\r\n");
    for (const auto& [path, bytes] : before) EXPECT_EQ(FileBytes(path), bytes) << path;
    CloseFeatureWindows();
}

// Send One and Read right after a grid window opens work on its first row, also where the coder
// reports a list of one row: a grid whose first reading left no current row would make both do
// nothing and say nothing.
TEST_F(KeyboardWalkTest, SendOneRightAfterAGridWindowOpensSendsTheFirstRow) {
    struct Case {
        const char* name;
        bool pages;
        int tab;
        QPushButton* PsnRtPinAfForm::*psnSend;
        QPushButton* PsnRtPinAfForm::*psnRead;
        QPushButton* TdcIhForm::*tdcSend;
        QPushButton* TdcIhForm::*tdcRead;
        uint8_t code;
        uint8_t countCode;  // the question for the grid's number of rows; 0 where none sets it
    } cases[] = {
        {"PSN list", false, PsnRtPinAfForm::PsnTab, &PsnRtPinAfForm::psnSendOneButton,
         &PsnRtPinAfForm::psnReadOneButton, nullptr, nullptr, command::Psn, command::PsnCount},
        {"PSN page", true, PsnRtPinAfForm::PsnTab, &PsnRtPinAfForm::psnSendOneButton,
         &PsnRtPinAfForm::psnReadOneButton, nullptr, nullptr, command::PsnPage, 0},
        {"PSN plan", true, PsnRtPinAfForm::PsnPlanTab, &PsnRtPinAfForm::planSendOneButton,
         &PsnRtPinAfForm::planReadButton, nullptr, nullptr, command::PsnPlan, command::PsnPlanCount},
        {"RT", false, PsnRtPinAfForm::RtTab, &PsnRtPinAfForm::rtSendOneButton, &PsnRtPinAfForm::rtReadButton,
         nullptr, nullptr, command::Rt, command::RtCount},
        {"PIN", false, PsnRtPinAfForm::PinTab, &PsnRtPinAfForm::pinSendOneButton, &PsnRtPinAfForm::pinReadButton,
         nullptr, nullptr, command::Pin, command::PinCount},
        // The coder of this bench does not answer a TDC read.
        {"TDC", false, TdcIhForm::TdcTab, nullptr, nullptr, &TdcIhForm::tdcSendOneButton, nullptr, command::Tdc, 0},
        {"TMC", false, TdcIhForm::TmcTab, nullptr, nullptr, &TdcIhForm::tmcSendOneButton, &TdcIhForm::tmcReadOneButton,
         command::Tmc, command::TmcCount},
    };
    for (const auto& c : cases) {
        for (const bool oneRow : {false, true}) {
            if (oneRow && c.countCode == 0) continue;
            SCOPED_TRACE(std::string(c.name) + (oneRow ? ", one row" : ""));
            answerListSizes();
            if (oneRow)
                coder.replyTo(Request(c.countCode, 0), Frame(c.countCode, 0, "01"));
            start({{"PSN Pages Enable", c.pages ? "On" : "Off"}});
            FeatureWindow* window = OpenWith(c.psnSend ? main->psnRtPinAfButton : main->tdcIhButton);
            ASSERT_TRUE(window);
            QTabWidget* tabs = window->findChild<QTabWidget*>();
            ASSERT_TRUE(tabs && tabs->isTabEnabled(c.tab));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(c.tab).center());
            auto* psn = qobject_cast<PsnRtPinAfForm*>(window);
            auto* tdc = qobject_cast<TdcIhForm*>(window);
            struct Command {
                const char* what;
                QPushButton* button;
            } const commands[] = {
                {"Send One", c.psnSend ? psn->*c.psnSend : tdc->*c.tdcSend},
                {"Read", c.psnRead ? psn->*c.psnRead : c.tdcRead ? tdc->*c.tdcRead : nullptr},
            };
            reader = true;
            for (const Command& command : commands) {
                if (!command.button) continue;
                SCOPED_TRACE(command.what);
                clearRecorded();
                QTest::mouseClick(command.button, Qt::LeftButton);
                std::vector<Bytes> sent;
                for (const Bytes& f : coder.frames)
                    if (f.size() > 2 && f[0] == STX && f[1] == c.code) sent.push_back(f);
                EXPECT_EQ(sent.size(), 1u);
                if (!sent.empty()) {
                    EXPECT_EQ(sent[0][2], 0) << "the item number sent";
                }
                EXPECT_TRUE(platform.dialogs.messages.empty()) << messagesSeen();
            }
            reader = false;
            CloseFeatureWindows();
            main.reset();
            ReleaseRecords();
        }
    }
}

TEST_F(KeyboardWalkTest, FocusComingIntoAFileListPicksNothingTheKeysAndClicksPick) {
    start({});
    // A folder whose files do not include the file shown: the list has no current entry.
    const std::string folder = platform.dir + "/other";
    fs::create_directories(folder);
    for (const char* name : {"a.rds", "b.rds", "c.rds"}) std::ofstream(folder + "/" + name) << "[PI]\r\n";
    struct Case {
        const char* name;
        std::function<FileList*()> open;           // the list, in a window in front
        std::function<std::string()> stored;       // the file name the program keeps
        std::function<QLineEdit*()> box;           // the file-name box
    } cases[] = {
        {"main window",
         [&] {
             main->show();
             EXPECT_TRUE(main->folderList->setPath(QString::fromStdString(folder)));
             Activate(main.get());
             return main->fileList;
         },
         [] { return TheConfigData->File(); }, [&] { return main->fileNameEdit; }},
        {"IH tab",
         [&] {
             auto* form = qobject_cast<TdcIhForm*>(OpenWith(main->tdcIhButton));
             EXPECT_TRUE(form);
             QTest::mouseClick(form->tabWidget->tabBar(), Qt::LeftButton, {},
                               form->tabWidget->tabBar()->tabRect(TdcIhForm::IhTab).center());
             EXPECT_TRUE(form->ihFolderList->setPath(QString::fromStdString(folder)));
             Activate(form);
             return form->ihFileList;
         },
         [] { return TheIhData->FileName(TheTdcIhState().CurrentIhPage); },
         [] { return OpenTdcIhForm()->ihFileNameEdit; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileList* list = c.open();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->count(), 3);
        const std::string before = c.stored();
        const QString shown = c.box()->text();
        // Tab from the control before the list brings the keyboard into it.
        QWidget* previous = list->previousInFocusChain();
        while (!(previous->focusPolicy() & Qt::TabFocus) || !previous->isVisible()) previous = previous->previousInFocusChain();
        previous->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(previous, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(c.stored(), before);
        EXPECT_EQ(c.box()->text(), shown);
        // The list filled again picks nothing either.
        list->refreshList();
        EXPECT_EQ(c.stored(), before);
        struct Step {
            const char* what;
            std::function<void()> press;
            const char* picked;
        } steps[] = {
            {"Down in the list filled again: its first entry", [&] { QTest::keyClick(list, Qt::Key_Down); }, "a.rds"},
            {"Down", [&] { QTest::keyClick(list, Qt::Key_Down); }, "b.rds"},
            {"End", [&] { QTest::keyClick(list, Qt::Key_End); }, "c.rds"},
            {"a click", [&] { ClickEntry(list, 0); }, "a.rds"},
            {"Return on the entry the name box no longer shows",
             [&] {
                 c.box()->setText("typed.rds");
                 QTest::keyClick(list, Qt::Key_Return);
             },
             "a.rds"},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.press();
            EXPECT_EQ(c.stored(), step.picked);
            EXPECT_EQ(c.box()->text().toStdString(), step.picked);
        }
        EXPECT_TRUE(platform.dialogs.messages.empty()) << messagesSeen();
    }
}
