#include "windows/station/CtTpDiPiForm.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"
#include "platform/qt/QtDialogs.h"
#include "records/ConfigData.h"
#include "texts/LanguageData.h"
#include "windows/common/RefusedEntry.h"
#include "windows/common/CoderOperation.h"
#include "windows/common/ControlSizes.h"
#include "windows/common/Logos.h"
#include "windows/common/Spinner.h"
#include "windows/common/WindowTexts.h"
#include "windows/common/FeatureWindow.h"


namespace {

QPointer<CtTpDiPiForm> instance;

const char* const kCoverageNames[16] = {
    "Local",      "International", "National",   "Supra - Regional", "Regional 1",        "Regional 2",
    "Regional 3", "Regional 4",    "Regional 5", "Regional 6",       "Regional 7 + ARI",  "Regional 8 + ARI",
    "Regional 9 + ARI", "Regional 10 + ARI", "Regional 11 + ARI", "Regional 12 + ARI"};

ConfigData& Config() { return *TheConfigData; }

QString TwoDigits(int value) { return QString::asprintf("%02d", value); }

// The offset in hours, half hours as ".5": 2 -> "+01.0", -3 -> "-01.5".
QString OffsetText(int16_t halfHours) {
    const double hours = halfHours / 2.0;
    return QString::asprintf("%c%04.1f", hours < 0 ? '-' : '+', std::fabs(hours));
}

// Selects entry `index`, or none when the combo has no such entry.
void Select(QComboBox* combo, int index) {
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

bool IsLeaving(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    // Another window becoming active (a message box, a popup list) is not leaving the box.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QLabel* LabelBox(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The style's panel draws all four sides (a plain sunken panel's light sides vanish on the
    // window's background); the panel keeps the height of one line of text.
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(2);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// A small caption naming the spinner beside it.
QLabel* SpinnerCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

QLineEdit* ReadOnlyBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

}  // namespace

CtTpDiPiState& TheCtTpDiPiState() { return KeptState<CtTpDiPiState>(); }

CtTpDiPiForm* CtTpDiPiForm::Current() { return instance.data(); }

CtTpDiPiForm::CtTpDiPiForm() {
    setObjectName("CtTpDiPiForm");
    setWindowTitle(" Clock Time - Traffic Program - Decoder Identifier - Program Identifier");
    auto* top = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    top->addWidget(tabWidget);

    // ---- Clock Time
    auto* clock = new QWidget;
    auto* cg = new QGridLayout(clock);
    calendar = new QCalendarWidget(clock);
    cg->addWidget(calendar, 0, 0, 6, 1);
    clockLabel = LabelBox("HOUR-MINUTE", clock);
    clockEdit = ReadOnlyBox(clock);
    FitToCharacters(clockEdit, 5, QLatin1Char('0'));  // hh:mm
    hourSpinner = new Spinner(clock);
    minuteSpinner = new Spinner(clock);
    // The hour's spinner before the time, the minute's after it, each with its name.
    auto* hm = new QHBoxLayout;
    hm->setSpacing(2);
    hm->addWidget(SpinnerCaption("Hour", clock));
    hm->addWidget(hourSpinner);
    hm->addWidget(clockEdit);
    hm->addWidget(minuteSpinner);
    hm->addWidget(SpinnerCaption("Min", clock));
    hm->addStretch();
    cg->addWidget(clockLabel, 0, 1);
    cg->addLayout(hm, 0, 2);
    ctOffsetLabel = LabelBox("CT OFFSET", clock);
    ctOffsetEdit = ReadOnlyBox(clock);
    FitToCharacters(ctOffsetEdit, 5, QLatin1Char('0'));  // +00.0
    ctOffsetSpinner = new Spinner(clock);
    cg->addWidget(ctOffsetLabel, 1, 1);
    cg->addLayout(BesideSpinner(ctOffsetEdit, ctOffsetSpinner), 1, 2);
    datePsnLabel = LabelBox("DATE PSN", clock);
    datePsnEdit = new QLineEdit(clock);
    FitToCharacters(datePsnEdit, 3, QLatin1Char('0'));
    cg->addWidget(datePsnLabel, 2, 1);
    cg->addWidget(datePsnEdit, 2, 2);
    hourPsnLabel = LabelBox("HOUR PSN", clock);
    hourPsnEdit = new QLineEdit(clock);
    FitToCharacters(hourPsnEdit, 3, QLatin1Char('0'));
    cg->addWidget(hourPsnLabel, 3, 1);
    cg->addWidget(hourPsnEdit, 3, 2);
    clockReadButton = new QPushButton("Read", clock);
    clockSendButton = new QPushButton("Send", clock);
    cg->addWidget(clockReadButton, 4, 1);
    cg->addWidget(clockSendButton, 4, 2);
    Logos[0] = new LogoSet(clock);
    cg->addWidget(Logos[0], 6, 0, 1, 3);
    tabWidget->addTab(clock, "Clock Time");

    // ---- PI-ECC-LIC
    auto* pi = new QWidget;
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
    tabWidget->addTab(pi, "PI-ECC-LIC");

    // ---- Traffic Program - Decoder Identifier
    auto* tp = new QWidget;
    auto* tg = new QGridLayout(tp);
    trafficProgramLabel = new QLabel("TRAFFIC PROGRAM", tp);
    tg->addWidget(trafficProgramLabel, 0, 0, 1, 2);
    const char* const captions[11] = {"",           "TRAFFIC PROGRAM", "MONO",        "STEREO",
                                      "ARTIFICIAL HEAD", "NO ARTIFICIAL HEAD", "COMPRESSED", "NO COMPRESSED",
                                      "STATIC PTY", "DYNAMIC PTY",     "NO TRAFFIC PROGRAM"};
    for (int i = 1; i <= 10; ++i) tpDiChecks[i] = new QCheckBox(captions[i], tp);
    // Pairs side by side: first box (flag True) left, second box right.
    const int pairs[5][2] = {{1, 10}, {2, 3}, {4, 5}, {6, 7}, {8, 9}};
    for (int r = 0; r < 5; ++r) {
        tg->addWidget(tpDiChecks[pairs[r][0]], r + 1, 0);
        tg->addWidget(tpDiChecks[pairs[r][1]], r + 1, 1);
    }
    tpDiReadButton = new QPushButton("Read", tp);
    tpDiSendButton = new QPushButton("Send", tp);
    tpDiSendBurstButton = new QPushButton("Send Burst", tp);
    auto* tb = new QHBoxLayout;
    tb->addWidget(tpDiReadButton);
    tb->addWidget(tpDiSendButton);
    tb->addWidget(tpDiSendBurstButton);
    tg->addLayout(tb, 6, 0, 1, 2);
    Logos[2] = new LogoSet(tp);
    tg->addWidget(Logos[2], 7, 0, 1, 2);
    tabWidget->addTab(tp, "Traffic Program - Decoder Identifier");

    // ---- events
    connect(calendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (!settingCalendar_) calendarDatePicked();
    });
    hourSpinner->Change = [this](int step) { hourSpinnerChanged(step); };
    minuteSpinner->Change = [this](int step) { minuteSpinnerChanged(step); };
    ctOffsetSpinner->Change = [this](int step) { ctOffsetSpinnerChanged(step); };
    idNumberSpinner->Change = [this](int step) { idNumberSpinnerChanged(step); };
    connect(datePsnEdit, &QLineEdit::textChanged, this, [this] { datePsnEditChanged(); });
    connect(hourPsnEdit, &QLineEdit::textChanged, this, [this] { hourPsnEditChanged(); });
    connect(clockReadButton, &QPushButton::clicked, this, [this] { readClock(); });
    connect(clockSendButton, &QPushButton::clicked, this, [this] { sendClock(); });
    connect(countryCombo, &QComboBox::currentIndexChanged, this, [this] { countryComboClicked(); });
    connect(coverageCombo, &QComboBox::currentIndexChanged, this, [this] { coverageComboClicked(); });
    connect(licCombo, &QComboBox::currentIndexChanged, this, [this] { licComboClicked(); });
    connect(piReadButton, &QPushButton::clicked, this, [this] { readPi(); });
    connect(piSendButton, &QPushButton::clicked, this, [this] { sendPi(); });
    connect(piSendBurstButton, &QPushButton::clicked, this, [this] { sendPiBurst(); });
    connect(eccReadButton, &QPushButton::clicked, this, [this] { readEcc(); });
    connect(eccSendButton, &QPushButton::clicked, this, [this] { sendEcc(); });
    connect(eccSendBurstButton, &QPushButton::clicked, this, [this] { sendEccBurst(); });
    connect(licReadButton, &QPushButton::clicked, this, [this] { readLic(); });
    connect(licSendButton, &QPushButton::clicked, this, [this] { sendLic(); });
    connect(licSendBurstButton, &QPushButton::clicked, this, [this] { sendLicBurst(); });
    for (int i = 1; i <= 10; ++i) connect(tpDiChecks[i], &QCheckBox::toggled, this, [this, i] { tpDiCheckClicked(i); });
    connect(tpDiReadButton, &QPushButton::clicked, this, [this] { readTpDi(); });
    connect(tpDiSendButton, &QPushButton::clicked, this, [this] { sendTpDi(); });
    connect(tpDiSendBurstButton, &QPushButton::clicked, this, [this] { sendTpDiBurst(); });
    for (QWidget* w : {static_cast<QWidget*>(ctOffsetEdit), static_cast<QWidget*>(countryCombo),
                       static_cast<QWidget*>(coverageCombo), static_cast<QWidget*>(licCombo),
                       static_cast<QWidget*>(piEdit)})
        w->installEventFilter(this);

    // A PI or an offset still being typed is checked and stored on closing as on leaving its
    // box; a refused PI keeps the window open.
    StoreOnClose(piEdit, [this] { return piEditLostFocus(); });
    StoreOnClose(ctOffsetEdit, [this] {
        ctOffsetEditLostFocus();
        return true;
    });
    Form_Unload = [this] { closing_ = true; };
}

bool CtTpDiPiForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves on and Delete edits; neither counts as a typed character.
        const bool navigation =
            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete;
        if (!navigation && !key->text().isEmpty()) {
            if (watched == piEdit) return piEditKeyPress(key->text());
            if (watched == countryCombo || watched == coverageCombo || watched == licCombo) {
                // No typing in the lists: a key that produces a character is refused.
                ThePlatform().dialogs->beep();
                return true;
            }
        }
    }
    if (IsLeaving(event) && !closing_ && focusDepth_ == 0) {
        ++focusDepth_;
        if (watched == ctOffsetEdit) ctOffsetEditLostFocus();
        if (watched == countryCombo) countryComboLostFocus();
        if (watched == coverageCombo) coverageComboLostFocus();
        if (watched == licCombo) licComboLostFocus();
        if (watched == piEdit) piEditLostFocus();
        --focusDepth_;
    }
    return FeatureWindow::eventFilter(watched, event);
}

