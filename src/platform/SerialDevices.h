#pragma once
// The machine's serial devices, each with a name that stays with it whatever order the kernel
// finds the devices in:
//  - a USB adapter with a serial number: its /dev/serial/by-id link (maker, model, serial number),
//    when that name singles it out. Cheap adapters often share one serial number, and udev then
//    makes one by-id link for all of them, pointing at whichever it handled last: while another
//    connected adapter carries the same serial number, each of them is known by its socket;
//  - a USB adapter without one: its /dev/serial/by-path link (the socket it is plugged into), since
//    two such adapters of one model would share a by-id name;
//  - a built-in port, and any device for which udev made no such link where udev does not run
//    (a container): its kernel name ("/dev/ttyS0").
// Where udev runs (/run/udev exists), a USB adapter has no lasting name until udev has made its
// links (the first moments after it is plugged in): it is listed as not ready and is never
// known by its kernel name, which the next adapter plugged in may get.
// Devices are found in /sys/class/tty: those backed by hardware, leaving out serial-core ports
// with no UART behind them. Without /sys the usual device names in /dev are taken.
#include <string>
#include <vector>

struct SerialDevice {
    std::string path;    // the device node to open ("/dev/ttyUSB0")
    std::string name;    // the name that stays with the device, as a path of the machine
    std::string detail;  // what the device is, when known ("FT232R USB UART A1B2C3"), else ""
    // A USB adapter's by-id name, also when other adapters share it and it is therefore not its
    // lasting name ("" without a serial number), and its socket's by-path name ("" when none).
    std::string idName{};
    std::string socketName{};
    bool ready = true;  // false: a USB adapter that udev has not named yet (it gets no number)
};

// A few words for the operator: the kernel name and, when known, what the device is
// ("ttyUSB0 (FT232R USB UART A1B2C3)").
std::string DeviceWords(const SerialDevice& device);
// The device node followed by what the device is, for messages ("/dev/ttyUSB0 (FT232R ...)").
std::string DevicePathWords(const SerialDevice& device);

// Lists the serial devices of the file tree under `root` ("" for the machine itself): device
// nodes lie under the root, names are the paths the machine would show (without the root). The
// order is the one port numbers were given in before they were kept (OrderSerialDevices), each
// group by kernel number (ttyUSB2 before ttyUSB10). Two devices never share a name.
std::vector<SerialDevice> ListSerialDevices(const std::string& root = "");

// Puts devices into that order: USB adapters (ttyUSB*), modem-class USB devices (ttyACM*),
// built-in ports (ttyS*), then the others; the order within a group is kept.
std::vector<SerialDevice> OrderSerialDevices(std::vector<SerialDevice> devices);
