// What the operator types reaches the records only when the entry is taken whole, however the box
// is left. Every box of every window is found in the window's own tree (every text or page box
// with a field editor, outside the grids), so a box added later is covered without being named.
// Each is given, with real keys, entries that its check refuses although their first characters
// make one it takes (the "2" of "25" where the list has 20 names, the "1" of a four-digit PI), and
// is then left by every way out. A SAVE made meanwhile shows that no record changed: not while
// the entry is typed, not when it is left. Leaving by Tab is the judgement every other way out
// must give: the same message, the box keeping the entry and its window staying open.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "WindowWalk.h"
#include "WindowsLeft.h"
#include "link/LinkCodes.h"
#include "records/PsnData.h"
#include "records/RecordFiles.h"
#include "windows/ConnectionBench.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/UnboundGrid.h"
#include "windows/psn/PsnRtPinAfForm.h"

namespace {

using fieldeditor::FieldEditor;

// The first line where two saves differ, for the failure's message.
std::string FirstDifference(const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::string la, lb;
    while (true) {
        const bool moreA = bool(std::getline(a, la)), moreB = bool(std::getline(b, lb));
        if (!moreA && !moreB) return "the same";
        if (!moreA || !moreB || la != lb) return "\"" + la + "\" became \"" + lb + "\"";
    }
}

// Entries the box's rule refuses whole while their first characters may make one it takes: a
// number one beyond its range (the "2" of "20" where 0 to 19), one below it, and one digit of a
// number that takes several. They are inputs only: whether a box refuses one is what leaving it
// by Tab says.
std::vector<QString> RefusedEntries(const fieldeditor::EditorRule& rule) {
    const record::FieldRule& field = rule.Rule();
    std::vector<QString> out;
    const auto add = [&](const QString& entry) { AddEntry(out, rule, entry); };
    switch (field.kind) {
    case record::FieldKind::Number:
        add(QString::number(field.max + 1));
        if (field.min > 0) add(QString::number(field.min - 1));
        break;
    case record::FieldKind::Hex:
        if (field.width > 1) add(QStringLiteral("1"));
        add(QString::number(field.max + 1, 16).toUpper());
        break;
    default:
        // A box that shows its field in a form of its own (a frequency, a time): the start of one.
        add(QStringLiteral("1"));
        add(QStringLiteral("999"));
        break;
    }
    return out;
}

// Gives the box the focus with a click and replaces its text with real keys.
void TypeInto(QWidget* box, const QString& entry) {
    QTest::mouseClick(box, Qt::LeftButton);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
    } else if (auto* page = qobject_cast<QPlainTextEdit*>(box)) {
        page->selectAll();
    }
    QTest::keyClicks(box, entry);
    Settle();
}

// Puts the box back to what the program showed, as the program fills it (not an entry).
void Restore(QWidget* box, const QString& shown) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(shown);
        line->setModified(false);
    } else if (auto* page = qobject_cast<QPlainTextEdit*>(box)) {
        page->setPlainText(shown);
        page->document()->setModified(false);
    }
    ReleaseRefusedEntry(box);
    ReleaseRefusedEntry(OwnerOf(box));
}

bool FocusIn(QWidget* window, QWidget* box) {
    const QWidget* focus = window->focusWidget();
    QWidget* owner = OwnerOf(box);
    return focus && (focus == owner || owner->isAncestorOf(focus));
}

// The current row's item as the grid's refusals name it: by its record's name, else by its label.
std::string CurrentItemName(const UnboundGrid* grid) {
    if (grid->ItemName) return grid->ItemName(grid->Bookmark());
    return CellText(grid, grid->currentIndex().row(), 0).toStdString();
}

struct EveryBoxLeft : WindowWalk {
    // The feature window the button opens, in front.
    FeatureWindow* openWindow(QPushButton* button) {
        FeatureWindow* f = WindowWalk::openWindow(button);
        if (f) front(f);
        return f;
    }
    static bool Open(QPointer<FeatureWindow> window) { return window && window->isVisible(); }

