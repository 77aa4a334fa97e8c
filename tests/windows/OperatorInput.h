#pragma once
// Inputs as the operator gives them with the mouse, delivered as the window system delivers them.
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <qtestspontaneevent.h>

// A click on the spinner's upper arrow (next item) as the mouse gives it.
inline void ClickUpperArrow(QScrollBar* spinner) {
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, 2));
}

// One notch of the mouse wheel over the middle of a control, delivered as the window system
// delivers it: to the part of the control under the mouse, passed on to the control when that
// part takes none. `up` turns it away from the operator (a spinner's next item, a combo box's
// previous item).
inline void TurnWheel(QWidget* control, bool up) {
    const QPoint local = control->rect().center();
    const QPoint global = control->mapToGlobal(local);
    QWidget* under = control->childAt(local);
    if (!under) under = control;
    QWheelEvent wheel(QPointF(under->mapFromGlobal(global)), QPointF(global), QPoint(), QPoint(0, up ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
    QApplication::processEvents();
}

// A double click on the upper arrow as the window system delivers it to a widget: a click, then
// the double-click event in place of the second press, then its release. A scroll bar steps on
// the double-click event as on a press.
inline void DoubleClickUpperArrow(QScrollBar* spinner) {
    const QPoint at(spinner->width() / 2, 2);
    ClickUpperArrow(spinner);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(spinner->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&twice);
    QApplication::instance()->notify(spinner, &twice);
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// A text dragged from elsewhere and dropped onto `target` at `at`: enter, move, drop, as a drag
// and drop delivers them (the target takes it without taking the focus).
inline void DropTextAt(QWidget* target, QPoint at, const QString& text) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
}

// A box emptied as the operator empties it before typing: its window in front, the box focused,
// its text selected and deleted.
inline void EmptyBoxInFront(QWidget* window, QLineEdit* box) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
}

// `text` typed over what a box holds, as the operator does: a click, End, Shift+Home, the keys.
inline void TypeOver(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(box, text);
}
