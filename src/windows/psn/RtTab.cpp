// The radiotext tab: a grid over RtData with the read, send and burst commands.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/RtData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/GridCommands.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/UnboundGrid.h"
#include "windows/psn/PsnRtPinAfForm.h"
#include "windows/psn/PsnTabSupport.h"

using namespace psnwin;

// Builds the tab in this order: the grid and its column rules, then the five command buttons in
// one row under it, then the callbacks. The RtFields rules set on columns 1 and 2 are the ones
// rtGridWriteData and rtGridBeforeUpdate check entries against.
void PsnRtPinAfForm::buildRtTab(QWidget* tab) {
    rtGrid = new UnboundGrid(tab);
    rtGrid->setObjectName("rtGrid");
    rtGrid->SetColumns({"RT Nr.", "Time (sec)", "Radio Text"}, {1, 2});
    rtGrid->SetColumnRule(1, RtFields::RotationTime);
    rtGrid->SetColumnRule(2, RtFields::Text);
    // The text column takes the rest of the width: a radiotext's characters, fixed-pitch.
    rtGrid->setColumnWidth(0, 70);
    rtGrid->setColumnWidth(1, 80);
    rtGrid->SetFixedPitchColumns({2});
    rtGrid->FillWidth(2);
    rtReadButton = NewCommandButton(tab, "rtReadButton");
    rtReadAllButton = NewCommandButton(tab, "rtReadAllButton");
    rtSendOneButton = NewCommandButton(tab, "rtSendOneButton");
    rtSendAllButton = NewCommandButton(tab, "rtSendAllButton");
    rtSendAllBurstButton = NewCommandButton(tab, "rtSendAllBurstButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {rtReadButton, rtReadAllButton, rtSendOneButton, rtSendAllButton, rtSendAllBurstButton}) buttons->addWidget(b);
    auto* v = new QVBoxLayout(tab);
    v->addWidget(rtGrid);
    v->addLayout(buttons);

    // The grid keeps no data of its own. It asks rtGridReadData for the rows it shows and hands
    // each committed row to rtGridWriteData. Before that it runs rtGridBeforeUpdate, so a refused
    // time can cancel the commit.
    rtGrid->UnboundReadData = [this](GridRowBuffer& b, const QString& s, bool p) { rtGridReadData(b, s, p); };
    rtGrid->UnboundWriteData = [this](const GridWriteBuffer& b, const QString& m) { rtGridWriteData(b, m); };
    rtGrid->BeforeUpdate = [this](bool& cancel) { rtGridBeforeUpdate(cancel); };
    OnCommand(rtReadButton, this, [this] { readSelectedRt(); });
    OnCommand(rtReadAllButton, this, [this] { readAllRt(); });
    OnCommand(rtSendOneButton, this, [this] { sendSelectedRt(); });
    OnCommand(rtSendAllButton, this, [this] { sendAllRt(); });
    OnCommand(rtSendAllBurstButton, this, [this] { sendAllRtBurst(); });
}

// ReadUnboundRows walks the record indexes up to MaxRtNum from start, with readPriorRows passed
// through. The lambda fills buffer row `row` from record i: its label, the rotation time as a
// decimal number, and the stored ANSI bytes converted for display.
void PsnRtPinAfForm::rtGridReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows) {
    ReadUnboundRows(buffer, start, readPriorRows, TheRtData->MaxRtNum(), [&](int row, int i) {
        buffer.SetValue(row, 0, RowLabel("RT", i));
        buffer.SetValue(row, 1, QString::number(TheRtData->RotationTime(int16_t(i))));
        buffer.SetValue(row, 2, FromAnsi(TheRtData->Data(int16_t(i))));
    });
}

void PsnRtPinAfForm::rtGridWriteData(const GridWriteBuffer& buffer, const QString& bookmark) {
    // The bookmark holds the record index as text. A bookmark that is not a number gives 0.
    const int16_t index = int16_t(bookmark.toInt());
    if (buffer.HasValue(1)) {
        // The row check let only a value of the field through.
        const auto v = RtFields::RotationTime.NumberOf(ToAnsi(buffer.Value(1)));
        // The parse and the Holds test run again here, so a value outside the rule is never
        // narrowed to int16_t. Such a value is dropped without a message.
        if (v && RtFields::RotationTime.Holds(*v)) TheRtData->SetRotationTime(index, int16_t(*v));
    }
    if (buffer.HasValue(2)) TheRtData->SetData(index, ToAnsi(buffer.Value(2)));
}

