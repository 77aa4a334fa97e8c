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
#include "windows/main/FileBrowser.h"
#include "windows/network/NetworkControls.h"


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

QString Label00(int n, bool leadingBlank) {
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
    SSTab1 = new QTabWidget(this);
    QWidget* tabs[4];
    const char* captions[4] = {"TDC", "IH", "TMC System", "TMC"};
    for (int i = 0; i < 4; ++i) {
        tabs[i] = new QWidget;
        SSTab1->addTab(tabs[i], QString::fromLatin1(captions[i]));
    }
    buildTdcTab(tabs[0]);
    buildIhTab(tabs[1]);
    buildTmcSystemTab(tabs[2]);
    buildTmcTab(tabs[3]);
    auto* top = new QVBoxLayout(this);
    top->addWidget(SSTab1);
    resize(900, 620);
}

void TdcIhForm::buildTdcTab(QWidget* tab) {
    DBGrid1 = new UnboundGrid(tab);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->SetColumns({"#", "Addr", "Command", "On"}, {1, 2, 3});
    DBGrid2 = new UnboundGrid(tab);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->SetColumns({"#", "Command", "On"}, {1, 2});
    FitColumns(DBGrid1, {" 00", "000", QString(20, '0'), "0"});
    FitColumns(DBGrid2, {" 00", QString(32, '0'), "0"});
    DBGrid1->FillWidth(2);
    DBGrid2->FillWidth(1);
    Text6 = new QLabel(QStringLiteral("TRANSPARENT DATA CHANNEL 0"), tab);
    Text1 = new QLabel(QStringLiteral("TRANSPARENT DATA CHANNEL 1 - 31"), tab);
    Command2 = NewCommandButton(tab, "Command2");
    Command3 = NewCommandButton(tab, "Command3");
    Command5 = NewCommandButton(tab, "Command5");
    Command6 = NewCommandButton(tab, "Command6");
    Command4 = NewCommandButton(tab, "Command4");
    Logos[0] = new LogoSet(tab);

    auto* grids = new QGridLayout;
    grids->addWidget(Text6, 0, 0);
    grids->addWidget(Text1, 0, 1);
    grids->addWidget(DBGrid1, 1, 0);
    grids->addWidget(DBGrid2, 1, 1);
    LayOutTab(tab, grids, {Command2, Command3, Command5, Command6, Command4}, Logos[0], TabFields::Grow);

    ControlEvents::On(DBGrid1)->entered = [this] { DBGrid1_Selected(); };
    ControlEvents::On(DBGrid2)->entered = [this] { DBGrid2_Selected(); };

    DBGrid1->UnboundReadData = [](GridRowBuffer& buffer, const QString& start, bool prior) {
        const Tdc0Data& tdc0 = *TheTdc0Data;
        ReadUnboundRows(buffer, start, prior, tdc0.MaxSubChannelNum(), [&](int row, int i) {
            buffer.SetValue(row, 0, Label00(i, true));
            buffer.SetValue(row, 1, Hex3(tdc0.Address(int16_t(i))));
            buffer.SetValue(row, 2, QString::fromStdString(tdc0.Command(int16_t(i))));
            buffer.SetValue(row, 3, OneZero(tdc0.Active(int16_t(i))));
        });
    };
    DBGrid1->UnboundWriteData = [](const GridWriteBuffer& buffer, const QString& bookmark) {
        const int16_t i = int16_t(bookmark.toInt());
        if (buffer.HasValue(1)) {
            const int32_t v = HexToInt(ToAnsi(buffer.Value(1)));
            if (v >= 0 && IsInteger(std::to_string(v))) TheTdc0Data->SetAddress(i, int16_t(v));
        }
        if (buffer.HasValue(2)) TheTdc0Data->SetCommand(i, ToAnsi(buffer.Value(2)));
        if (buffer.HasValue(3)) TheTdc0Data->SetActive(i, buffer.Value(3) == "1");
    };
    DBGrid1->BeforeUpdate = [this](bool& cancel) {
        // A command of other than 20 bits, or an address without a hexadecimal digit, cannot be
        // stored: the row stays in edit.
        const QString command = DBGrid1->ColumnText(2);
        const QString address = DBGrid1->ColumnText(1);
        if (command.size() != 20 || !IsBinary(command) || address.isEmpty() || address.size() > 3 ||
            HexToInt(ToAnsi(address)) < 0) {
            cancel = true;
            Beep();
            return;
        }
        if (address.size() < 3) DBGrid1->SetColumnText(1, Hex3(HexToInt(ToAnsi(address))));
    };
    DBGrid1->KeyPress = [this](int& key) {
        const int col = DBGrid1->Col();
        const bool full = [&](int max) { return DBGrid1->Text().size() >= max && DBGrid1->SelLength() == 0; }(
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

    DBGrid2->UnboundReadData = [](GridRowBuffer& buffer, const QString& start, bool prior) {
        const TdcData& tdc = *TheTdcData;
        ReadUnboundRows(buffer, start, prior, tdc.MaxChannelNum(), [&](int row, int i) {
            buffer.SetValue(row, 0, Label00(i + 1, true));
            buffer.SetValue(row, 1, QString::fromStdString(tdc.Command(int16_t(i))));
            buffer.SetValue(row, 2, OneZero(tdc.Active(int16_t(i))));
        });
    };
    DBGrid2->UnboundWriteData = [](const GridWriteBuffer& buffer, const QString& bookmark) {
        const int16_t i = int16_t(bookmark.toInt());
        if (buffer.HasValue(1)) TheTdcData->SetCommand(i, ToAnsi(buffer.Value(1)));
        if (buffer.HasValue(2)) TheTdcData->SetActive(i, buffer.Value(2) == "1");
    };
    DBGrid2->BeforeUpdate = [this](bool& cancel) {
        const QString command = DBGrid2->ColumnText(1);
        if (command.size() != 32 || !IsBinary(command)) {
            cancel = true;
            Beep();
        }
    };
    DBGrid2->KeyPress = [this](int& key) {
        if (DBGrid2->Col() != 1) return;
        const bool full = DBGrid2->Text().size() >= 32 && DBGrid2->SelLength() == 0;
        if ((key != '0' && key != '1') || full) {
            key = 0;
            Beep();
        }
    };

    connect(Command2, &QPushButton::clicked, this, &TdcIhForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &TdcIhForm::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &TdcIhForm::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &TdcIhForm::Command6_Click);
    connect(Command4, &QPushButton::clicked, this, &TdcIhForm::Command4_Click);
}

void TdcIhForm::buildIhTab(QWidget* tab) {
    Combo1 = new QComboBox(tab);
    Combo1->setObjectName("Combo1");
    const char* labelNames[PageBoxes] = {"Text2",  "Text3",  "Text4",  "Text5",  "Text7",
                                         "Text8",  "Text9",  "Text10", "Text11", "Text12",
                                         "Text13", "Text14", "Text15", "Text16", "Text17"};
    auto* pages = new QGridLayout;
    for (int k = 0; k < PageBoxes; ++k) {
        Check1[k] = new QCheckBox(tab);
        Check1[k]->setObjectName("Check1");
        PageLabel[k] = new QLabel(QStringLiteral("PAGE %1").arg(k, 2, 10, QChar('0')), tab);
        PageLabel[k]->setObjectName(labelNames[k]);
        pages->addWidget(Check1[k], k, 0);
        pages->addWidget(PageLabel[k], k, 1);
    }
    RichTextBox1 = new QPlainTextEdit(tab);
    RichTextBox1->setObjectName("RichTextBox1");
    Drive1 = new DriveList(tab);
    Dir1 = new FolderList(tab);
    File1 = new FileList(tab, {});
    Text105 = new QLineEdit(tab);
    Text105->setObjectName("Text105");
    Command15 = NewCommandButton(tab, "Command15");
    Command16 = NewCommandButton(tab, "Command16");
    Command8 = NewCommandButton(tab, "Command8");
    Command13 = NewCommandButton(tab, "Command13");
    Command7 = NewCommandButton(tab, "Command7");
    Command11 = NewCommandButton(tab, "Command11");
    Command1 = NewCommandButton(tab, "Command1");
    Command12 = NewCommandButton(tab, "Command12");
    Logos[1] = new LogoSet(tab);

    auto* files = new QGridLayout;
    files->addWidget(Drive1, 0, 0);
    files->addWidget(Dir1, 1, 0);
    files->addWidget(File1, 0, 1, 2, 1);
    files->addWidget(Text105, 2, 0, 1, 2);
    auto* pageButtons = new QHBoxLayout;
    for (QPushButton* b : {Command15, Command16, Command8}) pageButtons->addWidget(b);
    files->addLayout(pageButtons, 3, 0, 1, 2);
    auto* middle = new QVBoxLayout;
    middle->addWidget(Combo1);
    middle->addWidget(RichTextBox1, 1);
    middle->addLayout(files);
    auto* row = new QHBoxLayout;
    row->addLayout(pages);
    row->addLayout(middle, 1);
    LayOutTab(tab, row, {Command13, Command7, Command11, Command1, Command12}, Logos[1], TabFields::Grow);

    ControlEvents* combo = ControlEvents::On(Combo1);
    combo->keyPress = [](int& key) { key = 0; };  // a page is chosen from the list only
    combo->lostFocus = [this] { Combo1_LostFocus(); };
    connect(RichTextBox1->document(), &QTextDocument::contentsChange, this, &TdcIhForm::RichTextBox1_Change);
    ControlEvents::On(Text105)->lostFocus = [this] { Text105_LostFocus(); };
    // Closing stores a page chosen or a file name typed as leaving the box would.
    StoreOnClose(Combo1, [this] {
        Combo1_LostFocus();
        return true;
    });
    StoreOnClose(Text105, [this] { return Text105_LostFocus(); });
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &FolderList::pathChanged, this, &TdcIhForm::Dir1_Change);
    connect(File1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) File1_Picked();
    });
    connect(Command15, &QPushButton::clicked, this, &TdcIhForm::Command15_Click);
    connect(Command16, &QPushButton::clicked, this, &TdcIhForm::Command16_Click);
    connect(Command8, &QPushButton::clicked, this, &TdcIhForm::Command8_Click);
    connect(Command13, &QPushButton::clicked, this, &TdcIhForm::Command13_Click);
    connect(Command7, &QPushButton::clicked, this, &TdcIhForm::Command7_Click);
    connect(Command11, &QPushButton::clicked, this, &TdcIhForm::Command11_Click);
    connect(Command1, &QPushButton::clicked, this, &TdcIhForm::Command1_Click);
    connect(Command12, &QPushButton::clicked, this, &TdcIhForm::Command12_Click);
}

