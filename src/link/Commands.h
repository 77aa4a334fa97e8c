#pragma once
// One send and one read function per coder command, the nine list-size reads and the
// coder-address send. Every function runs one exchange through the frame exchange, leaves its
// outcome in LastError and shows at most one message box under its label (a cancel shows
// nothing; the silent reads show nothing for a final reply time-out or a wrong reply code/size).
// The codes are named in LinkCodes.h.
//
// Conventions:
//  - Indices, counts and numbers are int16_t; byte values are uint8_t; texts and byte payloads
//    are std::string of 8-bit bytes; numeric byte lists (AF codes, plan values) are Bytes.
//  - A send never changes its arguments. A field takes the form the line gives it
//    (LineForms.h): a text its form's characters, a shorter one filled with blanks behind it. A
//    value that has no form on the line (an index above 255, a number its form cannot carry, a
//    record's entry shorter than the frame takes; a PIN index above 4095, which its sub-index and
//    one hex digit carry) is refused: nothing is written, LastError = RefusedValueError, and the
//    label is reported. Reads refuse such an index the same way. What a field takes within its
//    form (its range, its length) is its record's rule, judged before the send by the one gate
//    every send goes through (records/LineGate.h), which alone calls these sends.
//  - A read writes its out-arguments only after a fully successful exchange, all of them or
//    none. A reply whose number field holds characters that are no value of its form (a letter, a
//    blank, a sign; a decimal pair other than '0' + value / 10, '0' + value % 10) stores nothing
//    and ends with WrongSize, but the message names the item, the field and its characters
//    (ReadAsReport::NoNumber), not the reply's size. `Item` names the item in such messages as
//    the caller's window labels it ("RT 03"; empty: the entry's number).
//  - Only a reply time-out (ReplyTimeout) is retried, by sending the whole request again: three attempts
//    (one for ReadIhNum; each of the 17 requests of ReadIh on its own).
#include <cstdint>
#include <string>

#include "link/LineForms.h"
#include "link/LinkCodes.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"

// The date part of a time of day read from the coder (ReadPin): the day before the epoch of
// the original date type, 30 December 1899.
constexpr DateTime TimeOnlyDate{1899, 12, 30, 0, 0, 0};

// ---- station values and immediate commands ----
void SendPi(int16_t Country, int16_t Coverage, int16_t ProgramNum);
void ReadPi(int16_t& Country, int16_t& Coverage, int16_t& ProgramNum);
void SendTp(bool Tp);
void ReadTp(bool& Tp);
void SendDi(int16_t Di);
void ReadDi(int16_t& Di);
// Seconds of DateValue are not sent. CtOffset in half hours, -24 to 24.
void SendCt(const DateTime& DateValue, int16_t DayOfWeek, int16_t DatePsn, int16_t HourPsn, int16_t CtOffset);
void ReadCt(DateTime& DateValue, int16_t& DayOfWeek, int16_t& DatePsn, int16_t& HourPsn, int16_t& CtOffset);
void SendEcc(uint8_t Ecc);
void ReadEcc(uint8_t& Ecc);
void SendLic(uint8_t Lic);
void ReadLic(uint8_t& Lic);
void SendPty(int16_t Pty);
void ReadPty(int16_t& Pty);     // silent read
void SendTa(bool Ta);
void ReadTa(bool& Ta);          // silent read
void SendMs(bool Music);
void ReadMs(bool& Music);       // silent read
// Code: the address, in line::Address (five characters, blank-filled). Sets AddressSent to
// (LastError == linkerror::Ok) after the frame.
void SendAddress(const std::string& Code, bool IsNew);

// ---- service lists ----
// The rotation time of a PSN or radiotext item goes on the line as a decimal pair
// (line::DecimalPair: one byte; above 99 the first character lies beyond the digits, "?0" is
// 150). Data: the name in line::PsnName (its first 8 characters, blank-filled). A read makes
// Data exactly 8 characters.
void SendPsn(int16_t Index, int16_t RotationTime, const std::string& Data);
void ReadPsn(int16_t Index, int16_t& RotationTime, std::string& Data, const std::string& Item = {});
void SendPsnPage(uint8_t Page, int16_t Index, int16_t RotationTime, const std::string& Data);
void ReadPsnPage(uint8_t Page, int16_t Index, int16_t& RotationTime, std::string& Data,
                 const std::string& Item = {});
