#include "windows/main/MainForm.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "platform/Platform.h"
#include "platform/Profile.h"
#include "platform/SerialPort.h"
#include "platform/qt/QtDialogs.h"
#include "records/AfAData.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/GroupsData.h"
#include "records/IhData.h"
#include "records/LiData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/PtynData.h"
#include "records/Records.h"
#include "records/RtData.h"
#include "records/TdcData.h"
#include "records/TmcData.h"
#include "texts/LanguageData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/Logos.h"
#include "windows/common/WaitForm.h"
#include "windows/common/WindowTexts.h"
#include "windows/main/MsgForm.h"

const std::string MainForm::DesignCaption =
    "  Main Menu" + std::string(33, ' ') + "-MORVIK-" + std::string(8, ' ');
const char* const MainForm::Version = "V2.02.60724.1";
const char* const KestorContact = "www.kestor-rds.example  -  info@kestor-rds.example";

std::function<void(QWidget*)> MainForm::ShowInstallationError = [](QWidget* owner) {
    MsgForm form(owner);
    form.exec();
};
std::function<void(const std::string&)> MainForm::OpenWindow;

namespace {
// Counts a running start-up or file command; the window refuses to close meanwhile.
struct BusyScope {
    int& busy;
    explicit BusyScope(int& b) : busy(b) { ++busy; }
    ~BusyScope() { --busy; }
};
}  // namespace

MainForm::MainForm(SerialPort* port, QWidget* parent) : QWidget(parent), MSComm1(port) {
    setWindowTitle(QString::fromStdString(DesignCaption));

    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setMinimumHeight(34);
        return b;
    };
    RS232CButton = button("RS232CButton");
    ConnectionButton = button("ConnectionButton");
    TaPtyMsButton = button("TaPtyMsButton");
    EditGroupsButton = button("EditGroupsButton");
    CtTpDiPiButton = button("CtTpDiPiButton");
    PsnRtPinAfButton = button("PsnRtPinAfButton");
    EonLiButton = button("EonLiButton");
    TdcIhButton = button("TdcIhButton");
    NewButton = button("NewButton");
    OpenButton = button("OpenButton");
    SaveButton = button("SaveButton");
    Text105 = new QLineEdit(this);
    Text105->setObjectName("Text105");
    Text105->installEventFilter(this);
    Drive1 = new DriveList(this);
    Dir1 = new FolderList(this);
    File1 = new FileList(this);
    Logos = new LogoSet(this);
    Text_Kestor = new QLabel(QString::fromLatin1(KestorContact), this);
    Text_Kestor->setVisible(false);

    auto* windows = new QGroupBox(this);
    auto* wl = new QVBoxLayout(windows);
    for (QPushButton* b : {RS232CButton, ConnectionButton, TaPtyMsButton, EditGroupsButton, CtTpDiPiButton,
                           PsnRtPinAfButton, EonLiButton, TdcIhButton})
        wl->addWidget(b);
    wl->addStretch();

    auto* files = new QGroupBox(this);
    auto* fl = new QGridLayout(files);
    fl->addWidget(Drive1, 0, 0);
    fl->addWidget(Dir1, 1, 0);
    fl->addWidget(File1, 0, 1, 2, 1);
    fl->addWidget(Text105, 2, 0, 1, 2);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(NewButton);
    fileButtons->addWidget(OpenButton);
    fileButtons->addWidget(SaveButton);
    fl->addLayout(fileButtons, 3, 0, 1, 2);

    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(windows, 2);
    row->addWidget(files, 3);
    top->addLayout(row);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Logos);
    bottom->addStretch();
    bottom->addWidget(Text_Kestor);
    top->addLayout(bottom);
    resize(760, 460);

    connect(Dir1, &FolderList::pathChanged, this, &MainForm::Dir1_Change);
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    // The operator's choice, by mouse or keyboard; the program's own selections are made with
    // the list's signals blocked.
    connect(File1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) File1_Picked();
    });
    // A click on the entry already selected picks it again (the name box may show another name).
    connect(File1, &QListWidget::itemClicked, this, [this] { File1_Picked(); });
    connect(NewButton, &QPushButton::clicked, this, &MainForm::NewButton_Click);
    connect(OpenButton, &QPushButton::clicked, this, &MainForm::OpenButton_Click);
    connect(SaveButton, &QPushButton::clicked, this, &MainForm::SaveButton_Click);
    connect(RS232CButton, &QPushButton::clicked, this, &MainForm::RS232CButton_Click);
    connect(ConnectionButton, &QPushButton::clicked, this, &MainForm::ConnectionButton_Click);
    connect(TaPtyMsButton, &QPushButton::clicked, this, &MainForm::TaPtyMsButton_Click);
    connect(EditGroupsButton, &QPushButton::clicked, this, &MainForm::EditGroupsButton_Click);
    connect(CtTpDiPiButton, &QPushButton::clicked, this, &MainForm::CtTpDiPiButton_Click);
    connect(PsnRtPinAfButton, &QPushButton::clicked, this, &MainForm::PsnRtPinAfButton_Click);
    connect(EonLiButton, &QPushButton::clicked, this, &MainForm::EonLiButton_Click);
    connect(TdcIhButton, &QPushButton::clicked, this, &MainForm::TdcIhButton_Click);

    SetMainWindow(this);
}

