#include "windows/main/RS232CForm.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "link/LinkState.h"
#include "link/Modem.h"
#include "platform/SerialPort.h"
#include "platform/qt/AnsiText.h"
#include "platform/qt/QtDialogs.h"
#include "records/ConfigData.h"
#include "records/LinkTest.h"
#include "records/Records.h"
#include "texts/LanguageData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/Logos.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/WaitForm.h"
#include "windows/common/WindowTexts.h"
#include "windows/main/MainForm.h"
#include "windows/common/FeatureWindow.h"

const char* const RS232CForm::Caption = "SETUP";

QPointer<RS232CForm> TheRS232CForm;

namespace {

// The modem's number as the messages name it ("Modem number ...").
const char* const ModemItem = "Modem";

// The parity entries with the stop bits that go with them.
struct ParityEntry {
    const char* letter;
    int stopBits;
};
constexpr ParityEntry kParities[3] = {{"N", 2}, {"E", 1}, {"O", 1}};
constexpr int kSpeeds[4] = {2400, 4800, 9600, 19200};
constexpr int kPorts = 4;

QComboBox* PickOnlyCombo(QWidget* parent, const char* name, const QStringList& items, const char* designText) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    // No entry chosen until the window's load picks one: the box shows its design text.
    combo->setPlaceholderText(QString::fromLatin1(designText));
    combo->setCurrentIndex(-1);
    return combo;
}

}  // namespace

SerialPort* MainSerialPort() {
    auto* main = qobject_cast<MainForm*>(MainWindow());
    return main ? main->linkPort : nullptr;
}

RS232CForm::RS232CForm() {
    setObjectName(QStringLiteral("RS232CForm"));
    setWindowTitle(QString::fromLatin1(Caption));

    portCombo = PickOnlyCombo(this, "portCombo", {}, "COM 2");
    ShowPortDevices();
    baudrateCombo = PickOnlyCombo(this, "baudrateCombo", {}, "9600");
    for (int speed : kSpeeds) baudrateCombo->addItem(QString::number(speed), speed);
    baudrateCombo->setCurrentIndex(-1);
    parityCombo = PickOnlyCombo(this, "parityCombo", {"none", "even", "odd"}, "none");
    stopBitCombo = PickOnlyCombo(this, "stopBitCombo", {"1", "2"}, "2");
    stopBitCombo->setEnabled(false);
    linkModeCombo = PickOnlyCombo(this, "linkModeCombo", {"Satellite", "Local", "Modem"}, "Satellite");
    burstCombo = PickOnlyCombo(this, "burstCombo",
                           {"2  Times", "3  Times", "4  Times", "5  Times", "6  Times", "7  Times", "8  Times",
                            "9  Times", "10 Times"},
                           "2  Times");
    languageCombo = new QComboBox(this);
    languageCombo->setObjectName(QStringLiteral("languageCombo"));

    auto label = [this](const char* name, QWidget* buddy) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    portLabel = label("portLabel", portCombo);
    baudrateLabel = label("baudrateLabel", baudrateCombo);
    parityLabel = label("parityLabel", parityCombo);
    stopBitLabel = label("stopBitLabel", stopBitCombo);
    linkModeLabel = label("linkModeLabel", linkModeCombo);
    burstLabel = label("burstLabel", burstCombo);
    languageLabel = label("languageLabel", languageCombo);

    autoSearchButton = new QPushButton(QStringLiteral("AUTOSETTING"), this);
    autoSearchButton->setObjectName(QStringLiteral("autoSearchButton"));
    toneCheck = new QCheckBox(QStringLiteral("Tone"), this);
    toneCheck->setObjectName(QStringLiteral("toneCheck"));
    pulseCheck = new QCheckBox(QStringLiteral("Pulse"), this);
    pulseCheck->setObjectName(QStringLiteral("pulseCheck"));
    hookButton = new QPushButton(QStringLiteral("Hook"), this);
    hookButton->setObjectName(QStringLiteral("hookButton"));
    hangUpButton = new QPushButton(QStringLiteral("Hang up"), this);
    hangUpButton->setObjectName(QStringLiteral("hangUpButton"));
    numberEdit = new QLineEdit(this);
    numberEdit->setObjectName(QStringLiteral("numberEdit"));
    dialogueBox = new QPlainTextEdit(this);
    dialogueBox->setObjectName(QStringLiteral("dialogueBox"));
    dialogueBox->setReadOnly(true);
    dialogueBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    dialogueBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dialogueBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pollTimer = new QTimer(this);
    pollTimer->setInterval(PollInterval);
    Logos = new LogoSet(this);

    auto* serial = new QGroupBox(this);
    auto* sl = new QGridLayout(serial);
    int row = 0;
    for (auto [l, box] : {std::pair<QLabel*, QWidget*>{linkModeLabel, linkModeCombo}, {burstLabel, burstCombo}, {portLabel, portCombo},
                          {baudrateLabel, baudrateCombo}, {parityLabel, parityCombo}, {stopBitLabel, stopBitCombo},
                          {languageLabel, languageCombo}}) {
        sl->addWidget(l, row, 0);
        sl->addWidget(box, row, 1);
        ++row;
    }
    sl->addWidget(autoSearchButton, row, 0, 1, 2);

    auto* modem = new QGroupBox(QStringLiteral("Modem"), this);
    auto* ml = new QGridLayout(modem);
    ml->addWidget(toneCheck, 0, 0);
    ml->addWidget(pulseCheck, 0, 1);
    ml->addWidget(numberEdit, 1, 0, 1, 2);
    ml->addWidget(hookButton, 2, 0);
    ml->addWidget(hangUpButton, 2, 1);
    ml->addWidget(dialogueBox, 3, 0, 1, 2);

    auto* top = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(serial);
    boxes->addWidget(modem);
    top->addLayout(boxes);
    top->addWidget(Logos, 0, Qt::AlignHCenter);

    for (QComboBox* box : {portCombo, baudrateCombo, parityCombo, linkModeCombo, burstCombo}) box->installEventFilter(this);
    connect(languageCombo, &QComboBox::currentIndexChanged, this, [this] { languageComboChanged(); });
    OnCommand(autoSearchButton, this, [this] { searchSerialSettings(); });
    OnCommand(toneCheck, this, [this] { toneCheckClicked(); });
    OnCommand(pulseCheck, this, [this] { pulseCheckClicked(); });
    ControlEvents::On(numberEdit)->lostFocus = [this] { numberEditLostFocus(); };
    fieldeditor::FieldEditor::On(numberEdit, StationFields::ModemNumber, [] { return std::string(ModemItem); });
    StoreOnClose(numberEdit, [this] { return numberEditLostFocus(); });
    OnCommand(hookButton, this, [this] { dial(); });
    // Hang up lets the line go whatever a box holds: it uses no entry (the number box is locked while
    // the line is dialled).
    OnCommandNeedingNoEntry(hangUpButton, this, [this] { hangUp(); });
    connect(pollTimer, &QTimer::timeout, this, &RS232CForm::pollTimerTick);

    FeatureWindow::Form_Unload = [this] { Form_Unload(); };
}

