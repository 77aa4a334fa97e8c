#include "windows/main/RS232CForm.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "link/LinkState.h"
#include "link/Modem.h"
#include "link/SerialPortLink.h"
#include "platform/qt/QtDialogs.h"
#include "records/AfBData.h"
#include "records/ConfigData.h"
#include "records/EonData.h"
#include "records/IhData.h"
#include "records/PinData.h"
#include "records/PsnData.h"
#include "records/PsnPageData.h"
#include "records/Records.h"
#include "records/RtData.h"
#include "records/TmcData.h"
#include "texts/LanguageData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/Logos.h"
#include "windows/common/WaitForm.h"
#include "windows/common/WindowTexts.h"
#include "windows/main/MainForm.h"
#include "windows/common/FeatureWindow.h"

const char* const RS232CForm::Caption = "SETUP";

QPointer<RS232CForm> TheRS232CForm;

namespace {

// The parity entries with the stop bits that go with them.
struct ParityEntry {
    const char* letter;
    int stopBits;
};
constexpr ParityEntry kParities[3] = {{"N", 2}, {"E", 1}, {"O", 1}};
constexpr int kSpeeds[4] = {2400, 4800, 9600, 19200};
constexpr int kPorts = 4;

// "9600,N,8,2": always 8 data bits.
std::string SettingsText(int speed, const std::string& parity, int stopBits) {
    return std::to_string(speed) + "," + parity + ",8," + std::to_string(stopBits);
}
std::string StoredSettingsText() {
    const ConfigData& c = *TheConfigData;
    return SettingsText(c.Baudrate(), c.Parity(), c.StopBit());
}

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
    return main ? main->MSComm1 : nullptr;
}

