#pragma once
// Ends a window test without leaving a window behind: every feature window still there is closed
// as the operator closes it; one that refuses (it holds an entry it refused) is destroyed all the
// same, while the fakes it may still reach exist.
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "windows/common/FeatureWindow.h"

inline void CloseFeatureWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FeatureWindow*>(w); f && f->isVisible()) f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleting a window deletes the popups it owns, which are in the list too.
    QList<QPointer<FeatureWindow>> left;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FeatureWindow*>(w)) left.append(f);
    for (const QPointer<FeatureWindow>& f : left) delete f.data();
}