void TdcIhForm::buildTmcSystemTab(QWidget* tab) {
    LtnText = new QLineEdit(QStringLiteral("List Nr."), tab);
    LtnText->setObjectName("LtnText");
    LtnText->setReadOnly(true);
    SidText = new QLineEdit(QStringLiteral("List Nr."), tab);
    SidText->setObjectName("SidText");
    SidText->setReadOnly(true);
    // Both numbers have two digits.
    FitToCharacters(LtnText, 3, QLatin1Char('0'));
    FitToCharacters(SidText, 3, QLatin1Char('0'));
    LtnVScroll = new Spinner(tab);
    SidVScroll = new Spinner(tab);
    InternationalCheck = NewFlagBox(tab, "InternationalCheck");
    NationalCheck = NewFlagBox(tab, "NationalCheck");
    RegionalCheck = NewFlagBox(tab, "RegionalCheck");
    UrbanCheck = NewFlagBox(tab, "UrbanCheck");
    Text18[0] = new QLabel(QStringLiteral("LTN"), tab);
    Text18[1] = new QLabel(QStringLiteral("SID"), tab);
    const char* text20[4] = {"National", "International", "Regional", "Urban"};
    for (int i = 0; i < 4; ++i) Text20[i] = new QLabel(QString::fromLatin1(text20[i]), tab);
    ReadTmcSystemCommand = NewCommandButton(tab, "ReadTmcSystemCommand");
    SendTmcSystemCommand = NewCommandButton(tab, "SendTmcSystemCommand");
    SendTmcSystemBurstCommand = NewCommandButton(tab, "SendTmcSystemBurstCommand");
    Logos[2] = new LogoSet(tab);

    auto* grid = new QGridLayout;
    grid->addWidget(Text18[0], 0, 0);
    grid->addLayout(BesideSpinner(LtnText, LtnVScroll), 0, 1);
    grid->addWidget(Text18[1], 1, 0);
    grid->addLayout(BesideSpinner(SidText, SidVScroll), 1, 1);
    QCheckBox* flags[4] = {NationalCheck, InternationalCheck, RegionalCheck, UrbanCheck};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(Text20[i], 2 + i, 0);
        grid->addWidget(flags[i], 2 + i, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(2, 1);
    LayOutTab(tab, grid, {ReadTmcSystemCommand, SendTmcSystemCommand, SendTmcSystemBurstCommand},
              Logos[2], TabFields::Keep);

    LtnVScroll->Change = [this](int step) { LtnVScroll_Change(step); };
    SidVScroll->Change = [this](int step) { SidVScroll_Change(step); };
    connect(InternationalCheck, &QCheckBox::toggled, this, [this] { InternationalCheck_Click(); });
    connect(NationalCheck, &QCheckBox::toggled, this, [this] { NationalCheck_Click(); });
    connect(RegionalCheck, &QCheckBox::toggled, this, [this] { RegionalCheck_Click(); });
    connect(UrbanCheck, &QCheckBox::toggled, this, [this] { UrbanCheck_Click(); });
    connect(ReadTmcSystemCommand, &QPushButton::clicked, this, &TdcIhForm::ReadTmcSystemCommand_Click);
    connect(SendTmcSystemCommand, &QPushButton::clicked, this, &TdcIhForm::SendTmcSystemCommand_Click);
    connect(SendTmcSystemBurstCommand, &QPushButton::clicked, this, &TdcIhForm::SendTmcSystemBurstCommand_Click);
}

void TdcIhForm::buildTmcTab(QWidget* tab) {
    TmcDBGrid = new UnboundGrid(tab);
    TmcDBGrid->setObjectName("TmcDBGrid");
    TmcDBGrid->SetColumns({"Tmc Nr.", "Location", "Event", "Duration", "Direction", "Extent", "Diversion",
                           "Repetition"},
                          {1, 2, 3, 5, 7}, {4, 6});
    TmcDBGrid->FillWidth(UnboundGrid::AllColumns);
    ReadTmcCommand = NewCommandButton(tab, "ReadTmcCommand");
    ReadAllTmcCommand = NewCommandButton(tab, "ReadAllTmcCommand");
    SendTmcCommand = NewCommandButton(tab, "SendTmcCommand");
    SendAllTmcCommand = NewCommandButton(tab, "SendAllTmcCommand");
    SendAllBurstTmcCommand = NewCommandButton(tab, "SendAllBurstTmcCommand");
    Logos[3] = new LogoSet(tab);
    auto* fields = new QVBoxLayout;
    fields->addWidget(TmcDBGrid);
    LayOutTab(tab, fields, {ReadTmcCommand, ReadAllTmcCommand, SendTmcCommand, SendAllTmcCommand,
              SendAllBurstTmcCommand},
              Logos[3], TabFields::Grow);

    TmcDBGrid->UnboundReadData = [](GridRowBuffer& buffer, const QString& start, bool prior) {
        const TmcData& tmc = *TheTmcData;
        ReadUnboundRows(buffer, start, prior, tmc.MaxListNum(), [&](int row, int i) {
            const int16_t m = int16_t(i);
            buffer.SetValue(row, 0, Label00(i, false));
            buffer.SetValue(row, 1, QString::number(tmc.Location(m)));
            buffer.SetValue(row, 2, QString::number(tmc.Events(m)));
            buffer.SetValue(row, 3, QString::number(tmc.Duration(m)));
            buffer.SetValue(row, 4, OnOff(tmc.Direction(m)));
            buffer.SetValue(row, 5, QString::number(tmc.Extent(m)));
            buffer.SetValue(row, 6, OnOff(tmc.Diversion(m)));
            buffer.SetValue(row, 7, QString::number(tmc.Repetition(m)));
        });
    };
    TmcDBGrid->UnboundWriteData = [](const GridWriteBuffer& buffer, const QString& bookmark) {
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
    TmcDBGrid->BeforeColEdit = [](int col, int key, bool& cancel) {
        const bool startKey = (key >= '0' && key <= '9') || key == 8 || key == '.';
        if (!TypedTmcColumn(col) || !startKey) cancel = true;
    };
    TmcDBGrid->KeyPress = [this](int& key) {
        const int col = TmcDBGrid->Col();
        if (!TypedTmcColumn(col)) {
            key = 0;
            return;
        }
        // Only the length counts here; the kind of the text is checked when the cell is left.
        if (TmcDBGrid->Text().size() >= TmcColumns[col].maxLength && TmcDBGrid->SelLength() == 0) key = 0;
    };
    TmcDBGrid->BeforeColUpdate = [this](int col, const QString&, bool& cancel) {
        if (!TypedTmcColumn(col)) {
            cancel = true;
            return;
        }
        const QString text = TmcDBGrid->ColumnText(col);
        const TmcColumn& c = TmcColumns[col];
        bool ok = false;
        const long value = text.toLong(&ok);
        if (!IsDigits(text) || !ok || text.size() < c.minLength || text.size() > c.maxLength || value < c.minValue ||
            value > c.maxValue)
            cancel = true;
    };
    TmcDBGrid->ButtonClick = [this](int col) {
        if (col != 4 && col != 6) return;
        TmcDBGrid->SetColumnText(col, TmcDBGrid->ColumnText(col) == "On" ? "Off" : "On");
    };
    TmcDBGrid->BeforeUpdate = [this](bool& cancel) {
        if (TmcDBGrid->ColumnText(1).isEmpty()) {
            ShowProgramMessage("Immettere un valore nella seconda colonna");
            cancel = true;
        }
    };

    connect(ReadTmcCommand, &QPushButton::clicked, this, &TdcIhForm::ReadTmcCommand_Click);
    connect(ReadAllTmcCommand, &QPushButton::clicked, this, &TdcIhForm::ReadAllTmcCommand_Click);
    connect(SendTmcCommand, &QPushButton::clicked, this, &TdcIhForm::SendTmcCommand_Click);
    connect(SendAllTmcCommand, &QPushButton::clicked, this, &TdcIhForm::SendAllTmcCommand_Click);
    connect(SendAllBurstTmcCommand, &QPushButton::clicked, this, &TdcIhForm::SendAllBurstTmcCommand_Click);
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
    for (int k = 0; k < PageBoxes; ++k) Check1[k]->setEnabled(k < pages);
    Combo1->clear();
    for (int k = 0; k < pages; ++k) Combo1->addItem(QStringLiteral("Page%1").arg(k, 2, 10, QChar('0')));
    // 4-5.
    if (!state.FirstLoadDone) {
        state.CurrentIhPage = 0;
        state.FirstLoadDone = true;
    }
    state.Tdc0GridActive = true;
    // 6. A page no longer in use leaves the list without a selection.
    Combo1->setCurrentIndex(state.CurrentIhPage < Combo1->count() ? state.CurrentIhPage : -1);
    // 7-8.
    ShowIhPage(state.CurrentIhPage);
    // 9. The TMC sends go with the reads: in Satellite mode only the TMC bursts reach the coder.
    EnableByLinkMode({Command2, Command3, Command13, Command7, ReadTmcCommand, ReadAllTmcCommand, ReadTmcSystemCommand,
                      SendTmcCommand, SendAllTmcCommand, SendTmcSystemCommand},
                     {Command4, Command12, SendTmcSystemBurstCommand, SendAllBurstTmcCommand});
    // 10.
    for (QCheckBox* box : Check1) box->setChecked(false);
    // 11-13.
    ShowTmcSystem();
    ApplyLanguageTexts();
    LtnVScroll->setValue(Spinner::Rest);
    SidVScroll->setValue(Spinner::Rest);
    // 14.
    const bool tmc = TheConfigData && TheConfigData->TmcEnable();
    SSTab1->setTabEnabled(2, tmc);
    SSTab1->setTabEnabled(3, tmc);
    // 15. The grids ask the records for their rows.
    DBGrid1->Refresh();
    DBGrid2->Refresh();
    TmcDBGrid->Refresh();
    ShowOverMainWindow();
}

void TdcIhForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos[0], Logos[1], Logos[2], Logos[3]});

    SetCaptionAndTip(Command2, UI_TEXT(TdcReadOneKey), UI_TEXT(TdcReadOneTip));
    SetCaptionAndTip(Command3, UI_TEXT(TdcReadAllKey), UI_TEXT(TdcReadAllTip));
    SetCaptionAndTip(Command5, UI_TEXT(TdcSendOneKey), UI_TEXT(TdcSendOneTip));
    SetCaptionAndTip(Command6, UI_TEXT(TdcSendAllKey), UI_TEXT(TdcSendAllTip));
    SetCaptionAndTip(Command4, UI_TEXT(TdcSendAllBurstKey), UI_TEXT(TdcSendAllBurstTip));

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
        SetCaption(PageLabel[k], language::CurrentText(pageKeys[k]));
        SetTip(Check1[k], language::CurrentText(pageTips[k]));
    }
    SetCaptionAndTip(Command15, UI_TEXT(IhReadPageKey), UI_TEXT(IhReadPageTip));
    SetCaptionAndTip(Command16, UI_TEXT(IhWritePageKey), UI_TEXT(IhWritePageTip));
    SetCaptionAndTip(Command8, UI_TEXT(IhNewKey), UI_TEXT(IhNewTip));
    SetCaptionAndTip(Command13, UI_TEXT(IhReadSelKey), UI_TEXT(IhReadSelTip));
    SetCaptionAndTip(Command7, UI_TEXT(IhReadAllKey), UI_TEXT(IhReadAllTip));
    SetCaptionAndTip(Command11, UI_TEXT(IhSendSelKey), UI_TEXT(IhSendSelTip));
    SetCaptionAndTip(Command1, UI_TEXT(IhSendAllKey), UI_TEXT(IhSendAllTip));
    SetCaptionAndTip(Command12, UI_TEXT(IhSendAllBurstKey), UI_TEXT(IhSendAllBurstTip));
    SetTip(Drive1, UI_TEXT(IhDriveTip));
    SetTip(Combo1, UI_TEXT(IhComboTip));
    SetTip(Dir1, UI_TEXT(IhDirTip));
    SetTip(Text105, UI_TEXT(IhPageNameTip));
    SetTip(RichTextBox1, UI_TEXT(IhWorksheetTip));

    SetCaption(Text20[0], UI_TEXT(TmcSysNationalKey));
    SetCaption(Text20[1], UI_TEXT(TmcSysInternationalKey));
    SetCaption(Text20[2], UI_TEXT(TmcSysRegionalKey));
    SetCaption(Text20[3], UI_TEXT(TmcSysUrbanKey));
    SetTip(LtnText, UI_TEXT(TmcSysLtnListNrTip));
    SetTip(SidText, UI_TEXT(TmcSysSidListNrTip));
    SetCaptionAndTip(ReadTmcSystemCommand, UI_TEXT(TmcSysReadKey), UI_TEXT(TmcSysReadTip));
    SetCaptionAndTip(SendTmcSystemCommand, UI_TEXT(TmcSysSendKey), UI_TEXT(TmcSysSendTip));
    SetCaptionAndTip(SendTmcSystemBurstCommand, UI_TEXT(TmcSysSendBurstKey), UI_TEXT(TmcSysSendBurstTip));

    SetCaptionAndTip(ReadTmcCommand, UI_TEXT(TmcReadOneKey), UI_TEXT(TmcReadOneTip));
    SetCaptionAndTip(ReadAllTmcCommand, UI_TEXT(TmcReadAllKey), UI_TEXT(TmcReadAllTip));
    SetCaptionAndTip(SendTmcCommand, UI_TEXT(TmcSendOneListKey), UI_TEXT(TmcSendOneListTip));
    SetCaptionAndTip(SendAllTmcCommand, UI_TEXT(TmcSendAllListKey), UI_TEXT(TmcSendAllListTip));
    SetCaptionAndTip(SendAllBurstTmcCommand, UI_TEXT(TmcSendAllBurstKey), UI_TEXT(TmcSendAllBurstTip));
}

