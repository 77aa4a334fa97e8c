// The Clock Time tab: the date on a calendar, the hour and minute on spinners, the offset in
// half hours, the numbers of the service-name strings that carry date and hour, and the read
// and send commands.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QDate>
#include <QKeyEvent>
#include <functional>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "link/LineForms.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/ConfigData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/FieldEntryNet.h"
#include "windows/common/Logos.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/Spinner.h"
#include "windows/station/CtTpDiPiForm.h"
#include "windows/station/CtTpDiPiTabSupport.h"

using namespace ctwin;

namespace {
// A year typed into the calendar's year box: a year the clock time's two year digits bring back
// as itself.
constexpr record::FieldRule CalendarYear{"year", record::FieldKind::Number, line::CtFirstYear, line::CtLastYear, 4,
                                         nullptr, -1};

// Return or Enter in the calendar's year box ends the typed year as leaving the box does: a year
// refused by name stays in the box (the key goes no further, so the calendar does not move its
// page to it).
class YearReturn : public QObject {
public:
    YearReturn(QWidget* spin, std::function<bool()> leave) : QObject(spin), leave_(std::move(leave)) {
        spin->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        return !leave_();
    }

private:
    std::function<bool()> leave_;
};

// The day of `date` in the month `month` of `year`, the month's last day where it has no such day.
QDate SameDayIn(const QDate& date, int year, int month) {
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(date.day(), first.daysInMonth()));
}
}  // namespace

