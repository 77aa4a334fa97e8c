/*
 * Decides when the serial link to the coder is tested with an ENQ, and keeps LinkOk in step with
 * the result. StoredPortChoice builds the port and its settings text from the configuration
 * record. LinkTestDue picks by occasion whether a test is due. OpenPortAndTestLink reopens the
 * port, except at shut-down, before the test. Every function reads TheConfigData, which must
 * exist.
 */
#include "records/LinkTest.h"

#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "link/SerialPortLink.h"
#include "records/ConfigData.h"

// Speed 9600, parity "N" and one stop bit give "9600,N,8,1"; data bits are always 8.
std::string PortSettingsText(int speed, const std::string& parity, int stopBits) {
    return std::to_string(speed) + "," + parity + ",8," + std::to_string(stopBits);
}

PortChoice StoredPortChoice() {
    const ConfigData& c = *TheConfigData;
    return {c.CommPort(), PortSettingsText(c.Baudrate(), c.Parity(), c.StopBit())};
}

// With a modem the hook state decides, whatever LinkOk holds.
bool CoderReachable() {
    const ConfigData& c = *TheConfigData;
    return c.Modem() ? c.ModemHookOn() : LinkOk;
}

bool LinkTestDue(LinkOccasion occasion) {
    switch (occasion) {
        case LinkOccasion::StartUp:
        case LinkOccasion::NewFile: return !TheConfigData->Modem() && LinkOk;
        case LinkOccasion::OpenFile:
        case LinkOccasion::Search: return LinkOk;
        case LinkOccasion::SetupClosed:
        case LinkOccasion::ShutDown: return CoderReachable();
        case LinkOccasion::Dial: return false;
    }
    return false;
}

bool TestLinkIfDue(LinkOccasion occasion) {
    if (!LinkTestDue(occasion)) return false;
    SendEnq();
    // With a satellite the link counts as ok whatever the ENQ's reply.
    LinkOk = TheConfigData->Satellite() || LastError == linkerror::Ok;
    return true;
}

bool OpenPortAndTestLink(SerialPort* port, LinkOccasion occasion, const PortChoice& choice) {
    // At shut-down the open port is kept and only tested.
    if (occasion != LinkOccasion::ShutDown) {
        ReleaseLink();
        LinkOk = OpenSerialPort(port, choice.number, choice.settings, true);
    }
    TestLinkIfDue(occasion);
    return LinkOk;
}

bool OpenPortAndTestLink(SerialPort* port, LinkOccasion occasion) {
    return OpenPortAndTestLink(port, occasion, StoredPortChoice());
}