void OpenCtTpDiPiForm() { OpenFeatureWindow(instance); }

// ---------------------------------------------------------------- opening

void CtTpDiPiForm::Form_Load() {
    CtTpDiPiState& state = TheCtTpDiPiState();
    ConfigData& config = Config();
    // 1. The window shows itself; 8. the main window is disabled.
    ShowOverMainWindow();

    // 2. First opening of the run: today's date, the PC's hour and minute, the tables.
    if (!state.TablesBuilt) {
        DateTime today = ThePlatform().clock->now();
        state.CtHour = int16_t(today.hour);
        state.CtMinute = int16_t(today.minute);
        today.hour = today.minute = today.second = 0;
        config.SetDateValue(today);
        state.Tables.LoadCountryTables();
        state.TablesBuilt = true;
    }

    // 3.
    FillCountryCombo();
    FillLicCombo();

    // 4. Clock Time.
    ShowCalendarDate();
    clockEdit->setText(TwoDigits(state.CtHour) + ":" + TwoDigits(state.CtMinute));
    datePsnEdit->setText(TwoDigits(config.DatePsn()));
    hourPsnEdit->setText(TwoDigits(config.HourPsn()));
    ctOffsetEdit->setText(OffsetText(config.CtOffset()));
    // The spinners come to rest: each change handler runs once without a step, which composes
    // the clock time from the calendar's date and the edited hour and minute.
    minuteSpinnerChanged(0);
    hourSpinnerChanged(0);
    ctOffsetSpinnerChanged(0);

    // 5. PI-ECC-LIC.
    SelectCountryFromStore();
    Select(coverageCombo, config.Coverage());
    FillCountryList();
    eccEdit->setText(QString::fromStdString(IntToHex(config.Ecc(), 1)));
    if (config.Lic() < LanguageCodes) SelectLicFromStore();
    idNumberSpinnerChanged(0);

    // 6. Traffic Program - Decoder Identifier.
    tpDiChecks[1]->setChecked(config.Tp());
    ShowTpDi();

    // 7. Enabling by the link mode and the ECC and LIC enables.
    const bool s = config.Satellite(), e = config.EccEnable(), l = config.LicEnable();
    clockReadButton->setEnabled(!s);
    tpDiReadButton->setEnabled(!s);
    piReadButton->setEnabled(!s);
    eccReadButton->setEnabled(!s && e);
    licReadButton->setEnabled(!s && l);
    piSendBurstButton->setEnabled(s);
    tpDiSendBurstButton->setEnabled(s);
    eccSendBurstButton->setEnabled(s && e);
    licSendBurstButton->setEnabled(s && l);
    eccSendButton->setEnabled(e);
    eccEdit->setEnabled(e);
    licSendButton->setEnabled(l);
    licCombo->setEnabled(l);

    // 9.
    ApplyLanguageTexts();
}

void CtTpDiPiForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos[0], Logos[1], Logos[2]});

    SetCaption(clockLabel, UI_TEXT(ClockHourMinKey));
    SetTip(clockEdit, UI_TEXT(ClockHourMinTip));
    SetCaption(ctOffsetLabel, UI_TEXT(ClockCTOffsetKey));
    SetTip(ctOffsetEdit, UI_TEXT(ClockCTOffsetTip));
    SetCaption(datePsnLabel, UI_TEXT(ClockDatePSNKey));
    SetTip(datePsnEdit, UI_TEXT(ClockDatePSNTip));
    SetCaption(hourPsnLabel, UI_TEXT(ClockHourPSNKey));
    SetTip(hourPsnEdit, UI_TEXT(ClockHourPSNTip));
    SetCaptionAndTip(clockSendButton, UI_TEXT(ClockSendKey), UI_TEXT(ClockSendTip));
    SetCaptionAndTip(clockReadButton, UI_TEXT(ClockReadKey), UI_TEXT(ClockReadTip));

    SetCaption(countryLabel, UI_TEXT(PiEccLicCountryKey));
    SetCaption(coverageLabel, UI_TEXT(PiEccLicCoverageKey));
    SetCaption(idNumberLabel, UI_TEXT(PiEccLicIDNumberKey));
    SetTip(licCombo, UI_TEXT(PiEccLicLICTip));
    SetTip(countryCombo, UI_TEXT(PiEccLicCountryTip));
    SetTip(coverageCombo, UI_TEXT(PiEccLicCoverageTip));
    SetTip(idNumberEdit, UI_TEXT(PiEccLicIDNumberTip));
    SetTip(piEdit, UI_TEXT(PiEccLicPITip));
    SetTip(eccEdit, UI_TEXT(PiEccLicECCTip));
    SetTip(countryList, UI_TEXT(PiEccLicCountryListTip));
    SetCaptionAndTip(piReadButton, UI_TEXT(PiEccLicReadPIKey), UI_TEXT(PiEccLicReadPITip));
    SetCaptionAndTip(piSendButton, UI_TEXT(PiEccLicSendPIKey), UI_TEXT(PiEccLicSendPITip));
    SetCaptionAndTip(piSendBurstButton, UI_TEXT(PiEccLicSendPIBurstKey), UI_TEXT(PiEccLicSendPIBurstTip));
    SetCaptionAndTip(eccReadButton, UI_TEXT(PiEccLicReadECCKey), UI_TEXT(PiEccLicReadECCTip));
    SetCaptionAndTip(eccSendButton, UI_TEXT(PiEccLicSendECCKey), UI_TEXT(PiEccLicSendECCTip));
    SetCaptionAndTip(eccSendBurstButton, UI_TEXT(PiEccLicSendECCBurstKey), UI_TEXT(PiEccLicSendECCBurstTip));
    SetCaptionAndTip(licReadButton, UI_TEXT(PiEccLicReadLICKey), UI_TEXT(PiEccLicReadLICTip));
    SetCaptionAndTip(licSendButton, UI_TEXT(PiEccLicSendLICKey), UI_TEXT(PiEccLicSendLICTip));
    SetCaptionAndTip(licSendBurstButton, UI_TEXT(PiEccLicSendLICBurstKey), UI_TEXT(PiEccLicSendLICBurstTip));

    SetCaptionAndTip(tpDiChecks[1], UI_TEXT(TpDiTrafficProgramKey), UI_TEXT(TpDiTrafficProgramTip));
    SetCaptionAndTip(tpDiChecks[10], UI_TEXT(TpDiNoTrafficProgramKey), UI_TEXT(TpDiNoTrafficProgramTip));
    SetCaptionAndTip(tpDiChecks[2], UI_TEXT(TpDiMonoKey), UI_TEXT(TpDiMonoTip));
    SetCaptionAndTip(tpDiChecks[3], UI_TEXT(TpDiStereoKey), UI_TEXT(TpDiStereoTip));
    SetCaptionAndTip(tpDiChecks[4], UI_TEXT(TpDiArtificialHeadKey), UI_TEXT(TpDiArtificialHeadTip));
    SetCaptionAndTip(tpDiChecks[5], UI_TEXT(TpDiNoArtificialHeadKey), UI_TEXT(TpDiNoArtificialHeadTip));
    SetCaptionAndTip(tpDiChecks[6], UI_TEXT(TpDiCompressedKey), UI_TEXT(TpDiCompressedTip));
    SetCaptionAndTip(tpDiChecks[7], UI_TEXT(TpDiNoCompressedKey), UI_TEXT(TpDiNoCompressedTip));
    SetCaptionAndTip(tpDiChecks[8], UI_TEXT(TpDiStaticPTYKey), UI_TEXT(TpDiStaticPTYTip));
    SetCaptionAndTip(tpDiChecks[9], UI_TEXT(TpDiDynamicPTYKey), UI_TEXT(TpDiDynamicPTYTip));
    SetCaptionAndTip(tpDiReadButton, UI_TEXT(TpDiReadKey), UI_TEXT(TpDiReadTip));
    SetCaptionAndTip(tpDiSendButton, UI_TEXT(TpDiSendKey), UI_TEXT(TpDiSendTip));
    SetCaptionAndTip(tpDiSendBurstButton, UI_TEXT(TpDiSendBurstKey), UI_TEXT(TpDiSendBurstTip));
}

