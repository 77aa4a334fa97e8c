#pragma once
// The wait window: shown while the main and setup windows open files or (re)open the serial
// port. No cancel; it shows the edition's logo. Loaded once, then only shown and hidden.
#include <QDialog>
#include <QPointer>

class LogoSet;
class QLabel;
class QProgressBar;
class QTimer;

class WaitForm : public QDialog {
    Q_OBJECT
public:
    WaitForm();

    QProgressBar* WaitBar;  // 0 to 100, cycling
    QLabel* WaitMessage;
    QTimer* waitTimer;  // one bar step, running while the window is shown and free
    LogoSet* Logos;     // Logo_Kestor ... Logo_Gallum

    // Applies the logos of the edition and the wait text. Called when the window loads and after
    // the operator chose another language.
    void InitMask();

public slots:
    void waitTimerTick();

protected:
    // The window has no cancel: Esc and the close box leave it as it is.
    void reject() override;

private:
    void Form_Load();
};

// The wait window once loaded.
extern QPointer<WaitForm> TheWaitForm;

// The wait window, loaded on first use.
WaitForm* GetWaitForm();
// Shows the wait window, not modal, over `owner`'s window.
void ShowWait(QWidget* owner);
void HideWait();
// Unloads the wait window (at the end of the program, and between tests).
void ReleaseWaitForm();
