#include "windows/main/ConnectionForm.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "link/Commands.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "records/ConfigData.h"
#include "texts/LanguageData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Logos.h"
#include "windows/common/WindowTexts.h"
#include "windows/main/ConfigTransfer.h"
#include "windows/common/FeatureWindow.h"

const char* const ConnectionForm::Caption = " CONNECTION & PRESET CONFIGURATION TO SEND";

QPointer<ConnectionForm> TheConnectionForm;

namespace {
constexpr int Backspace = 8;
}

ConnectionForm::ConnectionForm() {
    setObjectName(QStringLiteral("ConnectionForm"));
    setWindowTitle(QString::fromLatin1(Caption));

    auto check = [this](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromLatin1(text), this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(30);
        return b;
    };

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    // An address has five characters.
    FitToCharacters(Text1, 5);
    FitToCharacters(Text2, 5);
    Command4 = button("Command4", "SendAddress");
    Command5 = button("Command5", "SendNewAddress");
    Check1 = check("Check1", "PI");
    EccCheck = check("EccCheck", "ECC");
    PsnCheck = check("PsnCheck", "PSN");
    Check8 = check("Check8", "DI");
    Check2 = check("Check2", "AF LIST");
    Check11 = check("Check11", "TP");
    PtynCheck = check("PtynCheck", "PTYN");
    LicCheck = check("LicCheck", "LIC");
    Check3 = check("Check3", "RT");
    Check5 = check("Check5", "CT");
    Check4 = check("Check4", "PIN");
    Check6 = check("Check6", "TDC");
    Check7 = check("Check7", "IH");
    EonCheck = check("EonCheck", "EON");
    LiCheck = check("LiCheck", "LI");
    TmcCheck = check("TmcCheck", "TMC");
    Command1 = button("Command1", "Read Config");
    Command11 = button("Command11", "Send Config");
    Command12 = button("Command12", "Send Burst Config");
    PSNPagesCheck = check("PSNPagesCheck", "PAGES");
    AFAOption = new QRadioButton(QStringLiteral("A"), this);
    AFAOption->setObjectName(QStringLiteral("AFAOption"));
    AFBOption = new QRadioButton(QStringLiteral("B"), this);
    AFBOption->setObjectName(QStringLiteral("AFBOption"));
    Logos = new LogoSet(this);
    Picture1 = Logos->Logo_Kestor;
    Picture2 = Logos->Logo_Pradu;
    Picture3 = Logos->Logo_Hulvan;
    Picture4 = Logos->Logo_Tramek;
    Picture5 = Logos->Logo_Quorv;
    Picture6 = Logos->Logo_Zintra;
    Logo_Gallum = Logos->Logo_Gallum;

    // Layout: addresses on top, the presets in a grid with the two switches beside their
    // features, the transfer buttons below.
    auto* address = new QGroupBox(this);
    auto* al = new QGridLayout(address);
    al->addWidget(Text1, 0, 0);
    al->addWidget(Command4, 0, 1);
    al->addWidget(Text2, 1, 0);
    al->addWidget(Command5, 1, 1);
    al->setColumnStretch(2, 1);

    auto* presets = new QGroupBox(this);
    auto* pl = new QGridLayout(presets);
    auto* psnRow = new QHBoxLayout;
    psnRow->addWidget(PsnCheck);
    psnRow->addWidget(PSNPagesCheck);
    psnRow->addStretch();
    auto* afRow = new QHBoxLayout;
    afRow->addWidget(Check2);
    afRow->addWidget(AFAOption);
    afRow->addWidget(AFBOption);
    afRow->addStretch();
    pl->addLayout(psnRow, 0, 0);
    pl->addWidget(Check3, 1, 0);
    pl->addWidget(Check4, 2, 0);
    pl->addLayout(afRow, 3, 0);
    pl->addWidget(Check6, 4, 0);
    pl->addWidget(Check7, 5, 0);
    pl->addWidget(Check1, 0, 1);
    pl->addWidget(Check5, 1, 1);
    pl->addWidget(Check11, 2, 1);
    pl->addWidget(Check8, 3, 1);
    pl->addWidget(EccCheck, 4, 1);
    pl->addWidget(LicCheck, 5, 1);
    pl->addWidget(LiCheck, 0, 2);
    pl->addWidget(EonCheck, 1, 2);
    pl->addWidget(PtynCheck, 2, 2);
    pl->addWidget(TmcCheck, 3, 2);

    auto* transfer = new QHBoxLayout;
    transfer->addWidget(Command1);
    transfer->addWidget(Command11);
    transfer->addWidget(Command12);

    auto* top = new QVBoxLayout(this);
    top->addWidget(address);
    top->addWidget(presets);
    top->addLayout(transfer);
    top->addWidget(Logos, 0, Qt::AlignHCenter);

    // The caption is longer than the controls are wide: keep the window wide enough for the
    // title bar to show it whole (title bars use a larger, bold font).
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 100);

    // Every change of a box, by the operator or by the program, stores the box's state.
    auto store = [this](QAbstractButton* box, void (ConnectionForm::*handler)()) {
        connect(box, &QAbstractButton::toggled, this, [this, handler] { (this->*handler)(); });
    };
    store(Check1, &ConnectionForm::Check1_Click);
    store(Check2, &ConnectionForm::Check2_Click);
    store(Check3, &ConnectionForm::Check3_Click);
    store(Check4, &ConnectionForm::Check4_Click);
    store(Check5, &ConnectionForm::Check5_Click);
    store(Check6, &ConnectionForm::Check6_Click);
    store(Check7, &ConnectionForm::Check7_Click);
    store(Check8, &ConnectionForm::Check8_Click);
    store(Check11, &ConnectionForm::Check11_Click);
    store(EccCheck, &ConnectionForm::EccCheck_Click);
    store(EonCheck, &ConnectionForm::EonCheck_Click);
    store(LicCheck, &ConnectionForm::LicCheck_Click);
    store(LiCheck, &ConnectionForm::LiCheck_Click);
    store(PsnCheck, &ConnectionForm::PsnCheck_Click);
    store(PtynCheck, &ConnectionForm::PtynCheck_Click);
    store(TmcCheck, &ConnectionForm::TmcCheck_Click);
    store(PSNPagesCheck, &ConnectionForm::PSNPagesCheck_Click);
    connect(AFAOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on) AFAOption_Click();
    });
    connect(AFBOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on) AFBOption_Click();
    });
    connect(Text1, &QLineEdit::textChanged, this, &ConnectionForm::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &ConnectionForm::Text2_Change);
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    connect(Command4, &QPushButton::clicked, this, &ConnectionForm::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &ConnectionForm::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &ConnectionForm::Command1_Click);
    connect(Command11, &QPushButton::clicked, this, &ConnectionForm::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &ConnectionForm::Command12_Click);
}

