#include "platform/SerialDevices.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// The first line of a small attribute file, without trailing blanks ("" when unreadable).
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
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
};

UsbFacts UsbFactsOf(const fs::path& ttyClassEntry, const fs::path& sysRoot) {
    UsbFacts facts;
    std::error_code ec;
    fs::path dir = fs::canonical(ttyClassEntry / "device", ec);
    const fs::path top = fs::canonical(sysRoot, ec);
    if (ec) return facts;
    // A tty sits a few levels below its USB device (port, interface, device).
    for (int up = 0; up < 6 && !dir.empty() && dir != top && dir != dir.root_path(); ++up, dir = dir.parent_path()) {
        if (!fs::exists(dir / "idVendor", ec)) continue;
        facts.usb = true;
        facts.product = FirstLine(dir / "product");
        facts.serial = FirstLine(dir / "serial");
        break;
    }
    return facts;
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
    std::vector<SerialDevice> devices;
    std::set<std::string> names;
    for (const std::string& kernel : kernelNames) {
        SerialDevice device;
        device.path = (dev / kernel).string();
        const std::string kernelPath = "/dev/" + kernel;
        const auto id = byId.find(kernel);
        const auto socket = byPath.find(kernel);
        const std::string idName = id == byId.end() ? "" : "/dev/serial/by-id/" + id->second;
        const std::string socketName = socket == byPath.end() ? "" : "/dev/serial/by-path/" + socket->second;
        // Without sysfs nothing tells what a device is: a device with udev links is taken for a
        // USB adapter, and its by-id name for one that carries a serial number.
        const UsbFacts usb = haveSysfs ? UsbFactsOf(ttyClass / kernel, sysRoot) : UsbFacts{true, "", ""};
        const bool noSerialNumber = haveSysfs && usb.serial.empty();
        if (!usb.usb)
            device.name = kernelPath;
        else if (!noSerialNumber && !idName.empty())
            device.name = idName;
        else if (!socketName.empty())
            device.name = socketName;
        else if (!idName.empty())
            device.name = idName;
        else
            device.name = kernelPath;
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