MainForm::~MainForm() {
    Form_Unload();
    if (MainWindow() == this) SetMainWindow(nullptr);
}

MainForm::LinkSettings MainForm::CurrentLinkSettings() const {
    const ConfigData& c = *TheConfigData;
    return {c.Satellite(), c.Modem(), c.CommPort(), PortSettingsText()};
}

void MainForm::OpenPortAndTestLink() {
    LinkOk = OpenSerialPort(MSComm1, TheConfigData->CommPort(), PortSettingsText(), true);
    if (!TheConfigData->Modem() && LinkOk) {
        SendEnq();
        LinkOk = TheConfigData->Satellite() || LastError == 0;
    }
}

std::string MainForm::PortSettingsText() const {
    const ConfigData& c = *TheConfigData;
    return std::to_string(c.Baudrate()) + "," + c.Parity() + ",8," + std::to_string(c.StopBit());
}

void MainForm::Reactivate() {
    if (isVisible()) {
        activateWindow();
        raise();
    }
}

bool MainForm::Form_Load() {
    BusyScope busy(busy_);
    // 1-2. Visible but disabled until the end; the version once in the caption.
    show();
    setEnabled(false);
    setWindowTitle(QString::fromStdString(DesignCaption) + QString::fromLatin1(Version));
    // 3. The settings object: edition, clock values, default configuration file.
    CreateConfigData();
    // 4. Logos and texts, before the edition check.
    ApplyLanguageTexts();
    // 5. No recognised edition: the installation-error window, then the end.
    if (!TheConfigData->FirmFound()) {
        ShowInstallationError(this);
        ReleaseConfigData();
        closingAllowed_ = true;
        close();
        return false;
    }
    // 6-9. Wait window, port, link test.
    ShowWait(this);
    OpenPortAndTestLink();
    // 10-12. File browser on the current configuration file; window buttons by the enables.
    ShowCurrentFile();
    EditGroupsButton->setEnabled(TheConfigData->GroupsEnable());
    EonLiButton->setEnabled(TheConfigData->EonEnable());
    // 13-14. The records, each asking the coder for its list size where it can.
    AddressSent = false;
    CreateRecords();
    recordsCreated_ = true;
    // 15-16.
    HideWait();
    setEnabled(true);
    Reactivate();
    return true;
}

void MainForm::ShowCurrentFile() {
    const ConfigData& c = *TheConfigData;
    Drive1->setDrive(FromFileName(c.Drive()));
    Dir1->blockSignals(true);
    Dir1->setPath(FromFileName(c.Path()));
    Dir1->blockSignals(false);
    File1->setPath(FromFileName(c.Path()));
    Text105->setText(FromFileName(c.File()));
    SelectCurrentFile();
}

void MainForm::SelectCurrentFile() {
    if (!TheConfigData) return;
    const QString name = FromFileName(TheConfigData->File());
    QSignalBlocker block(File1);
    for (int i = 0; i < File1->count(); ++i)
        if (File1->item(i)->text() == name) File1->setCurrentRow(i);
}

void MainForm::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    if (TheConfigData) {
        const ConfigData& c = *TheConfigData;
        if ((c.Modem() && c.ModemHookOn()) || (!c.Modem() && LinkOk)) SendEnq();
    }
    ReleaseLink();
    // What is still on its way to the coder (the end of a Satellite burst) leaves the line before
    // the port closes; a wait of some length shows the wait window.
    if (MSComm1 && MSComm1->isOpen()) {
        const bool showWait = MSComm1->outputSeconds() > LongWaitSeconds;
        if (showWait) ShowWait(this);
        CloseSerialPort(MSComm1);
        if (showWait) HideWait();
    }
    if (recordsCreated_) {
        ReleaseRecords();
        recordsCreated_ = false;
    }
    ReleaseLanguageData();
    ReleaseWaitForm();
}

