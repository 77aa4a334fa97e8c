// The PSN plan tab: the schedule entries of PsnPageData (time, date or weekdays, page, enable)
// in a grid, with the read, send and burst commands.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/CommandTable.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/PsnPageData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/GridCommands.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/ProgramMessages.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

namespace {

const char* const FlagOn = "On";
const char* const FlagOff = "Off";
const char* const NoDate = "00-00-0000";
constexpr int FirstDay = 3, LastDay = 9, PageCol = 10, EnableCol = 11;

QString Flag(bool on) { return on ? FlagOn : FlagOff; }

bool IsDigitKey(int key) { return key >= '0' && key <= '9'; }

// A part of a typed time or date the field's rule does not take: the rule and the part as typed.
struct Fault {
    record::FieldRule rule;
    QString typed;
};

// A time typed as hour ":" minute, read by the plan's time form (each part judged by its field's
// rule); the time as the entry keeps it, or the part a rule refuses.
struct TypedTime {
    int hour = 0, minute = 0;
    std::optional<Fault> fault;
};
TypedTime ParseTime(const QString& text) {
    const record::TimeForm::Reading r = psnplan::Fields::TimeOfDay.Parse(ToAnsi(text));
    if (!r) return {0, 0, Fault{*r.refused, FromAnsi(r.part)}};
    return {r.hour, r.minute, std::nullopt};
}

// A date typed as day, month and year separated by "-", "/" or "."; a year of one or two digits
// is the one the line's two digits come back as, a year of four digits one of those. All zeros
// is no date (the weekdays count); otherwise a date has a day and a month.
struct TypedDate {
    int day = 0, month = 0, year = 0;
    std::optional<Fault> fault;
};
TypedDate ParseDate(const QString& text) {
    using F = psnplan::Fields;
    QString t = text.trimmed();
    t.replace('/', '-').replace('.', '-');
    const QStringList parts = t.split('-');
    if (parts.size() != 3) return {0, 0, 0, Fault{F::ShownYear, text}};
    const bool shortYear = !parts[2].isEmpty() && parts[2].size() <= F::LineYear.width;
    const record::FieldRule rules[3] = {F::DatedDay, F::DatedMonth, shortYear ? F::LineYear : F::ShownYear};
    long v[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::string part = ToAnsi(parts[i]);
        const auto n = rules[i].NumberOf(part);
        // A zero is judged with the others: all zeros is no date.
        if (n && *n == 0 && part.size() <= std::size_t(i == 2 ? F::ShownYear.width : rules[i].width)) continue;
        if (!rules[i].TakesText(part)) return {0, 0, 0, Fault{rules[i], parts[i]}};
        v[i] = *n;
    }
    if (v[0] == 0 && v[1] == 0 && v[2] == 0) return {};
    // A date without its day or month: the one missing is named with what a given date takes.
    for (int i = 0; i < 2; ++i)
        if (v[i] == 0) return {0, 0, 0, Fault{rules[i], parts[i]}};
    if (shortYear) v[2] = psnplan::FullYear(int(v[2]));
    else if (!F::ShownYear.Holds(v[2])) return {0, 0, 0, Fault{F::ShownYear, parts[2]}};
    return {int(v[0]), int(v[1]), int(v[2]), std::nullopt};
}

// The entry's values in the grid's column order 1 .. 11.
QStringList PlanCells(int16_t i) {
    const PsnPageData& p = *ThePsnPageData;
    return {QString::fromStdString(p.Time(i)), QString::fromStdString(p.TimeDate(i)), Flag(p.Monday(i)),
            Flag(p.Tuesday(i)), Flag(p.Wednesday(i)), Flag(p.Thursday(i)), Flag(p.Friday(i)),
            Flag(p.Saturday(i)), Flag(p.Sunday(i)), QString::number(p.Page(i)), Flag(p.Enable(i))};
}

}  // namespace

