#pragma once
// The immediate on-air switches: traffic announcement on/off, music or speech, and the current
// programme type, sent straight to the coder (in Satellite mode repeated burst-count times), and
// read back from it. The values live in TheConfigData.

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

    QPushButton* taButton;  // TA on/off
    QPushButton* taOnLamp;    // lamp: TA on
    QPushButton* taOffLamp;    // lamp: TA off
    QPushButton* musicSpeechButton;  // music/speech
    QPushButton* musicLamp;    // lamp: music
    QPushButton* speechLamp;    // lamp: speech
    QComboBox* ptyCombo;      // programme type, entry = PTY code
    QPushButton* ptySendButton;  // send PTY
    QPushButton* readButton;  // read
    LogoSet* Logos;

    // The programme-type box's choice waits to be stored (set on entering the box).
    bool PtyPending() const { return pending_; }

    void ptyComboEntered();
    void ptyComboLostFocus();
    void lampClicked(QPushButton* lamp);
    void sendPty();
    void toggleTa();
    void toggleMusicSpeech();
    void readTaPtyMs();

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
