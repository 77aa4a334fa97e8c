#pragma once
// The frame exchange with the coder: write a frame and wait for its acknowledgement, collect a
// reply, check a reply against the command table, and move received bytes into RxQueue.
// Results go to LastError; nothing here shows a message.
//
// Waits run on the event-loop thread: every turn lets the event loop run, sleeping until a byte
// arrives, the operator cancels or the deadline passes (WaitForEventsUntil), then looks at the
// queue, then the clock (a wait of 15 s ends only when the clock reads more than its start +
// 15), then the cancel request. A port that has stopped working (closed under us, e.g. a USB
// adapter pulled out) ends an exchange with Unconnected and makes LinkOk False. The result codes
// are named in LinkCodes.h (namespace linkerror).
#include <cstdint>
#include <functional>

#include "platform/Bytes.h"

// Limit of the acknowledgement wait and of a whole reply, in seconds.
constexpr double FrameTimeout = 15.0;
// Pause after a cancel seen while waiting for an acknowledgement, before the queue is emptied.
constexpr double CancelPause = 0.2;

class SerialPort;

// How a wait for the output queued on a port ended.
enum class QueuedOutput { Sent, Cancelled, Stalled, PortLost };
// Waits, with the event loop running, until no more than `margin` seconds of line time are still
// queued for `port` (in the program and in the serial driver): Sent. With `cancellable`, a cancel
// request ends it (the output stays queued and goes out). Nothing leaving the port for 15 s ends
// it as Stalled; `lost` turning true (the port closed under us) as PortLost.
QueuedOutput WaitForQueuedOutput(SerialPort* port, double margin, bool cancellable, bool (*lost)(SerialPort*));

// One exchange at a time. SendFrame and ReceiveFrame refuse to start while another exchange is
// waiting (a second command started from an event handled during the wait): the refused one
// writes nothing, leaves the queue alone, ends with LastError = Cancelled (reported by nobody,
// so the command that started it stops quietly) and shows NestedExchangeText under "Serial
// Management", once per waiting exchange. The waiting exchange is undisturbed.
inline constexpr const char* NestedExchangeText =
    "Another command is waiting for the coder: this one was not started.";
// Called at every such refusal, before the message. Empty in the program; the tests make it
// fail the running test.
extern std::function<void()> OnNestedExchange;

// XOR of every byte of the frame.
uint8_t FrameChecksum(const Bytes& Frame);

// Writes the frame (its last byte becomes the check byte, except for the one-byte ENQ) and
// waits for ACK or NAK + error frame. In Satellite mode no coder answers: the wait is for the
// frame to be on the line (no more than a few bytes still queued ahead of it, Cancel working
// meanwhile), so that pauses and the end of a transfer are true to the line; a line on which
// nothing moves for 15 s ends it with AckTimeout. LastError: Ok, a coder error (1-11),
// AckTimeout, Unconnected, NotAcknowledged, Cancelled, UnknownCoderError or NotAFrame.
void SendFrame(Bytes& Frame);

// Fills Reply (whose size is the expected size) from the queue within 15 s and checks STX, ETX
// position and check byte. Bytes already queued are the start of the reply. LastError: Ok,
// Unconnected, ReplyTimeout, ReplyChecksum, WrongSize, BadStart, Cancelled, NotAFrame or
// QueueOverflow (the queue overflowed while the reply came in).
void ReceiveFrame(Bytes& Reply);

// Unless LastError is already non-zero: UnknownCode for an unknown command code in byte 1,
// WrongSize when the size does not match the code's reply size (the in-house page command also
// takes its closing frame's size), else Ok.
void CheckReply(const Bytes& Reply);

// The port's receive event: queues every byte the port holds. A full queue drops the rest and
// sets LastError = QueueOverflow; the running wait then cannot end with success.
void OnCommReceive();

// Empties RxQueue and forgets an earlier overflow (every exchange starts this way).
void ResetRxQueue();
