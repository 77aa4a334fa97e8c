// The PI-ECC-LIC tab: the programme identification by country, coverage area and programme
// number or typed in hexadecimal, the extended country code and the language, each with its
// read, send and burst commands.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "windows/common/CommandGate.h"
#include "windows/common/FieldEditor.h"
#include "windows/common/FieldEntryNet.h"
#include "windows/common/RefusedEntry.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/AnsiText.h"
#include "records/ConfigData.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
#include "windows/station/CtTpDiPiForm.h"
#include "windows/station/CtTpDiPiTabSupport.h"

using namespace ctwin;

namespace {
// The PI's digits: country, coverage and programme number, as the line carries them.
constexpr int PiDigits = StationFields::Country.width + StationFields::Coverage.width + StationFields::ProgramNumber.width;
// The PI box's four digits as one field: the country code (1 to F), the coverage and the
// programme number.
constexpr record::FieldRule PiField{"PI", record::FieldKind::Hex, StationFields::Country.min << 12, 0xFFFF, PiDigits,
                                    nullptr, -1};
// After a refusal's message box: the box's window active again and the keyboard back in the box.
// A modal box leaves the window it covered without the focus where nothing (no window manager,
// or one that does not) activates that window again when the box closes.
void ReturnToRefusedBox(QLineEdit* box) {
    if (!HoldsRefusedEntry(box) || !box->isVisible()) return;
    QWidget* window = box->window();
    if (QApplication::activeWindow() != window) window->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
}
}  // namespace

namespace {

const char* const kCoverageNames[16] = {
    "Local",      "International", "National",   "Supra - Regional", "Regional 1",        "Regional 2",
    "Regional 3", "Regional 4",    "Regional 5", "Regional 6",       "Regional 7 + ARI",  "Regional 8 + ARI",
    "Regional 9 + ARI", "Regional 10 + ARI", "Regional 11 + ARI", "Regional 12 + ARI"};

}  // namespace

