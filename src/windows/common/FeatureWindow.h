#pragma once
// Opening and closing a window over the main window. A feature, connection or setup window
// disables the main window when it loads and enables (and re-activates) it when it closes, so
// only one such window is open at a time and the main window cannot be closed meanwhile.
// Closing destroys the window's controls; the next opening builds them anew. Variables of a
// window that must outlive its closing live outside the form object (KeptState below).
#include <QPointer>
#include <QWidget>
#include <functional>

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

    // The load step: disables the main window and shows this window modeless.
    void ShowOverMainWindow();

    // What the window does when it closes, before the main window is enabled (its unload
    // event's own work, if any).
    std::function<void()> Form_Unload;

protected:
    // Refused while an exchange with the coder runs; otherwise runs Form_Unload, enables the
    // main window and re-activates it.
    void closeEvent(QCloseEvent* event) override;

private:
    bool counted_ = false;
    void leave();
};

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