// ---- TDC tab ----------------------------------------------------------------------------------

void TdcIhForm::DBGrid1_Selected() { TheTdcIhState().Tdc0GridActive = true; }
void TdcIhForm::DBGrid2_Selected() { TheTdcIhState().Tdc0GridActive = false; }

bool TdcIhForm::IsTdc0RowVisible(int i) const { return RowVisible(DBGrid1, i); }
bool TdcIhForm::IsTdcRowVisible(int i) const { return RowVisible(DBGrid2, i); }

void TdcIhForm::ReadOneTdc0(int i) {
    TheTdc0Data->GetOneRds(int16_t(i));
    if (LastError != 0 || !IsTdc0RowVisible(i) || !MoveToRecord(DBGrid1, i)) return;
    DBGrid1->SetCol(1);
    DBGrid1->SetText(Hex3(TheTdc0Data->Address(int16_t(i))));
    DBGrid1->SetCol(2);
    DBGrid1->SetText(QString::fromStdString(TheTdc0Data->Command(int16_t(i))));
    DBGrid1->SetCol(3);
    DBGrid1->SetText(OneZero(TheTdc0Data->Active(int16_t(i))));
}

void TdcIhForm::ReadOneTdc(int i) {
    TheTdcData->GetOneRds(int16_t(i));
    if (LastError != 0 || !IsTdcRowVisible(i) || !MoveToRecord(DBGrid2, i)) return;
    DBGrid2->SetCol(1);
    DBGrid2->SetText(QString::fromStdString(TheTdcData->Command(int16_t(i))));
    DBGrid2->SetCol(2);
    DBGrid2->SetText(OneZero(TheTdcData->Active(int16_t(i))));
}