RS232CForm::RS232CForm() {
    setObjectName(QStringLiteral("RS232CForm"));
    setWindowTitle(QString::fromLatin1(Caption));

    SerialCombo = PickOnlyCombo(this, "SerialCombo", {"COM 1", "COM 2", "COM 3", "COM 4"}, "COM 2");
    BaudrateCombo = PickOnlyCombo(this, "BaudrateCombo", {}, "9600");
    for (int speed : kSpeeds) BaudrateCombo->addItem(QString::number(speed), speed);
    BaudrateCombo->setCurrentIndex(-1);
    ParityCombo = PickOnlyCombo(this, "ParityCombo", {"none", "even", "odd"}, "none");
    StopBitCombo = PickOnlyCombo(this, "StopBitCombo", {"1", "2"}, "2");
    StopBitCombo->setEnabled(false);
    RdsOptionCombo = PickOnlyCombo(this, "RdsOptionCombo", {"Satellite", "Local", "Modem"}, "Satellite");
    Combo1 = PickOnlyCombo(this, "Combo1",
                           {"2  Times", "3  Times", "4  Times", "5  Times", "6  Times", "7  Times", "8  Times",
                            "9  Times", "10 Times"},
                           "2  Times");
    LanguageCombo = new QComboBox(this);
    LanguageCombo->setObjectName(QStringLiteral("LanguageCombo"));

    auto label = [this](const char* name, QWidget* buddy) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    Label10 = label("Label10", SerialCombo);
    Label9 = label("Label9", BaudrateCombo);
    Label8 = label("Label8", ParityCombo);
    Label4 = label("Label4", StopBitCombo);
    Label6 = label("Label6", RdsOptionCombo);
    Label1 = label("Label1", Combo1);
    Label2 = label("Label2", LanguageCombo);

    Command31 = new QPushButton(QStringLiteral("AUTOSETTING"), this);
    Command31->setObjectName(QStringLiteral("Command31"));
    Check1 = new QCheckBox(QStringLiteral("Tone"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Pulse"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Command2 = new QPushButton(QStringLiteral("Hook"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Hang up"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Timer1 = new QTimer(this);
    Timer1->setInterval(PollInterval);
    Logos = new LogoSet(this);

    auto* serial = new QGroupBox(this);
    auto* sl = new QGridLayout(serial);
    int row = 0;
    for (auto [l, box] : {std::pair<QLabel*, QWidget*>{Label6, RdsOptionCombo}, {Label1, Combo1}, {Label10, SerialCombo},
                          {Label9, BaudrateCombo}, {Label8, ParityCombo}, {Label4, StopBitCombo},
                          {Label2, LanguageCombo}}) {
        sl->addWidget(l, row, 0);
        sl->addWidget(box, row, 1);
        ++row;
    }
    sl->addWidget(Command31, row, 0, 1, 2);

    auto* modem = new QGroupBox(QStringLiteral("Modem"), this);
    auto* ml = new QGridLayout(modem);
    ml->addWidget(Check1, 0, 0);
    ml->addWidget(Check2, 0, 1);
    ml->addWidget(Text2, 1, 0, 1, 2);
    ml->addWidget(Command2, 2, 0);
    ml->addWidget(Command1, 2, 1);
    ml->addWidget(Text1, 3, 0, 1, 2);

    auto* top = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(serial);
    boxes->addWidget(modem);
    top->addLayout(boxes);
    top->addWidget(Logos, 0, Qt::AlignHCenter);

    for (QComboBox* box : {SerialCombo, BaudrateCombo, ParityCombo, RdsOptionCombo, Combo1}) box->installEventFilter(this);
    connect(LanguageCombo, &QComboBox::currentIndexChanged, this, [this] { LanguageCombo_Click(); });
    connect(Command31, &QPushButton::clicked, this, &RS232CForm::Command31_Click);
    connect(Check1, &QCheckBox::clicked, this, &RS232CForm::Check1_Pressed);
    connect(Check2, &QCheckBox::clicked, this, &RS232CForm::Check2_Pressed);
    connect(Text2, &QLineEdit::textChanged, this, &RS232CForm::Text2_Change);
    connect(Command2, &QPushButton::clicked, this, &RS232CForm::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &RS232CForm::Command1_Click);
    connect(Timer1, &QTimer::timeout, this, &RS232CForm::Timer1_Timer);

    FeatureWindow::Form_Unload = [this] { Form_Unload(); };
}

RS232CForm::~RS232CForm() {
    Timer1->stop();
    for (QComboBox* box : {SerialCombo, BaudrateCombo, ParityCombo, RdsOptionCombo, Combo1}) box->removeEventFilter(this);
}

// ---- opening ----------------------------------------------------------------------------------

void RS232CForm::Form_Load() {
    ApplyLanguageTexts();
    if (QWidget* main = MainWindow()) main->setEnabled(false);
    pendingLinkMode_ = pendingParity_ = pendingBaudrate_ = pendingBurst_ = false;
    if (TheConfigData) {
        const ConfigData& c = *TheConfigData;
        RdsOptionCombo->setCurrentIndex(c.Satellite() ? 0 : c.Modem() ? 2 : 1);
        // A stored value that no entry shows leaves its box without a selection.
        if (c.Burst() - 2 >= 0 && c.Burst() - 2 < Combo1->count()) Combo1->setCurrentIndex(c.Burst() - 2);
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
    const int port = c.CommPort() - 1;
    SerialCombo->setCurrentIndex(port >= 0 && port < SerialCombo->count() ? port : -1);
    BaudrateCombo->setCurrentIndex(BaudrateCombo->findData(int(c.Baudrate())));
    ParityCombo->setCurrentIndex(-1);
    StopBitCombo->setCurrentIndex(-1);
    for (int k = 0; k < 3; ++k)
        if (c.Parity() == kParities[k].letter) SelectParity(k);
}

// The parity box shows parity k and the stop-bit box the count that goes with it.
void RS232CForm::SelectParity(int k) {
    ParityCombo->setCurrentIndex(k);
    StopBitCombo->setCurrentIndex(StopBitCombo->findText(QString::number(kParities[k].stopBits)));
}

void RS232CForm::ApplyLanguageTexts() {
    if (TheConfigData) {
        const ConfigData& c = *TheConfigData;
        {
            // Refilling the list is no choice of the operator's.
            QSignalBlocker block(LanguageCombo);
            while (LanguageCombo->count() > 0) LanguageCombo->removeItem(LanguageCombo->count() - 1);
            for (int16_t i = 0; i < c.NumIniLang(); ++i) LanguageCombo->addItem(FromAnsi(c.LanguageName(i)));
            LanguageCombo->setCurrentIndex(-1);
        }
        // Raises the language handler, which finds the stored choice and does nothing. A stored
        // choice the list does not hold leaves the list without a selection.
        if (c.LanguageDflt() >= 0 && c.LanguageDflt() < LanguageCombo->count())
            LanguageCombo->setCurrentIndex(c.LanguageDflt());
    }
    ShowBrandLogos({Logos});
    if (!TheLanguageData) return;
    const LanguageData& t = *TheLanguageData;
    SetCaption(Label6, t.SetupRdsOptionKey());
    SetTip(RdsOptionCombo, t.SetupRdsOptionTip());
    SetCaption(Label1, t.SetupBurstKey());
    SetTip(Combo1, t.SetupBurstTip());
    SetCaptionAndTip(Command31, t.SetupAutosettingKey(), t.SetupAutosettingTip());
    SetCaption(Label10, t.SetupPortKey());
    SetTip(SerialCombo, t.SetupPortTip());
    SetCaption(Label9, t.SetupBaudrateKey());
    SetTip(BaudrateCombo, t.SetupBaudrateTip());
    SetCaption(Label8, t.SetupParityKey());
    SetTip(ParityCombo, t.SetupParityTip());
    SetCaption(Label4, t.SetupStopBitKey());
    SetTip(StopBitCombo, t.SetupStopBitTip());
    SetCaption(Label2, t.SetupLanguageMsg());
    SetTip(LanguageCombo, t.SetupLanguageTip());
}

void RS232CForm::ShowModemState() {
    if (!TheConfigData) return;
    const ConfigData& c = *TheConfigData;
    const bool modem = c.Modem();
    const bool dialled = c.ModemHookOn();
    Command31->setEnabled(!modem && !c.Satellite());
    Check1->setEnabled(modem && !dialled);
    Check2->setEnabled(modem && !dialled);
    Command1->setEnabled(modem);
    Command2->setEnabled(modem && !dialled);
    Text1->setEnabled(modem);
    Text2->setEnabled(modem && !dialled);
    if (modem && !closing_) {
        if (!Timer1->isActive()) Timer1->start();
    } else {
        Timer1->stop();
    }
    SerialCombo->setEnabled(!(modem && dialled));
    Combo1->setEnabled(c.Satellite());
    dialogue_ = c.ModemDlg();
    ShowDialogue();
    Text2->setText(FromAnsi(c.ModemTel()));
    Check1->setChecked(c.ModemTone());
    Check2->setChecked(!c.ModemTone());
}

// ---- the boxes --------------------------------------------------------------------------------

bool RS232CForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box) return FeatureWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (box == RdsOptionCombo) RdsOptionCombo_Entered();
            if (box == ParityCombo) ParityCombo_Entered();
            if (box == BaudrateCombo) BaudrateCombo_Entered();
            if (box == Combo1) Combo1_Entered();
            break;
        case QEvent::FocusOut:
            // The box's own drop-down list taking the focus is no leaving of the box.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
            if (box == BaudrateCombo) BaudrateCombo_LostFocus();
            if (box == Combo1) Combo1_LostFocus();
            if (box == ParityCombo) ParityCombo_LostFocus();
            if (box == RdsOptionCombo) RdsOptionCombo_LostFocus();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->text().isEmpty()) break;  // arrows and the like move within the list
            int keyAscii = key->text()[0].unicode();
            if (box == SerialCombo) SerialCombo_KeyPress(keyAscii);
            if (box == BaudrateCombo) BaudrateCombo_KeyPress(keyAscii);
            if (box == ParityCombo) ParityCombo_KeyPress(keyAscii);
            if (box == RdsOptionCombo) RdsOptionCombo_KeyPress(keyAscii);
            if (box == Combo1) Combo1_KeyPress(keyAscii);
            if (keyAscii == 0) return true;
            break;
        }
        default:
            break;
    }
    return FeatureWindow::eventFilter(watched, event);
}

