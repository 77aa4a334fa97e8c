#pragma once
// The other-network window: the EON list one entry at a time, the linkage information and the
// traffic-announcement flags of the other networks 0 to 9, each on its own tab. Every edit goes
// straight into TheEonData or TheLiData; the window saves nothing itself.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <cstdint>

#include "windows/common/FeatureWindow.h"

class LogoSet;
class Spinner;

class EonLiForm : public FeatureWindow {
    Q_OBJECT
public:
    static const char* const Caption;
    static constexpr int TaEonBoxes = 10;

    EonLiForm();

    // Load: buttons by link mode, the entry shown, the linkage information, texts; shows the
    // window over the main window.
    void Form_Load();

    // ---- EON tab
    // The focus-loss handlers of this window check (and those of the frequency boxes store) the
    // entry; false when it was refused ("WARNING! Not Allowed." shown, the focus back in the box).
    void ShowEonList();
    void EonListScroll_Change(int step);
    void EonListText_Change();
    void EonEnableCheck_Click();
    void EonTpCheck_Click();
    void EonTaCheck_Click();
    void EonPsnText_Change();
    void EonPiText_KeyPress(int& keyAscii);
    void EonPiText_Change();
    bool EonPiText_LostFocus();
    void EonPinText_KeyPress(int& keyAscii);
    void EonPinText_Change();
    bool EonPinText_LostFocus();
    void EonPtyCombo_Click();
    void EonPtyCombo_TextChanged();
    void EonAfAText_KeyPress(int k, int& keyAscii);
    bool EonAfAText_LostFocus(int k);
    void EonAfBText_KeyPress(int k, int& keyAscii);
    bool EonAfBText_LostFocus(int k);
    void ReadEonCommand_Click();
    void ReadEonAllCommand_Click();
    void SendEonCommand_Click();
    void SendEonAllCommand_Click();
    void SendEonBurstCommand_Click();

    // ---- LI tab
    void ShowLi();
    void LiLaCheck_Click();
    void LiEgiCheck_Click();
    void LiILCheck_Click();
    void LiLsnText_KeyPress(int& keyAscii);
    void LiLsnText_Change();
    bool LiLsnText_LostFocus();
    void ReadLiCommand_Click();
    void SendLiCommand_Click();
    void SendLiBurstCommand_Click();

    // ---- TA EON tab
    void TaEonCheck_Entered(int k);
    void TaEonCheck_Click(int k);
    void ReadTaEonCommand_Click();
    void ReadTaEonAllCommand_Click();
    void SendTaEonCommand_Click();
    void SendTaEonAllCommand_Click();
    void SendTaEonAllBurstCommand_Click();

    // Index of the TA EON box that last received the focus; -1 when none has since the opening.
    int16_t SelectedTaEonList = -1;

    // Controls.
    QTabWidget* EONSSTab;
    QLineEdit* EonListText;
    Spinner* EonListScroll;
    QCheckBox* EonEnableCheck;
    QCheckBox* EonTpCheck;
    QCheckBox* EonTaCheck;
    QLineEdit* EonPsnText;
    QLineEdit* EonPiText;
    QLineEdit* EonPinText;
    QComboBox* EonPtyCombo;
    std::array<QLineEdit*, 2> EonAfAText{};
    std::array<QLineEdit*, 10> EonAfBText{};
    std::array<QLabel*, 7> Text4{};  // "PSN", "Enable", "TP", "TA", "PTY", "PIN", "PI"
    std::array<QLabel*, 7> Text1{};  // 1-4 method B FM rows, 5 the AM row, 6 method A (0 unused)
    QPushButton* ReadEonCommand;
    QPushButton* ReadEonAllCommand;
    QPushButton* SendEonCommand;
    QPushButton* SendEonAllCommand;
    QPushButton* SendEonBurstCommand;

    QCheckBox* LiLaCheck;
    QCheckBox* LiEgiCheck;
    QCheckBox* LiILCheck;
    QLineEdit* LiLsnText;
    std::array<QLabel*, 4> Text3{};
    QPushButton* ReadLiCommand;
    QPushButton* SendLiCommand;
    QPushButton* SendLiBurstCommand;

    std::array<QCheckBox*, TaEonBoxes> TaEonCheck{};
    std::array<QLabel*, TaEonBoxes> Text2{};
    QPushButton* ReadTaEonCommand;
    QPushButton* ReadTaEonAllCommand;
    QPushButton* SendTaEonCommand;
    QPushButton* SendTaEonAllCommand;
    QPushButton* SendTaEonAllBurstCommand;

    // One set of brand logos per tab: EON, LI, TA EON.
    std::array<LogoSet*, 3> Logos{};

private:
    void ApplyLanguageTexts();
    void buildEonTab(QWidget* tab);
    void buildLiTab(QWidget* tab);
    void buildTaEonTab(QWidget* tab);
    // The networks the TA EON tab can reach: 0 to 9, and only those the record has.
    int taEonNetworks() const;
    int16_t shownEntry() const;
};

// The window while it is open (nullptr otherwise).
EonLiForm* OpenEonLiForm();
// The main window's EON button: creates the window if needed and loads it.
void ShowEonLiForm();
