#pragma once
// The serial port as the link uses it: a port number or device path, a settings text such as
// "9600,N,8,2", RTS, receive events with a threshold of 1 or 0, the count of waiting bytes,
// clearing the input (never the unsent output), reading every waiting byte, writing bytes, and
// how much of what was written has not left yet.
// Every failing call returns false and leaves the port's own description in errorText().
#include <functional>
#include <string>
#include <vector>
#include "platform/Bytes.h"

// A port number and the device it stands for, as the operator is shown it.
struct NumberedPort {
    int number = 0;
    std::string device;  // a few words: "ttyUSB0 (FT232R USB UART A1B2C3)"; the kept name when absent
    bool present = false;
    // Why a number that is not present reaches nothing, when it is not simply that its device is
    // not connected ("" then): "shared by COM 2 and COM 3" for a name several adapters carry.
    std::string state{};
};

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Port number: 1 = "COM 1", the device the number was given to (see PortNumbering.h).
    virtual void setPortNumber(int port) = 0;
    virtual int portNumber() const = 0;
    // Opens a device path directly, for devices not listed by number (pseudo-terminals).
    virtual void setDevicePath(const std::string& path) = 0;
    // Every port number given to a device, in ascending order (none where the port keeps no
    // numbering).
    virtual std::vector<NumberedPort> numberedPorts() { return {}; }

    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // "speed,parity letter,data bits,stop bits", applied to an open port.
    virtual bool applySettings(const std::string& settings) = 0;
    virtual bool setRts(bool on) = 0;
    // 1: onReceive is called when bytes arrive; 0: never (Satellite mode).
    virtual void setReceiveThreshold(int bytes) = 0;

    virtual bool clearInput() = 0;
    virtual Bytes readAll() = 0;
    virtual bool write(const Bytes& data) = 0;
    // Line time, in seconds, that what has been written still needs until its last byte has
    // left the port: the larger of what the program and the serial driver still hold (at the
    // line's speed) and the line's own pace since the writes (bytes cannot leave faster than
    // the speed allows, also where the device does not tell what it holds). 0 when all is out.
    virtual double outputSeconds() { return 0; }

    virtual std::string errorText() const = 0;

    // Called on the event-loop thread when bytes have arrived (threshold 1).
    std::function<void()> onReceive;
};
