#pragma once
// The process-wide state of the coder link. Plain variables on the one event-loop thread;
// ResetLinkState() gives tests a fresh set.
#include <cstdint>
#include <memory>

#include "link/Queue.h"
#include "platform/SerialPort.h"

// The link mode is Satellite: frames go one way down the line and no coder answers. The
// settings (TheConfigData) own the mode and set this copy whenever theirs changes; without a
// settings object the link is Local (false).
extern bool SatelliteLink;
// The port is open and usable and, unless a modem is in use, the coder acknowledged the link
// test or the link mode is Satellite.
extern bool LinkOk;
// A coder-address frame left no error since the last link test.
extern bool AddressSent;
// The operator asked to cancel the running exchange; cleared only by the wait that ends with Cancelled.
extern bool AbortRequest;
// The setup window searches for the coder's settings: port and link-test failures stay silent.
extern bool AutosettingRunning;
// One-shot permission for the progress window to close.
extern bool SerialFormMayClose;
// Result of the last exchange: Ok, a coder error, a link error, Cancelled or Unmanaged (the codes
// are named in LinkCodes.h).
extern int16_t LastError;
// The port in use (owned by the main window) and the receive queue, from each opening on.
extern SerialPort* CommControl;
extern std::unique_ptr<Queue> RxQueue;

// Control bytes of the protocol.
constexpr uint8_t STX = 0x02;
constexpr uint8_t ETX = 0x03;
constexpr uint8_t ENQ = 0x05;
constexpr uint8_t ACK = 0x06;
constexpr uint8_t NAK = 0x15;

// Back to the start-of-process state (tests). SatelliteLink stays: it follows the settings
// object, which outlives a reset.
void ResetLinkState();
