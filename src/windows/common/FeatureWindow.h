#pragma once
// Opening and closing a window over the main window. A feature, connection or setup window
// disables the main window when it loads and enables (and re-activates) it when it closes, so
// only one such window is open at a time and the main window cannot be closed meanwhile.
// Closing destroys the window's controls; the next opening builds them anew. Variables of a
// window that must outlive its closing live outside the form object (KeptState below).
//
// Closing moves no focus, so what is still being typed would go with the window. Before a window
// closes, every grid of it writes back its pending row and every box whose entry is stored on
// leaving it (StoreOnClose) and that is being typed in is checked and stored as leaving it would.
// A refused entry (a row check that cancels, a box that refuses) keeps the window open; the
// refusal has shown its own message, once, and nothing further is checked.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

// The main window the feature windows open over (set by the main window).
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

class FeatureWindow : public QWidget {
    Q_OBJECT
public:
    explicit FeatureWindow(QWidget* parent = nullptr);
    ~FeatureWindow() override;

    // Number of feature windows open now.
    static int OpenCount();

    // The load step: disables the main window and shows this window modeless. Every spinner,
    // combo box and text box of the window is then guarded (GuardEntrySwitches).
    void ShowOverMainWindow();

    // What the window does when it closes, before the main window is enabled (its unload
    // event's own work, if any).
    std::function<void()> Form_Unload;

    // A box whose entry its focus-loss handler checks and stores. `leave` runs that handler and
    // returns false when it refused the entry (having said so). `pending` tells whether the box
    // holds an entry not stored yet; by default that is the box being typed in: the window's
    // focus control (or the box holding it), or a text box the operator changed since the
    // program last set its text.
    void StoreOnClose(QWidget* box, std::function<bool()> leave, std::function<bool()> pending = {});

    // The closing step shared by every window: grids write their pending rows, boxes being typed
    // in are checked and stored. False when an entry was refused (the window must stay open).
    bool StorePendingEdits();

    // Before a control changes what the window shows (a spinner's step, the wheel, a combo box's
    // list or keys, a dropped entry or page number: EntrySwitch.h), the entry being edited is
    // left first, as a click on another control would leave it: a grid writes its changed row
    // through its row check, a box named by StoreOnClose runs its leave check, which stores the
    // entry or refuses it. The box may be `switching` itself: a combo box named by StoreOnClose
    // stores the text typed into it (edited since the program set it) before it picks another
    // item. False when it was refused
    // (said so once): the control being edited keeps the focus and `switching` must change
    // nothing.
    bool LeaveEntryBeingEdited(QWidget* switching);

protected:
    // Refused while an exchange with the coder runs; otherwise the window's own close check
    // (MayClose), then StorePendingEdits; when both let it go, runs Form_Unload, enables the
    // main window and re-activates it.
    void closeEvent(QCloseEvent* event) override;
    // The window's own rule that can refuse its closing (after having said why).
    virtual bool MayClose() { return true; }

private:
    struct StoredOnClose {
        QPointer<QWidget> box;
        std::function<bool()> leave;
        std::function<bool()> pending;
    };
    std::vector<StoredOnClose> storedOnClose_;
    bool counted_ = false;
    void leave();
    bool beingTypedIn(const QWidget* box) const;
};

// The same for a control of any window: true for a control outside a feature window.
bool LeaveEntryBeingEdited(QWidget* switching);

// Creates the window on first use (and again after it was closed) and returns it.
template <class W>
W* FeatureWindowInstance(QPointer<W>& instance) {
    if (!instance) instance = new W();
    return instance;
}

// What a window's button does: the open window is brought to the front; otherwise a new one is
// built (a window closed a moment ago may still wait for its deletion) and loaded.
template <class W>
void OpenFeatureWindow(QPointer<W>& instance) {
    if (instance && !instance->isVisible()) instance = nullptr;
    if (instance) {
        instance->raise();
        instance->activateWindow();
        return;
    }
    FeatureWindowInstance(instance)->Form_Load();
}

// A window's own variables that keep their values for the whole run.
template <class T>
T& KeptState() {
    static T state{};
    return state;
}
