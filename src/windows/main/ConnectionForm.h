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

#include <string>

#include "records/ConfigData.h"
#include "windows/common/FeatureWindow.h"

class ConfigData;

class LogoSet;

class ConnectionForm : public FeatureWindow {
    Q_OBJECT
public:
    static const char* const Caption;  // " CONNECTION & PRESET CONFIGURATION TO SEND"
    // Characters an address box takes: those Send Address carries.
    static constexpr int AddressLength = int(ConfigData::AddressLength);

    ConnectionForm();

    // Applies the texts, shows the window over the disabled main window and fills it.
    void Form_Load();

    // Preset boxes and switches: each stores its state in the settings object.
    void piCheckToggled();
    void afListCheckToggled();
    void rtCheckToggled();
    void pinCheckToggled();
    void ctCheckToggled();
    void tdcCheckToggled();
    void ihCheckToggled();
    void diCheckToggled();
    void tpCheckToggled();
    void eccCheckToggled();
    void eonCheckToggled();
    void licCheckToggled();
    void liCheckToggled();
    void psnCheckToggled();
    void ptynCheckToggled();
    void tmcCheckToggled();
    void psnPagesCheckToggled();
    void afAOptionSelected();
    void afBOptionSelected();

    // Address boxes: editors of the address field (fieldeditor::FieldEditor), which drop a key
    // the address cannot take with a beep and refuse such a paste or drop by name.
    // Leaving an address box stores its address; false (the box keeps the focus, with a message)
    // when its address is one the configuration file would not give back as typed.
    bool addressEditLostFocus();
    bool newAddressEditLostFocus();

    void sendAddress();   // Send Address
    void sendNewAddress();   // Send New Address
    void readConfig();   // Read Config
    void sendConfig();  // Send Config
    void sendBurstConfig();  // Send Burst Config

    QLineEdit* addressEdit;  // coder address
    QLineEdit* newAddressEdit;  // new coder address
    QPushButton* sendAddressButton;
    QPushButton* sendNewAddressButton;
    QCheckBox* piCheck;  // PI
    QCheckBox* eccCheck;
    QCheckBox* psnCheck;
    QCheckBox* diCheck;   // DI
    QCheckBox* afListCheck;   // AF LIST
    QCheckBox* tpCheck;  // TP
    QCheckBox* ptynCheck;
    QCheckBox* licCheck;
    QCheckBox* rtCheck;  // RT
    QCheckBox* ctCheck;  // CT
    QCheckBox* pinCheck;  // PIN
    QCheckBox* tdcCheck;  // TDC
    QCheckBox* ihCheck;  // IH
    QCheckBox* eonCheck;
    QCheckBox* liCheck;
    QCheckBox* tmcCheck;
    QPushButton* readConfigButton;   // Read Config
    QPushButton* sendConfigButton;  // Send Config
    QPushButton* sendBurstConfigButton;  // Send Burst Config
    QCheckBox* psnPagesCheck;
    QRadioButton* afAOption;
    QRadioButton* afBOption;
    LogoSet* Logos;
    // The brand pictures, Kestor to Zintra, then Gallum.
    QLabel* kestorLogo;
    QLabel* praduLogo;
    QLabel* hulvanLogo;
    QLabel* tramekLogo;
    QLabel* quorvLogo;
    QLabel* zintraLogo;
    QLabel* gallumLogo;

private:
    void ApplyLanguageTexts();
    bool AddressLeft(QLineEdit* box, void (ConfigData::*store)(const std::string&));
    void SendCoderAddress(bool newAddress);
};

// The connection window while it is open.
extern QPointer<ConnectionForm> TheConnectionForm;
// Loads the window (a new one after the last was closed) or brings the open one to the front.
void OpenConnectionForm();
