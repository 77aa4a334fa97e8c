#include "records/RecordFields.h"

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "platform/Platform.h"

namespace record {

bool IsExactlyOn(const std::string& text) { return text == "On"; }

int32_t HexAt(const std::string& payload, std::size_t from, std::size_t count) {
    if (from > payload.size() || payload.size() - from < count) return -1;
    return HexToInt(payload.substr(from, count));
}

void AppendHex(std::string& payload, int32_t value, int width) {
    payload += IntToHex(value, width).substr(0, std::size_t(width));
}

void RefuseSend(const std::string& label) {
    LastError = RefusedValueError;
    ReportSerialError(label);
}

void RefuseOutOfRange(const std::string& label, const std::string& field, long value, long min, long max) {
    LastError = RefusedValueError;
    ThePlatform().dialogs->messageBox(label + ": " + field + " " + std::to_string(value) + " is outside " +
                                          std::to_string(min) + " to " + std::to_string(max) + ", nothing sent.",
                                      "Serial Management", MessageIcon::Critical);
}

bool InRangeForSend(const std::string& label, const std::string& field, long value, long min, long max) {
    if (value >= min && value <= max) return true;
    RefuseOutOfRange(label, field, value, min, max);
    return false;
}

void UnfitValues::Note(const std::string& section, const std::string& key, const std::string& value,
                       const std::string& takes, const std::string& loaded) {
    lines_.push_back("[" + section + "] " + key + "=" + value + ": the windows take " + takes + "; " + loaded + ".");
}

void UnfitValues::Report() const {
    if (lines_.empty()) return;
    // A file edited by a program gone wrong can hold hundreds: the first ones tell what to mend.
    constexpr std::size_t MaxLines = 12;
    std::string text = "The configuration file " + file_ + " holds values the windows do not take:\n";
    for (std::size_t i = 0; i < lines_.size() && i < MaxLines; ++i) text += lines_[i] + "\n";
    if (lines_.size() > MaxLines) text += "and " + std::to_string(lines_.size() - MaxLines) + " more.\n";
    text += "A value kept as the file gives it is shown unchanged, and stays until another is entered in its place.";
    ThePlatform().dialogs->messageBox(text, "Open", MessageIcon::Critical);
}

}  // namespace record
