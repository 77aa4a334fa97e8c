#pragma once
// The main window started on the fake platform with a fake coder that answers every list-size
// question with a small size, so that the connection and setup windows can be opened from its
// buttons and whole-configuration transfers stay short:
//   PSN 3 names, 3 PSN pages, 2 plan entries, RT 3, PIN 2, 2 AF method B lists, 3 IH pages,
//   EON 2, TMC 2 messages (TDC 100 + 31 and PTYN 32 are fixed).
// `reader` answers the read requests of the transfer with valid replies; `failWhen` makes the
// coder refuse (NAK, error 5) the frames it picks.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QEvent>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes/ScriptedCoder.h"
#include "link/LinkState.h"
#include "platform/Profile.h"
#include "records/ConfigData.h"
#include "records/Records.h"
#include "texts/LanguageData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/WaitForm.h"
#include "windows/common/WindowRegistry.h"
#include "windows/main/ConnectionForm.h"
#include "windows/main/MainForm.h"
#include "windows/main/RS232CForm.h"


struct ConnectionBench : ::testing::Test {
    FakePlatform platform;
    FakeSerialPort port{platform.pump};
    ScriptedCoder coder{port, platform.pump};
    std::unique_ptr<MainForm> main;
    std::function<void(const std::string&)> savedOpen;
    std::function<void(QWidget*)> savedInstallationError;
    // Frames the coder refuses with a NAK (error 5).
    std::function<bool(const Bytes& frame)> failWhen;
    // Read requests get a valid reply while set.
    bool reader = false;

    static Bytes ReplyTo(const Bytes& request) {
        const uint8_t code = request[1], sub = request[2];
        const std::string payload(request.begin() + 3, request.end() - 2);
        switch (code) {
            case 1: return Frame(1, 0, "5012");
            case 2: return Frame(2, 0, "1");
            case 3: return Frame(3, sub, "05LISTNAME");
            case 4: return Frame(4, 0, "8");
            case 5: {
                // A list both methods read whole: three codes, 87.6, 87.6 and 87.7 MHz (method A:
                // three entries; method B: main frequency 87.6 MHz paired with 87.7), the rest
                // fillers.
                std::string codes = "E3010102";
                for (int i = 0; i < 22; ++i) codes += "CD";
                return Frame(5, sub, codes);
            }
            case 6: return Frame(6, sub, "0115FDFB");
            case 7: return Frame(7, sub, "07" + std::string(64, 'R'));
            case 16: return Frame(16, 0, "08123172359122120");
            case 18:
                // A block of a page, or the page's rotation time (the page and four blanks).
                if (payload.size() > 3) return Frame(18, 0, payload.substr(0, 3) + "0012");
                return Frame(18, sub, payload + std::string(128, 'I'));
            case 22:
                return Frame(22, sub, "NET 5   " "01" "05" "0000" "00" "CD" "CDCDCDCDCDCDCDCD" "7D" "10" "C201" "0");
            case 23: return Frame(23, sub, "ROCK    ");
            case 25: return Frame(25, 0, "E1");
            case 26: return Frame(26, 0, "0A");
            case 27: return Frame(27, 0, "010FFF");
            case 28: return Frame(28, sub, payload + "05" + "PAGENAME");
            case 31: return Frame(31, sub, "0" "00" "00" "00" "00" "90" "0000000" "00");
            case 33: return Frame(33, 0, "3F0E0101");
            case 34: return Frame(34, sub, "03804D21302C");
            default: return {};
        }
    }

    void answerListSizes(const char* ihPages = "003") {
        const std::pair<uint8_t, const char*> sizes[] = {{10, "03"}, {11, "02"}, {12, "02"}, {19, ihPages}, {20, "03"},
                                                         {21, "02"}, {30, "3"},  {32, "02"}, {35, "02"}};
        for (auto [code, payload] : sizes) coder.replyTo(Request(code, 0), Frame(code, 0, payload));
    }

    ConnectionBench() {
        auto inner = port.onWrite;
        port.onWrite = [this, inner](const Bytes& frame) {
            if (failWhen && failWhen(frame))
                coder.nak(5);
            else if (reader && frame.size() > 3 && frame[0] == STX) {
                const Bytes reply = ReplyTo(frame);
                if (!reply.empty()) coder.reply(reply);
            }
            inner(frame);
        };
    }

    void SetUp() override {
        ResetLinkState();
        answerListSizes();
        platform.pump.step = 0.01;
        savedInstallationError = MainForm::ShowInstallationError;
        MainForm::ShowInstallationError = [](QWidget*) {};
        savedOpen = MainForm::OpenWindow;
        MainForm::OpenWindow = [](const std::string& name) { OpenRegisteredWindow(name); };
        ClearWindowRegistry();
        RegisterMainGroupWindows();
        edition("NEU");
        config("Serial Setup", "Satellite", "Off");
    }

