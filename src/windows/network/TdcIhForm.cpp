#include "windows/network/TdcIhForm.h"

#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <QTextDocument>
#include <algorithm>
#include <initializer_list>

#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/SafeFiles.h"
#include "platform/qt/QtDialogs.h"
#include "records/ConfigData.h"
#include "records/IhData.h"
#include "records/Records.h"
#include "records/TdcData.h"
#include "records/TmcData.h"
#include "texts/LanguageData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
#include "windows/common/UnboundGrid.h"
#include "windows/common/WindowTexts.h"
#include "windows/common/FileBrowser.h"
#include "windows/common/FlagBoxes.h"
#include "windows/common/TabLayout.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ProgramMessages.h"


const char* const TdcIhForm::Caption =
    "Transparent Data Channel - In House Applications - Traffic Message Channel";

TdcIhState& TheTdcIhState() { return KeptState<TdcIhState>(); }

namespace {

QPointer<TdcIhForm> instance;

void Beep() { ThePlatform().dialogs->beep(); }

// ---- grids ------------------------------------------------------------------------------------

// Where a grid stands: the record index of its top visible row and the current row's position
// among the visible rows (-1 when none).
struct GridPosition {
    QString first;
    int row = -1;
};

GridPosition Remember(const UnboundGrid* grid) { return {grid->FirstRow(), grid->Row()}; }

void Restore(UnboundGrid* grid, const GridPosition& position) {
    grid->SetFirstRow(position.first);
    if (position.row >= 0) grid->SetRow(position.row);
}

bool RowVisible(const UnboundGrid* grid, int i) {
    const QString first = grid->FirstRow();
    if (first.isEmpty()) return false;
    const int f = first.toInt();
    return f <= i && i < f + grid->VisibleRows();
}

// Makes the visible row of record i current; false when the grid stayed elsewhere (a row check
// kept the row being left), so that nothing is written into another record's row.
bool MoveToRecord(UnboundGrid* grid, int i) {
    grid->SetRow(i - grid->FirstRow().toInt());
    return grid->Bookmark() == QString::number(i);
}

// The record index of the grid's current row; nothing when the grid has none.
std::optional<int> CurrentRecord(const UnboundGrid* grid) {
    const QString bookmark = grid->Bookmark();
    if (bookmark.isEmpty()) return std::nullopt;
    return bookmark.toInt();
}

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

bool IsDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

QString TwoDigitRowLabel(int n, bool leadingBlank) {
    return (leadingBlank ? QStringLiteral(" ") : QString()) + QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
}

QString Hex3(int value) { return QString::fromStdString(IntToHex(value, 3)); }
QString OnOff(bool on) { return on ? QStringLiteral("On") : QStringLiteral("Off"); }
QString OneZero(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The TMC message columns: the length and value range of a typed cell.
struct TmcColumn {
    int minLength, maxLength;
    long minValue, maxValue;
};
constexpr TmcColumn TmcColumns[8] = {
    {0, 0, 0, 0},     {1, 5, 0, 65535}, {1, 4, 0, 2047}, {1, 1, 0, 7},
    {0, 0, 0, 0},     {1, 1, 0, 7},     {0, 0, 0, 0},    {1, 2, 0, 15},
};
bool TypedTmcColumn(int col) { return col == 1 || col == 2 || col == 3 || col == 5 || col == 7; }

// ---- page files -------------------------------------------------------------------------------

// The folder a page's stored folder names on this system: a relative (or empty) one lies inside
// the configuration folder, as the record reads it.
QString PageFolder(const std::string& path) {
    std::string dir = ih::PageFilePath(path, "", TheConfigData ? TheConfigData->Path() : std::string());
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return FromFileName(dir);
}

std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// ---- the window -------------------------------------------------------------------------------

TdcIhForm* OpenTdcIhForm() { return instance.data(); }

void ShowTdcIhForm() {
    TdcIhForm* form = FeatureWindowInstance(instance);
    form->Form_Load();
}

TdcIhForm::TdcIhForm() {
    setObjectName("TdcIhForm");
    setWindowTitle(QString::fromLatin1(Caption));
    tabWidget = new QTabWidget(this);
    QWidget* tabs[4];
    const char* captions[4] = {"TDC", "IH", "TMC System", "TMC"};
    for (int i = 0; i < 4; ++i) {
        tabs[i] = new QWidget;
        tabWidget->addTab(tabs[i], QString::fromLatin1(captions[i]));
    }
    buildTdcTab(tabs[0]);
    buildIhTab(tabs[1]);
    buildTmcSystemTab(tabs[2]);
    buildTmcTab(tabs[3]);
    auto* top = new QVBoxLayout(this);
    top->addWidget(tabWidget);
    resize(900, 620);
}

void TdcIhForm::buildTdcTab(QWidget* tab) {
    tdc0Grid = new UnboundGrid(tab);
    tdc0Grid->setObjectName("tdc0Grid");
    tdc0Grid->SetColumns({"#", "Addr", "Command", "On"}, {1, 2, 3});
    tdcGrid = new UnboundGrid(tab);
    tdcGrid->setObjectName("tdcGrid");
    tdcGrid->SetColumns({"#", "Command", "On"}, {1, 2});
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
    Logos[0] = new LogoSet(tab);

    auto* grids = new QGridLayout;
    grids->addWidget(tdc0Label, 0, 0);
    grids->addWidget(tdcLabel, 0, 1);
    grids->addWidget(tdc0Grid, 1, 0);
    grids->addWidget(tdcGrid, 1, 1);
    LayOutTab(tab, grids, {tdcReadOneButton, tdcReadAllButton, tdcSendOneButton, tdcSendAllButton, tdcSendAllBurstButton}, Logos[0], TabFields::Grow);

    ControlEvents::On(tdc0Grid)->entered = [this] { tdc0GridSelected(); };
    ControlEvents::On(tdcGrid)->entered = [this] { tdcGridSelected(); };

    tdc0Grid->UnboundReadData = [](GridRowBuffer& buffer, const QString& start, bool prior) {
        const Tdc0Data& tdc0 = *TheTdc0Data;
        ReadUnboundRows(buffer, start, prior, tdc0.MaxSubChannelNum(), [&](int row, int i) {
            buffer.SetValue(row, 0, TwoDigitRowLabel(i, true));
            buffer.SetValue(row, 1, Hex3(tdc0.Address(int16_t(i))));
            buffer.SetValue(row, 2, QString::fromStdString(tdc0.Command(int16_t(i))));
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
        if (command.size() != 20 || !IsBinary(command) || address.isEmpty() || address.size() > 3 ||
            HexToInt(ToAnsi(address)) < 0) {
            cancel = true;
            Beep();
            return;
        }
        if (address.size() < 3) tdc0Grid->SetColumnText(1, Hex3(HexToInt(ToAnsi(address))));
    };
    tdc0Grid->KeyPress = [this](int& key) {
        const int col = tdc0Grid->Col();
        const bool full = [&](int max) { return tdc0Grid->Text().size() >= max && tdc0Grid->SelLength() == 0; }(
            col == 1 ? 3 : 20);
        if (col == 1) {
            if (key >= 'a' && key <= 'f') key -= 'a' - 'A';
            const bool hex = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F');
            if (!hex || full) {
                key = 0;
                Beep();
            }
        } else if (col == 2) {
            if ((key != '0' && key != '1') || full) {
                key = 0;
                Beep();
            }
        }
    };

    tdcGrid->UnboundReadData = [](GridRowBuffer& buffer, const QString& start, bool prior) {
        const TdcData& tdc = *TheTdcData;
        ReadUnboundRows(buffer, start, prior, tdc.MaxChannelNum(), [&](int row, int i) {
            buffer.SetValue(row, 0, TwoDigitRowLabel(i + 1, true));
            buffer.SetValue(row, 1, QString::fromStdString(tdc.Command(int16_t(i))));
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
        if (command.size() != 32 || !IsBinary(command)) {
            cancel = true;
            Beep();
        }
    };
    tdcGrid->KeyPress = [this](int& key) {
        if (tdcGrid->Col() != 1) return;
        const bool full = tdcGrid->Text().size() >= 32 && tdcGrid->SelLength() == 0;
        if ((key != '0' && key != '1') || full) {
            key = 0;
            Beep();
        }
    };

    connect(tdcReadOneButton, &QPushButton::clicked, this, &TdcIhForm::readSelectedTdc);
    connect(tdcReadAllButton, &QPushButton::clicked, this, &TdcIhForm::readAllTdc);
    connect(tdcSendOneButton, &QPushButton::clicked, this, &TdcIhForm::sendSelectedTdc);
    connect(tdcSendAllButton, &QPushButton::clicked, this, &TdcIhForm::sendAllTdc);
    connect(tdcSendAllBurstButton, &QPushButton::clicked, this, &TdcIhForm::sendAllTdcBurst);
}

void TdcIhForm::buildIhTab(QWidget* tab) {
    ihPageCombo = new QComboBox(tab);
    ihPageCombo->setObjectName("ihPageCombo");
    const char* labelNames[PageBoxes] = {"ihPageLabel00",  "ihPageLabel01",  "ihPageLabel02",  "ihPageLabel03",  "ihPageLabel04",
                                         "ihPageLabel05",  "ihPageLabel06",  "ihPageLabel07", "ihPageLabel08", "ihPageLabel09",
                                         "ihPageLabel10", "ihPageLabel11", "ihPageLabel12", "ihPageLabel13", "ihPageLabel14"};
    auto* pages = new QGridLayout;
    for (int k = 0; k < PageBoxes; ++k) {
        ihPageChecks[k] = new QCheckBox(tab);
        ihPageChecks[k]->setObjectName("ihPageChecks");
        ihPageLabels[k] = new QLabel(QStringLiteral("PAGE %1").arg(k, 2, 10, QChar('0')), tab);
        ihPageLabels[k]->setObjectName(labelNames[k]);
        pages->addWidget(ihPageChecks[k], k, 0);
        pages->addWidget(ihPageLabels[k], k, 1);
    }
    ihPageText = new QPlainTextEdit(tab);
    ihPageText->setObjectName("ihPageText");
    ihDriveList = new DriveList(tab);
    ihFolderList = new FolderList(tab);
    ihFileList = new FileList(tab, {});
    ihFileNameEdit = new QLineEdit(tab);
    ihFileNameEdit->setObjectName("ihFileNameEdit");
    ihReadPageButton = NewCommandButton(tab, "ihReadPageButton");
    ihWritePageButton = NewCommandButton(tab, "ihWritePageButton");
    ihNewButton = NewCommandButton(tab, "ihNewButton");
    ihReadSelectedButton = NewCommandButton(tab, "ihReadSelectedButton");
    ihReadAllButton = NewCommandButton(tab, "ihReadAllButton");
    ihSendSelectedButton = NewCommandButton(tab, "ihSendSelectedButton");
    ihSendAllButton = NewCommandButton(tab, "ihSendAllButton");
    ihSendAllBurstButton = NewCommandButton(tab, "ihSendAllBurstButton");
    Logos[1] = new LogoSet(tab);

    auto* files = new QGridLayout;
    files->addWidget(ihDriveList, 0, 0);
    files->addWidget(ihFolderList, 1, 0);
    files->addWidget(ihFileList, 0, 1, 2, 1);
    files->addWidget(ihFileNameEdit, 2, 0, 1, 2);
    auto* pageButtons = new QHBoxLayout;
    for (QPushButton* b : {ihReadPageButton, ihWritePageButton, ihNewButton}) pageButtons->addWidget(b);
    files->addLayout(pageButtons, 3, 0, 1, 2);
    auto* middle = new QVBoxLayout;
    middle->addWidget(ihPageCombo);
    middle->addWidget(ihPageText, 1);
    middle->addLayout(files);
    auto* row = new QHBoxLayout;
    row->addLayout(pages);
    row->addLayout(middle, 1);
    LayOutTab(tab, row, {ihReadSelectedButton, ihReadAllButton, ihSendSelectedButton, ihSendAllButton, ihSendAllBurstButton}, Logos[1], TabFields::Grow);

    ControlEvents* combo = ControlEvents::On(ihPageCombo);
    combo->keyPress = [](int& key) { key = 0; };  // a page is chosen from the list only
    combo->lostFocus = [this] { ihPageComboLostFocus(); };
    connect(ihPageText->document(), &QTextDocument::contentsChange, this, &TdcIhForm::ihPageTextChanged);
    ControlEvents::On(ihFileNameEdit)->lostFocus = [this] { ihFileNameEditLostFocus(); };
    // Closing stores a page chosen or a file name typed as leaving the box would.
    StoreOnClose(ihPageCombo, [this] {
        ihPageComboLostFocus();
        return true;
    });
    StoreOnClose(ihFileNameEdit, [this] { return ihFileNameEditLostFocus(); });
    connect(ihDriveList, &QComboBox::currentIndexChanged, this, [this] { ihDriveListChanged(); });
    connect(ihFolderList, &FolderList::pathChanged, this, &TdcIhForm::ihFolderListChanged);
    connect(ihFileList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) ihFileListPicked();
    });
    connect(ihReadPageButton, &QPushButton::clicked, this, &TdcIhForm::readPageFile);
    connect(ihWritePageButton, &QPushButton::clicked, this, &TdcIhForm::writePageFile);
    connect(ihNewButton, &QPushButton::clicked, this, &TdcIhForm::newIhPage);
    connect(ihReadSelectedButton, &QPushButton::clicked, this, &TdcIhForm::readSelectedIh);
    connect(ihReadAllButton, &QPushButton::clicked, this, &TdcIhForm::readAllIh);
    connect(ihSendSelectedButton, &QPushButton::clicked, this, &TdcIhForm::sendSelectedIh);
    connect(ihSendAllButton, &QPushButton::clicked, this, &TdcIhForm::sendAllIh);
    connect(ihSendAllBurstButton, &QPushButton::clicked, this, &TdcIhForm::sendAllIhBurst);
}

void TdcIhForm::buildTmcSystemTab(QWidget* tab) {
    ltnEdit = new QLineEdit(QStringLiteral("List Nr."), tab);
    ltnEdit->setObjectName("ltnEdit");
    ltnEdit->setReadOnly(true);
    sidEdit = new QLineEdit(QStringLiteral("List Nr."), tab);
    sidEdit->setObjectName("sidEdit");
    sidEdit->setReadOnly(true);
    // Both numbers have two digits.
    FitToCharacters(ltnEdit, 3, QLatin1Char('0'));
    FitToCharacters(sidEdit, 3, QLatin1Char('0'));
    ltnSpinner = new Spinner(tab);
    sidSpinner = new Spinner(tab);
    internationalCheck = NewFlagBox(tab, "internationalCheck");
    nationalCheck = NewFlagBox(tab, "nationalCheck");
    regionalCheck = NewFlagBox(tab, "regionalCheck");
    urbanCheck = NewFlagBox(tab, "urbanCheck");
    ltnSidLabels[0] = new QLabel(QStringLiteral("LTN"), tab);
    ltnSidLabels[1] = new QLabel(QStringLiteral("SID"), tab);
    const char* areaCaptions[4] = {"National", "International", "Regional", "Urban"};
    for (int i = 0; i < 4; ++i) areaLabels[i] = new QLabel(QString::fromLatin1(areaCaptions[i]), tab);
    tmcSystemReadButton = NewCommandButton(tab, "tmcSystemReadButton");
    tmcSystemSendButton = NewCommandButton(tab, "tmcSystemSendButton");
    tmcSystemSendBurstButton = NewCommandButton(tab, "tmcSystemSendBurstButton");
    Logos[2] = new LogoSet(tab);

    auto* grid = new QGridLayout;
    grid->addWidget(ltnSidLabels[0], 0, 0);
    grid->addLayout(BesideSpinner(ltnEdit, ltnSpinner), 0, 1);
    grid->addWidget(ltnSidLabels[1], 1, 0);
    grid->addLayout(BesideSpinner(sidEdit, sidSpinner), 1, 1);
    QCheckBox* flags[4] = {nationalCheck, internationalCheck, regionalCheck, urbanCheck};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(areaLabels[i], 2 + i, 0);
        grid->addWidget(flags[i], 2 + i, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(2, 1);
    LayOutTab(tab, grid, {tmcSystemReadButton, tmcSystemSendButton, tmcSystemSendBurstButton},
              Logos[2], TabFields::Keep);

    ltnSpinner->Change = [this](int step) { ltnSpinnerChanged(step); };
    sidSpinner->Change = [this](int step) { sidSpinnerChanged(step); };
    connect(internationalCheck, &QCheckBox::toggled, this, [this] { internationalCheckClicked(); });
    connect(nationalCheck, &QCheckBox::toggled, this, [this] { nationalCheckClicked(); });
    connect(regionalCheck, &QCheckBox::toggled, this, [this] { regionalCheckClicked(); });
    connect(urbanCheck, &QCheckBox::toggled, this, [this] { urbanCheckClicked(); });
    connect(tmcSystemReadButton, &QPushButton::clicked, this, &TdcIhForm::readTmcSystem);
    connect(tmcSystemSendButton, &QPushButton::clicked, this, &TdcIhForm::sendTmcSystem);
    connect(tmcSystemSendBurstButton, &QPushButton::clicked, this, &TdcIhForm::sendTmcSystemBurst);
}

void TdcIhForm::buildTmcTab(QWidget* tab) {
    tmcGrid = new UnboundGrid(tab);
    tmcGrid->setObjectName("tmcGrid");
    tmcGrid->SetColumns({"Tmc Nr.", "Location", "Event", "Duration", "Direction", "Extent", "Diversion",
                           "Repetition"},
                          {1, 2, 3, 5, 7}, {4, 6});
    tmcGrid->FillWidth(UnboundGrid::AllColumns);
    tmcReadOneButton = NewCommandButton(tab, "tmcReadOneButton");
    tmcReadAllButton = NewCommandButton(tab, "tmcReadAllButton");
    tmcSendOneButton = NewCommandButton(tab, "tmcSendOneButton");
    tmcSendAllButton = NewCommandButton(tab, "tmcSendAllButton");
    tmcSendAllBurstButton = NewCommandButton(tab, "tmcSendAllBurstButton");
    Logos[3] = new LogoSet(tab);
    auto* fields = new QVBoxLayout;
    fields->addWidget(tmcGrid);
    LayOutTab(tab, fields, {tmcReadOneButton, tmcReadAllButton, tmcSendOneButton, tmcSendAllButton,
              tmcSendAllBurstButton},
              Logos[3], TabFields::Grow);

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
        const int16_t i = int16_t(bookmark.toInt());
        TmcData& tmc = *TheTmcData;
        // Typed cells passed the column check (digits within the column's range).
        auto number = [&](int col, long& value) {
            bool ok = false;
            value = buffer.Value(col).toLong(&ok);
            return ok && value >= TmcColumns[col].minValue && value <= TmcColumns[col].maxValue;
        };
        long v = 0;
        if (buffer.HasValue(1) && number(1, v)) tmc.SetLocation(i, int32_t(v));
        if (buffer.HasValue(2) && number(2, v)) tmc.SetEvents(i, int16_t(v));
        if (buffer.HasValue(3) && number(3, v)) tmc.SetDuration(i, uint8_t(v));
        if (buffer.HasValue(4)) tmc.SetDirection(i, buffer.Value(4) == "On");
        if (buffer.HasValue(5) && number(5, v)) tmc.SetExtent(i, uint8_t(v));
        if (buffer.HasValue(6)) tmc.SetDiversion(i, buffer.Value(6) == "On");
        if (buffer.HasValue(7) && number(7, v)) tmc.SetRepetition(i, uint8_t(v));
    };
    tmcGrid->BeforeColEdit = [](int col, int key, bool& cancel) {
        const bool startKey = (key >= '0' && key <= '9') || key == 8 || key == '.';
        if (!TypedTmcColumn(col) || !startKey) cancel = true;
    };
    tmcGrid->KeyPress = [this](int& key) {
        const int col = tmcGrid->Col();
        if (!TypedTmcColumn(col)) {
            key = 0;
            return;
        }
        // Only the length counts here; the kind of the text is checked when the cell is left.
        if (tmcGrid->Text().size() >= TmcColumns[col].maxLength && tmcGrid->SelLength() == 0) key = 0;
    };
    tmcGrid->BeforeColUpdate = [this](int col, const QString&, bool& cancel) {
        if (!TypedTmcColumn(col)) {
            cancel = true;
            return;
        }
        const QString text = tmcGrid->ColumnText(col);
        const TmcColumn& c = TmcColumns[col];
        bool ok = false;
        const long value = text.toLong(&ok);
        if (!IsDigits(text) || !ok || text.size() < c.minLength || text.size() > c.maxLength || value < c.minValue ||
            value > c.maxValue)
            cancel = true;
    };
    tmcGrid->ButtonClick = [this](int col) {
        if (col != 4 && col != 6) return;
        tmcGrid->SetColumnText(col, tmcGrid->ColumnText(col) == "On" ? "Off" : "On");
    };
    tmcGrid->BeforeUpdate = [this](bool& cancel) {
        if (tmcGrid->ColumnText(1).isEmpty()) {
            ShowProgramMessage("Immettere un valore nella seconda colonna");
            cancel = true;
        }
    };

    connect(tmcReadOneButton, &QPushButton::clicked, this, &TdcIhForm::readSelectedTmc);
    connect(tmcReadAllButton, &QPushButton::clicked, this, &TdcIhForm::readAllTmc);
    connect(tmcSendOneButton, &QPushButton::clicked, this, &TdcIhForm::sendSelectedTmc);
    connect(tmcSendAllButton, &QPushButton::clicked, this, &TdcIhForm::sendAllTmc);
    connect(tmcSendAllBurstButton, &QPushButton::clicked, this, &TdcIhForm::sendAllTmcBurst);
}

// ---- load and texts ---------------------------------------------------------------------------

int TdcIhForm::pagesInUse() const {
    const int count = TheIhData ? TheIhData->PagesCount() : 0;
    return std::clamp(count, 0, int(IhData::MaxPages));
}

void TdcIhForm::Form_Load() {
    TdcIhState& state = TheTdcIhState();
    // 1. (The main window is disabled when the window shows itself, step 15.)
    const int pages = pagesInUse();
    // 2-3.
    for (int k = 0; k < PageBoxes; ++k) ihPageChecks[k]->setEnabled(k < pages);
    ihPageCombo->clear();
    for (int k = 0; k < pages; ++k) ihPageCombo->addItem(QStringLiteral("Page%1").arg(k, 2, 10, QChar('0')));
    // 4-5.
    if (!state.FirstLoadDone) {
        state.CurrentIhPage = 0;
        state.FirstLoadDone = true;
    }
    state.Tdc0GridActive = true;
    // 6. A page no longer in use leaves the list without a selection.
    ihPageCombo->setCurrentIndex(state.CurrentIhPage < ihPageCombo->count() ? state.CurrentIhPage : -1);
    // 7-8.
    ShowIhPage(state.CurrentIhPage);
    // 9. The TMC sends go with the reads: in Satellite mode only the TMC bursts reach the coder.
    EnableByLinkMode({tdcReadOneButton, tdcReadAllButton, ihReadSelectedButton, ihReadAllButton, tmcReadOneButton, tmcReadAllButton, tmcSystemReadButton,
                      tmcSendOneButton, tmcSendAllButton, tmcSystemSendButton},
                     {tdcSendAllBurstButton, ihSendAllBurstButton, tmcSystemSendBurstButton, tmcSendAllBurstButton});
    // 10.
    for (QCheckBox* box : ihPageChecks) box->setChecked(false);
    // 11-13.
    ShowTmcSystem();
    ApplyLanguageTexts();
    ltnSpinner->setValue(Spinner::Rest);
    sidSpinner->setValue(Spinner::Rest);
    // 14.
    const bool tmc = TheConfigData && TheConfigData->TmcEnable();
    tabWidget->setTabEnabled(2, tmc);
    tabWidget->setTabEnabled(3, tmc);
    // 15. The grids ask the records for their rows.
    tdc0Grid->Refresh();
    tdcGrid->Refresh();
    tmcGrid->Refresh();
    ShowOverMainWindow();
}

void TdcIhForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos[0], Logos[1], Logos[2], Logos[3]});

    SetCaptionAndTip(tdcReadOneButton, UI_TEXT(TdcReadOneKey), UI_TEXT(TdcReadOneTip));
    SetCaptionAndTip(tdcReadAllButton, UI_TEXT(TdcReadAllKey), UI_TEXT(TdcReadAllTip));
    SetCaptionAndTip(tdcSendOneButton, UI_TEXT(TdcSendOneKey), UI_TEXT(TdcSendOneTip));
    SetCaptionAndTip(tdcSendAllButton, UI_TEXT(TdcSendAllKey), UI_TEXT(TdcSendAllTip));
    SetCaptionAndTip(tdcSendAllBurstButton, UI_TEXT(TdcSendAllBurstKey), UI_TEXT(TdcSendAllBurstTip));

    using language::TextId;
    const TextId pageKeys[PageBoxes] = {
        TextId::IhPage00Key, TextId::IhPage01Key, TextId::IhPage02Key, TextId::IhPage03Key, TextId::IhPage04Key,
        TextId::IhPage05Key, TextId::IhPage06Key, TextId::IhPage07Key, TextId::IhPage08Key, TextId::IhPage09Key,
        TextId::IhPage10Key, TextId::IhPage11Key, TextId::IhPage12Key, TextId::IhPage13Key, TextId::IhPage14Key};
    const TextId pageTips[PageBoxes] = {
        TextId::IhPage00Tip, TextId::IhPage01Tip, TextId::IhPage02Tip, TextId::IhPage03Tip, TextId::IhPage04Tip,
        TextId::IhPage05Tip, TextId::IhPage06Tip, TextId::IhPage07Tip, TextId::IhPage08Tip, TextId::IhPage09Tip,
        TextId::IhPage10Tip, TextId::IhPage11Tip, TextId::IhPage12Tip, TextId::IhPage13Tip, TextId::IhPage14Tip};
    for (int k = 0; k < PageBoxes; ++k) {
        SetCaption(ihPageLabels[k], language::CurrentText(pageKeys[k]));
        SetTip(ihPageChecks[k], language::CurrentText(pageTips[k]));
    }
    SetCaptionAndTip(ihReadPageButton, UI_TEXT(IhReadPageKey), UI_TEXT(IhReadPageTip));
    SetCaptionAndTip(ihWritePageButton, UI_TEXT(IhWritePageKey), UI_TEXT(IhWritePageTip));
    SetCaptionAndTip(ihNewButton, UI_TEXT(IhNewKey), UI_TEXT(IhNewTip));
    SetCaptionAndTip(ihReadSelectedButton, UI_TEXT(IhReadSelKey), UI_TEXT(IhReadSelTip));
    SetCaptionAndTip(ihReadAllButton, UI_TEXT(IhReadAllKey), UI_TEXT(IhReadAllTip));
    SetCaptionAndTip(ihSendSelectedButton, UI_TEXT(IhSendSelKey), UI_TEXT(IhSendSelTip));
    SetCaptionAndTip(ihSendAllButton, UI_TEXT(IhSendAllKey), UI_TEXT(IhSendAllTip));
    SetCaptionAndTip(ihSendAllBurstButton, UI_TEXT(IhSendAllBurstKey), UI_TEXT(IhSendAllBurstTip));
    SetTip(ihDriveList, UI_TEXT(IhDriveTip));
    SetTip(ihPageCombo, UI_TEXT(IhComboTip));
    SetTip(ihFolderList, UI_TEXT(IhDirTip));
    SetTip(ihFileNameEdit, UI_TEXT(IhPageNameTip));
    SetTip(ihPageText, UI_TEXT(IhWorksheetTip));

    SetCaption(areaLabels[0], UI_TEXT(TmcSysNationalKey));
    SetCaption(areaLabels[1], UI_TEXT(TmcSysInternationalKey));
    SetCaption(areaLabels[2], UI_TEXT(TmcSysRegionalKey));
    SetCaption(areaLabels[3], UI_TEXT(TmcSysUrbanKey));
    SetTip(ltnEdit, UI_TEXT(TmcSysLtnListNrTip));
    SetTip(sidEdit, UI_TEXT(TmcSysSidListNrTip));
    SetCaptionAndTip(tmcSystemReadButton, UI_TEXT(TmcSysReadKey), UI_TEXT(TmcSysReadTip));
    SetCaptionAndTip(tmcSystemSendButton, UI_TEXT(TmcSysSendKey), UI_TEXT(TmcSysSendTip));
    SetCaptionAndTip(tmcSystemSendBurstButton, UI_TEXT(TmcSysSendBurstKey), UI_TEXT(TmcSysSendBurstTip));

    SetCaptionAndTip(tmcReadOneButton, UI_TEXT(TmcReadOneKey), UI_TEXT(TmcReadOneTip));
    SetCaptionAndTip(tmcReadAllButton, UI_TEXT(TmcReadAllKey), UI_TEXT(TmcReadAllTip));
    SetCaptionAndTip(tmcSendOneButton, UI_TEXT(TmcSendOneListKey), UI_TEXT(TmcSendOneListTip));
    SetCaptionAndTip(tmcSendAllButton, UI_TEXT(TmcSendAllListKey), UI_TEXT(TmcSendAllListTip));
    SetCaptionAndTip(tmcSendAllBurstButton, UI_TEXT(TmcSendAllBurstKey), UI_TEXT(TmcSendAllBurstTip));
}

// ---- TDC tab ----------------------------------------------------------------------------------

void TdcIhForm::tdc0GridSelected() { TheTdcIhState().Tdc0GridActive = true; }
void TdcIhForm::tdcGridSelected() { TheTdcIhState().Tdc0GridActive = false; }

bool TdcIhForm::IsTdc0RowVisible(int i) const { return RowVisible(tdc0Grid, i); }
bool TdcIhForm::IsTdcRowVisible(int i) const { return RowVisible(tdcGrid, i); }

void TdcIhForm::ReadOneTdc0(int i) {
    TheTdc0Data->GetOneRds(int16_t(i));
    if (LastError != 0 || !IsTdc0RowVisible(i) || !MoveToRecord(tdc0Grid, i)) return;
    tdc0Grid->SetCol(1);
    tdc0Grid->SetText(Hex3(TheTdc0Data->Address(int16_t(i))));
    tdc0Grid->SetCol(2);
    tdc0Grid->SetText(QString::fromStdString(TheTdc0Data->Command(int16_t(i))));
    tdc0Grid->SetCol(3);
    tdc0Grid->SetText(OneZero(TheTdc0Data->Active(int16_t(i))));
}

void TdcIhForm::ReadOneTdc(int i) {
    TheTdcData->GetOneRds(int16_t(i));
    if (LastError != 0 || !IsTdcRowVisible(i) || !MoveToRecord(tdcGrid, i)) return;
    tdcGrid->SetCol(1);
    tdcGrid->SetText(QString::fromStdString(TheTdcData->Command(int16_t(i))));
    tdcGrid->SetCol(2);
    tdcGrid->SetText(OneZero(TheTdcData->Active(int16_t(i))));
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
    const bool tdc0 = TheTdcIhState().Tdc0GridActive;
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
    const bool tdc0 = TheTdcIhState().Tdc0GridActive;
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

namespace {
// The TDC loops leave LastError to each item's exchange.
constexpr ListOptions TdcReads{false, false, 0.0};
constexpr ListOptions TdcSends{false, true, 0.0};
}  // namespace

void TdcIhForm::readAllTdc() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const GridPosition first = Remember(tdc0Grid);
        if (!RunList(TheTdc0Data->MaxSubChannelNum(), [this](int i) { ReadOneTdc0(i); }, TdcReads)) return;
        Restore(tdc0Grid, first);
        const GridPosition second = Remember(tdcGrid);
        RunList(TheTdcData->MaxChannelNum(), [this](int i) { ReadOneTdc(i); }, TdcReads);
        Restore(tdcGrid, second);
    });
    tdc0Grid->SetCol(0);
    tdcGrid->SetCol(0);
}