// ---------------------------------------------------------------- tables to controls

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

// ---------------------------------------------------------------- Clock Time

void CtTpDiPiForm::ShowCalendarDate() {
    const DateTime& d = Config().DateValue();
    settingCalendar_ = true;
    calendar->setSelectedDate(QDate(d.year, d.month, d.day));
    settingCalendar_ = false;
}

void CtTpDiPiForm::ComposeClockTime() {
    const CtTpDiPiState& state = TheCtTpDiPiState();
    const QDate date = calendar->selectedDate();
    Config().SetDateValue(DateTime{date.year(), date.month(), date.day(), state.CtHour, state.CtMinute, 0});
}

void CtTpDiPiForm::ShowClockBoxes() {
    const CtTpDiPiState& state = TheCtTpDiPiState();
    clockEdit->setText(TwoDigits(state.CtHour) + ":" + TwoDigits(state.CtMinute));
}

void CtTpDiPiForm::calendarDatePicked() { ComposeClockTime(); }

namespace {
// One step of the hour or the minute, wrapping both ways (0 down to modulus - 1, and back up).
void StepAround(int16_t& value, int modulus, int step) {
    if (step > 0) value = int16_t((value + 1) % modulus);
    if (step < 0) {
        value = int16_t((value - 1) % modulus);
        if (value < 0) value = int16_t(value + modulus);
    }
}
}  // namespace

