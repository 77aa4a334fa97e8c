#pragma once
// Opening and closing a window over the main window. A feature, connection or setup window
// disables the main window when it loads and enables (and re-activates) it when it closes, so
// only one such window is open at a time and the main window cannot be closed meanwhile.
// Closing destroys the window's controls; the next opening builds them anew. Variables of a
// window that must outlive its closing live outside the form object (KeptState below).
//
// What the operator types into a box reaches the record only when the entry is taken whole, and
// an entry is taken in one place: the box's leave step (LeaveBox). Every box with a field editor
// stores on leave only, never while it is typed, and every way out of it runs that one step: Tab or
// a click elsewhere (the box's lost-focus handler), Return, another tab, a spinner, the wheel or a
// combo's list (EntrySwitch.h), any command of the window (CommandGate.h), the window's close box, and
// SAVE, OPEN, NEW or the closing of the main window while the window is open
// (LeaveEntriesOfOpenWindows). The boxes are found in the window's tree when the step runs, so no
// box has to be named anywhere to be covered.
//
// Closing moves no focus, so what is still being typed would go with the window. Before a window
// closes, every grid of it writes back its pending row and every box being typed in is left as
// above. A refused entry (a row check that cancels, a box that refuses) keeps the window open; the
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

    // The load step: disables the main window and shows this window modeless, whole within the
    // screen (OpenWithinScreen). Every spinner, combo box and text box of the window is then
    // guarded (GuardEntrySwitches).
    void ShowOverMainWindow();

    // What the window does when it closes, before the main window is enabled (its unload
    // event's own work, if any).
    std::function<void()> Form_Unload;

    // A box whose leave step is not its lost-focus handler alone (a combo box, a box whose
    // "being typed in" is judged otherwise). `leave` runs the step and returns false when it
    // refused the entry (having said so). `pending` tells whether the box holds an entry not
    // stored yet; by default that is the box being typed in: the window's focus control (or the
    // box holding it), or a text box the operator changed since the program last set its text.
    // Any other box with a field editor needs no naming: its leave step is found in the tree.
    void StoreOnClose(QWidget* box, std::function<bool()> leave, std::function<bool()> pending = {});

    // The one leave step of a box: the step named by StoreOnClose; otherwise the box's
    // lost-focus handler (which checks the entry by its field editor and stores it, or refuses it
    // and holds it), run as leaving the box by Tab runs it; a box with no handler is checked by
    // its field editor. False when the entry was refused (said once, the box holds it).
    bool LeaveBox(QWidget* box);

    // Every box of the window an entry can be typed into: the boxes named by StoreOnClose and
    // every text or page box with a field editor, outside the grids (a grid's cell editor is its
    // grid's, written back through the grid's row check).
    std::vector<QWidget*> EntryBoxes() const;

    // The closing step shared by every window: grids write their pending rows, boxes being typed
    // in are left (LeaveBox). False when an entry was refused (the window must stay open).
    bool StorePendingEdits();

    // Before a control changes what the window shows (a spinner's step, the wheel, a combo box's
    // list or keys, a dropped entry or page number, another tab: EntrySwitch.h), or a command acts, the entry
    // being edited is left first, as a click on another control would leave it: a grid writes its
    // changed row through its row check, the box with the focus runs its leave step (LeaveBox),
    // which stores the entry or refuses it. The box may be `switching` itself: a combo box named by StoreOnClose
    // stores the text typed into it (edited since the program set it) before it picks another
    // item. False when it was refused
    // (said so once): the control being edited keeps the focus and `switching` must change
    // nothing.
    // `rows` false: a grid row being edited is not written (a read replaces what it shows).
    bool LeaveEntryBeingEdited(QWidget* switching, bool rows = true);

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
    const StoredOnClose* registered(const QWidget* box) const;
    bool pendingIn(QWidget* box) const;
    bool counted_ = false;
    void leave();
    bool beingTypedIn(const QWidget* box) const;
};

// The same for a control of any window: true for a control outside a feature window.
bool LeaveEntryBeingEdited(QWidget* switching);
// The entry being edited in the window of `control` is left where the focus does not leave it
// (Return in a box, a coder command started): FeatureWindow::LeaveEntryBeingEdited(nullptr).
// True outside a feature window, and when the entry was taken.
// `rows` false: a grid row being edited is left alone (a read).
bool LeaveFocusedEntry(QWidget* control, bool rows = true);
// SAVE, OPEN, NEW and the main window's closing first leave the entry being edited in every open
// feature window (FeatureWindow::StorePendingEdits): false when one was refused (said; the box
// holds it and its window stays open), and the main window's command then does nothing.
bool LeaveEntriesOfOpenWindows();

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