void TdcIhForm::sendAllTdc() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        const GridPosition first = Remember(tdc0Grid);
        if (!RunList(TheTdc0Data->MaxSubChannelNum(), [this](int i) { SendOneTdc0(i); }, TdcSends)) return;
        Restore(tdc0Grid, first);
        const GridPosition second = Remember(tdcGrid);
        RunList(TheTdcData->MaxChannelNum(), [this](int i) { SendOneTdc(i); }, TdcSends);
        Restore(tdcGrid, second);
    });
}

void TdcIhForm::sendAllTdcBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        const int burst = TheConfigData->Burst();
        const GridPosition first = Remember(tdc0Grid);
        if (!RunBurstWithCount(burst, BurstPasses::BurstCount, TheTdc0Data->MaxSubChannelNum(),
                               [this](int i) { SendOneTdc0(i); }, TdcSends, [&](int) { Restore(tdc0Grid, first); }))
            return;
        const GridPosition second = Remember(tdcGrid);
        RunBurstWithCount(burst, BurstPasses::BurstCount, TheTdcData->MaxChannelNum(), [this](int i) { SendOneTdc(i); },
                          TdcSends, [&](int) { Restore(tdcGrid, second); });
    });
}

// ---- IH tab -----------------------------------------------------------------------------------

std::string TdcIhForm::PageFile(int16_t p) const {
    return ih::PageFilePath(TheIhData->Path(p), TheIhData->FileName(p), TheConfigData->Path());
}

