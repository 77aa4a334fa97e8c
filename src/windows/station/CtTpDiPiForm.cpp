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
    SSTab1 = new QTabWidget(this);
    top->addWidget(SSTab1);

    // ---- Clock Time
    auto* clock = new QWidget;
    auto* cg = new QGridLayout(clock);
    Calendar1 = new QCalendarWidget(clock);
    cg->addWidget(Calendar1, 0, 0, 6, 1);
    Text6 = LabelBox("HOUR-MINUTE", clock);
    Text1 = ReadOnlyBox(clock);
    FitToCharacters(Text1, 5, QLatin1Char('0'));  // hh:mm
    VScroll2 = new Spinner(clock);
    VScroll1 = new Spinner(clock);
    // The hour's spinner before the time, the minute's after it, each with its name.
    auto* hm = new QHBoxLayout;
    hm->setSpacing(2);
    hm->addWidget(SpinnerCaption("Hour", clock));
    hm->addWidget(VScroll2);
    hm->addWidget(Text1);
    hm->addWidget(VScroll1);
    hm->addWidget(SpinnerCaption("Min", clock));
    hm->addStretch();
    cg->addWidget(Text6, 0, 1);
    cg->addLayout(hm, 0, 2);
    Text10 = LabelBox("CT OFFSET", clock);
    Text9 = ReadOnlyBox(clock);
    FitToCharacters(Text9, 5, QLatin1Char('0'));  // +00.0
    VScroll6 = new Spinner(clock);
    cg->addWidget(Text10, 1, 1);
    cg->addLayout(BesideSpinner(Text9, VScroll6), 1, 2);
    Text11 = LabelBox("DATE PSN", clock);
    Text7 = new QLineEdit(clock);
    FitToCharacters(Text7, 3, QLatin1Char('0'));
    cg->addWidget(Text11, 2, 1);
    cg->addWidget(Text7, 2, 2);
    Text12 = LabelBox("HOUR PSN", clock);
    Text8 = new QLineEdit(clock);
    FitToCharacters(Text8, 3, QLatin1Char('0'));
    cg->addWidget(Text12, 3, 1);
    cg->addWidget(Text8, 3, 2);
    Command1 = new QPushButton("Read", clock);
    Command2 = new QPushButton("Send", clock);
    cg->addWidget(Command1, 4, 1);
    cg->addWidget(Command2, 4, 2);
    Logos[0] = new LogoSet(clock);
    cg->addWidget(Logos[0], 6, 0, 1, 3);
    SSTab1->addTab(clock, "Clock Time");

    // ---- PI-ECC-LIC
    auto* pi = new QWidget;
    auto* pg = new QGridLayout(pi);
    Text2 = LabelBox("Country Selection:", pi);
    CountryCombo = new QComboBox(pi);
    // Closed, the combos show the longest name whole.
    ShowEntriesWhole(CountryCombo);
    Text3 = LabelBox("Coverage area Section:", pi);
    CoverageCombo = new QComboBox(pi);
    for (const char* name : kCoverageNames) CoverageCombo->addItem(name);
    CoverageCombo->setCurrentIndex(-1);
    Text4 = LabelBox("ID Number:", pi);
    IDNumberText = ReadOnlyBox(pi);
    FitToCharacters(IDNumberText, 3, QLatin1Char('0'));
    VScroll3 = new Spinner(pi);
    QHBoxLayout* id = BesideSpinner(IDNumberText, VScroll3);
    CountryList = new QListWidget(pi);
    Text5 = LabelBox("Program Identifier Code:", pi);
    PiText = new QLineEdit(pi);
    FitToCharacters(PiText, 4);
    Text13 = LabelBox("Extended Country Code:", pi);
    EccText = ReadOnlyBox(pi);
    FitToCharacters(EccText, 2);
    Text14 = LabelBox("Language Idenfication Code:", pi);
    LicCombo = new QComboBox(pi);
    ShowEntriesWhole(LicCombo);
    ReadPiCommand = new QPushButton("Read PI", pi);
    SendPiCommand = new QPushButton("Send PI", pi);
    SendPiBurstCommand = new QPushButton("Send PI Burst", pi);
    ReadEccCommand = new QPushButton("Read ECC", pi);
    SendEccCommand = new QPushButton("Send ECC", pi);
    SendEccBurstCommand = new QPushButton("Send ECC Burst", pi);
    ReadLicCommand = new QPushButton("Read LIC", pi);
    SendLicCommand = new QPushButton("Send LIC", pi);
    SendLicBurstCommand = new QPushButton("Send LIC Burst", pi);
    pg->addWidget(Text2, 0, 0);
    pg->addWidget(CountryCombo, 0, 1);
    pg->addWidget(CountryList, 0, 2, 4, 1);
    pg->addWidget(Text3, 1, 0);
    pg->addWidget(CoverageCombo, 1, 1);
    pg->addWidget(Text4, 2, 0);
    pg->addLayout(id, 2, 1);
    pg->addWidget(Text5, 4, 0);
    pg->addWidget(PiText, 4, 1);
    pg->addWidget(Text13, 5, 0);
    pg->addWidget(EccText, 5, 1);
    pg->addWidget(Text14, 6, 0);
    pg->addWidget(LicCombo, 6, 1);
    auto* piButtons = new QGridLayout;
    QPushButton* buttons[3][3] = {{ReadPiCommand, SendPiCommand, SendPiBurstCommand},
                                  {ReadEccCommand, SendEccCommand, SendEccBurstCommand},
                                  {ReadLicCommand, SendLicCommand, SendLicBurstCommand}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) piButtons->addWidget(buttons[r][c], r, c);
    pg->addLayout(piButtons, 4, 2, 3, 1);
    Logos[1] = new LogoSet(pi);
    pg->addWidget(Logos[1], 7, 0, 1, 3);
    SSTab1->addTab(pi, "PI-ECC-LIC");

    // ---- Traffic Program - Decoder Identifier
    auto* tp = new QWidget;
    auto* tg = new QGridLayout(tp);
    Label1 = new QLabel("TRAFFIC PROGRAM", tp);
    tg->addWidget(Label1, 0, 0, 1, 2);
    const char* const captions[11] = {"",           "TRAFFIC PROGRAM", "MONO",        "STEREO",
                                      "ARTIFICIAL HEAD", "NO ARTIFICIAL HEAD", "COMPRESSED", "NO COMPRESSED",
                                      "STATIC PTY", "DYNAMIC PTY",     "NO TRAFFIC PROGRAM"};
    for (int i = 1; i <= 10; ++i) Check[i] = new QCheckBox(captions[i], tp);
    // Pairs side by side: first box (flag True) left, second box right.
    const int pairs[5][2] = {{1, 10}, {2, 3}, {4, 5}, {6, 7}, {8, 9}};
    for (int r = 0; r < 5; ++r) {
        tg->addWidget(Check[pairs[r][0]], r + 1, 0);
        tg->addWidget(Check[pairs[r][1]], r + 1, 1);
    }
    Command3 = new QPushButton("Read", tp);
    Command4 = new QPushButton("Send", tp);
    Command5 = new QPushButton("Send Burst", tp);
    auto* tb = new QHBoxLayout;
    tb->addWidget(Command3);
    tb->addWidget(Command4);
    tb->addWidget(Command5);
    tg->addLayout(tb, 6, 0, 1, 2);
    Logos[2] = new LogoSet(tp);
    tg->addWidget(Logos[2], 7, 0, 1, 2);
    SSTab1->addTab(tp, "Traffic Program - Decoder Identifier");

    // ---- events
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] {
        if (!settingCalendar_) Calendar1_DatePicked();
    });
    VScroll2->Change = [this](int step) { VScroll2_Change(step); };
    VScroll1->Change = [this](int step) { VScroll1_Change(step); };
    VScroll6->Change = [this](int step) { VScroll6_Change(step); };
    VScroll3->Change = [this](int step) { VScroll3_Change(step); };
    connect(Text7, &QLineEdit::textChanged, this, [this] { Text7_Change(); });
    connect(Text8, &QLineEdit::textChanged, this, [this] { Text8_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(CountryCombo, &QComboBox::currentIndexChanged, this, [this] { CountryCombo_Click(); });
    connect(CoverageCombo, &QComboBox::currentIndexChanged, this, [this] { CoverageCombo_Click(); });
    connect(LicCombo, &QComboBox::currentIndexChanged, this, [this] { LicCombo_Click(); });
    connect(ReadPiCommand, &QPushButton::clicked, this, [this] { ReadPiCommand_Click(); });
    connect(SendPiCommand, &QPushButton::clicked, this, [this] { SendPiCommand_Click(); });
    connect(SendPiBurstCommand, &QPushButton::clicked, this, [this] { SendPiBurstCommand_Click(); });
    connect(ReadEccCommand, &QPushButton::clicked, this, [this] { ReadEccCommand_Click(); });
    connect(SendEccCommand, &QPushButton::clicked, this, [this] { SendEccCommand_Click(); });
    connect(SendEccBurstCommand, &QPushButton::clicked, this, [this] { SendEccBurstCommand_Click(); });
    connect(ReadLicCommand, &QPushButton::clicked, this, [this] { ReadLicCommand_Click(); });
    connect(SendLicCommand, &QPushButton::clicked, this, [this] { SendLicCommand_Click(); });
    connect(SendLicBurstCommand, &QPushButton::clicked, this, [this] { SendLicBurstCommand_Click(); });
    for (int i = 1; i <= 10; ++i) connect(Check[i], &QCheckBox::toggled, this, [this, i] { Check_Click(i); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    for (QWidget* w : {static_cast<QWidget*>(Text9), static_cast<QWidget*>(CountryCombo),
                       static_cast<QWidget*>(CoverageCombo), static_cast<QWidget*>(LicCombo),
                       static_cast<QWidget*>(PiText)})
        w->installEventFilter(this);

    // A PI or an offset still being typed is checked and stored on closing as on leaving its
    // box; a refused PI keeps the window open.
    StoreOnClose(PiText, [this] { return PiText_LostFocus(); });
    StoreOnClose(Text9, [this] {
        Text9_LostFocus();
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
            if (watched == PiText) return PiText_KeyPress(key->text());
            if (watched == CountryCombo || watched == CoverageCombo || watched == LicCombo) {
                // No typing in the lists: a key that produces a character is refused.
                ThePlatform().dialogs->beep();
                return true;
            }
        }
    }
    if (IsLeaving(event) && !closing_ && focusDepth_ == 0) {
        ++focusDepth_;
        if (watched == Text9) Text9_LostFocus();
        if (watched == CountryCombo) CountryCombo_LostFocus();
        if (watched == CoverageCombo) CoverageCombo_LostFocus();
        if (watched == LicCombo) LicCombo_LostFocus();
        if (watched == PiText) PiText_LostFocus();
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
    Text1->setText(TwoDigits(state.CtHour) + ":" + TwoDigits(state.CtMinute));
    Text7->setText(TwoDigits(config.DatePsn()));
    Text8->setText(TwoDigits(config.HourPsn()));
    Text9->setText(OffsetText(config.CtOffset()));
    // The spinners come to rest: each change handler runs once without a step, which composes
    // the clock time from the calendar's date and the edited hour and minute.
    VScroll1_Change(0);
    VScroll2_Change(0);
    VScroll6_Change(0);

    // 5. PI-ECC-LIC.
    SelectCountryFromStore();
    Select(CoverageCombo, config.Coverage());
    FillCountryList();
    EccText->setText(QString::fromStdString(IntToHex(config.Ecc(), 1)));
    if (config.Lic() < LanguageCodes) SelectLicFromStore();
    VScroll3_Change(0);

    // 6. Traffic Program - Decoder Identifier.
    Check[1]->setChecked(config.Tp());
    ShowTpDi();

    // 7. Enabling by the link mode and the ECC and LIC enables.
    const bool s = config.Satellite(), e = config.EccEnable(), l = config.LicEnable();
    Command1->setEnabled(!s);
    Command3->setEnabled(!s);
    ReadPiCommand->setEnabled(!s);
    ReadEccCommand->setEnabled(!s && e);
    ReadLicCommand->setEnabled(!s && l);
    SendPiBurstCommand->setEnabled(s);
    Command5->setEnabled(s);
    SendEccBurstCommand->setEnabled(s && e);
    SendLicBurstCommand->setEnabled(s && l);
    SendEccCommand->setEnabled(e);
    EccText->setEnabled(e);
    SendLicCommand->setEnabled(l);
    LicCombo->setEnabled(l);

    // 9.
    ApplyLanguageTexts();
}

void CtTpDiPiForm::ApplyLanguageTexts() {
    ShowBrandLogos({Logos[0], Logos[1], Logos[2]});

    SetCaption(Text6, UI_TEXT(ClockHourMinKey));
    SetTip(Text1, UI_TEXT(ClockHourMinTip));
    SetCaption(Text10, UI_TEXT(ClockCTOffsetKey));
    SetTip(Text9, UI_TEXT(ClockCTOffsetTip));
    SetCaption(Text11, UI_TEXT(ClockDatePSNKey));
    SetTip(Text7, UI_TEXT(ClockDatePSNTip));
    SetCaption(Text12, UI_TEXT(ClockHourPSNKey));
    SetTip(Text8, UI_TEXT(ClockHourPSNTip));
    SetCaptionAndTip(Command2, UI_TEXT(ClockSendKey), UI_TEXT(ClockSendTip));
    SetCaptionAndTip(Command1, UI_TEXT(ClockReadKey), UI_TEXT(ClockReadTip));

    SetCaption(Text2, UI_TEXT(PiEccLicCountryKey));
    SetCaption(Text3, UI_TEXT(PiEccLicCoverageKey));
    SetCaption(Text4, UI_TEXT(PiEccLicIDNumberKey));
    SetTip(LicCombo, UI_TEXT(PiEccLicLICTip));
    SetTip(CountryCombo, UI_TEXT(PiEccLicCountryTip));
    SetTip(CoverageCombo, UI_TEXT(PiEccLicCoverageTip));
    SetTip(IDNumberText, UI_TEXT(PiEccLicIDNumberTip));
    SetTip(PiText, UI_TEXT(PiEccLicPITip));
    SetTip(EccText, UI_TEXT(PiEccLicECCTip));
    SetTip(CountryList, UI_TEXT(PiEccLicCountryListTip));
    SetCaptionAndTip(ReadPiCommand, UI_TEXT(PiEccLicReadPIKey), UI_TEXT(PiEccLicReadPITip));
    SetCaptionAndTip(SendPiCommand, UI_TEXT(PiEccLicSendPIKey), UI_TEXT(PiEccLicSendPITip));
    SetCaptionAndTip(SendPiBurstCommand, UI_TEXT(PiEccLicSendPIBurstKey), UI_TEXT(PiEccLicSendPIBurstTip));
    SetCaptionAndTip(ReadEccCommand, UI_TEXT(PiEccLicReadECCKey), UI_TEXT(PiEccLicReadECCTip));
    SetCaptionAndTip(SendEccCommand, UI_TEXT(PiEccLicSendECCKey), UI_TEXT(PiEccLicSendECCTip));
    SetCaptionAndTip(SendEccBurstCommand, UI_TEXT(PiEccLicSendECCBurstKey), UI_TEXT(PiEccLicSendECCBurstTip));
    SetCaptionAndTip(ReadLicCommand, UI_TEXT(PiEccLicReadLICKey), UI_TEXT(PiEccLicReadLICTip));
    SetCaptionAndTip(SendLicCommand, UI_TEXT(PiEccLicSendLICKey), UI_TEXT(PiEccLicSendLICTip));
    SetCaptionAndTip(SendLicBurstCommand, UI_TEXT(PiEccLicSendLICBurstKey), UI_TEXT(PiEccLicSendLICBurstTip));

    SetCaptionAndTip(Check[1], UI_TEXT(TpDiTrafficProgramKey), UI_TEXT(TpDiTrafficProgramTip));
    SetCaptionAndTip(Check[10], UI_TEXT(TpDiNoTrafficProgramKey), UI_TEXT(TpDiNoTrafficProgramTip));
    SetCaptionAndTip(Check[2], UI_TEXT(TpDiMonoKey), UI_TEXT(TpDiMonoTip));
    SetCaptionAndTip(Check[3], UI_TEXT(TpDiStereoKey), UI_TEXT(TpDiStereoTip));
    SetCaptionAndTip(Check[4], UI_TEXT(TpDiArtificialHeadKey), UI_TEXT(TpDiArtificialHeadTip));
    SetCaptionAndTip(Check[5], UI_TEXT(TpDiNoArtificialHeadKey), UI_TEXT(TpDiNoArtificialHeadTip));
    SetCaptionAndTip(Check[6], UI_TEXT(TpDiCompressedKey), UI_TEXT(TpDiCompressedTip));
    SetCaptionAndTip(Check[7], UI_TEXT(TpDiNoCompressedKey), UI_TEXT(TpDiNoCompressedTip));
    SetCaptionAndTip(Check[8], UI_TEXT(TpDiStaticPTYKey), UI_TEXT(TpDiStaticPTYTip));
    SetCaptionAndTip(Check[9], UI_TEXT(TpDiDynamicPTYKey), UI_TEXT(TpDiDynamicPTYTip));
    SetCaptionAndTip(Command3, UI_TEXT(TpDiReadKey), UI_TEXT(TpDiReadTip));
    SetCaptionAndTip(Command4, UI_TEXT(TpDiSendKey), UI_TEXT(TpDiSendTip));
    SetCaptionAndTip(Command5, UI_TEXT(TpDiSendBurstKey), UI_TEXT(TpDiSendBurstTip));
}

// ---------------------------------------------------------------- tables to controls

void CtTpDiPiForm::FillCountryCombo() {
    const CountryTables& t = TheCtTpDiPiState().Tables;
    // Filling would select the first entry (and store its country): fill quietly, choose none.
    QSignalBlocker quiet(CountryCombo);
    CountryCombo->clear();
    for (int p = 0; p < CountryRows; ++p)
        CountryCombo->addItem(FromAnsi(t.CountryTable[t.CountryOrder[p]].Name));
    CountryCombo->setCurrentIndex(-1);
}

void CtTpDiPiForm::FillLicCombo() {
    const CountryTables& t = TheCtTpDiPiState().Tables;
    QSignalBlocker quiet(LicCombo);
    LicCombo->clear();
    for (int p = 0; p < LanguageCodes; ++p) {
        const std::string& name = t.LanguageTable[t.LanguageOrder[p]];
        if (!name.empty()) LicCombo->addItem(FromAnsi(name));
    }
    LicCombo->setCurrentIndex(-1);
}

void CtTpDiPiForm::FillCountryList() {
    CountryList->clear();
    for (const std::string& name : TheCtTpDiPiState().Tables.SameCodeNames(Config().Country()))
        CountryList->addItem(FromAnsi(name));
}

void CtTpDiPiForm::SelectCountryFromStore() {
    const int position = TheCtTpDiPiState().Tables.ComboIndexOf(Config().Ecc(), Config().Country());
    if (position < 0) return;  // no key for this code: no lookup
    // Only shows the stored pair; every caller shows the PI, the ECC and the country list itself.
    // The choice handler must not run: showing a stored pair rewrites nothing.
    QSignalBlocker quiet(CountryCombo);
    Select(CountryCombo, position == NoEntry ? -1 : position);
}

void CtTpDiPiForm::SelectLicFromStore() {
    const uint8_t lic = Config().Lic();
    if (lic >= LanguageCodes) {
        LicCombo->setCurrentIndex(-1);
        return;
    }
    const int position = TheCtTpDiPiState().Tables.LanguageComboIndex[lic];
    Select(LicCombo, position < NamedLanguages ? position : -1);
}

// ---------------------------------------------------------------- Clock Time

void CtTpDiPiForm::ShowCalendarDate() {
    const DateTime& d = Config().DateValue();
    settingCalendar_ = true;
    Calendar1->setSelectedDate(QDate(d.year, d.month, d.day));
    settingCalendar_ = false;
}

void CtTpDiPiForm::ComposeClockTime() {
    const CtTpDiPiState& state = TheCtTpDiPiState();
    const QDate date = Calendar1->selectedDate();
    Config().SetDateValue(DateTime{date.year(), date.month(), date.day(), state.CtHour, state.CtMinute, 0});
}

void CtTpDiPiForm::ShowClockBoxes() {
    const CtTpDiPiState& state = TheCtTpDiPiState();
    Text1->setText(TwoDigits(state.CtHour) + ":" + TwoDigits(state.CtMinute));
}

void CtTpDiPiForm::Calendar1_DatePicked() { ComposeClockTime(); }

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

void CtTpDiPiForm::VScroll2_Change(int step) {
    StepAround(TheCtTpDiPiState().CtHour, 24, step);
    ShowClockBoxes();
    ComposeClockTime();
}

void CtTpDiPiForm::VScroll1_Change(int step) {
    StepAround(TheCtTpDiPiState().CtMinute, 60, step);
    ShowClockBoxes();
    ComposeClockTime();
}

void CtTpDiPiForm::VScroll6_Change(int step) {
    ConfigData& config = Config();
    if (step > 0 && config.CtOffset() < 24) config.SetCtOffset(int16_t(config.CtOffset() + 1));
    if (step < 0 && config.CtOffset() > -24) config.SetCtOffset(int16_t(config.CtOffset() - 1));
    // An offset from a hand-edited file beyond +-12 h comes back into range with the first step.
    config.SetCtOffset(std::clamp<int16_t>(config.CtOffset(), -24, 24));
    Text9->setText(OffsetText(config.CtOffset()));
}

void CtTpDiPiForm::Text9_LostFocus() {
    bool numeric = false;
    const double hours = Text9->text().trimmed().toDouble(&numeric);
    if (numeric && std::fabs(hours) <= 12)
        Config().SetCtOffset(int16_t(std::lround(hours * 2)));
    else
        Text9->setText(OffsetText(Config().CtOffset()));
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

void CtTpDiPiForm::Text7_Change() {
    PsnNumberChanged(Text7, Config().DatePsn(), Config().HourPsn(), &ConfigData::SetDatePsn);
}

void CtTpDiPiForm::Text8_Change() {
    PsnNumberChanged(Text8, Config().HourPsn(), Config().DatePsn(), &ConfigData::SetHourPsn);
}

void CtTpDiPiForm::Command1_Click() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        ConfigData& config = Config();
        config.GetCtRds();
        CtTpDiPiState& state = TheCtTpDiPiState();
        state.CtHour = int16_t(config.DateValue().hour);
        state.CtMinute = int16_t(config.DateValue().minute);
        ShowCalendarDate();
        ShowClockBoxes();
        Text7->setText(TwoDigits(config.DatePsn()));
        Text8->setText(TwoDigits(config.HourPsn()));
        Text9->setText(OffsetText(config.CtOffset()));
    });
}

void CtTpDiPiForm::Command2_Click() {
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
    PiText->setText(QString::fromStdString(IntToHex(pi, 4)));
}

void CtTpDiPiForm::CountryCombo_Click() {
    const int p = CountryCombo->currentIndex();
    if (p < 0) return;
    const CountryTables& t = TheCtTpDiPiState().Tables;
    const CountryRow& row = t.CountryTable[t.CountryOrder[p]];
    Config().SetCountry(row.Code);
    Config().SetEcc(row.Ecc);
    FillCountryList();
    ShowPi();
    EccText->setText(QString::fromStdString(IntToHex(Config().Ecc(), 1)));
}

void CtTpDiPiForm::CountryCombo_LostFocus() {
    // Where several countries share the stored code and ECC, the one the operator chose stays
    // shown: it already shows the stored pair.
    const int p = CountryCombo->currentIndex();
    if (p >= 0) {
        const CountryTables& t = TheCtTpDiPiState().Tables;
        const CountryRow& row = t.CountryTable[t.CountryOrder[p]];
        if (row.Code == Config().Country() && row.Ecc == Config().Ecc()) return;
    }
    SelectCountryFromStore();
}

void CtTpDiPiForm::CoverageCombo_Click() {
    const int index = CoverageCombo->currentIndex();
    if (index < 0) return;
    Config().SetCoverage(int16_t(index));
    ShowPi();
}

void CtTpDiPiForm::CoverageCombo_LostFocus() { Select(CoverageCombo, Config().Coverage()); }

void CtTpDiPiForm::LicCombo_Click() {
    const int p = LicCombo->currentIndex();
    if (p < 0) return;
    Config().SetLic(TheCtTpDiPiState().Tables.LanguageOrder[p]);
}

void CtTpDiPiForm::LicCombo_LostFocus() { SelectLicFromStore(); }

bool CtTpDiPiForm::PiText_KeyPress(const QString& text) {
    const QChar c = text.at(0);
    if (c == QChar(8)) return false;  // Backspace
    const QChar upper = (c >= 'a' && c <= 'f') ? c.toUpper() : c;
    const bool hex = (upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'F');
    if (hex && (PiText->text().size() < 4 || PiText->hasSelectedText())) {
        PiText->insert(QString(upper));
        return true;
    }
    ThePlatform().dialogs->beep();
    return true;
}

bool CtTpDiPiForm::PiText_LostFocus() {
    ReleaseRefusedEntry(PiText);
    const std::string text = ToAnsi(PiText->text());
    const int32_t value = text.size() == 4 ? HexToInt(text) : -1;
    // Wrong length, or (pasted) characters that are no hexadecimal digits.
    if (value < 0) {
        ThePlatform().dialogs->beep();
        HoldRefusedEntry(PiText);
        return false;
    }
    TheCtTpDiPiState().PiValue = value;
    PiText->setText(QString::fromStdString(IntToHex(value, 4)));
    if (PiText->text().startsWith('0')) {  // country code 0
        ThePlatform().dialogs->beep();
        HoldRefusedEntry(PiText);
        return false;
    }
    ConfigData& config = Config();
    config.SetProgramNum(int16_t(value % 256));
    config.SetCoverage(int16_t((value / 256) % 16));
    config.SetCountry(uint8_t(value / 4096));
    ShowPi();
    IDNumberText->setText(QString::asprintf("%03d", config.ProgramNum()));
    FillCountryList();
    SelectCountryFromStore();
    Select(CoverageCombo, config.Coverage());
    return true;
}

void CtTpDiPiForm::VScroll3_Change(int step) {
    ConfigData& config = Config();
    if (step > 0 && config.ProgramNum() < 255) config.SetProgramNum(int16_t(config.ProgramNum() + 1));
    if (step < 0 && config.ProgramNum() > 0) config.SetProgramNum(int16_t(config.ProgramNum() - 1));
    IDNumberText->setText(QString::asprintf("%03d", config.ProgramNum()));
    ShowPi();
}

void CtTpDiPiForm::ReadPiCommand_Click() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        ConfigData& config = Config();
        config.GetPiRds();
        SelectCountryFromStore();
        Select(CoverageCombo, config.Coverage());
        IDNumberText->setText(QString::asprintf("%03d", config.ProgramNum()));
        FillCountryList();
        ShowPi();
    });
}