void CtTpDiPiForm::buildPiEccLicTab(QWidget* pi) {
    auto* pg = new QGridLayout(pi);
    countryLabel = LabelBox("Country Selection:", pi);
    countryCombo = new QComboBox(pi);
    // Closed, the combos show the longest name whole.
    ShowEntriesWhole(countryCombo);
    coverageLabel = LabelBox("Coverage area Section:", pi);
    coverageCombo = new QComboBox(pi);
    for (const char* name : kCoverageNames) coverageCombo->addItem(name);
    coverageCombo->setCurrentIndex(-1);
    idNumberLabel = LabelBox("ID Number:", pi);
    idNumberEdit = ReadOnlyBox(pi);
    FitToCharacters(idNumberEdit, 3, QLatin1Char('0'));
    idNumberSpinner = new Spinner(pi);
    QHBoxLayout* id = BesideSpinner(idNumberEdit, idNumberSpinner);
    countryList = new QListWidget(pi);
    piLabel = LabelBox("Program Identifier Code:", pi);
    piEdit = new QLineEdit(pi);
    FitToCharacters(piEdit, 4);
    // The PI's key filter (upper case, a beep for anything else) after its editor, which judges
    // first what the field cannot take, and every paste and drop.
    piEdit->installEventFilter(this);
    fieldeditor::FieldEditor::On(piEdit, PiField, [] { return std::string("Station"); });
    eccLabel = LabelBox("Extended Country Code:", pi);
    eccEdit = ReadOnlyBox(pi);
    FitToCharacters(eccEdit, 2);
    licLabel = LabelBox("Language Idenfication Code:", pi);
    licCombo = new QComboBox(pi);
    ShowEntriesWhole(licCombo);
    piReadButton = new QPushButton("Read PI", pi);
    piSendButton = new QPushButton("Send PI", pi);
    piSendBurstButton = new QPushButton("Send PI Burst", pi);
    eccReadButton = new QPushButton("Read ECC", pi);
    eccSendButton = new QPushButton("Send ECC", pi);
    eccSendBurstButton = new QPushButton("Send ECC Burst", pi);
    licReadButton = new QPushButton("Read LIC", pi);
    licSendButton = new QPushButton("Send LIC", pi);
    licSendBurstButton = new QPushButton("Send LIC Burst", pi);
    pg->addWidget(countryLabel, 0, 0);
    pg->addWidget(countryCombo, 0, 1);
    pg->addWidget(countryList, 0, 2, 4, 1);
    pg->addWidget(coverageLabel, 1, 0);
    pg->addWidget(coverageCombo, 1, 1);
    pg->addWidget(idNumberLabel, 2, 0);
    pg->addLayout(id, 2, 1);
    pg->addWidget(piLabel, 4, 0);
    pg->addWidget(piEdit, 4, 1);
    pg->addWidget(eccLabel, 5, 0);
    pg->addWidget(eccEdit, 5, 1);
    pg->addWidget(licLabel, 6, 0);
    pg->addWidget(licCombo, 6, 1);
    auto* piButtons = new QGridLayout;
    QPushButton* buttons[3][3] = {{piReadButton, piSendButton, piSendBurstButton},
                                  {eccReadButton, eccSendButton, eccSendBurstButton},
                                  {licReadButton, licSendButton, licSendBurstButton}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) piButtons->addWidget(buttons[r][c], r, c);
    pg->addLayout(piButtons, 4, 2, 3, 1);
    Logos[1] = new LogoSet(pi);
    pg->addWidget(Logos[1], 7, 0, 1, 3);

    idNumberSpinner->Change = [this](int step) { idNumberSpinnerChanged(step); };
    connect(countryCombo, &QComboBox::currentIndexChanged, this, [this] { countryComboChanged(); });
    connect(coverageCombo, &QComboBox::currentIndexChanged, this, [this] { coverageComboChanged(); });
    connect(licCombo, &QComboBox::currentIndexChanged, this, [this] { licComboChanged(); });
    OnCommand(piReadButton, this, [this] { readPi(); });
    OnCommand(piSendButton, this, [this] { sendPi(); });
    OnCommand(piSendBurstButton, this, [this] { sendPiBurst(); });
    OnCommand(eccReadButton, this, [this] { readEcc(); });
    OnCommand(eccSendButton, this, [this] { sendEcc(); });
    OnCommand(eccSendBurstButton, this, [this] { sendEccBurst(); });
    OnCommand(licReadButton, this, [this] { readLic(); });
    OnCommand(licSendButton, this, [this] { sendLic(); });
    OnCommand(licSendBurstButton, this, [this] { sendLicBurst(); });
}

void CtTpDiPiForm::FillCountryCombo() {
    const CountryTables& t = TheCtTpDiPiState().Tables;
    // Filling would select the first entry (and store its country): fill quietly, choose none.
    QSignalBlocker quiet(countryCombo);
    countryCombo->clear();
    for (int p = 0; p < CountryRows; ++p)
        countryCombo->addItem(FromAnsi(t.CountryTable[t.CountryOrder[p]].Name));
    countryCombo->setCurrentIndex(-1);
}

void CtTpDiPiForm::FillLicCombo() {
    const CountryTables& t = TheCtTpDiPiState().Tables;
    QSignalBlocker quiet(licCombo);
    licCombo->clear();
    for (int p = 0; p < LanguageCodes; ++p) {
        const std::string& name = t.LanguageTable[t.LanguageOrder[p]];
        if (!name.empty()) licCombo->addItem(FromAnsi(name));
    }
    licCombo->setCurrentIndex(-1);
}

void CtTpDiPiForm::FillCountryList() {
    countryList->clear();
    for (const std::string& name : TheCtTpDiPiState().Tables.SameCodeNames(Config().Country()))
        countryList->addItem(FromAnsi(name));
}

