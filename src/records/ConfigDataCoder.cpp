// The station values PI, ECC, LIC, TP, DI and CT read from and sent to the coder. While the link
// is not usable the link's command ends at once with LastError 13 and reports it under the
// feature's label, like every other command, so that pressing Send PI without a link never looks
// like success. A read stores only a complete reply whose values lie in their ranges.
#include <cstdio>
#include <utility>

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LineForms.h"
#include "link/LinkState.h"
#include "platform/Platform.h"
#include "records/ConfigData.h"
#include "records/LineGate.h"
#include "records/RecordBase.h"
#include "records/RecordFields.h"

namespace {
int16_t PackDi(bool mono, bool artificialHead, bool compressed, bool staticPty) {
    return int16_t((mono ? 0 : 1) | (artificialHead ? 2 : 0) | (compressed ? 4 : 0) | (staticPty ? 0 : 8));
}
// A value of the coder's reply beyond its field is read as the value the setting holds (the field's
// first where that is none of the field's either), and said.
int16_t ReadAsHeld(ReadAsReport& report, const record::FieldRule& rule, int16_t held, int16_t current,
                   const std::string& what) {
    return int16_t(record::FieldFromCoder(report, rule, held, rule.Holds(current) ? current : rule.min, what));
}
}  // namespace

void ConfigData::GetPiRds() {
    int16_t country = country_, coverage = coverage_, programNum = programNum_;
    ReadAsReport report;
    ReadPi(country, coverage, programNum);
    if (LastError != 0) return;
    if (country < 0 || country > StationFields::Country.max || !StationFields::Coverage.Holds(coverage) ||
        !StationFields::ProgramNumber.Holds(programNum))
        return record::RejectReply("PI");
    // A country code 0, below its field, is read as the one held, and said.
    country_ = ReadAsHeld(report, StationFields::Country, country, country_, "PI: the coder");
    coverage_ = coverage;
    programNum_ = programNum;
}

void ConfigData::SetPiRds() {
    // The load and the PI tab keep the parts within their rules, which the four digits carry; a
    // part set otherwise is refused by name. A country code 0, which the load keeps and the line
    // carries, goes out as it is.
    record::FieldRule countryKept = StationFields::Country;
    if (country_ == 0) countryKept.min = 0;
    record::LineGate gate("PI", "the");
    const auto country = gate.Number(countryKept, country_);
    const auto coverage = gate.Number(StationFields::Coverage, coverage_);
    const auto programNum = gate.Number(StationFields::ProgramNumber, programNum_);
    record::SendPi(country, coverage, programNum);
}

void ConfigData::GetEccRds() {
    uint8_t ecc = ecc_;
    ReadEcc(ecc);
    if (LastError == 0) ecc_ = ecc;
}

void ConfigData::SetEccRds() {
    record::LineGate gate("ECC", "the");
    record::SendEcc(gate.Number(StationFields::Ecc, ecc_));
}

void ConfigData::GetLicRds() {
    uint8_t lic = lic_;
    ReadLic(lic);
    if (LastError == 0) lic_ = lic;
}

void ConfigData::SetLicRds() {
    record::LineGate gate("LIC", "the");
    record::SendLic(gate.Number(StationFields::Lic, lic_));
}

void ConfigData::GetTpRds() {
    bool tp = tp_;
    ReadAsReport report;
    ReadTp(tp);
    if (LastError == 0) tp_ = tp;
}

void ConfigData::SetTpRds() {
    record::LineGate gate("TP", "the");
    record::SendTp(gate.Flag(StationFields::Tp, tp_));
}

void ConfigData::GetDiRds() {
    int16_t di = PackDi(mono_, artificialHead_, compressed_, staticPty_);
    ReadDi(di);
    if (LastError != 0) return;
    if (di < 0 || di > 15) return record::RejectReply("DI");
    mono_ = (di & 1) == 0;
    artificialHead_ = (di & 2) != 0;
    compressed_ = (di & 4) != 0;
    staticPty_ = (di & 8) == 0;
}

void ConfigData::SetDiRds() {
    record::LineGate gate("DI", "the");
    record::SendDi(gate.Number(StationFields::Di, PackDi(mono_, artificialHead_, compressed_, staticPty_)));
}

void ConfigData::GetCtRds() {
    DateTime date = dateValue_;
    int16_t dayOfWeek = dayOfWeek_, datePsn = datePsn_, hourPsn = hourPsn_, ctOffset = ctOffset_;
    ReadAsReport report;  // what the reply holds beyond its fields, in one message
    ReadCt(date, dayOfWeek, datePsn, hourPsn, ctOffset);
    if (LastError != 0) return;
    // Each value beyond its field is read as another and said, the rest as the coder holds it:
    // the date and time carry over (said by the read), a weekday other than 1 to 7 is read as
    // the weekday of the date read, which is what the weekday stands for; a PSN number beyond its
    // two digits ("?0" is 150), which Send would refuse and the CT tab not show, and an offset
    // beyond -12 to +12 hours keep the number held.
    const std::string what = "CT: the coder";
    dateValue_ = date;
    dayOfWeek_ = int16_t(record::FieldFromCoder(report, StationFields::Weekday, dayOfWeek, date.dayOfWeek(), what));
    datePsn_ = ReadAsHeld(report, StationFields::DatePsn, datePsn, datePsn_, what);
    hourPsn_ = ReadAsHeld(report, StationFields::HourPsn, hourPsn, hourPsn_, what);
    ctOffset_ = ReadAsHeld(report, StationFields::CtOffset, ctOffset, ctOffset_, what);
}

void ConfigData::SetCtRds() {
    // The load and the clock tab keep these in range; a value set otherwise is refused by name.
    // Two decimal digits carry each PSN number: 100 and above would go out as a character that
    // is no digit. Two digits carry the year: a date beyond the years they bring back would go
    // out as one a hundred years off. One digit carries the weekday, which the windows set from
    // the date: a 0 or an 8 would be no day.
    record::LineGate gate("CT", "");
    const auto datePsn = gate.Number(StationFields::DatePsn, datePsn_);
    const auto hourPsn = gate.Number(StationFields::HourPsn, hourPsn_);
    const auto ctOffset = gate.Number(StationFields::CtOffset, ctOffset_);
    const auto date = gate.ClockDate(dateValue_);
    const auto dayOfWeek = gate.Number(StationFields::Weekday, dayOfWeek_);
    record::SendCt(date, dayOfWeek, datePsn, hourPsn, ctOffset);
}
