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

    QTabWidget* SSTab1;

    // Clock Time
    QCalendarWidget* Calendar1;
    QLineEdit* Text1;  // hh:mm, read-only
    Spinner* VScroll2;  // hour
    Spinner* VScroll1;  // minute
    QLineEdit* Text9;   // offset in hours, read-only
    Spinner* VScroll6;
    QLineEdit* Text7;  // Date PSN
    QLineEdit* Text8;  // Hour PSN
    QPushButton* Command1;  // Read
    QPushButton* Command2;  // Send
    QLabel *Text6, *Text10, *Text11, *Text12;

    // PI-ECC-LIC
    QComboBox* CountryCombo;
    QComboBox* CoverageCombo;
    QComboBox* LicCombo;
    QListWidget* CountryList;
    QLineEdit* PiText;
    QLineEdit* IDNumberText;  // read-only
    Spinner* VScroll3;
    QLineEdit* EccText;  // read-only
    QPushButton *ReadPiCommand, *SendPiCommand, *SendPiBurstCommand;
    QPushButton *ReadEccCommand, *SendEccCommand, *SendEccBurstCommand;
    QPushButton *ReadLicCommand, *SendLicCommand, *SendLicBurstCommand;
    QLabel *Text2, *Text3, *Text4, *Text5, *Text13, *Text14;

    // Traffic Program - Decoder Identifier: Check[1] .. Check[10] (Check[0] unused)
    std::array<QCheckBox*, 11> Check{};
    QPushButton* Command3;  // Read
    QPushButton* Command4;  // Send
    QPushButton* Command5;  // Send Burst
    QLabel* Label1;

    // One logo set per tab: Clock Time, PI-ECC-LIC, Traffic Program - Decoder Identifier.
    std::array<LogoSet*, 3> Logos{};

    // ---- event handlers (the controls' signals and focus events call these)
    void Calendar1_DatePicked();
    void VScroll2_Change(int step);
    void VScroll1_Change(int step);
    void VScroll6_Change(int step);
    void Text7_Change();
    void Text8_Change();
    void Text9_LostFocus();
    void Command1_Click();
    void Command2_Click();

    void CountryCombo_Click();
    void CoverageCombo_Click();
    void LicCombo_Click();
    void CountryCombo_LostFocus();
    void CoverageCombo_LostFocus();
    void LicCombo_LostFocus();
    bool PiText_LostFocus();  // false when the PI was refused (beep, focus back in the box)
    void VScroll3_Change(int step);
    void ReadPiCommand_Click();
    void SendPiCommand_Click();
    void SendPiBurstCommand_Click();
    void ReadEccCommand_Click();
    void SendEccCommand_Click();
    void SendEccBurstCommand_Click();
    void ReadLicCommand_Click();
    void SendLicCommand_Click();
    void SendLicBurstCommand_Click();

    void Check_Click(int box);  // 1..10
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    bool PiText_KeyPress(const QString& text);

    bool settingCalendar_ = false;
    bool closing_ = false;
    int focusDepth_ = 0;
};

// Opens the window over the main window (the main window's CT - TP - DI - PI - ECC - LIC button).
void OpenCtTpDiPiForm();
