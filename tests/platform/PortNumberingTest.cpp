// Port numbers that stay with their devices, over a fake device tree: sysfs entries, device
// nodes and udev's by-id and by-path links in a temporary folder that the lister takes as its
// root. Every "boot" builds the tree afresh and numbers with a new numbering object, as a
// restart of the program would, unless a case keeps the program running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>

#include "fakes/FakeDeviceTree.h"
#include "fakes/FakePlatform.h"
#include "platform/PortNumbering.h"
#include "platform/SerialDevices.h"

namespace {

namespace fs = std::filesystem;

// Adapters used below: two of one model with serial numbers, two of another without.
FakeDevice AdapterA(const char* kernel) {
    // Fields in order: kernel name, by-id link name, by-path link name, USB socket, then the
    // product and serial number that DeviceWords prints after the kernel name, as in "ttyUSB0
    // (FT232R USB UART A1B2C3)".
    return {kernel, "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0", "pci-0000:00:14.0-usb-0:1:1.0-port0", "1-1",
            "FT232R USB UART", "A1B2C3"};
}
// The same model as AdapterA with another serial number and socket, so each of the two has a by-id
// name of its own.
FakeDevice AdapterB(const char* kernel) {
    return {kernel, "usb-FTDI_FT232R_USB_UART_D4E5F6-if00-port0", "pci-0000:00:14.0-usb-0:2:1.0-port0", "1-2",
            "FT232R USB UART", "D4E5F6"};
}
// No serial number: udev makes one by-id name for both (it points at whichever came last).
FakeDevice SocketAdapter(const char* kernel, const char* socket, bool byIdLink) {
    // Only sockets "1-3" and "1-4" are known here: any other socket makes at() throw
    // std::out_of_range. Being static, the map's strings that c_str() points into outlive the
    // call.
    static const std::map<std::string, std::string> paths{{"1-3", "pci-0000:00:14.0-usb-0:3:1.0-port0"},
                                                         {"1-4", "pci-0000:00:14.0-usb-0:4:1.0-port0"}};
    // With byIdLink false the device has no by-id link at all, as the one of two such adapters
    // whose link udev pointed at the other. With no serial number, DeviceWords shows only the
    // product, "USB-Serial Controller".
    return {kernel, byIdLink ? "usb-Prolific_USB-Serial_Controller-if00-port0" : nullptr, paths.at(socket).c_str(),
            socket, "USB-Serial Controller", nullptr};
}
// A kernel name alone: no links, no socket and no product, so such a port is known by its kernel
// name, /dev/ttyS0 for "ttyS0".
FakeDevice BuiltIn(const char* kernel) { return {kernel}; }
// One of two adapters of one model that carry the same serial number (AdapterA's), in USB
// socket "1-1" or "1-2": udev makes one by-id name for both.
FakeDevice Twin(const char* kernel, const char* socket) {
    // Copying AdapterA keeps its serial number and by-id name, so two twins always share one by-id
    // name while their sockets and by-path names differ.
    FakeDevice d = AdapterA(kernel);
    d.usb = socket;
    // Any socket other than "1-1" gets the by-path name that belongs to "1-2".
    d.byPath = std::string(socket) == "1-1" ? "pci-0000:00:14.0-usb-0:1:1.0-port0"
                                            : "pci-0000:00:14.0-usb-0:2:1.0-port0";
    return d;
}
// A device as it is listed in the moment after it is plugged in, before udev has made its links.
FakeDevice Unlinked(FakeDevice d) {
    // Both links go, and the device looks as it is listed before udev has run; the last test
    // expects such a device to get no number while the udev folders exist.
    d.byId = d.byPath = nullptr;
    return d;
}

// Reads the file as bytes. A missing file gives "", since the failed stream makes the iterator
// range empty; the unwritable-file test compares that "" before and after.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The numbered ports as "n=ttyUSB0", "n=-" for a device that is not connected, or "n=?" for a
// name that connected adapters share.
std::vector<std::string> Shown(const std::vector<PortNumbering::Port>& ports) {
    // Each port becomes number, "=", then the file name of its device path when present, else "?"
    // if sharedBy names adapters, else "-". A port 1 whose path is root + "/dev/ttyUSB2" shows
    // "1=ttyUSB2".
    std::vector<std::string> shown;
    for (const auto& p : ports)
        shown.push_back(std::to_string(p.number) + "=" +
                        (p.present ? fs::path(p.device.path).filename().string() : p.sharedBy.empty() ? "-" : "?"));
    return shown;
}

// Every test here gets a fresh program folder and a fresh fake tree under it.
struct PortNumberingTest : ::testing::Test {
    FakePlatform platform;  // the program's folder (the numbering file) and the message recorder
    // Every device path the lister gives is tree.root() + "/dev/" + the kernel name, as the first
    // test checks.
    FakeTree tree{platform.dir + "/root"};
    // The numbering file sits in the data folder; tests delete, damage, rewrite or lock it between
    // boots.
    std::string file() const { return platform.folders.dataFolder() + "/" + PortNumbering::FileName; }
    // The lister lambda lists the tree each time it is called, so one PortNumbering sees every
    // later tree.boot; that is what the cases that keep the program running rely on.
    PortNumbering restart() {
        return PortNumbering([root = tree.root()] { return ListSerialDevices(root); }, "");
    }
};

// The lasting name a device is listed under, its path and its words, checked for one device at a
// time, then a tree of bare device nodes without sysfs.
TEST_F(PortNumberingTest, EachDeviceIsKnownByANameThatStaysWithIt) {
    const struct {
        // lastingName is the expected SerialDevice::name, the name a number is kept under; words
        // is the expected DeviceWords text.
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
        // Each case boots a tree with that single device; udev false leaves out the udev folders,
        // so the kernel name has to serve.
        tree.boot({c.device}, c.udev);
        const std::vector<SerialDevice> devices = ListSerialDevices(tree.root());
        ASSERT_EQ(devices.size(), 1u);  // the console, the port without a UART and the stray node are no devices
        EXPECT_EQ(devices[0].name, c.lastingName);
        // Whatever the lasting name, the path opened is always the kernel node under the root.
        EXPECT_EQ(devices[0].path, tree.root() + "/dev/" + c.device.kernel);
        EXPECT_EQ(DeviceWords(devices[0]), c.words);
    }

    // Without sysfs only node names are given: "null" and "tty0" are expected to be dropped, and
    // the rest come back as USB adapters, then modem-class devices, then built-in ports, not in
    // the order given.
    tree.bootWithoutSysfs({"ttyS1", "null", "ttyUSB0", "tty0", "ttyACM0"});
    std::vector<std::string> names;
    for (const SerialDevice& d : ListSerialDevices(tree.root())) names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS1"}));
}

// Each case is a run of boots; every boot is a restart that must give back the numbers the
// previous boot wrote.
TEST_F(PortNumberingTest, ANumberStaysWithItsDevice) {
    struct Boot {
        std::vector<FakeDevice> devices;
        // The expected Shown() text for the numbering object made right after this boot.
        std::vector<std::string> numbered;  // after the boot
        bool udev = true;
    };
    // In the first case ttyUSB2 gets 1 before ttyUSB10 gets 2: kernel numbers are compared as
    // numbers, while as strings "ttyUSB10" would sort first.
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
        // Removing the file makes each case start as a first start, with nothing carried over from
        // the case before.
        fs::remove(file());
        for (std::size_t b = 0; b < c.boots.size(); ++b) {
            SCOPED_TRACE("boot " + std::to_string(b + 1));
            tree.boot(c.boots[b].devices, c.boots[b].udev);
            // A new object per boot, so the numbers can only come back through the file.
            PortNumbering numbering = restart();
            EXPECT_EQ(Shown(numbering.ports()), c.boots[b].numbered);
        }
    }
    // None of these runs, including the boot without udev, may report anything.
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

// The file's form: one "number=lasting name" line per number, and the numbers it holds are read
// again on each ports() call.
TEST_F(PortNumberingTest, TheFileKeepsOneLinePerNumberAndALineRemovedFreesItsNumber) {
    tree.boot({BuiltIn("ttyS0"), AdapterA("ttyUSB0")});
    PortNumbering numbering = restart();
    // The USB adapter is numbered before the built-in port, as at any first start.
    EXPECT_EQ(Shown(numbering.ports()), (std::vector<std::string>{"1=ttyUSB0", "2=ttyS0"}));
    std::string text = ReadFile(file());
    const std::string lineA = "1=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0\n";
    EXPECT_NE(text.find(lineA), std::string::npos) << text;
    // The leading and trailing line feeds make the match a whole line, not the end of a longer
    // one.
    EXPECT_NE(text.find("\n2=/dev/ttyS0\n"), std::string::npos) << text;
    EXPECT_EQ(text[0], ';');  // a word on what the file is

    // The numbers are not written again while nothing changes.
    const auto written = fs::last_write_time(file());
    // Setting the time stamp back an hour makes any rewrite visible: a write would move it to now.
    fs::last_write_time(file(), written - std::chrono::hours(1));
    // Same object, same tree: no change to record.
    numbering.ports();
    EXPECT_EQ(fs::last_write_time(file()), written - std::chrono::hours(1));

    // The operator frees number 1 while its adapter is away; a new adapter takes it, at once.
    tree.boot({BuiltIn("ttyS0"), AdapterB("ttyUSB0")});
    // Take A's line out of the text read earlier and write the rest over the file, as an operator
    // editing it would.
    text.erase(text.find(lineA), lineA.size());
    std::ofstream(file(), std::ios::trunc) << text;
    // Number 1 is free now and is the lowest free number, so the same object gives it to B at this
    // very call.
    EXPECT_EQ(Shown(numbering.ports()), (std::vector<std::string>{"1=ttyUSB0", "2=ttyS0"}));
    EXPECT_NE(ReadFile(file()).find("1=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_D4E5F6-if00-port0\n"),
              std::string::npos);
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

// The first run writes 1 for A and 2 for B; the second finds A away and numbers the built-in port
// 3.
TEST_F(PortNumberingTest, AnAbsentDevicesNumberFailsNamingItsDevice) {
    tree.boot({AdapterA("ttyUSB0"), AdapterB("ttyUSB1")});
    restart().ports();
    tree.boot({AdapterB("ttyUSB0"), BuiltIn("ttyS0")});
    PortNumbering numbering = restart();
    // path is what pathOf must return, error the start of the message it must leave; '@' in either
    // stands for the tree root.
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
    // Replaces every '@', one at a time, until none is left.
    auto rooted = [this](std::string s) {
        for (std::size_t at; (at = s.find('@')) != std::string::npos;) s.replace(at, 1, tree.root());
        return s;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        std::string error;
        EXPECT_EQ(numbering.pathOf(c.number, error), rooted(c.path));
        // rfind(x, 0) == 0 means the error begins with x; only a prefix is compared, so the list
        // of devices may go on.
        EXPECT_EQ(error.rfind(rooted(c.error), 0), 0u) << error;
    }

    // No devices at all: the same object rereads the tree, and the message for B's number ends
    // differently from the one for A's above.
    tree.boot({});
    std::string error;
    EXPECT_EQ(numbering.pathOf(2, error), "");
    EXPECT_EQ(error, "Serial port number 2 stands for /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_D4E5F6-if00-port0, "
                     "which is not connected: no serial device was found.");
}

// Each case damages the file in one way before the same tree is numbered: the damage is reported
// in one message, and a second start, when the file could be rewritten, reports nothing.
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
        // remove_all, because the last case leaves a folder with an entry under the file's name,
        // which fs::remove would not take away.
        fs::remove_all(file());
        platform.dialogs.messages.clear();
        c.damage(file());
        // Kernel order puts B (ttyUSB0) before A (ttyUSB1); where the file is not believed, B is
        // numbered first.
        tree.boot({BuiltIn("ttyS0"), AdapterB("ttyUSB0"), AdapterA("ttyUSB1")});
        PortNumbering numbering = restart();
        // Three calls on one object, yet exactly one message is expected below: the damage is
        // reported once, not on each call.
        for (int use = 0; use < 3; ++use) EXPECT_EQ(Shown(numbering.ports()), c.numbered);
        std::string reported = c.reported;
        // '@' stands for the file's path in the expected message.
        for (std::size_t at; (at = reported.find('@')) != std::string::npos;) reported.replace(at, 1, file());
        ASSERT_EQ(platform.dialogs.messages.size(), 1u);
        EXPECT_EQ(platform.dialogs.messages[0].text.rfind(reported, 0), 0u) << platform.dialogs.messages[0].text;
        EXPECT_EQ(platform.dialogs.messages[0].title, "Serial Management");
        // A start afresh must read the rewritten file with the same numbers and report nothing.
        if (c.rebuilt) {
            platform.dialogs.messages.clear();
            EXPECT_EQ(Shown(restart().ports()), c.numbered);
            EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0].text;
        }
    }
}