void TdcIhForm::showPageText(const std::string& text) {
    // The record already holds what the program puts into the box: the box's own form of the
    // text (line breaks, characters it cannot show) must not be stored back over it.
    settingPageText_ = true;
    pageText_.Show(ihPageText, text);
    settingPageText_ = false;
}

void TdcIhForm::ShowIhPage(int16_t p) {
    IhData& ih = *TheIhData;
    // Showing a page moves the lists, whose change events store what they show; the page keeps
    // its own drive, folder and name all the same.
    const std::string drive = ih.Drive(p), path = ih.Path(p), file = ih.FileName(p);
    SetBoxText(ihFileNameEdit, FromFileName(file));
    ihDriveList->setDrive(FromFileName(drive));
    bool folderFound = ihFolderList->setPath(PageFolder(path));
    if (!folderFound) {
        // A folder that is gone: the program's folder becomes the page's folder.
        ihFolderList->setPath(FromFileName(ThePlatform().folders->dataFolder()));
    }
    ihFileList->setPath(ihFolderList->path());
    {
        QSignalBlocker block(ihFileList);
        for (int i = 0; i < ihFileList->count(); ++i)
            if (ihFileList->item(i)->text() == FromFileName(file)) {
                ihFileList->setCurrentRow(i);
                break;
            }
    }
    ih.SetDrive(p, drive);
    ih.SetFileName(p, file);
    ih.SetPath(p, folderFound ? path : ToFileName(ihFolderList->path()));
    showPageText(ih.Page(p));
}

