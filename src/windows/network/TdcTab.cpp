// The transparent data channel tab: the channel 0 sub-channel grid (address and 20-bit command)
// and the grid of channels 01 to 31 (32-bit commands), with the read, send and burst commands
// acting on the grid last picked or on both.
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "link/CommandTable.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/ConfigData.h"
#include "records/Records.h"
#include "records/TdcData.h"
#include "records/RecordBase.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FieldEntryNet.h"
#include "windows/common/CurrentItem.h"
#include "windows/common/Logos.h"
#include "windows/common/TabControls.h"
#include "windows/common/UnboundGrid.h"
#include "windows/network/TdcIhForm.h"
#include "windows/network/TdcIhTabSupport.h"

using namespace tdcihwin;

namespace {

void Beep() { ThePlatform().dialogs->beep(); }

// Sizes each column of a grid to show its sample text (and its heading) whole: the commands are
// read and corrected digit by digit, so none of their digits may be cut off.
void FitColumns(UnboundGrid* grid, std::initializer_list<QString> samples) {
    const QFontMetrics metrics = grid->fontMetrics();
    int col = 0;
    for (const QString& sample : samples) {
        const QString heading = grid->model()->headerData(col, Qt::Horizontal).toString();
        const int text = std::max(metrics.horizontalAdvance(sample), metrics.horizontalAdvance(heading));
        grid->setColumnWidth(col++, text + 3 * metrics.averageCharWidth());
    }
}

bool IsBinary(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == '0' || c == '1'; });
}

// The grids' typed columns, from the channels' field tables.
constexpr int AddressDigits = Tdc0Fields::Address.width;
constexpr int SubCommandBits = Tdc0Fields::Command.width;
constexpr int CommandBits = TdcFields::Command.width;
QString Hex3(int value) { return QString::fromStdString(IntToHex(value, AddressDigits)); }
QString OneZero(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The TDC loops leave LastError to each item's exchange.
constexpr ListOptions TdcReads{false, false, 0.0};
constexpr ListOptions TdcSends{false, true, 0.0};

// Read All and Send All: the channel 0 sub-channels, then (unless that list stopped on an
// error, whose message then names the channels too) channels 01 to 31; each grid keeps its
// chosen row and is put back where it stood.
void ListBothGrids(UnboundGrid* tdc0Grid, const std::function<void(int)>& tdc0Item, UnboundGrid* tdcGrid,
                   const std::function<void(int)>& tdcItem, const ListOptions& options, ListWork work) {
    const GridWalk first(tdc0Grid);
    const GridWalk second(tdcGrid);
    const ListOptions channels = Named(options, TdcItem::ItemName, work);
    {
        const ReadAsReport said;  // the sub-channels' stop and the channels left out: one message
        if (!RunList(TheTdc0Data->MaxSubChannelNum(), tdc0Item, Named(options, Tdc0Item::ItemName, work))) {
            SayListNotRun(TheTdcData->MaxChannelNum(), channels);
            return;
        }
    }
    RunList(TheTdcData->MaxChannelNum(), tdcItem, channels);
}

}  // namespace

