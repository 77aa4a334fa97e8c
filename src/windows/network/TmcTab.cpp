// The TMC messages tab: a grid of the messages (location, event, duration, direction, extent,
// diversion, repetition) with the read, send and burst commands.
#include <QPushButton>
#include <QVBoxLayout>

#include "link/LinkState.h"
#include "platform/Platform.h"
#include "records/Records.h"
#include "records/TmcData.h"
#include "records/RecordBase.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEntryNet.h"
#include "windows/common/GridCommands.h"
#include "windows/common/Logos.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/TabControls.h"
#include "windows/common/UnboundGrid.h"
#include "windows/network/TdcIhForm.h"
#include "windows/network/TdcIhTabSupport.h"

using namespace tdcihwin;

namespace {

QString OnOff(bool on) { return on ? QStringLiteral("On") : QStringLiteral("Off"); }

// Columns 0, 4 and 6 are untyped: column 0 is the row label, and columns 4 and 6 are the On/Off
// columns toggled by ButtonClick.
bool TypedTmcColumn(int col) { return col == 1 || col == 2 || col == 3 || col == 5 || col == 7; }
// The field of a typed column.
const record::FieldRule& TmcColumnRule(int col) {
    // Indexed by column, with null entries for 0, 4 and 6, so callers must pass only a column for
    // which TypedTmcColumn is true.
    static constexpr const record::FieldRule* rules[8] = {nullptr, &TmcFields::Location, &TmcFields::Events,
                                                          &TmcFields::Duration, nullptr, &TmcFields::Extent,
                                                          nullptr, &TmcFields::Repetition};
    return *rules[col];
}

}  // namespace

void TdcIhForm::buildTmcTab(QWidget* tab) {
    tmcGrid = new UnboundGrid(tab);
    tmcGrid->setObjectName("tmcGrid");
    tmcGrid->NameItemsAs(TmcData::ItemName);
    // The second list gives the typed columns, and the third gives columns 4 and 6, which
    // ButtonClick handles below.
    tmcGrid->SetColumns({"Tmc Nr.", "Location", "Event", "Duration", "Direction", "Extent", "Diversion",
                           "Repetition"},
                          {1, 2, 3, 5, 7}, {4, 6});
    tmcGrid->FillWidth(UnboundGrid::AllColumns);
    // Each typed column is its field's editor (keys, pastes and drops judged by the field).
    for (int col : {1, 2, 3, 5, 7}) tmcGrid->SetColumnRule(col, TmcColumnRule(col));
    tmcReadOneButton = NewCommandButton(tab, "tmcReadOneButton");
    tmcReadAllButton = NewCommandButton(tab, "tmcReadAllButton");
    tmcSendOneButton = NewCommandButton(tab, "tmcSendOneButton");
    tmcSendAllButton = NewCommandButton(tab, "tmcSendAllButton");
    tmcSendAllBurstButton = NewCommandButton(tab, "tmcSendAllBurstButton");
    Logos[TmcTab] = new LogoSet(tab);
    auto* fields = new QVBoxLayout;
    fields->addWidget(tmcGrid);
    LayOutTab(tab, fields, {tmcReadOneButton, tmcReadAllButton, tmcSendOneButton, tmcSendAllButton,
              tmcSendAllBurstButton},
              Logos[TmcTab], TabFields::Grow);

    // ReadUnboundRows walks from start, forward or back as prior says, up to MaxListNum, and calls
    // the lambda with the buffer row and the record index.
    tmcGrid->UnboundReadData = [](GridRowBuffer& buffer, const QString& start, bool prior) {
        const TmcData& tmc = *TheTmcData;
        ReadUnboundRows(buffer, start, prior, tmc.MaxListNum(), [&](int row, int i) {
            const int16_t m = int16_t(i);
            buffer.SetValue(row, 0, TwoDigitRowLabel(i, false));
            buffer.SetValue(row, 1, QString::number(tmc.Location(m)));
            buffer.SetValue(row, 2, QString::number(tmc.Events(m)));
            buffer.SetValue(row, 3, QString::number(tmc.Duration(m)));
            buffer.SetValue(row, 4, OnOff(tmc.Direction(m)));
            buffer.SetValue(row, 5, QString::number(tmc.Extent(m)));
            buffer.SetValue(row, 6, OnOff(tmc.Diversion(m)));
            buffer.SetValue(row, 7, QString::number(tmc.Repetition(m)));
        });
    };
    tmcGrid->UnboundWriteData = [](const GridWriteBuffer& buffer, const QString& bookmark) {
        // The bookmark is the record index as text; "7" writes record 7.
        const int16_t i = int16_t(bookmark.toInt());
        TmcData& tmc = *TheTmcData;
        // The row check let only values of the fields through.
        auto number = [&](int col, long& value) {
            const auto n = TmcColumnRule(col).NumberOf(buffer.Value(col).toStdString());
            value = n.value_or(0);
            return n && TmcColumnRule(col).Holds(*n);
        };
        long v = 0;
        // Each column is written only when the buffer carries it and it passes, then cast to the
        // width of the field's setter.
        if (buffer.HasValue(1) && number(1, v)) tmc.SetLocation(i, int32_t(v));
        if (buffer.HasValue(2) && number(2, v)) tmc.SetEvents(i, int16_t(v));
        if (buffer.HasValue(3) && number(3, v)) tmc.SetDuration(i, uint8_t(v));
        if (buffer.HasValue(4)) tmc.SetDirection(i, buffer.Value(4) == "On");
        if (buffer.HasValue(5) && number(5, v)) tmc.SetExtent(i, uint8_t(v));
        if (buffer.HasValue(6)) tmc.SetDiversion(i, buffer.Value(6) == "On");
        if (buffer.HasValue(7) && number(7, v)) tmc.SetRepetition(i, uint8_t(v));
    };
    tmcGrid->BeforeColEdit = [](int col, int key, bool& cancel) {
        // Only a digit, backspace (8) or '.' starts an edit, and only in a typed column; any other
        // key cancels it.
        const bool startKey = (key >= '0' && key <= '9') || key == 8 || key == '.';
        if (!TypedTmcColumn(col) || !startKey) cancel = true;
    };
    tmcGrid->KeyPress = [this](int& key) {
        const int col = tmcGrid->Col();
        if (!TypedTmcColumn(col)) {
            // Zeroing the key means typing never changes the label or the On/Off columns.
            key = 0;
            return;
        }
        // Nothing is judged while typing: the cell is checked when it is left, and a text its field
        // does not take (too long included) is refused there by name, never cut without a word.
    };
    tmcGrid->BeforeColUpdate = [](int col, const QString&, bool& cancel) {
        // Updates to untyped columns are cancelled, so those cells change only through
        // ButtonClick.
        if (!TypedTmcColumn(col)) cancel = true;
    };
    tmcGrid->ButtonClick = [this](int col) {
        if (col != 4 && col != 6) return;
        // Any text other than "On" becomes "On", so an empty cell toggles to "On".
        tmcGrid->SetColumnText(col, tmcGrid->ColumnText(col) == "On" ? "Off" : "On");
    };
    tmcGrid->BeforeUpdate = [this](bool& cancel) {
        // An empty location cell blocks the whole row before any field is checked.
        if (tmcGrid->ColumnText(1).isEmpty()) {
            ShowProgramMessage("Immettere un valore nella seconda colonna");
            cancel = true;
            return;
        }
        // Each typed value is taken as its field takes it, or the row stays in edit with what
        // was typed, for mending, and the message names the field and what it takes.
        const int i = tmcGrid->Bookmark().toInt();
        // The first refused field ends the loop, so one update shows at most one refusal message.
        for (int col : {1, 2, 3, 5, 7}) {
            const QString text = tmcGrid->ColumnText(col);
            if (fieldentry::Takes(TmcColumnRule(col), text)) continue;
            cancel = true;
            fieldentry::SayRefused(TmcData::ItemName(i), TmcColumnRule(col), text);
            return;
        }
    };

    OnCommand(tmcReadOneButton, this, [this] { readSelectedTmc(); });
    OnCommand(tmcReadAllButton, this, [this] { readAllTmc(); });
    OnCommand(tmcSendOneButton, this, [this] { sendSelectedTmc(); });
    OnCommand(tmcSendAllButton, this, [this] { sendAllTmc(); });
    OnCommand(tmcSendAllBurstButton, this, [this] { sendAllTmcBurst(); });
}

