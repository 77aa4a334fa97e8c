#pragma once
// The serial port over QSerialPort.
//  - A port number stands for the device the numbering gave it (PortNumbering.h): it keeps its
//    device across restarts and plugged adapters. A number whose device is not connected, or
//    that stands for no device, fails with a message that says so. Devices that are not listed
//    (pseudo-terminals) open by their path.
//  - Another program's lock file on the device (SerialLock.h) is honoured while its process runs;
//    a stale one is removed before the device is opened, or reported with its file and owner
//    when this user may not remove it.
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

#include "platform/PortNumbering.h"
#include "platform/SerialLock.h"
#include "platform/SerialPort.h"

// The text shown when a device may not be opened: names the group that grants access, when the
// device lets its group read and write it.
std::string PermissionDeniedText(const std::string& device);
class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    // Which device each port number stands for (tests give it their own devices and file).
    PortNumbering& numbering() { return numbering_; }
    void setDeviceLister(PortNumbering::Lister lister) { numbering_.setLister(std::move(lister)); }

    void setPortNumber(int port) override;
    int portNumber() const override { return portNumber_; }
    void setDevicePath(const std::string& path) override;
    std::vector<NumberedPort> numberedPorts() override;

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

    // The folders searched for other programs' lock files on the device (tests give their own).
    void setLockFolders(std::vector<std::string> folders) { lockFolders_ = std::move(folders); }
    // How the processes that lock files name are asked whether they run (tests give their own).
    void setProcessProbe(ProcessProbe probe) { probe_ = std::move(probe); }

private:
    bool fail(const std::string& text);
    bool isPseudoTerminal() const;
    void onError(QSerialPort::SerialPortError error);
    bool deviceGone();

    QSerialPort port_;
    PortNumbering numbering_;
    int portNumber_ = 0;
    std::string path_;  // set by setDevicePath; empty when the port number decides
    std::string opened_;  // the device the port last opened
    int threshold_ = 1;
    double byteSeconds_ = 11.0 / 9600;  // line time of one byte at the applied settings
    double lineFreeAt_ = 0;              // monotonic seconds when the last byte written leaves
    std::string error_;
    std::vector<std::string> lockFolders_;
    ProcessProbe probe_ = SystemProcessProbe();
    // Honours another program's lock on `device` and removes a stale one: false, with the
    // reason kept, when the device must not be opened.
    bool takeLock(const std::string& device);
};