void TdcIhForm::ihPageComboLostFocus() {
    const int s = ihPageCombo->currentIndex();
    if (s < 0 || s >= pagesInUse()) return;
    TheTdcIhState().CurrentIhPage = int16_t(s);
    ShowIhPage(int16_t(s));
}

void TdcIhForm::ihPageTextChanged(int position, int removed, int added) {
    if (settingPageText_ || !TheIhData) return;
    // Only what the operator edited changes: the box's own form of the rest (no-break spaces as
    // blanks, every line end as one break) never reaches the page.
    TheIhData->SetPage(currentPage(), pageText_.Edited(ihPageText, position, removed, added));
}

bool TdcIhForm::ihFileNameEditLostFocus() {
    // Only a plain name of a file in the folder the folder list shows.
    const std::string name = ToFileName(ihFileNameEdit->text());
    if (!name.empty() && !safefiles::IsPlainFileName(name)) {
        tabWidget->setCurrentIndex(1);
        ihFileNameEdit->setFocus();
        ShowProgramMessage("A page file name must not contain \"/\" or be \"..\":\n" + name);
        return false;
    }
    TheIhData->SetFileName(currentPage(), name);
    return true;
}

void TdcIhForm::ihDriveListChanged() {
    const int16_t c = currentPage();
    TheIhData->SetDrive(c, ToFileName(ihDriveList->drive()));
    ihFolderList->setPath(ihDriveList->drive());
    TheIhData->SetPath(c, ToFileName(ihFolderList->path()));
}

