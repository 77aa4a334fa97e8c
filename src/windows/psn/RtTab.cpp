// The radiotext tab: a grid over RtData with the read, send and burst commands.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "records/RtData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/UnboundGrid.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

namespace {
// The coder frame carries the rotation time as two decimal digits.
constexpr int MaxRtRotation = 99;
}  // namespace

void PsnRtPinAfForm::buildRtTab(QWidget* tab) {
    DBGrid3 = new UnboundGrid(tab);
    DBGrid3->setObjectName("DBGrid3");
    DBGrid3->SetColumns({"RT Nr.", "Time (sec)", "Radio Text"}, {1, 2});
    // The text column takes the rest of the width: a radiotext has 64 characters.
    DBGrid3->setColumnWidth(0, 70);
    DBGrid3->setColumnWidth(1, 80);
    DBGrid3->SetFixedPitchColumns({2});
    DBGrid3->FillWidth(2);
    Command9 = Button(tab, "Command9");
    Command22 = Button(tab, "Command22");
    Command14 = Button(tab, "Command14");
    Command21 = Button(tab, "Command21");
    Command10 = Button(tab, "Command10");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command9, Command22, Command14, Command21, Command10}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addWidget(DBGrid3);
    v->addLayout(buttons);

    DBGrid3->UnboundReadData = [this](GridRowBuffer& b, const QString& s, bool p) { DBGrid3_UnboundReadData(b, s, p); };
    DBGrid3->UnboundWriteData = [this](const GridWriteBuffer& b, const QString& m) { DBGrid3_UnboundWriteData(b, m); };
    DBGrid3->BeforeUpdate = [this](bool& cancel) { DBGrid3_BeforeUpdate(cancel); };
    DBGrid3->KeyPress = [this](int& key) { DBGrid3_KeyPress(key); };
    connect(Command9, &QPushButton::clicked, this, &PsnRtPinAfForm::Command9_Click);
    connect(Command22, &QPushButton::clicked, this, &PsnRtPinAfForm::Command22_Click);
    connect(Command14, &QPushButton::clicked, this, &PsnRtPinAfForm::Command14_Click);
    connect(Command21, &QPushButton::clicked, this, &PsnRtPinAfForm::Command21_Click);
    connect(Command10, &QPushButton::clicked, this, &PsnRtPinAfForm::Command10_Click);
}

void PsnRtPinAfForm::DBGrid3_UnboundReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows) {
    ReadUnboundRows(buffer, start, readPriorRows, TheRtData->MaxRtNum(), [&](int row, int i) {
        buffer.SetValue(row, 0, RowLabel("RT", i));
        buffer.SetValue(row, 1, QString::number(TheRtData->RotationTime(int16_t(i))));
        buffer.SetValue(row, 2, FromAnsi(TheRtData->Data(int16_t(i))));
    });
}

void PsnRtPinAfForm::DBGrid3_UnboundWriteData(const GridWriteBuffer& buffer, const QString& bookmark) {
    const int16_t index = int16_t(bookmark.toInt());
    if (buffer.HasValue(1)) {
        const std::string t = ToAnsi(buffer.Value(1));
        if (IsInteger(t)) TheRtData->SetRotationTime(index, int16_t(IntegerValue(t)));
    }
    if (buffer.HasValue(2)) TheRtData->SetData(index, ToAnsi(buffer.Value(2)));
}

void PsnRtPinAfForm::DBGrid3_BeforeUpdate(bool&) {
    // A rotation time that is no whole number from 0 to 99 gets the stored one back: the coder
    // frame has room for two digits only.
    const std::string t = ToAnsi(DBGrid3->ColumnText(1));
    const bool ok = IsInteger(t) && IntegerValue(t) >= 0 && IntegerValue(t) <= MaxRtRotation;
    if (!ok)
        DBGrid3->SetColumnText(1, QString::number(TheRtData->RotationTime(int16_t(DBGrid3->Bookmark().toInt()))));
}

void PsnRtPinAfForm::DBGrid3_KeyPress(int& keyAscii) {
    if (keyAscii == 8) return;
    if (DBGrid3->Col() == 2 && DBGrid3->Text().size() >= 64 && DBGrid3->SelLength() == 0) {
        ThePlatform().dialogs->beep();
        keyAscii = 0;
    }
}

bool PsnRtPinAfForm::IsRtRowVisible(int index) const { return IsGridRowVisible(DBGrid3, index); }

void PsnRtPinAfForm::ReadOneRt(int16_t index) {
    TheRtData->GetOneRds(index);
    if (LastError != 0 || !IsRtRowVisible(index)) return;
    DBGrid3->SetRow(index - DBGrid3->FirstRow().toInt());
    DBGrid3->SetCol(1);
    DBGrid3->SetText(QString::number(TheRtData->RotationTime(index)));
    DBGrid3->SetCol(2);
    DBGrid3->SetText(FromAnsi(TheRtData->Data(index)));
}

void PsnRtPinAfForm::SendOneRt(int16_t index) {
    TheRtData->SetOneRds(index);
    if (IsRtRowVisible(index)) DBGrid3->SetRow(index - DBGrid3->FirstRow().toInt());
}

void PsnRtPinAfForm::Command9_Click() {
    const QString bookmark = DBGrid3->Bookmark();
    RunCoderOperation(this, CoderOp::Read, [&] {
        if (!bookmark.isEmpty()) ReadOneRt(int16_t(bookmark.toInt()));
    });
    DBGrid3->SetCol(0);
}

void PsnRtPinAfForm::Command22_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const QString first = DBGrid3->FirstRow();
        ListOptions o;
        o.pauseAfterItem = 0.2;
        RunList(TheRtData->MaxRtNum(), [this](int i) { ReadOneRt(int16_t(i)); }, o);
        DBGrid3->Refresh();
        DBGrid3->SetFirstRow(first);
    });
    DBGrid3->SetCol(0);
}

void PsnRtPinAfForm::Command14_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RefreshGridRow(*DBGrid3);
        DoEvents();
        const QString bookmark = DBGrid3->Bookmark();
        if (!bookmark.isEmpty()) SendOneRt(int16_t(bookmark.toInt()));
    });
}

void PsnRtPinAfForm::Command21_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        SendGridList(DBGrid3, TheRtData->MaxRtNum(), [this](int i) { SendOneRt(int16_t(i)); }, PausedSendLoop(true));
    });
}

void PsnRtPinAfForm::Command10_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        BurstGridList(DBGrid3, TheRtData->MaxRtNum(), [this](int i) { SendOneRt(int16_t(i)); });
    });
}