void TdcIhForm::buildTdcTab(QWidget* tab) {
    tdc0Grid = new UnboundGrid(tab);
    tdc0Grid->setObjectName("tdc0Grid");
    tdc0Grid->SetColumns({"#", "Addr", "Command", "On"}, {1, 2, 3});
    tdc0Grid->NameItemsAs(Tdc0Item::ItemName);
    tdcGrid = new UnboundGrid(tab);
    tdcGrid->setObjectName("tdcGrid");
    tdcGrid->SetColumns({"#", "Command", "On"}, {1, 2});
    tdcGrid->NameItemsAs(TdcItem::ItemName);
    // The typed columns are their fields' editors: a paste or drop a field cannot take is refused
    // by name, a key it cannot take dropped with a beep.
    tdc0Grid->SetColumnRule(1, Tdc0Fields::Address);
    tdc0Grid->SetColumnRule(2, Tdc0Fields::Command);
    tdcGrid->SetColumnRule(1, TdcFields::Command);
    // The On column takes its flag as the cell shows it, "1" or "0": any other text would be
    // stored as Off without a word.
    tdc0Grid->SetColumnRule(3, fieldeditor::EditorRule::Shown(Tdc0Fields::Active, 1, "01", "1 (On) or 0 (Off)"));
    tdcGrid->SetColumnRule(2, fieldeditor::EditorRule::Shown(TdcFields::Active, 1, "01", "1 (On) or 0 (Off)"));
    FitColumns(tdc0Grid, {" 00", "000", QString(20, '0'), "0"});
    FitColumns(tdcGrid, {" 00", QString(32, '0'), "0"});
    tdc0Grid->FillWidth(2);
    tdcGrid->FillWidth(1);
    tdc0Label = new QLabel(QStringLiteral("TRANSPARENT DATA CHANNEL 0"), tab);
    tdcLabel = new QLabel(QStringLiteral("TRANSPARENT DATA CHANNEL 1 - 31"), tab);
    tdcReadOneButton = NewCommandButton(tab, "tdcReadOneButton");
    tdcReadAllButton = NewCommandButton(tab, "tdcReadAllButton");
    tdcSendOneButton = NewCommandButton(tab, "tdcSendOneButton");
    tdcSendAllButton = NewCommandButton(tab, "tdcSendAllButton");
    tdcSendAllBurstButton = NewCommandButton(tab, "tdcSendAllBurstButton");
    Logos[TdcTab] = new LogoSet(tab);

    auto* grids = new QGridLayout;
    grids->addWidget(tdc0Label, 0, 0);
    grids->addWidget(tdcLabel, 0, 1);
    grids->addWidget(tdc0Grid, 1, 0);
    grids->addWidget(tdcGrid, 1, 1);
    LayOutTab(tab, grids, {tdcReadOneButton, tdcReadAllButton, tdcSendOneButton, tdcSendAllButton, tdcSendAllBurstButton}, Logos[TdcTab], TabFields::Grow);

    tdcGridChoice = new ItemChoice(this);
    tdcGridChoice->Add(0, {tdc0Grid});
    tdcGridChoice->Add(1, {tdcGrid});
    for (QWidget* mark : {static_cast<QWidget*>(tdc0Label), static_cast<QWidget*>(tdc0Grid)}) tdcGridChoice->AddMark(0, mark);
    for (QWidget* mark : {static_cast<QWidget*>(tdcLabel), static_cast<QWidget*>(tdcGrid)}) tdcGridChoice->AddMark(1, mark);
    tdcGridChoice->SetCommands({tdcReadOneButton, tdcReadAllButton, tdcSendOneButton, tdcSendAllButton, tdcSendAllBurstButton});

    tdc0Grid->UnboundReadData = [](GridRowBuffer& buffer, const QString& start, bool prior) {
        const Tdc0Data& tdc0 = *TheTdc0Data;
        ReadUnboundRows(buffer, start, prior, tdc0.MaxSubChannelNum(), [&](int row, int i) {
            buffer.SetValue(row, 0, TwoDigitRowLabel(i, true));
            // An address or a command of the file that the grid would not take is shown as given.
            buffer.SetValue(row, 1, FromAnsi(tdc0.AddressText(int16_t(i))));
            buffer.SetValue(row, 2, FromAnsi(tdc0.Command(int16_t(i))));
            buffer.SetValue(row, 3, OneZero(tdc0.Active(int16_t(i))));
        });
    };
    tdc0Grid->UnboundWriteData = [](const GridWriteBuffer& buffer, const QString& bookmark) {
        const int16_t i = int16_t(bookmark.toInt());
        if (buffer.HasValue(1)) {
            const int32_t v = HexToInt(ToAnsi(buffer.Value(1)));
            if (v >= 0 && IsInteger(std::to_string(v))) TheTdc0Data->SetAddress(i, int16_t(v));
        }
        if (buffer.HasValue(2)) TheTdc0Data->SetCommand(i, ToAnsi(buffer.Value(2)));
        if (buffer.HasValue(3)) TheTdc0Data->SetActive(i, buffer.Value(3) == "1");
    };
    tdc0Grid->BeforeUpdate = [this](bool& cancel) {
        // A command of other than 20 bits, or an address without a hexadecimal digit, cannot be
        // stored: the row stays in edit.
        const QString command = tdc0Grid->ColumnText(2);
        const QString address = tdc0Grid->ColumnText(1);
        const bool commandTaken = command.size() == SubCommandBits && IsBinary(command);
        if (!commandTaken || address.isEmpty() || address.size() > AddressDigits || HexToInt(ToAnsi(address)) < 0) {
            cancel = true;
            Beep();
            // The field the row cannot be written with is named, with what it takes.
            const std::string item = Tdc0Item::ItemName(tdc0Grid->Bookmark().toInt());
            if (commandTaken) fieldentry::SayRefused(item, Tdc0Fields::Address, address);
            else fieldentry::SayRefused(item, Tdc0Fields::Command, command);
            return;
        }
        if (address.size() < AddressDigits) tdc0Grid->SetColumnText(1, Hex3(HexToInt(ToAnsi(address))));
    };
    // A character the column does not take is refused on the spot; the length is judged by the
    // row check, which names the field: a text typed too long is never cut without a word.
    tdc0Grid->KeyPress = [this](int& key) {
        const int col = tdc0Grid->Col();
        if (col == 1) {
            if (key >= 'a' && key <= 'f') key -= 'a' - 'A';
            const bool hex = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F');
            if (!hex) {
                key = 0;
                Beep();
            }
        } else if (col == 2) {
            if (key != '0' && key != '1') {
                key = 0;
                Beep();
            }
        }
    };

    tdcGrid->UnboundReadData = [](GridRowBuffer& buffer, const QString& start, bool prior) {
        const TdcData& tdc = *TheTdcData;
        ReadUnboundRows(buffer, start, prior, tdc.MaxChannelNum(), [&](int row, int i) {
            buffer.SetValue(row, 0, TwoDigitRowLabel(i + 1, true));
            buffer.SetValue(row, 1, FromAnsi(tdc.Command(int16_t(i))));
            buffer.SetValue(row, 2, OneZero(tdc.Active(int16_t(i))));
        });
    };
    tdcGrid->UnboundWriteData = [](const GridWriteBuffer& buffer, const QString& bookmark) {
        const int16_t i = int16_t(bookmark.toInt());
        if (buffer.HasValue(1)) TheTdcData->SetCommand(i, ToAnsi(buffer.Value(1)));
        if (buffer.HasValue(2)) TheTdcData->SetActive(i, buffer.Value(2) == "1");
    };
    tdcGrid->BeforeUpdate = [this](bool& cancel) {
        const QString command = tdcGrid->ColumnText(1);
        if (command.size() != CommandBits || !IsBinary(command)) {
            cancel = true;
            Beep();
            fieldentry::SayRefused(TdcItem::ItemName(tdcGrid->Bookmark().toInt()), TdcFields::Command,
                                   command);
        }
    };
    tdcGrid->KeyPress = [this](int& key) {
        if (tdcGrid->Col() != 1) return;
        if (key != '0' && key != '1') {
            key = 0;
            Beep();
        }
    };

    OnCommand(tdcReadOneButton, this, [this] { readSelectedTdc(); });
    OnCommand(tdcReadAllButton, this, [this] { readAllTdc(); });
    OnCommand(tdcSendOneButton, this, [this] { sendSelectedTdc(); });
    OnCommand(tdcSendAllButton, this, [this] { sendAllTdc(); });
    OnCommand(tdcSendAllBurstButton, this, [this] { sendAllTdcBurst(); });
}

