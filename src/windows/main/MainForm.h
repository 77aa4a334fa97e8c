#pragma once
// The main window: start-up and shut-down of the program, the choice of the configuration file
// (drive, folder and file lists and the file-name box), New, Open and Save, and the buttons that
// open the other windows. It owns the serial port the link uses.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

#include "windows/common/FileBrowser.h"

class LogoSet;
class SerialPort;

class MainForm : public QWidget {
    Q_OBJECT
public:
    // The caption as designed, before start-up appends the version.
    static const std::string DesignCaption;
    static const char* const Version;

    // `port` is the serial port control the window owns for the link (linkPort).
    explicit MainForm(SerialPort* port, QWidget* parent = nullptr);
    ~MainForm() override;

    // Start-up. False when no edition was recognised: the installation-error window has been
    // shown and closed and the program must end.
    bool Form_Load();
    // Shut-down (runs once). The window stays disabled from its start: it is going.
    void Form_Unload();

    // File browser.
    void driveListChanged();
    void folderListChanged();
    void fileListPicked();
    void fileNameEditLostFocus();

    void newFile();
    void openFile();
    void saveFile();

    void openConnectionWindow();
    void openSetupWindow();
    void openTaPtyMsWindow();
    void openEditGroupsWindow();
    void openCtTpDiPiWindow();
    void openPsnRtPinAfWindow();
    void openEonLiWindow();
    void openTdcIhWindow();

    // Applies the texts again (after the operator chose another language).
    void InitMain();

    // True while start-up, New, Open or Save runs.
    bool Busy() const { return busy_ > 0; }

    // The installation-error window, shown modally; tests replace it.
    static std::function<void(QWidget* owner)> ShowInstallationError;
    // Where the buttons of the other windows lead; a window not built yet opens nothing.
    static std::function<void(const std::string& window)> OpenWindow;

    // Controls.
    QPushButton* setupButton;
    QPushButton* connectionButton;
    QPushButton* taPtyMsButton;
    QPushButton* editGroupsButton;
    QPushButton* ctTpDiPiButton;
    QPushButton* psnRtPinAfButton;
    QPushButton* eonLiButton;
    QPushButton* tdcIhButton;
    QPushButton* newButton;
    QPushButton* openButton;
    QPushButton* saveButton;
    QLineEdit* fileNameEdit;
    DriveList* driveList;
    FolderList* folderList;
    FileList* fileList;
    LogoSet* Logos;  // Logo_Kestor ... Logo_Gallum
    QLabel* kestorContactLabel;
    SerialPort* linkPort;

signals:
    // The window closed and shut-down has run: the program ends now, whatever other window
    // there may be.
    void shutDownEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLanguageTexts();
    // True when the file name box holds a name Open and Save may use; otherwise the box takes the
    // focus and the message names the entry and what the name takes.
    bool TakesFileName();
    void SelectCurrentFile();
    void ShowCurrentFile();
    // What decides how the port is opened and tested: link mode, port and line settings.
    struct LinkSettings {
        bool satellite, modem;
        int port;
        std::string line;
        bool operator==(const LinkSettings&) const = default;
    };
    LinkSettings CurrentLinkSettings() const;
    // A wait for the line longer than this shows the wait window.
    static constexpr double LongWaitSeconds = 0.5;
    void Reactivate();
    // A configuration file that exists but cannot be read loads as the defaults: says which file
    // and why, so that it is not taken for an empty one.
    void ReportUnreadableFile();

    int busy_ = 0;
    bool closingAllowed_ = false;
    bool unloaded_ = false;
    bool recordsCreated_ = false;
};

// The contact line of the Kestor edition.
extern const char* const KestorContact;
