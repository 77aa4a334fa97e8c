/*
 * Holds the link's shared flags, last error, port pointer and receive queue; ResetLinkState
 * returns all but SatelliteLink to their start values and drops the queue.
 */
#include "link/LinkState.h"

#include "link/LinkCodes.h"

bool SatelliteLink = false;
bool LinkOk = false;
bool AddressSent = false;
bool AbortRequest = false;
bool AutosettingRunning = false;
bool SerialFormMayClose = false;
int16_t LastError = linkerror::Ok;
SerialPort* CommControl = nullptr;
std::unique_ptr<Queue> RxQueue;

void ResetLinkState() {
    LinkOk = false;
    AddressSent = false;
    AbortRequest = false;
    AutosettingRunning = false;
    SerialFormMayClose = false;
    LastError = linkerror::Ok;
    CommControl = nullptr;
    RxQueue.reset();
}
