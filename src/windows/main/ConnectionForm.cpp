#include "windows/main/ConnectionForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "link/Commands.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/ConfigData.h"
#include "records/LineGate.h"
#include "records/RecordBase.h"
#include "records/Records.h"
#include "records/SendShortfall.h"
#include "texts/LanguageData.h"
#include "windows/common/CommandGate.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/FieldEntryNet.h"
#include "windows/common/ProgramMessages.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/Logos.h"
#include "windows/common/WindowTexts.h"
#include "windows/main/ConfigTransfer.h"
#include "windows/main/RS232CForm.h"
#include "windows/common/FeatureWindow.h"

const char* const ConnectionForm::Caption = " CONNECTION & PRESET CONFIGURATION TO SEND";

QPointer<ConnectionForm> TheConnectionForm;

namespace {
// The new address is the address field under the name its messages give it.
constexpr record::FieldRule NewAddress() {
    record::FieldRule rule = StationFields::Address;
    rule.name = "new address";
    return rule;
}
}  // namespace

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

    addressEdit = new QLineEdit(this);
    addressEdit->setObjectName(QStringLiteral("addressEdit"));
    newAddressEdit = new QLineEdit(this);
    newAddressEdit->setObjectName(QStringLiteral("newAddressEdit"));
    // An address has five characters.
    FitToCharacters(addressEdit, 5);
    FitToCharacters(newAddressEdit, 5);
    sendAddressButton = button("sendAddressButton", "SendAddress");
    sendNewAddressButton = button("sendNewAddressButton", "SendNewAddress");
    piCheck = check("piCheck", "PI");
    eccCheck = check("eccCheck", "ECC");
    psnCheck = check("psnCheck", "PSN");
    diCheck = check("diCheck", "DI");
    afListCheck = check("afListCheck", "AF LIST");
    tpCheck = check("tpCheck", "TP");
    ptynCheck = check("ptynCheck", "PTYN");
    licCheck = check("licCheck", "LIC");
    rtCheck = check("rtCheck", "RT");
    ctCheck = check("ctCheck", "CT");
    pinCheck = check("pinCheck", "PIN");
    tdcCheck = check("tdcCheck", "TDC");
    ihCheck = check("ihCheck", "IH");
    eonCheck = check("eonCheck", "EON");
    liCheck = check("liCheck", "LI");
    tmcCheck = check("tmcCheck", "TMC");
    readConfigButton = button("readConfigButton", "Read Config");
    sendConfigButton = button("sendConfigButton", "Send Config");
    sendBurstConfigButton = button("sendBurstConfigButton", "Send Burst Config");
    psnPagesCheck = check("psnPagesCheck", "PAGES");
    afAOption = new QRadioButton(QStringLiteral("A"), this);
    afAOption->setObjectName(QStringLiteral("afAOption"));
    afBOption = new QRadioButton(QStringLiteral("B"), this);
    afBOption->setObjectName(QStringLiteral("afBOption"));
    Logos = new LogoSet(this);
    kestorLogo = Logos->Logo_Kestor;
    praduLogo = Logos->Logo_Pradu;
    hulvanLogo = Logos->Logo_Hulvan;
    tramekLogo = Logos->Logo_Tramek;
    quorvLogo = Logos->Logo_Quorv;
    zintraLogo = Logos->Logo_Zintra;
    gallumLogo = Logos->Logo_Gallum;

    // Layout: addresses on top, the presets in a grid with the two switches beside their
    // features, the transfer buttons below.
    auto* address = new QGroupBox(this);
    auto* al = new QGridLayout(address);
    al->addWidget(addressEdit, 0, 0);
    al->addWidget(sendAddressButton, 0, 1);
    al->addWidget(newAddressEdit, 1, 0);
    al->addWidget(sendNewAddressButton, 1, 1);
    al->setColumnStretch(2, 1);

    auto* presets = new QGroupBox(this);
    auto* pl = new QGridLayout(presets);
    auto* psnRow = new QHBoxLayout;
    psnRow->addWidget(psnCheck);
    psnRow->addWidget(psnPagesCheck);
    psnRow->addStretch();
    auto* afRow = new QHBoxLayout;
    afRow->addWidget(afListCheck);
    afRow->addWidget(afAOption);
    afRow->addWidget(afBOption);
    afRow->addStretch();
    pl->addLayout(psnRow, 0, 0);
    pl->addWidget(rtCheck, 1, 0);
    pl->addWidget(pinCheck, 2, 0);
    pl->addLayout(afRow, 3, 0);
    pl->addWidget(tdcCheck, 4, 0);
    pl->addWidget(ihCheck, 5, 0);
    pl->addWidget(piCheck, 0, 1);
    pl->addWidget(ctCheck, 1, 1);
    pl->addWidget(tpCheck, 2, 1);
    pl->addWidget(diCheck, 3, 1);
    pl->addWidget(eccCheck, 4, 1);
    pl->addWidget(licCheck, 5, 1);
    pl->addWidget(liCheck, 0, 2);
    pl->addWidget(eonCheck, 1, 2);
    pl->addWidget(ptynCheck, 2, 2);
    pl->addWidget(tmcCheck, 3, 2);

    auto* transfer = new QHBoxLayout;
    transfer->addWidget(readConfigButton);
    transfer->addWidget(sendConfigButton);
    transfer->addWidget(sendBurstConfigButton);

    auto* top = new QVBoxLayout(this);
    top->addWidget(address);
    top->addWidget(presets);
    top->addLayout(transfer);
    top->addWidget(Logos, 0, Qt::AlignHCenter);


    // Every change of a box, by the operator or by the program, stores the box's state.
    auto store = [this](QAbstractButton* box, void (ConnectionForm::*handler)()) {
        OnToggled(box, this, [this, handler](bool) { (this->*handler)(); });
    };
    store(piCheck, &ConnectionForm::piCheckToggled);
    store(afListCheck, &ConnectionForm::afListCheckToggled);
    store(rtCheck, &ConnectionForm::rtCheckToggled);
    store(pinCheck, &ConnectionForm::pinCheckToggled);
    store(ctCheck, &ConnectionForm::ctCheckToggled);
    store(tdcCheck, &ConnectionForm::tdcCheckToggled);
    store(ihCheck, &ConnectionForm::ihCheckToggled);
    store(diCheck, &ConnectionForm::diCheckToggled);
    store(tpCheck, &ConnectionForm::tpCheckToggled);
    store(eccCheck, &ConnectionForm::eccCheckToggled);
    store(eonCheck, &ConnectionForm::eonCheckToggled);
    store(licCheck, &ConnectionForm::licCheckToggled);
    store(liCheck, &ConnectionForm::liCheckToggled);
    store(psnCheck, &ConnectionForm::psnCheckToggled);
    store(ptynCheck, &ConnectionForm::ptynCheckToggled);
    store(tmcCheck, &ConnectionForm::tmcCheckToggled);
    store(psnPagesCheck, &ConnectionForm::psnPagesCheckToggled);
    OnToggled(afAOption, this, [this](bool on) {
        if (on) afAOptionSelected();
    });
    OnToggled(afBOption, this, [this](bool on) {
        if (on) afBOptionSelected();
    });
    ControlEvents::On(addressEdit)->lostFocus = [this] { addressEditLostFocus(); };
    ControlEvents::On(newAddressEdit)->lostFocus = [this] { newAddressEditLostFocus(); };
    fieldeditor::FieldEditor::On(addressEdit, StationFields::Address, [] { return std::string("Coder"); });
    fieldeditor::FieldEditor::On(newAddressEdit, NewAddress(), [] { return std::string("Coder"); });
    StoreOnClose(addressEdit, [this] { return addressEditLostFocus(); });
    StoreOnClose(newAddressEdit, [this] { return newAddressEditLostFocus(); });
    OnCommand(sendAddressButton, this, [this] { sendAddress(); });
    OnCommand(sendNewAddressButton, this, [this] { sendNewAddress(); });
    OnCommand(readConfigButton, this, [this] { readConfig(); });
    OnCommand(sendConfigButton, this, [this] { sendConfig(); });
    OnCommand(sendBurstConfigButton, this, [this] { sendBurstConfig(); });
}

