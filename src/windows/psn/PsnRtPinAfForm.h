#pragma once
// The service-name window: one tabbed window for the programme service names (as one list, as
// pages, and the weekly PSN plan), the radiotexts, the programme item numbers, the alternative
// frequencies (method A or method B) and the programme type names. Every value lives in the
// records; the window only shows and edits them and runs the coder commands of each tab.
//
// The frame (tabs, load, close check, texts) is in PsnRtPinAfForm.cpp; each tab's handlers live
// in their own file: PsnTab.cpp (the PSN grid, the pages and the scrolling-name generator),
// RtTab.cpp, PinTab.cpp, AfATab.cpp, AfBTab.cpp, PtynTab.cpp and PsnPlanTab.cpp.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <string>

#include "windows/common/FeatureWindow.h"

class LogoSet;
class Spinner;
class UnboundGrid;
class GridRowBuffer;
class GridWriteBuffer;

class PsnRtPinAfForm : public FeatureWindow {
    Q_OBJECT
public:
    static const char* const Caption;
    enum Tab { PsnTab = 0, RtTab = 1, PinTab = 2, AfATab = 3, AfBTab = 4, PtynTab = 5, PsnPlanTab = 6 };
    static constexpr int AfABoxes = 25;
    static constexpr int AfBBoxes = 13;

    PsnRtPinAfForm();

    // Load: fills every tab from the records, the page controls and tabs by the settings, the
    // read and burst buttons by the link mode, then the texts and logos.
    void Form_Load();
    // The close check: false (window stays open) while an AF method A box holds an invalid text.
    bool Form_QueryUnload();

    // The programme type names of the PIN tab, index = PTY code.
    static const std::array<QString, 32>& PtyNames();