void MainForm::closeEvent(QCloseEvent* event) {
    // Qt delivers a close request also to a disabled window: no closing while a feature
    // window is open or start-up, a file command or an exchange runs.
    if (!closingAllowed_ && (Busy() || CoderOperationRunning() || FeatureWindow::OpenCount() > 0 || !isEnabled())) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text105 && event->type() == QEvent::FocusOut) Text105_LostFocus();
    return QWidget::eventFilter(watched, event);
}

// ---- file browser ---------------------------------------------------------------------------

void MainForm::Drive1_Change() {
    if (!TheConfigData) return;
    Dir1->setPath(Drive1->drive());  // raises Dir1_Change when the folder moves
    File1->setPath(Drive1->drive());
    SelectCurrentFile();
    TheConfigData->SetDrive(ToFileName(Drive1->drive()));
    TheConfigData->SetPath(ToFileName(Dir1->path()));
}

void MainForm::Dir1_Change() {
    if (!TheConfigData) return;
    File1->setPath(Dir1->path());
    SelectCurrentFile();
    TheConfigData->SetPath(ToFileName(Dir1->path()));
}

void MainForm::File1_Picked() {
    if (!TheConfigData || !File1->currentItem()) return;
    TheConfigData->SetFile(ToFileName(File1->currentItem()->text()));
    Text105->setText(FromFileName(TheConfigData->File()));
}

void MainForm::File1_RefreshList() { File1->refreshList(); }

void MainForm::Text105_LostFocus() {
    const QString text = Text105->text();
    if (!text.endsWith(QStringLiteral(".rds"), Qt::CaseSensitive)) Text105->setText(text + QStringLiteral(".rds"));
}

// ---- New, Open, Save ------------------------------------------------------------------------

void MainForm::NewButton_Click() {
    if (!TheConfigData || !recordsCreated_) return;
    BusyScope busy(busy_);
    setEnabled(false);
    ShowWait(this);
    const LinkSettings before = CurrentLinkSettings();
    TheConfigData->GetIniFile();
    // The default file may use another link (a Satellite file before it, a Local one now): the
    // port is then set up anew and tested as at start-up, before the records ask the coder for
    // their list sizes through it.
    if (CurrentLinkSettings() != before) {
        ReleaseLink();
        OpenPortAndTestLink();
    }
    ThePsnData->GetIni();
    ThePsnPageData->GetIni();
    TheRtData->GetIni();
    ThePinData->GetIni();
    TheAfAData->GetIni();
    TheAfBData->GetIni();
    TheGroupsData->GetIni();
    TheTdc0Data->GetIni();
    TheTdcData->GetIni();
    TheIhData->GetIni();
    TheEonData->GetIni();
    TheLiData->GetIni();
    TheTmcData->GetIni();
    // The default file is now current: the lists and the name box show it, so that a following
    // Save writes where the operator looks.
    ShowCurrentFile();
    HideWait();
    setEnabled(true);
    EditGroupsButton->setEnabled(false);
    Reactivate();
}

void MainForm::OpenButton_Click() {
    if (!TheConfigData || !recordsCreated_) return;
    BusyScope busy(busy_);
    setEnabled(false);
    TheConfigData->SetFile(ToFileName(Text105->text()));
    TheConfigData->GetIni();
    if (TheLanguageData) TheLanguageData->InitLanguage();
    ApplyLanguageTexts();
    ShowWait(this);
    const std::string settings = PortSettingsText();
    ReleaseLink();
    LinkOk = OpenSerialPort(MSComm1, TheConfigData->CommPort(), settings, true);
    if (LinkOk) {
        SendEnq();
        LinkOk = TheConfigData->Satellite() || LastError == 0;
    }
    TheAfAData->GetIni();
    TheAfBData->GetIni();
    ThePsnData->GetIni();
    ThePsnPageData->GetIni();
    TheRtData->GetIni();
    ThePinData->GetIni();
    TheTdc0Data->GetIni();
    TheTdcData->GetIni();
    TheGroupsData->GetIni();
    TheIhData->GetIni();
    TheEonData->GetIni();
    TheLiData->GetIni();
    TheTmcData->GetIni();
    EditGroupsButton->setEnabled(TheConfigData->GroupsEnable());
    EonLiButton->setEnabled(TheConfigData->EonEnable());
    HideWait();
    setEnabled(true);
    Reactivate();
}