void TdcIhForm::ihFolderListChanged() {
    ihFileList->setPath(ihFolderList->path());
    TheIhData->SetPath(currentPage(), ToFileName(ihFolderList->path()));
}

void TdcIhForm::ihFileListPicked() {
    const QListWidgetItem* item = ihFileList->currentItem();
    if (!item) return;
    const int16_t c = currentPage();
    ihFileNameEdit->setText(item->text());
    TheIhData->SetDrive(c, ToFileName(ihDriveList->drive()));
    TheIhData->SetPath(c, ToFileName(ihFolderList->path()));
    TheIhData->SetFileName(c, ToFileName(item->text()));
}

void TdcIhForm::readPageFile() {
    const int16_t c = currentPage();
    // A file that cannot be read (missing, a link, no regular file) must not wipe the page: the
    // page and the box keep their text and the operator is told which file and why.
    const std::string path = PageFile(c);
    std::string page, error;
    if (!ih::ReadPageFile(path, page, error)) {
        ThePlatform().dialogs->messageBox("The page could not be read:\n" + path + "\n" + error,
                                          Folders::programName(), MessageIcon::Critical);
        return;
    }
    // At most the first 2048 bytes.
    TheIhData->SetPage(c, page);
    showPageText(TrimTrailingBlanks(TheIhData->Page(c)));
}

