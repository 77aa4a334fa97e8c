#pragma once
// The one way a record's or a window's value goes onto the line. Every send of the program hands
// the link each field of its frame through a LineGate, which asks the field's rule (the table
// beside the record) and refuses by name a value the rule does not take: nothing goes on the
// line, LastError = RefusedValueError, and the one message names the feature, the item, the
// field, the value and what the field takes (SendsField, SendsText). The sends below take a
// frame's fields only as OnLine values, which only a LineGate makes, so a send cannot put a field
// on the line without its rule's verdict; and only this file's sends call the link's
// (link/Commands.h), which the tree test LineGateTest holds every file of src/ to.
//
// The link stays below: it knows the line's forms (LineForms.h) and refuses only what a form
// cannot carry at all; what a field takes is judged here, once, for every send.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "records/FieldRules.h"
#include "records/FrequencyChannels.h"

namespace record {

// A value on its way onto the line, with its rule's verdict: taken, or refused (and named). Only
// a LineGate makes one.
template <class T>
class OnLine {
public:
    const T& Value() const { return value_; }
    bool Taken() const { return taken_; }

private:
    friend class LineGate;
    OnLine(T value, bool taken) : value_(std::move(value)), taken_(taken) {}
    T value_;
    bool taken_;
};

// The fields of one send, judged in the frame's order. The first value refused is named; the
// gate stays shut after it, so the fields behind it are refused without a word of their own.
class LineGate {
public:
    // `label` names the feature as its messages do ("RT"); `what` the item ("RT 03"), "the" for a
    // value of its own that the messages name so ("the address"), or empty.
    LineGate(std::string label, std::string what) : label_(std::move(label)), what_(std::move(what)) {}

    // A number (also a hexadecimal one, a flag held as a number) by its rule's range.
    OnLine<long> Number(const FieldRule& rule, long value);
    // A flag: on or off, which its rule takes.
    OnLine<bool> Flag(const FieldRule& rule, bool value);
    // A text by its rule's length and characters (TakesText), named as SendsText names it; where
    // `takes` is given, the message says that instead (RefuseValue: an in-house page).
    OnLine<std::string> Text(const FieldRule& rule, const std::string& text, const char* takes = nullptr);
    // The clock time's date: two digits carry its year, so a date beyond the years they bring
    // back (line::CtFirstYear to line::CtLastYear) is refused by name.
    OnLine<DateTime> ClockDate(const DateTime& date);
    // A frequency by its list's form (FrequencyChannels.h): one without a channel the form's code
    // rules take is refused by name (`field` names it: "frequency", "method A frequency 1").
    OnLine<float> Frequency(const FrequencyForm& form, const std::string& field, float value);
    // What the record built for its frame from fields it asked of this gate (an EON entry, a TMC
    // message, a TDC channel's payload, an AF list, a plan entry): taken while the gate is open
    // and the record built something; an empty build (a value without its form in the frame) is
    // refused, naming `takes`.
    OnLine<std::string> Built(const std::string& frame, const std::string& takes);
    OnLine<Bytes> Built(const Bytes& frame, const std::string& takes);

    // True while every field asked was taken.
    explicit operator bool() const { return open_; }

private:
    bool Judged(bool taken);

    std::string label_, what_;
    bool open_ = true;
};

// The sends, each as the link's of the same name (link/Commands.h) but taking the frame's fields
// only as the gate's verdicts. A field refused sends nothing (its gate has named it); the
// indexes (an item's, a list's, a page's number) are no fields of a record and go as they are,
// the link refusing one its frame cannot carry.
void SendPi(const OnLine<long>& Country, const OnLine<long>& Coverage, const OnLine<long>& ProgramNum);
void SendTp(const OnLine<bool>& Tp);
void SendDi(const OnLine<long>& Di);
void SendCt(const OnLine<DateTime>& DateValue, const OnLine<long>& DayOfWeek, const OnLine<long>& DatePsn,
            const OnLine<long>& HourPsn, const OnLine<long>& CtOffset);
void SendEcc(const OnLine<long>& Ecc);
void SendLic(const OnLine<long>& Lic);
void SendPty(const OnLine<long>& Pty);
void SendTa(const OnLine<bool>& Ta);
void SendMs(const OnLine<bool>& Music);
// A refused address leaves AddressSent false, as a failed one does.
void SendAddress(const OnLine<std::string>& Code, bool IsNew);
void SendPsn(int16_t Index, const OnLine<long>& RotationTime, const OnLine<std::string>& Data);
void SendPsnPage(uint8_t Page, int16_t Index, const OnLine<long>& RotationTime, const OnLine<std::string>& Data);
void SendPsnPageActive(const OnLine<long>& Page);
void SendPsnPlan(int16_t Plan, const OnLine<Bytes>& Values);
void SendPin(int16_t Index, const OnLine<long>& MonthDay, const OnLine<long>& Hour, const OnLine<long>& Minute,
             const OnLine<long>& ProgramType, const OnLine<bool>& Issued);
void SendAf(int16_t List, const OnLine<Bytes>& Codes);
void SendPtyn(const OnLine<std::string>& Name, uint8_t Pty);
void SendRt(int16_t Index, const OnLine<long>& RotationTime, const OnLine<std::string>& Data);
void SendGroupEnable(int16_t Group, const OnLine<bool>& Active, const OnLine<long>& Repetitions);
void SendTdc(int16_t Channel, const OnLine<std::string>& Data, const OnLine<bool>& Active);
void SendIh(int32_t Page, const OnLine<std::string>& Text, const OnLine<long>& RotationTime);
void SendEon(int16_t Index, const OnLine<std::string>& Data);
void SendEonTa(int16_t Index, const OnLine<bool>& Ta);
void SendLi(const OnLine<bool>& La, const OnLine<bool>& Egi, const OnLine<bool>& Il, const OnLine<long>& Lsn);
void SendTmcSystem(const OnLine<std::string>& Data);
void SendTmc(int16_t Index, const OnLine<std::string>& Data);

}  // namespace record
