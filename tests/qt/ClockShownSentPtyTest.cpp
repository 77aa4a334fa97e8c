// The clock time's calendar on the real serial backend, a coder on a pseudo-terminal: what the
// calendar shows when Send runs is the date that reaches the far side. A year typed into the
// calendar's own year box (Return or not) moves the selected date to that year, or is refused by
// name when the two year digits of the line would not bring it back; a day clicked is the date.
// Real time and Qt's event loop throughout.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>

#include "PtyBench.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "platform/Profile.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSerialPort.h"
#include "records/ConfigData.h"
#include "records/Records.h"
#include "windows/ModalMessages.h"
#include "windows/WindowsLeft.h"
#include "windows/common/WindowRegistry.h"
#include "windows/station/CtTpDiPiForm.h"

namespace {

class ClockShownSent : public SerialPtyBench {
protected:
    void SetUp() override {
        const std::string name = openPty();
        ASSERT_FALSE(name.empty());
        ASSERT_TRUE(profile::Write(settingsFile(), "Serial Setup", "Satellite", "Off"));
        ReadSettings();
        coder_ = std::make_unique<AckingCoder>(master_);
        ASSERT_TRUE(OpenSerialPort(&port_, name, "9600,N,8,1", true));
        CreateRecords();
        LinkOk = true;
        ClearWindowRegistry();
        RegisterStationWindows();
        ASSERT_TRUE(OpenRegisteredWindow("CtTpDiPiForm"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<CtTpDiPiForm*>(w); f && f->isVisible()) form_ = f;
        ASSERT_TRUE(form_);
        form_->activateWindow();
        QApplication::setActiveWindow(form_);
        QTabWidget* tabs = form_->tabWidget;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(form_->calendar)) tabs->setCurrentIndex(i);
        QApplication::processEvents();
        ASSERT_TRUE(form_->calendar->isVisible());
        // The window opens on today's date: 14 December 2026 picked for every run.
        form_->calendar->setSelectedDate(QDate(2026, 12, 14));
        QApplication::processEvents();
        ASSERT_EQ(form_->calendar->selectedDate(), QDate(2026, 12, 14));
    }
    void TearDown() override {
        if (form_) form_->close();
        // One that refuses its closing (a test failed with a refused year in the box) goes all the same.
        CloseFeatureWindows();
        ClearWindowRegistry();
        ReleaseRecords();
        coder_.reset();
        closeLine();
    }

    // The calendar's year box opened by a click on the year, and `year` typed over its year.
    QLineEdit* typeYear(const QString& year) {
        auto* button = form_->calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        EXPECT_TRUE(button);
        if (!button) return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        auto* spin = form_->calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        EXPECT_TRUE(spin && spin->isVisible());
        if (!spin) return nullptr;
        auto* line = spin->findChild<QLineEdit*>();
        line->selectAll();
        QTest::keyClicks(line, year);
        EXPECT_EQ(line->text(), year);
        return line;
    }
    // Send pressed by `press`: the date of the CT frame that reached the far side, "yy-mm-dd", or
    // "no frame".
    std::string sentDate(const std::function<void()>& press) {
        coder_->frames.clear();
        press();
        QElapsedTimer t;
        t.start();
        while (coder_->frames.empty() && t.elapsed() < 1000) QTest::qWait(5);
        QTest::qWait(20);
        if (coder_->frames.size() != 1) return "no frame";
        const std::string& f = coder_->frames[0];
        if (f.size() < 9 || f[1] != 16) return "another frame";
        return f.substr(3, 2) + "-" + f.substr(5, 2) + "-" + f.substr(7, 2);
    }
    // The date the calendar shows: its selected day, on the page it shows.
    std::string shown() const {
        const QDate d = form_->calendar->selectedDate();
        const bool onPage = form_->calendar->yearShown() == d.year() && form_->calendar->monthShown() == d.month();
        return onPage ? d.toString(QStringLiteral("yy-MM-dd")).toStdString() : "a page without the selected day";
    }
    std::unique_ptr<AckingCoder> coder_;
    CtTpDiPiForm* form_ = nullptr;
};

}  // namespace

