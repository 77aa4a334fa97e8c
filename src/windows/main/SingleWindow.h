#pragma once
// The connection and setup windows exist once: their button brings the open window to the front,
// or builds a new one (a window that was closed is gone, or about to be) and loads it.
#include <QPointer>

template <class W>
void OpenSingleWindow(QPointer<W>& instance) {
    if (instance && instance->isVisible()) {
        instance->raise();
        instance->activateWindow();
        return;
    }
    instance = new W();
    instance->Form_Load();
}