void ConnectionForm::Form_Load() {
    ApplyLanguageTexts();
    ShowOverMainWindow();
    if (!TheConfigData) return;
    const ConfigData& c = *TheConfigData;
    addressEdit->setText(FromAnsi(c.PresetPassword()));
    newAddressEdit->setText(FromAnsi(c.PresetNewPassword()));
    psnCheck->setChecked(c.PresetPsn());
    afListCheck->setChecked(c.PresetAf());
    tpCheck->setChecked(c.PresetTp());
    rtCheck->setChecked(c.PresetRt());
    ihCheck->setChecked(c.PresetIh());
    piCheck->setChecked(c.PresetPi());
    ctCheck->setChecked(c.PresetCt());
    pinCheck->setChecked(c.PresetPin());
    diCheck->setChecked(c.PresetDi());
    tdcCheck->setChecked(c.PresetTdc());
    if (c.AfMethodA())
        afAOption->setChecked(true);
    else
        afBOption->setChecked(true);
    psnPagesCheck->setChecked(c.PsnPagesEnable());
    eonCheck->setChecked(c.PresetEon());
    liCheck->setChecked(c.PresetLi());
    ptynCheck->setChecked(c.PresetPtyn());
    eccCheck->setChecked(c.PresetEcc());
    licCheck->setChecked(c.PresetLic());
    tmcCheck->setChecked(c.PresetTmc());
    // Features the edition leaves out: the box shows the stored preset but cannot be changed.
    eonCheck->setEnabled(c.EonEnable());
    liCheck->setEnabled(c.EonEnable());
    eccCheck->setEnabled(c.EccEnable());
    ptynCheck->setEnabled(c.PtynEnable());
    licCheck->setEnabled(c.LicEnable());
    tmcCheck->setEnabled(c.TmcEnable());
    EnableByLinkMode({readConfigButton}, {sendBurstConfigButton});
}

void ConnectionForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos});
    CreateLanguageData();
    const LanguageData& t = *TheLanguageData;
    SetTip(addressEdit, t.ConnectionAddressTip());
    SetTip(newAddressEdit, t.ConnectionNewAddressTip());
    SetCaptionAndTip(sendAddressButton, t.ConnectionSendAddressKey(), t.ConnectionSendAddressTip());
    SetCaptionAndTip(sendNewAddressButton, t.ConnectionSendNewAddressKey(), t.ConnectionSendNewAddressTip());
    SetCaptionAndTip(piCheck, t.ConnectionPIKey(), t.ConnectionPITip());
    SetCaptionAndTip(eccCheck, t.ConnectionECCKey(), t.ConnectionECCTip());
    SetCaptionAndTip(psnCheck, t.ConnectionPSNKey(), t.ConnectionPSNTip());
    SetCaptionAndTip(diCheck, t.ConnectionDIKey(), t.ConnectionDITip());
    SetCaptionAndTip(afListCheck, t.ConnectionAFListKey(), t.ConnectionAFListTip());
    SetCaptionAndTip(tpCheck, t.ConnectionTPKey(), t.ConnectionTPTip());
    SetCaptionAndTip(ptynCheck, t.ConnectionPTYNKey(), t.ConnectionPTYNTip());
    SetCaptionAndTip(licCheck, t.ConnectionLICKey(), t.ConnectionLICTip());
    SetCaptionAndTip(rtCheck, t.ConnectionRTKey(), t.ConnectionRTTip());
    SetCaptionAndTip(ctCheck, t.ConnectionCTKey(), t.ConnectionCTTip());
    SetCaptionAndTip(pinCheck, t.ConnectionPINKey(), t.ConnectionPINTip());
    SetCaptionAndTip(tdcCheck, t.ConnectionTDCKey(), t.ConnectionTDCTip());
    SetCaptionAndTip(ihCheck, t.ConnectionIHKey(), t.ConnectionIHTip());
    SetCaptionAndTip(eonCheck, t.ConnectionEONKey(), t.ConnectionEONTip());
    SetCaptionAndTip(liCheck, t.ConnectionLIKey(), t.ConnectionLITip());
    SetCaptionAndTip(tmcCheck, t.ConnectionTMCKey(), t.ConnectionTMCTip());
    SetCaptionAndTip(readConfigButton, t.ConnectionReadConfigKey(), t.ConnectionReadConfigTip());
    SetCaptionAndTip(sendConfigButton, t.ConnectionSendConfigKey(), t.ConnectionSendConfigTip());
    SetCaptionAndTip(sendBurstConfigButton, t.ConnectionSendBurstConfigKey(), t.ConnectionSendBurstConfigTip());
    SetCaptionAndTip(psnPagesCheck, t.ConnectionPSNPagesKey(), t.ConnectionPSNPagesTip());
    SetCaptionAndTip(afAOption, t.ConnectionAFAKey(), t.ConnectionAFATip());
    SetCaptionAndTip(afBOption, t.ConnectionAFBKey(), t.ConnectionAFBTip());
}

