#pragma once
// The data-channel window: transparent data channels (channel 0 sub-channels and channels 01 to
// 31), the in-house pages with their text files, and the TMC system settings and messages, each
// on its own tab. Every edit goes straight into the records; the page texts reach their files
// only through WRITE Page.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <string>

#include "windows/common/FeatureWindow.h"
#include "windows/network/PageText.h"

class DriveList;
class FileList;
class FolderList;
class LogoSet;
class Spinner;
class UnboundGrid;

// What the window keeps from one opening to the next.
struct TdcIhState {
    bool Tdc0GridActive = true;  // Read One / Send One of the TDC tab act on DBGrid1 (else DBGrid2)
    int16_t CurrentIhPage = 0;   // the page shown on the IH tab
    bool FirstLoadDone = false;
};
TdcIhState& TheTdcIhState();

class TdcIhForm : public FeatureWindow {
    Q_OBJECT
public:
    static const char* const Caption;
    static constexpr int PageBoxes = 15;

    TdcIhForm();

    void Form_Load();

    // ---- TDC tab
    void DBGrid1_Selected();
    void DBGrid2_Selected();
    bool IsTdc0RowVisible(int i) const;
    bool IsTdcRowVisible(int i) const;
    void ReadOneTdc0(int i);
    void ReadOneTdc(int i);
    void SendOneTdc0(int i);
    void SendOneTdc(int i);
    void Command2_Click();  // Read One
    void Command3_Click();  // Read All
    void Command5_Click();  // Send One
    void Command6_Click();  // Send All
    void Command4_Click();  // Send All Burst

    // ---- IH tab
    void ShowIhPage(int16_t p);
    void Combo1_LostFocus();
    // The box reported `removed` characters replaced by `added` ones at `position`.
    void RichTextBox1_Change(int position, int removed, int added);
    // False when the name was refused (a name that leaves the folder shown).
    bool Text105_LostFocus();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Picked();
    void Command15_Click();  // READ Page
    void Command16_Click();  // WRITE Page
    void Command8_Click();   // NEW
    void Command13_Click();  // Read Selected
    void Command7_Click();   // Read All
    void Command11_Click();  // Send Selected
    void Command1_Click();   // Send All
    void Command12_Click();  // Send All Burst
    // The file of page p: its folder (a relative one inside the configuration folder) and name.
    std::string PageFile(int16_t p) const;

    // ---- TMC System tab
    void ShowTmcSystem();
    void LtnVScroll_Change(int step);
    void SidVScroll_Change(int step);
    void InternationalCheck_Click();
    void NationalCheck_Click();
    void RegionalCheck_Click();
    void UrbanCheck_Click();
    void ReadTmcSystemCommand_Click();
    void SendTmcSystemCommand_Click();
    void SendTmcSystemBurstCommand_Click();

    // ---- TMC tab
    bool IsTmcRowVisible(int i) const;
    void ReadOneTmc(int i);
    void ReadTmcCommand_Click();
    void ReadAllTmcCommand_Click();
    void SendTmcCommand_Click();
    void SendAllTmcCommand_Click();
    void SendAllBurstTmcCommand_Click();

    // Controls.
    QTabWidget* SSTab1;

    UnboundGrid* DBGrid1;
    UnboundGrid* DBGrid2;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command4;
    QLabel* Text6;
    QLabel* Text1;

    QComboBox* Combo1;
    std::array<QCheckBox*, PageBoxes> Check1{};
    std::array<QLabel*, PageBoxes> PageLabel{};  // Text2, Text3, Text4, Text5, Text7 .. Text17
    QPlainTextEdit* RichTextBox1;
    DriveList* Drive1;
    FolderList* Dir1;
    FileList* File1;
    QLineEdit* Text105;
    QPushButton* Command15;
    QPushButton* Command16;
    QPushButton* Command8;
    QPushButton* Command13;
    QPushButton* Command7;
    QPushButton* Command11;
    QPushButton* Command1;
    QPushButton* Command12;

    QLineEdit* LtnText;
    QLineEdit* SidText;
    Spinner* LtnVScroll;
    Spinner* SidVScroll;
    QCheckBox* InternationalCheck;
    QCheckBox* NationalCheck;
    QCheckBox* RegionalCheck;
    QCheckBox* UrbanCheck;
    std::array<QLabel*, 2> Text18{};
    std::array<QLabel*, 4> Text20{};
    QPushButton* ReadTmcSystemCommand;
    QPushButton* SendTmcSystemCommand;
    QPushButton* SendTmcSystemBurstCommand;

    UnboundGrid* TmcDBGrid;
    QPushButton* ReadTmcCommand;
    QPushButton* ReadAllTmcCommand;
    QPushButton* SendTmcCommand;
    QPushButton* SendAllTmcCommand;
    QPushButton* SendAllBurstTmcCommand;

    // One set of brand logos per tab: TDC, IH, TMC System, TMC.
    std::array<LogoSet*, 4> Logos{};

private:
    void ApplyLanguageTexts();
    void buildTdcTab(QWidget* tab);
    void buildIhTab(QWidget* tab);
    void buildTmcSystemTab(QWidget* tab);
    void buildTmcTab(QWidget* tab);
    // Pages the tab works on: those in use, at most the 14 the record holds.
    int pagesInUse() const;
    int16_t currentPage() const { return TheTdcIhState().CurrentIhPage; }
    void showPageText(const std::string& text);
    bool settingPageText_ = false;
    PageText pageText_;  // the page's bytes behind what RichTextBox1 shows
};

// The window while it is open (nullptr otherwise).
TdcIhForm* OpenTdcIhForm();
// The main window's TDC button: creates the window if needed and loads it.
void ShowTdcIhForm();
