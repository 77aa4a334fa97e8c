// Every control of every window that the operator can type or paste into is a field editor made
// from a rule (fieldeditor::FieldEditor), as every record's table is in the one check of the
// tables: each window is opened from the main window on each of its tabs, its widget tree is
// walked, and each grid column's cell editor is opened. A line box, an editable combo box's or a
// spin box's line, a page box or a cell editor without a field editor fails, by where it is. Each
// one is then given a paste holding a control character, which it must refuse whole, naming the
// character; a read-only box counts as taking nothing only when a paste and a drop change nothing.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "OperatorInput.h"
#include "WindowsLeft.h"
#include "windows/ConnectionBench.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/UnboundGrid.h"

namespace {

using fieldeditor::FieldEditor;

// What a paste of the probe must be refused with: the control character by its name.
const QString Probe = QStringLiteral("A\x01" "B");
constexpr const char* ProbeNamed = "<01>";

// Where a widget is, as a failure names it: its window, then the object names down to it.
std::string Where(const QWidget* w) {
    std::vector<std::string> names;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        const std::string name = p->objectName().toStdString();
        if (!name.empty() && name.rfind("qt_", 0) != 0) names.push_back(name);
        if (p->isWindow()) break;
    }
    std::string out = w->window()->objectName().toStdString() + ":";
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += " " + *it;
    return out + " (" + w->metaObject()->className() + ")";
}

struct EveryEditor : ConnectionBench {
    // The editable controls found, by where they are.
    std::set<std::string> editors;
    std::set<std::string> readOnly;

    void TearDown() override {
        CloseFeatureWindows();
        QApplication::clipboard()->clear();
        ConnectionBench::TearDown();
    }

    // Ctrl+V with `text` on the clipboard, as the operator pastes.
    static void Paste(QWidget* target, const QString& text) {
        QApplication::clipboard()->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }

    // The probe pasted into an enabled editor: refused whole and named.
    void ExpectPasteRefused(QWidget* editor, const std::function<QString()>& text, const std::string& where) {
        if (!editor->isEnabled() || !editor->isVisible()) return;
        const QString before = text();
        platform.dialogs.messages.clear();
        Paste(editor, Probe);
        EXPECT_EQ(text(), before) << where << " took a paste holding <01>";
        bool named = false;
        for (const auto& m : platform.dialogs.messages) named = named || m.text.find(ProbeNamed) != std::string::npos;
        EXPECT_TRUE(named) << where << " refused a paste holding <01> without naming it: "
                           << ::testing::PrintToString(messageTexts());
        platform.dialogs.messages.clear();
    }

    // A read-only box takes no paste and no drop.
    void ExpectTakesNothing(QWidget* box, QWidget* dropTarget, const std::function<QString()>& text,
                            const std::string& where) {
        readOnly.insert(where);
        const QString before = text();
        Paste(box, QStringLiteral("pasted"));
        DropTextAt(dropTarget, dropTarget->rect().center(), QStringLiteral("dropped"));
        EXPECT_EQ(text(), before) << where << " is read-only but took a paste or a drop";
    }

    void CheckLine(QLineEdit* box) {
        const std::string where = Where(box);
        auto text = [box] { return box->text(); };
        if (box->isReadOnly()) {
            ExpectTakesNothing(box, box, text, where);
            return;
        }
        editors.insert(where);
        if (!FieldEditor::Of(box)) {
            ADD_FAILURE() << where << " takes typing but is no field editor";
            return;
        }
        ExpectPasteRefused(box, text, where);
    }

    void CheckPage(QWidget* box, QWidget* viewport, bool readOnlyBox, const std::function<QString()>& text) {
        const std::string where = Where(box);
        if (readOnlyBox) {
            ExpectTakesNothing(box, viewport, text, where);
            return;
        }
        editors.insert(where);
        if (!FieldEditor::Of(box)) {
            ADD_FAILURE() << where << " takes typing but is no field editor";
            return;
        }
        ExpectPasteRefused(box, text, where);
    }

