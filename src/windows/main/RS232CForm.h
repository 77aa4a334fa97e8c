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

#include "records/Records.h"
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
    void linkModeComboEntered();
    void parityComboEntered();
    void baudrateComboEntered();
    void burstComboEntered();
    // The pick-only boxes drop every typed key (keyAscii becomes 0).
    void portComboKeyPress(int& keyAscii);
    void baudrateComboKeyPress(int& keyAscii);
    void parityComboKeyPress(int& keyAscii);
    void linkModeComboKeyPress(int& keyAscii);
    void burstComboKeyPress(int& keyAscii);
    void baudrateComboLostFocus();
    void burstComboLostFocus();
    void parityComboLostFocus();
    void linkModeComboLostFocus();
    void languageComboChanged();

    // Automatic search for the serial settings.
    void searchSerialSettings();

    // Modem dialogue.
    void toneCheckClicked();  // Tone
    void pulseCheckClicked();  // Pulse
    // number: stored when the box is left with a whole number (numberEditLostFocus)
    bool numberEditLostFocus();  // the number's leave check
    void dial();  // "Hook": open the port and dial
    void hangUp();  // "Hang up"
    void pollTimerTick();    // poll of the modem's replies

    // The dial command for the stored settings: "ATD", "T" or "P", the number, CR LF; empty, with
    // the number and what its field takes said, when the stored number is none its field takes.
    static std::string DialCommand();
    // What closing says before the coder's changed list sizes replace records that hold changes
    // not saved: which features they are.
    static std::string ReplacedChangesText(const std::vector<DroppedEdits>& dropped);
    // The same message for any change that moves items or values (the setup window's close, the
    // PAGES switch): `head`, then the changes not saved of the items, which `fate` says what
    // becomes of ("go with the items beyond the new sizes"), then the values brought within the
    // rules the change gives them.
    static std::string NamedChangesText(const std::string& head, const std::vector<DroppedEdits>& dropped,
                                        const std::string& fate);

    QComboBox* portCombo;
    QComboBox* baudrateCombo;
    QComboBox* parityCombo;
    QComboBox* stopBitCombo;
    QComboBox* linkModeCombo;
    QComboBox* burstCombo;  // burst count
    QComboBox* languageCombo;
    QLabel* portLabel;  // port
    QLabel* baudrateLabel;   // speed
    QLabel* parityLabel;   // parity
    QLabel* stopBitLabel;   // stop bits
    QLabel* linkModeLabel;   // link mode
    QLabel* burstLabel;   // burst count
    QLabel* languageLabel;   // language
    QPushButton* autoSearchButton;  // automatic search
    QCheckBox* toneCheck;       // Tone
    QCheckBox* pulseCheck;       // Pulse
    QPushButton* hookButton;   // Hook
    QPushButton* hangUpButton;   // Hang up
    QLineEdit* numberEdit;        // number
    QPlainTextEdit* dialogueBox;   // dialogue
    QTimer* pollTimer;
    LogoSet* Logos;  // Logo_Kestor ... Logo_Gallum

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Unload();
    void ApplyLanguageTexts();
    void ShowModemState();
    void ShowPortDevices();
    int SelectedPort() const;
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