void PsnRtPinAfForm::buildPsnPlanTab(QWidget* tab) {
    planGrid = new UnboundGrid(tab);
    planGrid->setObjectName("planGrid");
    planGrid->SetColumns(
        {"Plan Nr.", "Time", "Date", "Mo", "Tu", "We", "Th", "Fr", "Sa", "Su", "PSN Page", "Enable"},
        {1, 2, PageCol}, {3, 4, 5, 6, 7, 8, 9, EnableCol});
    planGrid->SetColumnRule(1, fieldeditor::EditorRule::Shown(psnplan::Fields::Time, 5, "0123456789:",
                                                              psnplan::Fields::TimeOfDay.Takes()));
    planGrid->SetColumnRule(2, fieldeditor::EditorRule::Shown(psnplan::Fields::Date, 10, "0123456789-", "a date dd-mm-yyyy"));
    planGrid->SetColumnRule(PageCol, psnplan::Fields::Page);
    planGrid->NameItemsAs(psnplan::ItemName);
    // All twelve columns side by side: the flag columns need room for "Off" and their button only.
    const int widths[12] = {70, 60, 95, 62, 62, 62, 62, 62, 62, 62, 75, 62};
    for (int c = 0; c < 12; ++c) planGrid->setColumnWidth(c, widths[c]);
    planGrid->FillWidth(UnboundGrid::AllColumns);
    planReadButton = NewCommandButton(tab, "planReadButton");
    planReadAllButton = NewCommandButton(tab, "planReadAllButton");
    planSendOneButton = NewCommandButton(tab, "planSendOneButton");
    planSendAllButton = NewCommandButton(tab, "planSendAllButton");
    planSendAllBurstButton = NewCommandButton(tab, "planSendAllBurstButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {planReadButton, planReadAllButton, planSendOneButton, planSendAllButton, planSendAllBurstButton})
        buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addWidget(planGrid);
    v->addLayout(buttons);

    UnboundGrid* g = planGrid;
    g->UnboundReadData = [this](GridRowBuffer& b, const QString& s, bool p) { planGridReadData(b, s, p); };
    g->UnboundWriteData = [this](const GridWriteBuffer& b, const QString& m) { planGridWriteData(b, m); };
    g->BeforeColEdit = [this](int col, int key, bool& cancel) { planGridBeforeColEdit(col, key, cancel); };
    g->KeyPress = [this](int& key) { planGridKeyPress(key); };
    g->BeforeColUpdate = [this](int col, const QString& old, bool& cancel) {
        planGridBeforeColUpdate(col, old, cancel);
    };
    g->BeforeUpdate = [this](bool& cancel) { planGridBeforeUpdate(cancel); };
    g->ButtonClick = [this](int col) { planGridButtonClick(col); };
    OnCommand(planReadButton, this, [this] { readSelectedPlan(); });
    OnCommand(planReadAllButton, this, [this] { readAllPlan(); });
    OnCommand(planSendOneButton, this, [this] { sendSelectedPlan(); });
    OnCommand(planSendAllButton, this, [this] { sendAllPlan(); });
    OnCommand(planSendAllBurstButton, this, [this] { sendAllPlanBurst(); });
}

void PsnRtPinAfForm::planGridReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows) {
    ReadUnboundRows(buffer, start, readPriorRows, ThePsnPageData->MaxPsnPlanNum(), [&](int row, int i) {
        buffer.SetValue(row, 0, QStringLiteral("%1").arg(i, 3, 10, QChar('0')));
        const QStringList cells = PlanCells(int16_t(i));
        for (int c = 0; c < cells.size(); ++c) buffer.SetValue(row, c + 1, cells[c]);
    });
}

