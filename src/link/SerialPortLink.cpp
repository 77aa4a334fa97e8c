#include "link/SerialPortLink.h"

#include <functional>

#include "link/CommandTable.h"
#include "link/FrameExchange.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "platform/Platform.h"

namespace {

bool FrameTableBuilt = false;

bool Fail(SerialPort* comm, bool showError, bool closePort) {
    const std::string text = comm ? comm->errorText() : std::string("No serial port");
    // A port left open but not set up would look usable to the next caller.
    if (comm && closePort && comm->isOpen()) comm->close();
    if (showError && !AutosettingRunning)
        ThePlatform().dialogs->messageBox(text, "Serial Management", MessageIcon::Critical);
    return false;
}

bool Open(SerialPort* comm, const std::function<void(SerialPort*)>& choosePort,
          const std::string& settings, bool showError) {
    ReleaseLink();
    RxQueue = std::make_unique<Queue>();
    ResetRxQueue();
    CommControl = comm;
    if (!comm) return Fail(comm, showError, false);
    if (comm->isOpen()) {
        // What the old link still has on its way (a Satellite burst) goes out first; bytes that
        // arrive meanwhile belong to the old link and are not queued.
        comm->onReceive = nullptr;
        DrainOutput(comm);
        comm->close();
    }
    choosePort(comm);
    if (!comm->open()) return Fail(comm, showError, true);
    if (!comm->applySettings(settings)) return Fail(comm, showError, true);
    comm->setReceiveThreshold(SatelliteLink ? 0 : 1);
    comm->onReceive = [] { OnCommReceive(); };
    if (!comm->setRts(true)) return Fail(comm, showError, true);
    if (!FrameTableBuilt) {
        BuildFrameTable();
        FrameTableBuilt = true;
    }
    return true;
}

}  // namespace

bool OpenSerialPort(SerialPort* Comm, int16_t Port, const std::string& Settings, bool ShowError) {
    return Open(Comm, [Port](SerialPort* c) { c->setPortNumber(Port); }, Settings, ShowError);
}

bool OpenSerialPort(SerialPort* Comm, const std::string& DevicePath, const std::string& Settings,
                    bool ShowError) {
    return Open(Comm, [&DevicePath](SerialPort* c) { c->setDevicePath(DevicePath); }, Settings,
                ShowError);
}

void SendEnq() {
    Bytes frame{ENQ};
    SendFrame(frame);
    if (LastError != linkerror::Ok && !AutosettingRunning) ReportSerialError("ENQ");
    AddressSent = false;
}

bool DrainOutput(SerialPort* Comm) {
    if (!Comm || !Comm->isOpen()) return true;
    const auto closed = [](SerialPort* port) { return !port->isOpen(); };
    const QueuedOutput drained = WaitForQueuedOutput(Comm, 0.0, false, closed);
    if (drained == QueuedOutput::Sent) return true;
    // A line on which nothing moves any more is still there: it timed out. A port that failed
    // with output still queued is gone.
    const int16_t error = drained == QueuedOutput::Stalled ? linkerror::AckTimeout : linkerror::Unconnected;
    if (!AutosettingRunning)
        ThePlatform().dialogs->messageBox("Port:" + ErrorText(error), "Serial Management", MessageIcon::Critical);
    return false;
}

void CloseSerialPort(SerialPort* Comm) {
    if (!Comm || !Comm->isOpen()) return;
    DrainOutput(Comm);
    if (Comm->isOpen()) Comm->close();
}

void ReleaseLink() {
    RxQueue.reset();
    CommControl = nullptr;
}
