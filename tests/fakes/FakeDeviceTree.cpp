/*
 * Builds a fake machine's /sys, /dev and /run under a root folder. boot and bootWithoutSysfs first
 * remove those three folders, so every call starts from nothing. entry adds a /sys/class/tty entry
 * with an optional device link and type file, and link adds a udev-style name in /dev/serial.
 */
#include "fakes/FakeDeviceTree.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void FakeTree::boot(const std::vector<FakeDevice>& devices, bool udev) {
    fs::remove_all(root_ + "/sys");
    fs::remove_all(root_ + "/dev");
    fs::remove_all(root_ + "/run");
    fs::create_directories(root_ + "/sys/devices/platform/serial8250");
    fs::create_directories(root_ + "/dev");
    if (udev) {
        fs::create_directories(root_ + "/run/udev");
        fs::create_directories(root_ + "/dev/serial/by-id");
        fs::create_directories(root_ + "/dev/serial/by-path");
    }
    // The fixed extras: tty0 has neither a device link nor a type, ttyS31 has both, and ttyS30 has
    // a node but no sysfs entry.
    entry("tty0", "");
    entry("ttyS31", "../../../devices/platform/serial8250", "0");
    std::ofstream(root_ + "/dev/ttyS30");
    for (const FakeDevice& d : devices) {
        // Resolved from /sys/class/tty/<kernel>, three levels up is /sys, so this points at
        // <root>/sys/devices/platform/serial8250 created above. A USB device gets an absolute path
        // under its USB device folder instead.
        std::string device = "../../../devices/platform/serial8250";
        if (d.usb) {
            const std::string usb = root_ + "/sys/devices/pci0000:00/usb1/" + d.usb;
            fs::create_directories(usb + "/" + d.usb + ":1.0/" + d.kernel);
            std::ofstream(usb + "/idVendor") << "0403\n";
            if (d.product) std::ofstream(usb + "/product") << d.product << "\n";
            if (d.serial) std::ofstream(usb + "/serial") << d.serial << "\n";
            device = usb + "/" + d.usb + ":1.0/" + d.kernel;
        }
        entry(d.kernel, device, "4");
        std::ofstream(root_ + "/dev/" + d.kernel);
        if (udev && d.byId) link("by-id", d.byId, d.kernel);
        if (udev && d.byPath) link("by-path", d.byPath, d.kernel);
    }
}

void FakeTree::bootWithoutSysfs(const std::vector<const char*>& nodes) {
    fs::remove_all(root_ + "/sys");
    fs::remove_all(root_ + "/dev");
    fs::remove_all(root_ + "/run");
    fs::create_directories(root_ + "/dev");
    for (const char* node : nodes) std::ofstream(root_ + "/dev/" + node);
}

void FakeTree::entry(const std::string& kernel, const std::string& device, const char* type) {
    const std::string dir = root_ + "/sys/class/tty/" + kernel;
    fs::create_directories(dir);
    if (!device.empty()) fs::create_directory_symlink(device, dir + "/device");
    if (type) std::ofstream(dir + "/type") << type << "\n";
}

void FakeTree::link(const char* folder, const std::string& name, const std::string& kernel) {
    const std::string at = root_ + "/dev/serial/" + folder + "/" + name;
    fs::remove(at);  // udev's last device wins a shared name
    // From /dev/serial/by-id/<name>, "../../" reaches /dev, so the link points at the node made
    // for that kernel name.
    fs::create_symlink("../../" + kernel, at);
}
