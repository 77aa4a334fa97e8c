// What the setup window is told of each port number: a number that adapters sharing one serial
// number could each be says which port numbers they have.
#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakePlatform.h"
#include "platform/qt/QtSerialPort.h"

namespace {

TEST(QtSerialPortNumbers, ANumberAdaptersShareNamesTheirPortNumbers) {
    FakePlatform platform;  // the numbering file lives in its program folder
    const std::string id = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    const std::string socket1 = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0";
    const std::string socket2 = "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0";
    QtSerialPort port;
    // First alone, then with a second adapter of the same serial number: each is known by its
    // socket, and number 1 stands for the name they share.
    port.setDeviceLister([&] {
        return std::vector<SerialDevice>{{"/dev/ttyUSB0", id, "FT232R USB UART A1B2C3", id, socket1}};
    });
    ASSERT_EQ(port.numberedPorts().size(), 1u);
    port.setDeviceLister([&] {
        return std::vector<SerialDevice>{{"/dev/ttyUSB0", socket1, "FT232R USB UART A1B2C3", id, socket1},
                                         {"/dev/ttyUSB1", socket2, "FT232R USB UART A1B2C3", id, socket2}};
    });
    const std::vector<NumberedPort> ports = port.numberedPorts();
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].device, "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
    EXPECT_FALSE(ports[0].present);
    EXPECT_EQ(ports[0].state, "shared by COM 2 and COM 3");
    EXPECT_EQ(ports[1].device, "ttyUSB0 (FT232R USB UART A1B2C3)");
    EXPECT_EQ(ports[1].state, "");
    EXPECT_TRUE(platform.dialogs.messages.empty());
}

}  // namespace