    void TearDown() override {
        failWhen = nullptr;
        reader = false;
        delete TheConnectionForm.data();
        delete TheRS232CForm.data();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainForm::ShowInstallationError = savedInstallationError;
        MainForm::OpenWindow = savedOpen;
        ClearWindowRegistry();
        ReleaseRecords();
        ReleaseLanguageData();
        ReleaseConfigData();
        ReleaseWaitForm();
        ResetLinkState();
    }

    std::string defaultFile() const { return platform.folders.dataFolder() + "/rdsdesk.rds"; }
    void edition(const std::string& word) {
        std::ofstream(platform.folders.editionFile(), std::ios::trunc) << "[Firm]\r\nFirm=" << word << "\r\n";
        profile::ClearCache();
    }
    void config(const std::string& section, const std::string& key, const std::string& value) {
        ASSERT_TRUE(profile::Write(defaultFile(), section, key, value));
    }
    // Every feature the windows can show switched on in the settings.
    void configEveryFeature() {
        for (const char* key : {"PSN Pages Enable", "PSN Plan Enable", "EON Enable", "ECC Enable", "LIC Enable",
                                "PTYN Enable", "TMC Enable", "Groups Enable", "Groups B Enable"})
            config("RDS Setup", key, "On");
    }

    // Starts the main window; afterwards nothing is recorded yet.
    void start() {
        main = std::make_unique<MainForm>(&port);
        ASSERT_TRUE(main->Form_Load());
        clearRecorded();
    }
    void clearRecorded() {
        port.clearWritten();
        coder.frames.clear();
        platform.dialogs.messages.clear();
        platform.dialogs.beeps = 0;
    }

    // Opens a feature window as the operator does: a click on the main window's button, then a
    // click on tab `tab` (-1: the tab it opens on). The window is made active and nothing is
    // recorded yet; nullptr when no feature window shows.
    FeatureWindow* openByClick(QPushButton* MainForm::*opens, int tab) {
        QTest::mouseClick(main.get()->*opens, Qt::LeftButton);
        QApplication::processEvents();
        FeatureWindow* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FeatureWindow*>(w); f && f->isVisible()) window = f;
        if (!window) return nullptr;
        if (tab >= 0) {
            auto* tabs = window->findChild<QTabWidget*>();
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
        }
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        clearRecorded();
        return window;
    }
    // The first frame of the command written since the last clear.
    const Bytes* firstFrameOf(uint8_t code) const {
        for (const Bytes& f : coder.frames)
            if (f.size() > 3 && f[0] == STX && f[1] == code) return &f;
        return nullptr;
    }

    // The command codes of the frames seen, one entry per run of equal codes.
    std::vector<int> codeRuns() const {
        std::vector<int> out;
        for (const Bytes& f : coder.frames) {
            const int code = f.size() > 1 && f[0] == STX ? f[1] : -f[0];
            if (out.empty() || out.back() != code) out.push_back(code);
        }
        return out;
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& m : platform.dialogs.messages) out.push_back(m.title + "|" + m.text);
        return out;
    }
    enum Preset { Psn, Rt, Pin, Af, Tdc, Ih, Pi, Ct, Tp, Di, Ecc, Lic, Li, Eon, Ptyn, Tmc };
    // Sets exactly the given preset flags.
    static void Presets(std::initializer_list<Preset> on) {
        using Setter = void (ConfigData::*)(bool);
        static const Setter setters[] = {
            &ConfigData::SetPresetPsn, &ConfigData::SetPresetRt,  &ConfigData::SetPresetPin, &ConfigData::SetPresetAf,
            &ConfigData::SetPresetTdc, &ConfigData::SetPresetIh,  &ConfigData::SetPresetPi,  &ConfigData::SetPresetCt,
            &ConfigData::SetPresetTp,  &ConfigData::SetPresetDi,  &ConfigData::SetPresetEcc, &ConfigData::SetPresetLic,
            &ConfigData::SetPresetLi,  &ConfigData::SetPresetEon, &ConfigData::SetPresetPtyn, &ConfigData::SetPresetTmc};
        for (Setter s : setters) (*TheConfigData.*s)(false);
        for (Preset p : on) (*TheConfigData.*setters[p])(true);
    }
    // Frames seen per command code.
    std::map<int, int> codeCounts() const {
        std::map<int, int> out;
        for (const Bytes& f : coder.frames)
            if (f.size() > 1 && f[0] == STX) ++out[f[1]];
        return out;
    }
    // Opens the connection window with the main window's button.
    ConnectionForm* openConnection() {
        main->connectionButton->click();
        return TheConnectionForm.data();
    }
    // Starts the main window and opens the connection window over it, the active window.
    ConnectionForm* startWithConnectionInFront() {
        start();
        ConnectionForm* form = openConnection();
        if (!form) return nullptr;
        form->activateWindow();
        QApplication::setActiveWindow(form);
        QApplication::processEvents();
        return form;
    }
    // A key typed into a box (through the box's event filters).
    static void Type(QWidget* box, int key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    }
    // The page digit of a PSN page frame.
    static int PageOf(const Bytes& f) { return f[3] - '0'; }
};