RS232CForm::~RS232CForm() {
    pollTimer->stop();
    for (QComboBox* box : {portCombo, baudrateCombo, parityCombo, linkModeCombo, burstCombo}) box->removeEventFilter(this);
}

// ---- opening ----------------------------------------------------------------------------------

void RS232CForm::Form_Load() {
    ApplyLanguageTexts();
    if (QWidget* main = MainWindow()) main->setEnabled(false);
    pendingLinkMode_ = pendingParity_ = pendingBaudrate_ = pendingBurst_ = false;
    if (TheConfigData) {
        const ConfigData& c = *TheConfigData;
        linkModeCombo->setCurrentIndex(c.Satellite() ? 0 : c.Modem() ? 2 : 1);
        // A stored value that no entry shows leaves its box without a selection.
        burstCombo->setCurrentIndex(c.Burst() - 2 >= 0 && c.Burst() - 2 < burstCombo->count() ? c.Burst() - 2 : -1);
        ShowPortDevices();
        ShowStoredSerialSettings();
        ShowModemState();
    }
    ShowOverMainWindow();
}

// A stored value that no entry shows leaves its box without a selection (its design text): after
// a failed search the boxes must not keep the last combination tried, since closing the window
// stores the port box's choice.
void RS232CForm::ShowStoredSerialSettings() {
    const ConfigData& c = *TheConfigData;
    portCombo->setCurrentIndex(portCombo->findData(int(c.CommPort())));
    baudrateCombo->setCurrentIndex(baudrateCombo->findData(int(c.Baudrate())));
    parityCombo->setCurrentIndex(-1);
    stopBitCombo->setCurrentIndex(-1);
    for (int k = 0; k < 3; ++k)
        if (c.Parity() == kParities[k].letter) SelectParity(k);
}