bool TdcIhForm::IsTdc0RowVisible(int i) const { return RowVisible(tdc0Grid, i); }
bool TdcIhForm::IsTdcRowVisible(int i) const { return RowVisible(tdcGrid, i); }

void TdcIhForm::ReadOneTdc0(int i) {
    TheTdc0Data->GetOneRds(int16_t(i));
    if (LastError != 0 || !IsTdc0RowVisible(i) || !MoveToRecord(tdc0Grid, i)) return;
    tdc0Grid->ShowStoredRow(i);
}

void TdcIhForm::ReadOneTdc(int i) {
    TheTdcData->GetOneRds(int16_t(i));
    if (LastError != 0 || !IsTdcRowVisible(i) || !MoveToRecord(tdcGrid, i)) return;
    tdcGrid->ShowStoredRow(i);
}

void TdcIhForm::SendOneTdc0(int i) {
    TheTdc0Data->SendOneRds(int16_t(i));
    if (IsTdc0RowVisible(i)) MoveToRecord(tdc0Grid, i);
}

void TdcIhForm::SendOneTdc(int i) {
    TheTdcData->SendOneRds(int16_t(i));
    if (IsTdcRowVisible(i)) MoveToRecord(tdcGrid, i);
}

void TdcIhForm::readSelectedTdc() {
    // The grid the window shows as current; none while the window is being built.
    const int choice = tdcGridChoice->Current();
    if (choice < 0) return;
    const bool tdc0 = choice == 0;
    UnboundGrid* grid = tdc0 ? tdc0Grid : tdcGrid;
    RunCoderOperation(this, CoderOp::Read, [&] {
        const auto i = CurrentRecord(grid);
        if (!i) return;
        if (tdc0)
            ReadOneTdc0(*i);
        else
            ReadOneTdc(*i);
        grid->SetCol(0);
    });
}