void CtTpDiPiForm::buildClockTab(QWidget* clock) {
    auto* cg = new QGridLayout(clock);
    calendar = new QCalendarWidget(clock);
    cg->addWidget(calendar, 0, 0, 6, 1);
    // A click on the calendar's year shows a box the year is typed into: it is an editor of a
    // year's digits like any other box (a paste of other characters is refused by name); its
    // spin box still keeps the year within the calendar's range when it is left.
    //
    // The calendar shows the date that goes out: its year box and its month and year arrows move
    // the page shown, and the selected date moves with the page (the same day, or the month's last
    // one). A year the line's two digits do not bring back (1930 to 2029) is refused by name: typed
    // into the year box, the box keeps it and the focus until it is mended; reached by the arrows,
    // the page goes back to the selected date.
    if (auto* yearBox = calendar->findChild<QSpinBox*>()) {
        if (auto* yearLine = yearBox->findChild<QLineEdit*>()) {
            calendarYearLine_ = yearLine;
            fieldeditor::FieldEditor::On(yearLine, CalendarYear, [] { return std::string("CT"); });
            // A year still being typed is left before any command or closing, as every box is.
            StoreOnClose(yearLine, [this] { return calendarYearLeft(); },
                         [this] { return calendarYearLine_ && calendarYearLine_->isVisible() && calendarYearLine_->isModified(); });
            new YearReturn(yearBox, [this] { return calendarYearLeft(); });
        }
    }
    connect(calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        if (!settingCalendar_) calendarPageMoved(year, month);
    });
    clockLabel = LabelBox("HOUR-MINUTE", clock);
    clockEdit = ReadOnlyBox(clock);
    FitToCharacters(clockEdit, 5, QLatin1Char('0'));  // hh:mm
    hourSpinner = new Spinner(clock);
    minuteSpinner = new Spinner(clock);
    // The hour's spinner before the time, the minute's after it, each with its name.
    auto* hm = new QHBoxLayout;
    hm->setSpacing(2);
    hm->addWidget(SpinnerCaption("Hour", clock));
    hm->addWidget(hourSpinner);
    hm->addWidget(clockEdit);
    hm->addWidget(minuteSpinner);
    hm->addWidget(SpinnerCaption("Min", clock));
    hm->addStretch();
    // The time takes no typing: Tab reaches the hour's spinner, then the minute's, after it.
    SpinnerOfShownNumber(clockEdit, minuteSpinner);
    SpinnerOfShownNumber(clockEdit, hourSpinner);
    cg->addWidget(clockLabel, 0, 1);
    cg->addLayout(hm, 0, 2);
    ctOffsetLabel = LabelBox("CT OFFSET", clock);
    ctOffsetEdit = ReadOnlyBox(clock);
    FitToCharacters(ctOffsetEdit, 5, QLatin1Char('0'));  // +00.0
    ctOffsetSpinner = new Spinner(clock);
    cg->addWidget(ctOffsetLabel, 1, 1);
    cg->addLayout(BesideSpinner(ctOffsetEdit, ctOffsetSpinner), 1, 2);
    datePsnLabel = LabelBox("DATE PSN", clock);
    datePsnEdit = new QLineEdit(clock);
    FitToCharacters(datePsnEdit, 3, QLatin1Char('0'));
    cg->addWidget(datePsnLabel, 2, 1);
    cg->addWidget(datePsnEdit, 2, 2);
    hourPsnLabel = LabelBox("HOUR PSN", clock);
    hourPsnEdit = new QLineEdit(clock);
    FitToCharacters(hourPsnEdit, 3, QLatin1Char('0'));
    cg->addWidget(hourPsnLabel, 3, 1);
    cg->addWidget(hourPsnEdit, 3, 2);
    clockReadButton = new QPushButton("Read", clock);
    clockSendButton = new QPushButton("Send", clock);
    cg->addWidget(clockReadButton, 4, 1);
    cg->addWidget(clockSendButton, 4, 2);
    Logos[0] = new LogoSet(clock);
    cg->addWidget(Logos[0], 6, 0, 1, 3);

    connect(calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (!settingCalendar_) calendarDatePicked();
    });
    hourSpinner->Change = [this](int step) { hourSpinnerChanged(step); };
    minuteSpinner->Change = [this](int step) { minuteSpinnerChanged(step); };
    ctOffsetSpinner->Change = [this](int step) { ctOffsetSpinnerChanged(step); };
    // Each PSN number is judged when its box is left (or the window closed, or a control of the
    // tab switched), never while it is typed: "95" with the Hour PSN 09 passes through "9".
    ControlEvents::On(datePsnEdit)->lostFocus = [this] { datePsnEditLostFocus(); };
    ControlEvents::On(hourPsnEdit)->lostFocus = [this] { hourPsnEditLostFocus(); };
    // Each takes two digits as it is typed; the other box's number is judged when it is left.
    fieldeditor::FieldEditor::On(datePsnEdit, StationFields::DatePsn, [] { return std::string("CT"); });
    fieldeditor::FieldEditor::On(hourPsnEdit, StationFields::HourPsn, [] { return std::string("CT"); });
    StoreOnClose(datePsnEdit, [this] { return datePsnEditLostFocus(); });
    StoreOnClose(hourPsnEdit, [this] { return hourPsnEditLostFocus(); });
    OnCommand(clockReadButton, this, [this] { readClock(); });
    OnCommand(clockSendButton, this, [this] { sendClock(); });
}

void CtTpDiPiForm::ShowCalendarDate() {
    const DateTime& d = Config().DateValue();
    settingCalendar_ = true;
    calendar->setSelectedDate(QDate(d.year, d.month, d.day));
    settingCalendar_ = false;
}

void CtTpDiPiForm::ComposeClockTime() {
    const CtTpDiPiState& state = TheCtTpDiPiState();
    const QDate date = calendar->selectedDate();
    Config().SetDateValue(DateTime{date.year(), date.month(), date.day(), state.CtHour, state.CtMinute, 0});
}

void CtTpDiPiForm::ShowClockBoxes() {
    const CtTpDiPiState& state = TheCtTpDiPiState();
    clockEdit->setText(TwoDigits(state.CtHour) + ":" + TwoDigits(state.CtMinute));
}

void CtTpDiPiForm::calendarDatePicked() { ComposeClockTime(); }

