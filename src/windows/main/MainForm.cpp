#include "windows/main/MainForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "platform/Platform.h"
#include "platform/Profile.h"
#include "platform/SafeFiles.h"
#include "platform/SerialPort.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/QtDialogs.h"
#include "records/ConfigData.h"
#include "records/IniManagement.h"
#include "records/LinkTest.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"
#include "records/Records.h"
#include "texts/LanguageData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/Logos.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/ScreenFit.h"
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
// The item the file name box's messages name.
constexpr const char* FileNameItem = "Configuration";

// Counts a running start-up or file command; the window refuses to close meanwhile.
struct BusyScope {
    int& busy;
    explicit BusyScope(int& b) : busy(b) { ++busy; }
    ~BusyScope() { --busy; }
};
}  // namespace

MainForm::MainForm(SerialPort* port, QWidget* parent) : QWidget(parent), linkPort(port) {
    setWindowTitle(QString::fromStdString(DesignCaption));

    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setMinimumHeight(34);
        return b;
    };
    setupButton = button("setupButton");
    connectionButton = button("connectionButton");
    taPtyMsButton = button("taPtyMsButton");
    editGroupsButton = button("editGroupsButton");
    ctTpDiPiButton = button("ctTpDiPiButton");
    psnRtPinAfButton = button("psnRtPinAfButton");
    eonLiButton = button("eonLiButton");
    tdcIhButton = button("tdcIhButton");
    newButton = button("newButton");
    openButton = button("openButton");
    saveButton = button("saveButton");
    fileNameEdit = new QLineEdit(this);
    fileNameEdit->setObjectName("fileNameEdit");
    fileNameEdit->installEventFilter(this);
    // The box is the file name's editor: a line break, a control character, a "/" or a character
    // without a Windows-1252 form is refused where it is typed, pasted or dropped, by name.
    fieldeditor::FieldEditor::On(fileNameEdit, StationFields::ConfigFile, [] { return std::string(FileNameItem); });
    driveList = new DriveList(this);
    folderList = new FolderList(this);
    fileList = new FileList(this);
    Logos = new LogoSet(this);
    kestorContactLabel = new QLabel(QString::fromLatin1(KestorContact), this);
    kestorContactLabel->setVisible(false);

    auto* windows = new QGroupBox(this);
    auto* wl = new QVBoxLayout(windows);
    for (QPushButton* b : {setupButton, connectionButton, taPtyMsButton, editGroupsButton, ctTpDiPiButton,
                           psnRtPinAfButton, eonLiButton, tdcIhButton})
        wl->addWidget(b);
    wl->addStretch();

    auto* files = new QGroupBox(this);
    auto* fl = new QGridLayout(files);
    fl->addWidget(driveList, 0, 0);
    fl->addWidget(folderList, 1, 0);
    fl->addWidget(fileList, 0, 1, 2, 1);
    fl->addWidget(fileNameEdit, 2, 0, 1, 2);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(newButton);
    fileButtons->addWidget(openButton);
    fileButtons->addWidget(saveButton);
    fl->addLayout(fileButtons, 3, 0, 1, 2);

    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(windows, 2);
    row->addWidget(files, 3);
    top->addLayout(row);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Logos);
    bottom->addStretch();
    bottom->addWidget(kestorContactLabel);
    top->addLayout(bottom);
    resize(760, 460);

    connect(folderList, &FolderList::pathChanged, this, &MainForm::folderListChanged);
    connect(driveList, &QComboBox::currentIndexChanged, this, [this] { driveListChanged(); });
    // The operator's choice, by mouse or keyboard; the focus coming into the list picks nothing.
    connect(fileList, &FileList::picked, this, &MainForm::fileListPicked);
    OnCommand(newButton, this, [this] { newFile(); });
    OnCommand(openButton, this, [this] { openFile(); });
    OnCommand(saveButton, this, [this] { saveFile(); });
    OnCommand(setupButton, this, [this] { openSetupWindow(); });
    OnCommand(connectionButton, this, [this] { openConnectionWindow(); });
    OnCommand(taPtyMsButton, this, [this] { openTaPtyMsWindow(); });
    OnCommand(editGroupsButton, this, [this] { openEditGroupsWindow(); });
    OnCommand(ctTpDiPiButton, this, [this] { openCtTpDiPiWindow(); });
    OnCommand(psnRtPinAfButton, this, [this] { openPsnRtPinAfWindow(); });
    OnCommand(eonLiButton, this, [this] { openEonLiWindow(); });
    OnCommand(tdcIhButton, this, [this] { openTdcIhWindow(); });

    SetMainWindow(this);
}

