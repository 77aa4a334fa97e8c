// Port numbers that stay with their devices, over a fake device tree: sysfs entries, device
// nodes and udev's by-id and by-path links in a temporary folder that the lister takes as its
// root. Every "boot" builds the tree afresh and numbers with a new numbering object, as a
// restart of the program would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

#include "fakes/FakePlatform.h"
#include "platform/PortNumbering.h"
#include "platform/SerialDevices.h"

namespace {

namespace fs = std::filesystem;

// One serial device of the fake machine. Without `usb` it is a built-in port.
struct FakeDevice {
    const char* kernel;             // "ttyUSB0"
    const char* byId = nullptr;     // its link in /dev/serial/by-id
    const char* byPath = nullptr;   // its link in /dev/serial/by-path
    const char* usb = nullptr;      // the USB device it belongs to ("1-1")
    const char* product = nullptr;  // the USB device's product text
    const char* serial = nullptr;   // the USB device's serial number
};

// Adapters used below: two of one model with serial numbers, two of another without.
FakeDevice AdapterA(const char* kernel) {
    return {kernel, "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", "pci-0000:00:14.0-usb-0:1:1.0-port0", "1-1",
            "FT232R USB UART", "A1B2C3"};
}
FakeDevice AdapterB(const char* kernel) {
    return {kernel, "usb-FTDI_FT232R_USB_UART_D4E5F6-if00-port0", "pci-0000:00:14.0-usb-0:2:1.0-port0", "1-2",
            "FT232R USB UART", "D4E5F6"};
}
// No serial number: udev makes one by-id name for both (it points at whichever came last).
FakeDevice SocketAdapter(const char* kernel, const char* socket, bool byIdLink) {
    static const std::map<std::string, std::string> paths{{"1-3", "pci-0000:00:14.0-usb-0:3:1.0-port0"},
                                                         {"1-4", "pci-0000:00:14.0-usb-0:4:1.0-port0"}};
    return {kernel, byIdLink ? "usb-Prolific_USB-Serial_Controller-if00-port0" : nullptr, paths.at(socket).c_str(),
            socket, "USB-Serial Controller", nullptr};
}
FakeDevice BuiltIn(const char* kernel) { return {kernel}; }

class FakeTree {
public:
    explicit FakeTree(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }

    // The machine as it starts with these devices. `udev` false: no /dev/serial folders.
    void boot(const std::vector<FakeDevice>& devices, bool udev = true) {
        fs::remove_all(root_ + "/sys");
        fs::remove_all(root_ + "/dev");
        fs::create_directories(root_ + "/sys/devices/platform/serial8250");
        fs::create_directories(root_ + "/dev");
        if (udev) {
            fs::create_directories(root_ + "/dev/serial/by-id");
            fs::create_directories(root_ + "/dev/serial/by-path");
        }
        // What every machine has besides: a virtual console, a serial-core port without a UART
        // and a node of a port whose sysfs entry is gone.
        entry("tty0", "");
        entry("ttyS31", "../../../devices/platform/serial8250", "0");
        std::ofstream(root_ + "/dev/ttyS30");
        for (const FakeDevice& d : devices) {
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
    // No /sys at all: only device nodes.
    void bootWithoutSysfs(const std::vector<const char*>& nodes) {
        fs::remove_all(root_ + "/sys");
        fs::remove_all(root_ + "/dev");
        fs::create_directories(root_ + "/dev");
        for (const char* node : nodes) std::ofstream(root_ + "/dev/" + node);
    }

private:
    void entry(const std::string& kernel, const std::string& device, const char* type = nullptr) {
        const std::string dir = root_ + "/sys/class/tty/" + kernel;
        fs::create_directories(dir);
        if (!device.empty()) fs::create_directory_symlink(device, dir + "/device");
        if (type) std::ofstream(dir + "/type") << type << "\n";
    }
    void link(const char* folder, const std::string& name, const std::string& kernel) {
        const std::string at = root_ + "/dev/serial/" + folder + "/" + name;
        fs::remove(at);  // udev's last device wins a shared name
        fs::create_symlink("../../" + kernel, at);
    }
    std::string root_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The numbered ports as "n=ttyUSB0", or "n=-" for a device that is not connected.
std::vector<std::string> Shown(const std::vector<PortNumbering::Port>& ports) {
    std::vector<std::string> shown;
    for (const auto& p : ports)
        shown.push_back(std::to_string(p.number) + "=" + (p.present ? fs::path(p.device.path).filename().string() : "-"));
    return shown;
}

struct PortNumberingTest : ::testing::Test {
    FakePlatform platform;  // the program's folder (the numbering file) and the message recorder
    FakeTree tree{platform.dir + "/root"};
    std::string file() const { return platform.folders.dataFolder() + "/" + PortNumbering::FileName; }
    PortNumbering restart() {
        return PortNumbering([root = tree.root()] { return ListSerialDevices(root); }, "");
    }
};

TEST_F(PortNumberingTest, EachDeviceIsKnownByANameThatStaysWithIt) {
    const struct {
        const char* name;
        FakeDevice device;
        bool udev;
        const char* lastingName;
        const char* words;
    } cases[] = {
        {"adapter with a serial number: by its maker, model and serial number", AdapterA("ttyUSB0"), true,
         "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", "ttyUSB0 (FT232R USB UART A1B2C3)"},
        {"adapter without one: by its socket", SocketAdapter("ttyUSB1", "1-3", true), true,
         "/dev/serial/by-path/pci-0000:00:14.0-usb-0:3:1.0-port0", "ttyUSB1 (USB-Serial Controller)"},
        {"no udev folders: by its kernel name", AdapterA("ttyACM0"), false, "/dev/ttyACM0",
         "ttyACM0 (FT232R USB UART A1B2C3)"},
        {"built-in port: by its kernel name", {"ttyS0", nullptr, "pci-0000:00:16.3"}, true, "/dev/ttyS0", "ttyS0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree.boot({c.device}, c.udev);
        const std::vector<SerialDevice> devices = ListSerialDevices(tree.root());
        ASSERT_EQ(devices.size(), 1u);  // the console, the port without a UART and the stray node are no devices
        EXPECT_EQ(devices[0].name, c.lastingName);
        EXPECT_EQ(devices[0].path, tree.root() + "/dev/" + c.device.kernel);
        EXPECT_EQ(DeviceWords(devices[0]), c.words);
    }

    tree.bootWithoutSysfs({"ttyS1", "null", "ttyUSB0", "tty0", "ttyACM0"});
    std::vector<std::string> names;
    for (const SerialDevice& d : ListSerialDevices(tree.root())) names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS1"}));
}

TEST_F(PortNumberingTest, ANumberStaysWithItsDevice) {
    struct Boot {
        std::vector<FakeDevice> devices;
        std::vector<std::string> numbered;  // after the boot
        bool udev = true;
    };
    const struct {
        const char* name;
        std::vector<Boot> boots;
    } cases[] = {
        {"first start: today's order (USB adapters, modem-class devices, built-in ports; by kernel number)",
         {{{BuiltIn("ttyS0"), AdapterB("ttyUSB10"), AdapterA("ttyUSB2"), {"ttyACM0", "usb-Arduino_Uno_7", nullptr, "1-5", "Uno", "7"}},
           {"1=ttyUSB2", "2=ttyUSB10", "3=ttyACM0", "4=ttyS0"}}}},
        {"an adapter plugged in later takes the lowest free number; the built-in port keeps its own",
         {{{BuiltIn("ttyS0")}, {"1=ttyS0"}},
          {{BuiltIn("ttyS0"), AdapterA("ttyUSB0")}, {"1=ttyS0", "2=ttyUSB0"}}}},
        {"two adapters found the other way round after a restart",
         {{{AdapterA("ttyUSB0"), AdapterB("ttyUSB1")}, {"1=ttyUSB0", "2=ttyUSB1"}},
          {{AdapterB("ttyUSB0"), AdapterA("ttyUSB1")}, {"1=ttyUSB1", "2=ttyUSB0"}}}},
        {"an absent device keeps its number from every other device",
         {{{AdapterA("ttyUSB0"), AdapterB("ttyUSB1")}, {"1=ttyUSB0", "2=ttyUSB1"}},
          {{AdapterB("ttyUSB0")}, {"1=-", "2=ttyUSB0"}},
          {{AdapterB("ttyUSB0"), SocketAdapter("ttyUSB1", "1-3", true)}, {"1=-", "2=ttyUSB0", "3=ttyUSB1"}},
          {{AdapterA("ttyUSB0"), AdapterB("ttyUSB1"), SocketAdapter("ttyUSB2", "1-3", true)},
           {"1=ttyUSB0", "2=ttyUSB1", "3=ttyUSB2"}}}},
        {"adapters without serial numbers stay with their sockets",
         {{{SocketAdapter("ttyUSB0", "1-3", false), SocketAdapter("ttyUSB1", "1-4", true)}, {"1=ttyUSB0", "2=ttyUSB1"}},
          {{SocketAdapter("ttyUSB0", "1-4", false), SocketAdapter("ttyUSB1", "1-3", true)}, {"1=ttyUSB1", "2=ttyUSB0"}}}},
        {"no udev folders: kernel names serve",
         {{{BuiltIn("ttyS0"), AdapterA("ttyUSB0")}, {"1=ttyUSB0", "2=ttyS0"}, false},
          {{BuiltIn("ttyS0")}, {"1=-", "2=ttyS0"}, false},
          {{BuiltIn("ttyS0"), AdapterB("ttyUSB0")}, {"1=ttyUSB0", "2=ttyS0"}, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file());
        for (std::size_t b = 0; b < c.boots.size(); ++b) {
            SCOPED_TRACE("boot " + std::to_string(b + 1));
            tree.boot(c.boots[b].devices, c.boots[b].udev);
            PortNumbering numbering = restart();
            EXPECT_EQ(Shown(numbering.ports()), c.boots[b].numbered);
        }
    }
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(PortNumberingTest, TheFileKeepsOneLinePerNumberAndALineRemovedFreesItsNumber) {
    tree.boot({BuiltIn("ttyS0"), AdapterA("ttyUSB0")});
    PortNumbering numbering = restart();
    EXPECT_EQ(Shown(numbering.ports()), (std::vector<std::string>{"1=ttyUSB0", "2=ttyS0"}));
    std::string text = ReadFile(file());
    const std::string lineA = "1=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0\n";
    EXPECT_NE(text.find(lineA), std::string::npos) << text;
    EXPECT_NE(text.find("\n2=/dev/ttyS0\n"), std::string::npos) << text;
    EXPECT_EQ(text[0], ';');  // a word on what the file is

    // The numbers are not written again while nothing changes.
    const auto written = fs::last_write_time(file());
    fs::last_write_time(file(), written - std::chrono::hours(1));
    numbering.ports();
    EXPECT_EQ(fs::last_write_time(file()), written - std::chrono::hours(1));

    // The operator frees number 1 while its adapter is away; a new adapter takes it, at once.
    tree.boot({BuiltIn("ttyS0"), AdapterB("ttyUSB0")});
    text.erase(text.find(lineA), lineA.size());
    std::ofstream(file(), std::ios::trunc) << text;
    EXPECT_EQ(Shown(numbering.ports()), (std::vector<std::string>{"1=ttyUSB0", "2=ttyS0"}));
    EXPECT_NE(ReadFile(file()).find("1=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_D4E5F6-if00-port0\n"),
              std::string::npos);
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(PortNumberingTest, AnAbsentDevicesNumberFailsNamingItsDevice) {
    tree.boot({AdapterA("ttyUSB0"), AdapterB("ttyUSB1")});
    restart().ports();
    tree.boot({AdapterB("ttyUSB0"), BuiltIn("ttyS0")});
    PortNumbering numbering = restart();
    const struct {
        int number;
        const char* path;
        const char* error;
    } cases[] = {
        {1, "",
         "Serial port number 1 stands for /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0, which is not "
         "connected (serial devices: 2 = @/dev/ttyUSB0 (FT232R USB UART D4E5F6), 3 = @/dev/ttyS0)."},
        {2, "@/dev/ttyUSB0", ""},
        {3, "@/dev/ttyS0", ""},
        {4, "", "There is no serial port number 4 on this computer (serial devices: 2 = @/dev/ttyUSB0"},
        {0, "", "There is no serial port number 0 on this computer"},
    };
    auto rooted = [this](std::string s) {
        for (std::size_t at; (at = s.find('@')) != std::string::npos;) s.replace(at, 1, tree.root());
        return s;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        std::string error;
        EXPECT_EQ(numbering.pathOf(c.number, error), rooted(c.path));
        EXPECT_EQ(error.rfind(rooted(c.error), 0), 0u) << error;
    }

    tree.boot({});
    std::string error;
    EXPECT_EQ(numbering.pathOf(2, error), "");
    EXPECT_EQ(error, "Serial port number 2 stands for /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_D4E5F6-if00-port0, "
                     "which is not connected: no serial device was found.");
}

TEST_F(PortNumberingTest, ADamagedOrUnreadableFileIsReportedOnceAndRebuilt) {
    const std::string a = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    const std::string b = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_D4E5F6-if00-port0";
    const struct {
        const char* name;
        std::function<void(const std::string& file)> damage;
        std::vector<std::string> numbered;
        std::string reported;  // the start of the one message
        bool rebuilt;          // the file is sound afterwards
    } cases[] = {
        {"a line that is no number=device line; the sound lines are kept",
         [&](const std::string& f) { std::ofstream(f) << "; ports\n3=" + b + "\r\n\xff\xfe garbage\n4=/dev/ttyS0\n"; },
         {"1=ttyUSB1", "3=ttyUSB0", "4=ttyS0"},
         "The serial port numbering file @ is damaged (line 3 is no \"number=device\" line). Its sound lines were "
         "kept and the other devices were numbered again. Check the ports in the setup window.",
         true},
        {"one number for two devices: neither is believed",
         [&](const std::string& f) { std::ofstream(f) << "2=" + a + "\n2=" + b + "\n5=/dev/ttyS0\n"; },
         {"1=ttyUSB0", "2=ttyUSB1", "5=ttyS0"},
         "The serial port numbering file @ is damaged (number 2 is given to more than one device).", true},
        {"one device under two numbers",
         [&](const std::string& f) { std::ofstream(f) << "1=" + b + "\n2=" + b + "\n4=" + a + "\n"; },
         {"1=ttyUSB0", "2=ttyS0", "4=ttyUSB1"},
         "The serial port numbering file @ is damaged (" + b + " has more than one number).", true},
        {"not a file at all: numbered as at a first start, for this run",
         [](const std::string& f) { fs::create_directories(f + "/x"); },
         {"1=ttyUSB0", "2=ttyUSB1", "3=ttyS0"},
         "The serial port numbering file @ could not be read (is not a regular file). The serial port numbering "
         "file @ could not be written (is not a regular file): the port numbers hold only until the program ends.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file());
        platform.dialogs.messages.clear();
        c.damage(file());
        tree.boot({BuiltIn("ttyS0"), AdapterB("ttyUSB0"), AdapterA("ttyUSB1")});
        PortNumbering numbering = restart();
        for (int use = 0; use < 3; ++use) EXPECT_EQ(Shown(numbering.ports()), c.numbered);
        std::string reported = c.reported;
        for (std::size_t at; (at = reported.find('@')) != std::string::npos;) reported.replace(at, 1, file());
        ASSERT_EQ(platform.dialogs.messages.size(), 1u);
        EXPECT_EQ(platform.dialogs.messages[0].text.rfind(reported, 0), 0u) << platform.dialogs.messages[0].text;
        EXPECT_EQ(platform.dialogs.messages[0].title, "Serial Management");
        if (c.rebuilt) {
            platform.dialogs.messages.clear();
            EXPECT_EQ(Shown(restart().ports()), c.numbered);
            EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0].text;
        }
    }
}

}  // namespace