void TdcIhForm::SendOneTdc0(int i) {
    TheTdc0Data->SendOneRds(int16_t(i));
    if (IsTdc0RowVisible(i)) MoveToRecord(DBGrid1, i);
}

void TdcIhForm::SendOneTdc(int i) {
    TheTdcData->SendOneRds(int16_t(i));
    if (IsTdcRowVisible(i)) MoveToRecord(DBGrid2, i);
}

void TdcIhForm::Command2_Click() {
    const bool tdc0 = TheTdcIhState().Tdc0GridActive;
    UnboundGrid* grid = tdc0 ? DBGrid1 : DBGrid2;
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

void TdcIhForm::Command5_Click() {
    const bool tdc0 = TheTdcIhState().Tdc0GridActive;
    UnboundGrid* grid = tdc0 ? DBGrid1 : DBGrid2;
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

void TdcIhForm::Command3_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const GridPosition first = Remember(DBGrid1);
        if (!RunList(TheTdc0Data->MaxSubChannelNum(), [this](int i) { ReadOneTdc0(i); }, TdcReads)) return;
        Restore(DBGrid1, first);
        const GridPosition second = Remember(DBGrid2);
        RunList(TheTdcData->MaxChannelNum(), [this](int i) { ReadOneTdc(i); }, TdcReads);
        Restore(DBGrid2, second);
    });
    DBGrid1->SetCol(0);
    DBGrid2->SetCol(0);
}

