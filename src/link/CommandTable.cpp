#include "link/CommandTable.h"

#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "platform/Platform.h"

std::array<FrameTableEntry, command::LastCode + 1> FrameTable;

namespace {
struct CommandEntry {
    const char* name;
    int size;
};
// Index = command code.
constexpr CommandEntry kCommands[command::LastCode + 1] = {
    {"", 0},
    {"Pi", 9},          {"Tp", 6},           {"Psn", 15},           {"Di", 6},
    {"Af", 57},         {"Pin", 13},         {"Rt", 71},            {"Address", 10},
    {"Enable", 9},      {"MaxRtNum", 7},     {"MaxPinNum", 7},      {"MaxAfListNum", 7},
    {"Pty", 7},         {"Ta", 6},           {"M/S", 6},            {"Ct", 22},
    {"TDC", 14},        {"IH", 136},         {"MaxIHPagesNum", 8},  {"MaxPsnNum", 7},
    {"MaxEonNum", 7},   {"EON", 50},         {"PTYN", 13},          {"EON TA", 6},
    {"PI ECC", 7},      {"LIC", 7},          {"LI", 11},            {"PSN Page", 16},
    {"PSN Page Active", 6}, {"Max PSN Page Number", 6}, {"PSN Plan", 25},
    {"Max PSN Plan Number", 7}, {"TMC System", 13}, {"TMC", 17}, {"Max TMC Number", 7},
};

const char* const kErrorTexts[linkerror::LastWithText + 1] = {
    "                            ",
    "  [RDS] checksum was wrong  ",
    " [RDS] pointer value too big",
    "     [RDS] code unknown     ",
    "     [RDS] parity wrong     ",
    " [RDS] stop bits were wrong ",
    " [RDS] number of bytes wrong",
    " [RDS] read mode not allowed",
    " [RDS] before send address  ",
    " [RDS] starting code unknown",
    " [RDS]write mode not allowed",
    "  [RDS] address was wrong   ",
    "   [ TX ] serial timeout    ",
    " [ TX ] serial unconnected  ",
    "   [ TX ] not acknowledge   ",
    "   [ RX ] serial timeout    ",
    " [ RX ] checksum was wrong  ",
    "[ RX ] pointer value too big",
    "    [ RX ] code unknown     ",
    "    [ RX ] parity wrong     ",
    "[ RX ] stop bits were wrong ",
    "[ RX ] number of bytes wrong",
    "  [ RX ] not acknowledge    ",
    "    [ RX ] overrun error    ",
    "[ RX ] starting code unknown",
    "     Baudrate mismatch      ",
    " [ RX ] error not codified  ",
    " [ TX ] RDS not responding  ",
};
const char* const kUnmanaged = "       Unmanged error       ";
}  // namespace

void BuildFrameTable() {
    for (int code = 1; code <= command::LastCode; ++code)
        FrameTable[code] = {kCommands[code].name, int16_t(code), int16_t(kCommands[code].size - 1)};
}

int ReplySize(int code) { return code >= 1 && code <= command::LastCode ? kCommands[code].size : 0; }

std::string ErrorText(int code) {
    if (code == linkerror::Cancelled) return "";
    if (code >= linkerror::Ok && code <= linkerror::LastWithText) return kErrorTexts[code];
    return kUnmanaged;
}

void ReportSerialError(const std::string& label) {
    if (LastError == linkerror::Cancelled) return;
    ThePlatform().dialogs->messageBox(label + ":" + ErrorText(LastError), "Serial Management",
                                      MessageIcon::Critical);
}