void CtTpDiPiForm::SelectCountryFromStore() {
    const int position = TheCtTpDiPiState().Tables.ComboIndexOf(Config().Ecc(), Config().Country());
    if (position < 0) return;  // no key for this code: no lookup
    // Only shows the stored pair; every caller shows the PI, the ECC and the country list itself.
    // The choice handler must not run: showing a stored pair rewrites nothing.
    QSignalBlocker quiet(countryCombo);
    Select(countryCombo, position == NoEntry ? -1 : position);
}

void CtTpDiPiForm::SelectLicFromStore() {
    const uint8_t lic = Config().Lic();
    if (lic >= LanguageCodes) {
        licCombo->setCurrentIndex(-1);
        return;
    }
    const int position = TheCtTpDiPiState().Tables.LanguageComboIndex[lic];
    Select(licCombo, position < NamedLanguages ? position : -1);
}

void CtTpDiPiForm::ShowPi() {
    const ConfigData& config = Config();
    int32_t& pi = TheCtTpDiPiState().PiValue;
    pi = int32_t(config.Country()) * 4096 + int32_t(config.Coverage()) * 256 + int32_t(config.ProgramNum());
    ShowStoredValue(piEdit, QString::fromStdString(IntToHex(pi, 4)));
}

void CtTpDiPiForm::countryComboChanged() {
    const int p = countryCombo->currentIndex();
    if (p < 0) return;
    const CountryTables& t = TheCtTpDiPiState().Tables;
    const CountryRow& row = t.CountryTable[t.CountryOrder[p]];
    Config().SetCountry(row.Code);
    Config().SetEcc(row.Ecc);
    FillCountryList();
    ShowPi();
    eccEdit->setText(QString::fromStdString(IntToHex(Config().Ecc(), 1)));
}

void CtTpDiPiForm::countryComboLostFocus() {
    // Where several countries share the stored code and ECC, the one the operator chose stays
    // shown: it already shows the stored pair.
    const int p = countryCombo->currentIndex();
    if (p >= 0) {
        const CountryTables& t = TheCtTpDiPiState().Tables;
        const CountryRow& row = t.CountryTable[t.CountryOrder[p]];
        if (row.Code == Config().Country() && row.Ecc == Config().Ecc()) return;
    }
    SelectCountryFromStore();
}

void CtTpDiPiForm::coverageComboChanged() {
    const int index = coverageCombo->currentIndex();
    if (index < 0) return;
    Config().SetCoverage(int16_t(index));
    ShowPi();
}

void CtTpDiPiForm::coverageComboLostFocus() { Select(coverageCombo, Config().Coverage()); }

void CtTpDiPiForm::licComboChanged() {
    const int p = licCombo->currentIndex();
    if (p < 0) return;
    Config().SetLic(TheCtTpDiPiState().Tables.LanguageOrder[p]);
}

void CtTpDiPiForm::licComboLostFocus() { SelectLicFromStore(); }

bool CtTpDiPiForm::piEditKeyPress(const QString& text) {
    const QChar c = text.at(0);
    if (c == QChar(8)) return false;  // Backspace
    const QChar upper = (c >= 'a' && c <= 'f') ? c.toUpper() : c;
    const bool hex = (upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'F');
    if (hex && (piEdit->text().size() < PiDigits || piEdit->hasSelectedText())) {
        piEdit->insert(QString(upper));
        return true;
    }
    ThePlatform().dialogs->beep();
    return true;
}

