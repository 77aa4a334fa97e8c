// Every tab switch of every window leaves the entry being edited as Tab leaves it. The tab widgets,
// their tabs, the boxes and the grid cells are found in each window's own tree, so a window, a tab
// or a box added later is covered without being named. On every enabled tab, every box and every
// grid cell with a field editor is given, with real keys, an entry its check takes and one it
// refuses (Tab is the judge of which is which), and a grid cell also an entry confirmed with
// Return and refused by the Up key first. Then the tab is switched by every way the operator has:
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down, Ctrl+Page Up, the arrow keys in the tab bar, a tab's
// mnemonic where one has one, and a click on another tab. A taken entry is stored (the box shows
// what its leave step stored, the row is written) and the tab changes; a refused one stops the
// switch with the message Tab gives, once, the entry and the focus kept, the bar and the page on
// screen still the entry's tab. Messages are modal boxes after which the window is not the active
// one again (ModalMessages.h), as on a window system without a window manager.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <iostream>

#include "ModalMessages.h"
#include "RefusedTabClick.h"
#include "WindowWalk.h"
#include "WindowsLeft.h"
#include "link/LinkCodes.h"
#include "records/PsnData.h"
#include "windows/ConnectionBench.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/UnboundGrid.h"

namespace {

using fieldeditor::FieldEditor;

bool FocusIn(QWidget* window, QWidget* control) {
    const QWidget* focus = window->focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

bool Modified(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->isModified();
    if (auto* page = qobject_cast<const QPlainTextEdit*>(box)) return page->document()->isModified();
    return false;
}

// Entries to try: numbers just beyond the rule's range and at its ends, one digit of a number of
// several, and the starts of a value shown in a form of its own. Which of them a box takes is
// what leaving it by Tab says.
std::vector<QString> Entries(const fieldeditor::EditorRule& rule) {
    const record::FieldRule& field = rule.Rule();
    std::vector<QString> out;
    const auto add = [&](const QString& entry) { AddEntry(out, rule, entry); };
    switch (field.kind) {
    case record::FieldKind::Number:
        add(QString::number(field.max + 1));
        if (field.min > 0) add(QString::number(field.min - 1));
        add(QString::number(field.max));
        add(QString::number(field.min));
        break;
    case record::FieldKind::Hex:
        if (field.width > 1) add(QStringLiteral("1"));
        add(QString::number(field.max + 1, 16).toUpper());
        add(QString::number(field.max, 16).toUpper());
        break;
    default:
        add(QStringLiteral("1"));
        add(QStringLiteral("999"));
        add(QStringLiteral("A"));
        break;
    }
    return out;
}

// A way of switching the tab; `to` is where a switch that goes through leaves the tab in front
// (-1: this way switches nothing from there).
struct Way {
    const char* name;
    std::function<int(QTabWidget*)> to;
    std::function<void(QTabWidget*)> act;
};

int NextEnabled(QTabWidget* tabs, int by, bool wrap) {
    const int n = tabs->count();
    for (int i = 1; i < n; ++i) {
        int index = tabs->currentIndex() + by * i;
        if (!wrap && (index < 0 || index >= n)) return -1;
        index = (index % n + n) % n;
        if (tabs->isTabEnabled(index)) return index;
    }
    return -1;
}

// The letter a tab's caption underlines (after "&"), or 0.
QChar Mnemonic(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == '&') {
            if (caption[i + 1] != '&') return caption[i + 1].toUpper();
            ++i;
        }
    return {};
}

std::vector<Way> Ways() {
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m) {
        return [k, m](QTabWidget* tabs) { KeyInWindow(tabs->window(), k, m); };
    };
    // The bar's own keys, as the bar receives them.
    const auto barKey = [](Qt::Key k) {
        return [k](QTabWidget* tabs) {
            QTest::keyClick(tabs->tabBar(), k);
            QApplication::processEvents();
        };
    };
    return {
        {"Ctrl+Tab", [](QTabWidget* t) { return NextEnabled(t, 1, true); }, key(Qt::Key_Tab, Qt::ControlModifier)},
        {"Ctrl+Shift+Tab", [](QTabWidget* t) { return NextEnabled(t, -1, true); },
         key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier)},
        {"Ctrl+Page Down", [](QTabWidget* t) { return NextEnabled(t, 1, true); },
         key(Qt::Key_PageDown, Qt::ControlModifier)},
        {"Ctrl+Page Up", [](QTabWidget* t) { return NextEnabled(t, -1, true); }, key(Qt::Key_PageUp, Qt::ControlModifier)},
        {"Right in the tab bar", [](QTabWidget* t) { return NextEnabled(t, 1, false); }, barKey(Qt::Key_Right)},
        {"Left in the tab bar", [](QTabWidget* t) { return NextEnabled(t, -1, false); }, barKey(Qt::Key_Left)},
        {"a click on the next tab", [](QTabWidget* t) { return NextEnabled(t, 1, true); },
         [](QTabWidget* t) {
             QTabBar* bar = t->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(NextEnabled(t, 1, true)).center());
             QApplication::processEvents();
         }},
        {"the mnemonic of the next tab",
         [](QTabWidget* t) {
             const int next = NextEnabled(t, 1, true);
             return next >= 0 && !Mnemonic(t->tabText(next)).isNull() ? next : -1;
         },
         [](QTabWidget* t) {
             const QChar letter = Mnemonic(t->tabText(NextEnabled(t, 1, true)));
             KeyInWindow(t->window(), Qt::Key(letter.unicode()), Qt::AltModifier);
         }},
    };
}

