// The PIN tab: a grid over PinData with a programme-type chooser laid over the type cell, and
// the read, send and burst commands.
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <optional>

#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "records/PinData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/UnboundGrid.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

namespace {

QString FormatTime(const DateTime& t) { return FormatHourMinute(t.hour, t.minute); }

QString PtyName(int32_t type) {
    const auto& names = PsnRtPinAfForm::PtyNames();
    return type >= 0 && type < int32_t(names.size()) ? names[type] : QString::number(type);
}

QString Pin(int day, int hour, int minute) { return QString::fromStdString(PinToHex(day, hour, minute)); }

}  // namespace

void PsnRtPinAfForm::buildPinTab(QWidget* tab) {
    DBGrid4 = new UnboundGrid(tab);
    DBGrid4->setObjectName("DBGrid4");
    // The programme type is chosen in Combo1, never typed into the cell.
    DBGrid4->SetColumns({"PIN Number", "Day", "Time", "Program Type", "PIN", "Issued"}, {1, 2});
    DBGrid4->SetChooserColumns({3});
    // The programme-type column is as wide as its longest name, on one line.
    DBGrid4->setWordWrap(false);
    DBGrid4->setColumnWidth(1, 60);
    DBGrid4->setColumnWidth(2, 70);
    DBGrid4->setColumnWidth(3, DBGrid4->fontMetrics().horizontalAdvance(PtyNames()[0]) + 30);
    DBGrid4->setColumnWidth(4, 70);
    DBGrid4->setColumnWidth(5, 60);
    DBGrid4->FillWidth(3);
    Combo1 = new QComboBox(tab);
    Combo1->setObjectName("Combo1");
    Combo1->hide();
    Command6 = Button(tab, "Command6");
    Command23 = Button(tab, "Command23");
    Command8 = Button(tab, "Command8");
    Command15 = Button(tab, "Command15");
    Command7 = Button(tab, "Command7");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command6, Command23, Command8, Command15, Command7}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addWidget(DBGrid4);
    v->addLayout(buttons);

    DBGrid4->UnboundReadData = [this](GridRowBuffer& b, const QString& s, bool p) { DBGrid4_UnboundReadData(b, s, p); };
    DBGrid4->UnboundWriteData = [this](const GridWriteBuffer& b, const QString& m) { DBGrid4_UnboundWriteData(b, m); };
    DBGrid4->BeforeUpdate = [this](bool& cancel) { DBGrid4_BeforeUpdate(cancel); };
    DBGrid4->KeyPress = [this](int& key) { DBGrid4_KeyPress(key); };
    DBGrid4->RowColChange = [this](int r, int c) { DBGrid4_RowColChange(r, c); };
    DBGrid4->OpenChooser = [this](int) { openTypeChooser(); };
    // The chooser stands over one cell: scrolling the grid or resizing a column leaves it behind.
    connect(DBGrid4->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { DBGrid4_HideTypeComboA(); });
    // Only a change that moves or resizes the type column leaves the chooser behind.
    connect(DBGrid4->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int from, int to) {
        if (section <= 3 && from != to) DBGrid4_HideTypeComboB(section);
    });
    ControlEvents* chooser = ControlEvents::On(Combo1);
    chooser->entered = [this] { Combo1_Entered(); };
    chooser->lostFocus = [this] { Combo1_LostFocus(); };
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command6, &QPushButton::clicked, this, &PsnRtPinAfForm::Command6_Click);
    connect(Command23, &QPushButton::clicked, this, &PsnRtPinAfForm::Command23_Click);
    connect(Command8, &QPushButton::clicked, this, &PsnRtPinAfForm::Command8_Click);
    connect(Command15, &QPushButton::clicked, this, &PsnRtPinAfForm::Command15_Click);
    connect(Command7, &QPushButton::clicked, this, &PsnRtPinAfForm::Command7_Click);
}

QString PsnRtPinAfForm::NormalizeTimeText(const QString& text) {
    QString t = text;
    const int p = t.indexOf('.');
    if (p >= 0) t[p] = ':';
    return t;
}

