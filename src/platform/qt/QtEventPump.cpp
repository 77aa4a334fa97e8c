#include "platform/qt/QtEventPump.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

// One deadline timer per thread: a timerfd watched by the event loop. Arming it makes the
// sleeping event loop wake exactly at the deadline; reading it on expiry clears it again.
class DeadlineTimer {
public:
    DeadlineTimer() : fd_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
        if (fd_ < 0) return;
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { clear(); });
    }
    bool usable() const { return fd_ >= 0; }

    // Absolute time on the monotonic clock, in nanoseconds; 0 = no deadline.
    static int64_t nowNs() {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    int64_t deadline() const { return deadline_; }
    void armAt(int64_t deadlineNs) {
        deadline_ = deadlineNs;
        itimerspec spec{};
        if (deadlineNs > 0) {
            spec.it_value.tv_sec = time_t(deadlineNs / 1000000000);
            spec.it_value.tv_nsec = long(deadlineNs % 1000000000);
        }
        ::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
        if (deadlineNs == 0) clear();
    }

private:
    void clear() {
        uint64_t expirations = 0;
        (void)!::read(fd_, &expirations, sizeof expirations);
    }
    int fd_;
    QSocketNotifier* notifier_ = nullptr;  // lives as long as the thread's event loop is needed
    int64_t deadline_ = 0;
};

DeadlineTimer& ThreadTimer() {
    thread_local DeadlineTimer* timer = new DeadlineTimer;
    return *timer;
}

}  // namespace

void QtEventPump::pump() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

void QtEventPump::waitFor(double seconds) {
    if (!(seconds > 0)) {
        pump();
        return;
    }
    DeadlineTimer& timer = ThreadTimer();
    if (!timer.usable()) {
        pump();
        return;
    }
    // A wait may run inside another (an event handler that waits in turn): the outer wait gets
    // its own deadline back when the inner one ends (at once, if it has passed meanwhile).
    const int64_t outer = timer.deadline();
    const double ns = std::min(seconds, 86400.0) * 1e9;
    timer.armAt(DeadlineTimer::nowNs() + int64_t(std::ceil(ns)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents();
    timer.armAt(outer);
}
