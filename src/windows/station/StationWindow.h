#pragma once
// Opening one of the station windows from the main window: the open window is brought to the
// front; otherwise a new one is built and loaded.
#include <QPointer>

#include "windows/common/FeatureWindow.h"

template <class W>
void OpenStationWindow(QPointer<W>& instance) {
    // A window closed a moment ago may still wait for its deletion: open a new one.
    if (instance && !instance->isVisible()) instance = nullptr;
    if (instance) {
        instance->raise();
        instance->activateWindow();
        return;
    }
    FeatureWindowInstance(instance)->Form_Load();
}