struct EveryTabSwitch : WindowWalk {
    int trials = 0;  // switches tried
    int refusals = 0;

    void TearDown() override {
        platform.dialogs.onMessage = nullptr;
        WindowWalk::TearDown();
    }
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (const auto& m : platform.dialogs.messages) out.push_back(m.text);
        return out;
    }
    static void Front(QTabWidget* tabs, int tab) {
        tabs->setCurrentIndex(tab);
        front(tabs->window());
    }

    // The tab switched by `way`, with nothing said before it; where the bar and the page are then
    // (the same tab, both).
    TabAndPage switchBy(const Way& way, QTabWidget* tabs) {
        clearRecorded();
        way.act(tabs);
        Settle();
        const TabAndPage now = ShownTab(tabs);
        EXPECT_EQ(now.page, now.bar);
        return now;
    }

    // ---- boxes ----

    static void TypeInto(QWidget* box, const QString& entry) {
        QTest::mouseClick(box, Qt::LeftButton);
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        if (auto* page = qobject_cast<QPlainTextEdit*>(box)) page->selectAll();
        QTest::keyClicks(box, entry);
        Settle();
    }
    // The box left by Tab with `entry`: true when refused (the box keeps it and the focus), with
    // what was said; otherwise `stored` is what the box shows once its entry was taken.
    // `modified`: whether the box still counts as edited then (a page box stores as it is typed).
    bool refusedByTab(QWidget* window, QWidget* box, const QString& entry, std::vector<std::string>& saidByTab,
                      QString& stored, bool& modified) {
        clearRecorded();
        QTest::keyClick(box, Qt::Key_Tab);
        Settle();
        saidByTab = said();
        stored = TextOf(box);
        modified = Modified(box);
        return FocusIn(window, OwnerOf(box)) && TextOf(box) == entry && !saidByTab.empty();
    }
    // Gives the box back the text it showed, as an entry, left by Tab.
    void putBack(QTabWidget* tabs, int tab, QWidget* box, const QString& shown) {
        Front(tabs, tab);
        TypeInto(box, shown);
        QTest::keyClick(box, Qt::Key_Tab);
        Settle();
        front(tabs->window());
        clearRecorded();
    }

    void switchFromBox(QTabWidget* tabs, int tab, QWidget* box) {
        QWidget* window = tabs->window();
        const QString shown = TextOf(box);
        bool tookOne = false, refusedOne = false;
        for (const QString& entry : Entries(FieldEditor::Of(box)->Rule())) {
            if ((tookOne && refusedOne) || entry == shown) continue;
            SCOPED_TRACE("entry \"" + entry.toStdString() + "\"");
            Front(tabs, tab);
            TypeInto(box, entry);
            if (TextOf(box) != entry) {  // its keys were dropped: it cannot be typed whole
                putBack(tabs, tab, box, shown);
                continue;
            }
            std::vector<std::string> saidByTab;
            QString stored;
            bool modifiedAfterTab = false;
            const bool refused = refusedByTab(window, box, entry, saidByTab, stored, modifiedAfterTab);
            if (refused ? refusedOne : (tookOne || !saidByTab.empty())) {
                putBack(tabs, tab, box, shown);
                continue;
            }
            (refused ? refusedOne : tookOne) = true;
            putBack(tabs, tab, box, shown);
            for (const Way& way : Ways()) {
                Front(tabs, tab);
                const int to = way.to(tabs);
                if (to < 0) continue;
                SCOPED_TRACE(way.name);
                ++trials;
                TypeInto(box, entry);
                ASSERT_EQ(TextOf(box), entry);
                ASSERT_TRUE(FocusIn(window, OwnerOf(box)));
                const TabAndPage now = switchBy(way, tabs);
                if (refused) {
                    ++refusals;
                    EXPECT_EQ(said(), saidByTab);
                    EXPECT_EQ(now.bar, tab);
                    EXPECT_EQ(TextOf(box), entry);
                    EXPECT_TRUE(FocusIn(window, OwnerOf(box)));
                    EXPECT_TRUE(box->isVisible());
                    ReleaseRefusedEntry(box);
                    ReleaseRefusedEntry(OwnerOf(box));
                } else {
                    EXPECT_TRUE(said().empty()) << ::testing::PrintToString(said());
                    EXPECT_EQ(now.bar, to);
                    EXPECT_EQ(TextOf(box), stored);
                    EXPECT_EQ(Modified(box), modifiedAfterTab) << "the entry was not left";
                }
                putBack(tabs, tab, box, shown);
                if (HasFatalFailure()) return;
            }
        }
    }

    // ---- grid cells ----

    enum class CellEntry { Typed, RefusedByUp };

    void switchFromCell(QTabWidget* tabs, int tab, UnboundGrid* grid, int col) {
        QWidget* window = tabs->window();
        const QString shown = CellText(grid, 1, col);
        bool tookOne = false, refusedOne = false;
        for (const QString& entry : Entries(*grid->ColumnRule(col))) {
            if ((tookOne && refusedOne) || entry == shown) continue;
            SCOPED_TRACE("entry \"" + entry.toStdString() + "\"");
            Front(tabs, tab);
            QLineEdit* editor = TypeIntoCell(grid, 1, col, entry);
            ASSERT_TRUE(editor) << "no field editor opens with F2 or a key";
            if (editor->text() != entry) {
                grid->AbandonRow();
                continue;
            }
            clearRecorded();
            QTest::keyClick(editor, Qt::Key_Tab);
            Settle();
            const std::vector<std::string> saidByTab = said();
            const bool held = grid->HasPendingRow() && CellText(grid, 1, col) == entry && FocusIn(window, grid);
            const QString stored = CellText(grid, 1, col);
            const bool taken = !grid->HasPendingRow() && saidByTab.empty() && stored != shown;
            grid->AbandonRow();
            ReleaseRefusedEntry(grid);
            if ((held && refusedOne) || (taken && tookOne) || (!held && !taken)) {
                if (taken) putBackCell(tabs, tab, grid, col, shown);
                continue;
            }
            (held ? refusedOne : tookOne) = true;
            if (taken) putBackCell(tabs, tab, grid, col, shown);
            for (const CellEntry kind : {CellEntry::Typed, CellEntry::RefusedByUp}) {
                if (kind == CellEntry::RefusedByUp && !held) continue;
                SCOPED_TRACE(kind == CellEntry::Typed ? "being typed" : "confirmed with Return, refused by Up");
                for (const Way& way : Ways()) {
                    Front(tabs, tab);
                    const int to = way.to(tabs);
                    if (to < 0) continue;
                    SCOPED_TRACE(way.name);
                    ++trials;
                    QLineEdit* typing = TypeIntoCell(grid, 1, col, entry);
                    ASSERT_TRUE(typing);
                    ASSERT_EQ(typing->text(), entry);
                    if (kind == CellEntry::RefusedByUp) {
                        QTest::keyClick(typing, Qt::Key_Return);
                        Settle();
                        clearRecorded();
                        KeyInWindow(window, Qt::Key_Up);
                        Settle();
                        ASSERT_EQ(said(), saidByTab) << "Up refuses the row as Tab does";
                        ASSERT_TRUE(grid->HasPendingRow());
                    }
                    const TabAndPage now = switchBy(way, tabs);
                    if (held) {
                        ++refusals;
                        EXPECT_EQ(said(), saidByTab);
                        EXPECT_EQ(now.bar, tab);
                        EXPECT_TRUE(grid->HasPendingRow());
                        EXPECT_EQ(grid->ColumnText(col), entry);
                        EXPECT_EQ(grid->currentIndex().row(), 1);
                        EXPECT_TRUE(FocusIn(window, grid));
                        grid->AbandonRow();
                        ReleaseRefusedEntry(grid);
                    } else {
                        EXPECT_TRUE(said().empty()) << ::testing::PrintToString(said());
                        EXPECT_EQ(now.bar, to);
                        EXPECT_FALSE(grid->HasPendingRow()) << "the row was not left";
                        EXPECT_EQ(CellText(grid, 1, col), stored);
                        putBackCell(tabs, tab, grid, col, shown);
                    }
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
    void putBackCell(QTabWidget* tabs, int tab, UnboundGrid* grid, int col, const QString& shown) {
        Front(tabs, tab);
        if (QLineEdit* editor = TypeIntoCell(grid, 1, col, shown)) QTest::keyClick(editor, Qt::Key_Tab);
        Settle();
        grid->AbandonRow();
        front(tabs->window());
        clearRecorded();
    }

    // Every tab widget of the window opened by `button`, every enabled tab, every box and cell.
    void switchEverywhere(QPushButton* button, int& tabWidgets) {
        FeatureWindow* window = openWindow(button);
        ASSERT_TRUE(window) << button->objectName().toStdString();
        window->resize(1000, 700);
        front(window);
        // Every page switch of the window is a tab widget's: its bar and its page stack.
        for (QStackedWidget* stack : window->findChildren<QStackedWidget*>())
            EXPECT_TRUE(qobject_cast<QTabWidget*>(stack->parentWidget())) << stack->objectName().toStdString();
        for (QTabBar* bar : window->findChildren<QTabBar*>())
            EXPECT_TRUE(qobject_cast<QTabWidget*>(bar->parentWidget())) << bar->objectName().toStdString();
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            ++tabWidgets;
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (!tabs->isTabEnabled(tab)) continue;
                Front(tabs, tab);
                SCOPED_TRACE(window->objectName().toStdString() + " tab " + tabs->tabText(tab).toStdString());
                for (QWidget* box : TypableBoxes(window)) {
                    SCOPED_TRACE(box->objectName().toStdString());
                    switchFromBox(tabs, tab, box);
                    if (HasFatalFailure()) return;
                }
                Front(tabs, tab);
                for (UnboundGrid* grid : window->findChildren<UnboundGrid*>()) {
                    if (!grid->isVisible() || !grid->isEnabled() || grid->model()->rowCount() < 2) continue;
                    for (int col = 1; col < grid->model()->columnCount(); ++col) {
                        if (!grid->ColumnRule(col) || !(grid->model()->flags(grid->model()->index(1, col)) & Qt::ItemIsEditable))
                            continue;
                        SCOPED_TRACE(grid->objectName().toStdString() + " column " + std::to_string(col));
                        switchFromCell(tabs, tab, grid, col);
                        if (HasFatalFailure()) return;
                    }
                }
            }
        }
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(EveryTabSwitch, EveryWayOfSwitchingTabsLeavesTheEntryAsTabDoes) {
    config("RDS Setup", "PTYN Enable", "On");
    int tabWidgets = 0;
    ForEveryWindow([&](QPushButton* button) { switchEverywhere(button, tabWidgets); },
                   [&] { ShowMessagesModally(platform.dialogs); });
    platform.dialogs.onMessage = nullptr;
    if (HasFatalFailure()) return;
    std::cout << "[   INFO   ] " << tabWidgets << " tab widgets, " << trials << " switches, " << refusals
              << " refused\n";
    // The sweep reached the windows' tabs and their entries (one that found none would pass
    // without a word).
    EXPECT_GE(tabWidgets, 5);
    EXPECT_GE(refusals, 100);
}

}  // namespace

namespace {

// A window added later, with a tab widget of its own making (not through the program's helpers)
// and tabs with mnemonics: being shown as every feature window is shown puts its switches behind
// the gate. An entry that refuses (a box whose leave step says no) is asked once by every way of
// switching, and the tab stays; an entry that is taken lets every way through.
class LaterWindow : public FeatureWindow {
public:
    LaterWindow() {
        tabs = new QTabWidget(this);
        for (const char* caption : {"&One", "&Two", "T&hree"}) tabs->addTab(new QWidget, QString::fromLatin1(caption));
        entry = new QLineEdit(tabs->widget(0));
        StoreOnClose(entry, [this] {
            ++asked;
            return takes;
        }, [] { return true; });
        resize(400, 300);
        tabs->resize(400, 300);
    }
    QTabWidget* tabs;
    QLineEdit* entry;
    int asked = 0;
    bool takes = false;
};

TEST(TabSwitchGate, AWindowAddedLaterHasEveryTabSwitchBehindTheGate) {
    FakePlatform platform;
    const auto wheel = [](QTabWidget* tabs) {
        QTabBar* bar = tabs->tabBar();
        const QPoint at = bar->tabRect(tabs->currentIndex()).center();
        QWheelEvent turn(QPointF(at), QPointF(bar->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &turn);
    };
    const struct {
        const char* name;
        int to;  // the tab in front afterwards, from tab 0, when the entry is taken
        std::function<void(QTabWidget*)> act;
    } ways[] = {
        {"Ctrl+Tab", 1, [](QTabWidget* t) { KeyInWindow(t->window(), Qt::Key_Tab, Qt::ControlModifier); }},
        {"Ctrl+Shift+Tab", 2,
         [](QTabWidget* t) { KeyInWindow(t->window(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+Page Down", 1, [](QTabWidget* t) { KeyInWindow(t->window(), Qt::Key_PageDown, Qt::ControlModifier); }},
        {"Ctrl+Page Up", 2, [](QTabWidget* t) { KeyInWindow(t->window(), Qt::Key_PageUp, Qt::ControlModifier); }},
        {"Ctrl+Tab reaching the tab widget as a key press", 1,
         [](QTabWidget* t) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
             QApplication::sendEvent(t, &press);
         }},
        {"Right in the tab bar", 1, [](QTabWidget* t) { QTest::keyClick(t->tabBar(), Qt::Key_Right); }},
        {"the mnemonic Alt+T", 1, [](QTabWidget* t) { KeyInWindow(t->window(), Qt::Key_T, Qt::AltModifier); }},
        {"the mnemonic Alt+H", 2, [](QTabWidget* t) { KeyInWindow(t->window(), Qt::Key_H, Qt::AltModifier); }},
        {"a click on tab 2", 2,
         [](QTabWidget* t) { QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(2).center()); }},
        {"the wheel over the bar", 1, wheel},
    };
    for (const bool takes : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (takes ? ", the entry taken" : ", the entry refused"));
            QPointer<LaterWindow> window = new LaterWindow;
            window->ShowOverMainWindow();
            QApplication::setActiveWindow(window);
            window->entry->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(window->focusWidget(), window->entry);
            window->takes = takes;
            way.act(window->tabs);
            QApplication::processEvents();
            const TabAndPage now = ShownTab(window->tabs);
            EXPECT_EQ(window->asked, 1);
            EXPECT_EQ(now.page, now.bar);
            EXPECT_EQ(now.bar, takes ? way.to : 0);
            if (!takes) {
                EXPECT_EQ(window->focusWidget(), window->entry);
            }
            window->takes = true;
            window->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(window);
        }
    }
}

}  // namespace
