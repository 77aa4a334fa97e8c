/*
 * Reads, writes and describes times of day by an hour rule and a minute rule. Parse trims the
 * text, splits it at colons and checks each part: the hour and minute by their rules, seconds
 * against 0 to 59. Text, Range and Takes build their texts from the rules' padding and bounds, and
 * Refused turns a failed Reading into the grid's message.
 */
#include "records/TimeForm.h"

#include <vector>

#include "records/RecordBase.h"

namespace record {

namespace {
// The seconds a text may give after the minute: those of any minute.
constexpr int LastSecond = 59;
}  // namespace

TimeForm::Reading TimeForm::Parse(const std::string& text) const {
    Reading r;
    const std::string t = Trim(text);
    // Starts with one empty part, so "9:05" splits into {"9", "05"} and a text with no colon gives
    // one part.
    std::vector<std::string> parts(1);
    for (char c : t) {
        if (c == ':')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    auto twoDigits = [](const std::string& p) {
        if (p.empty() || p.size() > 2) return false;
        for (char c : p)
            if (c < '0' || c > '9') return false;
        return true;
    };
    // One part, or more than three, is no time: the hour's rule is named with the whole text.
    if (parts.size() < 2 || parts.size() > 3) {
        r.refused = hour_;
        r.part = text;
        return r;
    }
    const FieldRule* rules[3] = {hour_, minute_, nullptr};
    int values[3] = {0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool number = twoDigits(parts[i]);
        if (number) values[i] = std::stoi(parts[i]);
        // Seconds have no rule (rules[2] is null), so "10:30:75" is refused as a whole under the
        // hour's rule.
        const bool taken = number && (rules[i] ? rules[i]->Holds(values[i]) : values[i] <= LastSecond);
        if (!taken) {
            // Seconds no minute has: the time as a whole is none.
            r.refused = rules[i] ? rules[i] : hour_;
            r.part = rules[i] ? parts[i] : text;
            return r;
        }
    }
    r.hour = values[0];
    r.minute = values[1];
    r.seconds = values[2];
    return r;
}

std::string TimeForm::Text(long hour, long minute) const { return hour_->InFile(hour) + ":" + minute_->InFile(minute); }

std::string TimeForm::Range() const { return Text(hour_->min, minute_->min) + " to " + Text(hour_->max, minute_->max); }

std::string TimeForm::Takes() const { return "a time of day hh:mm, " + Range(); }

std::string TimeForm::Refused(const std::string& item, const Reading& reading) const {
    return RefusedEntryText(item, reading.refused ? *reading.refused : *hour_, reading.part);
}

}  // namespace record
