#pragma once
// Shared set-up of the service-name window tests: the fake coder (Local or Satellite), the
// settings file's feature switches, fresh records from the default configuration (no list sizes
// asked of the coder), a main window to open over, and the window opened by its registered name.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fakes/ScriptedCoder.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
#include "records/Records.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/WindowRegistry.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "WindowsLeft.h"

struct PsnFixture : ::testing::Test {
    using Setup = std::vector<std::pair<std::string, std::string>>;
    std::unique_ptr<CoderBench> bench;
    std::unique_ptr<QWidget> mainWindow;
    PsnRtPinAfForm* form = nullptr;

    // A fresh coder and records; `rdsSetup` keys of "RDS Setup" are written before loading.
    void start(bool satellite = false, const Setup& rdsSetup = {}) {
        closeWindow();
        if (bench) ReleaseRecords();
        bench.reset();
        bench = std::make_unique<CoderBench>(satellite);
        const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
        for (const auto& [key, value] : rdsSetup) ASSERT_TRUE(profile::Write(file, "RDS Setup", key, value));
        TheConfigData->GetIni();
        TheConfigData->SetSatellite(satellite);
        const bool linkOk = LinkOk;
        LinkOk = false;  // list sizes from the file, not from the coder
        CreateRecords();
        LinkOk = linkOk;
        bench->platform.pump.step = 0.01;
        mainWindow = std::make_unique<QWidget>();
        mainWindow->show();
        SetMainWindow(mainWindow.get());
        ClearWindowRegistry();
        RegisterServiceNameWindows();
        bench->coder.frames.clear();
    }
    void open() {
        closeWindow();
        ASSERT_TRUE(OpenRegisteredWindow("PsnRtPinAfForm"));
        form = OpenPsnRtPinAfForm();
        ASSERT_TRUE(form);
        form->resize(1000, 700);
        QApplication::processEvents();
        bench->coder.frames.clear();
    }
    void closeWindow() {
        if (!form) return;
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form = OpenPsnRtPinAfForm();
    }
    // The end of a test: the window goes, also when it refuses to close.
    void closeForGood() {
        closeWindow();
        CloseFeatureWindows();
        form = nullptr;
    }
    void SetUp() override {
        start(false, {{"PSN Pages Enable", "Off"}});
        open();
    }
    void TearDown() override {
        if (form) {
            // A window that refuses its close (a bad AF box) is closed by clearing the box.
            for (QLineEdit* box : form->afAFreqEdits) box->setText("0");
            closeForGood();
        }
        SetMainWindow(nullptr);
        mainWindow.reset();
        ClearWindowRegistry();
        if (bench) ReleaseRecords();
        bench.reset();
    }

    std::vector<Bytes>& frames() { return bench->coder.frames; }
    int count(uint8_t code) const { return bench->coder.count(code); }
    std::vector<ShownMessage>& messages() { return bench->messages(); }
    int beeps() const { return bench->platform.dialogs.beeps; }
    ScriptedCoder& coder() { return bench->coder; }

    // Key presses as the keyboard sends them, to the focused editor of a grid or to a box.
    static void type(QWidget* target, const QString& text) {
        for (QChar c : text) {
            const int key = c == QChar(8) ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
    static QWidget* editorOf(UnboundGrid* grid) {
        for (QLineEdit* e : grid->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return grid;
    }
    // Types into the current cell of a grid (the first key opens the editor).
    static void typeCell(UnboundGrid* grid, const QString& text) {
        for (QChar c : text) type(editorOf(grid), QString(c));
    }
    static void select(UnboundGrid* grid, int row, int col) {
        grid->SetFirstRow("0");
        grid->SetRow(row);
        grid->SetCol(col);
    }
    static void leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    // The frames with this code, each with its sub-index byte.
    std::vector<int> subs(uint8_t code) const {
        std::vector<int> out;
        for (const Bytes& f : bench->coder.frames)
            if (f.size() > 2 && f[1] == code) out.push_back(f[2]);
        return out;
    }
};
