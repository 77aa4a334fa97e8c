#include "records/TdcData.h"

#include <optional>
#include <type_traits>

#include "link/Commands.h"
#include "link/LinkState.h"
#include "link/Utility.h"
#include "records/IniManagement.h"
#include "records/LineGate.h"
#include "records/RecordFields.h"

std::unique_ptr<Tdc0Data> TheTdc0Data;
std::unique_ptr<TdcData> TheTdcData;

namespace {

// A command the line can carry: the command field's width of characters "0" or "1".
bool IsBits(const std::string& s, const record::FieldRule& rule) { return rule.TakesText(s); }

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

int Tdc0Item::ChannelByte(int index) { return index == 0 ? 0 : index + 31; }

std::string Tdc0Item::Payload() const {
    if (!Fields::Address.Holds(Address) || !IsBits(Command, Fields::Command)) return "";
    return IntToHex(Address, int(Fields::Address.line.width)) + BinToHex(Command, int(Fields::Command.line.width));
}

void Tdc0Item::SetFromHex(const std::string& hex) {
    const std::size_t address = Fields::Address.line.width;
    Address = int16_t(HexToInt(hex.substr(0, address)));
    Command = HexToBin(hex.substr(address, Fields::Command.line.width), CommandBits);
}

record::SavedValue Tdc0Item::IniValue() const {
    return record::SavedValue(Fields::Address, Address).Add(Fields::Active, Active).Add(Fields::Command, Command).Close();
}

namespace {
// A command of the file that the line cannot carry (and the grid would not take back) loads as
// the default's, and is noted.
std::string LoadCommand(const std::string& given, const record::FieldRule& rule, const char* section, const char* takes,
                        record::UnfitValues& unfit, const std::string& key) {
    if (IsBits(given, rule)) return given;
    const std::string command(std::size_t(rule.max), '0');
    if (!given.empty()) unfit.Note(section, key, given, takes, "loaded as " + command);
    return command;
}
}  // namespace

void Tdc0Item::LoadIni(const std::string& value, record::UnfitValues& unfit, const std::string& key) {
    // An address the three digits of the line and the grid do not carry ("ABCD", "G12") loads
    // as the default.
    auto field = [&](const record::FieldRule& rule) { return key + " field " + std::to_string(rule.fileField + 1); };
    const std::string address = GetField(value, Fields::Address.fileField);
    if (const auto n = Fields::Address.NumberOf(address); n && Fields::Address.Holds(*n))
        Address = int16_t(*n);
    else if (!address.empty())
        unfit.Note(Section, field(Fields::Address), address, Fields::Address.Takes(),
                   "loaded as " + Fields::Address.InFile(Address));
    Active = record::LoadFlag(GetField(value, Fields::Active.fileField), record::FlagRule::AnyCase, unfit, Section,
                              field(Fields::Active));
    Command = LoadCommand(GetField(value, Fields::Command.fileField), Fields::Command, Section, CommandTakes, unfit,
                          field(Fields::Command));
}

std::string Tdc0Data::AddressText(int16_t i) const {
    return IntToHex(items_.at(i).Address, 3);
}

// ---- channels 1 to 31 ----

std::string TdcItem::Payload() const {
    if (!IsBits(Command, Fields::Command)) return "";
    return BinToHex(Command, int(Fields::Command.line.width));
}

void TdcItem::SetFromHex(const std::string& hex) { Command = HexToBin(hex, CommandBits); }

record::SavedValue TdcItem::IniValue() const {
    return record::SavedValue(Fields::Active, Active).Add(Fields::Command, Command).Close();
}

void TdcItem::LoadIni(const std::string& value, record::UnfitValues& unfit, const std::string& key) {
    auto field = [&](const record::FieldRule& rule) { return key + " field " + std::to_string(rule.fileField + 1); };
    Active = record::LoadFlag(GetField(value, Fields::Active.fileField), record::FlagRule::AnyCase, unfit, Section,
                              field(Fields::Active));
    Command = LoadCommand(GetField(value, Fields::Command.fileField), Fields::Command, Section, CommandTakes, unfit,
                          field(Fields::Command));
}

// ---- what both lists do ----

namespace tdc {

template <class Item>
void ChannelList<Item>::SendOneRds(int16_t i) {
    // Payload builds the channel's fields by their rules; only a value set otherwise than by the
    // load or the grid builds nothing, and is refused by name.
    record::LineGate gate("TDC", Item::ItemName(i));
    const auto payload = gate.Built(Payload(i), Item::SendTakes);
    const auto active = gate.Flag(Item::Fields::Active, items_.at(i).Active);
    record::SendTdc(int16_t(Item::ChannelByte(i)), payload, active);
}

template <class Item>
void ChannelList<Item>::GetOneRds(int16_t i) {
    record::CheckIndex(i, std::size_t(items_.size()));
    std::string data;
    bool active = false;
    ReadAsReport report;  // what the reply holds beyond its fields, in one message
    ReadTdc(int16_t(Item::ChannelByte(i)), data, active, Item::ItemName(i));
    if (LastError != 0) return;
    const std::string hex = HexDigits(data);
    if (hex.size() != 8) {
        // Characters that are no hexadecimal digits: the channel is not taken, and named.
        const std::string what = "TDC: " + Item::ItemName(i) + " of the coder";
        if constexpr (std::is_same_v<Item, Tdc0Item>) {
            const std::size_t digits = std::size_t(Tdc0Fields::Address.width);  // the address's three digits
            if (HexDigits(data.substr(0, digits)).size() != digits)
                record::NoNumberFromCoder(report, Tdc0Fields::Address, data.substr(0, digits), what);
            if (HexDigits(data.substr(digits)).size() != data.size() - digits)
                record::NoNumberFromCoder(report, Tdc0Fields::Command, data.substr(digits), what);
        } else {
            record::NoNumberFromCoder(report, Item::Fields::Command, data, what);
        }
        if (LastError == 0) record::RejectReply("TDC");  // a reply shorter than its eight characters
        return;
    }
    Item& item = items_.at(i);
    item.SetFromHex(hex);
    item.Active = active;
}

template <class Item>
void ChannelList<Item>::GetIni() {
    count_ = Count;
    items_.Recreate(Count, defaultItem_);  // a key missing from this file keeps nothing of the last one
    // The TDC tab takes back only what the line carries: other values are kept, and said.
    record::UnfitValues unfit(CurrentConfigFile());
    for (int16_t i = 0; i < Count; ++i) {
        const std::string key = record::ItemKey("Ch", Item::KeyNumber(i), 2);
        const std::string value = ReadIni(Item::Section, key);
        if (value.empty()) continue;
        items_.at(i).LoadIni(value, unfit, key);
    }
    unfit.Report();
}

template <class Item>
bool ChannelList<Item>::SetIni() {
    record::Saver saver;
    for (int16_t i = 0; i < count_; ++i)
        saver.Put(Item::Section, record::ItemKey("Ch", Item::KeyNumber(i), 2), items_.at(i).IniValue());
    return saver.Commit();
}

template class ChannelList<Tdc0Item>;
template class ChannelList<TdcItem>;

}  // namespace tdc