void PsnRtPinAfForm::planGridWriteData(const GridWriteBuffer& buffer, const QString& bookmark) {
    PsnPageData& p = *ThePsnPageData;
    const int16_t i = int16_t(bookmark.toInt());
    if (i < 0 || i >= p.MaxPsnPlanNum()) return;
    if (buffer.HasValue(1)) p.SetTime(i, ToAnsi(buffer.Value(1)));
    if (buffer.HasValue(2)) p.SetTimedate(i, ToAnsi(buffer.Value(2)));
    void (PsnPageData::*days[7])(int16_t, bool) = {&PsnPageData::SetMonday,   &PsnPageData::SetTuesday,
                                                  &PsnPageData::SetWednesday, &PsnPageData::SetThursday,
                                                  &PsnPageData::SetFriday,   &PsnPageData::SetSaturday,
                                                  &PsnPageData::SetSunday};
    for (int d = 0; d < 7; ++d)
        if (buffer.HasValue(FirstDay + d)) (p.*days[d])(i, buffer.Value(FirstDay + d) == FlagOn);
    if (buffer.HasValue(PageCol)) {
        // The row check let only a page of the list through.
        const record::FieldRule rule = psnplan::PageRule(p.MaxPsnPageNum());
        const auto page = rule.NumberOf(ToAnsi(buffer.Value(PageCol)));
        if (page && rule.Holds(*page)) p.SetPage(i, uint8_t(*page));
    }
    if (buffer.HasValue(EnableCol)) p.SetEnable(i, buffer.Value(EnableCol) == FlagOn);
}

void PsnRtPinAfForm::planGridBeforeColEdit(int col, int keyAscii, bool& cancel) {
    const bool column = col == 1 || col == 2 || col == PageCol;
    const bool key = IsDigitKey(keyAscii) || keyAscii == 8 || keyAscii == 46;
    cancel = !(column && key);
}

void PsnRtPinAfForm::planGridKeyPress(int& keyAscii) {
    UnboundGrid* g = planGrid;
    const int col = g->Col();
    const bool selection = g->SelLength() != 0;
    QString text = g->Text();
    const int key = keyAscii;
    bool accept = false;
    if (col == 1) {
        if ((key == ':' || IsDigitKey(key) || key == 8) && !selection && text.size() == 2 && !text.contains(':') &&
            key != ':') {
            text += ':';
            g->SetText(text);
        }
        accept = key == 8 || ((key == ':' || IsDigitKey(key)) && (selection || text.size() < 5));
    } else if (col == 2) {
        if ((key == '-' || IsDigitKey(key) || key == 8) && !selection && key != '-') {
            if (text.size() == 2 && !text.contains('-')) {
                text += '-';
                g->SetText(text);
            } else if (text.size() == 5 && !text.mid(3).contains('-')) {
                text += '-';
                g->SetText(text);
            }
        }
        accept = key == 8 || ((key == '-' || IsDigitKey(key)) && (selection || text.size() < 10));
        // A date replaces the weekdays.
        if (accept)
            for (int d = FirstDay; d <= LastDay; ++d) g->SetColumnText(d, FlagOff);
    } else if (col == PageCol) {
        // As many digits as the field has; whether the page is one of the list is the row check's.
        accept = key == 8 || (IsDigitKey(key) && (selection || text.size() < psnplan::Fields::Page.width));
    }
    if (!accept) keyAscii = 0;
}

void PsnRtPinAfForm::planGridBeforeColUpdate(int col, const QString& oldValue, bool&) {
    UnboundGrid* g = planGrid;
    const QString text = g->ColumnText(col);
    if (text.isEmpty()) return g->SetColumnText(col, oldValue);
    // A time or date the fields take is shown as the entry keeps it; any other is kept as typed,
    // and the row check names the field and what it takes.
    if (col == 1) {
        const TypedTime t = ParseTime(text);
        if (!t.fault) g->SetColumnText(col, QString::fromStdString(psnplan::Fields::TimeOfDay.Text(t.hour, t.minute)));
    } else if (col == 2) {
        const TypedDate d = ParseDate(text);
        if (d.fault) return;
        g->SetColumnText(col, d.day == 0 ? QString::fromLatin1(NoDate)
                                         : QStringLiteral("%1-%2-%3")
                                               .arg(d.day, 2, 10, QChar('0'))
                                               .arg(d.month, 2, 10, QChar('0'))
                                               .arg(d.year, 4, 10, QChar('0')));
    } else if (col == PageCol) {
        // Kept as typed: the row check takes it or names what the field takes.
    } else {
        g->SetColumnText(col, oldValue);
    }
}

