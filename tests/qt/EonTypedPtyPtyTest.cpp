// The EON tab's programme type box on the real serial backend, a coder on a pseudo-terminal:
// what the operator types is either a type, then shown, put on the line and saved, or refused by
// name with the box showing the type kept. The bytes that reach the far side carry what the box
// shows. Real time and Qt's event loop throughout.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <memory>
#include <string>

#include "PtyBench.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "platform/Profile.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/RecordFiles.h"
#include "records/Records.h"
#include "windows/common/WindowRegistry.h"
#include "windows/network/EonLiForm.h"

namespace {

class EonTypedPtyOnPty : public SerialPtyBench {
protected:
    void SetUp() override {
        const std::string name = openPty();
        ASSERT_FALSE(name.empty());
        const std::string file = settingsFile();
        ASSERT_TRUE(profile::Write(file, "Serial Setup", "Satellite", "Off"));
        ASSERT_TRUE(profile::Write(file, "EON", "Pty1", "01"));  // network 1: News
        ReadSettings();
        coder_ = std::make_unique<AckingCoder>(master_);
        ASSERT_TRUE(OpenSerialPort(&port_, name, "9600,N,8,1", true));
        CreateRecords();  // no link yet: the list sizes come from the file
        LinkOk = true;
        ClearWindowRegistry();
        RegisterNetworkWindows();
        TheEonData->SetCurrentList(1);
        ASSERT_TRUE(OpenRegisteredWindow("EonLiForm"));
        form_ = OpenEonLiForm();
        ASSERT_TRUE(form_);
        form_->activateWindow();
        QApplication::setActiveWindow(form_);
        QApplication::processEvents();
    }
    void TearDown() override {
        if (form_) form_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClearWindowRegistry();
        ReleaseRecords();
        coder_.reset();
        closeLine();
    }

    // The operator types over the box's text and leaves it with Tab.
    void typeAndLeave(const QString& text) {
        form_->eonPtyCombo->setFocus();
        QApplication::processEvents();
        QTest::keyClick(form_->eonPtyCombo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form_->eonPtyCombo, text);
        QTest::keyClick(form_->eonPtyCombo, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Send One List by mouse: the programme type of the frame that reached the far side.
    std::string sentPty() {
        coder_->frames.clear();
        QTest::mouseClick(form_->eonSendOneButton, Qt::LeftButton);
        QElapsedTimer t;
        t.start();
        while (coder_->frames.empty() && t.elapsed() < 2000) QTest::qWait(5);
        if (coder_->frames.size() != 1) return "no frame";
        const std::string& f = coder_->frames[0];
        // STX, 22, the network, then the entry: PSN (8), TP and TA (2), the type (2).
        if (f.size() < 15 || f[1] != 22 || f[2] != 1) return "another frame";
        return f.substr(3 + 10, 2);
    }
    std::string savedPty() {
        EXPECT_TRUE(SaveAsTheMainWindowDoes());
        return profile::Read(TheConfigData->Path() + "/" + TheConfigData->File(), "EON", "Pty1", "");
    }
    std::unique_ptr<AckingCoder> coder_;
    EonLiForm* form_ = nullptr;
};

}  // namespace

TEST_F(EonTypedPtyOnPty, WhatTheBoxShowsIsWhatGoesOutAndIsSaved) {
    ASSERT_EQ(form_->eonPtyCombo->currentText(), QStringLiteral("1    News"));
    // "Sport" names type 4: shown, sent and saved as 4.
    typeAndLeave(QStringLiteral("Sport"));
    EXPECT_TRUE(messages().empty()) << messages()[0].text;
    EXPECT_EQ(form_->eonPtyCombo->currentText(), QStringLiteral("4    Sport"));
    EXPECT_EQ(sentPty(), "04");
    EXPECT_EQ(savedPty(), "04");
    // "Spurt" names none: refused by name, the box shows the type kept, which goes out.
    typeAndLeave(QStringLiteral("Spurt"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "EON network 1 programme type \"Spurt\": the field takes 0 to 31 or the name of a programme type "
              "(\"4\", \"Sport\"); the network keeps 4 Sport.");
    EXPECT_EQ(form_->eonPtyCombo->currentText(), QStringLiteral("4    Sport"));
    messages().clear();
    EXPECT_EQ(sentPty(), "04");
    EXPECT_EQ(form_->eonPtyCombo->currentText(), QStringLiteral("4    Sport"));
    EXPECT_EQ(savedPty(), "04");
    // "Jazz Music" names type 24.
    typeAndLeave(QStringLiteral("Jazz Music"));
    EXPECT_EQ(form_->eonPtyCombo->currentText(), QStringLiteral("24  Jazz Music"));
    EXPECT_EQ(sentPty(), "18");
    EXPECT_EQ(savedPty(), "24");
    EXPECT_TRUE(messages().empty()) << messages()[0].text;
}