void TdcIhForm::Command6_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        const GridPosition first = Remember(DBGrid1);
        if (!RunList(TheTdc0Data->MaxSubChannelNum(), [this](int i) { SendOneTdc0(i); }, TdcSends)) return;
        Restore(DBGrid1, first);
        const GridPosition second = Remember(DBGrid2);
        RunList(TheTdcData->MaxChannelNum(), [this](int i) { SendOneTdc(i); }, TdcSends);
        Restore(DBGrid2, second);
    });
}

void TdcIhForm::Command4_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        const int burst = TheConfigData->Burst();
        const GridPosition first = Remember(DBGrid1);
        if (!RunBurstWithCount(burst, BurstPasses::BurstCount, TheTdc0Data->MaxSubChannelNum(),
                               [this](int i) { SendOneTdc0(i); }, TdcSends, [&](int) { Restore(DBGrid1, first); }))
            return;
        const GridPosition second = Remember(DBGrid2);
        RunBurstWithCount(burst, BurstPasses::BurstCount, TheTdcData->MaxChannelNum(), [this](int i) { SendOneTdc(i); },
                          TdcSends, [&](int) { Restore(DBGrid2, second); });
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
    pageText_.Show(RichTextBox1, text);
    settingPageText_ = false;
}

void TdcIhForm::ShowIhPage(int16_t p) {
    IhData& ih = *TheIhData;
    // Showing a page moves the lists, whose change events store what they show; the page keeps
    // its own drive, folder and name all the same.
    const std::string drive = ih.Drive(p), path = ih.Path(p), file = ih.FileName(p);
    SetBoxText(Text105, FromFileName(file));
    Drive1->setDrive(FromFileName(drive));
    bool folderFound = Dir1->setPath(PageFolder(path));
    if (!folderFound) {
        // A folder that is gone: the program's folder becomes the page's folder.
        Dir1->setPath(FromFileName(ThePlatform().folders->dataFolder()));
    }
    File1->setPath(Dir1->path());
    {
        QSignalBlocker block(File1);
        for (int i = 0; i < File1->count(); ++i)
            if (File1->item(i)->text() == FromFileName(file)) {
                File1->setCurrentRow(i);
                break;
            }
    }
    ih.SetDrive(p, drive);
    ih.SetFileName(p, file);
    ih.SetPath(p, folderFound ? path : ToFileName(Dir1->path()));
    showPageText(ih.Page(p));
}

