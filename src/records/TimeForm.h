#pragma once
// A time of day as one form made of its parts' rules: an hour and a minute, each a field rule of
// its record's table (PinFields::Hour, psnplan::Fields::Minute). Its text ("hh:mm"), its one
// reading of a text, and what it takes follow from the two rules, so an hour narrowed in its table
// line narrows the load and its report, the grid's cell, the send's check, the reading of the
// coder's reply and the save alike.
#include <string>

#include "records/FieldRules.h"

namespace record {

class TimeForm {
public:
    constexpr TimeForm(const FieldRule& hour, const FieldRule& minute) : hour_(&hour), minute_(&minute) {}

    const FieldRule& Hour() const { return *hour_; }
    const FieldRule& Minute() const { return *minute_; }

    // A text read as a time: its parts, or the part its rule does not take.
    struct Reading {
        int hour = 0, minute = 0;
        int seconds = 0;                    // given after the minute; no entry keeps them
        const FieldRule* refused = nullptr;  // the rule of the part refused (the hour's when the text
        std::string part;                   // is no "h:mm" at all), and that part as given
        explicit operator bool() const { return refused == nullptr; }
    };
    // The one reading of a time's text, from the file or a grid's cell: "hh:mm" (also "h:mm", and
    // "hh:mm:ss" with seconds), blanks around it, each part of one or two digits and taken by its
    // rule.
    Reading Parse(const std::string& text) const;

    // Whether both parts are what their rules take.
    bool Holds(long hour, long minute) const { return hour_->Holds(hour) && minute_->Holds(minute); }
    // The time as the file keeps it and the grids show it: "09:05" (each part in its padding).
    std::string Text(long hour, long minute) const;
    // The times the rules take: "00:00 to 23:59".
    std::string Range() const;
    // What the form takes, as the load report and the grid's messages say it: "a time of day
    // hh:mm, 00:00 to 23:59".
    std::string Takes() const;
    // A grid's refusal of a text the form does not take, naming the part and what its rule takes:
    // "PIN 02 hour 21: the field takes 0 to 19."
    std::string Refused(const std::string& item, const Reading& reading) const;

private:
    const FieldRule* hour_;
    const FieldRule* minute_;
};

}  // namespace record
