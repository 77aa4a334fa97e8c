#pragma once
// The 35 coder commands with their reply sizes, the 28-character error texts, and the one
// message box that reports a link error under a feature's label, or a value the coder holds that
// the program reads as another.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// A value from the coder beyond what its field takes is read as one the field takes, and said: a
// box titled "Serial Management" with the stop icon shows "<what> holds <field> <held>, which is
// none of <takes>; read as <readAs>." (`what` names the item: "PTY: the coder", "EON: network 1
// of the coder"). Every read that changes a value on the way in says so through this.
void ReportReadAs(const std::string& what, const std::string& field, const std::string& held,
                  const std::string& takes, const std::string& readAs);
// A text from the coder holding characters its field does not take, said like ReportReadAs: "<what>
// holds <field> with <characters>, which the field does not take; read as <readAs>." (`characters`
// names them by code and place: "the character 0A at 5").
void ReportCharactersReadAs(const std::string& what, const std::string& field, const std::string& characters,
                            const std::string& readAs);
// While one lives (the outermost, when several nest), what ReportReadAs says is gathered and
// shown when it ends as one message, a line for each value: a reply holding several values beyond
// their fields gives one box.
class ReadAsReport {
public:
    ReadAsReport();
    ~ReadAsReport();
    ReadAsReport(const ReadAsReport&) = delete;
    ReadAsReport& operator=(const ReadAsReport&) = delete;
};
// A flag character of a reply: "1" is on, "0" off; any other character is read as off (0) and
// said through ReportReadAs.
bool FlagFromCoder(uint8_t held, const std::string& what, const std::string& field);
// A number of a reply that its field takes from 0 to `highest`: one beyond it is read as
// `readAs` and said through ReportReadAs.
int NumberFromCoder(int held, int highest, int readAs, const std::string& what, const std::string& field);
