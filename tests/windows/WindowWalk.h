#pragma once
// What the walks over every window's boxes share: letting Qt's queued work run, finding the boxes
// and grid cells the operator can type into, what they show, the entries worth typing into a box,
// what SAVE writes, and the bench that opens a feature window from the main window's button and
// closes every one after the test.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WindowsLeft.h"
#include "link/LinkCodes.h"
#include "records/IniManagement.h"
#include "records/RecordFiles.h"
#include "windows/ConnectionBench.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/WindowRegistry.h"

// Lets the posted events and what they post in turn run.
inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// What SAVE writes now, made as the main window makes it but without going through the main
// window (whose SAVE leaves the entry being edited first).
inline std::string SavedBytes() {
    EXPECT_TRUE(SaveAsTheMainWindowDoes());
    std::ifstream in(CurrentConfigFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool InsideGrid(const QWidget* box) {
    for (const QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const UnboundGrid*>(w)) return true;
    return false;
}

// The control the focus is in for a box (the combo box a box is the typing part of).
inline QWidget* OwnerOf(QWidget* box) {
    auto* combo = qobject_cast<QComboBox*>(box->parentWidget());
    return combo && combo->lineEdit() == box ? static_cast<QWidget*>(combo) : box;
}

// Every text or page box of the window, on the tab in front, with a field editor, outside the
// grids, that the operator can type into now.
inline std::vector<QWidget*> TypableBoxes(QWidget* window) {
    std::vector<QWidget*> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* line = qobject_cast<QLineEdit*>(w);
        auto* page = qobject_cast<QPlainTextEdit*>(w);
        if ((!line && !page) || !fieldeditor::FieldEditor::Of(w) || InsideGrid(w)) continue;
        if (!w->isVisible() || !w->isEnabled() || (line && line->isReadOnly()) || (page && page->isReadOnly())) continue;
        boxes.push_back(w);
    }
    return boxes;
}

inline QString TextOf(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* page = qobject_cast<const QPlainTextEdit*>(box)) return page->toPlainText();
    return {};
}

// Adds `entry` to the entries to try in a box with `rule` when the box's keys can give it: not
// empty, no longer than the box takes, every character one it takes; once.
inline void AddEntry(std::vector<QString>& entries, const fieldeditor::EditorRule& rule, const QString& entry) {
    if (entry.isEmpty() || (rule.Length() > 0 && entry.size() > rule.Length())) return;
    for (QChar c : entry)
        if (!rule.TakesCharacter(c)) return;
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
}

// The open cell editor of the grid; nullptr when none is open.
inline QLineEdit* OpenCellEditor(const UnboundGrid* grid) {
    for (QLineEdit* e : grid->findChildren<QLineEdit*>())
        if (e->isVisible() && fieldeditor::FieldEditor::Of(e)) return e;
    return nullptr;
}

// What a grid's cell shows (the cell, not its editor).
inline QString CellText(const UnboundGrid* grid, int row, int col) {
    return grid->model()->index(row, col).data(Qt::DisplayRole).toString();
}

// Makes the cell at `row`, `col` current, opens its editor with F2 (or, a column that opens only on
// a key it takes, with the entry's first key) as the operator does and replaces the text with real
// keys; nullptr when no field editor opens there.
inline QLineEdit* TypeIntoCell(UnboundGrid* grid, int row, int col, const QString& entry) {
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, col));
    QTest::keyClick(grid, Qt::Key_F2);
    QString rest = entry;
    QLineEdit* editor = OpenCellEditor(grid);
    if (editor) {
        editor->selectAll();
    } else if (!entry.isEmpty()) {
        QTest::keyClicks(grid, entry.left(1));
        rest = entry.mid(1);
        editor = OpenCellEditor(grid);
    }
    if (!editor) return nullptr;
    QTest::keyClicks(editor, rest);
    Settle();
    return editor;
}

// The main window on the bench; each feature window opened from its button, and every one closed
// after the test.
struct WindowWalk : ConnectionBench {
    void TearDown() override {
        CloseFeatureWindows();
        ConnectionBench::TearDown();
    }

    // The feature window the button opens, as the mouse opens it; nullptr when none shows.
    FeatureWindow* openWindow(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FeatureWindow*>(w); f && f->isVisible()) return f;
        return nullptr;
    }
    // Every window of the main window in both kinds of list (the names with method A, then the
    // pages, their plan and method B), on a coder that answers twenty names (hexadecimal 14 on
    // the line): `visit` gets the button of each window, the program started anew for each set-up
    // and `started` run then. Stops at a fatal failure.
    void ForEveryWindow(const std::function<void(QPushButton*)>& visit, const std::function<void()>& started = {}) {
        config("RDS Setup", "Groups Enable", "On");
        config("RDS Setup", "EON Enable", "On");
        coder.replyTo(Request(command::PsnCount, 0), Frame(command::PsnCount, 0, "14"));
        ClearWindowRegistry();
        RegisterAllWindows();
        const std::vector<std::vector<std::pair<const char*, const char*>>> setups = {
            {{"PSN Pages Enable", "Off"}, {"AF Method A", "On"}},
            {{"PSN Pages Enable", "On"}, {"PSN Plan Enable", "On"}, {"AF Method A", "Off"}}};
        for (std::size_t s = 0; s < setups.size(); ++s) {
            SCOPED_TRACE("setup " + std::to_string(s));
            for (const auto& [key, value] : setups[s]) config("RDS Setup", key, value);
            main.reset();
            ReleaseRecords();
            profile::ClearCache();
            start();
            if (started) started();
            if (HasFatalFailure()) return;
            std::vector<QPushButton*> buttons = {main->psnRtPinAfButton};
            if (s == 0)
                buttons = {main->setupButton,   main->connectionButton, main->taPtyMsButton, main->editGroupsButton,
                           main->ctTpDiPiButton, main->psnRtPinAfButton, main->eonLiButton,   main->tdcIhButton};
            for (QPushButton* button : buttons) {
                visit(button);
                if (HasFatalFailure()) return;
            }
        }
    }
    // The window made the active one, as the operator brings it to the front.
    static void front(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        Settle();
    }
};