void TdcIhForm::Combo1_LostFocus() {
    const int s = Combo1->currentIndex();
    if (s < 0 || s >= pagesInUse()) return;
    TheTdcIhState().CurrentIhPage = int16_t(s);
    ShowIhPage(int16_t(s));
}

void TdcIhForm::RichTextBox1_Change(int position, int removed, int added) {
    if (settingPageText_ || !TheIhData) return;
    // Only what the operator edited changes: the box's own form of the rest (no-break spaces as
    // blanks, every line end as one break) never reaches the page.
    TheIhData->SetPage(currentPage(), pageText_.Edited(RichTextBox1, position, removed, added));
}

bool TdcIhForm::Text105_LostFocus() {
    // Only a plain name of a file in the folder the folder list shows.
    const std::string name = ToFileName(Text105->text());
    if (!name.empty() && !safefiles::IsPlainFileName(name)) {
        SSTab1->setCurrentIndex(1);
        Text105->setFocus();
        ShowProgramMessage("A page file name must not contain \"/\" or be \"..\":\n" + name);
        return false;
    }
    TheIhData->SetFileName(currentPage(), name);
    return true;
}

void TdcIhForm::Drive1_Change() {
    const int16_t c = currentPage();
    TheIhData->SetDrive(c, ToFileName(Drive1->drive()));
    Dir1->setPath(Drive1->drive());
    TheIhData->SetPath(c, ToFileName(Dir1->path()));
}