MainForm::~MainForm() {
    Form_Unload();
    if (MainWindow() == this) SetMainWindow(nullptr);
}

MainForm::LinkSettings MainForm::CurrentLinkSettings() const {
    const ConfigData& c = *TheConfigData;
    return {c.Satellite(), c.Modem(), c.CommPort(), StoredPortChoice().settings};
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
    OpenWithinScreen(this);
    show();
    setEnabled(false);
    setWindowTitle(QString::fromStdString(DesignCaption) + QString::fromLatin1(Version));
    // What the station settings and the records could not take from the file: one message, when
    // the load is over.
    record::FileLoadReport load;
    // 3. The settings object: edition, clock values, default configuration file.
    CreateConfigData();
    // 4. Logos and texts, before the edition check.
    ApplyLanguageTexts();
    // 5. No recognised edition: the installation-error window, then the end.
    if (!TheConfigData->FirmFound()) {
        load.Show();
        ShowInstallationError(this);
        ReleaseConfigData();
        closingAllowed_ = true;
        close();
        return false;
    }
    // 6-9. Wait window, port, link test.
    ShowWait(this);
    OpenPortAndTestLink(linkPort, LinkOccasion::StartUp);
    // 10-12. File browser on the current configuration file; window buttons by the enables.
    ShowCurrentFile();
    editGroupsButton->setEnabled(TheConfigData->GroupsEnable());
    eonLiButton->setEnabled(TheConfigData->EonEnable());
    // 13-14. The records, each asking the coder for its list size where it can.
    AddressSent = false;
    CreateRecords();
    recordsCreated_ = true;
    // 15-16.
    HideWait();
    ReportUnreadableFile();
    load.Show();
    setEnabled(true);
    Reactivate();
    return true;
}

void MainForm::ShowCurrentFile() {
    const ConfigData& c = *TheConfigData;
    driveList->setDrive(FromFileName(c.Drive()));
    folderList->blockSignals(true);
    folderList->setPath(FromFileName(c.Path()));
    folderList->blockSignals(false);
    fileList->setPath(FromFileName(c.Path()));
    fileNameEdit->setText(FromFileName(c.File()));
    SelectCurrentFile();
}

void MainForm::SelectCurrentFile() {
    if (!TheConfigData) return;
    const QString name = FromFileName(TheConfigData->File());
    QSignalBlocker block(fileList);
    for (int i = 0; i < fileList->count(); ++i)
        if (fileList->item(i)->text() == name) fileList->setCurrentRow(i);
}

void MainForm::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // Shut-down's waits (the link test, the line draining) let the event loop run. As during
    // start-up the window takes no clicks meanwhile, so no window can open over records that are
    // about to go, and the wait window shows that the program is busy.
    setEnabled(false);
    const bool linkTest = TheConfigData && LinkTestDue(LinkOccasion::ShutDown);
    // What is still on its way to the coder (the end of a Satellite burst) leaves the line before
    // the port closes.
    const bool draining = linkPort && linkPort->isOpen() && linkPort->outputSeconds() > LongWaitSeconds;
    if (linkTest || draining) ShowWait(this);
    if (linkTest) TestLinkIfDue(LinkOccasion::ShutDown);
    ReleaseLink();
    if (linkPort && linkPort->isOpen()) CloseSerialPort(linkPort);
    HideWait();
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
    emit shutDownEnded();
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fileNameEdit && event->type() == QEvent::FocusOut) fileNameEditLostFocus();
    return QWidget::eventFilter(watched, event);
}

// ---- file browser ---------------------------------------------------------------------------

void MainForm::driveListChanged() {
    if (!TheConfigData) return;
    folderList->setPath(driveList->drive());  // raises folderListChanged when the folder moves
    fileList->setPath(driveList->drive());
    SelectCurrentFile();
    TheConfigData->SetDrive(ToFileName(driveList->drive()));
    TheConfigData->SetPath(ToFileName(folderList->path()));
}

