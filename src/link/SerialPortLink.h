#pragma once
// Opening the serial port for the link, the ENQ link test and dropping the link's references.
#include <cstdint>
#include <string>

#include "platform/SerialPort.h"

// (Re)opens Comm as port number Port with Settings ("9600,N,8,2") and sets it up for the link:
// a new empty RxQueue, CommControl = Comm, receive events (none in Satellite mode) routed to
// OnCommReceive, RTS on. False after any failure; then, when ShowError is set and no automatic
// search runs, the port's own failure text is shown under "Serial Management". A port that
// opened but could not be set up is closed again. Never changes LastError.
bool OpenSerialPort(SerialPort* Comm, int16_t Port, const std::string& Settings, bool ShowError);
// The same for a device given by its path (devices that have no port number, e.g. a
// pseudo-terminal).
bool OpenSerialPort(SerialPort* Comm, const std::string& DevicePath, const std::string& Settings,
                    bool ShowError);

// Link test: the single byte ENQ through SendFrame; reports a failure under "ENQ" (not during
// the automatic search) and always clears AddressSent.
void SendEnq();

// Lets what was written to Comm leave the line before the port is closed or reopened, with the
// event loop running: waits until no output is left in the program or the serial driver and
// the line had the time to send it. Queued output is never dropped in silence: a port that
// fails meanwhile ("Port:" and the text of Unconnected), or on which nothing has left for 15 s
// ("Port:" and the text of AckTimeout), is reported once under "Serial Management" (not during
// the automatic search) and gives False.
// Never changes LastError. Opening a port that is open drains it first.
bool DrainOutput(SerialPort* Comm);
// DrainOutput, then close the port (when it is still open).
void CloseSerialPort(SerialPort* Comm);

// Drops RxQueue and CommControl; the port itself stays as it is.
void ReleaseLink();
