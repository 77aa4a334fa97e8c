#pragma once
// Plain text with a dial-up modem on the link's port. Nothing here frames, checks or reports,
// and LastError is left alone.
#include <string>

// Empties the port's input and RxQueue, then writes Text unchanged (one byte per character).
void SendModemString(const std::string& Text);
// Everything waiting in RxQueue, in order; "" when nothing is waiting. Never waits.
std::string ReadModemString();
// "+++", then, once the modem answers anything within about 20 s, "ATH0" CR LF. Without an
// answer nothing more is sent.
void ModemHangUp();

// Seconds ModemHangUp waits for the modem's answer to the escape sequence.
constexpr double ModemEscapeWait = 20.0;