void TdcIhForm::sendSelectedTdc() {
    // The grid the window shows as current; none while the window is being built.
    const int choice = tdcGridChoice->Current();
    if (choice < 0) return;
    const bool tdc0 = choice == 0;
    UnboundGrid* grid = tdc0 ? tdc0Grid : tdcGrid;
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        const auto i = CurrentRecord(grid);
        if (!i) return;
        if (tdc0)
            SendOneTdc0(*i);
        else
            SendOneTdc(*i);
    });
}

void TdcIhForm::readAllTdc() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        ListBothGrids(tdc0Grid, [this](int i) { ReadOneTdc0(i); }, tdcGrid, [this](int i) { ReadOneTdc(i); },
                      TdcReads, ListWork::Read);
    });
    tdc0Grid->SetCol(0);
    tdcGrid->SetCol(0);
}

void TdcIhForm::sendAllTdc() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        ListBothGrids(tdc0Grid, [this](int i) { SendOneTdc0(i); }, tdcGrid, [this](int i) { SendOneTdc(i); },
                      TdcSends, ListWork::Send);
    });
}

void TdcIhForm::sendAllTdcBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        const int burst = TheConfigData->Burst();
        const GridWalk firstWalk(tdc0Grid);
        const GridWalk secondWalk(tdcGrid);
        const GridPosition first = GridPositionOf(tdc0Grid);
        const ListOptions channels = Named(TdcSends, TdcItem::ItemName, ListWork::Send);
        {
            const ReadAsReport said;  // the sub-channels' stop and the channels left out: one message
            if (!RunBurstWithCount(burst, BurstPasses::BurstCount, TheTdc0Data->MaxSubChannelNum(),
                                   [this](int i) { SendOneTdc0(i); }, Named(TdcSends, Tdc0Item::ItemName, ListWork::Send),
                                   [&](int) { RestoreGridPosition(tdc0Grid, first); })) {
                SayListNotRun(TheTdcData->MaxChannelNum(), channels);
                return;
            }
        }
        const GridPosition second = GridPositionOf(tdcGrid);
        RunBurstWithCount(burst, BurstPasses::BurstCount, TheTdcData->MaxChannelNum(), [this](int i) { SendOneTdc(i); },
                          channels, [&](int) { RestoreGridPosition(tdcGrid, second); });
    });
}
