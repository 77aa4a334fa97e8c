#pragma once
// The setup window: serial port, speed and parity (the stop bits follow the parity), the link
// mode (Satellite, Local, Modem), the burst count and the interface language; the automatic
// search for the coder's serial settings; the modem dialogue (tone or pulse, number, dial, hang
// up, the modem's replies). Every choice is stored in the settings object when the operator
// leaves its box; closing the window reopens the serial port with the stored settings, tests the
// link and reloads the records whose list size the coder sets. Nothing is written to a file.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "windows/common/FeatureWindow.h"

class LogoSet;
class SerialPort;

class RS232CForm : public FeatureWindow {
    Q_OBJECT
public:
    static const char* const Caption;  // "SETUP"
    static constexpr int PollInterval = 1000;  // ms between two polls of the modem's replies

    RS232CForm();
    ~RS232CForm() override;

    // Fills the boxes from the settings object and shows the window over the disabled main
    // window.
    void Form_Load();

    // A box whose choice is applied when it loses the focus marks it pending when entered.
    void RdsOptionCombo_Entered();
    void ParityCombo_Entered();
    void BaudrateCombo_Entered();
    void Combo1_Entered();
    // The pick-only boxes drop every typed key (keyAscii becomes 0).
    void SerialCombo_KeyPress(int& keyAscii);
    void BaudrateCombo_KeyPress(int& keyAscii);
    void ParityCombo_KeyPress(int& keyAscii);
    void RdsOptionCombo_KeyPress(int& keyAscii);
    void Combo1_KeyPress(int& keyAscii);
    void BaudrateCombo_LostFocus();
    void Combo1_LostFocus();
    void ParityCombo_LostFocus();
    void RdsOptionCombo_LostFocus();
    void LanguageCombo_Click();

    // Automatic search for the serial settings.
    void Command31_Click();

    // Modem dialogue.
    void Check1_Pressed();  // Tone
    void Check2_Pressed();  // Pulse
    void Text2_Change();    // number
    void Command2_Click();  // "Hook": open the port and dial
    void Command1_Click();  // "Hang up"
    void Timer1_Timer();    // poll of the modem's replies

    // The dial command for the stored settings: "ATD", "T" or "P", the number, CR LF.
    static std::string DialCommand();

    QComboBox* SerialCombo;
    QComboBox* BaudrateCombo;
    QComboBox* ParityCombo;
    QComboBox* StopBitCombo;
    QComboBox* RdsOptionCombo;
    QComboBox* Combo1;  // burst count
    QComboBox* LanguageCombo;
    QLabel* Label10;  // port
    QLabel* Label9;   // speed
    QLabel* Label8;   // parity
    QLabel* Label4;   // stop bits
    QLabel* Label6;   // link mode
    QLabel* Label1;   // burst count
    QLabel* Label2;   // language
    QPushButton* Command31;  // automatic search
    QCheckBox* Check1;       // Tone
    QCheckBox* Check2;       // Pulse
    QPushButton* Command2;   // Hook
    QPushButton* Command1;   // Hang up
    QLineEdit* Text2;        // number
    QPlainTextEdit* Text1;   // dialogue
    QTimer* Timer1;
    LogoSet* Logos;  // Logo_Kestor ... Logo_Gallum

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Unload();
    void ApplyLanguageTexts();
    void ShowModemState();
    // Puts the port, speed, parity and stop-bit boxes back to the stored settings.
    void ShowStoredSerialSettings();
    void SelectParity(int parityIndex);
    void ShowDialogue();
    void EnableDiallingControls(bool enable);

    bool pendingLinkMode_ = false;
    bool pendingParity_ = false;
    bool pendingBaudrate_ = false;
    bool pendingBurst_ = false;
    bool closing_ = false;  // the closing sequence runs: the poll stays off
    std::string dialogue_;  // the dialogue box's text, as the modem's bytes
};

// The serial port the link uses: the main window's.
SerialPort* MainSerialPort();

// The setup window while it is open.
extern QPointer<RS232CForm> TheRS232CForm;
// Loads the window (a new one after the last was closed) or brings the open one to the front.
void OpenRS232CForm();
