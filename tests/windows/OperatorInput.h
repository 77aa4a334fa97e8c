#pragma once
// Inputs as the operator gives them with the mouse, delivered as the window system delivers them.
#include <QApplication>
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
