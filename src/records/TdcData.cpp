#include "records/TdcData.h"

#include <optional>

#include "link/Commands.h"
#include "link/CommandTable.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/IniManagement.h"
#include "records/RecordFields.h"

std::unique_ptr<Tdc0Data> TheTdc0Data;
std::unique_ptr<TdcData> TheTdcData;

namespace tdc {
int SubChannelByte(int index) { return index == 0 ? 0 : index + 31; }
int ChannelByte(int index) { return index + 1; }
}  // namespace tdc

namespace {

std::string Key(int n) { return record::ItemKey("Ch", n, 2); }

// A command the line can carry: exactly `width` characters "0" or "1".
bool IsBits(const std::string& s, std::size_t width) {
    return s.size() == width && s.find_first_not_of("01") == std::string::npos;
}

// The reply's characters as upper-case hexadecimal digits; empty when one is not a digit.
std::string HexDigits(const std::string& d) {
    std::string s;
    for (char c : d) {
        if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return "";
        s += c;
    }
    return s;
}

// Sends one channel's payload and flag; an empty payload (a field without its form) is refused.
void SendChannel(int channel, const std::string& payload, bool active) {
    if (payload.empty()) return record::RefuseSend("TDC");
    SendTdc(int16_t(channel), payload, active);
}

// Reads one channel: its 8 hexadecimal digits and its flag. Nothing when the read failed, or
// when the reply does not hold 8 such digits (then rejected as a malformed reply).
std::optional<std::string> ReadChannel(int channel, bool& active) {
    std::string data;
    ReadTdc(int16_t(channel), data, active);
    if (LastError != 0) return std::nullopt;
    const std::string hex = HexDigits(data);
    if (hex.size() != 8) {
        record::RejectReply("TDC");
        return std::nullopt;
    }
    return hex;
}

}  // namespace

// ---- the sub-channels of channel 0 ----

Tdc0Data::Tdc0Data() {
    defaultItem_ = Tdc0Item{};
    GetIni();
}

std::string Tdc0Data::Payload(int16_t i) const {
    const Tdc0Item& item = items_.at(i);
    if (item.Address < 0 || item.Address > 0xFFF || !IsBits(item.Command, Tdc0Item::CommandBits)) return "";
    return IntToHex(item.Address, 3) + BinToHex(item.Command, 5);
}

void Tdc0Data::SendOneRds(int16_t i) { SendChannel(tdc::SubChannelByte(i), Payload(i), items_.at(i).Active); }

void Tdc0Data::GetOneRds(int16_t i) {
    record::CheckIndex(i, std::size_t(items_.size()));
    bool active = false;
    const auto hex = ReadChannel(tdc::SubChannelByte(i), active);
    if (!hex) return;
    Tdc0Item& item = items_.at(i);
    item.Address = int16_t(HexToInt(hex->substr(0, 3)));
    item.Command = HexToBin(hex->substr(3, 5), Tdc0Item::CommandBits);
    item.Active = active;
}

void Tdc0Data::GetIni() {
    maxSubChannelNum_ = Count;
    items_.Recreate(Count, defaultItem_);  // a key missing from this file keeps nothing of the last one
    for (int16_t i = 0; i < Count; ++i) {
        const std::string value = ReadIni("TDC0", Key(i));
        if (value.empty()) continue;
        Tdc0Item& item = items_.at(i);
        if (const int32_t address = HexToInt(GetField(value, 0)); address >= 0 && address <= 32767)
            item.Address = int16_t(address);
        item.Active = record::IsOn(GetField(value, 1));
        item.Command = record::FitText(GetField(value, 2), Tdc0Item::CommandBits);
    }
}

bool Tdc0Data::SetIni() {
    record::Saver saver;
    for (int16_t i = 0; i < maxSubChannelNum_; ++i) {
        const Tdc0Item& item = items_.at(i);
        saver.Put("TDC0", Key(i), IntToHex(item.Address, 3) + ";" + record::OnOff(item.Active) + ";" + item.Command + ";");
    }
    return saver.Commit();
}

// ---- channels 1 to 31 ----

TdcData::TdcData() {
    defaultItem_ = TdcItem{};
    GetIni();
}

std::string TdcData::Payload(int16_t i) const {
    const TdcItem& item = items_.at(i);
    if (!IsBits(item.Command, TdcItem::CommandBits)) return "";
    return BinToHex(item.Command, 8);
}

void TdcData::SendOneRds(int16_t i) { SendChannel(tdc::ChannelByte(i), Payload(i), items_.at(i).Active); }

void TdcData::GetOneRds(int16_t i) {
    record::CheckIndex(i, std::size_t(items_.size()));
    bool active = false;
    const auto hex = ReadChannel(tdc::ChannelByte(i), active);
    if (!hex) return;
    TdcItem& item = items_.at(i);
    item.Command = HexToBin(*hex, TdcItem::CommandBits);
    item.Active = active;
}

void TdcData::GetIni() {
    maxChannelNum_ = Count;
    items_.Recreate(Count, defaultItem_);  // a key missing from this file keeps nothing of the last one
    for (int16_t i = 0; i < Count; ++i) {
        const std::string value = ReadIni("TDC", Key(i + 1));
        if (value.empty()) continue;
        TdcItem& item = items_.at(i);
        item.Active = record::IsOn(GetField(value, 0));
        item.Command = record::FitText(GetField(value, 1), TdcItem::CommandBits);
    }
}

bool TdcData::SetIni() {
    record::Saver saver;
    for (int16_t i = 0; i < maxChannelNum_; ++i) {
        const TdcItem& item = items_.at(i);
        saver.Put("TDC", Key(i + 1), std::string(record::OnOff(item.Active)) + ";" + item.Command + ";");
    }
    return saver.Commit();
}