// "COM 1" to "COM 4", each with the device its number stands for, then the higher numbers whose
// devices are connected. Each entry holds its port number.
void RS232CForm::ShowPortDevices() {
    SerialPort* port = MainSerialPort();
    const std::vector<NumberedPort> numbered = port ? port->numberedPorts() : std::vector<NumberedPort>{};
    auto entry = [](int number, const NumberedPort* device) {
        QString text = QStringLiteral("COM %1").arg(number);
        if (device)
            text += QStringLiteral(" \u2013 ") + QString::fromStdString(device->device) +
                    (device->present ? QString()
                     : device->state.empty() ? QStringLiteral(" (not connected)")
                                             : QStringLiteral(" (%1)").arg(QString::fromStdString(device->state)));
        return text;
    };
    portCombo->clear();
    for (int number = 1; number <= kPorts; ++number) {
        const auto held = std::find_if(numbered.begin(), numbered.end(),
                                       [number](const NumberedPort& p) { return p.number == number; });
        portCombo->addItem(entry(number, held == numbered.end() ? nullptr : &*held), number);
    }
    for (const NumberedPort& p : numbered)
        if (p.number > kPorts && p.present) portCombo->addItem(entry(p.number, &p), p.number);
    portCombo->setCurrentIndex(-1);
}

// The port number of the chosen entry; 0 with none chosen.
int RS232CForm::SelectedPort() const {
    return portCombo->currentIndex() < 0 ? 0 : portCombo->currentData().toInt();
}

// The parity box shows parity k and the stop-bit box the count that goes with it.
void RS232CForm::SelectParity(int k) {
    parityCombo->setCurrentIndex(k);
    stopBitCombo->setCurrentIndex(stopBitCombo->findText(QString::number(kParities[k].stopBits)));
}

void RS232CForm::ApplyLanguageTexts() {
    if (TheConfigData) {
        const ConfigData& c = *TheConfigData;
        {
            // Refilling the list is no choice of the operator's.
            QSignalBlocker block(languageCombo);
            while (languageCombo->count() > 0) languageCombo->removeItem(languageCombo->count() - 1);
            for (int16_t i = 0; i < c.NumIniLang(); ++i) languageCombo->addItem(FromAnsi(c.LanguageName(i)));
            languageCombo->setCurrentIndex(-1);
        }
        // Raises the language handler, which finds the stored choice and does nothing. A stored
        // choice the list does not hold leaves the list without a selection.
        if (c.LanguageDflt() >= 0 && c.LanguageDflt() < languageCombo->count())
            languageCombo->setCurrentIndex(c.LanguageDflt());
    }
    ShowBrandLogos({Logos});
    if (!TheLanguageData) return;
    const LanguageData& t = *TheLanguageData;
    SetCaption(linkModeLabel, t.SetupRdsOptionKey());
    SetTip(linkModeCombo, t.SetupRdsOptionTip());
    SetCaption(burstLabel, t.SetupBurstKey());
    SetTip(burstCombo, t.SetupBurstTip());
    SetCaptionAndTip(autoSearchButton, t.SetupAutosettingKey(), t.SetupAutosettingTip());
    SetCaption(portLabel, t.SetupPortKey());
    SetTip(portCombo, t.SetupPortTip());
    SetCaption(baudrateLabel, t.SetupBaudrateKey());
    SetTip(baudrateCombo, t.SetupBaudrateTip());
    SetCaption(parityLabel, t.SetupParityKey());
    SetTip(parityCombo, t.SetupParityTip());
    SetCaption(stopBitLabel, t.SetupStopBitKey());
    SetTip(stopBitCombo, t.SetupStopBitTip());
    SetCaption(languageLabel, t.SetupLanguageMsg());
    SetTip(languageCombo, t.SetupLanguageTip());
}

void RS232CForm::ShowModemState() {
    if (!TheConfigData) return;
    const ConfigData& c = *TheConfigData;
    const bool modem = c.Modem();
    const bool dialled = c.ModemHookOn();
    autoSearchButton->setEnabled(!modem && !c.Satellite());
    toneCheck->setEnabled(modem && !dialled);
    pulseCheck->setEnabled(modem && !dialled);
    hangUpButton->setEnabled(modem);
    hookButton->setEnabled(modem && !dialled);
    dialogueBox->setEnabled(modem);
    numberEdit->setEnabled(modem && !dialled);
    if (modem && !closing_) {
        if (!pollTimer->isActive()) pollTimer->start();
    } else {
        pollTimer->stop();
    }
    portCombo->setEnabled(!(modem && dialled));
    burstCombo->setEnabled(c.Satellite());
    dialogue_ = c.ModemDlg();
    ShowDialogue();
    ShowStoredValue(numberEdit, FromAnsi(c.ModemTel()));
    toneCheck->setChecked(c.ModemTone());
    pulseCheck->setChecked(!c.ModemTone());
}