void TdcIhForm::writePageFile() {
    const int16_t c = currentPage();
    const std::string path = PageFile(c);
    // The file is replaced as a whole, in the folder shown, and only when it is a plain file
    // there: a link is not written through.
    std::string error;
    bool written = false;
    if (!safefiles::IsPlainFileName(TheIhData->FileName(c)))
        error = "is no plain file name in the folder";
    else
        written = safefiles::ReplaceRegularFile(path, TheIhData->Page(c) + "\r\n", error);
    ihFileList->refreshList();
    if (!written)
        ThePlatform().dialogs->messageBox("The page could not be written:\n" + path + "\n" + error,
                                          Folders::programName(), MessageIcon::Critical);
}

void TdcIhForm::newIhPage() {
    const int16_t c = currentPage();
    TheIhData->SetPage(c, "Default Page");
    showPageText(TheIhData->Page(c));
}

void TdcIhForm::sendAllIh() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RunList(pagesInUse(), [](int p) { TheIhData->SetOneRds(p); }, ListOptions{false, true, 0.0});
    });
}

void TdcIhForm::sendSelectedIh() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        for (int p = 0; p < pagesInUse(); ++p) {
            if (ihPageChecks[p]->isChecked()) {
                TheIhData->SetOneRds(p);
                if (LastError != 0) break;
            }
            DoEvents();
        }
    });
}