void CtTpDiPiForm::hourSpinnerChanged(int step) {
    StepAround(TheCtTpDiPiState().CtHour, 24, step);
    ShowClockBoxes();
    ComposeClockTime();
}

void CtTpDiPiForm::minuteSpinnerChanged(int step) {
    StepAround(TheCtTpDiPiState().CtMinute, 60, step);
    ShowClockBoxes();
    ComposeClockTime();
}

void CtTpDiPiForm::ctOffsetSpinnerChanged(int step) {
    ConfigData& config = Config();
    if (step > 0 && config.CtOffset() < 24) config.SetCtOffset(int16_t(config.CtOffset() + 1));
    if (step < 0 && config.CtOffset() > -24) config.SetCtOffset(int16_t(config.CtOffset() - 1));
    // An offset from a hand-edited file beyond +-12 h comes back into range with the first step.
    config.SetCtOffset(std::clamp<int16_t>(config.CtOffset(), -24, 24));
    ctOffsetEdit->setText(OffsetText(config.CtOffset()));
}

void CtTpDiPiForm::ctOffsetEditLostFocus() {
    bool numeric = false;
    const double hours = ctOffsetEdit->text().trimmed().toDouble(&numeric);
    if (numeric && std::fabs(hours) <= 12)
        Config().SetCtOffset(int16_t(std::lround(hours * 2)));
    else
        ctOffsetEdit->setText(OffsetText(Config().CtOffset()));
}

