#pragma once
// Which serial device each port number stands for ("COM n", SerialPort=n in a configuration
// file). A number, once given to a device, stays with that device:
//  - the numbers are kept in a small file of the program's folder, one "number=name" line each
//    (the device's lasting name, see SerialDevices.h); removing a line frees its number;
//  - with no file yet, the devices present are numbered 1, 2, ... in the order the program gave
//    numbers in before it kept them, so port numbers already stored keep meaning what they meant;
//  - a device seen for the first time later gets the lowest free number; a number held by a
//    device that is not connected is never given to another one, and opening it fails with a
//    text that names its device and lists the devices present (and those not ready yet, which
//    get no number until the system has named them);
//  - a number held under a by-id name that several connected adapters share (one serial number)
//    is given to none of them: each is numbered by its socket, and opening the shared number
//    names the adapters it could be and how to choose one;
//  - a damaged or unreadable file is reported once (message box "Serial Management"), its sound
//    lines are kept, the other devices are numbered afresh and the file is written again, beside
//    its name and renamed over it, like the configuration files. A line that contradicts another
//    (one number for two devices, one device under two numbers) counts as damage and neither
//    line is kept; a line repeated is kept once. A UTF-8 byte-order mark before the first line
//    is ignored.
// The file is read again at every use, so an edit by the operator counts at once. Numbers given
// in this run hold until the program ends, also where the file could not be written.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/SerialDevices.h"

class PortNumbering {
public:
    using Lister = std::function<std::vector<SerialDevice>()>;
    static constexpr const char* FileName = "SerialPorts.ini";
    static constexpr int MaxNumber = 32767;  // port numbers are 16-bit in the configuration files

    // The machine's devices (ListSerialDevices) and the file in the program's folder.
    PortNumbering();
    // `file` "" stands for the file in the program's folder (none without one: the numbers are
    // then kept for this run only).
    PortNumbering(Lister lister, std::string file);

    void setLister(Lister lister) { lister_ = std::move(lister); }
    void setFile(std::string file) { file_ = std::move(file); }
    // The numbering file in use ("" when there is none).
    std::string file() const;

    struct Port {
        int number = 0;
        std::string name;     // the lasting name the number stands for
        bool present = false;
        SerialDevice device;  // when present
        // When not present: the connected adapters that share the by-id name it stands for.
        std::vector<SerialDevice> sharedBy;
    };
    // Lists the devices, numbers those seen for the first time and gives every numbered port, in
    // ascending order.
    std::vector<Port> ports();
    // The device node that port `number` reaches: "" when its device is not present or the
    // number stands for no device, with the reason in `error`.
    std::string pathOf(int number, std::string& error);

private:
    std::map<int, std::string> load(std::string& problem);
    void report(const std::string& problem);

    Lister lister_;
    std::string file_;
    std::map<int, std::string> held_;        // the numbers of the last use
    std::map<int, std::string> unwritten_;   // numbers given in this run that the file lacks
    std::set<std::string> sharedIds_;        // by-id names seen shared by adapters in this run
    std::vector<SerialDevice> waiting_;      // devices of the last use that were not ready
    std::set<std::string> reported_;
};
