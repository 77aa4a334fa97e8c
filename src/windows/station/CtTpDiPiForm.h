#pragma once
// The identification and clock window: clock time (CT) with its offset and the numbers of the
// service-name strings that carry date and hour; programme identification (PI) by country,
// coverage area and programme number or typed in hexadecimal, the extended country code (ECC)
// and the language (LIC); the traffic programme flag (TP) and the decoder identification flags
// (DI). Every value lives in TheConfigData and is stored as soon as the operator changes it.
#include <array>
#include <cstdint>

#include "windows/common/FeatureWindow.h"
#include "windows/station/CountryTables.h"

class LogoSet;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class Spinner;

// What the window keeps for the whole run, across closings.
struct CtTpDiPiState {
    bool TablesBuilt = false;
    int16_t CtHour = 0;    // hour of the clock time being edited, 0..23
    int16_t CtMinute = 0;  // minute, 0..59
    int32_t PiValue = 0;   // the PI last shown in the PI box
    CountryTables Tables;
};
CtTpDiPiState& TheCtTpDiPiState();

class CtTpDiPiForm : public FeatureWindow {
    Q_OBJECT
public:
    CtTpDiPiForm();

    // The opening: fills the three tabs from the settings object, enables the buttons by the link
    // mode and the ECC and LIC enables, disables the main window and applies the texts.
    void Form_Load();

    // The open window, if any.
    static CtTpDiPiForm* Current();

    QTabWidget* tabWidget;

    // Clock Time
    QCalendarWidget* calendar;
    QLineEdit* clockEdit;  // hh:mm, read-only
    Spinner* hourSpinner;  // hour
    Spinner* minuteSpinner;  // minute
    QLineEdit* ctOffsetEdit;   // offset in hours, read-only
    Spinner* ctOffsetSpinner;
    QLineEdit* datePsnEdit;  // Date PSN
    QLineEdit* hourPsnEdit;  // Hour PSN
    QPushButton* clockReadButton;  // Read
    QPushButton* clockSendButton;  // Send
    QLabel *clockLabel, *ctOffsetLabel, *datePsnLabel, *hourPsnLabel;

    // PI-ECC-LIC
    QComboBox* countryCombo;
    QComboBox* coverageCombo;
    QComboBox* licCombo;
    QListWidget* countryList;
    QLineEdit* piEdit;
    QLineEdit* idNumberEdit;  // read-only
    Spinner* idNumberSpinner;
    QLineEdit* eccEdit;  // read-only
    QPushButton *piReadButton, *piSendButton, *piSendBurstButton;
    QPushButton *eccReadButton, *eccSendButton, *eccSendBurstButton;
    QPushButton *licReadButton, *licSendButton, *licSendBurstButton;
    QLabel *countryLabel, *coverageLabel, *idNumberLabel, *piLabel, *eccLabel, *licLabel;

    // Traffic Program - Decoder Identifier: Check[1] .. Check[10] (Check[0] unused)
    std::array<QCheckBox*, 11> tpDiChecks{};
    QPushButton* tpDiReadButton;  // Read
    QPushButton* tpDiSendButton;  // Send
    QPushButton* tpDiSendBurstButton;  // Send Burst
    QLabel* trafficProgramLabel;

    // One logo set per tab: Clock Time, PI-ECC-LIC, Traffic Program - Decoder Identifier.
    std::array<LogoSet*, 3> Logos{};

    // ---- event handlers (the controls' signals and focus events call these)
    void calendarDatePicked();
    // The year typed into the calendar's year box, left: the selected date moves to that year, or
    // the year is refused by name (false) and the box keeps it.
    bool calendarYearLeft();
    // The calendar's page moved (its arrows, its month list, its year box): the selected date
    // moves with it; a year the line cannot carry is refused by name and the page goes back.
    void calendarPageMoved(int year, int month);
    void hourSpinnerChanged(int step);
    void minuteSpinnerChanged(int step);
    void ctOffsetSpinnerChanged(int step);
    // The PSN number boxes left: false when the entry was refused (said, focus back in the box).
    bool datePsnEditLostFocus();
    bool hourPsnEditLostFocus();
    void ctOffsetEditLostFocus();
    void readClock();
    void sendClock();

    void countryComboChanged();
    void coverageComboChanged();
    void licComboChanged();
    void countryComboLostFocus();
    void coverageComboLostFocus();
    void licComboLostFocus();
    bool piEditLostFocus();  // false when the PI was refused (beep, focus back in the box)
    void idNumberSpinnerChanged(int step);
    void readPi();
    void sendPi();
    void sendPiBurst();
    void readEcc();
    void sendEcc();
    void sendEccBurst();
    void readLic();
    void sendLic();
    void sendLicBurst();

    void tpDiCheckToggled(int box);  // 1..10
    void readTpDi();
    void sendTpDi();
    void sendTpDiBurst();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One per tab, each in its own file: creates the tab's controls on `tab` and connects them.
    void buildClockTab(QWidget* tab);
    void buildPiEccLicTab(QWidget* tab);
    void buildTpDiTab(QWidget* tab);

    void ApplyLanguageTexts();
    void FillCountryCombo();
    void FillLicCombo();
    void FillCountryList();
    void ShowTpDi();
    void ShowPi();
    void ShowClockBoxes();
    void ComposeClockTime();
    void ShowCalendarDate();
    void SelectCountryFromStore();
    void SelectLicFromStore();
    // Key filters: true when the key was taken (refused or handled).
    bool piEditKeyPress(const QString& text);

    bool settingCalendar_ = false;
    // The year the year box refused just now: the calendar's own editor, closing behind the
    // refusal's message, moves the page to it; that move is the same entry, said once already.
    int refusedYear_ = 0;
    void keepRefusedYear(const QString& typed);
    QPointer<QLineEdit> calendarYearLine_;  // the calendar's own year box
    bool closing_ = false;
    int focusDepth_ = 0;
};

// Opens the window over the main window (the main window's CT - TP - DI - PI - ECC - LIC button).
void OpenCtTpDiPiForm();