// Adapters that carry one serial number share a by-id name that points at whichever udev handled
// last: each is known by its socket, and a number held under the shared name reaches none of
// them ("n=?"). Every boot is a restart unless it says otherwise (the program runs on).
TEST_F(PortNumberingTest, AdaptersSharingASerialNumberEachKeepTheirSocketsNumber) {
    // restart false keeps the previous object running, as a replug while the program runs.
    struct Boot {
        std::vector<FakeDevice> devices;
        std::vector<std::string> numbered;
        bool restart = true;
    };
    const struct {
        const char* name;
        std::vector<Boot> boots;
    } cases[] = {
        {"restarts in both kernel orders, udev handling them in either order",
         {{{Twin("ttyUSB0", "1-1"), Twin("ttyUSB1", "1-2")}, {"1=ttyUSB0", "2=ttyUSB1"}},
          {{Twin("ttyUSB0", "1-2"), Twin("ttyUSB1", "1-1")}, {"1=ttyUSB1", "2=ttyUSB0"}},
          {{Twin("ttyUSB1", "1-1"), Twin("ttyUSB0", "1-2")}, {"1=ttyUSB1", "2=ttyUSB0"}},
          {{Twin("ttyUSB1", "1-2"), Twin("ttyUSB0", "1-1")}, {"1=ttyUSB0", "2=ttyUSB1"}}}},
        {"each replugged in its socket while the program runs",
         {{{Twin("ttyUSB0", "1-1"), Twin("ttyUSB1", "1-2")}, {"1=ttyUSB0", "2=ttyUSB1"}},
          {{Twin("ttyUSB1", "1-2")}, {"1=-", "2=ttyUSB1"}, false},
          {{Twin("ttyUSB1", "1-2"), Twin("ttyUSB2", "1-1")}, {"1=ttyUSB2", "2=ttyUSB1"}, false},
          {{Twin("ttyUSB2", "1-1")}, {"1=ttyUSB2", "2=-"}, false},
          {{Twin("ttyUSB2", "1-1"), Twin("ttyUSB0", "1-2")}, {"1=ttyUSB2", "2=ttyUSB0"}, false}}},
        {"a number held under the by-id name before a second adapter with that serial number came",
         {{{AdapterA("ttyUSB0")}, {"1=ttyUSB0"}},
          {{Twin("ttyUSB0", "1-1"), Twin("ttyUSB1", "1-2")}, {"1=?", "2=ttyUSB0", "3=ttyUSB1"}},
          {{Twin("ttyUSB0", "1-2"), Twin("ttyUSB1", "1-1")}, {"1=?", "2=ttyUSB1", "3=ttyUSB0"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file());
        // optional, so a boot without restart keeps the object it has; emplace drops the old one
        // and starts afresh. Every case's first boot restarts, so the object always exists before
        // it is used.
        std::optional<PortNumbering> numbering;
        for (std::size_t b = 0; b < c.boots.size(); ++b) {
            SCOPED_TRACE("boot " + std::to_string(b + 1));
            tree.boot(c.boots[b].devices);
            if (c.boots[b].restart) numbering.emplace(restart());
            EXPECT_EQ(Shown(numbering->ports()), c.boots[b].numbered);
        }
    }
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

// Number 1 is given under A's by-id name; then two twins share that name and the number may point
// at either of them.
TEST_F(PortNumberingTest, ANumberThatSharedAdaptersCouldBeOpensNothingAndNamesThem) {
    tree.boot({AdapterA("ttyUSB0")});
    restart().ports();
    // The twin in socket "1-2" is ttyUSB0 and takes 2, the one in "1-1" is ttyUSB1 and takes 3, in
    // kernel order.
    tree.boot({Twin("ttyUSB0", "1-2"), Twin("ttyUSB1", "1-1")});
    PortNumbering numbering = restart();
    std::string error;
    // The number is refused rather than opening whichever adapter udev handled last.
    EXPECT_EQ(numbering.pathOf(1, error), "");
    const std::string r = tree.root();
    EXPECT_EQ(error,
              "Serial port number 1 stands for /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0, a name "
              "that several adapters share (they carry the same serial number), so it could be any of them and none "
              "was opened (connected: 2 = " + r + "/dev/ttyUSB0 (FT232R USB UART A1B2C3) in "
              "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0, 3 = " + r + "/dev/ttyUSB1 (FT232R USB UART "
              "A1B2C3) in /dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0). Each is known by the socket it is "
              "plugged into: choose the number of the one you mean in the setup window, or give it number 1 in " +
              file() + " by putting its socket name on the line 1= and removing its own line.");
    // Numbers given by socket open as usual: 3 is the twin in socket "1-1", ttyUSB1 at this boot.
    EXPECT_EQ(numbering.pathOf(3, error), r + "/dev/ttyUSB1");
}

// A line that contradicts nothing is no damage: the file is read as the operator meant it.
TEST_F(PortNumberingTest, ARepeatedLineOrAByteOrderMarkIsNoDamage) {
    const std::string a = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    const std::string b = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_D4E5F6-if00-port0";
    // The UTF-8 byte-order mark.
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> numbered;
        std::string reported;  // the start of the one message, "" for none
    } cases[] = {
        {"the same line twice", "3=" + a + "\n1=" + b + "\n3=" + a + "\n", {"1=ttyUSB0", "2=ttyS0", "3=ttyUSB1"}, ""},
        {"a repeated line beside a true contradiction: only that one is named",
         "1=" + b + "\n1=" + b + "\n3=" + a + "\n3=/dev/ttyS0\n", {"1=ttyUSB0", "2=ttyUSB1", "3=ttyS0"},
         "The serial port numbering file @ is damaged (number 3 is given to more than one device)."},
        {"a byte-order mark before a number line", bom + "3=" + a + "\r\n1=" + b + "\r\n",
         {"1=ttyUSB0", "2=ttyS0", "3=ttyUSB1"}, ""},
        {"a byte-order mark before the header",
         bom + "; Serial port numbers\n3=" + a + "\n1=" + b + "\n2=/dev/ttyS0\n", {"1=ttyUSB0", "2=ttyS0", "3=ttyUSB1"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.dialogs.messages.clear();
        // Binary, so CR LF in a case's text reaches the file as written.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << c.text;
        tree.boot({BuiltIn("ttyS0"), AdapterB("ttyUSB0"), AdapterA("ttyUSB1")});
        EXPECT_EQ(Shown(restart().ports()), c.numbered);
        std::string reported = c.reported;
        for (std::size_t at; (at = reported.find('@')) != std::string::npos;) reported.replace(at, 1, file());
        // An empty expectation means no message at all.
        if (reported.empty()) {
            EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0].text;
        } else {
            ASSERT_EQ(platform.dialogs.messages.size(), 1u);
            EXPECT_EQ(platform.dialogs.messages[0].text.rfind(reported, 0), 0u) << platform.dialogs.messages[0].text;
        }
    }
}

// Where the numbering file cannot be written, the numbers given in the run hold until the
// program ends: a number an adapter held a minute ago is not given to the next one plugged in.
TEST_F(PortNumberingTest, ANumberGivenInTheRunHoldsWhereTheFileCannotBeWritten) {
    const struct {
        const char* name;
        bool fileThere;
        // folderWritable false leaves the data folder only read and entered, so no temporary file
        // can be made beside the file.
        bool folderWritable;  // else only read and entered
    } cases[] = {
        {"the file there but not writable, nor its folder", true, false},
        {"the file there but not writable, in a folder this user may write", true, true},
        {"no file, and none can be made", false, false},
    };
    const std::string data = platform.folders.dataFolder();
    // The file this user may not write is another user's: only root may give it away.
    const bool root = geteuid() == 0;
    // Cases that need a file owned by another user are skipped, not failed, when not run as root.
    bool skipped = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileThere && !root) {
            skipped = true;
            continue;
        }
        platform.dialogs.messages.clear();
        fs::remove(file());
        tree.boot({AdapterA("ttyUSB0")});
        if (c.fileThere) {
            // The first start writes the file; it is then made 0644 and given to the owner 65534,
            // which the code calls Nobody.
            restart().ports();
            fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::others_read);
            constexpr uid_t Nobody = 65534;
            ASSERT_EQ(chown(file().c_str(), Nobody, Nobody), 0);
        }
        const std::string before = ReadFile(file());
        // Either every permission, or read and enter only, which refuses any new entry in the data
        // folder.
        fs::permissions(data, c.folderWritable ? fs::perms::all
                                               : fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                     fs::perms::group_exec | fs::perms::others_read |
                                                     fs::perms::others_exec);
        // One object for all four uses below. At the second, A alone: B's 2 shows "-" rather than
        // being freed. At the fourth, A away: B, back as ttyUSB2, still gets 2.
        PortNumbering numbering = restart();
        const struct {
            std::vector<FakeDevice> devices;
            std::vector<std::string> numbered;
        } uses[] = {
            {{AdapterA("ttyUSB0"), AdapterB("ttyUSB1")}, {"1=ttyUSB0", "2=ttyUSB1"}},
            {{AdapterA("ttyUSB0")}, {"1=ttyUSB0", "2=-"}},
            {{AdapterA("ttyUSB0"), SocketAdapter("ttyUSB1", "1-3", true)}, {"1=ttyUSB0", "2=-", "3=ttyUSB1"}},
            {{AdapterB("ttyUSB2"), SocketAdapter("ttyUSB1", "1-3", true)}, {"1=-", "2=ttyUSB2", "3=ttyUSB1"}},
        };
        for (const auto& use : uses) {
            tree.boot(use.devices);
            // The save is expected to fail even when the test runs as root, so ports() runs with a
            // WithoutFilePrivileges object in scope.
            WithoutFilePrivileges user;
            EXPECT_EQ(Shown(numbering.ports()), use.numbered);
        }
        // Opens the folder again so the reads and counts below, and the next case's remove, can
        // work in it.
        fs::permissions(data, fs::perms::owner_all);
        EXPECT_EQ(ReadFile(file()), before);
        // One entry when the file was there, none otherwise: no temporary file is left from the
        // refused saves.
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), c.fileThere ? 1 : 0)
            << "nothing is left beside the file";
        // Four uses, four refused saves, one message.
        ASSERT_EQ(platform.dialogs.messages.size(), 1u);
        // The reason is the save's own: the folder or the file refused this user.
        const std::string& text = platform.dialogs.messages[0].text;
        EXPECT_NE(text.find("could not be written ("), std::string::npos) << text;
        // The existing file is refused in the program's own words; where no file exists, the
        // system's reason for the refused create is shown.
        EXPECT_NE(text.find(c.fileThere ? "this user may not write it" : "Permission denied"), std::string::npos) << text;
        EXPECT_NE(text.find("): the port numbers hold only until the program ends."), std::string::npos) << text;
    }
    // The skip comes after the loop, so the case that needs no root has already run and been
    // checked.
    if (skipped) GTEST_SKIP() << "only the case without a file ran: giving the file to another user needs root";
}

