#pragma once
// The connection window: the sixteen preset boxes that choose the features of the
// whole-configuration transfer, the two program-wide switches (PSN as pages, AF method A or B),
// the transfer buttons Read Config, Send Config and Send Burst Config, and the coder address and
// new address with their send buttons. Every value lives in the settings object and is stored
// the moment it changes; the window keeps nothing of its own and saves nothing to a file.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "windows/common/FeatureWindow.h"

class LogoSet;

class ConnectionForm : public FeatureWindow {
    Q_OBJECT
public:
    static const char* const Caption;  // " CONNECTION & PRESET CONFIGURATION TO SEND"
    // Characters an address box takes from the keyboard.
    static constexpr int AddressLength = 5;

    ConnectionForm();

    // Applies the texts, shows the window over the disabled main window and fills it.
    void Form_Load();

    // Preset boxes and switches: each stores its state in the settings object.
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Check5_Click();
    void Check6_Click();
    void Check7_Click();
    void Check8_Click();
    void Check11_Click();
    void EccCheck_Click();
    void EonCheck_Click();
    void LicCheck_Click();
    void LiCheck_Click();
    void PsnCheck_Click();
    void PtynCheck_Click();
    void TmcCheck_Click();
    void PSNPagesCheck_Click();
    void AFAOption_Click();
    void AFBOption_Click();

    // Address boxes. KeyPress sets keyAscii to 0 (with a beep) to drop a key.
    void Text1_KeyPress(int& keyAscii);
    void Text2_KeyPress(int& keyAscii);
    void Text1_Change();
    void Text2_Change();

    void Command4_Click();   // Send Address
    void Command5_Click();   // Send New Address
    void Command1_Click();   // Read Config
    void Command11_Click();  // Send Config
    void Command12_Click();  // Send Burst Config

    QLineEdit* Text1;  // coder address
    QLineEdit* Text2;  // new coder address
    QPushButton* Command4;
    QPushButton* Command5;
    QCheckBox* Check1;  // PI
    QCheckBox* EccCheck;
    QCheckBox* PsnCheck;
    QCheckBox* Check8;   // DI
    QCheckBox* Check2;   // AF LIST
    QCheckBox* Check11;  // TP
    QCheckBox* PtynCheck;
    QCheckBox* LicCheck;
    QCheckBox* Check3;  // RT
    QCheckBox* Check5;  // CT
    QCheckBox* Check4;  // PIN
    QCheckBox* Check6;  // TDC
    QCheckBox* Check7;  // IH
    QCheckBox* EonCheck;
    QCheckBox* LiCheck;
    QCheckBox* TmcCheck;
    QPushButton* Command1;   // Read Config
    QPushButton* Command11;  // Send Config
    QPushButton* Command12;  // Send Burst Config
    QCheckBox* PSNPagesCheck;
    QRadioButton* AFAOption;
    QRadioButton* AFBOption;
    LogoSet* Logos;
    // The brand pictures, Kestor to Zintra, then Gallum.
    QLabel* Picture1;
    QLabel* Picture2;
    QLabel* Picture3;
    QLabel* Picture4;
    QLabel* Picture5;
    QLabel* Picture6;
    QLabel* Logo_Gallum;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLanguageTexts();
    void AddressKeyPress(QLineEdit* box, int& keyAscii);
    void SendCoderAddress(bool newAddress);
};

// The connection window while it is open.
extern QPointer<ConnectionForm> TheConnectionForm;
// Loads the window (a new one after the last was closed) or brings the open one to the front.
void OpenConnectionForm();
