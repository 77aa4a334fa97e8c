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

}  // namespace record