void PsnRtPinAfForm::planGridBeforeUpdate(bool& cancel) {
    // The time (the second column) is what a row cannot go without.
    if (planGrid->ColumnText(1).isEmpty()) {
        ShowProgramMessage("Immettere un valore nella seconda colonna");
        cancel = true;
        return;
    }
    // The time, the date and the page are what their fields take, or the row stays in edit and
    // the message names the field and what it takes.
    const std::string item = psnplan::ItemName(planGrid->Bookmark().toInt());
    std::optional<Fault> fault = ParseTime(planGrid->ColumnText(1)).fault;
    if (!fault) fault = ParseDate(planGrid->ColumnText(2)).fault;
    const record::FieldRule page = psnplan::PageRule(ThePsnPageData->MaxPsnPageNum());
    const QString typedPage = planGrid->ColumnText(PageCol);
    if (!fault && !page.TakesText(ToAnsi(typedPage))) fault = Fault{page, typedPage};
    if (!fault) return;
    cancel = true;
    ShowProgramMessage(record::RefusedEntryText(item, fault->rule, ToAnsi(fault->typed)));
}

void PsnRtPinAfForm::planGridButtonClick(int col) {
    UnboundGrid* g = planGrid;
    if ((col >= FirstDay && col <= LastDay) || col == EnableCol)
        g->SetColumnText(col, g->ColumnText(col) == FlagOn ? FlagOff : FlagOn);
    // Weekdays replace the date.
    if (col >= FirstDay && col <= LastDay) g->SetColumnText(2, QString::fromLatin1(NoDate));
}

bool PsnRtPinAfForm::IsPlanRowVisible(int index) const { return RowVisible(planGrid, index); }

int PsnRtPinAfForm::CurrentPlanEntry() const {
    const QString first = planGrid->FirstRow();
    const int row = planGrid->Row();
    if (first.isEmpty() || row < 0) return -1;
    return first.toInt() + row;
}

void PsnRtPinAfForm::ReadOnePlan(int16_t index) {
    ThePsnPageData->GetOneRdsPlan(index);
    if (LastError != 0 || !IsPlanRowVisible(index)) return;
    planGrid->SetRow(index - planGrid->FirstRow().toInt());
    // Shown as read, not typed: no row check, and nothing goes back to the entry (a date shown as
    // 00-00-0000 keeps the month and year the coder holds).
    planGrid->ShowStoredRow(index);
}

void PsnRtPinAfForm::readSelectedPlan() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const int entry = CurrentPlanEntry();
        if (entry >= 0) ReadOnePlan(int16_t(entry));
    });
    planGrid->SetCol(0);
}

void PsnRtPinAfForm::readAllPlan() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        // What the entries hold beyond their fields is said once for the whole Read All.
        ReadAsReport report;
        const GridWalk walk(planGrid);
        ListOptions o = Named({}, psnplan::ItemName, ListWork::Read);
        o.resetLastError = false;
        RunList(ThePsnPageData->MaxPsnPlanNum(), [this](int i) { ReadOnePlan(int16_t(i)); }, o);
    });
    planGrid->SetCol(0);
}

void PsnRtPinAfForm::sendSelectedPlan() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        // The entry is the one at the current row's place among the visible rows.
        SendSelectedRow(
            *planGrid, [](int entry) { ThePsnPageData->SetOneRdsPlan(int16_t(entry)); },
            [this]() -> std::optional<int> {
                const int entry = CurrentPlanEntry();
                if (entry < 0) return std::nullopt;
                return entry;
            });
    });
}

void PsnRtPinAfForm::sendAllPlan() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        CommitGridRowForSend(*planGrid);
        RunList(ThePsnPageData->MaxPsnPlanNum(), [](int i) { ThePsnPageData->SetOneRdsPlan(int16_t(i)); },
                Named(PausedSendLoop(false), psnplan::ItemName, ListWork::Send));
    });
}

void PsnRtPinAfForm::sendAllPlanBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        CommitGridRowForSend(*planGrid);
        RunBurst(BurstPasses::BurstCountPlusOne, ThePsnPageData->MaxPsnPlanNum(),
                 [](int i) { ThePsnPageData->SetOneRdsPlan(int16_t(i)); },
                 Named(PausedSendLoop(false), psnplan::ItemName, ListWork::Send));
    });
}
