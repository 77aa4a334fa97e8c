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
// LastError is Cancelled; while a SerialErrorsJoinReport lives, the line joins the open report
// instead (below). Does not change LastError.
void ReportSerialError(const std::string& label);
// A send's refusal of a value before anything goes out ("CT: the date ... nothing sent."): shown
// as a link error is, in the same box, and joining the open report likewise, so that a list
// stopped by a refusal says it in one message with where it stopped.
void ReportSerialRefusal(const std::string& text);

// What the reading of one reply changes or leaves out, said once: every naming of a value the coder
// holds beyond its field, of characters a text field does not take, and of characters where a
// number stands goes into the report open around the reading, and the outermost report open shows
// them, one line each, in one box titled "Serial Management" with the stop icon when it ends (the
// first twelve in the box and every one in its details when there are more). The
// namings are members, so nothing is named without a report: a record opens one around each
// reply it reads (the link's readers open their own, which then join it), and a reply holding
// several values beyond their fields gives one message whichever record reads it.
class ReadAsReport {
public:
    ReadAsReport();
    ~ReadAsReport();
    ReadAsReport(const ReadAsReport&) = delete;
    ReadAsReport& operator=(const ReadAsReport&) = delete;

    // A value beyond its field read as one the field takes: "<what> holds <field> <held>, which is
    // none of <takes>; read as <readAs>." (`what` names the item: "PTY: the coder", "EON: EON
    // network 1 of the coder").
    void ReadAs(const std::string& what, const std::string& field, const std::string& held, const std::string& takes,
                const std::string& readAs);
    // A text holding characters its field does not take: "<what> holds <field> with <characters>,
    // which the field does not take; read as <readAs>." (`characters` names them by code and place:
    // "the character 0A at 5").
    void CharactersReadAs(const std::string& what, const std::string& field, const std::string& characters,
                          const std::string& readAs);
    // Characters where a number stands that are no value of the field's form on the line (a letter,
    // a blank, a sign): "<what> holds <field> "ZZ", which is no number; nothing is read." The reply
    // is not taken (LastError WrongSize, set by the caller), so the item keeps what it held.
    void NoNumber(const std::string& what, const std::string& field, const std::string& characters);
    // A line of its own (what a list that stopped did not reach).
    void Line(const std::string& text);
};

// While one lives, a link error (ReportSerialError) joins the report open around it instead of
// showing a box of its own: a list that stops at an item's failure says the failure and what it
// did not reach in one message. Without an open report the error shows as before.
class SerialErrorsJoinReport {
public:
    SerialErrorsJoinReport();
    ~SerialErrorsJoinReport();
    SerialErrorsJoinReport(const SerialErrorsJoinReport&) = delete;
    SerialErrorsJoinReport& operator=(const SerialErrorsJoinReport&) = delete;
};
// The characters of a field as a message quotes them: "ZZ", a character without a visible form by
// its code ("<0D>").
std::string QuotedCharacters(const std::string& characters);
// A flag character of a reply: "1" is on, "0" off; any other character is read as off (0) and
// named in the report.
bool FlagFromCoder(ReadAsReport& report, uint8_t held, const std::string& what, const std::string& field);
// A number of a reply that its field takes from 0 to `highest`: one beyond it is read as
// `readAs` and named in the report.
int NumberFromCoder(ReadAsReport& report, int held, int highest, int readAs, const std::string& what,
                    const std::string& field);