void PsnRtPinAfForm::DBGrid4_UnboundReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows) {
    ReadUnboundRows(buffer, start, readPriorRows, ThePinData->MaxPinNum(), [&](int row, int i) {
        const int16_t index = int16_t(i);
        const DateTime t = ThePinData->Time(index);
        const int day = ThePinData->MonthDay(index);
        buffer.SetValue(row, 0, RowLabel("PIN", i));
        buffer.SetValue(row, 1, QStringLiteral("%1").arg(day, 2, 10, QChar('0')));
        buffer.SetValue(row, 2, FormatTime(t));
        buffer.SetValue(row, 4, Pin(day, t.hour, t.minute));
        buffer.SetValue(row, 3, PtyName(ThePinData->ProgramType(index)));
        buffer.SetValue(row, 5, ThePinData->Issued(index) ? "Yes" : "No");
    });
}

void PsnRtPinAfForm::DBGrid4_UnboundWriteData(const GridWriteBuffer& buffer, const QString& bookmark) {
    const int16_t index = int16_t(bookmark.toInt());
    if (buffer.HasValue(1)) {
        const std::string t = ToAnsi(buffer.Value(1));
        if (IsInteger(t) && IntegerValue(t) >= 1 && IntegerValue(t) <= 31)
            ThePinData->SetMonthDay(index, int16_t(IntegerValue(t)));
    }
    if (buffer.HasValue(2)) {
        if (const auto hm = ParseTimeOfDay(NormalizeTimeText(buffer.Value(2)))) {
            DateTime t = ThePinData->Time(index);
            t.hour = hm->hour;
            t.minute = hm->minute;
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

void PsnRtPinAfForm::DBGrid4_BeforeUpdate(bool&) {
    const int16_t index = int16_t(DBGrid4->Bookmark().toInt());
    auto restore = [&](bool beep) {
        if (beep) ThePlatform().dialogs->beep();
        DBGrid4->SetColumnText(2, FormatTime(ThePinData->Time(index)));
        DBGrid4->SetColumnText(1, QStringLiteral("%1").arg(ThePinData->MonthDay(index), 2, 10, QChar('0')));
    };
    const auto time = ParseTimeOfDay(NormalizeTimeText(DBGrid4->ColumnText(2)));
    if (!time) return restore(true);
    const std::string dayText = ToAnsi(DBGrid4->ColumnText(1));
    if (!IsInteger(dayText)) return restore(true);
    const int day = IntegerValue(dayText);
    if (day < 1) return restore(false);
    if (day > 31) return restore(true);
    DBGrid4->SetColumnText(2, FormatHourMinute(time->hour, time->minute));
    DBGrid4->SetColumnText(4, Pin(day, time->hour, time->minute));
}

void PsnRtPinAfForm::DBGrid4_KeyPress(int& keyAscii) {
    if (keyAscii == 8) return;
    const int col = DBGrid4->Col();
    const bool selection = DBGrid4->SelLength() != 0;
    const int length = int(DBGrid4->Text().size());
    if ((col == 1 && !selection && length >= 2) || (col == 2 && !selection && length >= 5)) {
        ThePlatform().dialogs->beep();
        keyAscii = 0;
        return;
    }
    if (col == 2 && keyAscii == '.') keyAscii = ':';
}

void PsnRtPinAfForm::DBGrid4_RowColChange(int, int) {
    if (DBGrid4->Col() != 3) return;
    // The grid brings a partly shown cell fully into view after this event; doing it first
    // keeps that scroll from hiding the chooser just shown.
    DBGrid4->scrollTo(DBGrid4->currentIndex());
    const QRect cell = DBGrid4->visualRect(DBGrid4->currentIndex());
    const QPoint topLeft = DBGrid4->viewport()->mapTo(Combo1->parentWidget(), cell.topLeft());
    Combo1->setGeometry(topLeft.x(), topLeft.y(), cell.width(), Combo1->sizeHint().height());
    const int item = Combo1->findText(DBGrid4->Text());
    if (item >= 0) Combo1->setCurrentIndex(item);
    Combo1->raise();
    Combo1->show();
}

void PsnRtPinAfForm::DBGrid4_HideTypeComboA() { Combo1->hide(); }
void PsnRtPinAfForm::DBGrid4_HideTypeComboB(int) { Combo1->hide(); }
void PsnRtPinAfForm::Combo1_Entered() { PinComboOpen = true; }

void PsnRtPinAfForm::Combo1_Click() {
    Combo1->hide();
    DBGrid4->SetColumnText(3, Combo1->currentText());
    // The keyboard goes on in the grid, where the chooser was opened.
    DBGrid4->setFocus(Qt::OtherFocusReason);
}

// From the keyboard: the chooser stands over the current type cell, takes the focus and opens
// its list.
void PsnRtPinAfForm::openTypeChooser() {
    if (Combo1->isHidden()) DBGrid4_RowColChange(DBGrid4->Row(), DBGrid4->Col());
    if (Combo1->isHidden()) return;
    Combo1->setFocus(Qt::OtherFocusReason);
    Combo1->showPopup();
}

void PsnRtPinAfForm::Combo1_LostFocus() {
    Combo1->hide();
    PinComboOpen = false;
}

bool PsnRtPinAfForm::IsPinRowVisible(int index) const { return IsGridRowVisible(DBGrid4, index); }

void PsnRtPinAfForm::ReadOnePin(int16_t index) {
    ThePinData->GetOneRds(index);
    if (LastError != 0 || !IsPinRowVisible(index)) return;
    const int day = ThePinData->MonthDay(index);
    const DateTime t = ThePinData->Time(index);
    DBGrid4->SetRow(index - DBGrid4->FirstRow().toInt());
    DBGrid4->SetColumnText(1, QStringLiteral("%1").arg(day, 2, 10, QChar('0')));
    DBGrid4->SetColumnText(2, FormatTime(t));
    DBGrid4->SetColumnText(4, Pin(day, t.hour, t.minute));
    DBGrid4->SetColumnText(3, PtyName(ThePinData->ProgramType(index)));
    DBGrid4->SetColumnText(5, ThePinData->Issued(index) ? "Yes" : "No");
}

void PsnRtPinAfForm::SendOnePin(int16_t index) {
    ThePinData->SetOneRds(index);
    if (IsPinRowVisible(index)) DBGrid4->SetRow(index - DBGrid4->FirstRow().toInt());
}

void PsnRtPinAfForm::Command6_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const QString first = DBGrid4->FirstRow();
        const int row = DBGrid4->Row();
        const QString bookmark = DBGrid4->Bookmark();
        if (!bookmark.isEmpty()) ReadOnePin(int16_t(bookmark.toInt()));
        PutGridBack(DBGrid4, first, row);
    });
    DBGrid4->SetCol(0);
}

void PsnRtPinAfForm::Command23_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const QString first = DBGrid4->FirstRow();
        const int row = DBGrid4->Row();
        RunList(ThePinData->MaxPinNum(), [this](int i) { ReadOnePin(int16_t(i)); });
        PutGridBack(DBGrid4, first, row);
    });
    DBGrid4->SetCol(0);
}

void PsnRtPinAfForm::Command8_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RefreshGridRow(*DBGrid4);
        DoEvents();
        const QString bookmark = DBGrid4->Bookmark();
        if (!bookmark.isEmpty()) SendOnePin(int16_t(bookmark.toInt()));
    });
}

void PsnRtPinAfForm::Command15_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        ListOptions o;
        o.pumpAfterItem = true;
        SendGridList(DBGrid4, ThePinData->MaxPinNum(), [this](int i) { SendOnePin(int16_t(i)); }, o);
    });
}

void PsnRtPinAfForm::Command7_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        BurstGridList(DBGrid4, ThePinData->MaxPinNum(), [this](int i) { SendOnePin(int16_t(i)); });
    });
}
