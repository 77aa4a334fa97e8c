#include "link/LinkState.h"

bool SatelliteLink = false;
bool LinkOk = false;
bool AddressSent = false;
bool AbortRequest = false;
bool AutosettingRunning = false;
bool SerialFormMayClose = false;
int16_t LastError = 0;
SerialPort* CommControl = nullptr;
std::unique_ptr<Queue> RxQueue;

void ResetLinkState() {
    LinkOk = false;
    AddressSent = false;
    AbortRequest = false;
    AutosettingRunning = false;
    SerialFormMayClose = false;
    LastError = 0;
    CommControl = nullptr;
    RxQueue.reset();
}