    // One way out of the box: does it, on the box holding the entry with the focus.
    struct Way {
        const char* name;
        std::function<bool(EveryBoxLeft&, FeatureWindow*, QWidget* box)> leave;  // false: no such way here
        bool says = true;  // the refusal is said (the main window's closing is refused as a whole)
    };

    static QTabWidget* TabsOf(QWidget* window) { return window->findChild<QTabWidget*>(); }

    static std::vector<Way> Ways() {
        return {
            {"Return", [](EveryBoxLeft&, FeatureWindow*, QWidget* box) {
                 if (!qobject_cast<QLineEdit*>(box) || OwnerOf(box) != box) return false;
                 QTest::keyClick(box, Qt::Key_Return);
                 return true;
             }},
            {"a click on another box", [](EveryBoxLeft&, FeatureWindow* window, QWidget* box) {
                 for (QWidget* other : TypableBoxes(window))
                     if (other != box && OwnerOf(other) != OwnerOf(box) && qobject_cast<QLineEdit*>(other)) {
                         QTest::mouseClick(other, Qt::LeftButton);
                         return true;
                     }
                 return false;
             }},
            {"the close box", [](EveryBoxLeft&, FeatureWindow* window, QWidget*) {
                 window->close();
                 return true;
             }},
            {"Escape, then the close box", [](EveryBoxLeft&, FeatureWindow* window, QWidget* box) {
                 QTest::keyClick(box, Qt::Key_Escape);
                 window->close();
                 return true;
             }},
            {"another tab", [](EveryBoxLeft&, FeatureWindow* window, QWidget*) {
                 QTabWidget* tabs = TabsOf(window);
                 if (!tabs) return false;
                 for (int i = 0; i < tabs->count(); ++i)
                     if (i != tabs->currentIndex() && tabs->isTabEnabled(i)) {
                         QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                         return true;
                     }
                 return false;
             }},
            {"a send command started without moving the focus", [](EveryBoxLeft&, FeatureWindow* window, QWidget* box) {
                 QWidget* page = box->parentWidget();
                 for (QTabWidget* tabs = TabsOf(window); tabs && page && page->parentWidget(); page = page->parentWidget())
                     if (tabs->indexOf(page) >= 0) break;
                 for (QPushButton* b : (page ? page : window)->findChildren<QPushButton*>())
                     if (b->isVisible() && b->isEnabled() && b->objectName().contains("Send") &&
                         !b->objectName().contains("Burst")) {
                         b->click();
                         return true;
                     }
                 return false;
             }},
            {"the main window's SAVE", [](EveryBoxLeft& t, FeatureWindow*, QWidget*) {
                 t.main->saveFile();
                 return true;
             }},
            {"the main window's OPEN", [](EveryBoxLeft& t, FeatureWindow*, QWidget*) {
                 t.main->openFile();
                 return true;
             }},
            {"closing the main window", [](EveryBoxLeft& t, FeatureWindow*, QWidget*) {
                 t.main->close();
                 return true;
             }, false},
        };
    }

