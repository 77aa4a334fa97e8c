#pragma once
// What the tests of the other-network and data-channel windows share: a fake coder with the
// records created from the default configuration, key and focus events for the controls.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "fakes/ScriptedCoder.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
#include "records/Records.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/WindowRegistry.h"

// The fake coder and a fresh set of records loaded from the default configuration file (the
// coder is not asked for list sizes: sizes come from the file or the defaults).
struct NetworkBench {
    explicit NetworkBench(bool satellite = false, const std::function<void(const std::string& file)>& configure = {})
        : bench(satellite) {
        const std::string file = bench.platform.folders.dataFolder() + "/rdsdesk.rds";
        profile::Write(file, "Serial Setup", "Satellite", satellite ? "On" : "Off");
        if (configure) configure(file);
        TheConfigData->GetIni();
        TheConfigData->SetSatellite(satellite);
        const bool linkOk = LinkOk;
        LinkOk = false;
        CreateRecords();
        LinkOk = linkOk;
        ClearWindowRegistry();
        RegisterNetworkWindows();
        bench.coder.frames.clear();
        bench.port.clearWritten();
    }
    ~NetworkBench() {
        ReleaseRecords();
        ClearWindowRegistry();
    }
    CoderBench bench;
    ScriptedCoder& coder() { return bench.coder; }
    std::vector<ShownMessage>& messages() { return bench.messages(); }
    int framesWithCode(uint8_t code) const { return bench.coder.count(code); }
};

// Opens a window as the main window's button does (through the registry) and starts the test
// with an empty line log; nullptr when the window did not open.
template <class Form>
Form* OpenThroughMainWindow(NetworkBench& net, const char* name, Form* (*openForm)()) {
    if (!OpenRegisteredWindow(name)) return nullptr;
    net.coder().frames.clear();
    net.messages().clear();
    return openForm();
}

// Closes a window as the operator does; it must close and be gone afterwards.
template <class Form>
void CloseWindow(Form*& form, Form* (*openForm)()) {
    if (!form) return;
    EXPECT_TRUE(form->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(openForm());
    form = nullptr;
}

inline void TypeKeys(QWidget* w, const QString& keys) {
    for (QChar ch : keys) {
        const int key = ch.isLetterOrNumber() ? ch.toUpper().unicode() : (ch == '.' ? int(Qt::Key_Period) : ch.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

inline void PressBackspace(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(w, &press);
}

// The control loses the focus to another control of the window (Tab).
inline void LeaveControl(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// The operator clicks an entry of a list.
inline void ClickItem(QListWidget* list, QListWidgetItem* item) {
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

inline void EnterControl(QWidget* w) {
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w, &in);
}

// Typing into an unbound grid: keys go to the open cell editor, or to the grid when none is open.
inline QWidget* GridKeyTarget(UnboundGrid* grid) {
    for (QLineEdit* e : grid->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return grid;
}
inline void TypeIntoGrid(UnboundGrid* grid, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(GridKeyTarget(grid), &press);
    }
}
inline void GridKey(UnboundGrid* grid, int qtKey) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(GridKeyTarget(grid), &press);
    QApplication::processEvents();
}
// Makes record `row` of the grid the current cell in column `col`, from the top of the grid.
inline void SelectCell(UnboundGrid* grid, int row, int col) {
    grid->SetFirstRow("0");
    grid->SetRow(row);
    grid->SetCol(col);
}
