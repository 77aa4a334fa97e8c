#pragma once
// The other-network window: the EON list one entry at a time, the linkage information and the
// traffic-announcement flags of the other networks 0 to 9, each on its own tab. Every edit goes
// straight into TheEonData or TheLiData; the window saves nothing itself.
//
// The frame (tabs, load, close, texts) is in EonLiForm.cpp; each tab's handlers live in their own
// file: EonTab.cpp, LiTab.cpp and TaEonTab.cpp, with what they share in EonLiTabSupport.h.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <cstdint>

#include "windows/common/FeatureWindow.h"

class ItemChoice;
class LogoSet;
class Spinner;

class EonLiForm : public FeatureWindow {
    Q_OBJECT
public:
    static const char* const Caption;
    enum Tab { EonTab = 0, LiTab = 1, TaEonTab = 2 };
    static constexpr int TaEonBoxes = 10;

    EonLiForm();

    // Load: buttons by link mode, the entry shown, the linkage information, texts; shows the
    // window over the main window.
    void Form_Load();

    // ---- EON tab
    // The focus-loss handlers of this window check (and those of the frequency boxes store) the
    // entry; false when it was refused ("WARNING! Not Allowed." shown, the focus back in the box).
    void ShowEonList();
    void eonListSpinnerChanged(int step);
    void eonListEditChanged();
    // The TA box again from the record, when the EON tab comes to the front.
    void ShowEonTa();
    void eonEnableCheckToggled();
    void eonTpCheckToggled();
    void eonTaCheckToggled();
    bool eonPsnEditLostFocus();
    void eonPiEditKeyPress(int& keyAscii);
    bool eonPiEditLostFocus();
    void eonPinEditKeyPress(int& keyAscii);
    bool eonPinEditLostFocus();
    void eonPtyComboChanged();
    // The leave check of the programme type box (Tab, a click elsewhere, Return, closing): a
    // typed text that names a type stores it; one that names none is refused by name, and the
    // box shows the stored type again.
    bool eonPtyComboLeft();
    // The box shows the stored programme type of the entry shown (none for a type without an item).
    void ShowEonPty();
    void eonAfAEditKeyPress(int k, int& keyAscii);
    bool eonAfAEditLostFocus(int k);
    void eonAfBEditKeyPress(int k, int& keyAscii);
    bool eonAfBEditLostFocus(int k);
    void readEonList();
    void readAllEonLists();
    void sendEonList();
    void sendAllEonLists();
    void sendAllEonListsBurst();

    // ---- LI tab
    void ShowLi();
    void liLaCheckToggled();
    void liEgiCheckToggled();
    void liIlCheckToggled();
    void liLsnEditKeyPress(int& keyAscii);
    bool liLsnEditLostFocus();
    void readLi();
    void sendLi();
    void sendLiBurst();

    // ---- TA EON tab
    // The ten boxes from the record: at every opening and whenever the tab comes to the front.
    void ShowTaEon();
    void taEonCheckToggled(int k);
    void readSelectedTaEon();
    void readAllTaEon();
    void sendSelectedTaEon();
    void sendAllTaEon();
    void sendAllTaEonBurst();

    // Index of the TA EON box the operator last clicked or pressed a key in (CurrentItem.h); -1
    // when none has since the opening. Its label is drawn as current.
    int16_t SelectedTaEonList = -1;
    ItemChoice* taEonChoice;

    // Controls.
    QTabWidget* tabWidget;
    QLineEdit* eonListEdit;
    Spinner* eonListSpinner;
    QCheckBox* eonEnableCheck;
    QCheckBox* eonTpCheck;
    QCheckBox* eonTaCheck;
    QLineEdit* eonPsnEdit;
    QLineEdit* eonPiEdit;
    QLineEdit* eonPinEdit;
    QComboBox* eonPtyCombo;
    std::array<QLineEdit*, 2> eonAfAEdits{};
    std::array<QLineEdit*, 10> eonAfBEdits{};
    std::array<QLabel*, 7> eonFieldLabels{};  // "PSN", "Enable", "TP", "TA", "PTY", "PIN", "PI"
    std::array<QLabel*, 7> eonAfLabels{};  // 1-4 method B FM rows, 5 the AM row, 6 method A (0 unused)
    QPushButton* eonReadOneButton;
    QPushButton* eonReadAllButton;
    QPushButton* eonSendOneButton;
    QPushButton* eonSendAllButton;
    QPushButton* eonSendAllBurstButton;

    QCheckBox* liLaCheck;
    QCheckBox* liEgiCheck;
    QCheckBox* liIlCheck;
    QLineEdit* liLsnEdit;
    std::array<QLabel*, 4> liLabels{};
    QPushButton* liReadButton;
    QPushButton* liSendButton;
    QPushButton* liSendBurstButton;

    std::array<QCheckBox*, TaEonBoxes> taEonChecks{};
    std::array<QLabel*, TaEonBoxes> taEonLabels{};
    QPushButton* taEonReadOneButton;
    QPushButton* taEonReadAllButton;
    QPushButton* taEonSendOneButton;
    QPushButton* taEonSendAllButton;
    QPushButton* taEonSendAllBurstButton;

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
    // A tab came to the front: the flags the other tab may have changed are shown again.
    void tabShown(int index);
};

// The window while it is open (nullptr otherwise).
EonLiForm* OpenEonLiForm();
// The main window's EON button: creates the window if needed and loads it.
void ShowEonLiForm();