void TdcIhForm::Dir1_Change() {
    File1->setPath(Dir1->path());
    TheIhData->SetPath(currentPage(), ToFileName(Dir1->path()));
}

void TdcIhForm::File1_Picked() {
    const QListWidgetItem* item = File1->currentItem();
    if (!item) return;
    const int16_t c = currentPage();
    Text105->setText(item->text());
    TheIhData->SetDrive(c, ToFileName(Drive1->drive()));
    TheIhData->SetPath(c, ToFileName(Dir1->path()));
    TheIhData->SetFileName(c, ToFileName(item->text()));
}

void TdcIhForm::Command15_Click() {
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

void TdcIhForm::Command16_Click() {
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
    File1->refreshList();
    if (!written)
        ThePlatform().dialogs->messageBox("The page could not be written:\n" + path + "\n" + error,
                                          Folders::programName(), MessageIcon::Critical);
}

void TdcIhForm::Command8_Click() {
    const int16_t c = currentPage();
    TheIhData->SetPage(c, "Default Page");
    showPageText(TheIhData->Page(c));
}

void TdcIhForm::Command1_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RunList(pagesInUse(), [](int p) { TheIhData->SetOneRds(p); }, ListOptions{false, true, 0.0});
    });
}

void TdcIhForm::Command11_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        for (int p = 0; p < pagesInUse(); ++p) {
            if (Check1[p]->isChecked()) {
                TheIhData->SetOneRds(p);
                if (LastError != 0) break;
            }
            DoEvents();
        }
    });
}

void TdcIhForm::Command12_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCount, pagesInUse(), [](int p) { TheIhData->SetOneRds(p); },
                 ListOptions{false, true, 0.0});
    });
}

void TdcIhForm::Command7_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        RunList(pagesInUse(), [](int p) { TheIhData->GetOneRds(p); }, ListOptions{false, false, 0.0});
        showPageText(TheIhData->Page(currentPage()));
    });
}