// ---- the boxes --------------------------------------------------------------------------------

bool RS232CForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box) return FeatureWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (box == linkModeCombo) linkModeComboEntered();
            if (box == parityCombo) parityComboEntered();
            if (box == baudrateCombo) baudrateComboEntered();
            if (box == burstCombo) burstComboEntered();
            break;
        case QEvent::FocusOut:
            // The box's own drop-down list taking the focus is no leaving of the box.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
            if (box == baudrateCombo) baudrateComboLostFocus();
            if (box == burstCombo) burstComboLostFocus();
            if (box == parityCombo) parityComboLostFocus();
            if (box == linkModeCombo) linkModeComboLostFocus();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // The boxes take no typed character; Tab, the arrows and the other navigation keys
            // go on as in any box.
            if (key->text().isEmpty() || IsNavigationKey(key)) break;
            int keyAscii = key->text()[0].unicode();
            if (box == portCombo) portComboKeyPress(keyAscii);
            if (box == baudrateCombo) baudrateComboKeyPress(keyAscii);
            if (box == parityCombo) parityComboKeyPress(keyAscii);
            if (box == linkModeCombo) linkModeComboKeyPress(keyAscii);
            if (box == burstCombo) burstComboKeyPress(keyAscii);
            if (keyAscii == 0) return true;
            break;
        }
        default:
            break;
    }
    return FeatureWindow::eventFilter(watched, event);
}

void RS232CForm::linkModeComboEntered() { pendingLinkMode_ = true; }
void RS232CForm::parityComboEntered() { pendingParity_ = true; }
void RS232CForm::baudrateComboEntered() { pendingBaudrate_ = true; }
void RS232CForm::burstComboEntered() { pendingBurst_ = true; }

void RS232CForm::portComboKeyPress(int& keyAscii) { keyAscii = 0; }
void RS232CForm::baudrateComboKeyPress(int& keyAscii) { keyAscii = 0; }
void RS232CForm::parityComboKeyPress(int& keyAscii) { keyAscii = 0; }
void RS232CForm::linkModeComboKeyPress(int& keyAscii) { keyAscii = 0; }
void RS232CForm::burstComboKeyPress(int& keyAscii) { keyAscii = 0; }

void RS232CForm::baudrateComboLostFocus() {
    const int index = baudrateCombo->currentIndex();
    if (index >= 0 && TheConfigData) TheConfigData->SetBaudrate(int16_t(baudrateCombo->itemData(index).toInt()));
    pendingBaudrate_ = false;
}

void RS232CForm::burstComboLostFocus() {
    // A stored count that no entry shows leaves the box without a selection: passing through it
    // chooses nothing, so the count stays as it was (as in the speed box).
    const int index = burstCombo->currentIndex();
    if (index >= 0 && TheConfigData) TheConfigData->SetBurst(int16_t(index + 2));
    pendingBurst_ = false;
}

void RS232CForm::parityComboLostFocus() {
    const int index = parityCombo->currentIndex();
    if (index >= 0 && index < 3 && TheConfigData) {
        // The stop bits go with the parity: the port is opened with what the window shows.
        TheConfigData->SetParity(kParities[index].letter);
        TheConfigData->SetStopBit(int16_t(kParities[index].stopBits));
        SelectParity(index);
    }
    pendingParity_ = false;
}

void RS232CForm::linkModeComboLostFocus() {
    if (TheConfigData) {
        const int index = linkModeCombo->currentIndex();
        TheConfigData->SetSatellite(index == 0);
        TheConfigData->Modem(index == 2);
        // The port is reopened in the new mode when the window closes.
        ShowModemState();
    }
    pendingLinkMode_ = false;
}

void RS232CForm::languageComboChanged() {
    if (!TheConfigData) return;
    const int index = languageCombo->currentIndex();
    if (index < 0 || index == TheConfigData->LanguageDflt()) return;
    TheConfigData->SetLanguageDflt(int16_t(index));
    if (TheLanguageData) TheLanguageData->InitLanguage();
    ApplyLanguageTexts();
    if (TheWaitForm) TheWaitForm->InitMask();
    if (auto* main = qobject_cast<MainForm*>(MainWindow())) main->InitMain();
}