void TdcIhForm::sendAllIhBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCount, pagesInUse(), [](int p) { TheIhData->SetOneRds(p); },
                 ListOptions{false, true, 0.0});
    });
}

void TdcIhForm::readAllIh() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(pagesInUse(), [](int p) { TheIhData->GetOneRds(p); }, ListOptions{false, false, 0.0});
        showPageText(TheIhData->Page(currentPage()));
    });
}

void TdcIhForm::readSelectedIh() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        for (int p = 0; p < pagesInUse(); ++p) {
            if (!ihPageChecks[p]->isChecked()) continue;
            TheIhData->GetOneRds(p);
            if (LastError != 0) break;
        }
        showPageText(TheIhData->Page(currentPage()));
    });
}

// ---- TMC System tab ---------------------------------------------------------------------------

void TdcIhForm::ShowTmcSystem() {
    const TmcData& tmc = *TheTmcData;
    SetBoxText(ltnEdit, QString::number(tmc.Ltn()));
    SetBoxText(sidEdit, QString::number(tmc.Sid()));
    SetCheckValue(internationalCheck, tmc.International());
    SetCheckValue(nationalCheck, tmc.National());
    SetCheckValue(regionalCheck, tmc.Regional());
    SetCheckValue(urbanCheck, tmc.Urban());
}

