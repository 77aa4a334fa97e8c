#include "records/TdcData.h"

#include "link/Commands.h"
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

}  // namespace

// ---- the sub-channels of channel 0 ----

Tdc0Data::Tdc0Data() {
    defaultItem_ = Tdc0Item{};
    GetIni();
}

Tdc0Data::~Tdc0Data() { items_.Shrink(); }

void Tdc0Data::SetCommand(int16_t i, const std::string& text) { items_.at(i).Command = record::FitText(text, 20); }

std::string Tdc0Data::Payload(int16_t i) const {
    const Tdc0Item& item = items_.at(i);
    if (item.Address < 0 || item.Address > 0xFFF || !IsBits(item.Command, 20)) return "";
    return IntToHex(item.Address, 3) + BinToHex(item.Command, 5);
}

void Tdc0Data::SendOneRds(int16_t i) {
    const std::string payload = Payload(i);
    if (payload.empty()) return record::RefuseSend("TDC");
    SendTdc(int16_t(tdc::SubChannelByte(i)), payload, items_.at(i).Active);
}

void Tdc0Data::GetOneRds(int16_t i) {
    record::CheckIndex(i, std::size_t(items_.size()));
    std::string data;
    bool active = false;
    ReadTdc(int16_t(tdc::SubChannelByte(i)), data, active);
    if (LastError != 0) return;
    const std::string hex = HexDigits(data);
    if (hex.size() != 8) return record::RejectReply("TDC");
    Tdc0Item& item = items_.at(i);
    item.Address = int16_t(HexToInt(hex.substr(0, 3)));
    item.Command = HexToBin(hex.substr(3, 5), 20);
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
        item.Command = record::FitText(GetField(value, 2), 20);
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

TdcData::~TdcData() { items_.Shrink(); }

void TdcData::SetCommand(int16_t i, const std::string& text) { items_.at(i).Command = record::FitText(text, 32); }

std::string TdcData::Payload(int16_t i) const {
    const TdcItem& item = items_.at(i);
    if (!IsBits(item.Command, 32)) return "";
    return BinToHex(item.Command, 8);
}

void TdcData::SendOneRds(int16_t i) {
    const std::string payload = Payload(i);
    if (payload.empty()) return record::RefuseSend("TDC");
    SendTdc(int16_t(tdc::ChannelByte(i)), payload, items_.at(i).Active);
}

void TdcData::GetOneRds(int16_t i) {
    record::CheckIndex(i, std::size_t(items_.size()));
    std::string data;
    bool active = false;
    ReadTdc(int16_t(tdc::ChannelByte(i)), data, active);
    if (LastError != 0) return;
    const std::string hex = HexDigits(data);
    if (hex.size() != 8) return record::RejectReply("TDC");
    TdcItem& item = items_.at(i);
    item.Command = HexToBin(hex, 32);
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
        item.Command = record::FitText(GetField(value, 1), 32);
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
