// The PIN tab: a grid over PinData with a programme-type chooser laid over the type cell, and
// the read, send and burst commands.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/PinData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/GridCommands.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ProgramMessages.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

namespace {

QString FormatTime(int hour, int minute) { return QString::fromStdString(PinFields::TimeOfDay.Text(hour, minute)); }
QString FormatTime(const DateTime& t) { return FormatTime(t.hour, t.minute); }

QString PtyName(int32_t type) {
    const auto& names = PsnRtPinAfForm::PtyNames();
    return type >= 0 && type < int32_t(names.size()) ? names[type] : QString::number(type);
}

QString Pin(int day, int hour, int minute) { return QString::fromStdString(PinToHex(day, hour, minute)); }

// The day as the grid shows it: the field's digits, a zero in front.
QString DayText(int day) { return QStringLiteral("%1").arg(day, PinFields::GivenDay.width, 10, QChar('0')); }

// The time column's editor: "hh:mm" in the time field's characters (a point typed for the colon).
const fieldeditor::EditorRule TimeEditor =
    fieldeditor::EditorRule::Shown(PinFields::Time, PinFields::Time.width, "0123456789:.", PinFields::TimeOfDay.Takes());

}  // namespace

void PsnRtPinAfForm::buildPinTab(QWidget* tab) {
    pinGrid = new UnboundGrid(tab);
    pinGrid->setObjectName("pinGrid");
    // The programme type is chosen in pinTypeCombo, never typed into the cell.
    pinGrid->SetColumns({"PIN Number", "Day", "Time", "Program Type", "PIN", "Issued"}, {1, 2});
    pinGrid->SetColumnRule(1, PinFields::GivenDay);
    // A time "hh:mm" (a point typed for the colon).
    pinGrid->SetColumnRule(2, TimeEditor);
    pinGrid->SetChooserColumns({3});
    // The programme-type column is as wide as its longest name, on one line.
    pinGrid->setWordWrap(false);
    pinGrid->setColumnWidth(1, 60);
    pinGrid->setColumnWidth(2, 70);
    pinGrid->setColumnWidth(3, pinGrid->fontMetrics().horizontalAdvance(PtyNames()[0]) + 30);
    pinGrid->setColumnWidth(4, 70);
    pinGrid->setColumnWidth(5, 60);
    pinGrid->FillWidth(3);
    pinTypeCombo = new QComboBox(tab);
    pinTypeCombo->setObjectName("pinTypeCombo");
    pinTypeCombo->hide();
    pinReadButton = NewCommandButton(tab, "pinReadButton");
    pinReadAllButton = NewCommandButton(tab, "pinReadAllButton");
    pinSendOneButton = NewCommandButton(tab, "pinSendOneButton");
    pinSendAllButton = NewCommandButton(tab, "pinSendAllButton");
    pinSendAllBurstButton = NewCommandButton(tab, "pinSendAllBurstButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {pinReadButton, pinReadAllButton, pinSendOneButton, pinSendAllButton, pinSendAllBurstButton}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addWidget(pinGrid);
    v->addLayout(buttons);

    pinGrid->UnboundReadData = [this](GridRowBuffer& b, const QString& s, bool p) { pinGridReadData(b, s, p); };
    pinGrid->UnboundWriteData = [this](const GridWriteBuffer& b, const QString& m) { pinGridWriteData(b, m); };
    pinGrid->BeforeUpdate = [this](bool& cancel) { pinGridBeforeUpdate(cancel); };
    pinGrid->KeyPress = [this](int& key) { pinGridKeyPress(key); };
    pinGrid->RowColChange = [this](int r, int c) { pinGridRowColChanged(r, c); };
    pinGrid->OpenChooser = [this](int) { openTypeChooser(); };
    // The chooser stands over one cell: scrolling the grid or resizing a column leaves it behind.
    connect(pinGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hidePinTypeChooser(); });
    // Only a change that moves or resizes the type column leaves the chooser behind.
    connect(pinGrid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int from, int to) {
        if (section <= 3 && from != to) hidePinTypeChooser();
    });
    ControlEvents* chooser = ControlEvents::On(pinTypeCombo);
    chooser->entered = [this] { pinTypeComboEntered(); };
    chooser->lostFocus = [this] { pinTypeComboLostFocus(); };
    connect(pinTypeCombo, &QComboBox::activated, this, [this] { pinTypeComboPicked(); });
    OnCommand(pinReadButton, this, [this] { readSelectedPin(); });
    OnCommand(pinReadAllButton, this, [this] { readAllPin(); });
    OnCommand(pinSendOneButton, this, [this] { sendSelectedPin(); });
    OnCommand(pinSendAllButton, this, [this] { sendAllPin(); });
    OnCommand(pinSendAllBurstButton, this, [this] { sendAllPinBurst(); });
}