namespace {
// A PSN number box: a whole number 0..99 that differs from the other box's number is stored;
// anything else puts the stored number back, silently.
void PsnNumberChanged(QLineEdit* box, int16_t stored, int16_t other, void (ConfigData::*store)(int16_t)) {
    const std::string text = ToAnsi(box->text());
    if (IsInteger(text)) {
        // The number the check accepted, also when written with a sign, blanks or an exponent.
        const long value = std::lround(std::strtod(text.c_str(), nullptr));
        if (value >= 0 && value <= 99 && value != other) {
            (Config().*store)(int16_t(value));
            return;
        }
    }
    box->setText(TwoDigits(stored));
}
}  // namespace

void CtTpDiPiForm::datePsnEditChanged() {
    PsnNumberChanged(datePsnEdit, Config().DatePsn(), Config().HourPsn(), &ConfigData::SetDatePsn);
}

void CtTpDiPiForm::hourPsnEditChanged() {
    PsnNumberChanged(hourPsnEdit, Config().HourPsn(), Config().DatePsn(), &ConfigData::SetHourPsn);
}

void CtTpDiPiForm::readClock() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        ConfigData& config = Config();
        config.GetCtRds();
        CtTpDiPiState& state = TheCtTpDiPiState();
        state.CtHour = int16_t(config.DateValue().hour);
        state.CtMinute = int16_t(config.DateValue().minute);
        ShowCalendarDate();
        ShowClockBoxes();
        datePsnEdit->setText(TwoDigits(config.DatePsn()));
        hourPsnEdit->setText(TwoDigits(config.HourPsn()));
        ctOffsetEdit->setText(OffsetText(config.CtOffset()));
    });
}

void CtTpDiPiForm::sendClock() {
    const bool ran = RunCoderOperation(this, CoderOp::Send, [this] {
        ConfigData& config = Config();
        config.SetDayOfWeek(int16_t(config.DateValue().dayOfWeek()));
        config.SetCtRds();
        ShowCalendarDate();
    });
    // Also after a send refused in Satellite mode.
    if (!ran) ShowCalendarDate();
}

// ---------------------------------------------------------------- PI-ECC-LIC

void CtTpDiPiForm::ShowPi() {
    const ConfigData& config = Config();
    int32_t& pi = TheCtTpDiPiState().PiValue;
    pi = int32_t(config.Country()) * 4096 + int32_t(config.Coverage()) * 256 + int32_t(config.ProgramNum());
    piEdit->setText(QString::fromStdString(IntToHex(pi, 4)));
}