// A year the line carries, typed into the year box: with Return, or Send pressed by the mouse or
// by a screen reader's "press" (click(), the year box keeping the focus): the calendar shows
// 14 December 2029, selected, and that date goes out.
TEST_F(ClockShownSent, AYearTypedIntoTheCalendarIsTheYearSent) {
    const struct {
        const char* way;
        bool returnFirst;
        std::function<void(CtTpDiPiForm*)> send;
    } ways[] = {
        {"Return, then Send by the mouse", true,
         [](CtTpDiPiForm* f) { QTest::mouseClick(f->clockSendButton, Qt::LeftButton); }},
        {"Send by the mouse", false, [](CtTpDiPiForm* f) { QTest::mouseClick(f->clockSendButton, Qt::LeftButton); }},
        {"Send by click()", false, [](CtTpDiPiForm* f) { f->clockSendButton->click(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        QLineEdit* year = typeYear(QStringLiteral("2029"));
        ASSERT_TRUE(year);
        if (way.returnFirst) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // where the window system sends it
            QApplication::processEvents();
            EXPECT_EQ(shown(), "29-12-14");
        }
        messages().clear();
        EXPECT_EQ(sentDate([&] { way.send(form_); }), "29-12-14");
        EXPECT_EQ(shown(), "29-12-14");
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
        // Back to 2026 for the next way.
        form_->calendar->setSelectedDate(QDate(2026, 12, 14));
        form_->calendar->setCurrentPage(2026, 12);
        QApplication::processEvents();
    }
}

// A year the two digits do not bring back (2035, 1929) is refused by name, once; nothing goes out
// and the year box keeps it with the focus; the calendar still shows the date that would go out.
TEST_F(ClockShownSent, AYearTheLineCannotCarryIsRefusedByNameAndNothingIsSent) {
    for (const char* typed : {"2035", "1929"}) {
        SCOPED_TRACE(typed);
        QLineEdit* year = typeYear(QString::fromLatin1(typed));
        ASSERT_TRUE(year);
        messages().clear();
        EXPECT_EQ(sentDate([&] { form_->clockSendButton->click(); }), "no frame");
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, std::string("CT year \"") + typed + "\": the field takes 1930 to 2029.");
        EXPECT_EQ(year->text(), QString::fromLatin1(typed));
        EXPECT_TRUE(year->hasFocus());
        EXPECT_EQ(TheConfigData->DateValue().year, 2026);
        // Return does not take it either: the page stays on the date that goes out.
        messages().clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(shown(), "26-12-14");
        // Mended, the year goes out.
        year->selectAll();
        QTest::keyClicks(year, QStringLiteral("2027"));
        messages().clear();
        EXPECT_EQ(sentDate([&] { form_->clockSendButton->click(); }), "27-12-14");
        EXPECT_EQ(shown(), "27-12-14");
        EXPECT_TRUE(messages().empty()) << messages()[0].text;
        form_->calendar->setSelectedDate(QDate(2026, 12, 14));
        form_->calendar->setCurrentPage(2026, 12);
        QApplication::processEvents();
    }
}

// A day clicked on the calendar, and a month reached by the calendar's arrow: shown and sent alike.
TEST_F(ClockShownSent, ADayClickedOrAMonthSteppedToIsTheDateSent) {
    auto* view = form_->calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(view);
    QModelIndex day;
    for (int r = 0; r < view->model()->rowCount() && !day.isValid(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->model()->index(r, c).data().toString() == QStringLiteral("20")) day = view->model()->index(r, c);
    ASSERT_TRUE(day.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(day).center());
    EXPECT_EQ(shown(), "26-12-20");
    EXPECT_EQ(sentDate([&] { form_->clockSendButton->click(); }), "26-12-20");
    auto* next = form_->calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_TRUE(next);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(shown(), "27-01-20");
    EXPECT_EQ(sentDate([&] { QTest::mouseClick(form_->clockSendButton, Qt::LeftButton); }), "27-01-20");
    EXPECT_TRUE(messages().empty()) << messages()[0].text;
}

// A real message box takes the focus from the year box, and the calendar closes its year box when
// it loses the focus, moving the page to the year typed: the refusal is still said once, nothing
// goes out, and the year box is there again with the entry and the window's focus.
TEST_F(ClockShownSent, AYearRefusedUnderARealMessageBoxIsSaidOnceAndKept) {
    ShowMessagesModally(platform_.dialogs);
    QLineEdit* year = typeYear(QStringLiteral("2035"));
    ASSERT_TRUE(year);
    messages().clear();
    EXPECT_EQ(sentDate([&] { form_->clockSendButton->click(); }), "no frame");
    QApplication::processEvents();
    platform_.dialogs.onMessage = nullptr;
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "CT year \"2035\": the field takes 1930 to 2029.");
    EXPECT_TRUE(year->isVisible());
    EXPECT_EQ(year->text(), QStringLiteral("2035"));
    // The year box's spin box holds the focus for its line (its focus proxy).
    EXPECT_TRUE(form_->focusWidget() == year || form_->focusWidget() == year->parentWidget());
    EXPECT_EQ(shown(), "26-12-14");
    EXPECT_EQ(TheConfigData->DateValue().year, 2026);
}
