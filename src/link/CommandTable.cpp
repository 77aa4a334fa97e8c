/*
 * Holds the coder command table (code, name, frame size), checked at compile time so each row
 * stands at its code's index, and derives from it FrameTable, ReplySize and the result-code texts.
 * Link errors go through ReportSerialError into ReportSerialRefusal, which either shows a box at
 * once or appends to a shared line list. That list and two live-object counters are file-scope
 * state shared by ReadAsReport and SerialErrorsJoinReport. Only the outermost ReadAsReport, when
 * it is destroyed, shows the gathered lines in one list box.
 */
#include "link/CommandTable.h"

#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "platform/Platform.h"

// Entries stay default-built until BuildFrameTable runs; LastIndex is the row's size minus one, so
// Pi (9 bytes) gets 8.
std::array<FrameTableEntry, command::LastCode + 1> FrameTable;

namespace {
struct CommandEntry {
    uint8_t code;
    const char* name;
    int size;
};
// Row 0 is a placeholder so that rows can be indexed by code; sizes are whole frames as ReplySize
// returns them.
constexpr CommandEntry kCommands[command::LastCode + 1] = {
    {0, "", 0},
    {command::Pi, "Pi", 9},
    {command::Tp, "Tp", 6},
    {command::Psn, "Psn", 15},
    {command::Di, "Di", 6},
    {command::Af, "Af", 57},
    {command::Pin, "Pin", 13},
    {command::Rt, "Rt", 71},
    {command::Address, "Address", 10},
    {command::GroupEnable, "Enable", 9},
    {command::RtCount, "MaxRtNum", 7},
    {command::PinCount, "MaxPinNum", 7},
    {command::AfCount, "MaxAfListNum", 7},
    {command::Pty, "Pty", 7},
    {command::Ta, "Ta", 6},
    {command::Ms, "M/S", 6},
    {command::Ct, "Ct", 22},
    {command::Tdc, "TDC", 14},
    {command::Ih, "IH", 136},
    {command::IhCount, "MaxIHPagesNum", 8},
    {command::PsnCount, "MaxPsnNum", 7},
    {command::EonCount, "MaxEonNum", 7},
    {command::Eon, "EON", 50},
    {command::Ptyn, "PTYN", 13},
    {command::EonTa, "EON TA", 6},
    {command::Ecc, "PI ECC", 7},
    {command::Lic, "LIC", 7},
    {command::Li, "LI", 11},
    {command::PsnPage, "PSN Page", 16},
    {command::PsnPageActive, "PSN Page Active", 6},
    {command::PsnPageCount, "Max PSN Page Number", 6},
    {command::PsnPlan, "PSN Plan", 25},
    {command::PsnPlanCount, "Max PSN Plan Number", 7},
    {command::TmcSystem, "TMC System", 13},
    {command::Tmc, "TMC", 17},
    {command::TmcCount, "Max TMC Number", 7},
};
// The table is looked up by code: each entry stands at the index of its code.
constexpr bool EntriesStandAtTheirCodes() {
    // Raising LastCode without adding rows leaves zero-filled rows whose code 0 differs from their
    // index, so that also fails the assertion below.
    for (int i = 0; i <= command::LastCode; ++i)
        if (kCommands[i].code != i) return false;
    return true;
}
static_assert(EntriesStandAtTheirCodes(), "command table out of code order");

// Indexed directly by result code from Ok through LastWithText; each text is padded to 28
// characters, and entry 0 is all blanks.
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
    // Starts at 1, so entry 0 keeps its default empty name and zero code.
    for (int code = 1; code <= command::LastCode; ++code)
        FrameTable[code] = {kCommands[code].name, int16_t(code), int16_t(kCommands[code].size - 1)};
}

// Out-of-range codes give 0 rather than reading past the table: ReplySize(0) is 0 and ReplySize(7)
// is 71, the Rt row.
int ReplySize(int code) { return code >= 1 && code <= command::LastCode ? kCommands[code].size : 0; }

std::string ErrorText(int code) {
    // Tested before the range check, so Cancelled gives "" even where it falls inside Ok to
    // LastWithText.
    if (code == linkerror::Cancelled) return "";
    if (code >= linkerror::Ok && code <= linkerror::LastWithText) return kErrorTexts[code];
    return kUnmanaged;
}