bool TdcIhForm::IsTmcRowVisible(int i) const { return RowVisible(tmcGrid, i); }

void TdcIhForm::ReadOneTmc(int i) {
    TheTmcData->GetOneRds(int16_t(i));
    // The check on LastError comes first, and MoveToRecord is reached only for a visible row, so a
    // failed or off-screen read leaves the grid where it is.
    if (LastError != 0 || !IsTmcRowVisible(i) || !MoveToRecord(tmcGrid, i)) return;
    tmcGrid->ShowStoredRow(i);
}

void TdcIhForm::readSelectedTmc() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const auto i = CurrentRecord(tmcGrid);
        // With no record selected, nothing is read.
        if (!i) return;
        TheTmcData->GetOneRds(int16_t(*i));
        tmcGrid->Refresh();
    });
}

void TdcIhForm::readAllTmc() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const GridWalk walk(tmcGrid);
        RunList(TheTmcData->MaxListNum(), [this](int i) { ReadOneTmc(i); },
                Named(ListOptions{true, false, 0.0}, TmcData::ItemName, ListWork::Read));
    });
    // Returns the grid to column 0 once the walk is over.
    tmcGrid->SetCol(0);
}

void TdcIhForm::sendSelectedTmc() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        SendSelectedRow(*tmcGrid, [](int i) { TheTmcData->SetOneRds(int16_t(i)); });
    });
}

void TdcIhForm::sendAllTmc() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        // The grid row under edit is committed first, so the send carries the edited values.
        CommitGridRowForSend(*tmcGrid);
        RunList(TheTmcData->MaxListNum(), [](int i) { TheTmcData->SetOneRds(int16_t(i)); },
                Named(TmcSends, TmcData::ItemName, ListWork::Send));
    });
}

void TdcIhForm::sendAllTmcBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        CommitGridRowForSend(*tmcGrid);
        // Every record up to MaxListNum is sent on each pass, with the same options as the plain
        // send.
        RunBurst(BurstPasses::BurstCountPlusOne, TheTmcData->MaxListNum(),
                 [](int i) { TheTmcData->SetOneRds(int16_t(i)); },
                 Named(TmcSends, TmcData::ItemName, ListWork::Send));
    });
}
