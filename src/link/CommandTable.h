#pragma once
// The 35 coder commands with their reply sizes, the 28-character error texts, and the one
// message box that reports a link error under a feature's label.
#include <array>
#include <cstdint>
#include <string>

#include "link/LinkCodes.h"

struct FrameTableEntry {
    std::string Name;
    int16_t Code = 0;
    int16_t LastIndex = 0;  // index of the check byte in the reply: reply size - 1
};

// Entry 0 holds no command; entries 1-35 are indexed by their code. The program itself never
// reads it: reply sizes come from ReplySize, which knows the same sizes without a filled table.
extern std::array<FrameTableEntry, command::LastCode + 1> FrameTable;

// Fills entries 1-35 (called by the first successful port opening).
void BuildFrameTable();
// Reply (and send) frame size of a command code 1-35; 0 for any other code.
int ReplySize(int code);

// The 28-character text of a result code; Unmanaged and codes outside Ok-LastWithText are
// "Unmanged error". Cancelled has no text and gives "".
std::string ErrorText(int code);

// Shows "<Label>:<error text>" in a box titled "Serial Management" with the stop icon, unless
// LastError is Cancelled. Does not change LastError.
void ReportSerialError(const std::string& label);