void RS232CForm::RdsOptionCombo_Entered() { pendingLinkMode_ = true; }
void RS232CForm::ParityCombo_Entered() { pendingParity_ = true; }
void RS232CForm::BaudrateCombo_Entered() { pendingBaudrate_ = true; }
void RS232CForm::Combo1_Entered() { pendingBurst_ = true; }

void RS232CForm::SerialCombo_KeyPress(int& keyAscii) { keyAscii = 0; }
void RS232CForm::BaudrateCombo_KeyPress(int& keyAscii) { keyAscii = 0; }
void RS232CForm::ParityCombo_KeyPress(int& keyAscii) { keyAscii = 0; }
void RS232CForm::RdsOptionCombo_KeyPress(int& keyAscii) { keyAscii = 0; }
void RS232CForm::Combo1_KeyPress(int& keyAscii) { keyAscii = 0; }

void RS232CForm::BaudrateCombo_LostFocus() {
    const int index = BaudrateCombo->currentIndex();
    if (index >= 0 && TheConfigData) TheConfigData->SetBaudrate(int16_t(BaudrateCombo->itemData(index).toInt()));
    pendingBaudrate_ = false;
}

void RS232CForm::Combo1_LostFocus() {
    if (TheConfigData) TheConfigData->SetBurst(int16_t(Combo1->currentIndex() + 2));
    pendingBurst_ = false;
}