void PsnRtPinAfForm::rtGridBeforeUpdate(bool& cancel) {
    // The rotation time is taken as the field takes it (the whole byte the line carries), or the
    // row stays in edit and the message names the field and what it takes.
    const std::string t = ToAnsi(rtGrid->ColumnText(1));
    if (RtFields::RotationTime.TakesText(t)) return;
    if (record::Trim(t).empty()) {
        // Nothing typed: the stored time stays.
        rtGrid->SetColumnText(1, QString::number(TheRtData->RotationTime(int16_t(rtGrid->Bookmark().toInt()))));
        return;
    }
    // Setting cancel keeps the row from reaching rtGridWriteData.
    cancel = true;
    ShowProgramMessage(record::RefusedEntryText(RtData::ItemName(rtGrid->Bookmark().toInt()),
                                                RtFields::RotationTime, t));
}

bool PsnRtPinAfForm::IsRtRowVisible(int index) const { return RowVisible(rtGrid, index); }

// Fetches one record into TheRtData. It shows the record only when LastError is 0 and the row is
// on screen. The grid row counts from the first visible row: index 7 with first row 5 selects row
// 2. ShowStoredRow then redraws that row from the stored data.
void PsnRtPinAfForm::ReadOneRt(int16_t index) {
    TheRtData->GetOneRds(index);
    if (LastError != 0 || !IsRtRowVisible(index)) return;
    rtGrid->SetRow(index - rtGrid->FirstRow().toInt());
    rtGrid->ShowStoredRow(index);
}

void PsnRtPinAfForm::SendOneRt(int16_t index) {
    TheRtData->SetOneRds(index);
    if (IsRtRowVisible(index)) rtGrid->SetRow(index - rtGrid->FirstRow().toInt());
}

void PsnRtPinAfForm::readSelectedRt() {
    // The bookmark is taken before the operation runs. With no row selected it is empty, and
    // nothing is read.
    const QString bookmark = rtGrid->Bookmark();
    RunCoderOperation(this, CoderOp::Read, [&] {
        if (!bookmark.isEmpty()) ReadOneRt(int16_t(bookmark.toInt()));
    });
    rtGrid->SetCol(0);
}

void PsnRtPinAfForm::readAllRt() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        // The first visible row is saved before the list runs and set back after Refresh, so the
        // view returns to where it was.
        const GridWalk walk(rtGrid);
        const QString first = rtGrid->FirstRow();
        ListOptions o = Named({}, RtData::ItemName, ListWork::Read);
        // Each read is followed by a 0.2 pause, and RtData::ItemName names each item in the list's
        // messages.
        o.pauseAfterItem = 0.2;
        RunList(TheRtData->MaxRtNum(), [this](int i) { ReadOneRt(int16_t(i)); }, o);
        rtGrid->Refresh();
        rtGrid->SetFirstRow(first);
    });
    rtGrid->SetCol(0);
}

void PsnRtPinAfForm::sendSelectedRt() {
    RunCoderOperation(this, CoderOp::Send, [&] { SendSelectedRow(*rtGrid, [this](int i) { SendOneRt(int16_t(i)); }); });
}

void PsnRtPinAfForm::sendAllRt() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        // Sends every record up to MaxRtNum through SendOneRt, using the paused loop options.
        SendGridList(rtGrid, TheRtData->MaxRtNum(), [this](int i) { SendOneRt(int16_t(i)); },
                     Named(PausedSendLoop(true), RtData::ItemName, ListWork::Send));
    });
}

void PsnRtPinAfForm::sendAllRtBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        BurstGridList(rtGrid, TheRtData->MaxRtNum(), [this](int i) { SendOneRt(int16_t(i)); }, RtData::ItemName);
    });
}