// ---- presets and switches ---------------------------------------------------------------------

void ConnectionForm::piCheckToggled() { TheConfigData->SetPresetPi(piCheck->isChecked()); }
void ConnectionForm::afListCheckToggled() { TheConfigData->SetPresetAf(afListCheck->isChecked()); }
void ConnectionForm::rtCheckToggled() { TheConfigData->SetPresetRt(rtCheck->isChecked()); }
void ConnectionForm::pinCheckToggled() { TheConfigData->SetPresetPin(pinCheck->isChecked()); }
void ConnectionForm::ctCheckToggled() { TheConfigData->SetPresetCt(ctCheck->isChecked()); }
void ConnectionForm::tdcCheckToggled() { TheConfigData->SetPresetTdc(tdcCheck->isChecked()); }
void ConnectionForm::ihCheckToggled() { TheConfigData->SetPresetIh(ihCheck->isChecked()); }
void ConnectionForm::diCheckToggled() { TheConfigData->SetPresetDi(diCheck->isChecked()); }
void ConnectionForm::tpCheckToggled() { TheConfigData->SetPresetTp(tpCheck->isChecked()); }
void ConnectionForm::eccCheckToggled() { TheConfigData->SetPresetEcc(eccCheck->isChecked()); }
void ConnectionForm::eonCheckToggled() { TheConfigData->SetPresetEon(eonCheck->isChecked()); }
void ConnectionForm::licCheckToggled() { TheConfigData->SetPresetLic(licCheck->isChecked()); }
void ConnectionForm::liCheckToggled() { TheConfigData->SetPresetLi(liCheck->isChecked()); }
void ConnectionForm::psnCheckToggled() { TheConfigData->SetPresetPsn(psnCheck->isChecked()); }
void ConnectionForm::ptynCheckToggled() { TheConfigData->SetPresetPtyn(ptynCheck->isChecked()); }
void ConnectionForm::tmcCheckToggled() { TheConfigData->SetPresetTmc(tmcCheck->isChecked()); }
// Program-wide: from now on the service-name window, Save and the transfer work on the pages or
// on the single list.
void ConnectionForm::psnPagesCheckToggled() {
    // The record that takes over the service names takes the list the other one shows; what
    // cannot go with it is named before the switch, in the words of the setup window's close.
    const bool pages = psnPagesCheck->isChecked();
    SwitchPsnPages(pages, [pages](const std::vector<DroppedEdits>& named) {
        ShowProgramMessage(RS232CForm::NamedChangesText(
            pages ? "PAGES checked, PSN page 00 takes over the names of the PSN list"
                  : "PAGES unchecked, the PSN list takes over the names of PSN page 00",
            named, pages ? "stay with the PSN list, beyond the names of a page" : "stay with the PSN pages, beyond the names of the list"));
    });
}
void ConnectionForm::afAOptionSelected() { TheConfigData->SetAfMethodA(true); }
void ConnectionForm::afBOptionSelected() { TheConfigData->SetAfMethodA(false); }

