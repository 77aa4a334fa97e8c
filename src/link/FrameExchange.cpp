#include "link/FrameExchange.h"

#include <algorithm>
#include <functional>

#include "link/CommandTable.h"
#include "link/LineForms.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"

namespace {

// Set when the receive event had to drop bytes; cleared with the queue.
bool RxOverflow = false;

// The port went away (closed after an error, or no port at all), or the link was released
// by an event handled during the wait.
bool PortLost() { return CommControl == nullptr || !CommControl->isOpen() || !RxQueue; }

void EndWithPortLost() {
    LastError = linkerror::Unconnected;
    LinkOk = false;
}

// One turn of a wait that ends at `deadline`. A turn may sleep for events only while nothing is
// queued: a reply already in the queue is taken one byte per turn without waiting for the next
// event each time. Otherwise it sleeps until a byte arrives, the operator cancels, or the
// deadline passes.
void Turn(double deadline) {
    if (RxQueue && !RxQueue->QEmpty())
        DoEvents();
    else
        WaitForEventsUntil(deadline);
}

// Satellite mode: the frame counts as sent once it is on its way down the line, that is when no
// more than this much line time is still queued ahead of the line (in the program and in the
// serial driver). A few bytes keep the line busy while the next frame is built; little enough
// that a pause after the send is a pause on the line.
constexpr double LineBusySeconds = 0.002;

// Waits, with the event loop running, until the frame just written is on the line. A cancel
// ends the wait (the frame stays queued and goes out). A line on which nothing has moved for
// 15 s ends it with AckTimeout, a port lost meanwhile with Unconnected. True when the send may
// go on as usual.
bool WaitForLine() {
    switch (WaitForQueuedOutput(CommControl, LineBusySeconds, true, [](SerialPort*) { return PortLost(); })) {
        case QueuedOutput::Sent:
        case QueuedOutput::Cancelled: return true;
        case QueuedOutput::Stalled: LastError = linkerror::AckTimeout; return false;
        case QueuedOutput::PortLost: EndWithPortLost(); return false;
    }
    return false;
}

// A wait that would end with success after the queue lost bytes ends with QueueOverflow instead.
void FinishWithSuccess() { LastError = RxOverflow ? linkerror::QueueOverflow : linkerror::Ok; }

// One exchange at a time: set while SendFrame or ReceiveFrame runs (its waits let every event
// through, and LastError is one value for the whole program).
bool exchangeWaiting = false;
// The refusal was shown once during the exchange now waiting: an inner command that goes on
// after its first refused exchange is not told again.
bool refusalShown = false;

class WaitingExchange {
public:
    WaitingExchange() {
        exchangeWaiting = true;
        refusalShown = false;
    }
    ~WaitingExchange() { exchangeWaiting = false; }
    WaitingExchange(const WaitingExchange&) = delete;
    WaitingExchange& operator=(const WaitingExchange&) = delete;
};

// True when another exchange is waiting: the new one is refused before it touches the port or
// the queue, and ends as cancelled (so the command that started it stops without a link error of
// its own and RunList stops at it), with one message. The waiting exchange goes on as if nothing
// had happened; it sets LastError itself when it ends.
bool RefusedWhileAnotherWaits() {
    if (!exchangeWaiting) return false;
    LastError = linkerror::Cancelled;
    if (OnNestedExchange) OnNestedExchange();
    if (!refusalShown) {
        refusalShown = true;
        ThePlatform().dialogs->messageBox(NestedExchangeText, "Serial Management", MessageIcon::Critical);
    }
    return true;
}

void ReceiveInto(Bytes& Reply);

}  // namespace

std::function<void()> OnNestedExchange;

QueuedOutput WaitForQueuedOutput(SerialPort* port, double margin, bool cancellable, bool (*lost)(SerialPort*)) {
    double least = port->outputSeconds();
    double movedAt = NowSeconds();
    for (;;) {
        if (lost(port)) return QueuedOutput::PortLost;
        if (cancellable && AbortRequest) return QueuedOutput::Cancelled;
        const double left = port->outputSeconds();
        if (left <= margin) return QueuedOutput::Sent;
        const double now = NowSeconds();
        if (left < least) {
            least = left;
            movedAt = now;
        }
        if (now > movedAt + FrameTimeout) return QueuedOutput::Stalled;
        // Wake when the queue should be down to the margin; bytes handed to the driver and a
        // cancel wake the wait earlier.
        WaitForEventsUntil(std::min(now + left - margin, movedAt + FrameTimeout) + 1e-6);
    }
}

uint8_t FrameChecksum(const Bytes& Frame) {
    uint8_t sum = 0;
    for (uint8_t b : Frame) sum ^= b;
    return sum;
}

void ResetRxQueue() {
    if (RxQueue) RxQueue->QReset();
    RxOverflow = false;
}

