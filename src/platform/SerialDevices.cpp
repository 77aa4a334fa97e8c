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

// The first line of a small attribute file below the folder `at`, without trailing blanks (""
// when unreadable).
std::string FirstLineAt(int at, const std::string& name) {
    const int fd = ::openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "";
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    std::string line(buffer, std::size_t(n > 0 ? n : 0));
    line.erase(std::min(line.find('\n'), line.size()));
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

std::string FirstLine(const fs::path& file) { return FirstLineAt(AT_FDCWD, file.string()); }

// A folder held open: the lister asks a few thousand names, each looked up from the folder it
// lies in rather than from the root.
class Folder {
public:
    explicit Folder(const fs::path& path) : fd_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (fd_ >= 0) ::close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Whether `name` below the folder names anything (following links).
    bool has(const std::string& name) const { return fd_ >= 0 && ::faccessat(fd_, name.c_str(), F_OK, 0) == 0; }
    std::string firstLine(const std::string& name) const { return fd_ >= 0 ? FirstLineAt(fd_, name) : ""; }
    // The target of the symbolic link `name` ("" when it is none).
    std::string link(const std::string& name) const {
        char buffer[4096];
        const ssize_t n = fd_ >= 0 ? ::readlinkat(fd_, name.c_str(), buffer, sizeof buffer) : -1;
        return n > 0 && std::size_t(n) < sizeof buffer ? std::string(buffer, std::size_t(n)) : std::string();
    }

private:
    int fd_;
};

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
    const Folder open(folder);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code lec;
        if (!it->is_symlink(lec)) continue;
        const std::string name = it->path().filename().string();
        const fs::path target = open.link(name);
        if (target.filename().empty()) continue;
        // Names are sorted so that the same tree always gives the same choice.
        auto [slot, added] = links.emplace(target.filename().string(), name);
        if (!added) slot->second = std::min(slot->second, name);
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

UsbFacts UsbFactsOf(const Folder& ttyClass, const fs::path& ttyClassPath, const std::string& kernel,
                    const fs::path& top) {
    UsbFacts facts;
    // The class entry links to the tty's own folder, whose "device" link is relative to it; both
    // lead to folders that are no links, so no walk through every part of the path is needed.
    const fs::path entry = ttyClass.link(kernel);
    const fs::path folder = entry.empty() ? ttyClassPath / kernel : (ttyClassPath / entry).lexically_normal();
    const fs::path device = ttyClass.link(kernel + "/device");
    facts.tty = device.empty() ? folder / "device" : (folder / device).lexically_normal();
    const Folder tty(facts.tty);
    // A tty sits a few levels below its USB device (port, interface, device).
    std::string up;
    fs::path dir = facts.tty, below;
    for (int level = 0; level < 6 && !dir.empty() && dir != top && dir != dir.root_path();
         ++level, up += "../", below = dir, dir = dir.parent_path()) {
        if (!tty.has(up + "idVendor")) continue;
        facts.usb = true;
        facts.product = tty.firstLine(up + "product");
        facts.serial = tty.firstLine(up + "serial");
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
    const Folder classFolder(ttyClass), devFolder(dev);
    if (haveSysfs) {
        for (fs::directory_iterator it(ttyClass, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Virtual consoles and pseudo-terminals have no device behind them; a serial-core port
            // of type 0 has no UART (the kernel keeps ttyS0..ttyS31 whether or not they exist).
            if (!classFolder.has(name + "/device")) continue;
            if (classFolder.firstLine(name + "/type") == "0") continue;
            if (!devFolder.has(name)) continue;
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
        f.usb = haveSysfs ? UsbFactsOf(classFolder, ttyClass, kernel, top) : UsbFacts{true, "", "", {}, {}, {}};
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