void TdcIhForm::Command13_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        for (int p = 0; p < pagesInUse(); ++p) {
            if (!Check1[p]->isChecked()) continue;
            TheIhData->GetOneRds(p);
            if (LastError != 0) break;
        }
        showPageText(TheIhData->Page(currentPage()));
    });
}

// ---- TMC System tab ---------------------------------------------------------------------------

void TdcIhForm::ShowTmcSystem() {
    const TmcData& tmc = *TheTmcData;
    SetBoxText(LtnText, QString::number(tmc.Ltn()));
    SetBoxText(SidText, QString::number(tmc.Sid()));
    SetCheckValue(InternationalCheck, tmc.International());
    SetCheckValue(NationalCheck, tmc.National());
    SetCheckValue(RegionalCheck, tmc.Regional());
    SetCheckValue(UrbanCheck, tmc.Urban());
}

// The record keeps the low six bits: the upper arrow wraps from 63 to 0, the lower from 0 to 63.
void TdcIhForm::LtnVScroll_Change(int step) {
    TmcData& tmc = *TheTmcData;
    if (step != 0) tmc.SetLtn(uint8_t(tmc.Ltn() + step));
    SetBoxText(LtnText, QString::number(tmc.Ltn()));
}

void TdcIhForm::SidVScroll_Change(int step) {
    TmcData& tmc = *TheTmcData;
    if (step != 0) tmc.SetSid(uint8_t(tmc.Sid() + step));
    SetBoxText(SidText, QString::number(tmc.Sid()));
}

void TdcIhForm::InternationalCheck_Click() { TheTmcData->SetInternational(PaintByState(InternationalCheck)); }

void TdcIhForm::NationalCheck_Click() { TheTmcData->SetNational(PaintByState(NationalCheck)); }

void TdcIhForm::RegionalCheck_Click() { TheTmcData->SetRegional(PaintByState(RegionalCheck)); }

void TdcIhForm::UrbanCheck_Click() { TheTmcData->SetUrban(PaintByState(UrbanCheck)); }

void TdcIhForm::ReadTmcSystemCommand_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        TheTmcData->GetOneSystemRds();
        ShowTmcSystem();
    });
}

void TdcIhForm::SendTmcSystemCommand_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        DoEvents();
        TheTmcData->SetOneSystemRds();
    });
}

namespace {
// The TMC sends let the event loop run and pause 0.2 s after every item that succeeded.
constexpr ListOptions TmcSends{false, true, 0.2};
}  // namespace

void TdcIhForm::SendTmcSystemBurstCommand_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RunBurst(BurstPasses::BurstCountPlusOne, 1, [](int) { TheTmcData->SetOneSystemRds(); }, TmcSends);
    });
}

// ---- TMC tab ----------------------------------------------------------------------------------

bool TdcIhForm::IsTmcRowVisible(int i) const { return RowVisible(TmcDBGrid, i); }

void TdcIhForm::ReadOneTmc(int i) {
    TheTmcData->GetOneRds(int16_t(i));
    if (LastError != 0 || !IsTmcRowVisible(i) || !MoveToRecord(TmcDBGrid, i)) return;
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
        TmcDBGrid->SetCol(col);
        TmcDBGrid->SetText(cells[col]);
    }
}

void TdcIhForm::ReadTmcCommand_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const auto i = CurrentRecord(TmcDBGrid);
        if (!i) return;
        TheTmcData->GetOneRds(int16_t(*i));
        TmcDBGrid->Refresh();
    });
}

void TdcIhForm::ReadAllTmcCommand_Click() {
    RunCoderOperation(this, CoderOp::Read, [&] {
        const GridPosition position = Remember(TmcDBGrid);
        RunList(TheTmcData->MaxListNum(), [this](int i) { ReadOneTmc(i); }, ListOptions{true, false, 0.0});
        Restore(TmcDBGrid, position);
    });
    TmcDBGrid->SetCol(0);
}

void TdcIhForm::SendTmcCommand_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RefreshGridRow(*TmcDBGrid);
        DoEvents();
        const auto i = CurrentRecord(TmcDBGrid);
        if (i) TheTmcData->SetOneRds(int16_t(*i));
    });
}

void TdcIhForm::SendAllTmcCommand_Click() {
    RunCoderOperation(this, CoderOp::Send, [&] {
        RefreshGridRow(*TmcDBGrid);
        DoEvents();
        RunList(TheTmcData->MaxListNum(), [](int i) { TheTmcData->SetOneRds(int16_t(i)); }, TmcSends);
    });
}

void TdcIhForm::SendAllBurstTmcCommand_Click() {
    RunCoderOperation(this, CoderOp::Burst, [&] {
        RefreshGridRow(*TmcDBGrid);
        DoEvents();
        RunBurst(BurstPasses::BurstCountPlusOne, TheTmcData->MaxListNum(),
                 [](int i) { TheTmcData->SetOneRds(int16_t(i)); }, TmcSends);
    });
}
