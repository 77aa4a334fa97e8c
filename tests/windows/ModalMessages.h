#pragma once
// Messages shown as a screen shows them: each one a modal message box that the operator closes with
// its OK button. Under a window system without a window manager the window behind the box is not
// made the active window again once the box has gone: no change of the focus is seen afterwards,
// the window's shortcuts do not match, and the window system hands the keys to the window's focus
// widget as plain key presses, which go up to the tab widget when no control takes them.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fakes/FakePlatform.h"

inline void ShowMessagesModally(RecordingDialogs& dialogs) {
    dialogs.onMessage = [](const ShownMessage& m) {
        QMessageBox box(QMessageBox::NoIcon, "rdsdesk", QString::fromStdString(m.text), QMessageBox::Ok,
                        QApplication::activeWindow());
        QTimer::singleShot(0, &box, [&box] { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); });
        box.exec();
    };
}

// A key pressed in `window` as the window system delivers it: to the window's focus widget.
inline void KeyInWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = window->focusWidget();
    QTest::keyClick(target ? target : window, key, modifiers);
    QApplication::processEvents();
}
