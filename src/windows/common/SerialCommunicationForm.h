#pragma once
// The progress window: stands over a window while that window exchanges frames with the coder.
// Its button and the Esc key ask to cancel (AbortRequest); only the program closes it.
//
// The bracket every window command uses around an exchange:
//     setEnabled(false);                       // the window disables itself
//     ShowProgress(this);                      // not modal, owned by the window
//     ... run the exchange ...
//     CloseProgress();                         // hide, allow the close once, unload
//     setEnabled(true);
// The window stays a separate top-level window (the owner is only its transient parent), so it
// stays usable while its owner is disabled.
#include <QDialog>
#include <QPointer>

class QCloseEvent;
class QProgressBar;
class QPushButton;
class QTimer;

class SerialCommunicationForm : public QDialog {
    Q_OBJECT
public:
    SerialCommunicationForm();

    QProgressBar* progressBar;  // 0 to 100, cycling
    QPushButton* cancelButton;       // the cancel button
    QTimer* progressTimer;              // one bar step, running while the window is shown and free

public slots:
    // Advances the bar by one, or back to its minimum once it reached its maximum.
    void progressTimerTick();
    void cancelExchange();

protected:
    // The close box and the system's close command: refused unless the program allowed this one
    // close (SerialFormMayClose); the permission is used up in any case.
    void closeEvent(QCloseEvent* event) override;
    // Esc: a cancel request; the window stays open.
    void reject() override;

private:
    void Form_Load();
};

// The loaded progress window, if any.
extern QPointer<SerialCommunicationForm> TheSerialCommunicationForm;

// Loads the progress window when needed (applying its texts) and shows it, not modal, over
// `owner`'s window, with the keyboard focus on its cancel button.
void ShowProgress(QWidget* owner);
// The end of the bracket: hides the progress window, allows it to close, and unloads it.
void CloseProgress();

// Shared by the progress and wait windows.
// The bars cycle about once a second in four steps. Each repaint of a bar costs a millisecond or
// two and wakes the painter's helper threads: at a repaint every 10 ms (one per unit) the busy
// program spent a few percent of a core on the bar alone.
constexpr int CyclingBarTickMs = 250;
constexpr int CyclingBarStep = 25;
// One timer step of an endlessly cycling bar: min, min+step, ..., max, min, ...
void AdvanceCyclingBar(QProgressBar* bar);
// Runs `timer` only while `window` is shown and no modal window blocks it. A bar behind a message
// that waits for the operator tells nothing, yet each of its repaints wakes the program (the
// style's painting alone hands work to a pool of threads).
void RunWhileShownAndFree(QWidget* window, QTimer* timer);
// Makes `window` a top-level window of its own whose transient parent is `owner`'s window (so it
// is not disabled with its owner), centred over the owner, and shows it without making it modal.
void ShowOverOwner(QWidget* window, QWidget* owner);
