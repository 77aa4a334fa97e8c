#include "platform/SerialDevices.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// The first line of a small attribute file, without trailing blanks ("" when unreadable).
std::string FirstLine(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "";
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    std::string line(buffer, std::size_t(n > 0 ? n : 0));
    line.erase(std::min(line.find('\n'), line.size()));
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// Where a sysfs entry leads: its links are relative to their own folder and lead to folders
// that are no links, so following them needs no walk through every part of the path.
fs::path Follow(const fs::path& entry) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(entry, ec);
    if (ec) return entry;  // no link: the folder itself
    return (target.is_absolute() ? target : entry.parent_path() / target).lexically_normal();
}

int GroupOf(const std::string& kernelName) {
    if (kernelName.rfind("ttyUSB", 0) == 0) return 0;
    if (kernelName.rfind("ttyACM", 0) == 0) return 1;
    if (kernelName.rfind("ttyS", 0) == 0) return 2;
    return 3;
}

// "ttyUSB10" comes after "ttyUSB2": the name without its trailing digits, then their value.
bool KernelOrder(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        std::size_t i = s.size();
        while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
        const std::string digits = s.substr(i);
        // Long runs of digits compare by length first, so no number is ever parsed.
        return std::tuple(s.substr(0, i), digits.size(), digits);
    };
    return split(a) < split(b);
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The links of one udev folder (/dev/serial/by-id or by-path), by the kernel name they point to.
std::map<std::string, std::string> LinksByKernelName(const fs::path& folder) {
    std::map<std::string, std::string> links;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code lec;
        if (!it->is_symlink(lec)) continue;
        const fs::path target = fs::read_symlink(it->path(), lec);
        if (lec || target.filename().empty()) continue;
        // Names are sorted so that the same tree always gives the same choice.
        auto [slot, added] = links.emplace(target.filename().string(), it->path().filename().string());
        if (!added) slot->second = std::min(slot->second, it->path().filename().string());
    }
    return links;
}

// What sysfs tells of a tty's USB device: found when an ancestor of the tty's device carries a
// USB vendor id.
struct UsbFacts {
    bool usb = false;
    std::string product, serial;
    fs::path device;     // the USB device's folder: ttys of one adapter share it
    fs::path interface;  // the folder below it that leads to the tty ("1-1:1.0")
    fs::path tty;        // the tty's own device folder
};

UsbFacts UsbFactsOf(const fs::path& ttyClassEntry, const fs::path& top) {
    UsbFacts facts;
    std::error_code ec;
    facts.tty = Follow(Follow(ttyClassEntry) / "device");
    // A tty sits a few levels below its USB device (port, interface, device).
    fs::path dir = facts.tty, below;
    for (int up = 0; up < 6 && !dir.empty() && dir != top && dir != dir.root_path();
         ++up, below = dir, dir = dir.parent_path()) {
        if (!fs::exists(dir / "idVendor", ec)) continue;
        facts.usb = true;
        facts.product = FirstLine(dir / "product");
        facts.serial = FirstLine(dir / "serial");
        facts.device = dir;
        facts.interface = below;
        break;
    }
    return facts;
}

// What udev builds a by-id name from: maker, model, serial number, interface and port. Ttys of
// different adapters with the same identity share one by-id name.
std::string IdentityOf(const UsbFacts& usb) {
    const std::string interface = usb.interface.filename().string();
    const auto colon = interface.find(':');
    return FirstLine(usb.device / "idVendor") + '\n' + FirstLine(usb.device / "idProduct") + '\n' + usb.serial + '\n' +
           (colon == std::string::npos ? "" : interface.substr(colon)) + '\n' + FirstLine(usb.tty / "port_number");
}

}  // namespace

std::string DeviceWords(const SerialDevice& device) {
    const std::string kernel = BaseName(device.path);
    return device.detail.empty() ? kernel : kernel + " (" + device.detail + ")";
}

std::string DevicePathWords(const SerialDevice& device) {
    return device.detail.empty() ? device.path : device.path + " (" + device.detail + ")";
}

std::vector<SerialDevice> OrderSerialDevices(std::vector<SerialDevice> devices) {
    std::stable_sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
        return GroupOf(BaseName(a.path)) < GroupOf(BaseName(b.path));
    });
    return devices;
}