    // Every box on every tab of the window opened by `button`, every refused entry, every way out.
    void leaveEveryBox(QPushButton* button, int& boxesSeen, int& refusalsSeen) {
        QPointer<FeatureWindow> window = openWindow(button);
        ASSERT_TRUE(window) << button->objectName().toStdString();
        QTabWidget* tabs = TabsOf(window);
        const int pages = tabs ? tabs->count() : 1;
        for (int tab = 0; tab < pages; ++tab) {
            if (tabs) {
                if (!tabs->isTabEnabled(tab)) continue;
                tabs->setCurrentIndex(tab);
                Settle();
            }
            for (QWidget* box : TypableBoxes(window)) {
                SCOPED_TRACE(window->objectName().toStdString() + " tab " + std::to_string(tab) + " " +
                             box->objectName().toStdString());
                ++boxesSeen;
                const QString shown = TextOf(box);
                for (const QString& entry : RefusedEntries(FieldEditor::Of(box)->Rule())) {
                    SCOPED_TRACE("entry \"" + entry.toStdString() + "\"");
                    const std::string before = SavedBytes();
                    TypeInto(box, entry);
                    if (TextOf(box) != entry) {  // its keys were dropped: it cannot be typed whole
                        Restore(box, shown);
                        continue;
                    }
                    const std::string typed = SavedBytes();
                    EXPECT_TRUE(typed == before) << "stored while typed: " << FirstDifference(before, typed);
                    // Left by Tab: the judgement of the box.
                    clearRecorded();
                    QTest::keyClick(box, Qt::Key_Tab);
                    Settle();
                    const bool refused = FocusIn(window, box) && TextOf(box) == entry;
                    const std::vector<std::string> said = messageTexts();
                    const std::string afterTab = SavedBytes();
                    if (!refused) {
                        // Taken (or put back) by its box: nothing more to leave.
                        Restore(box, TextOf(box));
                        continue;
                    }
                    ++refusalsSeen;
                    EXPECT_TRUE(afterTab == before) << FirstDifference(before, afterTab);
                    ASSERT_FALSE(said.empty());
                    for (const Way& way : Ways()) {
                        SCOPED_TRACE(way.name);
                        Restore(box, shown);
                        TypeInto(box, entry);
                        ASSERT_EQ(TextOf(box), entry);
                        clearRecorded();
                        if (!way.leave(*this, window, box)) continue;
                        Settle();
                        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        ASSERT_TRUE(Open(window)) << "the window closed and took the entry with it";
                        EXPECT_TRUE(main->isVisible());
                        EXPECT_EQ(TextOf(box), entry);
                        EXPECT_TRUE(FocusIn(window, box));
                        const std::string after = SavedBytes();
                        EXPECT_TRUE(after == before) << FirstDifference(before, after);
                        if (way.says) {
                            EXPECT_EQ(messageTexts(), said);
                        }
                        EXPECT_TRUE(coder.frames.empty());
                    }
                    Restore(box, shown);
                }
            }
        }
        EXPECT_TRUE(window->close());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One way out of a cell being edited, and what it does with the row: judges it (as Tab
    // does), only confirms the cell (Return: the row is not left, so it is neither judged nor
    // written), or abandons the row's edit (Escape: the cell shows the record again).
    enum class CellEnd { Judged, Confirmed, Abandoned };
    struct CellWay {
        const char* name;
        std::function<bool(EveryBoxLeft&, FeatureWindow*, UnboundGrid*, QLineEdit* editor)> leave;
        CellEnd end = CellEnd::Judged;
    };

    static std::vector<CellWay> CellWays() {
        return {
            {"Return", [](EveryBoxLeft&, FeatureWindow*, UnboundGrid*, QLineEdit* editor) {
                 QTest::keyClick(editor, Qt::Key_Return);
                 return true;
             }, CellEnd::Confirmed},
            {"a click on another row", [](EveryBoxLeft&, FeatureWindow*, UnboundGrid* grid, QLineEdit*) {
                 if (grid->model()->rowCount() < 2) return false;
                 const QModelIndex other = grid->model()->index(1, grid->currentIndex().column());
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
                 return true;
             }},
            {"a click on another box", [](EveryBoxLeft&, FeatureWindow* window, UnboundGrid*, QLineEdit*) {
                 for (QWidget* other : TypableBoxes(window))
                     if (qobject_cast<QLineEdit*>(other) && OwnerOf(other) == other) {
                         QTest::mouseClick(other, Qt::LeftButton);
                         return true;
                     }
                 return false;
             }},
            {"the close box", [](EveryBoxLeft&, FeatureWindow* window, UnboundGrid*, QLineEdit*) {
                 window->close();
                 return true;
             }},
            {"another tab", [](EveryBoxLeft& t, FeatureWindow* window, UnboundGrid* grid, QLineEdit*) {
                 return Ways()[4].leave(t, window, grid);
             }},
            {"a send command started without moving the focus",
             [](EveryBoxLeft& t, FeatureWindow* window, UnboundGrid* grid, QLineEdit*) {
                 return Ways()[5].leave(t, window, grid);
             }},
            {"the main window's SAVE", [](EveryBoxLeft& t, FeatureWindow*, UnboundGrid*, QLineEdit*) {
                 t.main->saveFile();
                 return true;
             }},
            {"Escape, then the close box", [](EveryBoxLeft&, FeatureWindow* window, UnboundGrid*, QLineEdit* editor) {
                 QTest::keyClick(editor, Qt::Key_Escape);
                 window->close();
                 return true;
             }, CellEnd::Abandoned},
        };
    }

    // The window opened by `button` with tab `tab` in front (a way out may have closed it).
    FeatureWindow* reach(QPointer<FeatureWindow>& window, QPushButton* button, int tab) {
        if (!Open(window)) window = openWindow(button);
        if (!window) return nullptr;
        if (QTabWidget* tabs = TabsOf(window); tabs && tabs->currentIndex() != tab) {
            tabs->setCurrentIndex(tab);
            Settle();
        }
        // A way out through the main window (its SAVE) left that window active.
        if (QApplication::activeWindow() != window) front(window);
        return window;
    }

    // Every column with a field editor of every grid on every tab of the window opened by
    // `button`: the first row's cell given each refused entry with real keys, then left by every
    // way out of a cell.
    void leaveEveryCell(QPushButton* button, int& cellsSeen, int& refusalsSeen) {
        QPointer<FeatureWindow> window = openWindow(button);
        ASSERT_TRUE(window) << button->objectName().toStdString();
        const int pages = TabsOf(window) ? TabsOf(window)->count() : 1;
        for (int tab = 0; tab < pages; ++tab) {
            ASSERT_TRUE(reach(window, button, tab)) << button->objectName().toStdString();
            if (TabsOf(window) && !TabsOf(window)->isTabEnabled(tab)) continue;
            std::vector<std::pair<QString, int>> cells;  // grid name, column
            for (UnboundGrid* grid : window->findChildren<UnboundGrid*>()) {
                if (!grid->isVisible() || !grid->isEnabled() || grid->model()->rowCount() == 0) continue;
                EXPECT_FALSE(grid->objectName().isEmpty());
                for (int col = 1; col < grid->model()->columnCount(); ++col)
                    if (grid->ColumnRule(col) && (grid->model()->flags(grid->model()->index(0, col)) & Qt::ItemIsEditable))
                        cells.emplace_back(grid->objectName(), col);
            }
            for (const auto& cell : cells) {
                // Named copies: a lambda cannot capture a structured binding here.
                const QString name = cell.first;
                const int col = cell.second;
                SCOPED_TRACE(window->objectName().toStdString() + " tab " + std::to_string(tab) + " " +
                             name.toStdString() + " column " + std::to_string(col));
                const auto gridNow = [&] {
                    return reach(window, button, tab) ? window->findChild<UnboundGrid*>(name) : nullptr;
                };
                QPointer<UnboundGrid> grid = gridNow();  // a way out may close the window and take the grid
                ASSERT_TRUE(grid);
                ++cellsSeen;
                const QString shown = CellText(grid, 0, col);
                for (const QString& entry : RefusedEntries(*grid->ColumnRule(col))) {
                    SCOPED_TRACE("entry \"" + entry.toStdString() + "\"");
                    const std::string before = SavedBytes();
                    QLineEdit* editor = TypeIntoCell(grid, 0, col, entry);
                    ASSERT_TRUE(editor) << "no field editor opens with F2 or a key";
                    if (editor->text() != entry) {  // its keys were dropped: it cannot be typed whole
                        grid->AbandonRow();
                        continue;
                    }
                    const std::string typed = SavedBytes();
                    EXPECT_TRUE(typed == before) << "stored while typed: " << FirstDifference(before, typed);
                    // Left by Tab: the judgement of the cell.
                    clearRecorded();
                    QTest::keyClick(editor, Qt::Key_Tab);
                    Settle();
                    // Refused, the row is held with the entry in its cell (the window's own check
                    // keeps it), or its cells are put back to what the record holds; either way
                    // the refusal is said.
                    const bool held = FocusIn(window, grid) && CellText(grid, 0, col) == entry && grid->HasPendingRow();
                    const std::vector<std::string> said = messageTexts();
                    const bool putBack = !held && !said.empty() && !grid->HasPendingRow() && CellText(grid, 0, col) == shown;
                    const std::string afterTab = SavedBytes();
                    if (!held && !putBack) {
                        // Taken whole: the record holds the entry; the cell is given back what it showed.
                        EXPECT_TRUE(said.empty()) << ::testing::PrintToString(said);
                        grid->AbandonRow();
                        if (QLineEdit* back = TypeIntoCell(grid, 0, col, shown)) QTest::keyClick(back, Qt::Key_Tab);
                        Settle();
                        clearRecorded();
                        continue;
                    }
                    ++refusalsSeen;
                    EXPECT_TRUE(afterTab == before) << FirstDifference(before, afterTab);
                    ASSERT_FALSE(said.empty());
                    EXPECT_NE(said.front().find(CurrentItemName(grid)), std::string::npos)
                        << said.front() << " does not name " << CurrentItemName(grid);
                    EXPECT_NE(said.front().find(entry.toStdString()), std::string::npos) << said.front();
                    for (const CellWay& way : CellWays()) {
                        SCOPED_TRACE(way.name);
                        if (grid) grid->AbandonRow();
                        Settle();
                        grid = gridNow();
                        ASSERT_TRUE(grid);
                        editor = TypeIntoCell(grid, 0, col, entry);
                        ASSERT_TRUE(editor);
                        ASSERT_EQ(editor->text(), entry);
                        clearRecorded();
                        if (!way.leave(*this, window, grid, editor)) continue;
                        Settle();
                        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        EXPECT_TRUE(main->isVisible());
                        const std::string after = SavedBytes();
                        EXPECT_TRUE(after == before) << FirstDifference(before, after);
                        if (way.end == CellEnd::Abandoned) {
                            EXPECT_TRUE(messageTexts().empty()) << ::testing::PrintToString(messageTexts());
                            EXPECT_TRUE(coder.frames.empty());
                            grid = gridNow();
                            ASSERT_TRUE(grid);
                            EXPECT_EQ(CellText(grid, 0, col), shown);
                            continue;
                        }
                        if (way.end == CellEnd::Judged && putBack) {
                            // The entry is dropped by name; what follows acts on what the cell shows again.
                            EXPECT_EQ(messageTexts(), said);
                            if (Open(window)) {
                                EXPECT_EQ(CellText(grid, 0, col), shown);
                            }
                            continue;
                        }
                        ASSERT_TRUE(Open(window)) << "the window closed and took the entry with it";
                        EXPECT_TRUE(coder.frames.empty());
                        QLineEdit* open = OpenCellEditor(grid);
                        EXPECT_EQ(open ? open->text() : CellText(grid, 0, col), entry);
                        EXPECT_TRUE(FocusIn(window, grid));
                        if (way.end == CellEnd::Judged) {
                            EXPECT_EQ(messageTexts(), said);
                        } else {
                            EXPECT_TRUE(messageTexts().empty()) << ::testing::PrintToString(messageTexts());
                        }
                    }
                    grid = gridNow();
                    ASSERT_TRUE(grid);
                    grid->AbandonRow();
                    Settle();
                    clearRecorded();
                }
            }
        }
        if (Open(window)) {
            EXPECT_TRUE(window->close());
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(EveryBoxLeft, NoWayOutOfABoxStoresAnEntryItsCheckRefuses) {
    int boxes = 0, refusals = 0;
    // Twenty names: the To PSN box takes 0 to 19.
    ForEveryWindow([&](QPushButton* button) { leaveEveryBox(button, boxes, refusals); },
                   [] { ASSERT_EQ(ThePsnData->MaxPsnNum(), 20); });
    if (HasFatalFailure()) return;
    // The sweep reached the boxes (a window that showed none would pass without a word).
    EXPECT_GT(boxes, 60);
    EXPECT_GE(refusals, 20);
}

}  // namespace

namespace {

// The two boxes the fault was seen in, on a coder with twenty names: an entry refused whole leaves
// its window open by every way out, with the message Tab gives, and SAVE writes the setting the
// box showed before.
TEST_F(EveryBoxLeft, TheScrollBoxesKeepNoPartOfARefusedEntryHoweverTheWindowIsLeft) {
    config("RDS Setup", "PSN Pages Enable", "Off");
    coder.replyTo(Request(command::PsnCount, 0), Frame(command::PsnCount, 0, "14"));
    ClearWindowRegistry();
    RegisterAllWindows();
    start();
    ASSERT_EQ(ThePsnData->MaxPsnNum(), 20);
    const struct {
        const char* name;
        QLineEdit* PsnRtPinAfForm::*box;
        const char* entry;
        const char* message;
        const char* savedLine;  // the key SAVE writes, as before the entry
    } cases[] = {
        {"To PSN", &PsnRtPinAfForm::scrollToEdit, "25", "Scroll To PSN \"25\": the field takes 0 to 19.", "ScrollTo=19"},
        {"From PSN", &PsnRtPinAfForm::scrollFromEdit, "20", "Scroll From PSN \"20\": the field takes 0 to 19.",
         "ScrollFrom=10"},
        {"Scroll Time", &PsnRtPinAfForm::scrollTimeEdit, "0", "Scroll Time (sec) \"0\": the field takes 1 to 99.",
         "ScrollTime=3"},
    };
    const struct {
        const char* name;
        std::function<void(EveryBoxLeft&, PsnRtPinAfForm*, QLineEdit*)> leave;
    } ways[] = {
        {"Tab", [](EveryBoxLeft&, PsnRtPinAfForm*, QLineEdit* box) { QTest::keyClick(box, Qt::Key_Tab); }},
        {"Return", [](EveryBoxLeft&, PsnRtPinAfForm*, QLineEdit* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"the close box", [](EveryBoxLeft&, PsnRtPinAfForm* form, QLineEdit*) { form->close(); }},
        {"Escape and the close box",
         [](EveryBoxLeft&, PsnRtPinAfForm* form, QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_Escape);
             form->close();
         }},
        {"Click'N'Go", [](EveryBoxLeft&, PsnRtPinAfForm* form, QLineEdit*) {
             QTest::mouseClick(form->scrollGoButton, Qt::LeftButton);
         }},
        {"Send All", [](EveryBoxLeft&, PsnRtPinAfForm* form, QLineEdit*) { form->psnSendAllButton->click(); }},
        {"the main window's SAVE", [](EveryBoxLeft& t, PsnRtPinAfForm*, QLineEdit*) { t.main->saveFile(); }},
    };
    for (const auto& c : cases) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + way.name);
            QPointer<FeatureWindow> window = openWindow(main->psnRtPinAfButton);
            ASSERT_TRUE(window);
            auto* form = qobject_cast<PsnRtPinAfForm*>(window.data());
            ASSERT_TRUE(form);
            const std::string before = SavedBytes();
            ASSERT_NE(before.find(c.savedLine), std::string::npos);
            QLineEdit* box = form->*c.box;
            TypeInto(box, QString::fromLatin1(c.entry));
            ASSERT_EQ(box->text(), QString::fromLatin1(c.entry));
            clearRecorded();
            way.leave(*this, form, box);
            Settle();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(Open(window));
            EXPECT_EQ(box->text(), QString::fromLatin1(c.entry));
            EXPECT_TRUE(FocusIn(window, box));
            ASSERT_EQ(platform.dialogs.messages.size(), 1u);
            EXPECT_EQ(platform.dialogs.messages[0].text, c.message);
            EXPECT_TRUE(coder.frames.empty());
            EXPECT_EQ(SavedBytes(), before);
            // Mended, the window closes and the setting is the one entered whole.
            TypeInto(box, QStringLiteral("7"));
            clearRecorded();
            EXPECT_TRUE(window->close());
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(Open(window));
            EXPECT_TRUE(platform.dialogs.messages.empty());
            const std::string saved = SavedBytes();
            const std::string key = std::string(c.savedLine).substr(0, std::string(c.savedLine).find('=') + 1);
            EXPECT_NE(saved.find(key + "7\r\n"), std::string::npos);
            // Back to the setting before, for the next way.
            window = openWindow(main->psnRtPinAfButton);
            ASSERT_TRUE(window);
            TypeInto(qobject_cast<PsnRtPinAfForm*>(window.data())->*c.box,
                     QString::fromLatin1(c.savedLine + key.size()));
            EXPECT_TRUE(window->close());
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(SavedBytes(), before);
        }
    }
}

}  // namespace

namespace {

// The same for every grid cell the operator types into: the cell's entry reaches the record only
// when the row check takes it whole, however the cell is left; a refusal names the row's item.
TEST_F(EveryBoxLeft, NoWayOutOfAGridCellStoresAnEntryItsCheckRefuses) {
    int cells = 0, refusals = 0;
    ForEveryWindow([&](QPushButton* button) { leaveEveryCell(button, cells, refusals); });
    if (HasFatalFailure()) return;
    std::cout << "[   INFO   ] " << cells << " cells, " << refusals << " refusals\n";
    EXPECT_GE(cells, 10);
    EXPECT_GE(refusals, 8);
}

}  // namespace

namespace {

// A cell left with an entry its check takes: every way out that judges the row writes exactly
// the entry, as SAVE shows it (the radiotext key: the rotation time as two digits, the message
// padded to 64 characters).
TEST_F(EveryBoxLeft, EveryWayOutOfACellThatTakesItsEntryStoresExactlyIt) {
    ClearWindowRegistry();
    RegisterAllWindows();
    start();
    const struct {
        int col;
        const char* entry;  // %1: a digit of its own for each way, so each way's entry is new
        std::string saved;  // in SAVE's bytes once the entry is taken
    } cases[] = {
        {1, "1%1", "\r\nRt00=1%1;"},
        {2, "NEWS %1", ";NEWS %1" + std::string(58, ' ') + ";\r\n"},
    };
    QPointer<FeatureWindow> window;
    int tab = -1;
    for (const auto& c : cases) {
        std::vector<CellWay> ways = CellWays();
        ways.insert(ways.begin(), {"Tab", [](EveryBoxLeft&, FeatureWindow*, UnboundGrid*, QLineEdit* editor) {
                                       QTest::keyClick(editor, Qt::Key_Tab);
                                       return true;
                                   }});
        int n = 0;
        for (const CellWay& way : ways) {
            if (way.end != CellEnd::Judged) continue;
            const std::string digit = std::to_string(++n);
            const QString entry = QString::fromLatin1(c.entry).arg(QString::fromStdString(digit));
            std::string saved = c.saved;
            saved.replace(saved.find("%1"), 2, digit);
            SCOPED_TRACE(std::string(way.name) + ", entry \"" + entry.toStdString() + "\"");
            if (tab < 0) {
                window = openWindow(main->psnRtPinAfButton);
                ASSERT_TRUE(window);
                QWidget* page = window->findChild<UnboundGrid*>("rtGrid");
                while (page && TabsOf(window)->indexOf(page) < 0) page = page->parentWidget();
                tab = TabsOf(window)->indexOf(page);
            }
            ASSERT_TRUE(reach(window, main->psnRtPinAfButton, tab));
            QPointer<UnboundGrid> grid = window->findChild<UnboundGrid*>("rtGrid");
            ASSERT_TRUE(grid);
            ASSERT_EQ(SavedBytes().find(saved), std::string::npos);
            QLineEdit* editor = TypeIntoCell(grid, 0, c.col, entry);
            ASSERT_TRUE(editor);
            ASSERT_EQ(editor->text(), entry);
            clearRecorded();
            if (!way.leave(*this, window, grid, editor)) {  // no such way on this tab
                grid->AbandonRow();
                continue;
            }
            Settle();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(messageTexts().empty()) << ::testing::PrintToString(messageTexts());
            EXPECT_NE(SavedBytes().find(saved), std::string::npos) << "no \"" << saved << "\"";
            if (grid) {
                EXPECT_FALSE(grid->HasPendingRow());
            }
        }
    }
}

}  // namespace