void CtTpDiPiForm::countryComboClicked() {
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

void CtTpDiPiForm::coverageComboClicked() {
    const int index = coverageCombo->currentIndex();
    if (index < 0) return;
    Config().SetCoverage(int16_t(index));
    ShowPi();
}

void CtTpDiPiForm::coverageComboLostFocus() { Select(coverageCombo, Config().Coverage()); }

void CtTpDiPiForm::licComboClicked() {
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
    if (hex && (piEdit->text().size() < 4 || piEdit->hasSelectedText())) {
        piEdit->insert(QString(upper));
        return true;
    }
    ThePlatform().dialogs->beep();
    return true;
}

bool CtTpDiPiForm::piEditLostFocus() {
    ReleaseRefusedEntry(piEdit);
    const std::string text = ToAnsi(piEdit->text());
    const int32_t value = text.size() == 4 ? HexToInt(text) : -1;
    // Wrong length, or (pasted) characters that are no hexadecimal digits.
    if (value < 0) {
        ThePlatform().dialogs->beep();
        HoldRefusedEntry(piEdit);
        return false;
    }
    TheCtTpDiPiState().PiValue = value;
    piEdit->setText(QString::fromStdString(IntToHex(value, 4)));
    if (piEdit->text().startsWith('0')) {  // country code 0
        ThePlatform().dialogs->beep();
        HoldRefusedEntry(piEdit);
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
    if (step > 0 && config.ProgramNum() < 255) config.SetProgramNum(int16_t(config.ProgramNum() + 1));
    if (step < 0 && config.ProgramNum() > 0) config.SetProgramNum(int16_t(config.ProgramNum() - 1));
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

// ---------------------------------------------------------------- TP and DI

namespace {
// Box -> its partner, whether it is the first (flag True) box, and the flag's setter.
struct PairBox {
    int partner;
    bool first;
    void (ConfigData::*set)(bool);
};
PairBox PairOf(int box) {
    switch (box) {
        case 1: return {10, true, &ConfigData::SetTp};
        case 10: return {1, false, &ConfigData::SetTp};
        case 2: return {3, true, &ConfigData::SetMono};
        case 3: return {2, false, &ConfigData::SetMono};
        case 4: return {5, true, &ConfigData::SetArtificialHead};
        case 5: return {4, false, &ConfigData::SetArtificialHead};
        case 6: return {7, true, &ConfigData::SetCompressed};
        case 7: return {6, false, &ConfigData::SetCompressed};
        case 8: return {9, true, &ConfigData::SetStaticPty};
        default: return {8, false, &ConfigData::SetStaticPty};
    }
}
}  // namespace

void CtTpDiPiForm::tpDiCheckClicked(int box) {
    const PairBox pair = PairOf(box);
    const bool checked = tpDiChecks[box]->isChecked();
    // A checked first box, or an unchecked second box, means the flag is True.
    const bool flag = pair.first ? checked : !checked;
    (Config().*pair.set)(flag);
    // The partner shows the opposite; setting it runs its own handler, which stores the same.
    tpDiChecks[pair.partner]->setChecked(!checked);
}

void CtTpDiPiForm::ShowTpDi() {
    const ConfigData& config = Config();
    const std::pair<int, bool> boxes[] = {{1, config.Tp()},          {10, !config.Tp()},
                                          {2, config.Mono()},        {3, !config.Mono()},
                                          {4, config.ArtificialHead()}, {5, !config.ArtificialHead()},
                                          {6, config.Compressed()},  {7, !config.Compressed()},
                                          {8, config.StaticPty()},   {9, !config.StaticPty()}};
    for (auto [box, checked] : boxes) tpDiChecks[box]->setChecked(checked);
}

void CtTpDiPiForm::readTpDi() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        Config().GetTpRds();
        tpDiChecks[1]->setChecked(Config().Tp());
        Config().GetDiRds();
        ShowTpDi();
    });
}

void CtTpDiPiForm::sendTpDi() {
    RunCoderOperation(this, CoderOp::Send, [] {
        LastError = 0;
        SendTp(Config().Tp());
        DoEvents();
        if (LastError == 0) {
            Config().SetDiRds();
            DoEvents();
        }
    });
}

void CtTpDiPiForm::sendTpDiBurst() {
    RunCoderOperation(this, CoderOp::Burst, [] {
        // TP Burst + 1 times, then DI once when every TP pass went out.
        const bool allSent = RunBurst(BurstPasses::BurstCountPlusOne, 1, [](int) { SendTp(Config().Tp()); },
                                      ListOptions{true, true, 0.0});
        if (allSent) {
            Config().SetDiRds();
            DoEvents();
        }
    });
}