std::vector<SerialDevice> ListSerialDevices(const std::string& root) {
    const fs::path sysRoot = root + "/sys";
    const fs::path ttyClass = root + "/sys/class/tty";
    const fs::path dev = root + "/dev";
    std::error_code ec;

    std::vector<std::string> kernelNames;
    const bool haveSysfs = fs::is_directory(ttyClass, ec);
    if (haveSysfs) {
        for (fs::directory_iterator it(ttyClass, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code fec;
            // Virtual consoles and pseudo-terminals have no device behind them; a serial-core port
            // of type 0 has no UART (the kernel keeps ttyS0..ttyS31 whether or not they exist).
            if (!fs::exists(it->path() / "device", fec)) continue;
            if (FirstLine(it->path() / "type") == "0") continue;
            if (!fs::exists(dev / name, fec)) continue;
            kernelNames.push_back(name);
        }
    } else {
        for (fs::directory_iterator it(dev, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (GroupOf(name) < 3) kernelNames.push_back(name);
        }
    }
    std::sort(kernelNames.begin(), kernelNames.end(), KernelOrder);

    const auto byId = LinksByKernelName(dev / "serial" / "by-id");
    const auto byPath = LinksByKernelName(dev / "serial" / "by-path");
    // Where udev runs, a USB adapter without its links is one udev has not handled yet.
    const bool udev = fs::is_directory(root + "/run/udev", ec);
    const fs::path top = sysRoot.lexically_normal();

    struct Found {
        std::string kernel, idName, socketName;
        UsbFacts usb;
        std::string identity;  // asked only of adapters whose serial number another adapter carries
    };
    std::vector<Found> found;
    found.reserve(kernelNames.size());
    std::map<std::string, std::set<fs::path>> adaptersWithSerial;
    for (const std::string& kernel : kernelNames) {
        Found f;
        f.kernel = kernel;
        const auto id = byId.find(kernel);
        const auto socket = byPath.find(kernel);
        if (id != byId.end()) f.idName = "/dev/serial/by-id/" + id->second;
        if (socket != byPath.end()) f.socketName = "/dev/serial/by-path/" + socket->second;
        // Without sysfs nothing tells what a device is: a device with udev links is taken for a
        // USB adapter, and its by-id name for one that carries a serial number.
        f.usb = haveSysfs ? UsbFactsOf(ttyClass / kernel, top) : UsbFacts{true, "", "", {}, {}, {}};
        if (!f.usb.serial.empty()) adaptersWithSerial[f.usb.serial].insert(f.usb.device);
        found.push_back(std::move(f));
    }
    // The adapters of each identity, and the by-id name udev gave that identity.
    std::map<std::string, std::set<fs::path>> adaptersOf;
    std::map<std::string, std::string> idNameOf;
    for (Found& f : found) {
        if (f.usb.serial.empty() || adaptersWithSerial[f.usb.serial].size() < 2) continue;
        f.identity = IdentityOf(f.usb);
        adaptersOf[f.identity].insert(f.usb.device);
        if (!f.idName.empty()) idNameOf.emplace(f.identity, f.idName);
    }

    std::vector<SerialDevice> devices;
    std::set<std::string> names;
    for (Found& f : found) {
        SerialDevice device;
        device.path = (dev / f.kernel).string();
        const std::string kernelPath = "/dev/" + f.kernel;
        const UsbFacts& usb = f.usb;
        const bool noSerialNumber = haveSysfs && usb.serial.empty();
        // Adapters that share an identity share one by-id link, which points at one of them.
        const bool shared = !f.identity.empty() && adaptersOf[f.identity].size() > 1;
        if (shared && f.idName.empty()) f.idName = idNameOf[f.identity];
        if (!noSerialNumber) device.idName = f.idName;
        device.socketName = f.socketName;
        if (!usb.usb)
            device.name = kernelPath;
        else if (!noSerialNumber && !shared && !f.idName.empty())
            device.name = f.idName;
        else if (udev && haveSysfs && !noSerialNumber && !shared)
            device.ready = false;  // its by-id link is still to come
        else if (!f.socketName.empty())
            device.name = f.socketName;
        else if (!f.idName.empty() && !shared)
            device.name = f.idName;
        else if (udev && haveSysfs)
            device.ready = false;
        else
            device.name = kernelPath;
        if (!device.ready) device.name = kernelPath;
        if (!names.insert(device.name).second) {
            device.name = kernelPath;
            names.insert(device.name);
        }
        if (haveSysfs && usb.usb) {
            device.detail = usb.product;
            if (!usb.serial.empty()) device.detail += (device.detail.empty() ? "" : " ") + usb.serial;
        }
        devices.push_back(std::move(device));
    }
    return OrderSerialDevices(std::move(devices));
}
