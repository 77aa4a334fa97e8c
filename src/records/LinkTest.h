#pragma once
// Opening the serial port for the link and testing the link, with the rule of each occasion
// written once. The windows name the occasion; what differs between occasions is decided here.
//
// Every opening (re)opens the port and replaces LinkOk by the opening's result; a port that cannot
// be opened is reported under "Serial Management" (not during the automatic search). A link test
// is the single byte ENQ (SendEnq: reported under "ENQ" except during the automatic search; it
// always clears AddressSent), after which LinkOk becomes true when the link mode is Satellite or
// the coder acknowledged.
#include <cstdint>
#include <string>

#include "platform/SerialPort.h"

enum class LinkOccasion {
    // The program starts: the stored settings. ENQ only when no modem is in use and the port
    // opened. A modem is never dialled at start-up, so no coder could answer; LinkOk keeps the
    // opening's result.
    StartUp,
    // New, when the default file names another link than the file before it: as at start-up.
    NewFile,
    // Open: the settings of the file opened. ENQ whenever the port opened, with or without a
    // modem (over a modem nobody dialled it goes unanswered, is reported, and LinkOk is false).
    OpenFile,
    // The setup window closes: the stored settings. ENQ only when the coder can answer
    // (CoderReachable: a dialled modem, or no modem and the port open).
    SetupClosed,
    // The setup window's automatic search: the combination being tried, silently (the search
    // sets AutosettingRunning). ENQ whenever the port opened.
    Search,
    // Dialling the modem: the stored settings; never ENQ. The dial command follows the opening,
    // and the coder is tested when the setup window closes.
    Dial,
    // The main window closes: the port is not reopened. ENQ once more when the coder can answer
    // (CoderReachable), before the port goes.
    ShutDown,
};

// The port to open: its number and the settings text ("9600,N,8,2").
struct PortChoice {
    int16_t number;
    std::string settings;
};

// "9600,N,8,2": speed, parity letter, always 8 data bits, stop bits.
std::string PortSettingsText(int speed, const std::string& parity, int stopBits);
// The port and line settings stored in the settings object.
PortChoice StoredPortChoice();

// A coder could answer now: a dialled modem, or no modem and LinkOk.
bool CoderReachable();
// Whether the occasion's link test is due now (after its opening, LinkOk holds the opening's
// result).
bool LinkTestDue(LinkOccasion occasion);
// The occasion's link test when it is due (SendEnq, then LinkOk as above). True when ENQ went out.
bool TestLinkIfDue(LinkOccasion occasion);
// The occasion's opening of `port` (ReleaseLink, then OpenSerialPort with the given choice, LinkOk
// its result), then TestLinkIfDue. ShutDown opens nothing. Gives LinkOk.
bool OpenPortAndTestLink(SerialPort* port, LinkOccasion occasion, const PortChoice& choice);
// The same with the stored port and line settings.
bool OpenPortAndTestLink(SerialPort* port, LinkOccasion occasion);