    // ---- PSN tab (list, pages, scrolling names)
    bool PageMode() const;
    int ShownCount() const;
    bool IsPsnRowVisible(int index) const;
    void ReadOnePsn(int16_t index);
    void ReadOnePagePsn(uint8_t page, int16_t index);
    void SendOnePsn(int16_t index);
    void SendOnePagePsn(uint8_t page, int16_t index);
    void DBGrid1_UnboundReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows);
    void DBGrid1_UnboundWriteData(const GridWriteBuffer& buffer, const QString& bookmark);
    void DBGrid1_BeforeUpdate(bool& cancel);
    void DBGrid1_KeyPress(int& keyAscii);
    void DBGrid1_ButtonClick(int col);
    void Command19_Click();  // Read One
    void Command20_Click();  // Read All
    void Command17_Click();  // Send One
    void Command16_Click();  // Send All
    void Command18_Click();  // Send All Burst
    void PageNumberScroll_Change(int step);
    void PageNumberText_KeyPress(int& keyAscii);
    void ReadPsnActive();
    void SendPsnActive();
    void ReadPsnActiveButton_Click();
    void SendPsnActiveButton_Click();
    void SendPsnActiveBurstButton_Click();
    void Text11_Change();
    void Text12_Change();
    void Text13_Change();
    void Text14_Change();
    void ScrollDigitKey(int& keyAscii);
    void Command24_Click();  // Click'N'Go

    // ---- RT tab
    bool IsRtRowVisible(int index) const;
    void ReadOneRt(int16_t index);
    void SendOneRt(int16_t index);
    void DBGrid3_UnboundReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows);
    void DBGrid3_UnboundWriteData(const GridWriteBuffer& buffer, const QString& bookmark);
    void DBGrid3_BeforeUpdate(bool& cancel);
    void DBGrid3_KeyPress(int& keyAscii);
    void Command9_Click();   // Read
    void Command22_Click();  // Read All
    void Command14_Click();  // Send One
    void Command21_Click();  // Send All
    void Command10_Click();  // Send All Burst

    // ---- PIN tab
    bool IsPinRowVisible(int index) const;
    void ReadOnePin(int16_t index);
    void SendOnePin(int16_t index);
    static QString NormalizeTimeText(const QString& text);
    void DBGrid4_UnboundReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows);
    void DBGrid4_UnboundWriteData(const GridWriteBuffer& buffer, const QString& bookmark);
    void DBGrid4_BeforeUpdate(bool& cancel);
    void DBGrid4_KeyPress(int& keyAscii);
    void DBGrid4_RowColChange(int lastRow, int lastCol);
    void DBGrid4_HideTypeComboA();
    void DBGrid4_HideTypeComboB(int argument);
    void Combo1_Entered();
    void Combo1_Click();
    void Combo1_LostFocus();
    void openTypeChooser();
    void storePtynText();
    void Command6_Click();   // Read
    void Command23_Click();  // Read All
    void Command8_Click();   // Send One
    void Command15_Click();  // Send All
    void Command7_Click();   // Send All Burst
    bool PinComboOpen = false;

    // ---- AF method A tab
    static bool FreqHasOffset(float frequency);
    void ShowAfAFreq(int index);
    static int16_t CountAfAOffsetFreqs();
    static bool IsValidAfAFreq(const QString& text);
    static void ArrangeAfAList();
    void Text39_KeyPress(int index, int& keyAscii);
    // False when the text was refused (the message shown, the stored entry shown again).
    bool Text39_LostFocus(int index);
    void EnableAfABoxes();
    void Command13_Click();  // Read
    void Command11_Click();  // Send
    void Command12_Click();  // Send Burst

    // ---- AF method B tab
    static bool IsValidAfBFreq(const QString& text);
    void ShowAfBList();
    void Combo2_Click();
    void Combo2_LostFocus();
    void VScroll1_Change(int step);
    void Text1_KeyPress(int& keyAscii);
    void Text1_LostFocus();
    void Text2_Change(int index);
    void Text2_KeyPress(int index, int& keyAscii);
    // False when the text was refused (the message shown, the stored value shown again).
    bool Text2_LostFocus(int index);
    void Command4_Click();  // Read
    void Command5_Click();  // Read All
    void Command2_Click();  // Send One List
    void Command1_Click();  // Send All Lists
    void Command3_Click();  // Send All Bursts

    // ---- PTYN tab
    void PtyCombo_Click();
    void PtynText_Change();
    void PtynText_LostFocus();
    void ReadPtynCommand_Click();
    void ReadPtynAllCommand_Click();
    void SendPtynCommand_Click();
    void SendPtynAllCommand_Click();
    void SendPtynBurstCommand_Click();

    // ---- PSN plan tab
    bool IsPlanRowVisible(int index) const;
    void ReadOnePlan(int16_t index);
    int CurrentPlanEntry() const;
    void PsnPlanDBGrid_UnboundReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows);
    void PsnPlanDBGrid_UnboundWriteData(const GridWriteBuffer& buffer, const QString& bookmark);
    void PsnPlanDBGrid_BeforeColEdit(int col, int keyAscii, bool& cancel);
    void PsnPlanDBGrid_KeyPress(int& keyAscii);
    void PsnPlanDBGrid_BeforeColUpdate(int col, const QString& oldValue, bool& cancel);
    void PsnPlanDBGrid_BeforeUpdate(bool& cancel);
    void PsnPlanDBGrid_ButtonClick(int col);
    void ReadPlanCommand_Click();
    void ReadAllPlanCommand_Click();
    void SendPlanCommand_Click();
    void SendAllPlanCommand_Click();
    void SendBurstPlanCommand_Click();

    // ---- controls
    QTabWidget* SSTab1;
    std::array<LogoSet*, 7> Logos{};  // one set per tab, in tab order

    UnboundGrid* DBGrid1;
    QPushButton *Command16, *Command17, *Command18, *Command19, *Command20;
    QPushButton *ReadPsnActiveButton, *SendPsnActiveButton, *SendPsnActiveBurstButton;
    QLineEdit* PageNumberText;
    Spinner* PageNumberScroll;
    QLabel* Text10;
    QLineEdit *Text11, *Text12, *Text13, *Text14;
    QLabel *Text15, *Text16, *Text17, *Text18;
    QPushButton* Command24;

    UnboundGrid* DBGrid3;
    QPushButton *Command9, *Command10, *Command14, *Command21, *Command22;

    UnboundGrid* DBGrid4;
    QComboBox* Combo1;
    QPushButton *Command6, *Command7, *Command8, *Command15, *Command23;

    std::array<QLineEdit*, AfABoxes> Text39{};
    QLabel* Text7;
    QPushButton *Command11, *Command12, *Command13;

    QComboBox* Combo2;
    QLineEdit* Text1;
    Spinner* VScroll1;
    std::array<QLineEdit*, AfBBoxes> Text2{};
    QLabel *Text3, *Text4, *Text5, *Text6;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;

    QComboBox* PtyCombo;
    QLineEdit* PtynText;
    QLabel *Text8, *Text9;
    QPushButton *ReadPtynCommand, *ReadPtynAllCommand, *SendPtynCommand, *SendPtynAllCommand, *SendPtynBurstCommand;

    UnboundGrid* PsnPlanDBGrid;
    QPushButton *ReadPlanCommand, *ReadAllPlanCommand, *SendPlanCommand, *SendAllPlanCommand, *SendBurstPlanCommand;

protected:
    bool MayClose() override { return Form_QueryUnload(); }

private:
    void ApplyLanguageTexts();
    void buildPsnTab(QWidget* tab);
    void buildRtTab(QWidget* tab);
    void buildPinTab(QWidget* tab);
    void buildAfATab(QWidget* tab);
    void buildAfBTab(QWidget* tab);
    void buildPtynTab(QWidget* tab);
    void buildPsnPlanTab(QWidget* tab);
    void refuseAfA(int index);
    QString afAShown(int index) const;
    QString afBShown(int index) const;
    void scrollLengthLimit();
    void scrollRangeBox(QLineEdit* box, bool from);
    bool inScrollChange_ = false;
};

// The window while it is open (nullptr otherwise).
PsnRtPinAfForm* OpenPsnRtPinAfForm();
// The main window's PSN button: creates the window if needed, loads it, brings the PSN tab to
// the front, rests both spinners (which fills the method B list and the page displays) and shows
// the window over the main window.
void ShowPsnRtPinAfForm();