// The record keeps the low six bits: the upper arrow wraps from 63 to 0, the lower from 0 to 63.
void TdcIhForm::ltnSpinnerChanged(int step) {
    TmcData& tmc = *TheTmcData;
    if (step != 0) tmc.SetLtn(uint8_t(tmc.Ltn() + step));
    SetBoxText(ltnEdit, QString::number(tmc.Ltn()));
}

void TdcIhForm::sidSpinnerChanged(int step) {
    TmcData& tmc = *TheTmcData;
    if (step != 0) tmc.SetSid(uint8_t(tmc.Sid() + step));
    SetBoxText(sidEdit, QString::number(tmc.Sid()));
}

void TdcIhForm::internationalCheckClicked() { TheTmcData->SetInternational(PaintByState(internationalCheck)); }

void TdcIhForm::nationalCheckClicked() { TheTmcData->SetNational(PaintByState(nationalCheck)); }

void TdcIhForm::regionalCheckClicked() { TheTmcData->SetRegional(PaintByState(regionalCheck)); }

void TdcIhForm::urbanCheckClicked() { TheTmcData->SetUrban(PaintByState(urbanCheck)); }

void TdcIhForm::readTmcSystem() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        TheTmcData->GetOneSystemRds();
        ShowTmcSystem();
    });
}

void TdcIhForm::sendTmcSystem() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        TheTmcData->SetOneSystemRds();
    });
}

namespace {
// The TMC sends let the event loop run and pause 0.2 s after every item that succeeded.
constexpr ListOptions TmcSends{false, true, 0.2};
}  // namespace

void TdcIhForm::sendTmcSystemBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCountPlusOne, 1, [](int) { TheTmcData->SetOneSystemRds(); }, TmcSends);
    });
}

// ---- TMC tab ----------------------------------------------------------------------------------

bool TdcIhForm::IsTmcRowVisible(int i) const { return RowVisible(tmcGrid, i); }

void TdcIhForm::ReadOneTmc(int i) {
    TheTmcData->GetOneRds(int16_t(i));
    if (LastError != 0 || !IsTmcRowVisible(i) || !MoveToRecord(tmcGrid, i)) return;
    const TmcData& tmc = *TheTmcData;
    const int16_t m = int16_t(i);
    const QString cells[8] = {QString(),
                              QString::number(tmc.Location(m)),
                              QString::number(tmc.Events(m)),
                              QString::number(tmc.Duration(m)),
                              OnOff(tmc.Direction(m)),
                              QString::number(tmc.Extent(m)),
                              OnOff(tmc.Diversion(m)),
                              QString::number(tmc.Repetition(m))};
    for (int col = 1; col <= 7; ++col) {
        tmcGrid->SetCol(col);
        tmcGrid->SetText(cells[col]);
    }
}

void TdcIhForm::readSelectedTmc() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const auto i = CurrentRecord(tmcGrid);
        if (!i) return;
        TheTmcData->GetOneRds(int16_t(*i));
        tmcGrid->Refresh();
    });
}

void TdcIhForm::readAllTmc() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const GridPosition position = Remember(tmcGrid);
        RunList(TheTmcData->MaxListNum(), [this](int i) { ReadOneTmc(i); }, ListOptions{true, false, 0.0});
        Restore(tmcGrid, position);
    });
    tmcGrid->SetCol(0);
}

void TdcIhForm::sendSelectedTmc() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RefreshGridRow(*tmcGrid);
        DoEvents();
        const auto i = CurrentRecord(tmcGrid);
        if (i) TheTmcData->SetOneRds(int16_t(*i));
    });
}

void TdcIhForm::sendAllTmc() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RefreshGridRow(*tmcGrid);
        DoEvents();
        RunList(TheTmcData->MaxListNum(), [](int i) { TheTmcData->SetOneRds(int16_t(i)); }, TmcSends);
    });
}

void TdcIhForm::sendAllTmcBurst() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RefreshGridRow(*tmcGrid);
        DoEvents();
        RunBurst(BurstPasses::BurstCountPlusOne, TheTmcData->MaxListNum(),
                 [](int i) { TheTmcData->SetOneRds(int16_t(i)); }, TmcSends);
    });
}
