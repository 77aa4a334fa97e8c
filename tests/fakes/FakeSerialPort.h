#pragma once
// A serial port for tests: remembers what was written, holds what "arrived", and raises the
// receive event on the next turn of the fake pump while bytes wait (as a real port would when
// the event loop runs). Failures can be switched on to play a missing port, refused settings, a
// port without RTS, or a USB adapter pulled out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes/FakePlatform.h"
#include "platform/SerialPort.h"

class FakeSerialPort : public SerialPort {
public:
    explicit FakeSerialPort(FakePump& pump);
    ~FakeSerialPort() override;

    // --- SerialPort
    void setPortNumber(int port) override { port_ = port; path_.clear(); }
    int portNumber() const override { return port_; }
    void setDevicePath(const std::string& path) override { path_ = path; }
    std::vector<NumberedPort> numberedPorts() override { return numbered; }
    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool applySettings(const std::string& settings) override;
    bool setRts(bool on) override;
    void setReceiveThreshold(int bytes) override { threshold = bytes; }
    bool clearInput() override;
    Bytes readAll() override;
    bool write(const Bytes& data) override;
    std::string errorText() const override { return error_; }
    // The line time still needed by what was written, on the fake clock (0 with byteSeconds 0).
    double outputSeconds() override;

    // --- test side
    // Bytes arriving from the line now; the receive event follows on the next pump turn.
    void deliver(const Bytes& bytes) { input.insert(input.end(), bytes.begin(), bytes.end()); }
    // The device disappears: the port closes itself, as the Qt backend does on a resource error.
    void unplug();
    // Every byte written since the last clearWritten(), and each write on its own.
    Bytes written;
    std::vector<Bytes> writes;
    void clearWritten() {
        written.clear();
        writes.clear();
    }
    // Called after every successful write (the scripted coder listens here).
    std::function<void(const Bytes&)> onWrite;

    std::vector<NumberedPort> numbered;  // the port numbers the port tells of
    Bytes input;             // bytes waiting in the port
    int threshold = 0;       // receive threshold set by the link
    bool rts = false;
    std::string settings;    // last applied settings text
    std::string devicePath() const { return path_; }
    int opens = 0, closes = 0;
    // Line time of one byte: 0 (the default) puts every write on the line at once; above 0 a
    // write leaves the port at that pace of the fake clock. A port that stalls keeps it all.
    double byteSeconds = 0;
    double lineFreeAt = 0;
    bool stalled = false;
    // outputSeconds() at the moment of each close (what a close would have thrown away).
    std::vector<double> outputAtClose;

    // Failure switches.
    bool failOpen = false;      // "no such port"
    bool failSettings = false;  // settings refused
    bool failRts = false;       // RTS cannot be set
    bool failWrite = false;     // writes fail (port stays open)

private:
    int port_ = 0;
    std::string path_;
    bool open_ = false;
    std::string error_;
    std::shared_ptr<bool> alive_;
};
