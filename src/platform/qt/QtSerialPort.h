#pragma once
// The serial port over QSerialPort.
//  - Port number n is the n-th serial device of the machine: first the USB adapters (ttyUSB*),
//    then the modem-class USB devices (ttyACM*), then the built-in ports (ttyS*), each group in
//    the order Qt lists them; other devices follow. A number without a device fails with a
//    message that says so. Devices Qt does not list (pseudo-terminals) open by their path.
//  - A port that cannot set RTS still opens (pseudo-terminals, some adapters); so does a
//    pseudo-terminal that refuses a parity.
//  - Clearing the input never drops unsent output.
//  - Received bytes reach onReceive on the thread that owns the port (the event-loop thread).
//  - When the device fails (unplugged adapter) the port closes itself and keeps the failure
//    text, so the link sees a closed port and ends its exchange. A full output buffer is no
//    failure: what is not yet sent goes out as the line drains.
//  - outputSeconds() counts the bytes QSerialPort still buffers and the driver's output queue
//    (TIOCOUTQ), and never less than the line's pace since the writes: a pseudo-terminal keeps
//    what its far side has not read where the writing side cannot see it (its TIOCOUTQ is 0).
#include <functional>
#include <string>
#include <vector>

#include <QSerialPort>

#include "platform/SerialPort.h"

// The machine's serial devices (system paths such as "/dev/ttyUSB0"), in port-number order.
std::vector<std::string> SerialDevices();
// Puts device paths into port-number order: ttyUSB*, ttyACM*, ttyS*, then the others; the order
// within a group is kept.
std::vector<std::string> OrderSerialDevices(const std::vector<std::string>& devices);
// The text shown when a device may not be opened: names the group that grants access.
std::string PermissionDeniedText(const std::string& device);

class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    // Replaces the list of devices behind the port numbers (tests).
    void setDeviceLister(std::function<std::vector<std::string>()> lister) { lister_ = std::move(lister); }

    void setPortNumber(int port) override;
    int portNumber() const override { return portNumber_; }
    void setDevicePath(const std::string& path) override;
    // The device that open() uses ("" when the port number has no device).
    std::string devicePath() const;

    bool open() override;
    void close() override;
    bool isOpen() const override;

    bool applySettings(const std::string& settings) override;
    bool setRts(bool on) override;
    void setReceiveThreshold(int bytes) override { threshold_ = bytes; }

    bool clearInput() override;
    Bytes readAll() override;
    bool write(const Bytes& data) override;
    double outputSeconds() override;

    std::string errorText() const override { return error_; }

private:
    bool fail(const std::string& text);
    bool isPseudoTerminal() const;
    void onError(QSerialPort::SerialPortError error);
    bool deviceGone();

    QSerialPort port_;
    std::function<std::vector<std::string>()> lister_;
    int portNumber_ = 0;
    std::string path_;  // set by setDevicePath; empty when the port number decides
    std::string opened_;  // the device the port last opened
    int threshold_ = 1;
    double byteSeconds_ = 11.0 / 9600;  // line time of one byte at the applied settings
    double lineFreeAt_ = 0;              // monotonic seconds when the last byte written leaves
    std::string error_;
};