QString PsnRtPinAfForm::NormalizeTimeText(const QString& text) {
    QString t = text;
    const int p = t.indexOf('.');
    if (p >= 0) t[p] = ':';
    return t;
}

void PsnRtPinAfForm::pinGridReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows) {
    ReadUnboundRows(buffer, start, readPriorRows, ThePinData->MaxPinNum(), [&](int row, int i) {
        const int16_t index = int16_t(i);
        const DateTime t = ThePinData->Time(index);
        const int day = ThePinData->MonthDay(index);
        buffer.SetValue(row, 0, RowLabel("PIN", i));
        buffer.SetValue(row, 1, DayText(day));
        buffer.SetValue(row, 2, FormatTime(t));
        buffer.SetValue(row, 4, Pin(day, t.hour, t.minute));
        buffer.SetValue(row, 3, PtyName(ThePinData->ProgramType(index)));
        buffer.SetValue(row, 5, ThePinData->Issued(index) ? "Yes" : "No");
    });
}

void PsnRtPinAfForm::pinGridWriteData(const GridWriteBuffer& buffer, const QString& bookmark) {
    const int16_t index = int16_t(bookmark.toInt());
    if (buffer.HasValue(1)) {
        const std::string t = ToAnsi(buffer.Value(1));
        if (PinFields::GivenDay.TakesText(t)) ThePinData->SetMonthDay(index, int16_t(*PinFields::GivenDay.NumberOf(t)));
    }
    if (buffer.HasValue(2)) {
        if (const auto hm = PinFields::TimeOfDay.Parse(ToAnsi(NormalizeTimeText(buffer.Value(2))))) {
            DateTime t = ThePinData->Time(index);
            t.hour = hm.hour;
            t.minute = hm.minute;
            t.second = 0;
            ThePinData->SetTime(index, t);
        }
    }
    if (buffer.HasValue(3)) {
        // A name that is none of the 32 leaves the stored programme type as it is.
        const auto& names = PtyNames();
        for (int k = 0; k < int(names.size()); ++k)
            if (names[k] == buffer.Value(3)) {
                ThePinData->SetProgramType(index, k);
                break;
            }
    }
}

void PsnRtPinAfForm::pinGridBeforeUpdate(bool&) {
    const int16_t index = int16_t(pinGrid->Bookmark().toInt());
    // A day or time its field does not take puts the entry's back, and the message names the
    // field, what was typed and what the field takes.
    auto restore = [&](bool beep, const std::string& message) {
        if (beep) ThePlatform().dialogs->beep();
        pinGrid->SetColumnText(2, FormatTime(ThePinData->Time(index)));
        pinGrid->SetColumnText(1, DayText(ThePinData->MonthDay(index)));
        ShowProgramMessage(message);
    };
    const auto time = PinFields::TimeOfDay.Parse(ToAnsi(NormalizeTimeText(pinGrid->ColumnText(2))));
    if (!time) return restore(true, PinFields::TimeOfDay.Refused(PinData::ItemName(index), time));
    // Only a day entered is judged. A day cell still showing the entry's own day (a fresh
    // entry's 0, never typed) is the record's: the row goes to the record with what was changed
    // (a programme type, a time), and the entry keeps its day.
    int day = ThePinData->MonthDay(index);
    if (pinGrid->ColumnEdited(1)) {
        const QString dayText = pinGrid->ColumnText(1);
        if (!PinFields::GivenDay.TakesText(ToAnsi(dayText))) {
            const auto n = PinFields::GivenDay.NumberOf(ToAnsi(dayText));
            return restore(!n || *n != 0, record::RefusedEntryText(PinData::ItemName(index), PinFields::GivenDay,
                                                                   ToAnsi(dayText)));
        }
        day = int(*PinFields::GivenDay.NumberOf(ToAnsi(dayText)));
    }
    pinGrid->SetColumnText(2, FormatTime(time.hour, time.minute));
    pinGrid->SetColumnText(4, Pin(day, time.hour, time.minute));
}

void PsnRtPinAfForm::pinGridKeyPress(int& keyAscii) {
    if (keyAscii == 8) return;
    const int col = pinGrid->Col();
    const bool selection = pinGrid->SelLength() != 0;
    const int length = int(pinGrid->Text().size());
    if ((col == 1 && !selection && length >= PinFields::GivenDay.width) ||
        (col == 2 && !selection && length >= TimeEditor.Length())) {
        ThePlatform().dialogs->beep();
        keyAscii = 0;
        return;
    }
    if (col == 2 && keyAscii == '.') keyAscii = ':';
}