void CtTpDiPiForm::ReadEccCommand_Click() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        Config().GetEccRds();
        SelectCountryFromStore();
        EccText->setText(QString::fromStdString(IntToHex(Config().Ecc(), 1)));
    });
}

void CtTpDiPiForm::ReadLicCommand_Click() {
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

void CtTpDiPiForm::SendPiCommand_Click() { SendOnce(this, &ConfigData::SetPiRds); }
void CtTpDiPiForm::SendEccCommand_Click() { SendOnce(this, &ConfigData::SetEccRds); }
void CtTpDiPiForm::SendLicCommand_Click() { SendOnce(this, &ConfigData::SetLicRds); }
void CtTpDiPiForm::SendPiBurstCommand_Click() { SendBurst(this, &ConfigData::SetPiRds); }
void CtTpDiPiForm::SendEccBurstCommand_Click() { SendBurst(this, &ConfigData::SetEccRds); }
void CtTpDiPiForm::SendLicBurstCommand_Click() { SendBurst(this, &ConfigData::SetLicRds); }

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

void CtTpDiPiForm::Check_Click(int box) {
    const PairBox pair = PairOf(box);
    const bool checked = Check[box]->isChecked();
    // A checked first box, or an unchecked second box, means the flag is True.
    const bool flag = pair.first ? checked : !checked;
    (Config().*pair.set)(flag);
    // The partner shows the opposite; setting it runs its own handler, which stores the same.
    Check[pair.partner]->setChecked(!checked);
}

void CtTpDiPiForm::ShowTpDi() {
    const ConfigData& config = Config();
    const std::pair<int, bool> boxes[] = {{1, config.Tp()},          {10, !config.Tp()},
                                          {2, config.Mono()},        {3, !config.Mono()},
                                          {4, config.ArtificialHead()}, {5, !config.ArtificialHead()},
                                          {6, config.Compressed()},  {7, !config.Compressed()},
                                          {8, config.StaticPty()},   {9, !config.StaticPty()}};
    for (auto [box, checked] : boxes) Check[box]->setChecked(checked);
}

void CtTpDiPiForm::Command3_Click() {
    RunCoderOperation(this, CoderOp::Read, [this] {
        Config().GetTpRds();
        Check[1]->setChecked(Config().Tp());
        Config().GetDiRds();
        ShowTpDi();
    });
}

void CtTpDiPiForm::Command4_Click() {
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

void CtTpDiPiForm::Command5_Click() {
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
