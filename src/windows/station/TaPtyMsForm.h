#pragma once
// The immediate on-air switches: traffic announcement on/off, music or speech, and the current
// programme type, sent straight to the coder (in Satellite mode repeated burst-count times), and
// read back from it. The values live in TheConfigData.
#include <array>

#include "windows/common/FeatureWindow.h"

class LogoSet;
class QComboBox;
class QPushButton;

class TaPtyMsForm : public FeatureWindow {
    Q_OBJECT
public:
    TaPtyMsForm();

    void Form_Load();
    static TaPtyMsForm* Current();

    QPushButton* Command2;  // TA on/off
    QPushButton* Check3;    // lamp: TA on
    QPushButton* Check4;    // lamp: TA off
    QPushButton* Command6;  // music/speech
    QPushButton* Check1;    // lamp: music
    QPushButton* Check2;    // lamp: speech
    QComboBox* Combo1;      // programme type, entry = PTY code
    QPushButton* Command1;  // send PTY
    QPushButton* Command8;  // read
    LogoSet* Logos;

    // The programme-type box's choice waits to be stored (set on entering the box).
    bool PtyPending() const { return pending_; }

    void Combo1_Entered();
    void Combo1_LostFocus();
    void Lamp_Click(QPushButton* lamp);
    void Command1_Click();
    void Command2_Click();
    void Command6_Click();
    void Command8_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLanguageTexts();
    void ReadPtyTaMs();
    void ShowLamps();
    void ShowPty();
    bool pending_ = false;
};

void OpenTaPtyMsForm();