void RS232CForm::ParityCombo_LostFocus() {
    const int index = ParityCombo->currentIndex();
    if (index >= 0 && index < 3 && TheConfigData) {
        // The stop bits go with the parity: the port is opened with what the window shows.
        TheConfigData->SetParity(kParities[index].letter);
        TheConfigData->SetStopBit(int16_t(kParities[index].stopBits));
        SelectParity(index);
    }
    pendingParity_ = false;
}

void RS232CForm::RdsOptionCombo_LostFocus() {
    if (TheConfigData) {
        const int index = RdsOptionCombo->currentIndex();
        TheConfigData->SetSatellite(index == 0);
        TheConfigData->Modem(index == 2);
        // The port is reopened in the new mode when the window closes.
        ShowModemState();
    }
    pendingLinkMode_ = false;
}

void RS232CForm::LanguageCombo_Click() {
    if (!TheConfigData) return;
    const int index = LanguageCombo->currentIndex();
    if (index < 0 || index == TheConfigData->LanguageDflt()) return;
    TheConfigData->SetLanguageDflt(int16_t(index));
    if (TheLanguageData) TheLanguageData->InitLanguage();
    ApplyLanguageTexts();
    if (TheWaitForm) TheWaitForm->InitMask();
    if (auto* main = qobject_cast<MainForm*>(MainWindow())) main->InitMain();
}

// ---- closing ----------------------------------------------------------------------------------

void RS232CForm::Form_Unload() {
    // From here on nothing may take bytes out of the receive queue but the link test and the
    // records' list-size questions.
    closing_ = true;
    Timer1->stop();
    setEnabled(false);
    ShowWait(this);
    if (TheConfigData) {
        ConfigData& c = *TheConfigData;
        // A box that still held the focus: its choice, before the port is reopened.
        if (pendingBaudrate_) BaudrateCombo_LostFocus();
        if (pendingBurst_) Combo1_LostFocus();
        if (pendingParity_) ParityCombo_LostFocus();
        if (pendingLinkMode_) RdsOptionCombo_LostFocus();
        c.SetCommPort(int16_t(SerialCombo->currentIndex() + 1));
        const std::string settings = StoredSettingsText();
        ReleaseLink();
        LinkOk = OpenSerialPort(MainSerialPort(), c.CommPort(), settings, true);
        auto coderCanAnswer = [&c] { return (c.Modem() && c.ModemHookOn()) || (!c.Modem() && LinkOk); };
        if (coderCanAnswer()) {
            SendEnq();
            LinkOk = c.Satellite() || LastError == 0;
        }
        if (coderCanAnswer() && TheAfBData) {
            TheAfBData->GetIni();
            if (c.EonEnable()) TheEonData->GetIni();
            TheIhData->GetIni();
            ThePinData->GetIni();
            if (c.PsnPagesEnable())
                ThePsnPageData->GetIni();
            else
                ThePsnData->GetIni();
            TheRtData->GetIni();
            if (c.TmcEnable()) TheTmcData->GetIni();
        }
    }
    HideWait();
}