// ---- closing ----------------------------------------------------------------------------------

namespace {
// "A", "A and B", "A, B and C".
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}
}  // namespace

std::string RS232CForm::NamedChangesText(const std::string& head, const std::vector<DroppedEdits>& dropped,
                                         const std::string& fate) {
    std::vector<std::string> items, brought;
    for (const DroppedEdits& each : dropped) {
        items.insert(items.end(), each.items.begin(), each.items.end());
        brought.insert(brought.end(), each.brought.begin(), each.brought.end());
    }
    std::string text = head + ":";
    if (!items.empty()) text.append(" the changes not saved of ").append(Joined(items)).append(" ").append(fate).append(".");
    if (!brought.empty()) text.append(" ").append(Joined(brought)).append(".");
    return text;
}

std::string RS232CForm::ReplacedChangesText(const std::vector<DroppedEdits>& dropped) {
    // A list that drops changes is shorter; one whose sizes only bring values within their rules
    // (a plan page beyond the page count) has new sizes, whether or not it is shorter itself.
    std::vector<std::string> shorter, resized;
    for (const DroppedEdits& each : dropped) {
        const char* name = "";
        switch (each.record) {
        case FeatureRecord::AfB: name = "AF method B"; break;
        case FeatureRecord::Eon: name = "EON"; break;
        case FeatureRecord::Ih: name = "IH"; break;
        case FeatureRecord::Pin: name = "PIN"; break;
        case FeatureRecord::Psn: name = "PSN"; break;
        case FeatureRecord::PsnPage: name = "PSN pages and PSN plan"; break;
        case FeatureRecord::Rt: name = "RT"; break;
        case FeatureRecord::Tmc: name = "TMC"; break;
        default: name = "?"; break;
        }
        (each.items.empty() ? resized : shorter).push_back(name);
    }
    std::string head;
    if (!shorter.empty()) head = "The lists of " + Joined(shorter) + " are shorter now";
    if (!resized.empty())
        head += (shorter.empty() ? "The lists of " : ", those of ") + Joined(resized) + " have new sizes";
    return NamedChangesText(head + " (the coder's sizes, or the configuration file's where the coder cannot answer)",
                            dropped, "go with the items beyond the new sizes");
}

void RS232CForm::Form_Unload() {
    // From here on nothing may take bytes out of the receive queue but the link test and the
    // records' list-size questions.
    closing_ = true;
    pollTimer->stop();
    setEnabled(false);
    ShowWait(this);
    if (TheConfigData) {
        ConfigData& c = *TheConfigData;
        // A box that still held the focus: its choice, before the port is reopened.
        if (pendingBaudrate_) baudrateComboLostFocus();
        if (pendingBurst_) burstComboLostFocus();
        if (pendingParity_) parityComboLostFocus();
        if (pendingLinkMode_) linkModeComboLostFocus();
        c.SetCommPort(int16_t(SelectedPort()));
        OpenPortAndTestLink(MainSerialPort(), LinkOccasion::SetupClosed);
        // Judged again after the link test: a coder that did not answer is asked nothing.
        if (CoderReachable() && TheAfBData) {
            // The records whose list size the coder sets, each asking for it again, take the new
            // sizes in place; the operator learns which changes not saved a shorter list drops, and
            // which values the new sizes no longer allow, before they go.
            ReloadListSizes(CoderSizedRecords(), [](const std::vector<DroppedEdits>& dropped) {
                ShowProgramMessage(ReplacedChangesText(dropped));
            });
        }
    }
    HideWait();
}

// ---- automatic search -------------------------------------------------------------------------

void RS232CForm::searchSerialSettings() {
    if (!TheConfigData) return;
    ConfigData& c = *TheConfigData;
    setEnabled(false);
    ShowWait(this);
    AutosettingRunning = true;
    SerialPort* port = MainSerialPort();
    bool found = false;
    int foundPort = 0, foundSpeed = 0, foundParity = 0;
    for (int p = 0; p < kPorts && !found; ++p) {
        portCombo->setCurrentIndex(p);
        int speed = 1200;  // every port starts again at the lowest speed
        for (int b = 0; b < 4 && !found; ++b) {
            baudrateCombo->setCurrentIndex(b);
            speed *= 2;
            for (int k = 0; k < 3 && !found; ++k) {
                SelectParity(k);
                const PortChoice tried{int16_t(p + 1), PortSettingsText(speed, kParities[k].letter, kParities[k].stopBits)};
                if (OpenPortAndTestLink(port, LinkOccasion::Search, tried)) {
                    found = true;
                    foundPort = p + 1;
                    foundSpeed = speed;
                    foundParity = k;
                }
            }
        }
    }
    AutosettingRunning = false;
    if (found) {
        // The boxes already show it and the port stays open with it.
        c.SetCommPort(int16_t(foundPort));
        c.SetBaudrate(int16_t(foundSpeed));
        c.SetParity(kParities[foundParity].letter);
        c.SetStopBit(int16_t(kParities[foundParity].stopBits));
    } else {
        ShowStoredSerialSettings();
    }
    HideWait();
    EnableAndActivate(this);
}

