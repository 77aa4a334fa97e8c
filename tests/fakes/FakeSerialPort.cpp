/*
 * Implements the fake port. A pump hook raises the receive callback, open, write and close keep
 * counters and the fake line time, and every failure switch makes its call fail with an error
 * text.
 */
#include "fakes/FakeSerialPort.h"

#include <algorithm>

FakeSerialPort::FakeSerialPort(FakePump& pump) : alive_(std::make_shared<bool>(true)) {
    // The hook outlives the port in the pump. The weak pointer expires with alive_, so the hook
    // then does nothing. While the port is open it fires on every turn until the input is read.
    std::weak_ptr<bool> alive = alive_;
    pump.everyTurn.push_back([this, alive] {
        if (alive.expired()) return;
        if (open_ && threshold > 0 && !input.empty() && onReceive) onReceive();
    });
}

FakeSerialPort::~FakeSerialPort() = default;

bool FakeSerialPort::open() {
    if (failOpen) {
        error_ = "No such file or directory";
        return false;
    }
    if (open_) {
        error_ = "Device or resource busy";
        return false;
    }
    open_ = true;
    ++opens;
    return true;
}

void FakeSerialPort::close() {
    // Measured before open_ is cleared, because a closed port reports 0.
    outputAtClose.push_back(outputSeconds());
    open_ = false;
    ++closes;
}

double FakeSerialPort::outputSeconds() {
    if (!open_) return 0;
    const double now = ThePlatform().clock->seconds();
    // A stalled port is pushed a second past now on every call, so it never drains. For example,
    // with byteSeconds 0.001, ten bytes written at 1000 leave lineFreeAt at 1000.01, and at
    // 1000.004 this returns 0.006.
    if (stalled) lineFreeAt = std::max(lineFreeAt, now + 1.0);
    return std::max(0.0, lineFreeAt - now);
}

bool FakeSerialPort::applySettings(const std::string& text) {
    if (!open_ || failSettings) {
        error_ = "Invalid settings: " + text;
        return false;
    }
    settings = text;
    return true;
}

bool FakeSerialPort::setRts(bool on) {
    if (!open_ || failRts) {
        error_ = "RTS cannot be set";
        return false;
    }
    rts = on;
    return true;
}

bool FakeSerialPort::clearInput() {
    if (!open_) return false;
    input.clear();
    return true;
}

Bytes FakeSerialPort::readAll() {
    Bytes out;
    out.swap(input);
    return out;
}

bool FakeSerialPort::write(const Bytes& data) {
    if (!open_ || failWrite) {
        error_ = "Write failed";
        return false;
    }
    if (byteSeconds > 0)
        lineFreeAt = std::max(lineFreeAt, ThePlatform().clock->seconds()) + double(data.size()) * byteSeconds;
    written.insert(written.end(), data.begin(), data.end());
    writes.push_back(data);
    if (onWrite) onWrite(data);
    return true;
}

void FakeSerialPort::unplug() {
    open_ = false;
    error_ = "The device was removed";
}