void ConnectionForm::Form_Load() {
    ApplyLanguageTexts();
    ShowOverMainWindow();
    if (!TheConfigData) return;
    const ConfigData& c = *TheConfigData;
    Text1->setText(FromAnsi(c.PresetPassword()));
    Text2->setText(FromAnsi(c.PresetNewPassword()));
    PsnCheck->setChecked(c.PresetPsn());
    Check2->setChecked(c.PresetAf());
    Check11->setChecked(c.PresetTp());
    Check3->setChecked(c.PresetRt());
    Check7->setChecked(c.PresetIh());
    Check1->setChecked(c.PresetPi());
    Check5->setChecked(c.PresetCt());
    Check4->setChecked(c.PresetPin());
    Check8->setChecked(c.PresetDi());
    Check6->setChecked(c.PresetTdc());
    if (c.AfMethodA())
        AFAOption->setChecked(true);
    else
        AFBOption->setChecked(true);
    PSNPagesCheck->setChecked(c.PsnPagesEnable());
    EonCheck->setChecked(c.PresetEon());
    LiCheck->setChecked(c.PresetLi());
    PtynCheck->setChecked(c.PresetPtyn());
    EccCheck->setChecked(c.PresetEcc());
    LicCheck->setChecked(c.PresetLic());
    TmcCheck->setChecked(c.PresetTmc());
    // Features the edition leaves out: the box shows the stored preset but cannot be changed.
    EonCheck->setEnabled(c.EonEnable());
    LiCheck->setEnabled(c.EonEnable());
    EccCheck->setEnabled(c.EccEnable());
    PtynCheck->setEnabled(c.PtynEnable());
    LicCheck->setEnabled(c.LicEnable());
    TmcCheck->setEnabled(c.TmcEnable());
    EnableByLinkMode({Command1}, {Command12});
}

void ConnectionForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos});
    CreateLanguageData();
    const LanguageData& t = *TheLanguageData;
    SetTip(Text1, t.ConnectionAddressTip());
    SetTip(Text2, t.ConnectionNewAddressTip());
    SetCaptionAndTip(Command4, t.ConnectionSendAddressKey(), t.ConnectionSendAddressTip());
    SetCaptionAndTip(Command5, t.ConnectionSendNewAddressKey(), t.ConnectionSendNewAddressTip());
    SetCaptionAndTip(Check1, t.ConnectionPIKey(), t.ConnectionPITip());
    SetCaptionAndTip(EccCheck, t.ConnectionECCKey(), t.ConnectionECCTip());
    SetCaptionAndTip(PsnCheck, t.ConnectionPSNKey(), t.ConnectionPSNTip());
    SetCaptionAndTip(Check8, t.ConnectionDIKey(), t.ConnectionDITip());
    SetCaptionAndTip(Check2, t.ConnectionAFListKey(), t.ConnectionAFListTip());
    SetCaptionAndTip(Check11, t.ConnectionTPKey(), t.ConnectionTPTip());
    SetCaptionAndTip(PtynCheck, t.ConnectionPTYNKey(), t.ConnectionPTYNTip());
    SetCaptionAndTip(LicCheck, t.ConnectionLICKey(), t.ConnectionLICTip());
    SetCaptionAndTip(Check3, t.ConnectionRTKey(), t.ConnectionRTTip());
    SetCaptionAndTip(Check5, t.ConnectionCTKey(), t.ConnectionCTTip());
    SetCaptionAndTip(Check4, t.ConnectionPINKey(), t.ConnectionPINTip());
    SetCaptionAndTip(Check6, t.ConnectionTDCKey(), t.ConnectionTDCTip());
    SetCaptionAndTip(Check7, t.ConnectionIHKey(), t.ConnectionIHTip());
    SetCaptionAndTip(EonCheck, t.ConnectionEONKey(), t.ConnectionEONTip());
    SetCaptionAndTip(LiCheck, t.ConnectionLIKey(), t.ConnectionLITip());
    SetCaptionAndTip(TmcCheck, t.ConnectionTMCKey(), t.ConnectionTMCTip());
    SetCaptionAndTip(Command1, t.ConnectionReadConfigKey(), t.ConnectionReadConfigTip());
    SetCaptionAndTip(Command11, t.ConnectionSendConfigKey(), t.ConnectionSendConfigTip());
    SetCaptionAndTip(Command12, t.ConnectionSendBurstConfigKey(), t.ConnectionSendBurstConfigTip());
    SetCaptionAndTip(PSNPagesCheck, t.ConnectionPSNPagesKey(), t.ConnectionPSNPagesTip());
    SetCaptionAndTip(AFAOption, t.ConnectionAFAKey(), t.ConnectionAFATip());
    SetCaptionAndTip(AFBOption, t.ConnectionAFBKey(), t.ConnectionAFBTip());
}

// ---- presets and switches ---------------------------------------------------------------------