// ---- coder address ----------------------------------------------------------------------------

namespace {
// The configuration file trims its values: an address that starts or ends with a blank would
// come back as another one (five blanks as "%%%%%"). An empty box stays allowed: it sends five
// blanks, as an empty address always has.
bool AddressKept(const std::string& address) { return address.empty() || record::KeptAsText(address); }
}  // namespace

// What an address box shows when it is left is what Send Address carries: an entry the address's
// field takes is stored when the box is left with it, never while it is typed. One it does not
// take (a paste or drop longer than the five characters that go out, a blank at either end that
// the file would not keep) is not stored, never cut or changed; leaving the box with it is
// refused with the field's name and what it takes. A box the program filled shows the stored
// address as it is: opening the window changes nothing.
bool ConnectionForm::AddressLeft(QLineEdit* box, void (ConfigData::*store)(const std::string&)) {
    if (ShowsStoredValue(box)) return true;
    const fieldeditor::EditorRule& rule = fieldeditor::FieldEditor::Of(box)->Rule();
    if (!rule.TakesEntry(box->text())) return fieldeditor::FieldEditor::Of(box)->CheckLeft();
    const std::string text = ToAnsi(box->text());
    if (AddressKept(text)) {
        if (TheConfigData) (*TheConfigData.*store)(text);
        box->setModified(false);
        return true;
    }
    HoldRefusedEntry(box);
    fieldentry::SayRefused("Coder", rule.Rule().name, "\"" + box->text() + "\"",
                           fieldentry::Takes(StationFields::Address) +
                               ", without a blank at either end (the configuration file would not keep it so)");
    return false;
}

bool ConnectionForm::addressEditLostFocus() { return AddressLeft(addressEdit, &ConfigData::SetPresetPassword); }
bool ConnectionForm::newAddressEditLostFocus() {
    return AddressLeft(newAddressEdit, &ConfigData::SetPresetNewPassword);
}

void ConnectionForm::SendCoderAddress(bool newAddress) {
    // The address commands make no Satellite address test (they are what satisfies it): they
    // run in the bracket as a read does.
    RunCoderOperation(this, CoderOp::Read, [newAddress] {
        // The address goes out by its field's rule: a character it does not take (a control
        // byte set otherwise than by the box) is refused by name, nothing on the line.
        record::LineGate gate("Address", newAddress ? "the new" : "the");
        record::SendAddress(gate.Text(StationFields::Address, TheConfigData->AddressCode(newAddress)), newAddress);
    });
}

void ConnectionForm::sendAddress() { SendCoderAddress(false); }
void ConnectionForm::sendNewAddress() { SendCoderAddress(true); }

// ---- whole-configuration transfer -------------------------------------------------------------

void ConnectionForm::readConfig() { RunCoderOperation(this, CoderOp::Read, ReadConfig); }
// What the sends carried with less than the feature windows show is said once, at the end.
void ConnectionForm::sendConfig() {
    record::SendShortfall shortfall;
    RunCoderOperation(this, CoderOp::Send, [&] { SendConfig(&shortfall); });
    ShowSendShortfall(shortfall);
}
void ConnectionForm::sendBurstConfig() {
    record::SendShortfall shortfall;
    RunCoderOperation(this, CoderOp::Burst, [&] { SendBurstConfig(&shortfall); });
    ShowSendShortfall(shortfall);
}

void OpenConnectionForm() { OpenFeatureWindow(TheConnectionForm); }