void MainForm::folderListChanged() {
    if (!TheConfigData) return;
    fileList->setPath(folderList->path());
    SelectCurrentFile();
    TheConfigData->SetPath(ToFileName(folderList->path()));
}

void MainForm::fileListPicked() {
    if (!TheConfigData || !fileList->currentItem()) return;
    TheConfigData->SetFile(ToFileName(fileList->currentItem()->text()));
    fileNameEdit->setText(FromFileName(TheConfigData->File()));
}

void MainForm::fileNameEditLostFocus() {
    const QString text = fileNameEdit->text();
    if (!text.endsWith(QStringLiteral(".rds"), Qt::CaseSensitive)) fileNameEdit->setText(text + QStringLiteral(".rds"));
}

// ---- New, Open, Save ------------------------------------------------------------------------

void MainForm::newFile() {
    if (!TheConfigData || !recordsCreated_) return;
    // NEW, OPEN and SAVE first take an entry still being typed in an open window (this window is
    // disabled meanwhile, so only a caller of its own reaches them then); a refused one stops them.
    if (!LeaveEntriesOfOpenWindows()) return;
    BusyScope busy(busy_);
    setEnabled(false);
    ShowWait(this);
    record::FileLoadReport load;
    const LinkSettings before = CurrentLinkSettings();
    TheConfigData->GetIniFile();
    // The default file may use another link (a Satellite file before it, a Local one now): the
    // port is then set up anew and tested as at start-up, before the records ask the coder for
    // their list sizes through it.
    if (CurrentLinkSettings() != before) OpenPortAndTestLink(linkPort, LinkOccasion::NewFile);
    // New has an order of its own (the names, texts and programme items before the frequency
    // lists), which is also the order of the list-size questions to the coder.
    ReloadRecords({FeatureRecord::Psn, FeatureRecord::PsnPage, FeatureRecord::Rt, FeatureRecord::Pin,
                   FeatureRecord::AfA, FeatureRecord::AfB, FeatureRecord::Groups, FeatureRecord::Tdc0,
                   FeatureRecord::Tdc, FeatureRecord::Ih, FeatureRecord::Eon, FeatureRecord::Li, FeatureRecord::Tmc});
    // The default file is now current: the lists and the name box show it, so that a following
    // Save writes where the operator looks.
    ShowCurrentFile();
    HideWait();
    ReportUnreadableFile();
    load.Show();
    setEnabled(true);
    editGroupsButton->setEnabled(false);
    Reactivate();
}

bool MainForm::TakesFileName() {
    // The box may hold a name its editor never judged (a listed file's, the program's own
    // filling): Open and Save judge it again, so no file is read or written under a name the box
    // would not take.
    const QString name = fileNameEdit->text();
    const fieldeditor::EditorRule rule(StationFields::ConfigFile);
    if (rule.TakesEntry(name) && safefiles::IsPlainFileName(ToFileName(name))) return true;
    fileNameEdit->setFocus(Qt::OtherFocusReason);
    ShowProgramMessage(rule.RefusedText(FileNameItem, name));
    return false;
}

void MainForm::openFile() {
    if (!TheConfigData || !recordsCreated_) return;
    if (!LeaveEntriesOfOpenWindows()) return;
    if (!TakesFileName()) return;
    BusyScope busy(busy_);
    setEnabled(false);
    TheConfigData->SetFile(ToFileName(fileNameEdit->text()));
    record::FileLoadReport load;
    TheConfigData->GetIni();
    // Said first: the port's settings and every record then come from the defaults.
    ReportUnreadableFile();
    if (TheLanguageData) TheLanguageData->InitLanguage();
    ApplyLanguageTexts();
    ShowWait(this);
    OpenPortAndTestLink(linkPort, LinkOccasion::OpenFile);
    ReloadRecords(FileRecords());
    editGroupsButton->setEnabled(TheConfigData->GroupsEnable());
    eonLiButton->setEnabled(TheConfigData->EonEnable());
    HideWait();
    load.Show();
    setEnabled(true);
    Reactivate();
}

