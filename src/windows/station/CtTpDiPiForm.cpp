// The frame of the identification and clock window: builds the three tabs, routes the key and
// leave events of the boxes that check their entries, opens (fills every tab from the settings
// object), stores on closing and applies the texts of the current language.
#include "windows/station/CtTpDiPiForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "link/Utility.h"
#include "platform/Platform.h"
#include "records/ConfigData.h"
#include "windows/common/ControlEvents.h"
#include "windows/common/FeatureWindow.h"
#include "windows/common/Logos.h"
#include "windows/common/TabControls.h"
#include "windows/common/WindowTexts.h"
#include "windows/station/CtTpDiPiTabSupport.h"

using namespace ctwin;

namespace {

QPointer<CtTpDiPiForm> instance;

bool IsLeaving(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    // Another window becoming active (a message box, a popup list) is not leaving the box.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

CtTpDiPiState& TheCtTpDiPiState() { return KeptState<CtTpDiPiState>(); }

CtTpDiPiForm* CtTpDiPiForm::Current() { return instance.data(); }

CtTpDiPiForm::CtTpDiPiForm() {
    setObjectName("CtTpDiPiForm");
    setWindowTitle(" Clock Time - Traffic Program - Decoder Identifier - Program Identifier");
    auto* top = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    SwitchTabsByKeyboard(tabWidget);
    top->addWidget(tabWidget);
    // Each page is filled before it joins the tab widget.
    auto* clock = new QWidget;
    buildClockTab(clock);
    tabWidget->addTab(clock, "Clock Time");
    auto* pi = new QWidget;
    buildPiEccLicTab(pi);
    tabWidget->addTab(pi, "PI-ECC-LIC");
    auto* tp = new QWidget;
    buildTpDiTab(tp);
    tabWidget->addTab(tp, "Traffic Program - Decoder Identifier");

    // The boxes that check what is typed into them, and the lists that refuse typing.
    for (QWidget* w : {static_cast<QWidget*>(ctOffsetEdit), static_cast<QWidget*>(countryCombo),
                       static_cast<QWidget*>(coverageCombo), static_cast<QWidget*>(licCombo)})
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
        // Tab, Return, Escape and the arrows move on, Delete and the editing shortcuts (Ctrl+A,
        // Ctrl+C, ...) edit; none is a typed character.
        const bool navigation = IsNavigationKey(key) || key->key() == Qt::Key_Delete || IsEditingShortcut(key);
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
    ShowStoredValue(datePsnEdit, TwoDigits(config.DatePsn()));
    ShowStoredValue(hourPsnEdit, TwoDigits(config.HourPsn()));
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