void MainForm::SaveButton_Click() {
    if (!TheConfigData || !recordsCreated_) return;
    BusyScope busy(busy_);
    setEnabled(false);
    ShowWait(this);
    TheConfigData->SetFile(ToFileName(Text105->text()));
    bool saved;
    {
        // The whole configuration goes to the file in one write: a file that cannot be written
        // stays as it was.
        profile::Batch batch;
        TheConfigData->SetIni();
        TheAfAData->SetIni();
        TheAfBData->SetIni();
        if (TheConfigData->PsnPagesEnable())
            ThePsnPageData->SetIni();
        else
            ThePsnData->SetIni();
        TheRtData->SetIni();
        ThePinData->SetIni();
        TheTdc0Data->SetIni();
        TheTdcData->SetIni();
        TheGroupsData->SetIni();
        TheIhData->SetIni();
        TheEonData->SetIni();
        TheLiData->SetIni();
        TheTmcData->SetIni();
        saved = batch.Commit();
    }
    File1->refreshList();
    SelectCurrentFile();
    HideWait();
    if (!saved)
        ThePlatform().dialogs->messageBox(
            "The configuration file could not be written:\n" +
                ToAnsi(FromFileName(TheConfigData->Path() + "/" + TheConfigData->File())),
            "Save", MessageIcon::Critical);
    setEnabled(true);
    Reactivate();
}

// ---- the other windows ----------------------------------------------------------------------

void MainForm::ConnectionButton_Click() {
    if (OpenWindow) OpenWindow("ConnectionForm");
}
void MainForm::RS232CButton_Click() {
    if (OpenWindow) OpenWindow("RS232CForm");
}
void MainForm::TaPtyMsButton_Click() {
    if (OpenWindow) OpenWindow("TaPtyMsForm");
}
void MainForm::EditGroupsButton_Click() {
    if (OpenWindow) OpenWindow("EditGroupsForm");
}
void MainForm::CtTpDiPiButton_Click() {
    if (OpenWindow) OpenWindow("CtTpDiPiForm");
}
void MainForm::PsnRtPinAfButton_Click() {
    if (OpenWindow) OpenWindow("PsnRtPinAfForm");
}
void MainForm::EonLiButton_Click() {
    if (OpenWindow) OpenWindow("EonLiForm");
}
void MainForm::TdcIhButton_Click() {
    if (OpenWindow) OpenWindow("TdcIhForm");
}

// ---- texts ----------------------------------------------------------------------------------

void MainForm::InitMain() { ApplyLanguageTexts(); }

void MainForm::ApplyLanguageTexts() {
    if (TheConfigData) {
        Logos->ApplyEdition(*TheConfigData);
        Text_Kestor->setVisible(TheConfigData->Kestor());
    }
    CreateLanguageData();
    const LanguageData& t = *TheLanguageData;
    SetCaptionAndTip(RS232CButton, t.MainSetupKey(), t.MainSetupTip());
    SetCaptionAndTip(ConnectionButton, t.MainConnectionKey(), t.MainConnectionTip());
    SetCaptionAndTip(TaPtyMsButton, t.MainTAKey(), t.MainTATip());
    SetCaptionAndTip(EditGroupsButton, t.MainGroupKey(), t.MainGroupTip());
    SetCaptionAndTip(CtTpDiPiButton, t.MainClockKey(), t.MainClockTip());
    SetCaptionAndTip(PsnRtPinAfButton, t.MainPSNKey(), t.MainPSNTip());
    SetCaptionAndTip(EonLiButton, t.MainEONKey(), t.MainEONTip());
    SetCaptionAndTip(TdcIhButton, t.MainTDCKey(), t.MainTDCTip());
    SetCaptionAndTip(NewButton, t.MainNewKey(), t.MainNewTip());
    SetCaptionAndTip(OpenButton, t.MainOpenKey(), t.MainOpenTip());
    SetCaptionAndTip(SaveButton, t.MainSaveKey(), t.MainSaveTip());
    SetTip(Text105, t.MainFileNameBoxTip());
    SetTip(Drive1, t.MainDriverBoxTip());
    SetTip(Dir1, t.MainDirListBoxTip());
    SetTip(File1, t.MainFileListBoxTip());
}
