/*
 * Checks each field of a send against its rule and passes the frame to the link's send of the same
 * name only when every field was taken. Each LineGate method returns an OnLine that carries the
 * value and its verdict. Once one field is refused, open_ turns false, and every later field of
 * that gate comes back refused without being checked or named. The record sends below then use
 * AllTaken: if any verdict is false, they set LastError to RefusedValueError and send nothing.
 * They narrow the long values to the link's integer widths only after that check.
 */
#include "records/LineGate.h"

#include <cstdio>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LineForms.h"
#include "link/LinkCodes.h"
#include "link/LinkState.h"
#include "records/RecordFields.h"

namespace record {

// Latches the gate shut: after one false verdict open_ stays false for the rest of this gate's
// life, and the result is the gate's state, not only this verdict.
bool LineGate::Judged(bool taken) {
    open_ = open_ && taken;
    return open_;
}

// The && short-circuits, so with the gate shut SendsField is never called and a field behind a
// refused one raises no message of its own.
OnLine<long> LineGate::Number(const FieldRule& rule, long value) {
    return {value, open_ && Judged(SendsField(label_, what_, rule, value))};
}

// A flag is judged as the number 1 or 0 by the same range check as any number.
OnLine<bool> LineGate::Flag(const FieldRule& rule, bool value) {
    return {value, open_ && Judged(SendsField(label_, what_, rule, value ? 1 : 0))};
}

// Without `takes` the wording comes from SendsText. With it, TakesText checks silently and
// RefuseValue gives that wording instead. A taken text skips Judged, which leaves open_ true as it
// already was.
OnLine<std::string> LineGate::Text(const FieldRule& rule, const std::string& text, const char* takes) {
    if (!open_) return {text, false};
    if (takes == nullptr) return {text, Judged(SendsText(label_, what_, rule, text))};
    if (rule.TakesText(text)) return {text, true};
    RefuseValue(label_, what_, takes);
    return {text, Judged(false)};
}

// Only the year is checked here; day and month pass unjudged. LastError is set here because this
// refusal does not go through SendsField or RefuseValue.
OnLine<DateTime> LineGate::ClockDate(const DateTime& date) {
    if (!open_) return {date, false};
    if (date.year >= line::CtFirstYear && date.year <= line::CtLastYear) return {date, true};
    LastError = RefusedValueError;
    char shown[16];
    // Day 5, month 3, year 2040 prints as "05-03-2040"; snprintf cuts anything longer than 15
    // characters rather than overrunning the buffer.
    std::snprintf(shown, sizeof shown, "%02d-%02d-%04d", date.day, date.month, date.year);
    // Said as a link error is said: a list or burst it stops names its stop in the same message.
    ReportSerialRefusal(label_ + ": the date " + std::string(shown) + " is outside 01-01-" +
                        std::to_string(line::CtFirstYear) + " to 31-12-" + std::to_string(line::CtLastYear) +
                        ", nothing sent.");
    return {date, Judged(false)};
}

// The form's Sends judges the channel and names the refusal with `field`.
OnLine<float> LineGate::Frequency(const FrequencyForm& form, const std::string& field, float value) {
    return {value, open_ && Judged(form.Sends(label_, what_, field, value))};
}

// Whether the frame is empty is the only check. The fields it was built from were already judged
// through this gate, so a shut gate returns refused without a second message.
OnLine<std::string> LineGate::Built(const std::string& frame, const std::string& takes) {
    if (!open_) return {frame, false};
    if (!frame.empty()) return {frame, true};
    RefuseValue(label_, what_, takes);
    return {frame, Judged(false)};
}

OnLine<Bytes> LineGate::Built(const Bytes& frame, const std::string& takes) {
    if (!open_) return {frame, false};
    if (!frame.empty()) return {frame, true};
    RefuseValue(label_, what_, takes);
    return {frame, Judged(false)};
}

namespace {
// True when every field was taken; otherwise nothing goes out (the gate named the value).
template <class... Field>
bool AllTaken(const Field&... fields) {
    // Any one refused verdict stops the send; LastError is set here even when the gate's own
    // refusal already reported the value.
    if ((fields.Taken() && ...)) return true;
    LastError = RefusedValueError;
    return false;
}
}  // namespace

// The narrowing casts run only on values the rules took.
void SendPi(const OnLine<long>& Country, const OnLine<long>& Coverage, const OnLine<long>& ProgramNum) {
    if (AllTaken(Country, Coverage, ProgramNum))
        ::SendPi(int16_t(Country.Value()), int16_t(Coverage.Value()), int16_t(ProgramNum.Value()));
}

void SendTp(const OnLine<bool>& Tp) {
    if (AllTaken(Tp)) ::SendTp(Tp.Value());
}

void SendDi(const OnLine<long>& Di) {
    if (AllTaken(Di)) ::SendDi(int16_t(Di.Value()));
}

void SendCt(const OnLine<DateTime>& DateValue, const OnLine<long>& DayOfWeek, const OnLine<long>& DatePsn,
            const OnLine<long>& HourPsn, const OnLine<long>& CtOffset) {
    if (AllTaken(DateValue, DayOfWeek, DatePsn, HourPsn, CtOffset))
        ::SendCt(DateValue.Value(), int16_t(DayOfWeek.Value()), int16_t(DatePsn.Value()), int16_t(HourPsn.Value()),
                 int16_t(CtOffset.Value()));
}

void SendEcc(const OnLine<long>& Ecc) {
    if (AllTaken(Ecc)) ::SendEcc(uint8_t(Ecc.Value()));
}

void SendLic(const OnLine<long>& Lic) {
    if (AllTaken(Lic)) ::SendLic(uint8_t(Lic.Value()));
}

void SendPty(const OnLine<long>& Pty) {
    if (AllTaken(Pty)) ::SendPty(int16_t(Pty.Value()));
}

void SendTa(const OnLine<bool>& Ta) {
    if (AllTaken(Ta)) ::SendTa(Ta.Value());
}

void SendMs(const OnLine<bool>& Music) {
    if (AllTaken(Music)) ::SendMs(Music.Value());
}

// Besides LastError, a refusal also clears AddressSent, so callers see the address as not sent,
// just as after a failed send.
void SendAddress(const OnLine<std::string>& Code, bool IsNew) {
    if (AllTaken(Code)) return ::SendAddress(Code.Value(), IsNew);
    AddressSent = false;
}

void SendPsn(int16_t Index, const OnLine<long>& RotationTime, const OnLine<std::string>& Data) {
    if (AllTaken(RotationTime, Data)) ::SendPsn(Index, int16_t(RotationTime.Value()), Data.Value());
}

void SendPsnPage(uint8_t Page, int16_t Index, const OnLine<long>& RotationTime, const OnLine<std::string>& Data) {
    if (AllTaken(RotationTime, Data)) ::SendPsnPage(Page, Index, int16_t(RotationTime.Value()), Data.Value());
}

void SendPsnPageActive(const OnLine<long>& Page) {
    if (AllTaken(Page)) ::SendPsnPageActive(uint8_t(Page.Value()));
}

void SendPsnPlan(int16_t Plan, const OnLine<Bytes>& Values) {
    if (AllTaken(Values)) ::SendPsnPlan(Plan, Values.Value());
}

// The date part comes from TimeOnlyDate; only hour and minute are filled from the fields.
void SendPin(int16_t Index, const OnLine<long>& MonthDay, const OnLine<long>& Hour, const OnLine<long>& Minute,
             const OnLine<long>& ProgramType, const OnLine<bool>& Issued) {
    if (!AllTaken(MonthDay, Hour, Minute, ProgramType, Issued)) return;
    DateTime time = TimeOnlyDate;
    time.hour = int(Hour.Value());
    time.minute = int(Minute.Value());
    ::SendPin(Index, int16_t(MonthDay.Value()), time, int16_t(ProgramType.Value()), Issued.Value());
}

void SendAf(int16_t List, const OnLine<Bytes>& Codes) {
    if (AllTaken(Codes)) ::SendAf(List, Codes.Value());
}

void SendPtyn(const OnLine<std::string>& Name, uint8_t Pty) {
    if (AllTaken(Name)) ::SendPtyn(Name.Value(), Pty);
}

void SendRt(int16_t Index, const OnLine<long>& RotationTime, const OnLine<std::string>& Data) {
    if (AllTaken(RotationTime, Data)) ::SendRt(Index, int16_t(RotationTime.Value()), Data.Value());
}

void SendGroupEnable(int16_t Group, const OnLine<bool>& Active, const OnLine<long>& Repetitions) {
    if (AllTaken(Active, Repetitions)) ::SendGroupEnable(Group, Active.Value(), int16_t(Repetitions.Value()));
}

void SendTdc(int16_t Channel, const OnLine<std::string>& Data, const OnLine<bool>& Active) {
    if (AllTaken(Data, Active)) ::SendTdc(Channel, Data.Value(), Active.Value());
}

// Text comes before rotation time here, the reverse of SendPsn and SendRt.
void SendIh(int32_t Page, const OnLine<std::string>& Text, const OnLine<long>& RotationTime) {
    if (AllTaken(Text, RotationTime)) ::SendIh(Page, Text.Value(), int16_t(RotationTime.Value()));
}

void SendEon(int16_t Index, const OnLine<std::string>& Data) {
    if (AllTaken(Data)) ::SendEon(Index, Data.Value());
}

void SendEonTa(int16_t Index, const OnLine<bool>& Ta) {
    if (AllTaken(Ta)) ::SendEonTa(Index, Ta.Value());
}

void SendLi(const OnLine<bool>& La, const OnLine<bool>& Egi, const OnLine<bool>& Il, const OnLine<long>& Lsn) {
    if (AllTaken(La, Egi, Il, Lsn)) ::SendLi(La.Value(), Egi.Value(), Il.Value(), int16_t(Lsn.Value()));
}

void SendTmcSystem(const OnLine<std::string>& Data) {
    if (AllTaken(Data)) ::SendTmcSystem(Data.Value());
}

void SendTmc(int16_t Index, const OnLine<std::string>& Data) {
    if (AllTaken(Data)) ::SendTmc(Index, Data.Value());
}

}  // namespace record