void SendPsnPageActive(uint8_t Page);
void ReadPsnPageActive(uint8_t& Page);
// Values: 14 plan values (enable, hour, minute, day, month, year, 7 day flags, page).
void SendPsnPlan(int16_t Plan, const Bytes& Values);
void ReadPsnPlan(int16_t Plan, Bytes& Values, const std::string& Item = {});
// Time: only its hour and minute are used; a read gives TimeOnlyDate with that hour and minute.
// The day, the hour and the minute go out in their bits of the programme item number
// (line::PinDay, PinHour, PinMinute); a value beyond its bits is refused. A read gives each as its
// bits carry it (an hour of 31, a minute of 63): whether they make a day and a time of day is the
// record's rule.
void SendPin(int16_t Index, int16_t MonthDay, const DateTime& Time, int16_t ProgramType, bool Issued);
// `Item` names the entry in a message about a value of the reply, as the caller's window labels it
// (empty: "entry 5"); likewise for ReadEonTa ("network 5") and ReadTdc.
void ReadPin(int16_t Index, int16_t& MonthDay, DateTime& Time, int16_t& ProgramType, bool& Issued,
             const std::string& Item = {});
// Codes: the 26 AF codes of the list.
void SendAf(int16_t List, const Bytes& Codes);
void ReadAf(int16_t List, Bytes& Codes, const std::string& Item = {});
// The name first, in line::PtynName. A read makes Name exactly 8 characters.
void SendPtyn(const std::string& Name, uint8_t Pty);
void ReadPtyn(std::string& Name, uint8_t Pty);  // silent read
// Data: the message in line::RtText (its first 64 characters, blank-filled). A read makes Data
// exactly 64 characters.
void SendRt(int16_t Index, int16_t RotationTime, const std::string& Data);
void ReadRt(int16_t Index, int16_t& RotationTime, std::string& Data, const std::string& Item = {});

// ---- networks, data channels and groups ----
// The name of group 0-31 in messages and in the configuration file: "Group00A" to "Group15A",
// then "Group00B" to "Group15B".
std::string GroupName(int16_t Group);
void SendGroupEnable(int16_t Group, bool Active, int16_t Repetitions);
void ReadGroupEnable(int16_t Group, bool& Active, int16_t& Repetitions, const std::string& Item = {});
// Data: the 8 characters of the channel (line::TdcData).
void SendTdc(int16_t Channel, const std::string& Data, bool Active);
// Item names the channel in a message about a flag the coder holds as another character.
void ReadTdc(int16_t Channel, std::string& Data, bool& Active, const std::string& Item = {});
// Text: the page text in line::IhPage (its first 2048 characters, blank-filled). A read makes
// Text exactly 2048 characters. The rotation time goes out as four decimal digits
// (line::IhRotation).
void SendIh(int32_t Page, const std::string& Text, int16_t RotationTime);
void ReadIh(int32_t Page, std::string& Text, int16_t& RotationTime, const std::string& Item = {});
// Data: the 45 bytes of the entry (line::EonEntry).
void SendEon(int16_t Index, const std::string& Data);
void ReadEon(int16_t Index, std::string& Data);
void SendEonTa(int16_t Index, bool Ta);
void ReadEonTa(int16_t Index, bool& Ta, const std::string& Item = {});
void SendLi(bool La, bool Egi, bool Il, int16_t Lsn);
void ReadLi(bool& La, bool& Egi, bool& Il, int16_t& Lsn);
// Data: the 8 bytes of the TMC system settings (line::TmcSystem).
void SendTmcSystem(const std::string& Data);
void ReadTmcSystem(std::string& Data);
// Data: the 12 bytes of the message (line::TmcMessage).
void SendTmc(int16_t Index, const std::string& Data);
void ReadTmc(int16_t Index, std::string& Data);

// ---- list sizes: Count keeps its value after any failure ----
void ReadRtNum(int16_t& Count);          // silent read
void ReadPinNum(int16_t& Count);         // silent read
void ReadAfNum(int16_t& Count);
void ReadIhNum(int16_t& Count);          // one attempt
void ReadPsnNum(int16_t& Count);
void ReadEonNum(int16_t& Count);
void ReadPsnPageNumber(int16_t& Count);
void ReadPsnPlanNumber(int16_t& Count);
void ReadTmcNum(int16_t& Count);
