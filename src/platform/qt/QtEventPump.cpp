#include "platform/qt/QtEventPump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace {
// How long one turn may sleep when nothing happens. Every event (bytes from the port, a click
// on Cancel, a key) ends the sleep at once; the tick only bounds how late a wait notices that
// its time is up. 10 ms keeps a 15 s wait around 1 % of a core.
constexpr int TickMs = 10;
}  // namespace

void QtEventPump::pump() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

void QtEventPump::waitTurn() {
    auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    if (!dispatcher) return;
    // One timer per thread, restarted on every turn: processEvents(WaitForMoreEvents) returns
    // after the first batch of events, at the latest when the tick fires. A coarse timer lets
    // the system group the wake-ups; a few per cent of slack on 10 ms does not matter to a wait.
    thread_local QTimer* tick = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setTimerType(Qt::CoarseTimer);
        return t;
    }();
    // A turn may run inside another (an event handler that waits in turn): the outer turn,
    // still sleeping, gets its tick back when the inner one ends.
    thread_local int depth = 0;
    ++depth;
    tick->start(TickMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents();
    if (--depth == 0)
        tick->stop();
    else
        tick->start(TickMs);
}
