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
#include <map>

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
    void psnGridReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows);
    void psnGridWriteData(const GridWriteBuffer& buffer, const QString& bookmark);
    void psnGridBeforeUpdate(bool& cancel);
    void psnGridButtonClick(int col);
    void readSelectedPsn();  // Read One
    void readAllPsn();  // Read All
    void sendSelectedPsn();  // Send One
    void sendAllPsn();  // Send All
    void sendAllPsnBurst();  // Send All Burst
    void pageSpinnerChanged(int step);
    // The page box takes digits; a page number chooses its page when the box is left with it
    // whole, and the box then shows the page in use. One beyond the pages is refused by name.
    void pageEditKeyPress(int& keyAscii);
    bool pageEditLostFocus();
    void ReadPsnActive();
    void SendPsnActive();
    void readActivePage();
    void sendActivePage();
    void sendActivePageBurst();
    void scrollTextEditChanged();
    void ScrollDigitKey(int& keyAscii);
    // The scroll text's editor takes as many characters as the range has names.
    void followScrollRange();
    void fillScrollingNames();  // Click'N'Go

    // ---- RT tab
    bool IsRtRowVisible(int index) const;
    void ReadOneRt(int16_t index);
    void SendOneRt(int16_t index);
    void rtGridReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows);
    void rtGridWriteData(const GridWriteBuffer& buffer, const QString& bookmark);
    void rtGridBeforeUpdate(bool& cancel);
    void readSelectedRt();   // Read
    void readAllRt();  // Read All
    void sendSelectedRt();  // Send One
    void sendAllRt();  // Send All
    void sendAllRtBurst();  // Send All Burst

    // ---- PIN tab
    bool IsPinRowVisible(int index) const;
    void ReadOnePin(int16_t index);
    void SendOnePin(int16_t index);
    static QString NormalizeTimeText(const QString& text);
    void pinGridReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows);
    void pinGridWriteData(const GridWriteBuffer& buffer, const QString& bookmark);
    void pinGridBeforeUpdate(bool& cancel);
    void pinGridKeyPress(int& keyAscii);
    void pinGridRowColChanged(int lastRow, int lastCol);
    void hidePinTypeChooser();
    void pinTypeComboEntered();
    void pinTypeComboPicked();
    void pinTypeComboLostFocus();
    void openTypeChooser();
    void storePtynText();
    void readSelectedPin();   // Read
    void readAllPin();  // Read All
    void sendSelectedPin();   // Send One
    void sendAllPin();  // Send All
    void sendAllPinBurst();   // Send All Burst
    bool PinComboOpen = false;

    // ---- AF method A tab
    static bool FreqHasOffset(float frequency);
    void ShowAfAFreq(int index);
    static int16_t CountAfAOffsetFreqs();
    static bool IsValidAfAFreq(const QString& text);
    static void ArrangeAfAList();
    void afAFreqEditKeyPress(int index, int& keyAscii);
    // False when the text was refused (the message shown, the stored entry shown again).
    bool afAFreqEditLostFocus(int index);
    void EnableAfABoxes();
    void readAfA();  // Read
    void sendAfA();  // Send
    void sendAfABurst();  // Send Burst

    // ---- AF method B tab
    static bool IsValidAfBFreq(const QString& text);
    void ShowAfBList();
    // The description of the list in use, its item current in the drop-down list.
    void ShowAfBDescription();
    void afBDescriptionComboPicked();
    void afBDescriptionComboLostFocus();
    void afBListSpinnerChanged(int step);
    void afBListEditKeyPress(int& keyAscii);
    void afBListEditLostFocus();
    void afBFreqEditChanged(int index);
    void afBFreqEditKeyPress(int index, int& keyAscii);
    // False when the text was refused (the message shown, the stored value shown again).
    bool afBFreqEditLostFocus(int index);
    void readAfBList();  // Read
    void readAllAfBLists();  // Read All
    void sendAfBList();  // Send One List
    void sendAllAfBLists();  // Send All Lists
    void sendAllAfBListsBurst();  // Send All Bursts

    // ---- PTYN tab
    void ptynPtyComboChanged();
    void ptynEditLostFocus();
    void readPtyn();
    void readAllPtyn();
    void sendPtyn();
    void sendAllPtyn();
    void sendAllPtynBurst();

    // ---- PSN plan tab
    bool IsPlanRowVisible(int index) const;
    void ReadOnePlan(int16_t index);
    int CurrentPlanEntry() const;
    void planGridReadData(GridRowBuffer& buffer, const QString& start, bool readPriorRows);
    void planGridWriteData(const GridWriteBuffer& buffer, const QString& bookmark);
    void planGridBeforeColEdit(int col, int keyAscii, bool& cancel);
    void planGridKeyPress(int& keyAscii);
    void planGridBeforeColUpdate(int col, const QString& oldValue, bool& cancel);
    void planGridBeforeUpdate(bool& cancel);
    void planGridButtonClick(int col);
    void readSelectedPlan();
    void readAllPlan();
    void sendSelectedPlan();
    void sendAllPlan();
    void sendAllPlanBurst();

    // ---- controls
    QTabWidget* tabWidget;
    std::array<LogoSet*, 7> Logos{};  // one set per tab, in tab order

    UnboundGrid* psnGrid;
    QPushButton *psnSendAllButton, *psnSendOneButton, *psnSendAllBurstButton, *psnReadOneButton, *psnReadAllButton;
    QPushButton *psnReadActiveButton, *psnSendActiveButton, *psnSendActiveBurstButton;
    QLineEdit* pageEdit;
    Spinner* pageSpinner;
    QLabel* pageLabel;
    QLineEdit *scrollTextEdit, *scrollFromEdit, *scrollToEdit, *scrollTimeEdit;
    QLabel *scrollTextLabel, *scrollToLabel, *scrollFromLabel, *scrollTimeLabel;
    QPushButton* scrollGoButton;

    UnboundGrid* rtGrid;
    QPushButton *rtReadButton, *rtSendAllBurstButton, *rtSendOneButton, *rtSendAllButton, *rtReadAllButton;

    UnboundGrid* pinGrid;
    QComboBox* pinTypeCombo;
    QPushButton *pinReadButton, *pinSendAllBurstButton, *pinSendOneButton, *pinSendAllButton, *pinReadAllButton;

    std::array<QLineEdit*, AfABoxes> afAFreqEdits{};
    QLabel* afAFreqLabel;
    QPushButton *afASendButton, *afASendBurstButton, *afAReadButton;

    QComboBox* afBDescriptionCombo;
    QLineEdit* afBListEdit;
    Spinner* afBListSpinner;
    std::array<QLineEdit*, AfBBoxes> afBFreqEdits{};
    QLabel *afBListLabel, *afBDescriptionLabel, *afBAltFreqLabel, *afBMainFreqLabel;
    QPushButton *afBSendAllButton, *afBSendOneButton, *afBSendAllBurstButton, *afBReadButton, *afBReadAllButton;

    QComboBox* ptynPtyCombo;
    QLineEdit* ptynEdit;
    QLabel *ptynPtyLabel, *ptynNameLabel;
    QPushButton *ptynReadButton, *ptynReadAllButton, *ptynSendButton, *ptynSendAllButton, *ptynSendAllBurstButton;

    UnboundGrid* planGrid;
    QPushButton *planReadButton, *planReadAllButton, *planSendOneButton, *planSendAllButton, *planSendAllBurstButton;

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
    // A scroll box left: its whole entry stored, or refused by name (false).
    bool scrollBoxLeft(QLineEdit* box);
    bool inScrollChange_ = false;
    // The scroll text as last taken: what a key beyond the range's length puts back.
    QString scrollTextShown_;
};

// The window while it is open (nullptr otherwise).
PsnRtPinAfForm* OpenPsnRtPinAfForm();
// The main window's PSN button: creates the window if needed, loads it, brings the PSN tab to
// the front, rests both spinners (which fills the method B list and the page displays) and shows
// the window over the main window.
void ShowPsnRtPinAfForm();