    // Each column's cell editor, opened on the first row as F2 opens it, then left with Escape.
    void CheckGrid(UnboundGrid* grid) {
        if (!grid->isVisible() || !grid->isEnabled() || grid->model()->rowCount() == 0) return;
        for (int col = 1; col < grid->model()->columnCount(); ++col) {
            const QModelIndex cell = grid->model()->index(0, col);
            if (!(grid->model()->flags(cell) & Qt::ItemIsEditable)) continue;
            grid->setFocus();
            grid->setCurrentIndex(cell);
            // F2, or where the column opens only on a key it takes, the first such key.
            QLineEdit* editor = nullptr;
            auto opened = [&] {
                for (QLineEdit* e : grid->findChildren<QLineEdit*>())
                    if (e->isVisible()) editor = e;
                return editor != nullptr;
            };
            QTest::keyClick(grid, Qt::Key_F2);
            for (const char key : {'1', '0', 'A'}) {
                if (opened()) break;
                QTest::keyClick(grid, key);
            }
            if (!editor) {  // the column opens no editor here (a chooser's list, closed again)
                QTest::keyClick(grid, Qt::Key_Escape);
                QApplication::processEvents();
                continue;
            }
            const std::string where = Where(grid) + " column " + std::to_string(col) + " cell editor";
            editors.insert(where);
            if (!FieldEditor::Of(editor))
                ADD_FAILURE() << where << " takes typing but is no field editor";
            else
                ExpectPasteRefused(editor, [editor] { return editor->text(); }, where);
            QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }

    // Every control of the window as it shows its current tab.
    void Walk(QWidget* window) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            // A grid's cell editor is reached through its grid.
            if (qobject_cast<UnboundGrid*>(box->parentWidget()) ||
                (box->parentWidget() && qobject_cast<UnboundGrid*>(box->parentWidget()->parentWidget())))
                continue;
            CheckLine(box);
        }
        for (QComboBox* combo : window->findChildren<QComboBox*>())
            if (combo->isEditable() && !FieldEditor::Of(combo->lineEdit()))
                ADD_FAILURE() << Where(combo) << " is an editable combo box without a field editor";
        for (QAbstractSpinBox* spin : window->findChildren<QAbstractSpinBox*>())
            if (!spin->isReadOnly() && !FieldEditor::Of(spin->findChild<QLineEdit*>()))
                ADD_FAILURE() << Where(spin) << " is a spin box without a field editor";
        for (QPlainTextEdit* page : window->findChildren<QPlainTextEdit*>())
            CheckPage(page, page->viewport(), page->isReadOnly(), [page] { return page->toPlainText(); });
        for (QTextEdit* page : window->findChildren<QTextEdit*>())
            CheckPage(page, page->viewport(), page->isReadOnly(), [page] { return page->toPlainText(); });
        for (UnboundGrid* grid : window->findChildren<UnboundGrid*>()) CheckGrid(grid);
    }

    FeatureWindow* ShownFeatureWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FeatureWindow*>(w); f && f->isVisible()) return f;
        return nullptr;
    }
};

TEST_F(EveryEditor, EveryControlThatTakesTypingOrAPasteIsAFieldEditor) {
    // Every window and tab the editions offer, the PSN tab with its pages and with its list, the
    // AF tabs with either method.
    const std::vector<std::vector<std::pair<const char*, const char*>>> setups = {
        {{"Groups Enable", "On"}, {"Groups B Enable", "On"}, {"PSN Pages Enable", "On"}, {"AF Method A", "On"}},
        {{"Groups Enable", "On"}, {"PSN Pages Enable", "Off"}, {"AF Method A", "Off"}},
    };
    ClearWindowRegistry();
    RegisterAllWindows();
    for (const auto& setup : setups) {
        for (const auto& [key, value] : setup) config("RDS Setup", key, value);
        main.reset();
        ReleaseRecords();
        profile::ClearCache();
        start();
        main->activateWindow();
        QApplication::setActiveWindow(main.get());
        Walk(main.get());
        for (QPushButton* button : {main->setupButton, main->connectionButton, main->taPtyMsButton,
                                    main->editGroupsButton, main->ctTpDiPiButton, main->psnRtPinAfButton,
                                    main->eonLiButton, main->tdcIhButton}) {
            SCOPED_TRACE(button->objectName().toStdString());
            int pages = 1;
            for (int page = 0; page < pages; ++page) {
                QTest::mouseClick(button, Qt::LeftButton);
                QApplication::processEvents();
                FeatureWindow* window = ShownFeatureWindow();
                ASSERT_TRUE(window);
                window->activateWindow();
                QApplication::setActiveWindow(window);
                if (auto* tabs = window->findChild<QTabWidget*>()) {
                    pages = tabs->count();
                    if (!tabs->isTabEnabled(page)) {
                        window->close();
                        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                        continue;
                    }
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
                    QApplication::processEvents();
                }
                Walk(window);
                clearRecorded();
                EXPECT_TRUE(window->close());
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QApplication::processEvents();
            }
        }
    }
    // The walk reached the editors it should: a walk that finds none proves nothing.
    for (const char* known : {"fileNameEdit", "ihFileNameEdit", "ihPageText", "eonPtyCombo", "numberEdit",
                              "afBDescriptionCombo", "rtGrid (UnboundGrid) column 2", "tdcGrid (UnboundGrid) column 2",
                              "planGrid (UnboundGrid) column 1"}) {
        bool found = false;
        for (const std::string& e : editors) found = found || e.find(known) != std::string::npos;
        EXPECT_TRUE(found) << known << " was not reached";
    }
    EXPECT_GE(editors.size(), 40u) << ::testing::PrintToString(editors);
    std::cout << "[   INFO   ] " << editors.size() << " editors, " << readOnly.size() << " read-only boxes\n";
    for (const std::string& e : editors) std::cout << "[   INFO   ]   " << e << "\n";
}

}  // namespace