// ---- automatic search -------------------------------------------------------------------------

void RS232CForm::Command31_Click() {
    if (!TheConfigData) return;
    ConfigData& c = *TheConfigData;
    setEnabled(false);
    ShowWait(this);
    AutosettingRunning = true;
    SerialPort* port = MainSerialPort();
    bool found = false;
    int foundPort = 0, foundSpeed = 0, foundParity = 0;
    for (int p = 0; p < kPorts && !found; ++p) {
        SerialCombo->setCurrentIndex(p);
        int speed = 1200;  // every port starts again at the lowest speed
        for (int b = 0; b < 4 && !found; ++b) {
            BaudrateCombo->setCurrentIndex(b);
            speed *= 2;
            for (int k = 0; k < 3 && !found; ++k) {
                SelectParity(k);
                const std::string settings = SettingsText(speed, kParities[k].letter, kParities[k].stopBits);
                ReleaseLink();
                LinkOk = OpenSerialPort(port, int16_t(p + 1), settings, true);
                if (LinkOk) {
                    SendEnq();
                    LinkOk = c.Satellite() || LastError == 0;
                }
                if (LinkOk) {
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
    return std::string("ATD") + (c.ModemTone() ? "T" : "P") + c.ModemTel() + "\r\n";
}

void RS232CForm::Check1_Pressed() {
    if (TheConfigData) TheConfigData->ModemTone(true);
    Check1->setChecked(true);
    Check2->setChecked(false);
}

void RS232CForm::Check2_Pressed() {
    if (TheConfigData) TheConfigData->ModemTone(false);
    Check2->setChecked(true);
    Check1->setChecked(false);
}

void RS232CForm::Text2_Change() {
    if (TheConfigData) TheConfigData->ModemTel(ToAnsi(Text2->text()));
}

void RS232CForm::Command2_Click() {
    if (!TheConfigData) return;
    ConfigData& c = *TheConfigData;
    // The stored dialogue follows at the next poll.
    dialogue_.clear();
    ShowDialogue();
    c.SetCommPort(int16_t(SerialCombo->currentIndex() + 1));
    const std::string settings = StoredSettingsText();
    ReleaseLink();
    LinkOk = OpenSerialPort(MainSerialPort(), c.CommPort(), settings, true);
    if (!LinkOk) return;  // reported by the opening; the line stays not dialled
    SendModemString(DialCommand());
    c.ModemHookOn(true);
    EnableDiallingControls(false);
}

void RS232CForm::Command1_Click() {
    if (!TheConfigData) return;
    // The hang-up waits up to about 20 s for the modem's answer to the escape sequence: the poll
    // must not take that answer out of the receive queue meanwhile, and the window stays as it
    // is until the wait is over.
    Timer1->stop();
    setEnabled(false);
    ModemHangUp();
    TheConfigData->ModemHookOn(false);
    EnableDiallingControls(true);
    if (TheConfigData->Modem()) Timer1->start();
    EnableAndActivate(this);
}

// The controls locked while the line is dialled: number, Tone, Pulse, Hook and the port box.
void RS232CForm::EnableDiallingControls(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, Check1, Check2, Command2, SerialCombo}) w->setEnabled(enable);
}

void RS232CForm::Timer1_Timer() {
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
    Text1->setPlainText(text);
    Text1->verticalScrollBar()->setValue(Text1->verticalScrollBar()->maximum());
}

void OpenRS232CForm() { OpenFeatureWindow(TheRS232CForm); }