bool CtTpDiPiForm::piEditLostFocus() {
    ReleaseRefusedEntry(piEdit);
    // A box not edited since it showed the stored PI refuses nothing, also when a hand-edited
    // file gave it a country code the box would not take (0, or above F).
    const bool nothingEntered = ShowsStoredValue(piEdit);
    const std::string text = ToAnsi(piEdit->text());
    const int32_t value = text.size() == std::size_t(PiDigits) ? HexToInt(text) : -1;
    // Wrong length, or (pasted) characters that are no hexadecimal digits.
    if (value < 0) {
        if (nothingEntered) return true;
        ThePlatform().dialogs->beep();
        HoldRefusedEntry(piEdit);
        fieldentry::SayRefused("Station", PiField.name, piEdit->text(), fieldentry::TakesDigits(PiField));
        ReturnToRefusedBox(piEdit);
        return false;
    }
    TheCtTpDiPiState().PiValue = value;
    piEdit->setText(QString::fromStdString(IntToHex(value, PiDigits)));
    if (!StationFields::Country.Holds(value >> 12)) {  // country code 0
        if (nothingEntered) return true;
        // The refused entry shown in upper case is still the operator's, not the stored PI.
        piEdit->setModified(true);
        ThePlatform().dialogs->beep();
        HoldRefusedEntry(piEdit);
        fieldentry::SayRefused("PI " + text, StationFields::Country, QString::number(value >> 12, 16).toUpper());
        ReturnToRefusedBox(piEdit);
        return false;
    }
    ConfigData& config = Config();
    config.SetProgramNum(int16_t(value % 256));
    config.SetCoverage(int16_t((value / 256) % 16));
    config.SetCountry(uint8_t(value / 4096));
    ShowPi();
    idNumberEdit->setText(QString::asprintf("%03d", config.ProgramNum()));
    FillCountryList();
    SelectCountryFromStore();
    Select(coverageCombo, config.Coverage());
    return true;
}

void CtTpDiPiForm::idNumberSpinnerChanged(int step) {
    ConfigData& config = Config();
    const record::FieldRule& rule = StationFields::ProgramNumber;
    if (step > 0 && config.ProgramNum() < rule.max) config.SetProgramNum(int16_t(config.ProgramNum() + 1));
    if (step < 0 && config.ProgramNum() > rule.min) config.SetProgramNum(int16_t(config.ProgramNum() - 1));
    idNumberEdit->setText(QString::asprintf("%03d", config.ProgramNum()));
    ShowPi();
}

void CtTpDiPiForm::readPi() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        ConfigData& config = Config();
        config.GetPiRds();
        SelectCountryFromStore();
        Select(coverageCombo, config.Coverage());
        idNumberEdit->setText(QString::asprintf("%03d", config.ProgramNum()));
        FillCountryList();
        ShowPi();
    });
}

void CtTpDiPiForm::readEcc() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        Config().GetEccRds();
        SelectCountryFromStore();
        eccEdit->setText(QString::fromStdString(IntToHex(Config().Ecc(), 1)));
    });
}

void CtTpDiPiForm::readLic() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        Config().GetLicRds();
        SelectLicFromStore();
    });
}

namespace {
void SendOnce(QWidget* window, void (ConfigData::*send)()) {
    RunCoderOperation(window, CoderOp::Send, [send] {
        DoEvents();
        (Config().*send)();
    });
}
void SendBurst(QWidget* window, void (ConfigData::*send)()) {
    RunCoderOperation(window, CoderOp::Burst, [send] {
        RunBurst(BurstPasses::BurstCount, 1, [send](int) { (Config().*send)(); }, ListOptions{true, true, 0.0});
    });
}
}  // namespace

void CtTpDiPiForm::sendPi() { SendOnce(this, &ConfigData::SetPiRds); }
void CtTpDiPiForm::sendEcc() { SendOnce(this, &ConfigData::SetEccRds); }
void CtTpDiPiForm::sendLic() { SendOnce(this, &ConfigData::SetLicRds); }
void CtTpDiPiForm::sendPiBurst() { SendBurst(this, &ConfigData::SetPiRds); }
void CtTpDiPiForm::sendEccBurst() { SendBurst(this, &ConfigData::SetEccRds); }
void CtTpDiPiForm::sendLicBurst() { SendBurst(this, &ConfigData::SetLicRds); }