// ---- modem dialogue ---------------------------------------------------------------------------

std::string RS232CForm::DialCommand() {
    const ConfigData& c = *TheConfigData;
    // The number goes out alone between the dial command and its end: one the field does not take
    // could carry a command of its own, so it is named and nothing is dialled.
    const fieldeditor::EditorRule rule(StationFields::ModemNumber);
    const QString number = FromAnsi(c.ModemTel());
    if (!rule.TakesEntry(number)) {
        ShowProgramMessage(rule.RefusedText(ModemItem, number) + " Nothing dialled.");
        return {};
    }
    return std::string("ATD") + (c.ModemTone() ? "T" : "P") + c.ModemTel() + "\r\n";
}

void RS232CForm::toneCheckClicked() {
    if (TheConfigData) TheConfigData->ModemTone(true);
    toneCheck->setChecked(true);
    pulseCheck->setChecked(false);
}

void RS232CForm::pulseCheckClicked() {
    if (TheConfigData) TheConfigData->ModemTone(false);
    pulseCheck->setChecked(true);
    toneCheck->setChecked(false);
}

// What the box shows when it is left is what the dial carries: an entry the number's field takes
// is stored when the box is left with it, never while it is typed; one it does not take is not
// stored, and leaving the box with it is refused by name.
bool RS232CForm::numberEditLostFocus() {
    if (ShowsStoredValue(numberEdit)) return true;
    fieldeditor::FieldEditor* editor = fieldeditor::FieldEditor::Of(numberEdit);
    if (editor && !editor->CheckLeft()) return false;
    if (TheConfigData) TheConfigData->ModemTel(ToAnsi(numberEdit->text()));
    numberEdit->setModified(false);
    return true;
}

void RS232CForm::dial() {
    if (!TheConfigData) return;
    ConfigData& c = *TheConfigData;
    // The stored dialogue follows at the next poll.
    dialogue_.clear();
    ShowDialogue();
    c.SetCommPort(int16_t(SelectedPort()));
    const std::string command = DialCommand();
    if (command.empty()) return;  // said; the line stays not dialled
    if (!OpenPortAndTestLink(MainSerialPort(), LinkOccasion::Dial)) return;  // reported; the line stays not dialled
    SendModemString(command);
    c.ModemHookOn(true);
    EnableDiallingControls(false);
}

void RS232CForm::hangUp() {
    if (!TheConfigData) return;
    // The hang-up waits up to about 20 s for the modem's answer to the escape sequence: the poll
    // must not take that answer out of the receive queue meanwhile, and the window stays as it
    // is until the wait is over.
    pollTimer->stop();
    setEnabled(false);
    ModemHangUp();
    TheConfigData->ModemHookOn(false);
    EnableDiallingControls(true);
    if (TheConfigData->Modem()) pollTimer->start();
    EnableAndActivate(this);
}

// The controls locked while the line is dialled: number, Tone, Pulse, Hook and the port box.
void RS232CForm::EnableDiallingControls(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{numberEdit, toneCheck, pulseCheck, hookButton, portCombo}) w->setEnabled(enable);
}

void RS232CForm::pollTimerTick() {
    const std::string arrived = ReadModemString();
    if (!arrived.empty()) {
        dialogue_ += arrived;
        ShowDialogue();
    }
    if (TheConfigData) TheConfigData->ModemDlg(dialogue_);
}

void RS232CForm::ShowDialogue() {
    // The modem ends its lines with CR LF (or CR alone): one line break each on the screen.
    QString text = FromAnsi(dialogue_);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    dialogueBox->setPlainText(text);
    dialogueBox->verticalScrollBar()->setValue(dialogueBox->verticalScrollBar()->maximum());
}

void OpenRS232CForm() { OpenFeatureWindow(TheRS232CForm); }
