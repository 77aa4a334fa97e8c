#pragma once
// The numbers of the coder protocol, named once: the command codes (byte 1 of every frame) and
// the result codes left in LastError. Their values are fixed: the coder, the error texts and
// every caller that tests LastError rely on them.
#include <cstdint>

// Command codes. The command table is indexed by them (1 to LastCode).
namespace command {
constexpr uint8_t Pi = 1;
constexpr uint8_t Tp = 2;
constexpr uint8_t Psn = 3;
constexpr uint8_t Di = 4;
constexpr uint8_t Af = 5;
constexpr uint8_t Pin = 6;
constexpr uint8_t Rt = 7;
constexpr uint8_t Address = 8;
constexpr uint8_t GroupEnable = 9;
constexpr uint8_t RtCount = 10;
constexpr uint8_t PinCount = 11;
constexpr uint8_t AfCount = 12;
constexpr uint8_t Pty = 13;
constexpr uint8_t Ta = 14;
constexpr uint8_t Ms = 15;
constexpr uint8_t Ct = 16;
constexpr uint8_t Tdc = 17;
constexpr uint8_t Ih = 18;
constexpr uint8_t IhCount = 19;
constexpr uint8_t PsnCount = 20;
constexpr uint8_t EonCount = 21;
constexpr uint8_t Eon = 22;
constexpr uint8_t Ptyn = 23;
constexpr uint8_t EonTa = 24;
constexpr uint8_t Ecc = 25;
constexpr uint8_t Lic = 26;
constexpr uint8_t Li = 27;
constexpr uint8_t PsnPage = 28;
constexpr uint8_t PsnPageActive = 29;
constexpr uint8_t PsnPageCount = 30;
constexpr uint8_t PsnPlan = 31;
constexpr uint8_t PsnPlanCount = 32;
constexpr uint8_t TmcSystem = 33;
constexpr uint8_t Tmc = 34;
constexpr uint8_t TmcCount = 35;
constexpr int LastCode = TmcCount;

// The in-house page command's closing frame (page number and rotation time), shorter than its
// 136-byte text blocks.
constexpr int IhClosingFrameSize = 12;
}  // namespace command

// Values of LastError.
namespace linkerror {
constexpr int16_t Ok = 0;
// The coder's own error numbers, sent in the error frame that follows a NAK.
constexpr int16_t FirstCoderError = 1;
constexpr int16_t LastCoderError = 11;
// Found by the link itself; each has its text in the command table.
constexpr int16_t AckTimeout = 12;       // no acknowledgement within the time limit
constexpr int16_t Unconnected = 13;      // no usable link, or the port went away
constexpr int16_t NotAcknowledged = 14;  // neither ACK nor NAK, or a broken error frame after NAK
constexpr int16_t ReplyTimeout = 15;     // the reply did not arrive complete in time
constexpr int16_t ReplyChecksum = 16;    // the reply's check byte is wrong
constexpr int16_t UnknownCode = 18;      // the reply's command code is not in the table
constexpr int16_t WrongSize = 21;        // ETX misplaced, or a size or field that fits no reply
constexpr int16_t BadStart = 24;         // the reply does not begin with STX
// The last code with a text of its own.
constexpr int16_t LastWithText = 27;
// The operator cancelled: never reported.
constexpr int16_t Cancelled = 28;
// Shown as "Unmanged error"; it stands for each of the causes below.
constexpr int16_t Unmanaged = -1;
constexpr int16_t UnknownCoderError = Unmanaged;  // an error number outside 1-11 after a NAK
constexpr int16_t QueueOverflow = Unmanaged;      // the receive queue had to drop bytes
constexpr int16_t NotAFrame = Unmanaged;          // a frame array too short to hold a frame
}  // namespace linkerror

// A send whose argument has no form in its frame (shown as "Unmanged error").
constexpr int16_t RefusedValueError = linkerror::Unmanaged;
