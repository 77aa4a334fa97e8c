#pragma once
// A fake machine's serial devices for the device lister: sysfs entries, device nodes, udev's
// by-id and by-path links and /run/udev in a folder that the lister takes as its root.
#include <string>
#include <vector>

// One serial device of the fake machine. Without `usb` it is a built-in port.
struct FakeDevice {
    const char* kernel;             // "ttyUSB0"
    const char* byId = nullptr;     // its link in /dev/serial/by-id
    const char* byPath = nullptr;   // its link in /dev/serial/by-path
    const char* usb = nullptr;      // the USB device it belongs to ("1-1")
    const char* product = nullptr;  // the USB device's product text
    const char* serial = nullptr;   // the USB device's serial number
};

class FakeTree {
public:
    explicit FakeTree(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }

    // The machine as it starts with these devices (in the order udev handles them: the last one
    // wins a by-id name that several share). `udev` false: udev does not run (no /run/udev, no
    // /dev/serial folders). Besides them, every machine has a virtual console, a serial-core
    // port without a UART and a node of a port whose sysfs entry is gone.
    void boot(const std::vector<FakeDevice>& devices, bool udev = true);
    // No /sys at all: only device nodes.
    void bootWithoutSysfs(const std::vector<const char*>& nodes);

private:
    void entry(const std::string& kernel, const std::string& device, const char* type = nullptr);
    void link(const char* folder, const std::string& name, const std::string& kernel);
    std::string root_;
};
