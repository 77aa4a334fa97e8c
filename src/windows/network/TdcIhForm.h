#pragma once
// The data-channel window: transparent data channels (channel 0 sub-channels and channels 01 to
// 31), the in-house pages with their text files, and the TMC system settings and messages, each
// on its own tab. Every edit goes straight into the records; the page texts reach their files
// only through WRITE Page.
//
// The frame (tabs, load, texts) is in TdcIhForm.cpp; each tab's handlers live in their own file:
// TdcTab.cpp, IhTab.cpp, TmcSystemTab.cpp and TmcTab.cpp, with what they share in
// TdcIhTabSupport.h.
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
class ItemChoice;
class LogoSet;
class Spinner;
class UnboundGrid;

// What the window keeps from one opening to the next.
struct TdcIhState {
    int16_t CurrentIhPage = 0;   // the page shown on the IH tab
    bool FirstLoadDone = false;
};
TdcIhState& TheTdcIhState();

class TdcIhForm : public FeatureWindow {
    Q_OBJECT
public:
    static const char* const Caption;
    enum Tab { TdcTab = 0, IhTab = 1, TmcSystemTab = 2, TmcTab = 3 };
    static constexpr int PageBoxes = 15;

    TdcIhForm();

    void Form_Load();

    // ---- TDC tab
    bool IsTdc0RowVisible(int i) const;
    bool IsTdcRowVisible(int i) const;
    void ReadOneTdc0(int i);
    void ReadOneTdc(int i);
    void SendOneTdc0(int i);
    void SendOneTdc(int i);
    void readSelectedTdc();  // Read One
    void readAllTdc();  // Read All
    void sendSelectedTdc();  // Send One
    void sendAllTdc();  // Send All
    void sendAllTdcBurst();  // Send All Burst

    // ---- IH tab
    void ShowIhPage(int16_t p);
    void ihPageComboLostFocus();
    // The box reported `removed` characters replaced by `added` ones at `position`.
    void ihPageTextChanged(int position, int removed, int added);
    // False when the name was refused (a name that leaves the folder shown).
    bool ihFileNameEditLostFocus();
    void ihDriveListChanged();
    void ihFolderListChanged();
    void ihFileListPicked();
    void readPageFile();  // READ Page
    void writePageFile();  // WRITE Page
    // True when writing page p over `path` loses nothing of the file, or the operator, asked, wants
    // it written all the same.
    bool LosesNothingOf(const std::string& path, int16_t p) const;
    void newIhPage();   // NEW
    void readSelectedIh();  // Read Selected
    void readAllIh();   // Read All
    void sendSelectedIh();  // Send Selected
    void sendAllIh();   // Send All
    void sendAllIhBurst();  // Send All Burst
    // The file of page p: its folder (a relative one inside the configuration folder) and name.
    std::string PageFile(int16_t p) const;
    // True when the current page's file, with this folder and name, is kept as it is by the
    // configuration file.
    bool PageFileKept(const std::string& folder, const std::string& name) const;
    // The message for a folder or file name (`what`) that PageFileKept refused.
    static void ShowPageFileNotKept(const std::string& what, const std::string& value);

    // ---- TMC System tab
    void ShowTmcSystem();
    void ltnSpinnerChanged(int step);
    void sidSpinnerChanged(int step);
    void internationalCheckToggled();
    void nationalCheckToggled();
    void regionalCheckToggled();
    void urbanCheckToggled();
    void readTmcSystem();
    void sendTmcSystem();
    void sendTmcSystemBurst();

    // ---- TMC tab
    bool IsTmcRowVisible(int i) const;
    void ReadOneTmc(int i);
    void readSelectedTmc();
    void readAllTmc();
    void sendSelectedTmc();
    void sendAllTmc();
    void sendAllTmcBurst();

    // Controls.
    QTabWidget* tabWidget;

    UnboundGrid* tdc0Grid;
    UnboundGrid* tdcGrid;
    QPushButton* tdcReadOneButton;
    QPushButton* tdcReadAllButton;
    QPushButton* tdcSendOneButton;
    QPushButton* tdcSendAllButton;
    QPushButton* tdcSendAllBurstButton;
    QLabel* tdc0Label;
    QLabel* tdcLabel;
    // Which grid Read One and Send One of the TDC tab act on: 0 for tdc0Grid, 1 for tdcGrid, the
    // grid the operator last clicked or pressed a key in (CurrentItem.h; the wheel only scrolls a
    // grid and picks none), tdc0Grid at each opening. Its label and its current row are drawn as
    // current, the other grid shows no current row. The one place that says which grid it is.
    ItemChoice* tdcGridChoice;

    QComboBox* ihPageCombo;
    std::array<QCheckBox*, PageBoxes> ihPageChecks{};
    std::array<QLabel*, PageBoxes> ihPageLabels{};  // ihPageLabel00, ihPageLabel01, ihPageLabel02, ihPageLabel03, ihPageLabel04 .. ihPageLabel14
    QPlainTextEdit* ihPageText;
    DriveList* ihDriveList;
    FolderList* ihFolderList;
    FileList* ihFileList;
    QLineEdit* ihFileNameEdit;
    QPushButton* ihReadPageButton;
    QPushButton* ihWritePageButton;
    QPushButton* ihNewButton;
    QPushButton* ihReadSelectedButton;
    QPushButton* ihReadAllButton;
    QPushButton* ihSendSelectedButton;
    QPushButton* ihSendAllButton;
    QPushButton* ihSendAllBurstButton;

    QLineEdit* ltnEdit;
    QLineEdit* sidEdit;
    Spinner* ltnSpinner;
    Spinner* sidSpinner;
    QCheckBox* internationalCheck;
    QCheckBox* nationalCheck;
    QCheckBox* regionalCheck;
    QCheckBox* urbanCheck;
    std::array<QLabel*, 2> ltnSidLabels{};
    std::array<QLabel*, 4> areaLabels{};
    QPushButton* tmcSystemReadButton;
    QPushButton* tmcSystemSendButton;
    QPushButton* tmcSystemSendBurstButton;

    UnboundGrid* tmcGrid;
    QPushButton* tmcReadOneButton;
    QPushButton* tmcReadAllButton;
    QPushButton* tmcSendOneButton;
    QPushButton* tmcSendAllButton;
    QPushButton* tmcSendAllBurstButton;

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
    PageText pageText_;  // the page's bytes behind what ihPageText shows
};

// The window while it is open (nullptr otherwise).
TdcIhForm* OpenTdcIhForm();
// The main window's TDC button: creates the window if needed and loads it.
void ShowTdcIhForm();
