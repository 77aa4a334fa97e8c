#include "records/RecordFields.h"

#include "link/CommandTable.h"
#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"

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

}  // namespace record