// Where udev runs, a USB adapter gets its number only under its lasting name: in the moment
// before udev has made its links it is not ready and numbered under no name, so no later adapter
// caught in that moment can take its number. Without udev the kernel name serves.
TEST_F(PortNumberingTest, AnAdapterIsNumberedOnlyOnceUdevHasNamedIt) {
    FakeDevice socketOnly = AdapterA("ttyUSB0");
    socketOnly.byId = nullptr;  // the by-id link is still to come
    const struct {
        const char* name;
        std::vector<FakeDevice> devices;
        bool udev;
        std::vector<std::string> numbered;
    } uses[] = {
        {"the built-in port", {BuiltIn("ttyS0")}, true, {"1=ttyS0"}},
        {"adapter A before its links", {BuiltIn("ttyS0"), Unlinked(AdapterA("ttyUSB0"))}, true, {"1=ttyS0"}},
        {"adapter A with its socket link only", {BuiltIn("ttyS0"), socketOnly}, true, {"1=ttyS0"}},
        {"adapter A named", {BuiltIn("ttyS0"), AdapterA("ttyUSB0")}, true, {"1=ttyS0", "2=ttyUSB0"}},
        {"A away, B before its links under A's kernel name", {BuiltIn("ttyS0"), Unlinked(AdapterB("ttyUSB0"))}, true,
         {"1=ttyS0", "2=-"}},
        {"B named", {BuiltIn("ttyS0"), AdapterB("ttyUSB0")}, true, {"1=ttyS0", "2=-", "3=ttyUSB0"}},
        {"no udev: the kernel name", {BuiltIn("ttyS0"), Unlinked(AdapterA("ttyUSB1"))}, false,
         {"1=ttyS0", "2=-", "3=-", "4=ttyUSB1"}},
    };
    // Not restarted between uses, so the numbers must hold in memory and in the file across the
    // whole run.
    PortNumbering numbering = restart();
    for (const auto& use : uses) {
        SCOPED_TRACE(use.name);
        tree.boot(use.devices, use.udev);
        EXPECT_EQ(Shown(numbering.ports()), use.numbered);
    }

    // Opening a number meanwhile says which device is not ready yet.
    const std::string r = tree.root();
    // Number 2 was given to A's by-id name; A is listed again, but without links.
    tree.boot({BuiltIn("ttyS0"), Unlinked(AdapterA("ttyUSB0"))});
    std::string error;
    // pathOf gives "" and names A among the devices being set up, beside the ready built-in port.
    EXPECT_EQ(numbering.pathOf(2, error), "");
    EXPECT_EQ(error, "Serial port number 2 stands for /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0, "
                     "which is not connected (serial devices: 1 = " + r + "/dev/ttyS0; being set up by the system, not "
                     "ready yet: " + r + "/dev/ttyUSB0 (FT232R USB UART A1B2C3)).");
    // With no device ready at all, the message turns to "no serial device is ready yet" and asks
    // to try again.
    tree.boot({Unlinked(AdapterA("ttyUSB0"))});
    EXPECT_EQ(numbering.pathOf(2, error), "");
    EXPECT_EQ(error, "Serial port number 2 stands for /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0, "
                     "which is not connected: no serial device is ready yet (being set up by the system: " + r +
                     "/dev/ttyUSB0 (FT232R USB UART A1B2C3)): try again in a moment.");
    // Nothing in this run is reported in a message; the failures above reach the caller only
    // through pathOf's error.
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

}  // namespace