namespace {
int readAsReports = 0;                // ReadAsReport objects alive
int serialErrorsJoining = 0;          // SerialErrorsJoinReport objects alive
std::vector<std::string> readAsLines;  // what they gather
}  // namespace

void ReportSerialError(const std::string& label) {
    // A cancelled operation produces neither a box nor a joined line.
    if (LastError == linkerror::Cancelled) return;
    ReportSerialRefusal(label + ":" + ErrorText(LastError));
}

void ReportSerialRefusal(const std::string& text) {
    // Joining needs both counters above zero: a SerialErrorsJoinReport with no ReadAsReport open
    // still shows its own box.
    if (serialErrorsJoining > 0 && readAsReports > 0) {
        readAsLines.push_back(text);
        return;
    }
    ThePlatform().dialogs->messageBox(text, "Serial Management", MessageIcon::Critical);
}

ReadAsReport::ReadAsReport() { ++readAsReports; }

ReadAsReport::~ReadAsReport() {
    // Nested reports only decrement the counter; the one bringing it to zero shows the lines, and
    // shows nothing when none were gathered.
    if (--readAsReports > 0 || readAsLines.empty()) return;
    const std::vector<std::string> lines = std::move(readAsLines);
    // A moved-from vector is in an unspecified state; clearing it makes the next outermost report
    // start from an empty list.
    readAsLines.clear();
    // A read of a whole list can name every entry: the one presenter keeps the box on the screen.
    ThePlatform().dialogs->listMessageBox("", lines, "", "Serial Management", MessageIcon::Critical);
}

void ReadAsReport::ReadAs(const std::string& what, const std::string& field, const std::string& held,
                          const std::string& takes, const std::string& readAs) {
    readAsLines.push_back(what + " holds " + field + " " + held + ", which is none of " + takes + "; read as " + readAs +
                          ".");
}

void ReadAsReport::CharactersReadAs(const std::string& what, const std::string& field, const std::string& characters,
                                    const std::string& readAs) {
    readAsLines.push_back(what + " holds " + field + " with " + characters + ", which the field does not take; read as " +
                          readAs + ".");
}

void ReadAsReport::Line(const std::string& text) { readAsLines.push_back(text); }

SerialErrorsJoinReport::SerialErrorsJoinReport() { ++serialErrorsJoining; }

SerialErrorsJoinReport::~SerialErrorsJoinReport() { --serialErrorsJoining; }

void ReadAsReport::NoNumber(const std::string& what, const std::string& field, const std::string& characters) {
    readAsLines.push_back(what + " holds " + field + " " + QuotedCharacters(characters) +
                          ", which is no number; nothing is read.");
}

std::string QuotedCharacters(const std::string& characters) {
    static const char digits[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (char ch : characters) {
        const auto c = static_cast<unsigned char>(ch);
        // Printable ASCII from blank through '~' is kept as is; any other byte becomes two
        // uppercase hex digits in angle brackets, so "A\r" quotes as "A<0D>".
        if (c >= ' ' && c < 0x7F) {
            quoted += ch;
        } else {
            quoted += '<';
            quoted += digits[c >> 4];
            quoted += digits[c & 15];
            quoted += '>';
        }
    }
    return quoted + "\"";
}

bool FlagFromCoder(ReadAsReport& report, uint8_t held, const std::string& what, const std::string& field) {
    // Any character other than '1' or '0', such as 'x', is named quoted in the report and read as
    // off.
    if (held == '1' || held == '0') return held == '1';
    report.ReadAs(what, field, QuotedCharacters(std::string(1, char(held))), "0 and 1", "0");
    return false;
}

int NumberFromCoder(ReadAsReport& report, int held, int highest, int readAs, const std::string& what,
                    const std::string& field) {
    // With highest 255, a held value of 300 is named as "none of 0 to 255" and the caller's readAs
    // value is returned instead.
    if (held >= 0 && held <= highest) return held;
    report.ReadAs(what, field, std::to_string(held), "0 to " + std::to_string(highest), std::to_string(readAs));
    return readAs;
}