bool CtTpDiPiForm::calendarYearLeft() {
    QLineEdit* yearLine = calendarYearLine_;
    if (!yearLine || !yearLine->isModified()) return true;
    fieldeditor::FieldEditor* editor = fieldeditor::FieldEditor::Of(yearLine);
    if (editor) {
        const QString typed = yearLine->text();
        refusedYear_ = typed.toInt();
        const bool taken = editor->CheckLeft();
        if (!taken) {
            keepRefusedYear(typed);
            return false;
        }
        refusedYear_ = 0;
    }
    const int year = yearLine->text().toInt();
    const QDate shown = SameDayIn(calendar->selectedDate(), year, calendar->selectedDate().month());
    yearLine->setModified(false);
    ReleaseRefusedEntry(yearLine);
    // The page and the selected date together; the date is stored as a picked one.
    {
        const bool was = settingCalendar_;
        settingCalendar_ = true;
        calendar->setCurrentPage(shown.year(), shown.month());
        settingCalendar_ = was;
    }
    calendar->setSelectedDate(shown);
    ComposeClockTime();
    return true;
}

void CtTpDiPiForm::keepRefusedYear(const QString& typed) {
    // A real message box takes the focus, and the calendar closes its year box when it loses it,
    // dropping what was typed. The box is opened again with the entry, and keeps the focus.
    QLineEdit* yearLine = calendarYearLine_;
    if (!yearLine) return;
    if (!yearLine->isVisible())
        if (auto* yearButton = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")))
            yearButton->click();
    if (yearLine->text() != typed) {
        yearLine->selectAll();
        yearLine->insert(typed);  // an entry of the operator's: the box stays edited
    }
    yearLine->setModified(true);
    HoldRefusedEntry(yearLine);
    yearLine->setFocus(Qt::OtherFocusReason);
    // Moves of the page that the calendar's own editor still has queued for this year are the
    // same entry: silent until the next turn of the event loop.
    QTimer::singleShot(0, this, [this, year = typed.toInt()] {
        if (refusedYear_ == year) refusedYear_ = 0;
    });
}

void CtTpDiPiForm::calendarPageMoved(int year, int month) {
    const QDate selected = calendar->selectedDate();
    if (!CalendarYear.Holds(year)) {  // the rule the year box judges by
        // No date of that page goes out as itself: the page goes back to the date that does.
        settingCalendar_ = true;
        calendar->setCurrentPage(selected.year(), selected.month());
        settingCalendar_ = false;
        // The year box's own refusal has named this year already.
        if (year != refusedYear_)
            ShowProgramMessage(fieldeditor::EditorRule(CalendarYear).RefusedText("CT", QString::number(year)));
        return;
    }
    if (selected.year() == year && selected.month() == month) return;
    calendar->setSelectedDate(SameDayIn(selected, year, month));
}

namespace {
// One step of the hour or the minute, wrapping both ways (0 down to modulus - 1, and back up).
void StepAround(int16_t& value, int modulus, int step) {
    if (step > 0) value = int16_t((value + 1) % modulus);
    if (step < 0) {
        value = int16_t((value - 1) % modulus);
        if (value < 0) value = int16_t(value + modulus);
    }
}
}  // namespace

void CtTpDiPiForm::hourSpinnerChanged(int step) {
    StepAround(TheCtTpDiPiState().CtHour, 24, step);
    ShowClockBoxes();
    ComposeClockTime();
}

void CtTpDiPiForm::minuteSpinnerChanged(int step) {
    StepAround(TheCtTpDiPiState().CtMinute, 60, step);
    ShowClockBoxes();
    ComposeClockTime();
}

void CtTpDiPiForm::ctOffsetSpinnerChanged(int step) {
    ConfigData& config = Config();
    // A step moves the offset half an hour within +-12 h; one beyond them comes back to the
    // nearer end with the first step. The spinner coming to rest (no step, as when the window
    // opens) stores nothing: opening the window never changes the offset, and the box shows it.
    if (step != 0)
        config.SetCtOffset(std::clamp<int16_t>(int16_t(config.CtOffset() + (step > 0 ? 1 : -1)),
                                               int16_t(StationFields::CtOffset.min), int16_t(StationFields::CtOffset.max)));
    ctOffsetEdit->setText(OffsetText(config.CtOffset()));
}

void CtTpDiPiForm::ctOffsetEditLostFocus() {
    bool numeric = false;
    const double hours = ctOffsetEdit->text().trimmed().toDouble(&numeric);
    const record::FieldRule& rule = StationFields::CtOffset;
    if (numeric && std::fabs(hours) * 2 <= std::max(-rule.min, rule.max) && rule.Holds(std::lround(hours * 2))) {
        Config().SetCtOffset(int16_t(std::lround(hours * 2)));
        return;
    }
    // An entry of the operator's that the field does not take is put back, and said; the
    // program's own text (an offset a hand-edited file kept) is left as it is.
    const QString typed = ctOffsetEdit->text();
    const bool typedByOperator = ctOffsetEdit->isModified();
    ctOffsetEdit->setText(OffsetText(Config().CtOffset()));
    if (typedByOperator)
        fieldentry::SayRefused("CT", "offset", typed,
                               ToAnsi(OffsetText(int16_t(rule.min))) + " to " + ToAnsi(OffsetText(int16_t(rule.max))));
}

namespace {
// A PSN number box left: a whole number its field takes that differs from the other box's number
// is stored and shown in its own form; anything else is refused by name and the box keeps the
// entry, and the focus, for the operator to mend. A box not edited since the program filled it
// enters nothing (a number of a hand-edited file beyond the field stays as it is, for Send to
// name).
bool PsnNumberLeft(QLineEdit* box, const record::FieldRule& rule, const record::FieldRule& otherRule, int16_t other,
                   void (ConfigData::*store)(int16_t)) {
    if (ShowsStoredValue(box)) return true;
    if (fieldentry::Takes(rule, box->text())) {
        const long value = *rule.NumberOf(ToAnsi(box->text()));
        if (value != other) {
            (Config().*store)(int16_t(value));
            ShowStoredValue(box, TwoDigits(int(value)));
            return true;
        }
    }
    HoldRefusedEntry(box);
    fieldentry::SayRefused("CT", rule.name, box->text(),
                           fieldentry::Takes(rule) + " other than the " + otherRule.name + " " +
                               ToAnsi(TwoDigits(other)));
    return false;
}
}  // namespace

bool CtTpDiPiForm::datePsnEditLostFocus() {
    return PsnNumberLeft(datePsnEdit, StationFields::DatePsn, StationFields::HourPsn, Config().HourPsn(),
                         &ConfigData::SetDatePsn);
}

bool CtTpDiPiForm::hourPsnEditLostFocus() {
    return PsnNumberLeft(hourPsnEdit, StationFields::HourPsn, StationFields::DatePsn, Config().DatePsn(),
                         &ConfigData::SetHourPsn);
}

void CtTpDiPiForm::readClock() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        ConfigData& config = Config();
        config.GetCtRds();
        CtTpDiPiState& state = TheCtTpDiPiState();
        state.CtHour = int16_t(config.DateValue().hour);
        state.CtMinute = int16_t(config.DateValue().minute);
        ShowCalendarDate();
        ShowClockBoxes();
        ShowStoredValue(datePsnEdit, TwoDigits(config.DatePsn()));
        ShowStoredValue(hourPsnEdit, TwoDigits(config.HourPsn()));
        ctOffsetEdit->setText(OffsetText(config.CtOffset()));
    });
}

void CtTpDiPiForm::sendClock() {
    const bool ran = RunCoderOperation(this, CoderOp::Send, [this] {
        ConfigData& config = Config();
        config.SetDayOfWeek(int16_t(config.DateValue().dayOfWeek()));
        config.SetCtRds();
        ShowCalendarDate();
    });
    // Also after a send refused in Satellite mode.
    if (!ran) ShowCalendarDate();
}