void PsnRtPinAfForm::pinGridRowColChanged(int, int) {
    if (pinGrid->Col() != 3) return;
    // The grid brings a partly shown cell fully into view after this event; doing it first
    // keeps that scroll from hiding the chooser just shown.
    pinGrid->scrollTo(pinGrid->currentIndex());
    const QRect cell = pinGrid->visualRect(pinGrid->currentIndex());
    const QPoint topLeft = pinGrid->viewport()->mapTo(pinTypeCombo->parentWidget(), cell.topLeft());
    pinTypeCombo->setGeometry(topLeft.x(), topLeft.y(), cell.width(), pinTypeCombo->sizeHint().height());
    const int item = pinTypeCombo->findText(pinGrid->Text());
    if (item >= 0) pinTypeCombo->setCurrentIndex(item);
    pinTypeCombo->raise();
    pinTypeCombo->show();
}

void PsnRtPinAfForm::hidePinTypeChooser() { pinTypeCombo->hide(); }
void PsnRtPinAfForm::pinTypeComboEntered() { PinComboOpen = true; }

void PsnRtPinAfForm::pinTypeComboPicked() {
    pinTypeCombo->hide();
    pinGrid->SetColumnText(3, pinTypeCombo->currentText());
    // The keyboard goes on in the grid, where the chooser was opened.
    pinGrid->setFocus(Qt::OtherFocusReason);
}

// From the keyboard: the chooser stands over the current type cell, takes the focus and opens
// its list.
void PsnRtPinAfForm::openTypeChooser() {
    if (pinTypeCombo->isHidden()) pinGridRowColChanged(pinGrid->Row(), pinGrid->Col());
    if (pinTypeCombo->isHidden()) return;
    pinTypeCombo->setFocus(Qt::OtherFocusReason);
    pinTypeCombo->showPopup();
}

void PsnRtPinAfForm::pinTypeComboLostFocus() {
    pinTypeCombo->hide();
    PinComboOpen = false;
}

bool PsnRtPinAfForm::IsPinRowVisible(int index) const { return RowVisible(pinGrid, index); }

void PsnRtPinAfForm::ReadOnePin(int16_t index) {
    ThePinData->GetOneRds(index);
    if (LastError != 0 || !IsPinRowVisible(index)) return;
    pinGrid->SetRow(index - pinGrid->FirstRow().toInt());
    // The entry as read (an empty one's day 0 included) is shown, not typed: no row check.
    pinGrid->ShowStoredRow(index);
}

void PsnRtPinAfForm::SendOnePin(int16_t index) {
    ThePinData->SetOneRds(index);
    if (IsPinRowVisible(index)) pinGrid->SetRow(index - pinGrid->FirstRow().toInt());
}

void PsnRtPinAfForm::readSelectedPin() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const GridPosition position = GridPositionOf(pinGrid);
        const QString bookmark = pinGrid->Bookmark();
        if (!bookmark.isEmpty()) ReadOnePin(int16_t(bookmark.toInt()));
        PutGridBack(pinGrid, position);
    });
    pinGrid->SetCol(0);
}

void PsnRtPinAfForm::readAllPin() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const GridWalk walk(pinGrid);
        const GridPosition position = GridPositionOf(pinGrid);
        RunList(ThePinData->MaxPinNum(), [this](int i) { ReadOnePin(int16_t(i)); },
                Named({}, PinData::ItemName, ListWork::Read));
        PutGridBack(pinGrid, position);
    });
    pinGrid->SetCol(0);
}

void PsnRtPinAfForm::sendSelectedPin() {
    RunCoderOperation(this, CoderOp::Send, [&] { SendSelectedRow(*pinGrid, [this](int i) { SendOnePin(int16_t(i)); }); });
}

void PsnRtPinAfForm::sendAllPin() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        ListOptions o = Named({}, PinData::ItemName, ListWork::Send);
        o.pumpAfterItem = true;
        SendGridList(pinGrid, ThePinData->MaxPinNum(), [this](int i) { SendOnePin(int16_t(i)); }, o);
    });
}

void PsnRtPinAfForm::sendAllPinBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        BurstGridList(pinGrid, ThePinData->MaxPinNum(), [this](int i) { SendOnePin(int16_t(i)); }, PinData::ItemName);
    });
}