void MainForm::ReportUnreadableFile() {
    const std::string file = CurrentConfigFile();
    const std::string problem = profile::ReadProblem(file);
    if (problem.empty()) return;
    ThePlatform().dialogs->messageBox("The configuration file could not be read:\n" + ToAnsi(FromFileName(file)) +
                                          "\n" + problem + "\nThe default settings are shown instead.",
                                      "Open", MessageIcon::Critical);
}

void MainForm::saveFile() {
    if (!TheConfigData || !recordsCreated_) return;
    if (!LeaveEntriesOfOpenWindows()) return;
    if (!TakesFileName()) return;
    BusyScope busy(busy_);
    setEnabled(false);
    ShowWait(this);
    TheConfigData->SetFile(ToFileName(fileNameEdit->text()));
    bool saved;
    std::string failure;
    {
        // The whole configuration goes to the file in one write: a file that cannot be written
        // stays as it was.
        profile::Batch batch;
        {
            // One message, once the file is written, for every key of the save that will not
            // come back as it is, the settings' as much as the records'.
            record::SaveReport report;
            TheConfigData->SetIni();
            SaveRecords(SavedRecords(TheConfigData->PsnPagesEnable()));
        }
        saved = batch.Commit();
        failure = batch.Failure();
    }
    fileList->refreshList();
    SelectCurrentFile();
    HideWait();
    if (!saved)
        ThePlatform().dialogs->messageBox(
            "The configuration file could not be written:\n" + ToAnsi(FromFileName(CurrentConfigFile())) + "\n" +
                failure,
            "Save", MessageIcon::Critical);
    setEnabled(true);
    Reactivate();
}

// ---- the other windows ----------------------------------------------------------------------

void MainForm::openConnectionWindow() {
    if (OpenWindow) OpenWindow("ConnectionForm");
}
void MainForm::openSetupWindow() {
    if (OpenWindow) OpenWindow("RS232CForm");
}
void MainForm::openTaPtyMsWindow() {
    if (OpenWindow) OpenWindow("TaPtyMsForm");
}
void MainForm::openEditGroupsWindow() {
    if (OpenWindow) OpenWindow("EditGroupsForm");
}
void MainForm::openCtTpDiPiWindow() {
    if (OpenWindow) OpenWindow("CtTpDiPiForm");
}
void MainForm::openPsnRtPinAfWindow() {
    if (OpenWindow) OpenWindow("PsnRtPinAfForm");
}
void MainForm::openEonLiWindow() {
    if (OpenWindow) OpenWindow("EonLiForm");
}
void MainForm::openTdcIhWindow() {
    if (OpenWindow) OpenWindow("TdcIhForm");
}

// ---- texts ----------------------------------------------------------------------------------

void MainForm::InitMain() { ApplyLanguageTexts(); }

void MainForm::ApplyLanguageTexts() {
    if (TheConfigData) {
        Logos->ApplyEdition(*TheConfigData);
        kestorContactLabel->setVisible(TheConfigData->Kestor());
    }
    CreateLanguageData();
    const LanguageData& t = *TheLanguageData;
    SetCaptionAndTip(setupButton, t.MainSetupKey(), t.MainSetupTip());
    SetCaptionAndTip(connectionButton, t.MainConnectionKey(), t.MainConnectionTip());
    SetCaptionAndTip(taPtyMsButton, t.MainTAKey(), t.MainTATip());
    SetCaptionAndTip(editGroupsButton, t.MainGroupKey(), t.MainGroupTip());
    SetCaptionAndTip(ctTpDiPiButton, t.MainClockKey(), t.MainClockTip());
    SetCaptionAndTip(psnRtPinAfButton, t.MainPSNKey(), t.MainPSNTip());
    SetCaptionAndTip(eonLiButton, t.MainEONKey(), t.MainEONTip());
    SetCaptionAndTip(tdcIhButton, t.MainTDCKey(), t.MainTDCTip());
    SetCaptionAndTip(newButton, t.MainNewKey(), t.MainNewTip());
    SetCaptionAndTip(openButton, t.MainOpenKey(), t.MainOpenTip());
    SetCaptionAndTip(saveButton, t.MainSaveKey(), t.MainSaveTip());
    SetTip(fileNameEdit, t.MainFileNameBoxTip());
    SetTip(driveList, t.MainDriverBoxTip());
    SetTip(folderList, t.MainDirListBoxTip());
    SetTip(fileList, t.MainFileListBoxTip());
}
