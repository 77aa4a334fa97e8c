#pragma once
// Shared set-up of the station window tests: the fake coder (Local or Satellite), a main window
// to open over, the station windows registered by name, and helpers to look at the frames.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "fakes/ScriptedCoder.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/WindowRegistry.h"
#include "WindowsLeft.h"

struct StationFixture : ::testing::Test {
    std::unique_ptr<CoderBench> bench;
    std::unique_ptr<QWidget> mainWindow;

    // A fresh coder bench; the settings file may switch features on or off first.
    void start(bool satellite, const std::vector<std::pair<std::string, std::string>>& rdsSetup = {}) {
        closeWindows();
        bench.reset();  // the old bench releases the settings object: before the new one exists
        bench = std::make_unique<CoderBench>(satellite);
        if (!rdsSetup.empty()) {
            const std::string file = TheConfigData->Path() + "/" + TheConfigData->File();
            for (const auto& [key, value] : rdsSetup) ASSERT_TRUE(profile::Write(file, "RDS Setup", key, value));
            TheConfigData->GetIni();
            TheConfigData->SetSatellite(satellite);
        }
        bench->platform.pump.step = 0.01;
        mainWindow = std::make_unique<QWidget>();
        mainWindow->show();
        SetMainWindow(mainWindow.get());
        ClearWindowRegistry();
        RegisterStationWindows();
        bench->coder.frames.clear();
    }
    void SetUp() override { start(false); }
    void TearDown() override {
        closeWindows();
        SetMainWindow(nullptr);
        mainWindow.reset();
        ClearWindowRegistry();
        bench.reset();
    }
    // Closes every feature window still open and lets Qt delete it (also one that refuses).
    static void closeWindows() { CloseFeatureWindows(); }

    // The stored PI, in its three parts.
    static void storePi(int16_t country, int16_t coverage, int16_t programNum) {
        TheConfigData->SetCountry(uint8_t(country));
        TheConfigData->SetCoverage(coverage);
        TheConfigData->SetProgramNum(programNum);
    }

    std::vector<Bytes>& frames() { return bench->coder.frames; }
    int count(uint8_t code) const { return bench->coder.count(code); }
    std::vector<ShownMessage>& messages() { return bench->messages(); }
    int beeps() const { return bench->platform.dialogs.beeps; }

    // Types text into a control as key presses (what the operator's keyboard sends).
    static void type(QWidget* target, const QString& text) {
        for (QChar c : text) {
            const int key = c == QChar(8) ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }
};