void SendFrame(Bytes& Frame) {
    if (RefusedWhileAnotherWaits()) return;
    const WaitingExchange waiting;
    if (!LinkOk) {
        LastError = linkerror::Unconnected;
        return;
    }
    if (Frame.empty()) {
        LastError = linkerror::NotAFrame;
        return;
    }
    if (Frame[0] != ENQ) {
        Frame.back() = 0;
        Frame.back() = FrameChecksum(Frame);
    }
    // A released link (no queue, no port) is a link without a port, like an unplugged one.
    if (PortLost()) return EndWithPortLost();
    CommControl->clearInput();
    ResetRxQueue();

    const double start = NowSeconds();
    if (!CommControl->write(Frame) || PortLost()) return EndWithPortLost();

    if (SatelliteLink) {
        if (!WaitForLine()) return;
        if (AbortRequest) {
            Delay(CancelPause);
            ResetRxQueue();
            LastError = linkerror::Cancelled;
            AbortRequest = false;
        } else {
            LastError = linkerror::Ok;
        }
        return;
    }

    for (;;) {
        Turn(start + FrameTimeout);
        if (!RxQueue) return EndWithPortLost();
        if (!RxQueue->QEmpty()) break;
        if (PortLost()) return EndWithPortLost();
        if (NowSeconds() > start + FrameTimeout) {
            LastError = linkerror::AckTimeout;
            return;
        }
        if (AbortRequest) {
            // Events keep running during the pause, so an answer on its way is received and
            // then dropped with the rest.
            Delay(CancelPause);
            ResetRxQueue();
            LastError = linkerror::Cancelled;
            AbortRequest = false;
            return;
        }
    }

    const uint8_t answer = RxQueue->QPop();
    if (answer == ACK) {
        FinishWithSuccess();
    } else if (answer == NAK) {
        Bytes error(line::ErrorFrameSize, 0);
        // The error frame belongs to this exchange.
        ReceiveInto(error);
        // The port went away: that is what the caller must see.
        if (LastError == linkerror::Unconnected) return;
        if (LastError != linkerror::Ok)
            LastError = linkerror::NotAcknowledged;
        else if (error[line::CodeAt] == 0 && error[line::ErrorNumberAt] >= linkerror::FirstCoderError &&
                 error[line::ErrorNumberAt] <= linkerror::LastCoderError)
            LastError = error[line::ErrorNumberAt];
        else
            LastError = linkerror::UnknownCoderError;
    } else {
        LastError = linkerror::NotAcknowledged;
        ResetRxQueue();
    }
}

void ReceiveFrame(Bytes& Reply) {
    if (RefusedWhileAnotherWaits()) return;
    const WaitingExchange waiting;
    ReceiveInto(Reply);
}

namespace {

void ReceiveInto(Bytes& Reply) {
    if (!LinkOk) {
        LastError = linkerror::Unconnected;
        return;
    }
    if (Reply.size() < 2) {
        LastError = linkerror::NotAFrame;
        return;
    }
    // Bytes already queued still count when the port has just gone; a released link has none.
    if (!RxQueue) return EndWithPortLost();
    const std::size_t last = Reply.size() - 1;
    std::size_t i = 0;
    const double start = NowSeconds();
    for (;;) {
        Turn(start + FrameTimeout);
        if (!RxQueue) return EndWithPortLost();
        if (!RxQueue->QEmpty()) {
            // One byte per turn.
            Reply[i] = RxQueue->QPop();
            if (i == last) {
                if (Reply[line::StxAt] != STX) {
                    LastError = linkerror::BadStart;
                    ResetRxQueue();
                } else if (Reply[Reply.size() - line::EtxFromEnd] != ETX) {
                    LastError = linkerror::WrongSize;
                    ResetRxQueue();
                } else if (FrameChecksum(Reply) != 0) {
                    LastError = linkerror::ReplyChecksum;
                } else {
                    FinishWithSuccess();
                }
                return;
            }
            ++i;
        } else if (PortLost()) {
            return EndWithPortLost();
        }
        if (NowSeconds() > start + FrameTimeout) {
            LastError = linkerror::ReplyTimeout;
            return;
        }
        if (AbortRequest) {
            LastError = linkerror::Cancelled;
            ResetRxQueue();
            AbortRequest = false;
            return;
        }
    }
}

}  // namespace

void CheckReply(const Bytes& Reply) {
    if (LastError != linkerror::Ok) return;
    const int code = Reply.size() > line::CodeAt ? Reply[line::CodeAt] : 0;
    const int size = ReplySize(code);
    if (size == 0) {
        LastError = linkerror::UnknownCode;
        return;
    }
    const std::size_t n = Reply.size();
    if (n == std::size_t(size) || (code == command::Ih && n == command::IhClosingFrameSize))
        LastError = linkerror::Ok;
    else
        LastError = linkerror::WrongSize;
}

void OnCommReceive() {
    if (!CommControl || !RxQueue) return;
    // Everything the port holds now is taken in one read and queued, also bytes that arrived
    // after the port was last asked how many were waiting.
    const Bytes data = CommControl->readAll();
    for (uint8_t b : data) {
        if (RxQueue->QFull()) {
            LastError = linkerror::QueueOverflow;
            RxOverflow = true;
            return;
        }
        RxQueue->QPush(b);
    }
}