void ConnectionForm::Check1_Click() { TheConfigData->SetPresetPi(Check1->isChecked()); }
void ConnectionForm::Check2_Click() { TheConfigData->SetPresetAf(Check2->isChecked()); }
void ConnectionForm::Check3_Click() { TheConfigData->SetPresetRt(Check3->isChecked()); }
void ConnectionForm::Check4_Click() { TheConfigData->SetPresetPin(Check4->isChecked()); }
void ConnectionForm::Check5_Click() { TheConfigData->SetPresetCt(Check5->isChecked()); }
void ConnectionForm::Check6_Click() { TheConfigData->SetPresetTdc(Check6->isChecked()); }
void ConnectionForm::Check7_Click() { TheConfigData->SetPresetIh(Check7->isChecked()); }
void ConnectionForm::Check8_Click() { TheConfigData->SetPresetDi(Check8->isChecked()); }
void ConnectionForm::Check11_Click() { TheConfigData->SetPresetTp(Check11->isChecked()); }
void ConnectionForm::EccCheck_Click() { TheConfigData->SetPresetEcc(EccCheck->isChecked()); }
void ConnectionForm::EonCheck_Click() { TheConfigData->SetPresetEon(EonCheck->isChecked()); }
void ConnectionForm::LicCheck_Click() { TheConfigData->SetPresetLic(LicCheck->isChecked()); }
void ConnectionForm::LiCheck_Click() { TheConfigData->SetPresetLi(LiCheck->isChecked()); }
void ConnectionForm::PsnCheck_Click() { TheConfigData->SetPresetPsn(PsnCheck->isChecked()); }
void ConnectionForm::PtynCheck_Click() { TheConfigData->SetPresetPtyn(PtynCheck->isChecked()); }
void ConnectionForm::TmcCheck_Click() { TheConfigData->SetPresetTmc(TmcCheck->isChecked()); }
// Program-wide: from now on the service-name window, Save and the transfer work on the pages or
// on the single list.
void ConnectionForm::PSNPagesCheck_Click() { TheConfigData->SetPsnPageEnable(PSNPagesCheck->isChecked()); }
void ConnectionForm::AFAOption_Click() { TheConfigData->SetAfMethodA(true); }
void ConnectionForm::AFBOption_Click() { TheConfigData->SetAfMethodA(false); }

// ---- coder address ----------------------------------------------------------------------------

bool ConnectionForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Characters and Backspace reach the key filter; editing and shortcut keys do not.
        const bool character = !text.isEmpty() && (text[0].unicode() >= 32 || key->key() == Qt::Key_Backspace);
        if (character) {
            int keyAscii = key->key() == Qt::Key_Backspace ? Backspace : int(text[0].unicode());
            if (watched == Text1)
                Text1_KeyPress(keyAscii);
            else
                Text2_KeyPress(keyAscii);
            if (keyAscii == 0) return true;
        }
    }
    return FeatureWindow::eventFilter(watched, event);
}

void ConnectionForm::AddressKeyPress(QLineEdit* box, int& keyAscii) {
    // A full box takes no further character unless part of its text is selected (the key
    // replaces the selection); a pasted text is taken whole.
    if (!box->hasSelectedText() && keyAscii != Backspace && box->text().size() >= AddressLength) {
        ThePlatform().dialogs->beep();
        keyAscii = 0;
    }
}

void ConnectionForm::Text1_KeyPress(int& keyAscii) { AddressKeyPress(Text1, keyAscii); }
void ConnectionForm::Text2_KeyPress(int& keyAscii) { AddressKeyPress(Text2, keyAscii); }

void ConnectionForm::Text1_Change() {
    if (TheConfigData) TheConfigData->SetPresetPassword(ToAnsi(Text1->text()));
}
void ConnectionForm::Text2_Change() {
    if (TheConfigData) TheConfigData->SetPresetNewPassword(ToAnsi(Text2->text()));
}

void ConnectionForm::SendCoderAddress(bool newAddress) {
    // The address commands make no Satellite address test (they are what satisfies it): they
    // run in the bracket as a read does.
    RunCoderOperation(this, CoderOp::Read, [newAddress] {
        const ConfigData& c = *TheConfigData;
        const std::string& stored = newAddress ? c.PresetNewPassword() : c.PresetPassword();
        // The first five characters of the stored address, blank-padded.
        std::string code(AddressLength, ' ');
        for (std::size_t i = 0; i < code.size() && i < stored.size(); ++i) code[i] = stored[i];
        SendAddress(code, newAddress);
    });
}

void ConnectionForm::Command4_Click() { SendCoderAddress(false); }
void ConnectionForm::Command5_Click() { SendCoderAddress(true); }

// ---- whole-configuration transfer -------------------------------------------------------------

void ConnectionForm::Command1_Click() { RunCoderOperation(this, CoderOp::Read, ReadConfig); }
void ConnectionForm::Command11_Click() { RunCoderOperation(this, CoderOp::Send, SendConfig); }
void ConnectionForm::Command12_Click() { RunCoderOperation(this, CoderOp::Burst, SendBurstConfig); }

void OpenConnectionForm() { OpenFeatureWindow(TheConnectionForm); }
